/*
 * Runs the program's battery monitoring across launch, polling, power-supply events, system sleep
 * and wake, and termination. awakeFromNib must come before applicationDidFinishLaunching. Every
 * path that reads the batteries updates the icon, then calls logTransitions before rememberStates,
 * so each transition is logged once against the previous reading. The same path then updates the
 * time on battery and tells the reading listeners. While the welcome window's modal session runs,
 * the timer is paused and system power messages are queued, then handled in order when the session
 * ends.
 */
#include "AppController.h"

#include "support/Translation.h"
#include "tray/TrayLines.h"

namespace voltaro {

namespace {

// duration_cast truncates toward zero, so fractional seconds are dropped.
std::int64_t secondsSince1970(Date date) {
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

// The alerts' texts. The log's lines are written as they are, in English in
// every language: the log file is searched and read by other tools. So is the console's line.
constexpr TranslatableText kNoBatteryTitle =
    VOLTARO_TRANSLATABLE("AppController", "No battery information is available for this system!");
constexpr TranslatableText kNoBatteryMessage =
    VOLTARO_TRANSLATABLE("AppController", "Voltaro only runs on iBook and Powerbook computers.");
constexpr TranslatableText kQuitButton = VOLTARO_TRANSLATABLE("AppController", "Quit");
constexpr const char* kNoTimerMessage = "Fatal error: Cannot create NSTimer instance!";
constexpr TranslatableText kLogNotSavedTitle =
    VOLTARO_TRANSLATABLE("AppController", "The Voltaro log file was not saved!");
constexpr TranslatableText kLogNotSavedMessage =
    VOLTARO_TRANSLATABLE("AppController", "Make sure your home's Library folder privileges are correct.");
} // namespace

AppController::AppController(const ControllerServices& services)
    : m_services(services), m_log(services.fileSystem, services.application, services.logView) {}

AppController::~AppController() = default;

void AppController::initialize(Preferences& preferences) {
    // Defaults to true, so the main window shows at launch until the user closes it.
    preferences.registerDefault(kStatisticsWindowKey, true);
}

void AppController::appendToLog(std::string_view message) {
    // Each line reads "<timestamp>: <message>\r". For example, "Charger plugged" becomes
    // "<timestamp>: Charger plugged\r".
    std::string line = formatLogTimestamp(m_services.clock.now());
    line += ": ";
    line += message;
    line += '\r';
    m_log.append(line);
    // Keeps the newest line in view.
    m_services.logView.scrollToEnd();
}

bool AppController::awakeFromNib() {
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    // Without battery information, the launch stops before m_launched is set, so
    // applicationWillTerminate later does nothing.
    if (!reading) {
        m_services.application.runCriticalAlert(
            translatedText(kNoBatteryTitle), translatedText(kNoBatteryMessage), translatedText(kQuitButton));
        m_services.application.terminate();
        return false;
    }
    // Set before the timer is made, so a timer failure still runs the termination steps, including
    // saving the log.
    m_launched = true;

    m_icons.load(m_services.dockIcon);
    m_services.logView.setUpUnwrappedLines();
    // A failed restore only queues the welcome window, which runs from the event loop, not inside
    // this call.
    restoreLog();

    // The callback captures this. m_timer owns the timer, and termination invalidates it before
    // the controller can go away.
    m_timer = m_services.timerFactory.scheduledTimer(kPollInterval, [this] { updateTimer(); });
    if (!m_timer) {
        m_services.application.log(kNoTimerMessage);
        m_services.application.terminate();
        return false;
    }

    m_runningTime = -1;
    m_updateCount = 0;
    // Seeds the remembered states from the launch reading, so the first poll logs no transition
    // for a state that already held at launch.
    rememberStates(*reading);
    // A sample every sixth 5 s poll is one per 30 s, so 2880 samples cover 86400 s, one day.
    m_services.sampleHistory.setMaxSampleCount(kHistoryCapacity);
    return true;
}

void AppController::applicationDidFinishLaunching() {
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    appendToLog("--- Voltaro started");

    // Plugged in but not charging gives no extra line, only the start line.
    if (reading && reading->installed()) {
        if (reading->charging())
            appendToLog(formatPercentMessage("--- Battery charging (current charge = ", reading->percentage, "%)"));
        else if (!reading->chargerConnected)
            appendToLog(formatPercentMessage("--- Running on battery (current charge = ", reading->percentage, "%)"));
    } else {
        // Also written when there is no reading at all.
        appendToLog("--- No battery installed");
    }
    m_services.logView.redisplayAll();
    tellReading(reading, ReadingCause::Launch);

    m_registeredForPowerMessages = m_services.powerNotifications.registerForSystemPower(*this);
    if (!m_registeredForPowerMessages)
        return; // polling starts with the timer's first tick; the window stays hidden

    // An immediate poll, so the icon and counters are current now rather than after the first 5 s
    // tick.
    updateTimer();
    if (m_services.preferences.boolForKey(kStatisticsWindowKey))
        m_services.application.showMainWindow();
}

void AppController::updateTimer() {
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    // Set even without a reading, when the icon falls back to the standard one.
    m_services.dockIcon.setApplicationIconImage(m_icons.iconFor(reading, m_services.dockIcon));
    if (!reading) {
        tellReading(reading, ReadingCause::Poll);
        return;
    }

    if (reading->installed()) {
        // Counts only polls with a battery installed. Polls 0, 6, 12 and so on take a sample, the
        // first installed poll included.
        const std::int32_t n = m_updateCount;
        m_updateCount = n + 1;
        if (n % 6 == 0) {
            m_services.sampleHistory.addSampleWithTime(m_services.clock.now(), reading->chargeFraction,
                                                       reading->voltage, reading->amperage,
                                                       reading->chargerConnected ? 1 : 0,
                                                       static_cast<std::uint8_t>(reading->chargingCount));
            if (m_historyRecorder)
                m_historyRecorder->recordSample(*reading, secondsSince1970(m_services.clock.now()));
        }
    }

    // Must run before rememberStates, which overwrites the states it compares against.
    logTransitions(*reading);
    rememberStates(*reading);
    // A poll advances the time on battery. Power-supply events in updateAfterPowerSupplyEvent pass
    // false.
    followRunningTime(*reading, true);
    tellReading(reading, ReadingCause::Poll);
}

void AppController::updateAfterPowerSupplyEvent() {
    // Without a timer, the launch has not finished or termination has already reset it.
    if (!m_timer || m_welcomeSessionRunning)
        return;
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    m_services.dockIcon.setApplicationIconImage(m_icons.iconFor(reading, m_services.dockIcon));
    if (reading) {
        logTransitions(*reading);
        rememberStates(*reading);
        followRunningTime(*reading, false);
    }
    tellReading(reading, ReadingCause::PowerSupplyEvent);
}

void AppController::followRunningTime(const BatteryReading& reading, bool advance) {
    // Four polls on battery give -1, 0, 5, 10. Plugging in or removing the battery resets the
    // value to -1.
    if (!reading.installed() || reading.chargerConnected)
        m_runningTime = -1;
    else if (m_runningTime == -1)
        m_runningTime = 0;
    else if (advance)
        m_runningTime += 5;
}

void AppController::tellReading(const std::optional<BatteryReading>& reading, ReadingCause cause) {
    // Carries the time on battery as just updated by the caller.
    const ReadingContext context{cause, m_services.clock.now(), m_runningTime};
    for (ReadingListener* listener : m_readingListeners)
        listener->batteryRead(reading, context);
}

void AppController::logTransitions(const BatteryReading& reading) {
    const std::int32_t percentage = reading.percentage;
    if (reading.chargerConnected && !m_chargerConnected)
        appendToLog("Charger plugged");
    else if (!reading.chargerConnected && m_chargerConnected)
        appendToLog("Charger unplugged");

    // Compares against the remembered installed count: 0 means none was installed at the last
    // reading.
    if (reading.installed() && m_batteryInstalled == 0)
        appendToLog(formatPercentMessage("Battery installed (current charge = ", percentage, "%)"));
    else if (!reading.installed() && m_batteryInstalled != 0)
        appendToLog("Battery removed");

    if (reading.charging() && m_batteryCharging == 0)
        appendToLog(formatPercentMessage("Battery started charging (current charge = ", percentage, "%)"));

    // Removing a battery while it charges logs only "Battery removed", not a stop, since the
    // installed test fails.
    if (reading.installed() && !reading.charging() && m_batteryCharging != 0)
        appendToLog(formatPercentMessage("Battery stopped charging (current charge = ", percentage, "%)"));
}

void AppController::rememberStates(const BatteryReading& reading) {
    // The counts are narrowed to bytes, and zero versus nonzero is all logTransitions tests.
    m_batteryInstalled = static_cast<std::uint8_t>(reading.installedCount);
    m_batteryCharging = static_cast<std::uint8_t>(reading.chargingCount);
    m_chargerConnected = reading.chargerConnected;
}

void AppController::restoreLog() {
    if (!m_log.restore())
        m_services.application.performDeferred([this] { showWelcomeWindow(); });
}

void AppController::saveLog() {
    // Only the alert follows a failed save; the caller carries on.
    if (!m_log.save())
        m_services.application.runCriticalAlert(translatedText(kLogNotSavedTitle),
                                                translatedText(kLogNotSavedMessage),
                                                translatedText(kQuitButton));
}

void AppController::showWelcomeWindow() {
    // Once per run, however often it is asked for.
    if (m_welcomeShown)
        return;
    m_welcomeShown = true;
    WelcomeWindow& window = m_services.welcomeWindow;
    window.center();
    // While the session runs nothing is polled or logged.
    if (m_timer)
        m_timer->setPaused(true);
    m_welcomeSessionRunning = true;
    // Blocks until doneWelcome stops the modal session.
    window.runModalSession();
    m_welcomeSessionRunning = false;
    if (m_timer)
        m_timer->setPaused(false);
    window.close();
    while (!m_waitingPowerMessages.empty()) {
        // Copied out before pop_front, which destroys the front element.
        const auto [event, messageArgument] = m_waitingPowerMessages.front();
        m_waitingPowerMessages.pop_front();
        handlePowerMessage(event, messageArgument);
    }
}

void AppController::callback(PowerEvent event, std::uintptr_t messageArgument) {
    if (m_welcomeSessionRunning) {
        // Acknowledgement waits too: handlePowerMessage acknowledges each message only when it is
        // handled.
        m_waitingPowerMessages.emplace_back(event, messageArgument);
        return;
    }
    handlePowerMessage(event, messageArgument);
}

void AppController::handlePowerMessage(PowerEvent event, std::uintptr_t messageArgument) {
    // A fresh reading for every message, before its kind is looked at.
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    const bool installed = reading && reading->installed();
    // 0 is only a placeholder; it appears only in lines that need an installed battery.
    const std::int32_t percentage = installed ? reading->percentage : 0;
    if (event == PowerEvent::SystemWillSleep) {
        appendToLog(installed ? formatPercentMessage(
                                    "--- System going to sleep... (battery charge = ", percentage, "%)")
                              : "--- System going to sleep...");
        // The machine may go down as soon as the message is acknowledged: the line is on disk
        // before, and so is the kept history.
        m_log.writeThrough();
        if (m_historyRecorder)
            m_historyRecorder->systemWillSleep(reading, secondsSince1970(m_services.clock.now()));
    } else if (event == PowerEvent::SystemHasPoweredOn) {
        appendToLog(installed
                        ? formatPercentMessage("--- System waking up... (battery charge = ", percentage, "%)")
                        : "--- System waking up...");
        if (m_historyRecorder)
            m_historyRecorder->systemDidWake(reading, secondsSince1970(m_services.clock.now()));
        tellReading(reading, ReadingCause::Wake);
    }
    // Every message is acknowledged, including kinds other than sleep and wake.
    m_services.powerNotifications.allowPowerChange(messageArgument);
}

void AppController::doneWelcome() {
    // Ends the runModalSession call inside showWelcomeWindow.
    m_services.welcomeWindow.stopModal();
}

std::optional<std::vector<TrayLine>> AppController::applicationDockMenu() {
    // The fresh reading decides, whatever the last poll remembered.
    return TrayLines::dockLines(readBatteries(m_services.powerService), m_runningTime);
}

void AppController::clearGraph() {
    m_services.sampleHistory.removeAllSamples();
}

void AppController::print() {
    const std::string identifier = m_services.tabView.selectedTabIdentifier();
    // "log" and "history" are the only tab identifiers with a view to print.
    if (identifier == "log")
        m_services.printing.printView(PrintView::Log);
    else if (identifier == "history")
        m_services.printing.printView(PrintView::Graph);
    // Any other tab has no view of ours to print: nothing happens, nothing is said.
}

bool AppController::validateMenuItem(MenuAction action) const {
    switch (action) {
    case MenuAction::Print:
    case MenuAction::ClearLog:
    case MenuAction::ClearGraph:
        return m_services.application.isMainWindowVisible();
    // Other falls through to the return below, so it is enabled.
    case MenuAction::Other:
        break;
    }
    return true;
}

void AppController::windowDidBecomeKey() {
    // Read at the next launch to decide whether the main window shows.
    m_services.preferences.setBool(kStatisticsWindowKey, true);
}

void AppController::windowWillClose() {
    m_services.preferences.setBool(kStatisticsWindowKey, false);
}

void AppController::applicationWillTerminate() {
    if (!m_launched)
        return;
    // The save replaces the file whole: the termination line and nothing after it is written
    // through.
    m_log.stopWritingThrough();
    appendToLog("--- Voltaro terminated");
    // Saved after the termination line, so the saved file ends with it.
    saveLog();
    if (m_historyRecorder)
        m_historyRecorder->flush();
    if (m_timer) {
        // Invalidated before reset, so no tick reaches this controller afterwards.
        m_timer->invalidate();
        m_timer.reset();
    }
    // Restores the standard icon, so no battery image is left behind.
    m_services.dockIcon.setApplicationIconImage(m_services.dockIcon.standardIcon());
    if (m_registeredForPowerMessages) {
        m_services.powerNotifications.deregisterForSystemPower();
        m_registeredForPowerMessages = false;
    }
}

} // namespace voltaro
