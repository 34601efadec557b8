/*
 * Checks sleepDrainOf, which gives the percent lost and the percent per hour for a sleep record.
 * It uses energies when both sides and a non-zero full energy are known, and whole percentages
 * otherwise. It gives nothing for sleeps under ten minutes or with an end before the start.
 */
#include "history/SleepDrain.h"

#include <gtest/gtest.h>

#include <limits>

namespace voltaro {
namespace {

TEST(SleepDrainTest, FromEnergyWhereKnownElseFromPercent) {
    struct Case {
        const char* name;
        HistorySleep sleep;
        std::optional<double> percentLost;
        double percentPerHour;
    };
    constexpr std::int64_t kHour = 3600;
    // For the energy case, (40.0 - 39.8) / 50 * 100 = 0.4 percent over 8 hours, or 0.05 per hour.
    // Without energy, 60 - 46 = 14 percent over 7 hours is 2 per hour.
    const Case cases[] = {
        {"energy on both sides: below one percent", {0, 8 * kHour, 80, 80, 40.0f, 39.8f, 50.0f},
         0.4, 0.05},
        {"no energy: whole percent", {0, 7 * kHour, 60, 46, std::nullopt, std::nullopt, std::nullopt}, 14.0, 2.0},
        {"energy missing after the wake", {0, 2 * kHour, 60, 50, 30.0f, std::nullopt, 50.0f}, 10.0, 5.0},
        {"a full energy of 0 falls back to percent", {0, kHour, 60, 58, 30.0f, 29.0f, 0.0f}, 2.0, 2.0},
        {"charged while asleep", {0, kHour, 50, 60, std::nullopt, std::nullopt, std::nullopt}, -10.0, -10.0},
        {"exactly ten minutes is judged", {100, 100 + 600, 50, 49, std::nullopt, std::nullopt, std::nullopt}, 1.0,
         6.0},
        {"under ten minutes is not", {100, 100 + 599, 50, 40, std::nullopt, std::nullopt, std::nullopt},
         std::nullopt, 0},
        {"ends before it starts (a clock set back)", {kHour, 0, 50, 40, std::nullopt, std::nullopt, std::nullopt},
         std::nullopt, 0},
        {"the widest times do not overflow",
         {std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), 50, 40,
          std::nullopt, std::nullopt, std::nullopt},
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<SleepDrain> drain = sleepDrainOf(c.sleep);
        // A case with no percentLost expects no drain, and its percentPerHour is not checked.
        ASSERT_EQ(drain.has_value(), c.percentLost.has_value());
        if (!drain)
            continue;
        EXPECT_NEAR(drain->percentLost, *c.percentLost, 1e-4);
        EXPECT_NEAR(drain->percentPerHour, c.percentPerHour, 1e-4);
    }
}

} // namespace
} // namespace voltaro
