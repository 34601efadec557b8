/*
 * Checks fillTemplate, which replaces %1, %2 and so on with the value at that position and reads
 * "%%" as one percent sign.
 */
#include "support/TextTemplate.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(TextTemplateTest, FillsNumberedPlaceholdersInAnyOrder) {
    struct Case {
        const char* format;
        std::initializer_list<std::string_view> values;
        const char* text;
    };
    // A placeholder without a value is left as written: %3 given two values, %0, %x and a trailing
    // %. A substituted value is not scanned again.
    const Case cases[] = {
        {"about %1 left", {"2 h 10 min"}, "about 2 h 10 min left"},
        {"%2 — %1", {"first", "second"}, "second — first"},
        {"Health: %1% (%2 cycles)", {"87", "412"}, "Health: 87% (412 cycles)"},
        {"100%% of %1", {"x"}, "100% of x"},
        {"%1%1", {"ab"}, "abab"},
        {"%3 has no value", {"a", "b"}, "%3 has no value"},
        {"%0 and %x stay", {"a"}, "%0 and %x stay"},
        {"ends in %", {}, "ends in %"},
        {"%1", {"%2"}, "%2"}, // a value is not read again
    };
    for (const Case& c : cases)
        EXPECT_EQ(fillTemplate(c.format, c.values), c.text) << c.format;
}

} // namespace
} // namespace voltaro
