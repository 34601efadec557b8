#include "TrayLines.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// The dock lines' texts. The charge and the current keep one format in every language; the
// voltage takes the user's decimal separator, like the power.
constexpr TranslatableText kNoBatteryInstalled =
    VOLTARO_TRANSLATABLE("AppController", "No Battery Installed!");
//: The time on battery in the tray menu. %1: hours, %2: minutes, always two digits.
constexpr TranslatableText kRunningOnBattery =
    VOLTARO_TRANSLATABLE("AppController", "Running on Battery since %1H:%2mn");
//: %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kCharge = VOLTARO_TRANSLATABLE("AppController", "Charge: %1%%");
//: %1: the voltage with two decimals, written as the user's locale writes numbers ("12,00").
//: English has no space before the unit; most languages put one (a no-break space) there.
constexpr TranslatableText kVoltage = VOLTARO_TRANSLATABLE("AppController", "Voltage: %1V");
//: %1: the current in milliamperes, negative while the battery discharges ("-900"). English
//: has no space before the unit; most languages put one (a no-break space) there.
constexpr TranslatableText kAmperage = VOLTARO_TRANSLATABLE("AppController", "Amperage: %1mA");

//: A line of the tray menu. %1: the power in watts, with one decimal.
constexpr TranslatableText kPowerFormat = VOLTARO_TRANSLATABLE("BatteryDetails", "Power: %1 W");
//: A line of the tray menu. %1: the battery's health in percent; "%%" is a percent sign.
constexpr TranslatableText kHealthFormat = VOLTARO_TRANSLATABLE("BatteryDetails", "Health: %1%%");
//: A line of the tray menu. %1: the battery's health in percent; "%%" is a percent sign; %n: the
//: battery's charge cycles.
constexpr TranslatableText kHealthWithCyclesFormat =
    VOLTARO_TRANSLATABLE_COUNT("BatteryDetails", "Health: %1%% (%n cycles)");
constexpr const char* kHealthWithOneCycleFormat = "Health: %1%% (%n cycle)";

// The time left and the tooltip. Each is one sentence with numbered placeholders, so that a
// translation may order its parts as its language needs.
//: The time left within a sentence (the tooltip, the battery warnings). %1: "2 h 10 min".
constexpr TranslatableText kLeftPhrase = VOLTARO_TRANSLATABLE("BatteryReadings", "about %1 left");
constexpr TranslatableText kToFullPhrase = VOLTARO_TRANSLATABLE("BatteryReadings", "about %1 to full");
constexpr TranslatableText kEstimatingPhrase = VOLTARO_TRANSLATABLE("BatteryReadings", "estimating…");
//: The time left as a line of the tray menu. %1: "2 h 10 min".
constexpr TranslatableText kLeftLine = VOLTARO_TRANSLATABLE("BatteryReadings", "About %1 left");
constexpr TranslatableText kToFullLine = VOLTARO_TRANSLATABLE("BatteryReadings", "About %1 to full");
constexpr TranslatableText kEstimatingLine = VOLTARO_TRANSLATABLE("BatteryReadings", "Estimating time left…");
//: A duration, short. %1: hours, %2: minutes.
constexpr TranslatableText kHoursAndMinutes = VOLTARO_TRANSLATABLE("BatteryReadings", "%1 h %2 min");
constexpr TranslatableText kWholeHours = VOLTARO_TRANSLATABLE("BatteryReadings", "%1 h");
constexpr TranslatableText kMinutes = VOLTARO_TRANSLATABLE("BatteryReadings", "%1 min");
// The time left in the two places it appears: the same three texts, worded for each.
struct TimeLeftWording {
    TranslatableText estimating;
    TranslatableText toEmpty;
    TranslatableText toFull;
};
constexpr TimeLeftWording kPhrases{kEstimatingPhrase, kLeftPhrase, kToFullPhrase};
constexpr TimeLeftWording kLines{kEstimatingLine, kLeftLine, kToFullLine};
//: In place of the time left, while the charger holds the battery at its charge limit. %1: the
//: limit in percent; "%%" is a percent sign.
constexpr TranslatableText kHeldLine = VOLTARO_TRANSLATABLE("BatteryReadings", "Plugged in, held at %1%%");
//: The same within a sentence (the tooltip).
constexpr TranslatableText kHeldPhrase = VOLTARO_TRANSLATABLE("BatteryReadings", "plugged in, held at %1%%");
//: In place of the time left, while the firmware is told to take nothing from the charger.
constexpr TranslatableText kPausedLine = VOLTARO_TRANSLATABLE("BatteryReadings", "Plugged in, charging paused");
//: The same within a sentence (the tooltip).
constexpr TranslatableText kPausedPhrase = VOLTARO_TRANSLATABLE("BatteryReadings", "plugged in, charging paused");
//: A line of the tray menu. %1: where charging stops, in percent; "%%" is a percent sign.
constexpr TranslatableText kChargeLimitFormat = VOLTARO_TRANSLATABLE("BatteryDetails", "Charge limit: %1%%");
//: A line of the tray menu. %1: where charging stops, %2: where it starts again, in percent;
//: "%%" is a percent sign.
constexpr TranslatableText kChargeLimitWithStartFormat =
    VOLTARO_TRANSLATABLE("BatteryDetails", "Charge limit: %1%% (charges again below %2%%)");
