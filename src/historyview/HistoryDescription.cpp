/*
 * Builds the spoken summary of a longer span from its reduced columns. It gives the span's
 * translated name, the charge at the first and last columns that hold one, and the highest and
 * lowest charge over all of them. When any sleep touches the span, it adds a translated count of
 * sleeps. Translated templates carry numbered markers that filled replaces in order, so a
 * translation may place the values anywhere in its sentence.
 */
#include "HistoryDescription.h"

#include "support/Translation.h"

#include <algorithm>

namespace voltaro {

namespace {

// Fills "%1", "%2"... of `text` in order.
std::string filled(std::string text, std::initializer_list<std::string> values) {
    // Only the first occurrence of each marker is replaced, and a marker missing from the
    // translation drops its value. Example: "%1: from %2" with {"Last 2 days", "85%"} gives "Last
    // 2 days: from 85%".
    int number = 1;
    for (const std::string& value : values) {
        const std::string marker = "%" + std::to_string(number++);
        if (const auto at = text.find(marker); at != std::string::npos)
            text.replace(at, marker.size(), value);
    }
    return text;
}

// The percent sign is part of the translated template, so a language can move or space it relative
// to the number.
std::string percentText(std::int32_t percent) {
    //: %1: a whole percentage.
    return filled(translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "%1%")),
                  {localizedNumber(percent)});
}

} // namespace

std::string spanDescriptionName(HistorySpan span) {
    switch (span) {
    case HistorySpan::SinceLaunch:
        return translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "Since launch"));
    case HistorySpan::TwoDays:
        return translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "Last 2 days"));
    case HistorySpan::SevenDays:
        return translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "Last 7 days"));
    case HistorySpan::ThirtyDays:
        return translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "Last 30 days"));
    case HistorySpan::OneYear:
        return translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "Last year"));
    }
    // Reached only for a value outside the listed enumerators, and gives an empty name.
    return {};
}

std::string describeHistorySpan(HistorySpan span, const HistoryColumns& columns) {
    const HistoryColumn* first = nullptr;
    const HistoryColumn* last = nullptr;
    std::int32_t highest = 0;
    std::int32_t lowest = 0;
    for (const HistoryColumn& column : columns.columns) {
        if (!column.hasCharge)
            continue;
        // Until the first charged column is met, its own values are taken as they are, so the
        // starting zeros of highest and lowest never count.
        highest = first ? std::max(highest, column.maxPercent) : column.maxPercent;
        lowest = first ? std::min(lowest, column.minPercent) : column.minPercent;
        if (!first)
            first = &column;
        last = &column;
    }
    const std::string name = spanDescriptionName(span);
    // Without any charged column the no-history sentence is given, even when sleeps were found.
    if (!first)
        //: A longer span of the history without any sample kept. %1: the span ("Last 7 days").
        return filled(translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "%1: no history kept.")),
                      {name});
    //: %1: the span ("Last 7 days"), %2: the charge at its start, %3: at its end, %4: the
    //: highest, %5: the lowest.
    std::string text = filled(translatedText(VOLTARO_TRANSLATABLE(
                                  "HistoryDescription", "%1: from %2 to %3, highest %4, lowest %5")),
                              {name, percentText(first->firstPercent), percentText(last->lastPercent),
                               percentText(highest), percentText(lowest)});
    // The count picks between the plural template and the singular one passed beside it, so one
    // sleep can read ", 1 sleep".
    if (!columns.sleeps.empty()) {
        //: Follows the summary. %n: how many times the laptop slept in the span.
        text += translatedCount(VOLTARO_TRANSLATABLE_COUNT("HistoryDescription", ", %n sleeps"), ", %n sleep",
                                static_cast<std::int64_t>(columns.sleeps.size()));
    }
    //: Ends the description.
    return text + translatedText(VOLTARO_TRANSLATABLE("HistoryDescription", "."));
}

} // namespace voltaro
