#include "BatteryReading.h"

#include "ChargeMath.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

bool isInstalled(std::int32_t flags) {
    return (flags & kFlagBatteryInstalled) != 0;
}

// What a reading takes of one record, found in one pass over its keys rather than a search per
// key: a reading is made at every poll. The five numbers of every record read as
// GetNumberFromDictionary reads them (0 when absent, the low 32 bits of a larger value); the
// further readings are absent unless the record has them.
struct RecordValues {
    std::int32_t flags = 0;
    std::int32_t current = 0;
    std::int32_t capacity = 0;
    std::int32_t voltage = 0;
    std::int32_t amperage = 0;
    std::optional<std::int64_t> powerDraw;
    std::optional<std::int64_t> energyNow;
    std::optional<std::int64_t> energyFull;
    std::optional<std::int64_t> energyDesign;
    std::optional<std::int64_t> fullCapacity;
    std::optional<std::int64_t> designCapacity;
    std::optional<std::int64_t> cycleCount;
    std::optional<std::int64_t> chargeLimit;
    std::optional<std::int64_t> status;
    std::optional<std::int64_t> chargeStart;
    std::optional<std::int64_t> chargeBehaviour;
};

RecordValues valuesOf(const BatteryRecord* record) {
    RecordValues values;
    if (record == nullptr)
        return values;
    const std::pair<std::string_view, std::int32_t*> numbers[] = {
        {"Flags", &values.flags},     {"Current", &values.current},   {"Capacity", &values.capacity},
        {"Voltage", &values.voltage}, {"Amperage", &values.amperage},
    };
    const std::pair<std::string_view, std::optional<std::int64_t>*> further[] = {
        {kPowerDrawKey, &values.powerDraw},           {kEnergyNowKey, &values.energyNow},
        {kEnergyFullKey, &values.energyFull},         {kEnergyDesignKey, &values.energyDesign},
        {kFullCapacityKey, &values.fullCapacity},     {kDesignCapacityKey, &values.designCapacity},
        {kCycleCountKey, &values.cycleCount},         {kChargeLimitKey, &values.chargeLimit},
        {kChargeStatusKey, &values.status},           {kChargeStartKey, &values.chargeStart},
        {kChargeBehaviourKey, &values.chargeBehaviour},
    };
    for (const auto& [key, value] : record->entries()) {
        const std::string_view name = key;
        bool found = false;
        for (const auto& [wanted, number] : numbers)
            if (name == wanted) {
                *number = static_cast<std::int32_t>(value); // modular: keeps the low 32 bits
                found = true;
                break;
            }
        if (found)
            continue;
        for (const auto& [wanted, reading] : further)
            if (name == wanted) {
                *reading = value;
                break;
            }
    }
    return values;
}

// All installed batteries together, from each slot's flags, charge and capacity.
std::optional<std::int32_t> combinedPercentageOf(const RecordValues& primary, const RecordValues& secondary) {
    std::int64_t current = 0;
    std::int64_t capacity = 0;
    for (const RecordValues* values : {&primary, &secondary}) {
        if (!isInstalled(values->flags))
            continue;
        current += std::max(0, values->current);
        capacity += std::max(0, values->capacity);
    }
    if (!isInstalled(primary.flags) && !isInstalled(secondary.flags))
        return std::nullopt;
    if (capacity <= 0)
        return std::nullopt;
    const std::int32_t percentage = chargePercentage(static_cast<float>(current) / static_cast<float>(capacity));
    return std::clamp<std::int32_t>(percentage, 0, 100);
}

std::optional<std::int64_t> positive(std::optional<std::int64_t> value) {
    if (!value || *value <= 0)
        return std::nullopt;
    return value;
}

// The full charge against the design's, at most 100 %: a new battery often holds a little
// more than its design says, and that is full health, not more.
std::optional<std::int32_t> healthOf(const RecordValues& values) {
    const std::optional<std::int64_t> full = positive(values.fullCapacity);
    const std::optional<std::int64_t> design = positive(values.designCapacity);
    if (!full || !design)
        return std::nullopt;
    const double percent =
        std::min(100.0, std::round(static_cast<double>(*full) * 100.0 / static_cast<double>(*design)));
    return static_cast<std::int32_t>(percent);
}

