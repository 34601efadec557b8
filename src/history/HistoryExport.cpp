/*
 * Parses a YYYY-MM-DD day into seconds since 1970 and streams the samples of a time range as CSV.
 * Rows gather in one string that is handed to write and cleared once it reaches 64 KiB.
 */
#include "HistoryExport.h"

#include "HistoryCsv.h"
#include "HistoryRecords.h"

namespace voltaro {

std::optional<std::int64_t> parseExportDay(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4 || i == 7)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        int& part = parts[i < 4 ? 0 : i < 7 ? 1 : 2];
        part = part * 10 + (text[i] - '0');
    }
    const auto [year, month, day] = parts;
    if (month < 1 || month > 12 || day < 1)
        return std::nullopt;
    // Months are counted from year 0, so 2026-03 gives index 24314; a day that falls at or past
    // the month's end is refused.
    const HistoryMonth whole{static_cast<std::int64_t>(year) * 12 + month - 1};
    const std::int64_t start = whole.start() + (day - 1) * std::int64_t{86400};
    if (start >= whole.end())
        return std::nullopt; // the 31st of a month of 30 days, the 29th of February of a common year
    return start;
}

void exportHistoryCsv(const HistorySource& source, std::int64_t from, std::int64_t to,
                      const std::function<void(std::string_view)>& write) {
    constexpr std::size_t kPiece = 64 * 1024;
    std::string out(kHistoryCsvHeader);
    out.reserve(kPiece + 256);
    source.visitSamples(from, to, [&](const HistorySample& sample) {
        appendHistoryCsvRow(out, sample);
        if (out.size() >= kPiece) {
            write(out);
            out.clear();
        }
    });
    // This runs even when there are no samples, so the header still reaches write; write may also
    // receive an empty piece.
    write(out);
}

} // namespace voltaro
