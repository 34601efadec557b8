/*
 * Tests the CSV export of battery history and the one-sentence description of a span. The
 * in-memory SampleHistory and a MemoryHistorySource both export under the same header of time,
 * charge, energy, power, state and charger, with times written as UTC text; the export from the
 * source is limited to a span. describeHistorySpan sums up reduced columns for a named span.
 */
#include "historyview/HistoryExport.h"

#include "historyview/HistoryDescription.h"
#include "testing/MemoryHistorySource.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Turns seconds after kReferenceDateUnixSeconds into a Date, going through a double duration so
// fractional seconds survive the cast.
Date referencePlus(double seconds) {
    const auto sinceEpoch = std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + seconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

TEST(HistorySpanExportTest, TheInMemoryHistoryExportsItsChargeChargerAndState) {
    SampleHistory history;
    const double t0 = 1'796'774'400.0 - kReferenceDateUnixSeconds; // 2026-12-09T00:00:00Z
    // Going by the expected rows, the fifth argument is the charger and the sixth marks charging;
    // 0.459 exports as 45, so the percent is cut down and not rounded.
    history.addSampleWithTime(referencePlus(t0), 0.459f, 0, 0, 0, 0);
    history.addSampleWithTime(referencePlus(t0 + 30), 0.46f, 0, 0, 1, 1);
    // On the charger but not charging, a full charge reads as full and 80% reads as not-charging.
    history.addSampleWithTime(referencePlus(t0 + 60), 1.0f, 0, 0, 1, 0);
    history.addSampleWithTime(referencePlus(t0 + 90), 0.8f, 0, 0, 1, 0);
    // This history has no energy or power, so those columns stay empty.
    EXPECT_EQ(historyCsvOf(history), "time,charge_percent,energy_wh,power_w,state,charger\n"
                                     "2026-12-09T00:00:00Z,45,,,discharging,0\n"
                                     "2026-12-09T00:00:30Z,46,,,charging,1\n"
                                     "2026-12-09T00:01:00Z,100,,,full,1\n"
                                     "2026-12-09T00:01:30Z,80,,,not-charging,1\n");
}

TEST(HistorySpanExportTest, TheKeptHistoryExportsTheSpanShownOnly) {
    MemoryHistorySource source;
    for (std::int64_t time : {99, 100, 130, 200}) {
        HistorySample sample;
        sample.time = 1'796'774'400 + time;
        sample.percent = 50;
        sample.energyWattHours = 25.0f;
        sample.powerWatts = 7.5f;
        sample.status = ChargeStatus::Discharging;
        source.add(sample);
    }
    // The span runs from 100 s to 200 s after the base and keeps its start but not its end, so
    // only the samples at 100 s and 130 s are written; energy and power show two decimals.
    EXPECT_EQ(historyCsvOf(source, 1'796'774'500, 1'796'774'600),
              "time,charge_percent,energy_wh,power_w,state,charger\n"
              "2026-12-09T00:01:40Z,50,25.00,7.50,discharging,0\n"
              "2026-12-09T00:02:10Z,50,25.00,7.50,discharging,0\n");
    EXPECT_EQ(historyExportFileName("2026-12-13"), "voltaro-history-2026-12-13.csv");
}

TEST(HistorySpanExportTest, DescriptionTellsTheSpanItsChargesAndSleeps) {
    MemoryHistorySource source;
    const std::int64_t start = 1'796'774'400;
    for (int i = 0; i < 10; ++i) {
        HistorySample sample;
        sample.time = start + 30 * i;
        sample.percent = 80 - i;
        source.add(sample);
    }
    HistorySleep sleep;
    sleep.start = start + 400;
    sleep.end = start + 500;
    source.addSleep(sleep);
    // Ten samples 30 s apart fall from 80% to 71%, and the sleep from 400 s to 500 s lies inside
    // the 600 s span.
    const HistoryColumns columns = reduceHistory(source, start, start + 600, 20);
    EXPECT_EQ(describeHistorySpan(HistorySpan::SevenDays, columns),
              "Last 7 days: from 80% to 71%, highest 80%, lowest 71%, 1 sleep.");
    // An empty source gives columns with no charge, which reads as no history kept.
    EXPECT_EQ(describeHistorySpan(HistorySpan::OneYear,
                                  reduceHistory(MemoryHistorySource{}, start, start + 600, 20)),
              "Last year: no history kept.");
}

} // namespace
} // namespace voltaro
