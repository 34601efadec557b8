#include "BatteryReadings.h"

#include "BatteryDetails.h"
#include "ChargeMath.h"
#include "TextTemplate.h"

namespace voltaro {

namespace {

// Every text of the menu lines and the tooltip. Each is one sentence with numbered
// placeholders, so that a translation may order its parts as its language needs.
constexpr const char* kLeftPhrase = "about %1 left";
constexpr const char* kToFullPhrase = "about %1 to full";
constexpr const char* kEstimatingPhrase = "estimating…";
constexpr const char* kLeftLine = "About %1 left";
constexpr const char* kToFullLine = "About %1 to full";
constexpr const char* kEstimatingLine = "Estimating time left…";
constexpr const char* kHoursAndMinutes = "%1 h %2 min";
constexpr const char* kWholeHours = "%1 h";
constexpr const char* kMinutes = "%1 min";
constexpr const char* kToolTipName = "Voltaro";
constexpr const char* kToolTipCharge = "Voltaro — %1%%";
constexpr const char* kToolTipChargeAndTime = "Voltaro — %1%%, %2";
constexpr const char* kToolTipNoBattery = "Voltaro — no battery installed";

} // namespace

std::string durationText(std::chrono::seconds duration) {
    const long long minutes = std::max<long long>(1, (duration.count() + 30) / 60);
    if (minutes < 60)
        return fillTemplate(kMinutes, {std::to_string(minutes)});
    const std::string hours = std::to_string(minutes / 60);
    if (minutes % 60 == 0)
        return fillTemplate(kWholeHours, {hours});
    return fillTemplate(kHoursAndMinutes, {hours, std::to_string(minutes % 60)});
}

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
    switch (left.kind) {
    case TimeLeft::Kind::Nothing:
        break;
    case TimeLeft::Kind::Estimating:
        return kEstimatingPhrase;
    case TimeLeft::Kind::ToEmpty:
        return fillTemplate(kLeftPhrase, {durationText(left.duration)});
    case TimeLeft::Kind::ToFull:
        return fillTemplate(kToFullPhrase, {durationText(left.duration)});
    }
    return std::nullopt;
}

std::optional<std::vector<DockMenuItem>> BatteryReadings::menuFor(const std::optional<BatteryPowerInfo>& snapshot) const {
    std::optional<std::vector<DockMenuItem>> menu = m_controller.dockMenuFor(snapshot);
    if (!menu || snapshot->batteryInstalled() == 0)
        return menu;
    const TimeLeft left = m_estimator.estimate();
    switch (left.kind) {
    case TimeLeft::Kind::Nothing:
        break;
    case TimeLeft::Kind::Estimating:
        menu->push_back({kEstimatingLine});
        break;
    case TimeLeft::Kind::ToEmpty:
        menu->push_back({fillTemplate(kLeftLine, {durationText(left.duration)})});
        break;
    case TimeLeft::Kind::ToFull:
        menu->push_back({fillTemplate(kToFullLine, {durationText(left.duration)})});
        break;
    }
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
        return kToolTipNoBattery;
    const std::string percent =
        std::to_string(chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity())));
    if (const std::optional<std::string> timeLeft = timeLeftText())
        return fillTemplate(kToolTipChargeAndTime, {percent, *timeLeft});
    return fillTemplate(kToolTipCharge, {percent});
}

} // namespace voltaro
