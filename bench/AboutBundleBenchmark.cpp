// What the About window costs before it draws anything, on the shipped bundle (Voltaro.bundle
// of this build): binding InfoDictionary and VeskVersioning (Info.plist, the strings file of
// the user's language, VeskVersionInfo) and building the version history text; the target is
// 5 ms for all of it. Then the history text turned into a Qt document, as the window shows it.
#include "QtBundle.h"
#include "InfoDictionary.h"
#include "QtStyledText.h"
#include "VersionHistory.h"
#include "VeskVersioning.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace voltaro;

void BM_BindBothClassesAndBuildTheHistoryText(benchmark::State& state) {
    const QtBundle bundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR));
    ApplicationBundle::setMainBundle(&bundle);
    for (auto _ : state) {
        InfoDictionary::resetForTesting();
        VeskVersioning::resetForTesting();
        benchmark::DoNotOptimize(InfoDictionary::localizedName());
        benchmark::DoNotOptimize(VeskVersioning::buildNumber());
        const std::optional<StyledText> history = VersionHistory::getAttributedStringWithBundle(nullptr);
        if (!history)
            state.SkipWithError("the bundle has no version history");
        benchmark::DoNotOptimize(history);
    }
    ApplicationBundle::setMainBundle(nullptr);
}
BENCHMARK(BM_BindBothClassesAndBuildTheHistoryText)->Unit(benchmark::kMillisecond);

void BM_HistoryTextIntoAQtDocument(benchmark::State& state) {
    const QtBundle bundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR));
    const std::optional<StyledText> history = VersionHistory::getAttributedStringWithBundle(&bundle);
    if (!history) {
        state.SkipWithError("the bundle has no version history");
        return;
    }
    for (auto _ : state) {
        QTextDocument document;
        QTextCursor cursor(&document);
        insertStyledText(cursor, *history);
        benchmark::DoNotOptimize(document.blockCount());
    }
}
BENCHMARK(BM_HistoryTextIntoAQtDocument)->Unit(benchmark::kMillisecond);

} // namespace