//: The tooltip's second line while Keep Awake is on.
constexpr TranslatableText kToolTipKeptAwake =
    VOLTARO_TRANSLATABLE("BatteryReadings", "Keep Awake is on: the computer does not sleep when idle");
constexpr const char* kToolTipName = "Voltaro";
//: The tray icon's tooltip. %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kToolTipCharge = VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — %1%%");
//: The tray icon's tooltip. %1: the charge in percent, %2: the time left ("about 2 h 10 min left").
constexpr TranslatableText kToolTipChargeAndTime =
    VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — %1%%, %2");
//: A sleep's cost. %1: how long it slept ("7 h 12 min"), %2: the charge lost ("4%"), %3: the
//: loss per hour ("0.6%/h").
constexpr TranslatableText kSleepLost = VOLTARO_TRANSLATABLE("BatteryReadings", "Last sleep: %1, −%2 (%3)");
//: A sleep that charged the battery. %1: how long it slept, %2: the charge gained ("3%").
constexpr TranslatableText kSleepGained = VOLTARO_TRANSLATABLE("BatteryReadings", "Last sleep: %1, +%2");
//: %1: a charge in percent ("4" or "0.4"); "%%" is a percent sign.
constexpr TranslatableText kPercent = VOLTARO_TRANSLATABLE("BatteryReadings", "%1%%");
//: %1: a charge lost in percent per hour ("0.6"); "%%" is a percent sign.
constexpr TranslatableText kPercentPerHour = VOLTARO_TRANSLATABLE("BatteryReadings", "%1%%/h");
constexpr TranslatableText kToolTipNoBattery =
    VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — no battery installed");

// The peripherals' lines.
//: A device's battery in the tray menu and tooltip. %1: the device's name ("MX Master 3").
constexpr TranslatableText kMouse = VOLTARO_TRANSLATABLE("Peripherals", "Mouse (%1)");
//: A device's battery in the tray menu and tooltip. %1: the device's name.
constexpr TranslatableText kKeyboard = VOLTARO_TRANSLATABLE("Peripherals", "Keyboard (%1)");
//: A device's battery in the tray menu and tooltip. %1: the device's name.
constexpr TranslatableText kHeadset = VOLTARO_TRANSLATABLE("Peripherals", "Headset (%1)");
//: A device's battery in the tray menu and tooltip. %1: "Mouse (MX Master 3)" or the device's
//: name alone; %2: its charge in percent; "%%" is a percent sign.
constexpr TranslatableText kPeripheralCharge = VOLTARO_TRANSLATABLE("Peripherals", "%1: %2%%");

