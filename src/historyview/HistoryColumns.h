#pragma once

#include "graph/GraphCanvas.h"
#include "history/HistorySource.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace voltaro {

// The poll takes a sample every 30 s; more than three intervals without one means Voltaro did
// not run (or the machine slept), and the line breaks there instead of bridging the time.
inline constexpr std::int64_t kHistorySampleInterval = 30;
inline constexpr std::int64_t kHistoryGapAfter = 3 * kHistorySampleInterval;

// What one pixel column of a longer span shows: the range of the charge and of the power drawn
// on battery over the samples that fell into it.
struct HistoryColumn {
    bool hasCharge = false;
    std::int32_t firstPercent = 0;
    std::int32_t lastPercent = 0;
    std::int32_t minPercent = 0;
    std::int32_t maxPercent = 0;
    GraphColor firstColor = GraphColor::Red; // of the column's first sample
    GraphColor lastColor = GraphColor::Red;  // of its last: colours the stroke to the next column
    // No gap between the previous sample and this column's first: the line comes in from the
    // last column that has a charge.
    bool joinsPrevious = false;
    bool hasPower = false; // a sample on battery gave its power
    float minPower = 0.0f;
    float maxPower = 0.0f;
    // The column's last sample, for what the pointer shows.
    std::int64_t lastTime = 0;
    std::optional<float> lastPower;
    bool lastOnCharger = false;

    bool operator==(const HistoryColumn&) const = default;
};

// A span of the kept history reduced to a fixed number of columns, each covering the same time.
struct HistoryColumns {
    std::int64_t from = 0; // the first column starts here
    std::int64_t to = 0;   // the last column ends here
    std::vector<HistoryColumn> columns;
    std::vector<HistorySleep> sleeps; // those that touch the span, oldest first
    float highestPower = 0.0f;        // over every column

    // The column `time` falls into, or nothing outside the span.
    std::optional<std::size_t> columnAt(std::int64_t time) const;
    // The time at which column `index` starts.
    std::int64_t startOf(std::size_t index) const;
};

// The samples with from <= time < to reduced while they are visited, so a year of them is never
// held: one min/max pair of charge and power per column. A sample older than the one before it
// (the clock was set back) is left out, so the line never runs backwards. The line breaks after
// more than kHistoryGapAfter without a sample and across every sleep. `columnCount` of 0 or a
// span of no length gives no columns.
HistoryColumns reduceHistory(const HistorySource& source, std::int64_t from, std::int64_t to,
                             std::size_t columnCount);

// The graph's colour rule for a kept sample: red on battery, blue charging, green on the
// charger but not charging.
GraphColor colorOf(const HistorySample& sample);

} // namespace voltaro
