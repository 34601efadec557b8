/*
 * Tests reduceHistory, which reads a MemoryHistorySource once over a time span and folds its
 * samples into a fixed number of equal columns. Each column keeps its first, last, lowest and
 * highest charge, a power range, and whether its line joins the column before. The cases cover the
 * per-column ranges, when the line breaks after a gap or a sleep, samples whose time runs
 * backwards, how the charger decides power and colour, and the bounds of columnAt and startOf.
 */
#include "historyview/HistoryColumns.h"

#include "testing/MemoryHistorySource.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr std::int64_t kStart = 1'765'000'000;

// Builds a sample whose status follows the charger flag, Charging with it and Discharging without
// it; power stays absent unless given.
HistorySample sampleAt(std::int64_t time, std::int32_t percent, bool charger = false,
                       std::optional<float> power = std::nullopt) {
    HistorySample sample;
    sample.time = time;
    sample.percent = percent;
    sample.chargerConnected = charger;
    sample.status = charger ? ChargeStatus::Charging : ChargeStatus::Discharging;
    sample.powerWatts = power;
    return sample;
}

TEST(HistoryColumnsTest, ReducesEachColumnToTheRangeOfItsSamples) {
    MemoryHistorySource source;
    // Ten columns of 300 s; samples every 30 s falling from 90% by one a sample.
    for (int i = 0; i < 100; ++i)
        source.add(sampleAt(kStart + 30 * i, 90 - i / 2, false, 8.0f + static_cast<float>(i % 10)));
    // 3000 s over 10 columns is 300 s each, so column 2 holds samples 20 to 29: percent 90 - 20/2
    // = 80 down to 90 - 29/2 = 76, power 8 to 17 from i % 10, and a last time of 30 * 29 = 870 s.
    const HistoryColumns reduced = reduceHistory(source, kStart, kStart + 3000, 10);
    ASSERT_EQ(reduced.columns.size(), 10u);
    // The whole span is read from the source in a single pass.
    EXPECT_EQ(source.visits, 1);
    const HistoryColumn& third = reduced.columns[2];
    EXPECT_TRUE(third.hasCharge);
    EXPECT_EQ(third.firstPercent, 80);
    EXPECT_EQ(third.lastPercent, 76);
    EXPECT_EQ(third.maxPercent, 80);
    EXPECT_EQ(third.minPercent, 76);
    // Its first sample at 600 s comes 30 s after column 1's last at 570 s, within the gap limit.
    EXPECT_TRUE(third.joinsPrevious);
    EXPECT_FLOAT_EQ(third.minPower, 8.0f);
    EXPECT_FLOAT_EQ(third.maxPower, 17.0f);
    EXPECT_EQ(third.lastTime, kStart + 870);
    // Column 0 starts the line, so it has no earlier sample to join.
    EXPECT_FALSE(reduced.columns[0].joinsPrevious); // nothing before the first sample
    EXPECT_FLOAT_EQ(reduced.highestPower, 17.0f);
}

TEST(HistoryColumnsTest, BreaksTheLineAfterASilenceOrASleepButNotAfterOneLateSample) {
    struct Case {
        const char* name;
        std::int64_t secondTime;
        std::optional<HistorySleep> sleep;
        bool joins;
    };
    // The sleep from 20 s to 70 s lies wholly between the samples at 0 s and 80 s.
    HistorySleep shortSleep;
    shortSleep.start = kStart + 20;
    shortSleep.end = kStart + 70;
    // A sample exactly kHistoryGapAfter seconds late still joins, one second more breaks the line,
    // and a sleep between two close samples breaks it too.
    const Case cases[] = {
        {"on time", kStart + 30, std::nullopt, true},
        {"three intervals late", kStart + kHistoryGapAfter, std::nullopt, true},
        {"silence", kStart + kHistoryGapAfter + 1, std::nullopt, false},
        {"slept between", kStart + 80, shortSleep, false},
    };
    for (const Case& c : cases) {
        MemoryHistorySource source;
        source.add(sampleAt(kStart, 50));
        source.add(sampleAt(c.secondTime, 49));
        if (c.sleep)
            source.addSleep(*c.sleep);
        // One column a second, so each sample has its own.
        const HistoryColumns reduced = reduceHistory(source, kStart, kStart + 1000, 1000);
        // The second sample has a column of its own, so that column's joinsPrevious tells whether
        // the line carried on from the first sample.
        const auto column = reduced.columnAt(c.secondTime);
        ASSERT_TRUE(column) << c.name;
        EXPECT_EQ(reduced.columns[*column].joinsPrevious, c.joins) << c.name;
    }
}

TEST(HistoryColumnsTest, LeavesOutASampleOlderThanTheOneBefore) {
    MemoryHistorySource source;
    source.add(sampleAt(kStart + 600, 60));
    source.add(sampleAt(kStart + 100, 10)); // the clock was set back
    source.add(sampleAt(kStart + 630, 59));
    // Ten columns of 100 s: the sample at 100 s would land in column 1 but is dropped as older
    // than the 600 s one read before it, while column 6 keeps 60% and 59%.
    const HistoryColumns reduced = reduceHistory(source, kStart, kStart + 1000, 10);
    EXPECT_FALSE(reduced.columns[1].hasCharge);
    EXPECT_TRUE(reduced.columns[6].hasCharge);
    EXPECT_EQ(reduced.columns[6].minPercent, 59);
}

TEST(HistoryColumnsTest, PowerCountsOnBatteryOnlyAndColoursFollowTheCharger) {
    MemoryHistorySource source;
    source.add(sampleAt(kStart, 50, false, 9.0f));
    source.add(sampleAt(kStart + 30, 51, true, 40.0f)); // charging power is not drawn
    HistorySample full = sampleAt(kStart + 60, 100, true, 0.0f);
    full.status = ChargeStatus::Full;
    source.add(full);
    // Three columns of 30 s put one sample in each.
    const HistoryColumns reduced = reduceHistory(source, kStart, kStart + 90, 3);
    EXPECT_TRUE(reduced.columns[0].hasPower);
    EXPECT_FALSE(reduced.columns[1].hasPower);
    // The 40 W read on the charger is left out, so the 9 W battery sample is the highest power.
    EXPECT_FLOAT_EQ(reduced.highestPower, 9.0f);
    EXPECT_EQ(reduced.columns[0].firstColor, GraphColor::Red);
    EXPECT_EQ(reduced.columns[1].firstColor, GraphColor::Blue);
    EXPECT_EQ(reduced.columns[2].firstColor, GraphColor::Green);
}

TEST(HistoryColumnsTest, NoColumnsForAnEmptySpanAndNoneOutsideIt) {
    MemoryHistorySource source;
    source.add(sampleAt(kStart, 50));
    // A zero-length span and a zero column count each give no columns.
    EXPECT_TRUE(reduceHistory(source, kStart, kStart, 10).columns.empty());
    EXPECT_TRUE(reduceHistory(source, kStart, kStart + 10, 0).columns.empty());
    // 100 s over 4 columns is 25 s each; columns are half-open, so the span's end has none and 99
    // s falls in column 3, which starts at 75 s.
    const HistoryColumns reduced = reduceHistory(source, kStart, kStart + 100, 4);
    EXPECT_FALSE(reduced.columnAt(kStart - 1));
    EXPECT_FALSE(reduced.columnAt(kStart + 100));
    EXPECT_EQ(reduced.columnAt(kStart + 99), 3u);
    EXPECT_EQ(reduced.startOf(3), kStart + 75);
}

} // namespace
} // namespace voltaro
