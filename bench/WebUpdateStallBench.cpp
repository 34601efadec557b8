// How long the main thread stalls while an update check waits on a slow server.
//
// A loopback server answers the update document only after 10 s. Meanwhile a window asks
// to be repainted every 10 ms and a 5 s timer stands for the battery poll. The longest gap
// between two 10 ms ticks is the longest stall of the main thread. For comparison, the same
// load is then run on the main thread itself, as a plain blocking call would.
//
//   voltaro_webupdate_stall [--server-stall-ms N]   the server's delay (default 10000); a
//                                                   short one makes a quick smoke run
//
// Exits 1 when a load fails: the figures would then measure nothing.
#include "desktop/QtHttpPropertyListLoader.h"
#include "testing/LoopbackHttpServer.h"
#include "testing/RecordingConsoleLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibrary>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {

using namespace std::chrono_literals;
using voltaro::HttpFailure;

constexpr std::chrono::milliseconds kDefaultServerStall = 10s;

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
    std::chrono::milliseconds serverStall = kDefaultServerStall;
    if (argc == 3 && std::strcmp(argv[1], "--server-stall-ms") == 0) {
        serverStall = std::chrono::milliseconds(std::max(0, std::atoi(argv[2])));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: %s [--server-stall-ms N]\n", argv[0]);
        return 2;
    }
    QApplication application(argc, argv);
    const std::string document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                 "<key>applicationVersion</key><string>1.1</string></dict></plist>\n";
    voltaro::LoopbackHttpServer server(
        {{"/Voltaro.xml", {voltaro::okReply(document).head, document, serverStall}}});
    const auto url = voltaro::URL(server.origin() + "/Voltaro.xml");
    const std::vector<std::string> module{VOLTARO_BENCH_HTTP_MODULE};

    voltaro::RecordingConsoleLog console;
    voltaro::QtHttpPropertyListLoader loader(console, {}, module);
    bool allLoaded = true;
    const auto report = [&allLoaded](const char* name, const Figures& figures) {
        print(name, figures);
        allLoaded = allLoaded && figures.loaded;
    };
    // The first check also loads the HTTP module (and libcurl with its TLS libraries).
    report("first check", measure([&] { return loader.dictionaryWithContentsOfURL(*url).has_value(); }));
    report("later check", measure([&] { return loader.dictionaryWithContentsOfURL(*url).has_value(); }));

    auto* fetch = reinterpret_cast<voltaro::HttpFetchFunction*>(
        QLibrary::resolve(QString::fromStdString(module.front()), voltaro::kHttpFetchSymbol));
    if (fetch == nullptr) {
        std::fprintf(stderr, "no %s in %s\n", voltaro::kHttpFetchSymbol, module.front().c_str());
        return 1;
    }
    report("blocking (for comparison)", measure([&] {
               std::atomic<bool> cancelled{false};
               voltaro::HttpResponse response;
               fetch(url->text().c_str(), voltaro::HttpLimits{}, cancelled, response);
               return response.failure == HttpFailure::None;
           }));
    return allLoaded ? 0 : 1;
}
