#pragma once

#include "BatteryPowerInfo.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// What supplies the power a reading describes.
enum class SupplyKind {
    LaptopBattery,
    Mouse,
    Keyboard,
    Headset,
    Other,
};

// What the kernel says the battery in use is doing. Its numbers are stored in records: keep them.
enum class ChargeStatus : std::int32_t {
    Unknown = 0,
    Discharging = 1,
    Charging = 2,
    Full = 3,
    NotCharging = 4, // plugged in, but the battery takes nothing: held at a limit, or too warm
};

// What the firmware is told to do with the charger (the kernel's charge_behaviour). Its numbers
// are stored in records: keep them.
enum class ChargeBehaviour : std::int32_t {
    Auto = 0,           // charge as usual, up to any limit
    InhibitCharge = 1,  // take nothing from the charger, whatever the charge
    ForceDischarge = 2, // run from the battery although the charger is connected
};

// One reading of the batteries, worked out once from a snapshot: everything the controller,
// the tray, the warnings and the time-left estimate read of it. None of them goes back to the
// snapshot, so all of them agree on the charge.
//
// The charge of the battery in use is its current charge over its capacity, both as 32-bit
// floats, divided in 32-bit float arithmetic; its percentage is that fraction times 100,
// truncated (saturating); its level is the fraction scaled to the icon's levels. The further
// readings are present only where the kernel gave a usable value, never as 0 for "unknown".
struct BatteryReading {
    // The icon's levels above empty.
    static constexpr std::int32_t kLevels = 8;

    explicit BatteryReading(const BatteryPowerInfo& snapshot);

    // Batteries installed (0 to 2) and charging; whether a charger is connected.
    std::int32_t installedCount = 0;
    std::int32_t chargingCount = 0;
    bool chargerConnected = false;

    // The battery in use (the first installed one); 0, NaN or the saturated minimum without one.
    std::int32_t currentCharge = 0; // charge now, in the service's unit
    std::int32_t capacity = 0;      // charge when full, same unit
    float chargeFraction = 0;
    std::int32_t percentage = 0;
    std::int32_t level = 0;
    std::int32_t voltage = 0;  // millivolts
    std::int32_t amperage = 0; // milliamperes, negative while discharging

    // All installed batteries together in percent (0 to 100), truncated like `percentage`, so
    // that one battery gives exactly that figure; nothing without a battery or a capacity.
    std::optional<std::int32_t> combinedPercentage;

    // The battery in use, where the kernel told.
    std::optional<std::int64_t> powerMilliwatts;          // in or out, without a sign
    std::optional<std::int64_t> energyMilliwattHours;     // now
    std::optional<std::int64_t> energyFullMilliwattHours; // when full, as last measured
    std::optional<std::int64_t> energyDesignMilliwattHours;
    std::optional<std::int64_t> cycleCount;               // 0 or more
    std::optional<std::int32_t> healthPercent;            // full against design, at most 100
    std::optional<std::int32_t> chargeLimitPercent;       // where charging stops, below 100
    std::optional<std::int32_t> chargeStartPercent;       // where it starts again, below the limit
    ChargeBehaviour chargeBehaviour = ChargeBehaviour::Auto;
    SupplyKind kind = SupplyKind::LaptopBattery;
    // The kernel's status of the battery in use; without one, what the flags and the charge
    // tell (discharging, charging, full at 100 %, else not charging).
    ChargeStatus status = ChargeStatus::Unknown;

    bool installed() const { return installedCount != 0; }
    bool charging() const { return chargingCount != 0; }
    bool onBattery() const { return installed() && !chargerConnected; }
    // Plugged in and not charging at, or a few points below, a charge limit (or anywhere above
    // the threshold where charging starts again): the firmware holds the charge there, so there
    // is no time to full to tell.
    bool heldAtChargeLimit() const;
    // Plugged in, not full, and the firmware told to take nothing from the charger.
    bool chargingPaused() const;

    bool operator==(const BatteryReading&) const = default;
};

// The reading of a snapshot, or nothing without one.
std::optional<BatteryReading> readingOf(const std::optional<BatteryPowerInfo>& snapshot);

// A fresh reading from the service, or nothing when it has no battery information.
std::optional<BatteryReading> readBatteries(PowerService& service);

} // namespace voltaro
