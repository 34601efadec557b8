/*
 * Produces the CSV text of either history. The in-memory history is converted record by record
 * into kept samples and written as rows after the header. A span of the kept store is gathered
 * piece by piece from the export routine.
 */
#include "HistoryExport.h"

#include "history/HistoryCsv.h"
#include "history/HistoryExport.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

HistorySample historySampleOf(const GraphSample& sample) {
    HistorySample kept;
    // Graph times count seconds from kReferenceDateUnixSeconds, so adding it gives seconds since
    // 1970, with the fraction cut off.
    kept.time = kReferenceDateUnixSeconds + static_cast<std::int64_t>(sample.time);
    const float percent = sample.charge * 100.0f;
    // The clamp keeps the conversion to int32 defined, and NaN or infinity give 0. A charge of
    // 0.855 gives 85.5, stored as 85.
    kept.percent =
        std::isfinite(percent) ? static_cast<std::int32_t>(std::clamp(percent, -1.0e9f, 1.0e9f)) : 0;
    kept.chargerConnected = sample.chargerConnected != 0;
    if (!kept.chargerConnected)
        kept.status = ChargeStatus::Discharging;
    else if (sample.charging != 0)
        kept.status = ChargeStatus::Charging;
    else
        kept.status = kept.percent >= 100 ? ChargeStatus::Full : ChargeStatus::NotCharging;
    return kept;
}

std::string historyCsvOf(const SampleHistory& history) {
    std::string csv(kHistoryCsvHeader);
    const std::int32_t count = history.sampleCount();
    std::int32_t slot = history.startIndex();
    for (std::int32_t i = 0; i < count; ++i) {
        appendHistoryCsvRow(csv, historySampleOf(history.sampleAt(slot)));
        slot = slot + 1 == count ? 0 : slot + 1;
    }
    return csv;
}

std::string historyCsvOf(const HistorySource& source, std::int64_t from, std::int64_t to) {
    std::string csv;
    // Every piece the export hands over is appended, so the whole CSV is held in memory at once.
    exportHistoryCsv(source, from, to, [&csv](std::string_view piece) { csv += piece; });
    return csv;
}

std::string historyExportFileName(const std::string& isoDate) {
    return "voltaro-history-" + isoDate + ".csv";
}

} // namespace voltaro
