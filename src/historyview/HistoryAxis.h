#pragma once

#include <cstdint>
#include <vector>

namespace voltaro {

// One line of the time axis of a longer span.
struct HistoryTick {
    std::int64_t time = 0;  // seconds since 1970, UTC
    bool showsDate = false; // labelled with the date (a step of a day or more, or local midnight)

    bool operator==(const HistoryTick&) const = default;
};

// The lines of the time axis from `from` to `to` over a plot `plotWidth` units wide: the
// smallest step of 1, 2, 3, 6 or 12 hours or 1, 2, 7, 14, 30, 61 or 91 days that puts them at
// least `leastDistance` apart, on whole steps of local time (`utcOffset` seconds east of UTC),
// so days start at local midnight. Nothing for an empty span or a plot of no width.
std::vector<HistoryTick> historyTicks(std::int64_t from, std::int64_t to, double plotWidth,
                                      std::int64_t utcOffset, double leastDistance = 80.0);

} // namespace voltaro
