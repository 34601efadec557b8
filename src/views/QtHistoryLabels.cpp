#include "QtHistoryLabels.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QRegularExpression>

#include <cmath>

namespace voltaro {

namespace {

QDateTime localTime(std::int64_t time) {
    return QDateTime::fromSecsSinceEpoch(time);
}

// The locale's short date format without the year: "dd/MM/yyyy" gives "dd/MM", "M/d/yy" gives
// "M/d", "yyyy-MM-dd" gives "MM-dd".
QString dayMonthFormat(const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    static const QRegularExpression yearLast(QStringLiteral("[^dM]*y+[^dM]*$"));
    static const QRegularExpression yearFirst(QStringLiteral("^[^dM]*y+[^dM]*"));
    format.remove(yearLast);
    format.remove(yearFirst);
    return format.isEmpty() ? locale.dateFormat(QLocale::ShortFormat) : format;
}

QString percentText(double percent, const QLocale& locale, int decimals = 0) {
    //: A percentage. %1: the number.
    return QCoreApplication::translate("GraphView", "%1%").arg(locale.toString(percent, 'f', decimals));
}

} // namespace

std::int64_t utcOffsetAt(std::int64_t time) {
    return localTime(time).offsetFromUtc();
}

QString tickLabel(const HistoryTick& tick, const QLocale& locale) {
    const QDateTime at = localTime(tick.time);
    if (tick.showsDate)
        return locale.toString(at.date(), dayMonthFormat(locale));
    return locale.toString(at.time(), QLocale::ShortFormat);
}

QString powerLabel(float watts, const QLocale& locale) {
    //: The top of the scale of the power drawn on battery. %1: watts.
    return QCoreApplication::translate("GraphView", "%1 W")
        .arg(locale.toString(static_cast<double>(watts), 'f', 0));
}

QString noHistoryText() {
    return QCoreApplication::translate("GraphView", "No history kept yet");
}

QString columnReadout(const HistoryColumn& column, const QLocale& locale) {
    const QString time = locale.toString(localTime(column.lastTime), QLocale::ShortFormat);
    const QString charge = percentText(column.lastPercent, locale);
    if (column.lastOnCharger || !column.lastPower)
        //: The point of the history under the pointer. %1: date and time, %2: the charge.
        return QCoreApplication::translate("GraphView", "%1: %2").arg(time, charge);
    //: The point of the history under the pointer. %1: date and time, %2: the charge, %3: the
    //: power drawn on battery in watts.
    return QCoreApplication::translate("GraphView", "%1: %2, %3 W")
        .arg(time, charge, locale.toString(static_cast<double>(*column.lastPower), 'f', 1));
}

QString emptyColumnReadout(std::int64_t time, const QLocale& locale) {
    //: A time of the history under the pointer without any sample. %1: date and time.
    return QCoreApplication::translate("GraphView", "%1: nothing recorded")
        .arg(locale.toString(localTime(time), QLocale::ShortFormat));
}

QString spanName(HistorySpan span) {
    switch (span) {
    case HistorySpan::SinceLaunch:
        return QCoreApplication::translate("GraphView", "Since launch");
    case HistorySpan::TwoDays:
        return QCoreApplication::translate("GraphView", "2 days");
    case HistorySpan::SevenDays:
        return QCoreApplication::translate("GraphView", "7 days");
    case HistorySpan::ThirtyDays:
        return QCoreApplication::translate("GraphView", "30 days");
    case HistorySpan::OneYear:
        return QCoreApplication::translate("GraphView", "1 year");
    }
    return {};
}

QString sleepLine(const HistorySleep& sleep, const QLocale& locale) {
    const QString start = locale.toString(localTime(sleep.start), QLocale::ShortFormat);
    const std::int64_t minutes = std::max<std::int64_t>(0, sleep.end - sleep.start) / 60;
    //: How long a sleep lasted. %1: hours, %2: minutes.
    const QString length =
        QCoreApplication::translate("GraphView", "%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    const std::optional<SleepDrain> drain = sleepDrainOf(sleep);
    if (!drain)
        //: A sleep too short to judge its drain by. %1: when it began, %2: how long ("0 h 4 min").
        return QCoreApplication::translate("GraphView", "%1: %2 asleep").arg(start, length);
    // The minus sign, not a hyphen, before a loss; a gain gets a plus.
    const QString lost = (drain->percentLost > 0 ? QStringLiteral("\u2212") : QStringLiteral("+")) +
                         percentText(std::abs(drain->percentLost), locale);
    //: A sleep and its drain. %1: when it began, %2: how long ("7 h 12 min"), %3: the charge it
    //: lost ("−4%"), %4: the loss per hour ("0.6%/h").
    return QCoreApplication::translate("GraphView", "%1: %2 asleep, %3 (%4/h)")
        .arg(start, length, lost, percentText(std::abs(drain->percentPerHour), locale, 1));
}

} // namespace voltaro
