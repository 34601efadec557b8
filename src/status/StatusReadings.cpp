/*
 * Turns a battery reading and the tray's estimate into StatusReadings. It also maps states,
 * warning levels and peripheral kinds to and from the fixed names the JSON and Waybar output use.
 * statusReadingsOf chooses the state, warning and time fields. The name functions search small
 * tables through nameIn and valueNamedIn, and because both values and names are unique in each
 * table, each name maps back to its value.
 */
#include "StatusReadings.h"

#include "NameTable.h"

#include <array>
#include <string>
#include <utility>

namespace voltaro {

namespace {

// These are untranslated, hyphenated names, and stateFromName parses the same spellings back.
constexpr std::array<std::pair<StatusState, std::string_view>, 6> kStateNames{{
    {StatusState::Discharging, "discharging"},
    {StatusState::Charging, "charging"},
    {StatusState::Full, "full"},
    {StatusState::Held, "held"},
    {StatusState::NotCharging, "not-charging"},
    {StatusState::NoBattery, "no-battery"},
}};
constexpr std::array<std::pair<WarningLevel, std::string_view>, 3> kWarningNames{{
    {WarningLevel::None, "none"},
    {WarningLevel::Low, "low"},
    {WarningLevel::Critical, "critical"},
}};

// Kinds missing from this table, such as SupplyKind::Other, are named "other" by
// peripheralKindName.
constexpr std::array<std::pair<SupplyKind, std::string_view>, 3> kPeripheralKindNames{{
    {SupplyKind::Mouse, "mouse"},
    {SupplyKind::Keyboard, "keyboard"},
    {SupplyKind::Headset, "headset"},
}};

StatusState stateOf(const BatteryReading& reading) {
    // Held is checked first, so a reading held at the charge limit is Held whatever its status
    // says.
    if (reading.heldAtChargeLimit())
        return StatusState::Held;
    switch (reading.status) {
    case ChargeStatus::Discharging:
        return StatusState::Discharging;
    case ChargeStatus::Charging:
        return StatusState::Charging;
    case ChargeStatus::Full:
        return StatusState::Full;
    case ChargeStatus::NotCharging:
        return StatusState::NotCharging;
    // An unknown status falls through to the power-source checks below.
    case ChargeStatus::Unknown:
        break;
    }
    // On battery means Discharging. Otherwise charging() decides between Charging and NotCharging.
    if (reading.onBattery())
        return StatusState::Discharging;
    return reading.charging() ? StatusState::Charging : StatusState::NotCharging;
}

// As the warnings see it: the combined charge, on battery only.
WarningLevel warningOf(const BatteryReading& reading, WarningLevels levels) {
    // Off battery, or without a combined charge, there is no warning whatever the percentage.
    if (!reading.onBattery() || !reading.combinedPercentage)
        return WarningLevel::None;
    // Critical is tested first, and both limits include their own value. With low at 20 and
    // critical at 5, 5% is Critical, 20% is Low and 21% is None.
    if (*reading.combinedPercentage <= levels.critical)
        return WarningLevel::Critical;
    return *reading.combinedPercentage <= levels.low ? WarningLevel::Low : WarningLevel::None;
}

} // namespace

StatusReadings statusReadingsOf(const std::optional<BatteryReading>& reading, const std::optional<TimeLeft>& timeLeft,
                                WarningLevels levels) {
    StatusReadings readings;
    // This is set before the early return, so it reflects the estimate even when there is no
    // battery.
    readings.estimateKnown = timeLeft.has_value();
    // With no reading or no installed battery, every field except estimateKnown keeps its default.
    if (!reading || !reading->installed())
        return readings;
    readings.percentage = reading->percentage;
    readings.state = stateOf(*reading);
    readings.warning = warningOf(*reading, levels);
    if (reading->powerMilliwatts)
        readings.powerWatts = double(*reading->powerMilliwatts) / 1000.0;
    // 0 stands for unknown health, and fieldText writes it as empty.
    readings.healthPercent = reading->healthPercent.value_or(0);
    if (timeLeft) {
        // Only the field for the estimate's kind is filled; the other keeps its default.
        readings.estimating = timeLeft->kind == TimeLeft::Kind::Estimating;
        if (timeLeft->kind == TimeLeft::Kind::ToEmpty)
            readings.timeToEmpty = timeLeft->duration.count();
        else if (timeLeft->kind == TimeLeft::Kind::ToFull)
            readings.timeToFull = timeLeft->duration.count();
    }
    return readings;
}

std::string_view stateName(StatusState state) {
    return nameIn(kStateNames, state);
}

std::string_view warningName(WarningLevel level) {
    return nameIn(kWarningNames, level);
}

std::optional<StatusState> stateFromName(std::string_view name) {
    return valueNamedIn(kStateNames, name);
}

std::optional<WarningLevel> warningFromName(std::string_view name) {
    return valueNamedIn(kWarningNames, name);
}

std::string_view peripheralKindName(SupplyKind kind) {
    for (const auto& [value, name] : kPeripheralKindNames)
        if (value == kind)
            return name;
    // Kinds that are not listed get "other".
    return "other";
}

SupplyKind peripheralKindNamed(std::string_view name) {
    // An unknown name reads as SupplyKind::Other, and peripheralKindName(Other) gives "other"
    // back.
    return valueNamedIn(kPeripheralKindNames, name).value_or(SupplyKind::Other);
}

std::string iconNameOf(const StatusReadings& readings) {
    if (readings.state == StatusState::NoBattery)
        return "battery-missing-symbolic";
    if (readings.state == StatusState::Full)
        return "battery-full-charged-symbolic";
    const std::int32_t p = readings.percentage;
    // The bands include their lower bound: 9 gives "empty", 10 "caution", 39 "low", 40 "good" and
    // 80 "full".
    const char* level = p < 10 ? "empty" : p < 20 ? "caution" : p < 40 ? "low" : p < 80 ? "good" : "full";
    // Every state except Discharging counts as plugged, so Held and NotCharging also get the
    // charging icon. For example, 45% charging gives "battery-good-charging-symbolic".
    const bool plugged = readings.state != StatusState::Discharging;
    return std::string("battery-") + level + (plugged ? "-charging" : "") + "-symbolic";
}

} // namespace voltaro
