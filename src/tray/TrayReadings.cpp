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
    show({reading, context.runningTime < 0 ? -1 : context.runningTime / 60, m_estimator.estimate(), m_lastSleep});
}

void TrayReadings::sleepKept(const HistorySleep& sleep, bool) {
    // A sleep too short to judge leaves the last judged one on show.
    const std::optional<SleepDrain> drain = sleepDrainOf(sleep);
    if (!drain)
        return;
    m_lastSleep = drain;
    if (m_shown) {
        Shown shown = *m_shown;
        shown.lastSleep = drain;
        show(std::move(shown));
    }
}

void TrayReadings::show(Shown shown) {
    if (m_shown == shown)
        return;
    m_display.showReadings(linesOf(shown));
    m_display.showToolTip(TrayLines::toolTip(shown.reading, shown.timeLeft));
    m_shown = std::move(shown);
}

std::optional<std::vector<TrayLine>> TrayReadings::linesOf(const Shown& shown) const {
    std::optional<std::vector<TrayLine>> lines = TrayLines::menuLines(shown.reading, m_runningTime, shown.timeLeft);
    if (lines && shown.lastSleep && shown.reading->installed())
        lines->push_back({TrayLines::sleepLine(*shown.lastSleep)});
    return lines;
}

std::optional<std::vector<TrayLine>> TrayReadings::freshMenu() {
    return linesOf({readBatteries(m_powerService), -1, m_estimator.estimate(), m_lastSleep});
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
