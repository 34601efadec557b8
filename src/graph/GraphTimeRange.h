#pragma once

#include "SampleHistory.h"

#include <cstdint>

namespace voltaro {

// Where the graph's time axis starts and how far its records reach (before the least span
// the drawing gives a short history applies).
struct GraphTimeRange {
    std::uint32_t origin = 0;
    std::uint32_t span = 0;
};

// From the oldest slot's record to the newest's; empty for fewer than two records. When some
// record is older than the oldest slot's (the clock was set back by more than what was
// recorded), their difference would wrap to nearly 2^32 seconds; the range then runs from
// the earliest record to the latest.
GraphTimeRange timeRangeOf(const SampleHistory& history);

} // namespace voltaro
