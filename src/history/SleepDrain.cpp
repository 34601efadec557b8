/*
 * Turns one recorded sleep into how long it lasted, the share of a full battery it lost and that
 * share per hour. The energy figures are used when all three are present and finite and the full
 * capacity is positive. Otherwise the whole percentages before and after are subtracted.
 */
#include "SleepDrain.h"

#include <cmath>
#include <cstdint>

namespace voltaro {

std::optional<SleepDrain> sleepDrainOf(const HistorySleep& sleep) {
    // Either side may be any stored value: the length is taken without overflow, and one
    // beyond any real sleep is no sleep to judge.
    if (sleep.end < sleep.start)
        return std::nullopt;
    // End is at least start here, so the unsigned difference is the exact length even across the
    // whole int64 range: start = INT64_MIN and end = INT64_MAX give 2^64 - 1, which the INT64_MAX
    // test below turns away.
    const std::uint64_t length = static_cast<std::uint64_t>(sleep.end) - static_cast<std::uint64_t>(sleep.start);
    if (length < kShortestJudgedSleep || length > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    SleepDrain drain;
    drain.seconds = static_cast<std::int64_t>(length);
    const bool energyKnown = sleep.energyWattHoursBefore && sleep.energyWattHoursAfter &&
                             sleep.energyFullWattHours && std::isfinite(*sleep.energyWattHoursBefore) &&
                             std::isfinite(*sleep.energyWattHoursAfter) && std::isfinite(*sleep.energyFullWattHours) &&
                             *sleep.energyFullWattHours > 0;
    // Example: 40 Wh before, 38 Wh after and 50 Wh full give (40 - 38) / 50 * 100 = 4 percent
    // lost.
    if (energyKnown)
        drain.percentLost = (static_cast<double>(*sleep.energyWattHoursBefore) -
                             static_cast<double>(*sleep.energyWattHoursAfter)) /
                            static_cast<double>(*sleep.energyFullWattHours) * 100.0;
    else
        drain.percentLost = static_cast<double>(sleep.percentBefore) - static_cast<double>(sleep.percentAfter);
    // Seconds is at least kShortestJudgedSleep (600) here, so the divisor is never zero: 4 percent
    // over 7200 s gives 2 percent an hour.
    drain.percentPerHour = drain.percentLost / (static_cast<double>(drain.seconds) / 3600.0);
    return drain;
}

} // namespace voltaro
