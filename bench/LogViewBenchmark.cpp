// What the event log view costs with years of log: 150,000 lines (about 10 MB).
//
//   BM_OpenLog       showText of the whole log, show, and the first paint: the restore at
//                    launch up to a window on screen. Target: 200 ms.
//   BM_RestoreLog    the launch's own path: the event log reads the file (page cache warm)
//                    and the view shows it, up to the first paint.
//   BM_AppendLine    one line appended to the shown view following the end, up to the
//                    repaint; reports the median of its 1,000 appends. Target: 0.5 ms.
//   BM_CopyAll       Ctrl+A and the text Ctrl+C puts on the clipboard, for the whole log.
//   BM_LogMemory     heap in use (mallinfo2) after the event log restored the log from its
//                    file and the view indexed it, and after the first paint, as a multiple
//                    of the log's size: the text is held once, by the event log. Target: 1.5x.
//
// What a screen reader costs (QtLogTextAccessible), which nothing pays before one asks:
//
//   BM_AccessibleFirstLine  a client's first question, the line at an offset in the middle:
//                           the lines' character offsets are counted then. Reports the heap
//                           they take. Target: 50 ms.
//   BM_AccessibleUnit       a line (boundary:4) or word (boundary:1) at an offset, once counted:
//                           only the lines around it are decoded, whatever the log's length.
//                           Target: 20 us.
//   BM_AccessibleAllText    the whole text at once (about 10 MB), which a client may ask for.
//   BM_AccessibleAppend     one line appended while a client reads the view: the counts
//                           extended and the insertion told. Target: 0.1 ms.
//
// Runs offscreen, so the paint is the raster paint into the window's backing store.
//
// Run: build-logview/voltaro_logview_benchmark

#include "support/CreatePath.h"
#include "app/EventLog.h"
#include "testing/NullControllerServices.h"
#include "linux/PosixFileSystem.h"
#include "views/QtLogTextView.h"

#include <QAccessible>
#include <QAccessibleTextInterface>

