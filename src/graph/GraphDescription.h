#pragma once

#include "SampleHistory.h"
#include "support/Translation.h"

#include <cstdint>
#include <functional>
#include <string>

namespace voltaro {

// The words of the graph's description, all in this one place. Each "%1" to "%5" stands for a
// value filled in. The defaults are English; inUserLanguage() gives them in the user's language.
struct GraphDescriptionWords {
    // Words with a count in them: the words for that count, the count written in ("%n" in the
    // texts). English has a form for 1 and one for every other count; a translation has one for
    // each plural form of its language (Qt's plural forms), so any language can follow.
    using CountedWords = std::function<std::string(std::int64_t count)>;
    // A text with a count as written (the form for every count but 1, by which a translation
    // is found) and its English form for 1.
    struct CountedText {
        TranslatableText text;
        const char* one;
    };
    // The English words: the form for 1 for a count of 1, else the text as written.
    static CountedWords english(const CountedText& text);
    // The words in the user's language: the translation's form for the count, or English.
    static CountedWords translated(const CountedText& text);

    // The texts are marked for the translation tools under the context "GraphDescription"; the
    // "//:" comments reach the translators.
    std::string noSamples = VOLTARO_TRANSLATABLE("GraphDescription", "No charge recorded yet.").text;
    //: The graph holds one record. %1: the charge ("42%").
    std::string oneSample = VOLTARO_TRANSLATABLE("GraphDescription", "Now %1.").text;
    //: The graph holds one record. %1: the charge ("42%").
    std::string oneSampleCharging = VOLTARO_TRANSLATABLE("GraphDescription", "Now %1, charging.").text;
    //: %1: the span ("Last 3 hours"), %2: the charge at its start, %3: now, %4: the highest,
    //: %5: the lowest.
    std::string summary =
        VOLTARO_TRANSLATABLE("GraphDescription", "%1: from %2 to %3, highest %4, lowest %5").text;
    //: A history whose charges are all unreadable. %1: the span ("Last 3 hours").
    std::string summaryWithoutCharge =
        VOLTARO_TRANSLATABLE("GraphDescription", "%1: no charge readings").text;
    //: The time the graph spans. %1: the time, as "3 hours" or "2 hours 30 minutes".
    std::string span = VOLTARO_TRANSLATABLE("GraphDescription", "Last %1").text;
    //: A part of the time the graph spans. %n: hours, 1 or more.
    static constexpr CountedText kHours{VOLTARO_TRANSLATABLE_COUNT("GraphDescription", "%n hours"), "%n hour"};
    //: A part of the time the graph spans. %n: minutes, 0 to 59.
    static constexpr CountedText kMinutes{VOLTARO_TRANSLATABLE_COUNT("GraphDescription", "%n minutes"),
                                          "%n minute"};
    //: The time the graph spans, under a minute. %n: seconds, 0 to 59.
    static constexpr CountedText kSeconds{VOLTARO_TRANSLATABLE_COUNT("GraphDescription", "%n seconds"),
                                          "%n second"};
    CountedWords hours = english(kHours);
    CountedWords minutes = english(kMinutes);
    CountedWords seconds = english(kSeconds);
    //: A time of hours and minutes. %1: the hours ("2 hours"), %2: the minutes ("30 minutes").
    std::string hoursAndMinutes = VOLTARO_TRANSLATABLE("GraphDescription", "%1 %2").text;
    //: %1: a whole percentage.
    std::string percent = VOLTARO_TRANSLATABLE("GraphDescription", "%1%").text;
    //: A time on the graph's time axis, since its start. %1: hours, %2: minutes, two digits.
    std::string elapsed = VOLTARO_TRANSLATABLE("GraphDescription", "%1:%2").text;
    //: Follows the summary. %1: the charging periods, as a list ("from 1:10 to 1:40").
    std::string charging = VOLTARO_TRANSLATABLE("GraphDescription", ", charging %1").text;
    //: Follows the summary. %n: how many periods of charging, 4 or more, %1: the last one.
    static constexpr CountedText kChargingManyTimes{
        VOLTARO_TRANSLATABLE_COUNT("GraphDescription", ", charging %n times, last %1"), ", charging %n time, last %1"};
    CountedWords chargingManyTimes = english(kChargingManyTimes);
    //: A charging period. %1: its start, %2: its end ("1:10").
    std::string period = VOLTARO_TRANSLATABLE("GraphDescription", "from %1 to %2").text;
    //: A charging period that lasts to the newest record. %1: its start ("1:10").
    std::string periodToNow = VOLTARO_TRANSLATABLE("GraphDescription", "since %1").text;
    //: Between the charging periods of a list but the last two.
    std::string listSeparator = VOLTARO_TRANSLATABLE("GraphDescription", ", ").text;
    //: Between the last two charging periods of a list.
    std::string lastListSeparator = VOLTARO_TRANSLATABLE("GraphDescription", " and ").text;
    //: Ends the description.
    std::string end = VOLTARO_TRANSLATABLE("GraphDescription", ".").text;

    // The words in the user's language: the English ones while no translation is in use.
    static GraphDescriptionWords inUserLanguage();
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
