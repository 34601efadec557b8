// How long a charger plugged or pulled takes from the kernel's message to its line in the log
// file: the message is written to the listener's socket (a local stand-in for the kernel's,
// which only root could write to), and the time runs until the log file on disk holds the
// line. In between, as in the program: the socket notifier wakes the event loop, the message
// is read and checked, the batteries are read from a power_supply tree, the controller logs
// the change, and the next pass of the event loop appends the line to the file and flushes it
// (fdatasync).
//
// The controller's 5 s poll timer never fires here, so every line comes from a message. The
// messages are 1.2 s apart, beyond the 250 ms fold and the 1 s follow-up read.
//
//   build/bench/voltaro_power_event_latency [--messages N]     (default 50)
//
// It prints the median, the 90th percentile and the worst in milliseconds.

#include "app/AppController.h"
#include "support/CreatePath.h"
#include "time/EventReadScheduler.h"
#include "testing/ManualTime.h"
#include "testing/MemoryPreferenceStore.h"
#include "testing/NullControllerServices.h"
#include "linux/PosixFileSystem.h"
#include "widgets/QtApplication.h"
#include "desktop/QtTimerFactory.h"
#include "desktop/NetlinkPowerSupplyEvents.h"
#include "graph/SampleHistory.h"
#include "testing/ScriptedPowerNotifications.h"
#include "linux/SysfsPowerService.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace voltaro;
namespace fs = std::filesystem;
using namespace std::string_literals;

void write(const fs::path& file, const std::string& value) {
    fs::create_directories(file.parent_path());
    const fs::path temporary = file.string() + ".tmp";
    std::ofstream(temporary) << value << '\n';
    fs::rename(temporary, file);
}

long long fileSize(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? static_cast<long long>(status.st_size) : -1;
}

const std::string kAcPath = "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0A08:00/device:00/PNP0C09:00/ACPI0003:00/"
                            "power_supply/AC";

std::string acMessage(bool online) {
    std::string bytes;
    for (const std::string& field :
         {"change@" + kAcPath, "ACTION=change"s, "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply"s,
          "POWER_SUPPLY_NAME=AC"s, "POWER_SUPPLY_TYPE=Mains"s, std::string("POWER_SUPPLY_ONLINE=") + (online ? "1" : "0")})
        bytes += field + '\0';
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    int messages = 50;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--messages") == 0 && i + 1 < argc) {
            messages = std::max(1, std::atoi(argv[++i]));
        } else {
            std::fprintf(stderr, "usage: %s [--messages N]\n", argv[0]);
            return 2;
        }
    }

    std::string pattern = (fs::temp_directory_path() / "voltaro-event-latency.XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 1;
    const fs::path work = pattern;
    const fs::path tree = work / "power_supply";
    write(tree / "AC" / "type", "Mains");
    write(tree / "AC" / "online", "0");
    for (const auto& [name, value] : {std::pair{"type", "Battery"}, {"status", "Discharging"}, {"present", "1"},
                                      {"energy_now", "40000000"}, {"energy_full", "50000000"},
                                      {"voltage_now", "12000000"}, {"current_now", "900000"}})
        write(tree / "BAT0" / name, value);
    ::setenv("HOME", (work / "home").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", work.c_str(), 1);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qtApplication(argc, argv);

    SysfsPowerService power(tree.string());
    SystemClock clock;
    ManualTime pollTimers; // never fired: every line comes from a message
    QtTimerFactory eventTimers;
    NullLogView logView;
    NullDockIcon dockIcon;
    QtApplication application([] {});
    MemoryPreferenceStore preferenceStore;
    Preferences preferences(preferenceStore);
    SampleHistory history;
    PosixFileSystem fileSystem;
    NullWelcomeWindow welcomeWindow;
    ScriptedPowerNotifications notifications;
    NullTabView tabView;
    NullPrinting printing;

    const std::string logFile = CreatePath(fileSystem).expandTildeInPath(AppController::kLogFilePath);
    write(logFile, ""); // an earlier run's log: no welcome window
    AppController::initialize(preferences);
    AppController controller(ControllerServices{.powerService = power,
                                                .clock = clock,
                                                .timerFactory = pollTimers,
                                                .logView = logView,
                                                .dockIcon = dockIcon,
                                                .application = application,
                                                .preferences = preferences,
                                                .sampleHistory = history,
                                                .fileSystem = fileSystem,
                                                .welcomeWindow = welcomeWindow,
                                                .powerNotifications = notifications,
                                                .tabView = tabView,
                                                .printing = printing});
    if (!controller.awakeFromNib())
        return 1;
    controller.applicationDidFinishLaunching();

    EventReadScheduler reads(eventTimers, [&] { controller.updateAfterPowerSupplyEvent(); });
    const std::string socketPath = (work / "uevents").string();
    std::string error;
    NetlinkUeventSocket socket = NetlinkUeventSocket::openLocal(socketPath, error);
    if (!socket.isValid()) {
        std::fprintf(stderr, "power event latency: no socket: %s\n", error.c_str());
        return 1;
    }
    NetlinkPowerSupplyEvents events(std::move(socket), [&] { reads.messageArrived(); });

    const int sender = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);

    const auto runFor = [](int milliseconds) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (elapsed.elapsed() < milliseconds)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, milliseconds - int(elapsed.elapsed()));
    };
    runFor(200); // the launch's own lines reach the file

    std::vector<double> latencies;
    bool online = false;
    for (int message = 0; message < messages; ++message) {
        online = !online;
        write(tree / "AC" / "online", online ? "1" : "0");
        const long long before = fileSize(logFile);
        const std::string bytes = acMessage(online);
        if (::sendto(sender, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof address) < 0)
            return 1;
        const auto sent = std::chrono::steady_clock::now();
        // Each pass waits for the next event (the socket, the deferred write) as the idle
        // program does, then looks at the file.
        while (fileSize(logFile) == before) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 1000);
            if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(5)) {
                std::fprintf(stderr, "power event latency: no log line 5 s after message %d\n", message);
                return 1;
            }
        }
        latencies.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
        runFor(1200);
    }
    ::close(sender);
    fs::remove_all(work);

    std::sort(latencies.begin(), latencies.end());
    const auto at = [&](double quantile) {
        return latencies[std::min(latencies.size() - 1, static_cast<std::size_t>(quantile * latencies.size()))];
    };
    std::printf("power event latency: %zu messages, from the message sent to its line in the log file: "
                "median %.2f ms, 90th percentile %.2f ms, worst %.2f ms\n",
                latencies.size(), at(0.5), at(0.9), latencies.back());
    return 0;
}
