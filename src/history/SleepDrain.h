#pragma once

#include "HistorySample.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// What a sleep cost the battery.
struct SleepDrain {
    std::int64_t seconds = 0;  // how long the machine slept
    double percentLost = 0;    // of a full battery; negative when it charged while asleep
    double percentPerHour = 0;

    bool operator==(const SleepDrain&) const = default;
};

// Sleeps shorter than this tell too little to judge the drain by.
inline constexpr std::int64_t kShortestJudgedSleep = 10 * 60;

// The drain of a sleep: from the energy where the kernel gave it on both sides (precise below
// one percent), else from the whole percentages. Nothing for a sleep shorter than ten minutes,
// or one that ends before it starts.
std::optional<SleepDrain> sleepDrainOf(const HistorySleep& sleep);

} // namespace voltaro