ChargeStatus statusOf(const RecordValues& values, const BatteryReading& reading) {
    if (values.status && *values.status >= static_cast<std::int64_t>(ChargeStatus::Discharging) &&
        *values.status <= static_cast<std::int64_t>(ChargeStatus::NotCharging))
        return static_cast<ChargeStatus>(*values.status);
    if (reading.charging())
        return ChargeStatus::Charging;
    if (!reading.chargerConnected)
        return ChargeStatus::Discharging;
    return reading.percentage >= 100 ? ChargeStatus::Full : ChargeStatus::NotCharging;
}

// How far below its limit a held battery may read: the firmware lets the charge sag a little
// before it charges again, and the gauge rounds.
constexpr std::int32_t kHeldBelowLimit = 5;

} // namespace

bool BatteryReading::heldAtChargeLimit() const {
    if (!installed() || !chargerConnected || charging() || !chargeLimitPercent)
        return false;
    if (status != ChargeStatus::NotCharging && status != ChargeStatus::Full)
        return false;
    std::int32_t lowest = *chargeLimitPercent - kHeldBelowLimit;
    if (chargeStartPercent)
        lowest = std::min(lowest, *chargeStartPercent);
    return percentage >= lowest && percentage < 100;
}

bool BatteryReading::chargingPaused() const {
    return installed() && chargerConnected && !charging() && chargeBehaviour == ChargeBehaviour::InhibitCharge &&
           percentage < 100;
}

// The snapshot's answers (batteryInstalled(), currentCharge() and the rest) worked out here
// from one pass over each of its two records.
BatteryReading::BatteryReading(const BatteryPowerInfo& snapshot) {
    const RecordValues primary = valuesOf(snapshot.primaryBattery());
    const RecordValues secondary = valuesOf(snapshot.secondaryBattery());
    constexpr std::int32_t kInstalledAndCharging = kFlagBatteryInstalled | kFlagCharging;
    for (const RecordValues* values : {&primary, &secondary}) {
        installedCount += isInstalled(values->flags) ? 1 : 0;
        chargingCount += (values->flags & kInstalledAndCharging) == kInstalledAndCharging ? 1 : 0;
        chargerConnected = chargerConnected || (values->flags & kFlagChargerConnected) != 0;
    }
    combinedPercentage = combinedPercentageOf(primary, secondary);

    // The battery in use is the first one installed.
    const RecordValues* inUse = isInstalled(primary.flags) ? &primary : isInstalled(secondary.flags) ? &secondary : nullptr;
    if (inUse == nullptr) {
        chargeFraction = voltaro::chargeFraction(0, 0);
        percentage = chargePercentage(chargeFraction);
        level = ComputeLevel(chargeFraction, kLevels);
        return;
    }
    currentCharge = inUse->current;
    capacity = inUse->capacity;
    chargeFraction = voltaro::chargeFraction(currentCharge, capacity);
    percentage = chargePercentage(chargeFraction);
    level = ComputeLevel(chargeFraction, kLevels);
    voltage = inUse->voltage;
    amperage = inUse->amperage;
    powerMilliwatts = positive(inUse->powerDraw);
    energyMilliwattHours = inUse->energyNow;
    energyFullMilliwattHours = positive(inUse->energyFull);
    energyDesignMilliwattHours = positive(inUse->energyDesign);
    if (inUse->cycleCount && *inUse->cycleCount >= 0)
        cycleCount = inUse->cycleCount;
    healthPercent = healthOf(*inUse);
    if (inUse->chargeLimit && *inUse->chargeLimit > 0 && *inUse->chargeLimit < 100)
        chargeLimitPercent = static_cast<std::int32_t>(*inUse->chargeLimit);
    // A start threshold means something only below the limit it goes with.
    if (chargeLimitPercent && inUse->chargeStart && *inUse->chargeStart > 0 &&
        *inUse->chargeStart < *chargeLimitPercent)
        chargeStartPercent = static_cast<std::int32_t>(*inUse->chargeStart);
    if (inUse->chargeBehaviour && (*inUse->chargeBehaviour == static_cast<std::int64_t>(ChargeBehaviour::InhibitCharge) ||
                                   *inUse->chargeBehaviour == static_cast<std::int64_t>(ChargeBehaviour::ForceDischarge)))
        chargeBehaviour = static_cast<ChargeBehaviour>(*inUse->chargeBehaviour);
    status = statusOf(*inUse, *this);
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
