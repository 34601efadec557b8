#pragma once

#include "history/SleepDrain.h"
#include "historyview/HistoryAxis.h"
#include "historyview/HistoryColumns.h"
#include "historyview/HistorySpan.h"

#include <QLocale>
#include <QString>

#include <cstdint>

namespace voltaro {

// The words and numbers of the History tab's longer spans, in the user's language and locale.

// Seconds east of UTC of the local time zone at `time`.
std::int64_t utcOffsetAt(std::int64_t time);
// A date without its year as the locale writes short dates ("13/12", "13.12"), or a time of
// day ("07:00", "7:00 AM").
QString tickLabel(const HistoryTick& tick, const QLocale& locale = QLocale());
// The top of the power scale: "15 W".
QString powerLabel(float watts, const QLocale& locale = QLocale());
// What a longer span shows while no history is kept.
QString noHistoryText();
// The picked column's last sample: "13/12/2026 07:19: 45%, 9.5 W"; without the power on the
// charger or when the kernel gave none.
QString columnReadout(const HistoryColumn& column, const QLocale& locale = QLocale());
// A picked column without a sample: "13/12/2026 07:19: nothing recorded".
QString emptyColumnReadout(std::int64_t time, const QLocale& locale = QLocale());
// The span's name in the selector: "Since launch", "7 days".
QString spanName(HistorySpan span);
// One line of the list of last sleeps: "12/12/2026 23:10: 7 h 12 min asleep, −4% (0.6%/h)";
// a sleep too short to judge gives its time and length only.
QString sleepLine(const HistorySleep& sleep, const QLocale& locale = QLocale());

} // namespace voltaro
