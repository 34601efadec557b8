#pragma once

#include "ScriptedPowerService.h"
#include "battery/BatteryPowerInfo.h"
#include "battery/BatteryReading.h"

#include <cstdint>

namespace voltaro {

// The bits of "Flags", for building batteries in tests.
enum TestBatteryFlags : std::int64_t { None = 0, Charger = 1, Charging = 2, Installed = 4 };

// One battery slot: its flags, charge now and when full, and the voltage and current the menu shows.
inline BatteryRecord testBattery(std::int64_t flags, std::int64_t current, std::int64_t capacity,
                                 std::int64_t voltage = 12000, std::int64_t amperage = -900) {
    return BatteryRecord{
        {"Flags", flags}, {"Current", current}, {"Capacity", capacity}, {"Voltage", voltage}, {"Amperage", amperage}};
}

// The snapshot the controller would take of `list`, as the power service answers it.
inline BatteryPowerInfo snapshotOf(const BatteryList& list) {
    ScriptedPowerService service(list);
    return *BatteryPowerInfo::batteryPowerInfo(service);
}

inline BatteryReading readingOf(const BatteryList& list) {
    return BatteryReading(snapshotOf(list));
}

} // namespace voltaro
