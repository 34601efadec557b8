#include "TrayReadings.h"

#include <tuple>

namespace voltaro {

TrayReadings::TrayReadings(PowerService& powerService, StatusDisplay& display)
    : m_powerService(powerService), m_display(display) {}

void TrayReadings::batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) {
    if (context.cause == ReadingCause::Wake)
        m_estimator.restart();
    m_estimator.addReading(reading, context.time);
    m_runningTime = context.runningTime;

    // The time on battery shows in whole minutes: it changes the lines once a minute.
    show({reading, context.runningTime < 0 ? -1 : context.runningTime / 60, m_estimator.estimate(), m_extras});
}

void TrayReadings::peripheralsChanged(const PeripheralList& peripherals) {
    m_extras.peripherals = peripherals;
    extrasChanged();
}

void TrayReadings::sleepKept(const HistorySleep& sleep, bool) {
    // A sleep too short to judge leaves the last judged one on show.
    const std::optional<SleepDrain> drain = sleepDrainOf(sleep);
    if (!drain)
        return;
    m_extras.lastSleep = drain;
    extrasChanged();
}

void TrayReadings::setKeptAwake(bool on) {
    m_extras.keptAwake = on;
    extrasChanged();
}

void TrayReadings::extrasChanged() {
    // Before the first reading there is nothing to show them with.
    if (m_shown) {
        Shown shown = *m_shown;
        shown.extras = m_extras;
        show(std::move(shown));
    }
}

void TrayReadings::show(Shown shown) {
    if (m_shown == shown)
        return;
    // Keep Awake shows only in the tooltip: switching it rebuilds no line of the menu.
    const auto menuPart = [](const Shown& s) {
        return std::tie(s.reading, s.runningMinutes, s.timeLeft, s.extras.lastSleep, s.extras.peripherals);
    };
    if (!m_shown || menuPart(*m_shown) != menuPart(shown))
        m_display.showReadings(TrayLines::menuLines(shown.reading, m_runningTime, shown.timeLeft, shown.extras));
    m_display.showToolTip(TrayLines::toolTip(shown.reading, shown.timeLeft, shown.extras));
    m_shown = std::move(shown);
}

std::optional<std::vector<TrayLine>> TrayReadings::freshMenu() {
    return TrayLines::menuLines(readBatteries(m_powerService), m_runningTime, m_estimator.estimate(), m_extras);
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
