#pragma once

#include "Application.h"
#include "BatteryIcons.h"
#include "battery/BatteryReading.h"
#include "time/Clock.h"
#include "DockIcon.h"
#include "MenuAction.h"
#include "tray/TrayLine.h"
#include "EventLog.h"
#include "support/FileSystem.h"
#include "LogView.h"
#include "time/Timer.h"
#include "PowerNotifications.h"
#include "support/Preferences.h"
#include "Printing.h"
#include "battery/ReadingListener.h"
#include "graph/SampleHistory.h"
#include "history/HistoryRecorder.h"
#include "TabView.h"
#include "WelcomeWindow.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// Everything the controller talks to, handed in by the application shell.
struct ControllerServices {
    PowerService& powerService;
    Clock& clock;
    TimerFactory& timerFactory;
    LogView& logView;
    DockIcon& dockIcon;
    Application& application;
    Preferences& preferences;
    SampleHistory& sampleHistory;
    FileSystem& fileSystem;
    WelcomeWindow& welcomeWindow;
    PowerNotifications& powerNotifications;
    TabView& tabView;
    Printing& printing;
};

// The program's spine: launch and termination, the 5-second poll, the application icon and
// the event log.
class AppController final : public PowerNotificationHandler {
public:
    static constexpr std::int32_t kLevels = BatteryReading::kLevels;
    static constexpr std::int32_t kHistoryCapacity = 2880;
    static constexpr std::chrono::milliseconds kPollInterval{5000};
    static constexpr const char* kStatisticsWindowKey = "statisticsWindow";
    static constexpr const char* kLogFilePath = EventLog::kLogFilePath;

    explicit AppController(const ControllerServices& services);
    ~AppController() override;

    // Registers the default of the "statisticsWindow" preference (shown at launch).
    static void initialize(Preferences& preferences);

    // Launch, first half: false when the launch stopped (no battery information, no timer)
    // and the application is quitting.
    bool awakeFromNib();
    // Launch, second half.
    void applicationDidFinishLaunching();
    // One poll.
    void updateTimer();
    // A read because the kernel said a power supply changed: the icon, the log lines and the
    // time on battery's start or end as a poll does, but no sample and no 5 s more on battery,
    // since the poll's clock is the timer's. Nothing before the launch, after termination or
    // while the welcome window's session runs.
    void updateAfterPowerSupplyEvent();
    // Who is told of every reading acted on, in this order (the tray's readings, the battery
    // warnings); none by default.
    void setReadingListeners(std::vector<ReadingListener*> listeners) { m_readingListeners = std::move(listeners); }
    // Where each sample, sleep and wake is kept on disk; none by default.
    void setHistoryRecorder(HistoryRecorder* recorder) { m_historyRecorder = recorder; }
    // Appends one timestamped line to the log. The line reaches the log file from the event
    // loop's next pass, together with any other line appended before then.
    void appendToLog(std::string_view message);
    // Empties the log; the file follows at its next write.
    void clearLog() { m_log.clear(); }
    // Runs the welcome window's modal session; polling waits until it ends.
    void showWelcomeWindow();
    void doneWelcome();
    bool welcomeSessionRunning() const { return m_welcomeSessionRunning; }

    // One system power message: logs sleep and wake with the charge, then acknowledges it.
    // Messages that come while the welcome window's session runs wait until it ends.
    void callback(PowerEvent event, std::uintptr_t messageArgument) override;
    bool registeredForPowerMessages() const { return m_registeredForPowerMessages; }

    // The menu of live readings on the application's icon, from a fresh reading: the time on
    // battery (with a separator after it) while running on battery, then the charge, voltage
    // and amperage, or "No Battery Installed!". Nothing without battery information, so the
    // menu then holds only the platform's own items.
    std::optional<std::vector<TrayLine>> applicationDockMenu();
    // Empties the charge history; the graph redraws.
    void clearGraph();
    // Prints the selected tab: the log or the graph. Any other tab prints nothing.
    void print();
    // Print, Clear Log and Clear Graph are enabled exactly while the main window is visible;
    // everything else is enabled.
    bool validateMenuItem(MenuAction action) const;

    void windowDidBecomeKey();
    void windowWillClose();
    void applicationWillTerminate();

    // The whole event log, carriage-return line ends, bytes exactly as appended.
    const std::string& logText() const { return m_log.text(); }

    std::uint8_t batteryInstalled() const { return m_batteryInstalled; }
    std::uint8_t batteryCharging() const { return m_batteryCharging; }
    bool chargerConnected() const { return m_chargerConnected; }
    std::int32_t runningTime() const { return m_runningTime; }
    std::int32_t updateCount() const { return m_updateCount; }
    bool hasTimer() const { return m_timer != nullptr; }

    const BatteryIcons& icons() const { return m_icons; }
    const std::array<IconHandle, BatteryIcons::kPictures>& images() const { return m_icons.images(); }

private:
    void logTransitions(const BatteryReading& reading);
    void rememberStates(const BatteryReading& reading);
    // The time on battery: -1 off battery, 0 at the first reading on battery; a poll's reading
    // (`advance`) adds the poll's 5 s after that.
    void followRunningTime(const BatteryReading& reading, bool advance);
    void restoreLog();
    void handlePowerMessage(PowerEvent event, std::uintptr_t messageArgument);
    void saveLog();
    void tellReading(const std::optional<BatteryReading>& reading, ReadingCause cause);

    ControllerServices m_services;

    std::uint8_t m_batteryInstalled = 0;
    std::uint8_t m_batteryCharging = 0;
    bool m_chargerConnected = false;
    std::unique_ptr<Timer> m_timer;
    std::int32_t m_runningTime = -1;
    std::int32_t m_updateCount = 0;
    BatteryIcons m_icons;

    EventLog m_log;
    // Set once the launch got past the battery check; a quit before that must leave the
    // stored log alone and run no termination steps.
    bool m_launched = false;
    bool m_welcomeShown = false;
    bool m_welcomeSessionRunning = false;
    bool m_registeredForPowerMessages = false;
    std::deque<std::pair<PowerEvent, std::uintptr_t>> m_waitingPowerMessages;
    std::vector<ReadingListener*> m_readingListeners;
    HistoryRecorder* m_historyRecorder = nullptr;
};

} // namespace voltaro
