#pragma once

#include "battery/BatteryReading.h"
#include "peripherals/PeripheralBattery.h"
#include "tray/TimeLeftEstimator.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace voltaro {

// What the battery is doing, as a status bar names it.
enum class StatusState { Discharging, Charging, Full, Held, NotCharging, NoBattery };

// Whether the charge is at or below the warnings' levels while on battery.
enum class WarningLevel { None, Low, Critical };

// The readings Voltaro publishes for status bars, one value per published property. Unknown
// numbers are 0 (a D-Bus property always has a value); `estimateKnown` is false when the
// readings come straight from the kernel, without the running instance's estimate, and then
// the time fields are shown empty rather than as 0.
struct StatusReadings {
    std::int32_t percentage = 0;
    StatusState state = StatusState::NoBattery;
    bool estimateKnown = true;
    std::int64_t timeToEmpty = 0; // seconds; 0 while estimating or unknown
    std::int64_t timeToFull = 0;
    bool estimating = false;
    double powerWatts = 0;
    std::int32_t healthPercent = 0;
    WarningLevel warning = WarningLevel::None;
    // The mice, keyboards and headsets, in the tray's order. What a reader gets back carries
    // no charging flag: the bus does not publish it.
    PeripheralList peripherals;

    bool operator==(const StatusReadings&) const = default;
};

// The warnings' two levels, in percent of the combined charge.
struct WarningLevels {
    int low = 10;
    int critical = 5;
};

// The readings of one reading of the batteries, with the estimate made of it (nothing when
// there is none, as straight from the kernel) and the warnings' levels.
StatusReadings statusReadingsOf(const std::optional<BatteryReading>& reading, const std::optional<TimeLeft>& timeLeft,
                                WarningLevels levels);

// The names used on the bus and in every format: "discharging", "held", "no-battery", ...;
// "none", "low", "critical".
std::string_view stateName(StatusState state);
std::string_view warningName(WarningLevel level);
std::optional<StatusState> stateFromName(std::string_view name);
std::optional<WarningLevel> warningFromName(std::string_view name);

// The word the bus and the json format give a peripheral's kind: "mouse", "keyboard",
// "headset", else "other"; read back, an unknown word is Other.
std::string_view peripheralKindName(SupplyKind kind);
SupplyKind peripheralKindNamed(std::string_view name);

// The freedesktop icon name for the charge and the state, e.g. "battery-good-charging-symbolic".
std::string iconNameOf(const StatusReadings& readings);

} // namespace voltaro
