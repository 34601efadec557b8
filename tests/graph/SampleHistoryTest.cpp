/*
 * Tests a ring of charge samples with a fixed capacity. It fills up and then overwrites the oldest
 * record. Times are clamped into an unsigned 32-bit field. Resizing and clearing rearrange the
 * slots, and each change asks for one redraw. The fixture points the redraw callback at a counter
 * before any test body runs, and reads records back oldest first by walking from startIndex modulo
 * the capacity, which is how wrapped layouts are compared.
 */
#include "graph/SampleHistory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace voltaro {
namespace {

// Builds a Date the given number of seconds past the reference date, kept as a double so fractions
// and negative offsets reach the history, which then truncates or clamps them.
Date referencePlus(double seconds) {
    const auto sinceEpoch = std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + seconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

class SampleHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before any sample is added, so redraws counts every change made to a fresh
        // history.
        history.setRedrawRequest([this] { ++redraws; });
    }
    // Adds a sample whose time is its sequence number, so records can be told apart.
    void add(int count, int firstTime = 0) {
        for (int i = 0; i < count; ++i)
            history.addSampleWithTime(referencePlus(firstTime + i), 0.5f, 12000, -900, 0, 0);
    }
    // Walks sampleCount slots from startIndex, wrapping with the modulus; with capacity 2880 and
    // start 1 it reads slots 1..2879 and then slot 0.
    std::vector<std::uint32_t> timesInOrder() const {
        std::vector<std::uint32_t> times;
        for (int i = 0; i < history.sampleCount(); ++i)
            times.push_back(history.sampleAt((history.startIndex() + i) % history.maxSampleCount()).time);
        return times;
    }

    SampleHistory history;
    int redraws = 0;
};

TEST_F(SampleHistoryTest, NewHistoryIsEmptyWithRoomFor1024) {
    EXPECT_EQ(history.sampleCount(), 0);
    EXPECT_EQ(history.maxSampleCount(), 1024);
    EXPECT_EQ(history.nextSampleIndex(), 0);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.endIndex(), 0);
}

TEST_F(SampleHistoryTest, FillsThenWrapsAroundOverwritingTheOldest) {
    history.setMaxSampleCount(2880);
    add(1);
    EXPECT_EQ(history.sampleCount(), 1);
    EXPECT_EQ(history.nextSampleIndex(), 1);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.endIndex(), 0);

    // Times 1..2879 go into slots 1..2879, so the ring is exactly full: nextSampleIndex wraps to 0
    // while startIndex stays 0.
    add(2879, 1);
    EXPECT_EQ(history.sampleCount(), 2880);
    EXPECT_EQ(history.nextSampleIndex(), 0);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.endIndex(), 2879);

    // The 2881st record lands in slot 0, so the oldest is now slot 1 (time 1) and the newest is
    // slot 0 (time 2880).
    add(1, 2880);
    EXPECT_EQ(history.sampleCount(), 2880);
    EXPECT_EQ(history.nextSampleIndex(), 1);
    EXPECT_EQ(history.startIndex(), 1);
    EXPECT_EQ(history.endIndex(), 0);
    EXPECT_EQ(history.sampleAt(0).time, 2880u);
    EXPECT_EQ(timesInOrder().front(), 1u);
    EXPECT_EQ(timesInOrder().back(), 2880u);
}

TEST_F(SampleHistoryTest, StoresTheRecordAsGiven) {
    // The two calls differ only in voltage and amperage, and 100.9 seconds truncates to 100.
    history.addSampleWithTime(referencePlus(100.9), 1.05f, 12000, -900, 1, 2);
    history.addSampleWithTime(referencePlus(100.9), 1.05f, 9000, 1500, 1, 2);
    const GraphSample expected{100, 1, 2, 1.05f};
    EXPECT_EQ(history.sampleAt(0), expected);
    EXPECT_EQ(history.sampleAt(1), expected); // voltage and amperage leave no trace
}

