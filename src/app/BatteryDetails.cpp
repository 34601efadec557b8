#include "BatteryDetails.h"

#include "TextTemplate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voltaro {

namespace {

constexpr const char* kPowerFormat = "Power: %1 W";
constexpr const char* kHealthFormat = "Health: %1%%";
constexpr const char* kHealthWithCyclesFormat = "Health: %1%% (%2 cycles)";
constexpr const char* kHealthWithOneCycleFormat = "Health: %1%% (%2 cycle)";

// The record of the battery whose values the menu shows: the first one installed.
const BatteryRecord* batteryInUse(const BatteryPowerInfo& snapshot) {
    for (const BatteryRecord* record : {snapshot.primaryBattery(), snapshot.secondaryBattery()}) {
        if (record != nullptr && (GetNumberFromDictionary(record, "Flags") & kFlagBatteryInstalled) != 0)
            return record;
    }
    return nullptr;
}

std::optional<std::int64_t> valueInUse(const BatteryPowerInfo& snapshot, std::string_view key) {
    const BatteryRecord* record = batteryInUse(snapshot);
    return record != nullptr ? record->value(key) : std::nullopt;
}

// Milliwatts as watts with one decimal (half a tenth rounds up) and a full stop, whatever the
// locale: whole-number arithmetic, no floating point to round twice.
std::string wattsWithOneDecimal(std::int64_t milliwatts) {
    const std::uint64_t tenths = (static_cast<std::uint64_t>(milliwatts) + 50) / 100;
    return std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
}

} // namespace

std::optional<std::string> powerLine(const BatteryPowerInfo& snapshot) {
    const std::optional<std::int64_t> milliwatts = valueInUse(snapshot, kPowerDrawKey);
    if (!milliwatts || *milliwatts <= 0)
        return std::nullopt;
    return fillTemplate(kPowerFormat, {wattsWithOneDecimal(*milliwatts)});
}

std::optional<std::string> healthLine(const BatteryPowerInfo& snapshot) {
    const std::optional<std::int64_t> full = valueInUse(snapshot, kFullCapacityKey);
    const std::optional<std::int64_t> design = valueInUse(snapshot, kDesignCapacityKey);
    if (!full || !design || *full <= 0 || *design <= 0)
        return std::nullopt;
    const double percent = std::min(100.0, std::round(static_cast<double>(*full) * 100.0 / static_cast<double>(*design)));
    const std::string health = std::to_string(static_cast<int>(percent));
    const std::optional<std::int64_t> cycles = valueInUse(snapshot, kCycleCountKey);
    if (!cycles || *cycles < 0)
        return fillTemplate(kHealthFormat, {health});
    return fillTemplate(*cycles == 1 ? kHealthWithOneCycleFormat : kHealthWithCyclesFormat,
                        {health, std::to_string(*cycles)});
}

ChargeReading chargeReadingOf(const std::optional<BatteryPowerInfo>& snapshot, Date time) {
    ChargeReading reading{time};
    if (!snapshot || snapshot->batteryInstalled() == 0)
        return reading;
    const double fraction = static_cast<double>(snapshot->currentCharge()) / static_cast<double>(snapshot->capacity());
    if (!std::isfinite(fraction))
        return reading;
    reading.fraction = std::clamp(fraction, 0.0, 1.0);
    if (snapshot->batteryCharging() != 0)
        reading.flow = ChargeFlow::Charging;
    else if (!snapshot->chargerConnected())
        reading.flow = ChargeFlow::Discharging;
    if (const std::optional<std::int64_t> limit = valueInUse(*snapshot, kChargeLimitKey); limit && *limit > 0 && *limit < 100)
        reading.chargeLimit = static_cast<double>(*limit) / 100.0;
    return reading;
}

} // namespace voltaro
