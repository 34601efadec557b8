/*
 * Checks historyTicks, which places time marks across a span for a plot of a given width. The step
 * is chosen from a set of steps and aligned to local time by a UTC offset, and ticks on local
 * midnights are flagged to show the date.
 */
#include "historyview/HistoryAxis.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
// 2026-12-03 00:00:00 UTC.
constexpr std::int64_t kMidnight = 1'796'774'400 - 6 * kDay;

TEST(HistoryAxisTest, ChoosesTheSmallestStepFarEnoughApart) {
    struct Case {
        std::int64_t span;
        double width;
        std::int64_t step;
    };
    const Case cases[] = {
        {2 * kDay, 500, 12 * kHour}, // 48 h over 500 units: 6 h would be 62.5 apart
        {2 * kDay, 1500, 3 * kHour},  {7 * kDay, 500, 2 * kDay},   {30 * kDay, 500, 7 * kDay},
        {365 * kDay, 500, 61 * kDay}, {365 * kDay, 60, 91 * kDay}, // nothing is far enough: the largest step
    };
    for (const Case& c : cases) {
        // Two days over 500 units at a 12-hour step puts ticks 125 units apart; over 1500 units a
        // 3-hour step puts them 93.75 apart.
        const auto ticks = historyTicks(kMidnight, kMidnight + c.span, c.width, 0);
        ASSERT_GE(ticks.size(), 2u) << c.span;
        EXPECT_EQ(ticks[1].time - ticks[0].time, c.step) << c.span << " over " << c.width;
    }
}

TEST(HistoryAxisTest, TicksFallOnLocalHoursAndMidnights) {
    // An hour east of UTC: local midnight is 23:00 UTC the day before.
    const std::int64_t offset = kHour;
    const auto ticks = historyTicks(kMidnight + 10 * kHour + 17, kMidnight + 2 * kDay, 500, offset);
    ASSERT_FALSE(ticks.empty());
    for (const HistoryTick& tick : ticks) {
        EXPECT_EQ((tick.time + offset) % (12 * kHour), 0);
        EXPECT_EQ(tick.showsDate, (tick.time + offset) % kDay == 0);
    }
    // The span starts at 11:00:17 local time, so the first 12-hour mark is local noon.
    EXPECT_EQ(ticks.front().time, kMidnight + 11 * kHour); // 12:00 local
}

TEST(HistoryAxisTest, NothingForAnEmptySpanOrPlot) {
    EXPECT_TRUE(historyTicks(kMidnight, kMidnight, 500, 0).empty());
    EXPECT_TRUE(historyTicks(kMidnight, kMidnight + kDay, 0, 0).empty());
}

} // namespace
} // namespace voltaro
