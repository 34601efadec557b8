#include "BatteryReading.h"

#include "ChargeMath.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// The record of the battery in use: the first one installed.
const BatteryRecord* batteryInUse(const BatteryPowerInfo& snapshot) {
    for (const BatteryRecord* record : {snapshot.primaryBattery(), snapshot.secondaryBattery()}) {
        if (record != nullptr && (GetNumberFromDictionary(record, "Flags") & kFlagBatteryInstalled) != 0)
            return record;
    }
    return nullptr;
}

std::optional<std::int32_t> combinedPercentageOf(const BatteryPowerInfo& snapshot) {
    std::int64_t current = 0;
    std::int64_t capacity = 0;
    bool installed = false;
    for (const BatteryRecord* record : {snapshot.primaryBattery(), snapshot.secondaryBattery()}) {
        if ((GetNumberFromDictionary(record, "Flags") & kFlagBatteryInstalled) == 0)
            continue;
        installed = true;
        current += std::max(0, GetNumberFromDictionary(record, "Current"));
        capacity += std::max(0, GetNumberFromDictionary(record, "Capacity"));
    }
    if (!installed || capacity <= 0)
        return std::nullopt;
    const std::int32_t percentage = chargePercentage(static_cast<float>(current) / static_cast<float>(capacity));
    return std::clamp<std::int32_t>(percentage, 0, 100);
}

std::optional<std::int64_t> positive(const BatteryRecord& record, std::string_view key) {
    const std::optional<std::int64_t> value = record.value(key);
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// The full charge against the design's, at most 100 %: a new battery often holds a little
// more than its design says, and that is full health, not more.
std::optional<std::int32_t> healthOf(const BatteryRecord& record) {
    const std::optional<std::int64_t> full = positive(record, kFullCapacityKey);
    const std::optional<std::int64_t> design = positive(record, kDesignCapacityKey);
    if (!full || !design)
        return std::nullopt;
    const double percent =
        std::min(100.0, std::round(static_cast<double>(*full) * 100.0 / static_cast<double>(*design)));
    return static_cast<std::int32_t>(percent);
}

} // namespace

BatteryReading::BatteryReading(const BatteryPowerInfo& snapshot)
    : installedCount(snapshot.batteryInstalled()), chargingCount(snapshot.batteryCharging()),
      chargerConnected(snapshot.chargerConnected()), currentCharge(snapshot.currentCharge()),
      capacity(snapshot.capacity()), chargeFraction(voltaro::chargeFraction(currentCharge, capacity)),
      percentage(chargePercentage(chargeFraction)), level(ComputeLevel(chargeFraction, kLevels)),
      voltage(snapshot.voltage()), amperage(snapshot.amperage()), combinedPercentage(combinedPercentageOf(snapshot)) {
    const BatteryRecord* record = batteryInUse(snapshot);
    if (record == nullptr)
        return;
    powerMilliwatts = positive(*record, kPowerDrawKey);
    energyMilliwattHours = record->value(kEnergyNowKey);
    energyFullMilliwattHours = positive(*record, kEnergyFullKey);
    energyDesignMilliwattHours = positive(*record, kEnergyDesignKey);
    if (const std::optional<std::int64_t> cycles = record->value(kCycleCountKey); cycles && *cycles >= 0)
        cycleCount = cycles;
    healthPercent = healthOf(*record);
    if (const std::optional<std::int64_t> limit = record->value(kChargeLimitKey); limit && *limit > 0 && *limit < 100)
        chargeLimitPercent = static_cast<std::int32_t>(*limit);
}

std::optional<BatteryReading> readingOf(const std::optional<BatteryPowerInfo>& snapshot) {
    if (!snapshot)
        return std::nullopt;
    return BatteryReading(*snapshot);
}

std::optional<BatteryReading> readBatteries(PowerService& service) {
    return readingOf(BatteryPowerInfo::batteryPowerInfo(service));
}

} // namespace voltaro
