#include "BatteryDetails.h"

#include "TextTemplate.h"
#include "Translation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace voltaro {

namespace {

//: A line of the tray menu. %1: the power in watts, with one decimal.
constexpr TranslatableText kPowerFormat = VOLTARO_TRANSLATABLE("BatteryDetails", "Power: %1 W");
//: A line of the tray menu. %1: the battery's health in percent; "%%" is a percent sign.
constexpr TranslatableText kHealthFormat = VOLTARO_TRANSLATABLE("BatteryDetails", "Health: %1%%");
//: A line of the tray menu. %1: the battery's health in percent; "%%" is a percent sign; %n: the
//: battery's charge cycles.
constexpr TranslatableText kHealthWithCyclesFormat =
    VOLTARO_TRANSLATABLE_COUNT("BatteryDetails", "Health: %1%% (%n cycles)");
constexpr const char* kHealthWithOneCycleFormat = "Health: %1%% (%n cycle)";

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

// Milliwatts as watts to a tenth, half a tenth rounding up: whole-number arithmetic, so that
// the decimal written is exactly the tenths counted.
double wattsToATenth(std::int64_t milliwatts) {
    const std::uint64_t tenths = (static_cast<std::uint64_t>(milliwatts) + 50) / 100;
    return static_cast<double>(tenths) / 10.0;
}

} // namespace

std::optional<std::string> powerLine(const BatteryPowerInfo& snapshot) {
    const std::optional<std::int64_t> milliwatts = valueInUse(snapshot, kPowerDrawKey);
    if (!milliwatts || *milliwatts <= 0)
        return std::nullopt;
    return fillTemplate(translatedText(kPowerFormat),
                        {localizedDecimal(wattsToATenth(*milliwatts), 1)});
}

std::optional<std::string> healthLine(const BatteryPowerInfo& snapshot) {
    const std::optional<std::int64_t> full = valueInUse(snapshot, kFullCapacityKey);
    const std::optional<std::int64_t> design = valueInUse(snapshot, kDesignCapacityKey);
    if (!full || !design || *full <= 0 || *design <= 0)
        return std::nullopt;
    const double percent = std::min(100.0, std::round(static_cast<double>(*full) * 100.0 / static_cast<double>(*design)));
    const std::string health = localizedNumber(static_cast<int>(percent));
    const std::optional<std::int64_t> cycles = valueInUse(snapshot, kCycleCountKey);
    if (!cycles || *cycles < 0)
        return fillTemplate(translatedText(kHealthFormat), {health});
    return fillTemplate(translatedCount(kHealthWithCyclesFormat, kHealthWithOneCycleFormat, *cycles),
                        {health});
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
