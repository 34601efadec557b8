#include "TrayReadings.h"

#include "TrayLines.h"

namespace voltaro {

TrayReadings::TrayReadings(PowerService& powerService, StatusDisplay& display)
    : m_powerService(powerService), m_display(display) {}

void TrayReadings::batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) {
    if (context.cause == ReadingCause::Wake)
        m_estimator.restart();
    m_estimator.addReading(reading, context.time);
    m_runningTime = context.runningTime;

    // The time on battery shows in whole minutes: it changes the lines once a minute.
    show({reading, context.runningTime < 0 ? -1 : context.runningTime / 60, m_estimator.estimate(), m_keptAwake,
          m_peripherals});
}

void TrayReadings::peripheralsChanged(const PeripheralList& peripherals) {
    m_peripherals = peripherals;
    // Before the first reading there is nothing to add the peripherals' lines to.
    if (m_shown) {
        Shown shown = *m_shown;
        shown.peripherals = peripherals;
        show(std::move(shown));
    }
}

void TrayReadings::show(Shown shown) {
    if (m_shown == shown)
        return;
    m_display.showReadings(TrayLines::menuLines(shown.reading, m_runningTime, shown.timeLeft, shown.peripherals));
    m_display.showToolTip(TrayLines::toolTip(shown.reading, shown.timeLeft, shown.peripherals, shown.keptAwake));
    m_shown = std::move(shown);
}

void TrayReadings::setKeptAwake(bool on) {
    m_keptAwake = on;
    if (!m_shown || m_shown->keptAwake == on)
        return;
    m_shown->keptAwake = on;
    m_display.showToolTip(TrayLines::toolTip(m_shown->reading, m_shown->timeLeft, m_shown->peripherals, on));
}

std::optional<std::vector<TrayLine>> TrayReadings::freshMenu() {
    return TrayLines::menuLines(readBatteries(m_powerService), m_runningTime, m_estimator.estimate(), m_peripherals);
}

std::optional<std::string> TrayReadings::timeLeftText() const {
    const TimeLeft left = m_estimator.estimate();
    // A warning says only what is known, and is updated when the estimate comes; the tooltip
    // says that it is coming.
    if (left.kind == TimeLeft::Kind::Estimating)
        return std::nullopt;
    return TrayLines::timeLeftPhrase(left);
}

} // namespace voltaro
