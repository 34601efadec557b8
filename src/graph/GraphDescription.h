#pragma once

#include "SampleHistory.h"

#include <string>

namespace voltaro {

// The words of the graph's description, all in this one place. Each "%1" to "%5" stands for a
// value filled in. The defaults are English; a translation gives a filled-in copy of its own.
struct GraphDescriptionWords {
    std::string noSamples = "No charge recorded yet.";
    // %1: the charge.
    std::string oneSample = "Now %1.";
    std::string oneSampleCharging = "Now %1, charging.";
    // %1: the span, %2: the charge at its start, %3: now, %4: the highest, %5: the lowest.
    std::string summary = "%1: from %2 to %3, highest %4, lowest %5";
    // A history whose charges are all unreadable (not a number). %1: the span.
    std::string summaryWithoutCharge = "%1: no charge readings";
    // %1: the time, as "3 hours" or "2 hours 30 minutes".
    std::string span = "Last %1";
    std::string oneHour = "1 hour";
    std::string hours = "%1 hours";
    std::string oneMinute = "1 minute";
    std::string minutes = "%1 minutes";
    std::string oneSecond = "1 second";
    std::string seconds = "%1 seconds";
    // %1: hours, %2: minutes.
    std::string hoursAndMinutes = "%1 %2";
    // %1: a whole percentage.
    std::string percent = "%1%";
    // A time on the graph's time axis, since its start. %1: hours, %2: minutes, two digits.
    std::string elapsed = "%1:%2";
    // %1: the charging periods, as a list.
    std::string charging = ", charging %1";
    // %1: how many periods, %2: the last one.
    std::string chargingManyTimes = ", charging %1 times, last %2";
    // %1: its start, %2: its end.
    std::string period = "from %1 to %2";
    // A period that lasts to the newest record. %1: its start.
    std::string periodToNow = "since %1";
    std::string listSeparator = ", ";
    std::string lastListSeparator = " and ";
    std::string end = ".";
};

// What a sighted reader sees in the graph, as one sentence for a screen reader: the time the
// history spans, the charge at its start and now, the highest and lowest charge, and the
// periods when the battery charged (the graph's blue stretches), as times on the graph's time
// axis to the nearest minute, e.g. "Last 3 hours: from 85% to 42%, highest 85%, lowest 40%, charging from 1:10 to
// 1:40." Percentages are whole and cut toward zero, as the log writes them. Records whose
// charge is not a number (which the graph leaves out) count for the times only. More than
// three charging periods are told as how many there were and the last one.
std::string describeHistory(const SampleHistory& history, const GraphDescriptionWords& words = {});

} // namespace voltaro
