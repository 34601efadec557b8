#include "GraphDescription.h"

#include "GraphTimeRange.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace voltaro {

namespace {

// More charging periods than this are told by their number and the last one.
constexpr std::size_t kMostPeriodsListed = 3;

// `pattern` with "%1" to "%9" replaced by the values, in one pass, so a value holding "%2"
// stays as it is.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string text;
    text.reserve(pattern.size() + 32);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = std::size_t(pattern[i + 1] - '1');
            if (index < values.size()) {
                text += values.begin()[index];
                ++i;
                continue;
            }
        }
        text.push_back(c);
    }
    return text;
}

std::string twoDigits(std::uint32_t value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// The charge as the log says it: the fraction times 100, cut toward zero. Charges far beyond
// any battery's (a broken reading) are held to the 32-bit range instead of overflowing.
std::string percentText(float charge, const GraphDescriptionWords& words) {
    const double percent = std::clamp(static_cast<double>(charge) * 100.0, -2147483648.0, 2147483647.0);
    return fill(words.percent, {std::to_string(static_cast<std::int32_t>(percent))});
}

std::string spanText(std::uint32_t seconds, const GraphDescriptionWords& words) {
    if (seconds < 60)
        return words.seconds(seconds);
    // Whole minutes, to the nearest: records come every 30 seconds, so a span seldom ends on
    // a minute.
    const std::uint32_t totalMinutes = static_cast<std::uint32_t>((std::uint64_t{seconds} + 30) / 60);
    const std::uint32_t hours = totalMinutes / 60;
    const std::uint32_t minutes = totalMinutes % 60;
    if (hours == 0)
        return words.minutes(minutes);
    const std::string hoursText = words.hours(hours);
    return minutes == 0 ? hoursText : fill(words.hoursAndMinutes, {hoursText, words.minutes(minutes)});
}

// To the nearest minute, as a reader places a point between the axis's lines.
std::string elapsedText(std::uint32_t seconds, const GraphDescriptionWords& words) {
    const std::uint64_t minutes = (std::uint64_t{seconds} + 30) / 60;
    return fill(words.elapsed,
                {std::to_string(minutes / 60), twoDigits(static_cast<std::uint32_t>(minutes % 60))});
}

// A stretch of the graph drawn in the charging colour, in seconds since the time origin; no
// end when it lasts to the newest record.
struct ChargingPeriod {
    std::uint32_t start = 0;
    std::optional<std::uint32_t> end;
};

std::string periodText(const ChargingPeriod& period, const GraphDescriptionWords& words) {
    if (!period.end)
        return fill(words.periodToNow, {elapsedText(period.start, words)});
    return fill(words.period, {elapsedText(period.start, words), elapsedText(*period.end, words)});
}

std::string chargingText(const std::vector<ChargingPeriod>& periods, const GraphDescriptionWords& words) {
    if (periods.empty())
        return {};
    if (periods.size() > kMostPeriodsListed)
        return fill(words.chargingManyTimes(std::int64_t(periods.size())),
                    {periodText(periods.back(), words)});
    std::string list;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        if (i > 0)
            list += i + 1 == periods.size() ? words.lastListSeparator : words.listSeparator;
        list += periodText(periods[i], words);
    }
    return fill(words.charging, {list});
}

bool isCharging(const GraphSample& sample) {
    // The graph's charging colour: the charger connected and the battery charging.
    return sample.chargerConnected != 0 && sample.charging != 0;
}

} // namespace

GraphDescriptionWords::CountedWords GraphDescriptionWords::english(const CountedText& text) {
    return [text](std::int64_t count) {
        std::string words = count == 1 ? text.one : text.text.text;
        const std::string written = std::to_string(count);
        for (std::size_t at = words.find("%n"); at != std::string::npos;
             at = words.find("%n", at + written.size()))
            words.replace(at, 2, written);
        return words;
    };
}

GraphDescriptionWords::CountedWords GraphDescriptionWords::translated(const CountedText& text) {
    return [text](std::int64_t count) { return translatedCount(text.text, text.one, count); };
}

GraphDescriptionWords GraphDescriptionWords::inUserLanguage() {
    GraphDescriptionWords words;
    if (textTranslator() == nullptr)
        return words;
    // Each English default is the text its translation is found by.
    using G = GraphDescriptionWords;
    constexpr std::string G::*kWords[] = {&G::noSamples,
                                          &G::oneSample,
                                          &G::oneSampleCharging,
                                          &G::summary,
                                          &G::summaryWithoutCharge,
                                          &G::span,
                                          &G::hoursAndMinutes,
                                          &G::percent,
                                          &G::elapsed,
                                          &G::charging,
                                          &G::period,
                                          &G::periodToNow,
                                          &G::listSeparator,
                                          &G::lastListSeparator,
                                          &G::end};
    for (std::string G::*word : kWords)
        words.*word = translatedText({"GraphDescription", (words.*word).c_str()});
    // The counted words, found with their count.
    words.hours = translated(kHours);
    words.minutes = translated(kMinutes);
    words.seconds = translated(kSeconds);
    words.chargingManyTimes = translated(kChargingManyTimes);
    return words;
}

std::string describeHistory(const SampleHistory& history, const GraphDescriptionWords& words) {
    const std::int32_t count = history.sampleCount();
    if (count == 0)
        return words.noSamples;
    const std::int32_t first = history.startIndex();
    // Records in arrival order: the ring starts at the oldest slot and wraps at its end.
    const auto sampleAt = [&](std::int32_t i) -> const GraphSample& {
        return history.sampleAt((first + i) % count);
    };
    if (count == 1) {
        const GraphSample& only = sampleAt(0);
        if (!std::isfinite(only.charge))
            return words.noSamples;
        return fill(isCharging(only) ? words.oneSampleCharging : words.oneSample,
                    {percentText(only.charge, words)});
    }

    const GraphTimeRange range = timeRangeOf(history);
    std::optional<float> start;
    float now = 0.0f;
    float highest = 0.0f;
    float lowest = 0.0f;
    std::vector<ChargingPeriod> periods;
    for (std::int32_t i = 0; i < count; ++i) {
        const GraphSample& sample = sampleAt(i);
        const float charge = sample.charge;
        if (std::isfinite(charge)) {
            if (!start)
                start = highest = lowest = charge;
            now = charge;
            highest = std::max(highest, charge);
            lowest = std::min(lowest, charge);
        }
        // A segment takes the colour of its older end, so a charging stretch runs from its
        // first charging record to the record after its last.
        const std::uint32_t elapsed = sample.time - range.origin;
        const bool charging = isCharging(sample);
        const bool open = !periods.empty() && !periods.back().end;
        if (open && !charging)
            periods.back().end = elapsed;
        else if (!open && charging)
            periods.push_back({elapsed, std::nullopt});
    }

    const std::string span = fill(words.span, {spanText(range.span, words)});
    std::string text = start ? fill(words.summary, {span, percentText(*start, words), percentText(now, words),
                                                    percentText(highest, words), percentText(lowest, words)})
                             : fill(words.summaryWithoutCharge, {span});
    text += chargingText(periods, words);
    text += words.end;
    return text;
}

} // namespace voltaro
