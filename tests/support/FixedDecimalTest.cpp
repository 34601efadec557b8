#include "support/FixedDecimal.h"

#include "testing/GermanLocale.h"

#include <gtest/gtest.h>

#include <limits>

namespace voltaro {
namespace {

TEST(FixedDecimalTest, RoundsTheExactBinaryValueWithAFullStopWhateverTheLocale) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {12.345, 2, "12.35"},  // just above 12.345 in binary
        {2.675, 2, "2.67"},    // just below 2.675 in binary
        {0.125, 2, "0.12"},    // an exact tie rounds to even
        {0.375, 2, "0.38"},
        {-0.9, 2, "-0.90"},
        {12.0, 2, "12.00"},
        {10.75, 1, "10.8"},
        {0.0, 0, "0"},
    };
    GermanLocale german; // a decimal comma for printf, where the machine has the locale
    for (const auto& c : cases)
        EXPECT_EQ(fixedDecimal(c.value, c.decimals), c.expected) << c.value << " under " << (german.name() ? german.name() : "C");
    EXPECT_EQ(fixedDecimal(std::numeric_limits<double>::max(), 2).size(), 312u) << "the largest double in full";
}

} // namespace
} // namespace voltaro