std::string twoDigits(std::int32_t value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// The estimate in `wording`; nothing when there is none to show.
std::optional<std::string> timeLeftIn(const TimeLeft& left, const TimeLeftWording& wording) {
    switch (left.kind) {
    case TimeLeft::Kind::Nothing:
        break;
    case TimeLeft::Kind::Estimating:
        return translatedText(wording.estimating);
    case TimeLeft::Kind::ToEmpty:
        return fillTemplate(translatedText(wording.toEmpty), {durationText(left.duration)});
    case TimeLeft::Kind::ToFull:
        return fillTemplate(translatedText(wording.toFull), {durationText(left.duration)});
    }
    return std::nullopt;
}

// Milliwatts as watts to a tenth, half a tenth rounding up: whole-number arithmetic, so that
// the decimal written is exactly the tenths counted.
double wattsToATenth(std::int64_t milliwatts) {
    const std::uint64_t tenths = (static_cast<std::uint64_t>(milliwatts) + 50) / 100;
    return static_cast<double>(tenths) / 10.0;
}

// What takes the place of the time left while the charger does not charge on purpose: held
// at the limit, or paused; nothing otherwise.
std::optional<std::string> heldIn(const BatteryReading& reading, TranslatableText held, TranslatableText paused) {
    if (reading.chargingPaused())
        return translatedText(paused);
    if (reading.heldAtChargeLimit())
        return fillTemplate(translatedText(held), {localizedNumber(*reading.chargeLimitPercent)});
    return std::nullopt;
}

// The laptop's part of the tooltip.
std::string laptopToolTip(const std::optional<BatteryReading>& reading, const TimeLeft& timeLeft) {
    if (!reading)
        return kToolTipName;
    if (!reading->installed())
        return translatedText(kToolTipNoBattery);
    const std::string percent = localizedNumber(reading->percentage);
    std::optional<std::string> left = heldIn(*reading, kHeldPhrase, kPausedPhrase);
    if (!left)
        left = TrayLines::timeLeftPhrase(timeLeft);
    if (left)
        return fillTemplate(translatedText(kToolTipChargeAndTime), {percent, *left});
    return fillTemplate(translatedText(kToolTipCharge), {percent});
}

} // namespace

std::string durationText(std::chrono::seconds duration) {
    const long long minutes = std::max<long long>(1, (duration.count() + 30) / 60);
    if (minutes < 60)
        return fillTemplate(translatedText(kMinutes), {localizedNumber(minutes)});
    const std::string hours = localizedNumber(minutes / 60);
    if (minutes % 60 == 0)
        return fillTemplate(translatedText(kWholeHours), {hours});
    return fillTemplate(translatedText(kHoursAndMinutes), {hours, localizedNumber(minutes % 60)});
}

std::string percentLostText(double percentLost) {
    const double size = std::abs(percentLost);
    // Below one percent only the energy can tell, to a tenth.
    const std::string number = size < 0.95 ? localizedDecimal(size, 1) : localizedNumber(std::llround(size));
    return fillTemplate(translatedText(kPercent), {number});
}

std::string percentPerHourText(double percentPerHour) {
    return fillTemplate(translatedText(kPercentPerHour), {localizedDecimal(std::abs(percentPerHour), 1)});
}

std::string TrayLines::sleepLine(const SleepDrain& drain) {
    const std::string duration = durationText(std::chrono::seconds(drain.seconds));
    if (drain.percentLost < 0)
        return fillTemplate(translatedText(kSleepGained), {duration, percentLostText(drain.percentLost)});
    return fillTemplate(translatedText(kSleepLost),
                        {duration, percentLostText(drain.percentLost), percentPerHourText(drain.percentPerHour)});
}

std::optional<std::vector<TrayLine>> TrayLines::dockLines(const std::optional<BatteryReading>& reading,
                                                          std::int32_t runningTime) {
    if (!reading)
        return std::nullopt;
    std::vector<TrayLine> lines;
    if (!reading->installed()) {
        lines.push_back({translatedText(kNoBatteryInstalled)});
        return lines;
    }
    if (runningTime != -1) {
        const std::int32_t hours = runningTime / 3600;
        const std::int32_t minutes = (runningTime - hours * 3600) / 60;
        lines.push_back(
            {fillTemplate(translatedText(kRunningOnBattery), {std::to_string(hours), twoDigits(minutes)})});
        lines.push_back({"", true});
    }
    lines.push_back({fillTemplate(translatedText(kCharge), {std::to_string(reading->percentage)})});
    // The voltage with two decimals, the exact binary value rounded: in English with a full stop
    // whatever the process locale; in a translation with the user's decimal separator.
    lines.push_back({fillTemplate(translatedText(kVoltage),
                                  {localizedDecimal(static_cast<double>(static_cast<float>(reading->voltage)) / 1000.0, 2)})});
    lines.push_back({fillTemplate(translatedText(kAmperage), {std::to_string(reading->amperage)})});
    return lines;
}

