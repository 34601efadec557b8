/*
 * Folds a span of kept samples into a fixed number of columns of equal time while the source
 * visits them. Each column keeps its first, last, lowest and highest charge, the colours of its
 * two ends, and the range of power drawn on battery. reduceHistory fetches the span's sleeps
 * first, so the visit can walk them in step with the samples and tell where the line must break.
 * columnAt maps a time to its column, and startOf maps a column back to a time.
 */
#include "HistoryColumns.h"

#include <algorithm>

namespace voltaro {

GraphColor colorOf(const HistorySample& sample) {
    if (!sample.chargerConnected)
        return GraphColor::Red;
    return sample.status == ChargeStatus::Charging ? GraphColor::Blue : GraphColor::Green;
}

// Example: from 0, to 3600 and 360 columns give time 125 the column 125 * 360 / 3600 = 12, so each
// column covers 10 s. A time equal to `to` falls outside.
std::optional<std::size_t> HistoryColumns::columnAt(std::int64_t time) const {
    if (columns.empty() || time < from || time >= to)
        return std::nullopt;
    // A year of seconds times a screen's columns is far inside 64 bits.
    return static_cast<std::size_t>((time - from) * static_cast<std::int64_t>(columns.size()) / (to - from));
}

// Rounds down like columnAt. In the example above, index 12 starts at 0 + 3600 * 12 / 360 = 120.
std::int64_t HistoryColumns::startOf(std::size_t index) const {
    if (columns.empty())
        return from;
    return from + (to - from) * static_cast<std::int64_t>(index) / static_cast<std::int64_t>(columns.size());
}

HistoryColumns reduceHistory(const HistorySource& source, std::int64_t from, std::int64_t to,
                             std::size_t columnCount) {
    HistoryColumns result;
    result.from = from;
    result.to = to;
    if (columnCount == 0 || to <= from)
        return result;
    result.columns.resize(columnCount);
    result.sleeps = source.sleeps(from, to);

    std::optional<std::int64_t> previousTime;
    std::size_t nextSleep = 0;
    source.visitSamples(from, to, [&](const HistorySample& sample) {
        // A skipped sample leaves previousTime alone, so later samples are still compared against
        // the newest time accepted.
        if (previousTime && sample.time < *previousTime)
            return;
        const auto index = result.columnAt(sample.time);
        if (!index)
            return;
        // A sleep that began after the previous sample and before this one lies between them.
        bool sleptBetween = false;
        // Sleeps are oldest first and accepted samples rise in time, so nextSleep only moves
        // forward. Sleeps passed over before the first sample never mark a break.
        while (nextSleep < result.sleeps.size() && result.sleeps[nextSleep].start < sample.time) {
            if (previousTime && result.sleeps[nextSleep].start >= *previousTime)
                sleptBetween = true;
            ++nextSleep;
        }
        // Example: samples at 1000 and 1090 join, since the gap of 90 equals kHistoryGapAfter.
        // Samples at 1000 and 1091 do not. The first accepted sample never joins.
        const bool joins = previousTime && !sleptBetween && sample.time - *previousTime <= kHistoryGapAfter;
        previousTime = sample.time;

        HistoryColumn& column = result.columns[*index];
        const GraphColor color = colorOf(sample);
        // Only a column's first sample sets joinsPrevious and the first values; later samples
        // widen the range and replace the last values.
        if (!column.hasCharge) {
            column.hasCharge = true;
            column.firstPercent = column.minPercent = column.maxPercent = sample.percent;
            column.firstColor = color;
            column.joinsPrevious = joins;
        }
        column.minPercent = std::min(column.minPercent, sample.percent);
        column.maxPercent = std::max(column.maxPercent, sample.percent);
        column.lastPercent = sample.percent;
        column.lastColor = color;
        column.lastTime = sample.time;
        column.lastPower = sample.powerWatts;
        column.lastOnCharger = sample.chargerConnected;
        // Power is ranged only on battery, so watts on the charger never set the scale.
        // highestPower starts at 0, so negative readings never raise it.
        if (!sample.chargerConnected && sample.powerWatts) {
            const float power = *sample.powerWatts;
            if (!column.hasPower) {
                column.hasPower = true;
                column.minPower = column.maxPower = power;
            }
            column.minPower = std::min(column.minPower, power);
            column.maxPower = std::max(column.maxPower, power);
            result.highestPower = std::max(result.highestPower, power);
        }
    });
    return result;
}

} // namespace voltaro
