// What opening a longer span of the History tab costs: the kept samples of the span reduced to
// a column per pixel while they are read, then drawn into an image of the tab's graph size
// (544 x 320, as in the window's default size), antialiased, as the screen paints it.
//
//   BM_Open2Days, BM_Open7Days, BM_Open30Days, BM_OpenYear
//       one opening per iteration: the view starts at Since launch each time, so nothing of
//       the previous opening is reused.
//
// The samples come from historySourceOfAYear(): a year with a sample every 30 s (about 1.01
// million), days on battery, evenings and nights on the charger, an hour asleep each night. It
// returns a HistorySource, so the same figures can be taken on any store filled the same way.
//
// Run: build/bench/voltaro_history_span_benchmark --benchmark_report_aggregates_only=true

#include "testing/MemoryHistorySource.h"
#include "views/GraphView.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <memory>

namespace {

using namespace voltaro;

constexpr std::int64_t kDay = 24 * 3600;
constexpr std::int64_t kNow = 1'796'774'400; // 2026-12-09 00:00:00 UTC
const QSize kGraphSize(544, 320);

// A year of use, a sample every 30 s around the clock but for an hour's sleep each night
// (about 1.01 million samples): from 08:00 for 9 hours on battery at 8 to 14 W, then on the
// charger, charging and then full, until 03:00, asleep until 04:00, on the charger again.
std::unique_ptr<HistorySource> historySourceOfAYear() {
    auto source = std::make_unique<MemoryHistorySource>();
    source->reserve(static_cast<std::size_t>(366 * 24 * 120));
    for (std::int64_t day = 365; day >= 1; --day) {
        const std::int64_t morning = kNow - day * kDay + 8 * 3600;
        const std::int64_t sleepStart = morning + 19 * 3600;
        for (std::int64_t time = morning; time < morning + kDay; time += 30) {
            if (time >= sleepStart && time < sleepStart + 3600)
                continue;
            const std::int64_t since = time - morning;
            const bool charger = since >= 9 * 3600;
            HistorySample sample;
            sample.time = time;
            sample.percent =
                charger
                    ? static_cast<std::int32_t>(std::min<std::int64_t>(100, 41 + (since - 9 * 3600) / 180))
                    : static_cast<std::int32_t>(95 - since / 600);
            sample.energyWattHours = static_cast<float>(sample.percent) * 0.5f;
            sample.powerWatts = charger ? 30.0f : 8.0f + static_cast<float>((time / 300) % 7);
            sample.chargerConnected = charger;
            sample.status = !charger ? ChargeStatus::Discharging
                                     : (sample.percent < 100 ? ChargeStatus::Charging : ChargeStatus::Full);
            source->add(sample);
        }
        HistorySleep sleep;
        sleep.start = sleepStart;
        sleep.end = sleepStart + 3600;
        sleep.percentBefore = 100;
        sleep.percentAfter = 100;
        source->addSleep(sleep);
    }
    return source;
}

const HistorySource& yearSource() {
    static const std::unique_ptr<HistorySource> source = historySourceOfAYear();
    return *source;
}

void openSpan(benchmark::State& state, HistorySpan span) {
    const HistorySource& source = yearSource();
    GraphView view;
    view.resize(kGraphSize);
    view.setClock([] { return kNow; });
    view.setHistorySource(&source);
    QImage image(kGraphSize, QImage::Format_RGB32);
    for (auto _ : state) {
        view.setSpan(HistorySpan::SinceLaunch);
        view.setSpan(span);
        QPainter painter(&image);
        view.drawGraph(painter, kGraphSize);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_Open2Days(benchmark::State& state) {
    openSpan(state, HistorySpan::TwoDays);
}
void BM_Open7Days(benchmark::State& state) {
    openSpan(state, HistorySpan::SevenDays);
}
void BM_Open30Days(benchmark::State& state) {
    openSpan(state, HistorySpan::ThirtyDays);
}
void BM_OpenYear(benchmark::State& state) {
    openSpan(state, HistorySpan::OneYear);
}

BENCHMARK(BM_Open2Days)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_Open7Days)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_Open30Days)->Unit(benchmark::kMillisecond)->Repetitions(10);
BENCHMARK(BM_OpenYear)->Unit(benchmark::kMillisecond)->Repetitions(10);

} // namespace
