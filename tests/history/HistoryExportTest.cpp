/*
 * Checks two functions. parseExportDay turns a YYYY-MM-DD text into the second at which that UTC
 * day starts. exportHistoryCsv writes a header line and then one CSV row per sample in a half-open
 * time span, handing the text to a callback in several pieces. FixedSource serves samples from a
 * vector, filtering them by time and giving no sleeps.
 */
#include "history/HistoryExport.h"

#include <gtest/gtest.h>

#include <vector>

namespace voltaro {
namespace {

// A source of samples given in the order the store hands them over.
class FixedSource final : public HistorySource {
public:
    std::vector<HistorySample> samples;
    void visitSamples(std::int64_t from, std::int64_t to,
                      const std::function<void(const HistorySample&)>& visit) const override {
        // Keeps samples with from <= time < to, the same half-open span the export is asked for.
        for (const HistorySample& sample : samples)
            if (sample.time >= from && sample.time < to)
                visit(sample);
    }
    std::vector<HistorySleep> sleeps(std::int64_t, std::int64_t) const override { return {}; }
};

TEST(HistoryExportTest, DaysAreWholeValidDatesAtMidnightUtc) {
    // Only zero-padded, dash-separated, calendar-valid dates with nothing after them parse;
    // 1970-01-01 gives 0, and each later day adds 86400.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {"2026-12-13", 1797120000}, {"1970-01-01", 0},          {"2024-02-29", 1709164800},
        {"2026-02-29", std::nullopt}, {"2026-04-31", std::nullopt}, {"2026-13-01", std::nullopt},
        {"2026-00-10", std::nullopt}, {"2026-12-00", std::nullopt}, {"2026-1-13", std::nullopt},
        {"26-12-13", std::nullopt},   {"2026/12/13", std::nullopt}, {"2026-12-13T00", std::nullopt},
        {"", std::nullopt},           {"+026-12-13", std::nullopt}, {"tomorrow!!", std::nullopt},
    };
    for (const auto& [text, start] : cases)
        EXPECT_EQ(parseExportDay(text), start) << text;
}

TEST(HistoryExportTest, TheSpanIsWrittenAsCsvHeaderFirstInPieces) {
    FixedSource source;
    for (int i = 0; i < 3000; ++i)
        source.samples.push_back({1797146370 + 30 * i, 45, 22.1f, 9.85f, ChargeStatus::Discharging, false});
    std::vector<std::string> pieces;
    // Samples come every 30 seconds from kTime, and the end is exclusive, so the span takes
    // indices 1 to 2998: 2998 rows plus the header make 2999 lines.
    exportHistoryCsv(source, 1797146370 + 30, 1797146370 + 30 * 2999,
                     [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string all;
    for (const std::string& piece : pieces)
        all += piece;
    // More than one piece shows the rows are passed on in parts rather than as one string.
    EXPECT_GT(pieces.size(), 1u);
    EXPECT_TRUE(all.starts_with("time,charge_percent,energy_wh,power_w,state,charger\n"
                                "2026-12-13T07:20:00Z,45,22.10,9.85,discharging,0\n"))
        << all.substr(0, 200);
    EXPECT_TRUE(all.ends_with("2026-12-14T08:18:30Z,45,22.10,9.85,discharging,0\n")) << all.substr(all.size() - 100);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 2998);

    std::string empty;
    // An empty source still yields the header line.
    exportHistoryCsv(FixedSource{}, 0, 1, [&](std::string_view piece) { empty += piece; });
    EXPECT_EQ(empty, "time,charge_percent,energy_wh,power_w,state,charger\n");
}

} // namespace
} // namespace voltaro
