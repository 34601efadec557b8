#include "HistoryAxis.h"

namespace voltaro {

namespace {

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kSteps[] = {kHour,    2 * kHour, 3 * kHour, 6 * kHour, 12 * kHour, kDay,
                                   2 * kDay, 7 * kDay,  14 * kDay, 30 * kDay, 61 * kDay,  91 * kDay};

// The first multiple of `step` at or after `value`, for any sign of `value`.
std::int64_t ceilToStep(std::int64_t value, std::int64_t step) {
    const std::int64_t remainder = ((value % step) + step) % step;
    return remainder == 0 ? value : value + (step - remainder);
}

} // namespace

std::vector<HistoryTick> historyTicks(std::int64_t from, std::int64_t to, double plotWidth,
                                      std::int64_t utcOffset, double leastDistance) {
    std::vector<HistoryTick> ticks;
    if (to <= from || !(plotWidth > 0.0))
        return ticks;
    const double span = static_cast<double>(to - from);
    std::int64_t step = kSteps[std::size(kSteps) - 1];
    for (const std::int64_t candidate : kSteps) {
        if (plotWidth * static_cast<double>(candidate) / span >= leastDistance) {
            step = candidate;
            break;
        }
    }
    // Walked in local time, so steps of hours and days fall on the local clock's whole hours
    // and midnights.
    for (std::int64_t local = ceilToStep(from + utcOffset, step); local - utcOffset <= to; local += step)
        ticks.push_back({local - utcOffset, step >= kDay || local % kDay == 0});
    return ticks;
}

} // namespace voltaro
