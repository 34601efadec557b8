#include "BatteryReadings.h"

#include "BatteryDetails.h"
#include "ChargeMath.h"
#include "TextTemplate.h"
#include "Translation.h"

namespace voltaro {

namespace {

// Every text of the menu lines and the tooltip. Each is one sentence with numbered
// placeholders, so that a translation may order its parts as its language needs.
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
constexpr const char* kToolTipName = "Voltaro";
//: The tray icon's tooltip. %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kToolTipCharge = VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — %1%%");
//: The tray icon's tooltip. %1: the charge in percent, %2: the time left ("about 2 h 10 min left").
constexpr TranslatableText kToolTipChargeAndTime =
    VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — %1%%, %2");
constexpr TranslatableText kToolTipNoBattery =
    VOLTARO_TRANSLATABLE("BatteryReadings", "Voltaro — no battery installed");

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

namespace {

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

} // namespace

BatteryReadings::BatteryReadings(AppController& controller, PowerService& powerService, Clock& clock,
                                 StatusDisplay& display)
    : m_controller(controller), m_powerService(powerService), m_clock(clock), m_display(display) {}

void BatteryReadings::batteryRead(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) {
    if (cause == ReadingCause::Wake)
        m_estimator.restart();
    m_estimator.addReading(chargeReadingOf(snapshot, m_clock.now()));
    m_display.showReadings(menuFor(snapshot));
    m_display.showToolTip(toolTipFor(snapshot));
}

std::optional<std::vector<DockMenuItem>> BatteryReadings::freshMenu() {
    return menuFor(BatteryPowerInfo::batteryPowerInfo(m_powerService));
}

std::optional<std::string> BatteryReadings::timeLeftText() const {
    const TimeLeft left = m_estimator.estimate();
    if (left.kind == TimeLeft::Kind::Estimating)
        return std::nullopt;
    return timeLeftIn(left, kPhrases);
}

std::optional<std::vector<DockMenuItem>> BatteryReadings::menuFor(const std::optional<BatteryPowerInfo>& snapshot) const {
    std::optional<std::vector<DockMenuItem>> menu = m_controller.dockMenuFor(snapshot);
    if (!menu || snapshot->batteryInstalled() == 0)
        return menu;
    if (std::optional<std::string> timeLeft = timeLeftIn(m_estimator.estimate(), kLines))
        menu->push_back({std::move(*timeLeft)});
    if (std::optional<std::string> power = powerLine(*snapshot))
        menu->push_back({std::move(*power)});
    if (std::optional<std::string> health = healthLine(*snapshot))
        menu->push_back({std::move(*health)});
    return menu;
}

std::string BatteryReadings::toolTipFor(const std::optional<BatteryPowerInfo>& snapshot) const {
    if (!snapshot)
        return kToolTipName;
    if (snapshot->batteryInstalled() == 0)
        return translatedText(kToolTipNoBattery);
    const std::string percent =
        localizedNumber(chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity())));
    // The tooltip, unlike a warning, says that an estimate is coming.
    if (const std::optional<std::string> timeLeft = timeLeftIn(m_estimator.estimate(), kPhrases))
        return fillTemplate(translatedText(kToolTipChargeAndTime), {percent, *timeLeft});
    return fillTemplate(translatedText(kToolTipCharge), {percent});
}

} // namespace voltaro
