// How long the main thread stalls while an update check waits on a slow server.
//
// A loopback server answers the update document only after 10 s. Meanwhile a window asks
// to be repainted every 10 ms and a 5 s timer stands for the battery poll. The longest gap
// between two 10 ms ticks is the longest stall of the main thread. For comparison, the same
// load is then run on the main thread itself, as a plain blocking call would.
#include "QtHttpPropertyListLoader.h"
#include "LoopbackHttpServer.h"
#include "RecordingConsoleLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <functional>

namespace {

using namespace std::chrono_literals;
using voltaro::HttpFailure;

constexpr auto kServerStall = 10s;

class CountingWindow : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

struct Figures {
    qint64 loadMs = 0;
    qint64 longestGapMs = 0;
    int ticks = 0;
    int paints = 0;
    int polls = 0;
    bool loaded = false;
};

Figures measure(const std::function<bool()>& load) {
    CountingWindow window;
    window.resize(320, 200);
    window.show();
    QCoreApplication::processEvents();

    Figures figures;
    QElapsedTimer sinceTick;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        figures.longestGapMs = std::max(figures.longestGapMs, sinceTick.restart());
        ++figures.ticks;
        window.update();
    });
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] { ++figures.polls; });
    ticker.start(10);
    poll.start(5000);
    sinceTick.start();
    const int paintsBefore = window.paints;

    QElapsedTimer loadTime;
    loadTime.start();
    figures.loaded = load();
    figures.loadMs = loadTime.elapsed();
    // The gap that a blocking load leaves shows only at the next tick.
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    figures.paints = window.paints - paintsBefore;
    return figures;
}

void print(const char* name, const Figures& figures) {
    std::printf(
        "%-26s load %6lld ms  loaded %-3s  longest main-thread stall %6lld ms  ticks %4d  paints %4d  "
        "polls %d\n",
        name, static_cast<long long>(figures.loadMs), figures.loaded ? "yes" : "no",
        static_cast<long long>(figures.longestGapMs), figures.ticks, figures.paints, figures.polls);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                 "<key>applicationVersion</key><string>1.1</string></dict></plist>\n";
    voltaro::LoopbackHttpServer server(
        {{"/Voltaro.xml", {voltaro::okReply(document).head, document, kServerStall}}});
    const auto url = voltaro::URL(server.origin() + "/Voltaro.xml");
    const std::vector<std::string> module{VOLTARO_BENCH_HTTP_MODULE};

    voltaro::RecordingConsoleLog console;
    voltaro::QtHttpPropertyListLoader loader(console, {}, module);
    // The first check also loads the HTTP module (and libcurl with its TLS libraries).
    print("first check", measure([&] { return loader.dictionaryWithContentsOfURL(*url).has_value(); }));
    print("later check", measure([&] { return loader.dictionaryWithContentsOfURL(*url).has_value(); }));

    auto* fetch = reinterpret_cast<voltaro::HttpFetchFunction*>(
        QLibrary::resolve(module.front(), voltaro::kHttpFetchSymbol));
    print("blocking (for comparison)", measure([&] {
              std::atomic<bool> cancelled{false};
              voltaro::HttpResponse response;
              fetch(url->text().c_str(), voltaro::HttpLimits{}, cancelled, response);
              return response.failure == HttpFailure::None;
          }));
    return 0;
}
