// What the About window costs to show, on the shipped bundle (Voltaro.bundle of this build),
// offscreen, each show followed by the event loop's pass that lays the window out and paints
// it. Targets: 100 ms for a first show, 5 ms for a later one.
//
//   BM_FirstShowInAFreshProcess  the first show of a process that has shown no window yet:
//                                on top of the panel's own work, Qt's style, fonts and .ui
//                                loader start up (as when About is chosen from the tray of a
//                                monitor whose main window was never opened). One run.
//   BM_FirstShow                 a first show after those have started: AboutPanel.ui read
//                                and built, Info.plist, the strings file, VeskVersionInfo and
//                                VersionHistory.plist read, the history built and set.
//   BM_LaterShow                 a later show of the hidden window: no file, no text.
//
// Run: build-bench/bench/voltaro_about_panel_benchmark --benchmark_repetitions=20
//          --benchmark_report_aggregates_only=true
// (BM_FirstShowInAFreshProcess runs once per process whatever the repetitions say; run the
// program several times for several figures.)
#include "shell/AboutWindowParts.h"

#include <QCoreApplication>
#include <QDialog>
#include <QImageReader>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace voltaro;

const QtBundle& shippedBundle() {
    static const QtBundle bundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR));
    return bundle;
}

// The About window's parts as the shell makes them at the first About: they read the
// program's information, and the panel has loaded nothing yet.
std::unique_ptr<AboutWindowParts> freshParts() {
    return std::make_unique<AboutWindowParts>(shippedBundle(), MakerContact{}, [] {
        return QIcon(QPixmap::fromImage(
            QImageReader(shippedBundle().pathForResource(QStringLiteral("Voltaro.tif"))).read()));
    });
}

void showAndPaint(AboutWindowParts& parts) {
    parts.panel().show();
    QCoreApplication::processEvents();
}

void checkShown(benchmark::State& state, const AboutWindowParts& parts) {
    if (!parts.window() || !parts.window()->isVisible())
        state.SkipWithError("the About window did not show");
}

// Each iteration shows a panel made afresh, as at the first About: reading the program's
// information counts, as the first show pays for it.
void measureFirstShows(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<AboutWindowParts> parts = freshParts();
        showAndPaint(*parts);
        state.PauseTiming();
        checkShown(state, *parts);
        parts.reset();
        state.ResumeTiming();
    }
}

void BM_FirstShowInAFreshProcess(benchmark::State& state) {
    measureFirstShows(state);
}
// First, so that nothing has started Qt's widgets before it; once, as only one show can be the
// first of a process.
BENCHMARK(BM_FirstShowInAFreshProcess)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);

void BM_FirstShow(benchmark::State& state) {
    measureFirstShows(state);
}
BENCHMARK(BM_FirstShow)->Unit(benchmark::kMillisecond);

void BM_LaterShow(benchmark::State& state) {
    std::unique_ptr<AboutWindowParts> parts = freshParts();
    showAndPaint(*parts);
    if (!parts->window()) {
        state.SkipWithError("the About window did not show");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        parts->window()->hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        showAndPaint(*parts);
    }
    checkShown(state, *parts);
}
BENCHMARK(BM_LaterShow)->Unit(benchmark::kMillisecond);

} // namespace
