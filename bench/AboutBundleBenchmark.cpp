// What the About window costs before it draws anything, on the shipped bundle (Voltaro.bundle
// of this build): reading the program's information (Info.plist, the strings file of the
// user's language, VeskVersionInfo) and building the version history text; the target is 5 ms
// for all of it. Then the history text turned into a Qt document, as the window shows it.
#include "bundle/ProgramInformation.h"
#include "desktop/QtBundle.h"
#include "widgets/QtStyledText.h"
#include "about/VersionHistory.h"

#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

using namespace voltaro;

void BM_ReadTheProgramInformationAndBuildTheHistoryText(benchmark::State& state) {
    const QtBundle bundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR));
    for (auto _ : state) {
        const ProgramInformation program(bundle, {});
        benchmark::DoNotOptimize(program.infoDictionary().localizedName());
        benchmark::DoNotOptimize(program.versioning().buildNumber());
        const std::optional<StyledText> history = VersionHistory::getAttributedStringWithBundle(bundle);
        if (!history)
            state.SkipWithError("the bundle has no version history");
        benchmark::DoNotOptimize(history);
    }
}
BENCHMARK(BM_ReadTheProgramInformationAndBuildTheHistoryText)->Unit(benchmark::kMillisecond);

void BM_HistoryTextIntoAQtDocument(benchmark::State& state) {
    const QtBundle bundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR));
    const std::optional<StyledText> history = VersionHistory::getAttributedStringWithBundle(bundle);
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
