// What the application icon keeps in memory while its picture changes again and again: the
// twenty pictures of the bundle shown round and round through QtDockIcon, as a charge that
// crosses levels for days would show them.
//
// After each change the benchmark asks the shown icon for its pictures the way the desktop
// does: the window manager takes every size the window icon has (_NET_WM_ICON), a tray takes
// the sizes it draws at (an XEmbed tray paints at its height, a StatusNotifierItem host reads
// IconPixmap at several sizes). On the offscreen platform nothing else would ask.
//
// It prints the resident memory (VmRSS) after the first round, when every picture was shown
// once, and after the last change, and the difference; the bound is 0.5 MB.
//
//   build/bench/voltaro_icon_churn_benchmark [--changes N] [--check]
//
//   --changes N   changes of picture in all (default 1000)
//   --check       exit 1 when the memory grew by more than the bound

#include "desktop/QtBundle.h"
#include "widgets/QtDockIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QSystemTrayIcon>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace voltaro;

constexpr double kBoundMegabytes = 0.5;

// VmRSS of this process in kB, from /proc/self/status.
long residentKilobytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// What the window manager and a tray take from the icon on show.
void takePictures(const QIcon& icon) {
    for (const QSize size : icon.availableSizes())
        (void)icon.pixmap(size).cacheKey();
    for (const int side : {16, 22, 24, 32, 48})
        (void)icon.pixmap(QSize(side, side)).cacheKey();
}

} // namespace

int main(int argc, char** argv) {
    long changes = 1000;
    bool check = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--changes") == 0 && i + 1 < argc) {
            changes = std::strtol(argv[++i], nullptr, 10);
        } else if (std::strcmp(argv[i], "--check") == 0) {
            check = true;
        } else {
            std::fprintf(stderr, "usage: %s [--changes N] [--check]\n", argv[0]);
            return 2;
        }
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QtDockIcon dockIcon{QtBundle(QStringLiteral(VOLTARO_BENCH_BUNDLE_DIR))};
    QSystemTrayIcon tray;
    dockIcon.setTrayIcon(&tray);

    std::vector<IconHandle> pictures{dockIcon.loadImage("Single_NoBattery.tif"),
                                     dockIcon.loadImage("Single_Plugged.tif")};
    for (int level = 0; level <= 8; ++level) {
        pictures.push_back(dockIcon.loadImage("Single_" + std::to_string(level) + ".tif"));
        pictures.push_back(dockIcon.loadImage("Single_Charge_" + std::to_string(level) + ".tif"));
    }
    for (const IconHandle& picture : pictures) {
        if (!picture) {
            std::fprintf(stderr, "icon churn: a picture of the bundle %s is missing\n", VOLTARO_BENCH_BUNDLE_DIR);
            return 1;
        }
    }
    const long round = static_cast<long>(pictures.size());
    if (changes < round) {
        std::fprintf(stderr, "icon churn: --changes must be at least %ld, one round\n", round);
        return 2;
    }

    long afterFirstRound = 0;
    for (long change = 0; change < changes; ++change) {
        dockIcon.setApplicationIconImage(pictures[static_cast<std::size_t>(change % round)]);
        takePictures(QApplication::windowIcon());
        takePictures(tray.icon());
        if (change + 1 == round)
            afterFirstRound = residentKilobytes();
    }
    const long atEnd = residentKilobytes();
    const double growth = static_cast<double>(atEnd - afterFirstRound) / 1024.0;
    const bool within = growth <= kBoundMegabytes;
    std::printf("icon churn: %ld pictures, %ld changes: resident %.1f MB after the first round, %.1f MB at "
                "the end (%+.2f MB; bound %.1f MB: %s)\n",
                round, changes, static_cast<double>(afterFirstRound) / 1024.0,
                static_cast<double>(atEnd) / 1024.0, growth, kBoundMegabytes, within ? "within" : "OVER");
    return check && !within ? 1 : 0;
}