#include <QApplication>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {
namespace {

constexpr int kLogLines = 150000;

std::string logLine(int i) {
    char line[128];
    const int length =
        std::snprintf(line, sizeof line,
                      "2026-%02d-%02d %02d:%02d:%02d: Battery started charging (current charge = %d%%)\r",
                      1 + i / 12500 % 12, 1 + i / 400 % 28, i / 60 % 24, i % 60, (i * 7) % 60, i % 101);
    return std::string(line, std::size_t(length));
}

const std::string& longLog() {
    static const std::string log = [] {
        std::string text;
        for (int i = 0; i < kLogLines; ++i)
            text += logLine(i);
        return text;
    }();
    return log;
}

// Counts the paints of the view's viewport, to wait for the one a change asked for.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

void waitForPaint(const PaintCounter& counter, int before) {
    while (counter.paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

std::size_t heapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Runs `open`, which gives `view` its text, then shows the view at the end of the log and waits
// for its first paint: the seconds that took, the launch's share. The view is hidden again
// afterwards, untimed.
template <typename Open> double secondsToFirstPaint(QtLogTextView& view, Open open) {
    PaintCounter counter(view.viewport());
    const auto start = std::chrono::steady_clock::now();
    open();
    view.scrollToEnd();
    view.show();
    waitForPaint(counter, 0);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    view.hide();
    QCoreApplication::processEvents();
    return took.count();
}

void BM_OpenLog(benchmark::State& state) {
    const std::string& log = longLog();
    for (auto _ : state) {
        QtLogTextView view;
        view.resize(640, 400);
        state.SetIterationTime(secondsToFirstPaint(view, [&] { view.showText(log); }));
    }
    state.counters["bytes"] = double(log.size());
}
BENCHMARK(BM_OpenLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// The long log as the file the program restores at launch, in a home of its own; the
// environment's HOME points there from the first call on.
PosixFileSystem& homeWithLongLog() {
    static QTemporaryDir home;
    static PosixFileSystem fileSystem = [] {
        setenv("HOME", home.path().toLocal8Bit().constData(), 1);
        PosixFileSystem files;
        const std::string folder = files.homeDirectory() + "/Library/Logs";
        CreatePath(files).createPath(folder);
        std::ofstream(folder + "/Voltaro.log", std::ios::binary) << longLog();
        return files;
    }();
    return fileSystem;
}

void BM_RestoreLog(benchmark::State& state) {
    PosixFileSystem& fileSystem = homeWithLongLog();
    for (auto _ : state) {
        NullApplication application;
        QtLogTextView view;
        view.resize(640, 400);
        std::optional<EventLog> log;
        state.SetIterationTime(secondsToFirstPaint(view, [&] {
            log.emplace(fileSystem, application, view);
            log->restore();
        }));
    }
}
BENCHMARK(BM_RestoreLog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AppendLine(benchmark::State& state) {
    std::string log = longLog();
    QtLogTextView view;
    view.resize(640, 400);
    PaintCounter counter(view.viewport());
    view.showText(log);
    view.scrollToEnd();
    view.show();
    waitForPaint(counter, 0);

    std::vector<double> micros;
    int i = kLogLines;
    for (auto _ : state) {
        const std::string line = logLine(i++);
        const int before = counter.paints;
        const auto start = std::chrono::steady_clock::now();
        log += line;
        view.textAppended();
        view.scrollToEnd();
        waitForPaint(counter, before);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["following"] = view.verticalScrollBar()->value() == view.verticalScrollBar()->maximum();
}
BENCHMARK(BM_AppendLine)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(1000);

void BM_CopyAll(benchmark::State& state) {
    QtLogTextView view;
    view.showText(longLog());
    for (auto _ : state) {
        view.selectAll();
        benchmark::DoNotOptimize(view.selectedText());
    }
}
BENCHMARK(BM_CopyAll)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_LogMemory(benchmark::State& state) {
    PosixFileSystem& fileSystem = homeWithLongLog();
    const double logBytes = double(longLog().size());

    for (auto _ : state) {
        NullApplication application;
        auto view = std::make_unique<QtLogTextView>();
        view->resize(640, 400);
        PaintCounter counter(view->viewport());
        const std::size_t before = heapInUse();
        auto log = std::make_unique<EventLog>(fileSystem, application, *view);
        log->restore();
        const std::size_t afterRestore = heapInUse();
        view->scrollToEnd();
        view->show();
        waitForPaint(counter, 0);
        const std::size_t afterPaint = heapInUse();
        state.counters["restored_ratio"] = double(afterRestore - before) / logBytes;
        state.counters["shown_ratio"] = double(afterPaint - before) / logBytes;
        state.counters["log_MB"] = logBytes / 1e6;
        view.reset();
    }
}
BENCHMARK(BM_LogMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

QAccessibleTextInterface* accessibleText(QtLogTextView& view) {
    return QAccessible::queryAccessibleInterface(&view)->textInterface();
}

// An offset in the middle of the long log's text: one character per byte, "\n" for "\r".
int middleOffset() {
    return int(longLog().size() / 2);
}

void BM_AccessibleFirstLine(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<QtLogTextView>();
        view->showText(longLog());
        QAccessibleTextInterface* text = accessibleText(*view);
        const std::size_t before = heapInUse();
        state.ResumeTiming();
        int start = 0;
        int end = 0;
        benchmark::DoNotOptimize(text->textAtOffset(middleOffset(), QAccessible::LineBoundary, &start, &end));
        state.PauseTiming();
        state.counters["offsets_MB"] = double(heapInUse() - before) / 1e6;
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AccessibleFirstLine)->Unit(benchmark::kMillisecond)->Iterations(5);

// The unit of the boundary type in the argument at offsets all over the log.
void BM_AccessibleUnit(benchmark::State& state) {
    const auto boundary = QAccessible::TextBoundaryType(state.range(0));
    QtLogTextView view;
    view.showText(longLog());
    QAccessibleTextInterface* text = accessibleText(view);
    const int count = text->characterCount();
    int offset = 0;
    for (auto _ : state) {
        int start = 0;
        int end = 0;
        benchmark::DoNotOptimize(text->textAtOffset(offset, boundary, &start, &end));
        offset = (offset + 7919 * 61) % count;
    }
}
BENCHMARK(BM_AccessibleUnit)
    ->ArgName("boundary")
    ->Arg(QAccessible::LineBoundary)
    ->Arg(QAccessible::WordBoundary)
    ->Unit(benchmark::kMicrosecond);

void BM_AccessibleAllText(benchmark::State& state) {
    QtLogTextView view;
    view.showText(longLog());
    QAccessibleTextInterface* text = accessibleText(view);
    for (auto _ : state)
        benchmark::DoNotOptimize(text->text(0, text->characterCount()));
}
BENCHMARK(BM_AccessibleAllText)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_AccessibleAppend(benchmark::State& state) {
    std::string log = longLog();
    QtLogTextView view;
    view.showText(log);
    QAccessibleTextInterface* text = accessibleText(view);
    benchmark::DoNotOptimize(text->characterCount());
    int i = kLogLines;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string line = logLine(i++);
        state.ResumeTiming();
        log += line;
        view.textAppended();
    }
    state.counters["lines_told"] = double(i - kLogLines);
    if (text->characterCount() != int(log.size()))
        state.SkipWithError("the counted text does not match the log");
}
BENCHMARK(BM_AccessibleAppend)->Unit(benchmark::kMicrosecond)->Iterations(1000);

} // namespace
} // namespace voltaro