TEST_F(SampleHistoryTest, TimesOutsideTheFieldClamp) {
    struct Case {
        double seconds;
        std::uint32_t expected;
    };
    // Fractions truncate toward zero, values below zero and NaN become 0, and values at or past
    // 2^32 - 1 become 4294967295.
    const Case cases[] = {
        {100.9, 100},
        {-0.5, 0},
        {-1e9, 0},
        {2147483648.0, 2147483648u},
        {4294967295.0, 4294967295u},
        {4294967296.5, 4294967295u},
        {1e30, 4294967295u},
        {std::numeric_limits<double>::infinity(), 4294967295u},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sampleTimeFromInterval(c.seconds), c.expected) << c.seconds;
    // Dates before the reference date reach the record as 0.
    history.addSampleWithTime(referencePlus(-3600), 0.5f, 0, 0, 0, 0);
    EXPECT_EQ(history.sampleAt(0).time, 0u);
}

TEST_F(SampleHistoryTest, RemoveAllSamplesKeepsTheCapacity) {
    history.setMaxSampleCount(2880);
    add(2881);
    history.removeAllSamples();
    EXPECT_EQ(history.sampleCount(), 0);
    EXPECT_EQ(history.nextSampleIndex(), 0);
    EXPECT_EQ(history.maxSampleCount(), 2880);
    add(1, 7);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.endIndex(), 0);
    EXPECT_EQ(history.sampleAt(0).time, 7u);
}

TEST_F(SampleHistoryTest, NonPositiveCapacityIsIgnoredWithoutRedraw) {
    add(3);
    const int before = redraws;
    // Zero and negative capacities leave both the capacity and the stored records as they were.
    history.setMaxSampleCount(0);
    history.setMaxSampleCount(-5);
    EXPECT_EQ(history.maxSampleCount(), 1024);
    EXPECT_EQ(history.sampleCount(), 3);
    EXPECT_EQ(redraws, before);
}

TEST_F(SampleHistoryTest, ShrinkingKeepsTheOldestAsAFullRing) {
    add(10);
    // Shrinking records 0..9 to four slots keeps times 0..3, the oldest, and marks the ring full
    // with nextSampleIndex 0, so the next add overwrites time 0.
    history.setMaxSampleCount(4);
    EXPECT_EQ(history.sampleCount(), 4);
    EXPECT_EQ(history.nextSampleIndex(), 0);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.endIndex(), 3);
    EXPECT_EQ(timesInOrder(), (std::vector<std::uint32_t>{0, 1, 2, 3}));
    add(1, 100);
    EXPECT_EQ(history.sampleAt(0).time, 100u);
}

TEST_F(SampleHistoryTest, GrowingKeepsArrivalOrder) {
    // A filling history grows in place.
    add(3);
    history.setMaxSampleCount(8);
    EXPECT_EQ(timesInOrder(), (std::vector<std::uint32_t>{0, 1, 2}));
    // A full, wrapped ring is laid out oldest first, so no unwritten slot is ever counted.
    history.setMaxSampleCount(4);
    add(6, 10); // fills with 10, then wraps round twice: holds 12..15
    ASSERT_EQ(history.sampleCount(), 4);
    const auto before = timesInOrder();
    // Growing a wrapped ring lays its four records out oldest first in slots 0..3, so the new
    // slots follow the newest record and nextSampleIndex becomes 4.
    history.setMaxSampleCount(6);
    EXPECT_EQ(history.sampleCount(), 4);
    EXPECT_EQ(history.startIndex(), 0);
    EXPECT_EQ(history.nextSampleIndex(), 4);
    EXPECT_EQ(timesInOrder(), before);
    add(2, 50);
    auto expected = before;
    expected.push_back(50);
    expected.push_back(51);
    EXPECT_EQ(timesInOrder(), expected);
    add(1, 60); // full again: the oldest goes
    expected.erase(expected.begin());
    expected.push_back(60);
    EXPECT_EQ(timesInOrder(), expected);
}

TEST_F(SampleHistoryTest, EveryChangeAsksForOneRedraw) {
    history.setMaxSampleCount(16);
    // A positive capacity change asks for one redraw, each added sample for one more (three adds
    // bring the count to 4), and clearing for one.
    EXPECT_EQ(redraws, 1);
    add(3);
    EXPECT_EQ(redraws, 4);
    history.removeAllSamples();
    EXPECT_EQ(redraws, 5);
}

} // namespace
} // namespace voltaro
