#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace voltaro {

// One battery slot as the power service reports it: numbers by key ("Flags", "Current",
// "Capacity", "Voltage", "Amperage", and the further readings below). A key that was never set
// is absent and reads as 0.
class BatteryRecord {
public:
    BatteryRecord() = default;
    BatteryRecord(std::initializer_list<std::pair<std::string_view, std::int64_t>> values);

    void set(std::string_view key, std::int64_t value);
    // Adds a key that the record does not hold yet, without looking for it first: for a record
    // built afresh, a key at a time, at every poll.
    void add(std::string_view key, std::int64_t value);
    void remove(std::string_view key);
    std::optional<std::int64_t> value(std::string_view key) const;
    // Every key and its value, in the order they were first set.
    const std::vector<std::pair<std::string, std::int64_t>>& entries() const { return m_values; }

    bool operator==(const BatteryRecord&) const = default;

private:
    static constexpr std::size_t kUsualKeys = 16;

    std::vector<std::pair<std::string, std::int64_t>> m_values;
};

// Keys of the further readings that the kernel may give; each is present only when it gave a
// readable value.
inline constexpr std::string_view kPowerDrawKey = "PowerDraw";           // milliwatts, in or out (no sign)
inline constexpr std::string_view kFullCapacityKey = "FullCapacity";     // charge when full, as last measured
inline constexpr std::string_view kDesignCapacityKey = "DesignCapacity"; // charge when full as built, same unit
inline constexpr std::string_view kCycleCountKey = "CycleCount";
inline constexpr std::string_view kChargeLimitKey = "ChargeLimit"; // percent where charging stops
inline constexpr std::string_view kChargeStartKey = "ChargeStart"; // percent below which charging starts again
// What the firmware is told to do with the charger: a ChargeBehaviour as a number.
inline constexpr std::string_view kChargeBehaviourKey = "ChargeBehaviour";
// What the kernel says the battery is doing: a ChargeStatus as a number.
inline constexpr std::string_view kChargeStatusKey = "ChargeStatus";
// The energy in milliwatt-hours, where the kernel gives it (or gives the charge and the voltage).
inline constexpr std::string_view kEnergyNowKey = "EnergyNow";
inline constexpr std::string_view kEnergyFullKey = "EnergyFull";
inline constexpr std::string_view kEnergyDesignKey = "EnergyDesign";

// Bits of "Flags".
inline constexpr std::int32_t kFlagChargerConnected = 1;
inline constexpr std::int32_t kFlagCharging = 2;
inline constexpr std::int32_t kFlagBatteryInstalled = 4;

// The ordered list of battery slots; a slot may hold no record at all.
using BatteryList = std::vector<std::optional<BatteryRecord>>;

} // namespace voltaro