std::optional<std::vector<TrayLine>> TrayLines::menuLines(const std::optional<BatteryReading>& reading,
                                                          std::int32_t runningTime, const TimeLeft& timeLeft,
                                                          const TrayExtras& extras) {
    std::optional<std::vector<TrayLine>> lines = dockLines(reading, runningTime);
    if (!lines)
        return lines;
    if (reading->installed()) {
        std::optional<std::string> left = heldIn(*reading, kHeldLine, kPausedLine);
        if (!left)
            left = timeLeftIn(timeLeft, kLines);
        if (left)
            lines->push_back({std::move(*left)});
        if (std::optional<std::string> power = powerLine(*reading))
            lines->push_back({std::move(*power)});
        if (std::optional<std::string> health = healthLine(*reading))
            lines->push_back({std::move(*health)});
        if (std::optional<std::string> limit = chargeLimitLine(*reading))
            lines->push_back({std::move(*limit)});
        if (extras.lastSleep)
            lines->push_back({sleepLine(*extras.lastSleep)});
    }
    if (!extras.peripherals.empty()) {
        lines->push_back({"", true});
        for (const PeripheralBattery& peripheral : extras.peripherals)
            lines->push_back({peripheralLine(peripheral)});
    }
    return lines;
}

std::string TrayLines::toolTip(const std::optional<BatteryReading>& reading, const TimeLeft& timeLeft,
                               const TrayExtras& extras) {
    std::string tip = laptopToolTip(reading, timeLeft);
    for (const PeripheralBattery& peripheral : extras.peripherals)
        if (peripheral.percent < kLowPeripheralPercent)
            tip += '\n' + peripheralLine(peripheral);
    if (extras.keptAwake)
        tip += '\n' + translatedText(kToolTipKeptAwake);
    return tip;
}

std::string TrayLines::peripheralLabel(const PeripheralBattery& peripheral) {
    switch (peripheral.kind) {
    case SupplyKind::Mouse:
        return fillTemplate(translatedText(kMouse), {peripheral.name});
    case SupplyKind::Keyboard:
        return fillTemplate(translatedText(kKeyboard), {peripheral.name});
    case SupplyKind::Headset:
        return fillTemplate(translatedText(kHeadset), {peripheral.name});
    case SupplyKind::LaptopBattery:
    case SupplyKind::Other:
        break;
    }
    return peripheral.name;
}

std::string TrayLines::peripheralLine(const PeripheralBattery& peripheral) {
    return fillTemplate(translatedText(kPeripheralCharge),
                        {peripheralLabel(peripheral), localizedNumber(peripheral.percent)});
}

std::optional<std::string> TrayLines::timeLeftPhrase(const TimeLeft& timeLeft) {
    return timeLeftIn(timeLeft, kPhrases);
}

std::optional<std::string> TrayLines::powerLine(const BatteryReading& reading) {
    if (!reading.powerMilliwatts)
        return std::nullopt;
    return fillTemplate(translatedText(kPowerFormat), {localizedDecimal(wattsToATenth(*reading.powerMilliwatts), 1)});
}

std::optional<std::string> TrayLines::chargeLimitLine(const BatteryReading& reading) {
    if (!reading.chargeLimitPercent)
        return std::nullopt;
    const std::string limit = localizedNumber(*reading.chargeLimitPercent);
    if (!reading.chargeStartPercent)
        return fillTemplate(translatedText(kChargeLimitFormat), {limit});
    return fillTemplate(translatedText(kChargeLimitWithStartFormat), {limit, localizedNumber(*reading.chargeStartPercent)});
}

std::optional<std::string> TrayLines::healthLine(const BatteryReading& reading) {
    if (!reading.healthPercent)
        return std::nullopt;
    const std::string health = localizedNumber(*reading.healthPercent);
    if (!reading.cycleCount)
        return fillTemplate(translatedText(kHealthFormat), {health});
    return fillTemplate(translatedCount(kHealthWithCyclesFormat, kHealthWithOneCycleFormat, *reading.cycleCount),
                        {health});
}

} // namespace voltaro
