#pragma once

#include "battery/BatteryReading.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// One sample of the battery history as it is kept on disk and read back: what the poll saw of
// the laptop's battery at one moment.
struct HistorySample {
    std::int64_t time = 0;                 // seconds since 1970-01-01 00:00:00 UTC
    std::int32_t percent = 0;              // the charge as the tray shows it, 0 to 100
    std::optional<float> energyWattHours;  // energy now, where the kernel gave it
    std::optional<float> powerWatts;       // in or out, without a sign, where the kernel gave it
    ChargeStatus status = ChargeStatus::Unknown;
    bool chargerConnected = false;

    bool operator==(const HistorySample&) const = default;
};

// How the machine slept, as /sys/power/mem_sleep said when it went to sleep.
enum class SleepMode : std::uint8_t {
    Unknown = 0,
    S2Idle = 1, // suspend to idle: the processor idles, the platform stays up
    Deep = 2,   // suspend to RAM
};

// One sleep of the machine: when it went and came back, and the charge either side.
struct HistorySleep {
    std::int64_t start = 0; // seconds since 1970-01-01 00:00:00 UTC
    std::int64_t end = 0;
    std::int32_t percentBefore = 0;
    std::int32_t percentAfter = 0;
    std::optional<float> energyWattHoursBefore;
    std::optional<float> energyWattHoursAfter;
    std::optional<float> energyFullWattHours; // when full, at the sleep: turns energy into percent
    SleepMode mode = SleepMode::Unknown;

    bool operator==(const HistorySleep&) const = default;
};

} // namespace voltaro
