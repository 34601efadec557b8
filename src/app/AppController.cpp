#include "AppController.h"

#include "ChargeMath.h"
#include "TextTemplate.h"
#include "Translation.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace voltaro {

namespace {

// The alerts' and the dock menu's texts. The log's lines are written as they are, in English in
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
constexpr TranslatableText kNoBatteryInstalled =
    VOLTARO_TRANSLATABLE("AppController", "No Battery Installed!");
//: The time on battery in the tray menu. %1: hours, %2: minutes, always two digits.
constexpr TranslatableText kRunningOnBattery =
    VOLTARO_TRANSLATABLE("AppController", "Running on Battery since %1H:%2mn");
//: %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kCharge = VOLTARO_TRANSLATABLE("AppController", "Charge: %1%%");
//: %1: the voltage with two decimals, written as the user's locale writes numbers ("12,00").
//: English has no space before the unit; most languages put one (a no-break space) there.
constexpr TranslatableText kVoltage = VOLTARO_TRANSLATABLE("AppController", "Voltage: %1V");
//: %1: the current in milliamperes, negative while the battery discharges ("-900"). English
//: has no space before the unit; most languages put one (a no-break space) there.
constexpr TranslatableText kAmperage = VOLTARO_TRANSLATABLE("AppController", "Amperage: %1mA");

std::string twoDigits(std::int32_t value) {
    return value >= 0 && value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

// The voltage with two decimals, the exact binary value rounded: in English with a full stop
// whatever the process locale; in a translation with the decimal separator of the user's
// locale, like the power beside it.
std::string voltageText(double volts) {
    return localizedDecimal(volts, 2);
}

} // namespace

std::string formatLogTimestamp(Date date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

std::string formatPercentMessage(std::string_view before, std::int32_t percentage, std::string_view after) {
    std::string message(before);
    message += std::to_string(percentage);
    message += after;
    return message;
}

AppController::AppController(const ControllerServices& services)
    : m_services(services), m_log(services.fileSystem, services.application, services.logView) {}

AppController::~AppController() = default;

void AppController::initialize(Preferences& preferences) {
    preferences.registerDefault(kStatisticsWindowKey, true);
}

void AppController::appendToLog(std::string_view message) {
    std::string line = formatLogTimestamp(m_services.clock.now());
    line += ": ";
    line += message;
    line += '\r';
    m_log.append(line);
    m_services.logView.scrollToEnd();
}

void AppController::loadImages() {
    DockIcon& icon = m_services.dockIcon;
    m_noBatteryImage = icon.loadImage("Single_NoBattery.tif");
    m_pluggedImage = icon.loadImage("Single_Plugged.tif");
    for (int level = 0; level <= kLevels; ++level)
        m_images[level] = icon.loadImage("Single_" + std::to_string(level) + ".tif");
    for (int level = 0; level <= kLevels; ++level)
        m_chargingImages[level] = icon.loadImage("Single_Charge_" + std::to_string(level) + ".tif");
}

bool AppController::awakeFromNib() {
    std::optional<BatteryPowerInfo> snapshot = BatteryPowerInfo::batteryPowerInfo(m_services.powerService);
    if (!snapshot) {
        m_services.application.runCriticalAlert(
            translatedText(kNoBatteryTitle), translatedText(kNoBatteryMessage), translatedText(kQuitButton));
        m_services.application.terminate();
        return false;
    }
    m_launched = true;

    loadImages();
    m_services.logView.setUpUnwrappedLines();
    restoreLog();

    m_timer = m_services.timerFactory.scheduledTimer(kPollInterval, [this] { updateTimer(); });
    if (!m_timer) {
        m_services.application.log(kNoTimerMessage);
        m_services.application.terminate();
        return false;
    }

    m_runningTime = -1;
    m_updateCount = 0;
    rememberStates(*snapshot);
    m_services.graphView.setMaxSampleCount(kHistoryCapacity);
    return true;
}

void AppController::applicationDidFinishLaunching() {
    std::optional<BatteryPowerInfo> snapshot = BatteryPowerInfo::batteryPowerInfo(m_services.powerService);
    appendToLog("--- Voltaro started");

    const std::int32_t installed = snapshot ? snapshot->batteryInstalled() : 0;
    if (installed != 0) {
        const std::int32_t percentage =
            chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity()));
        if (snapshot->batteryCharging() != 0)
            appendToLog(formatPercentMessage("--- Battery charging (current charge = ", percentage, "%)"));
        else if (!snapshot->chargerConnected())
            appendToLog(formatPercentMessage("--- Running on battery (current charge = ", percentage, "%)"));
    } else {
        appendToLog("--- No battery installed");
    }
    m_services.logView.redisplayAll();
    tellReading(snapshot, ReadingCause::Launch);

    m_registeredForPowerMessages = m_services.powerNotifications.registerForSystemPower(*this);
    if (!m_registeredForPowerMessages)
        return; // polling starts with the timer's first tick; the window stays hidden

    updateTimer();
    if (m_services.preferences.boolForKey(kStatisticsWindowKey))
        m_services.application.showMainWindow();
}

IconHandle AppController::iconForSnapshot(const std::optional<BatteryPowerInfo>& snapshot) {
    if (!snapshot)
        return m_services.dockIcon.standardIcon();
    const bool installed = snapshot->batteryInstalled() != 0;
    if (!installed)
        return m_noBatteryImage;
    const auto level = [&] {
        return ComputeLevel(chargeFraction(snapshot->currentCharge(), snapshot->capacity()), kLevels);
    };
    if (!snapshot->chargerConnected())
        return m_images[static_cast<std::size_t>(level())];
    if (snapshot->batteryCharging() != 0)
        return m_chargingImages[static_cast<std::size_t>(level())];
    return m_pluggedImage;
}

void AppController::updateTimer() {
    std::optional<BatteryPowerInfo> snapshot = BatteryPowerInfo::batteryPowerInfo(m_services.powerService);
    m_services.dockIcon.setApplicationIconImage(iconForSnapshot(snapshot));
    if (!snapshot) {
        tellReading(snapshot, ReadingCause::Poll);
        return;
    }

    const float fraction = chargeFraction(snapshot->currentCharge(), snapshot->capacity());
    const std::int32_t installed = snapshot->batteryInstalled();

    if (installed != 0) {
        const std::int32_t n = m_updateCount;
        m_updateCount = n + 1;
        if (n % 6 == 0) {
            m_services.graphView.addSampleWithTime(m_services.clock.now(), fraction, snapshot->voltage(),
                                                   snapshot->amperage(), snapshot->chargerConnected() ? 1 : 0,
                                                   static_cast<std::uint8_t>(snapshot->batteryCharging()));
        }
    }

    logTransitions(*snapshot, chargePercentage(fraction));
    rememberStates(*snapshot);
    followRunningTime(*snapshot, true);
    tellReading(snapshot, ReadingCause::Poll);
}

void AppController::updateAfterPowerSupplyEvent() {
    if (!m_timer || m_welcomeSessionRunning)
        return;
    const std::optional<BatteryPowerInfo> snapshot = BatteryPowerInfo::batteryPowerInfo(m_services.powerService);
    m_services.dockIcon.setApplicationIconImage(iconForSnapshot(snapshot));
    if (snapshot) {
        logTransitions(*snapshot, chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity())));
        rememberStates(*snapshot);
        followRunningTime(*snapshot, false);
    }
    tellReading(snapshot, ReadingCause::PowerSupplyEvent);
}

void AppController::followRunningTime(const BatteryPowerInfo& snapshot, bool advance) {
    if (snapshot.batteryInstalled() == 0 || snapshot.chargerConnected())
        m_runningTime = -1;
    else if (m_runningTime == -1)
        m_runningTime = 0;
    else if (advance)
        m_runningTime += 5;
}

void AppController::tellReading(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) {
    for (ReadingListener* listener : m_readingListeners)
        listener->batteryRead(snapshot, cause);
}

void AppController::logTransitions(const BatteryPowerInfo& snapshot, std::int32_t percentage) {
    const bool charger = snapshot.chargerConnected();
    const std::int32_t installed = snapshot.batteryInstalled();
    const std::int32_t charging = snapshot.batteryCharging();

    if (charger && !m_chargerConnected)
        appendToLog("Charger plugged");
    else if (!charger && m_chargerConnected)
        appendToLog("Charger unplugged");

    if (installed != 0 && m_batteryInstalled == 0)
        appendToLog(formatPercentMessage("Battery installed (current charge = ", percentage, "%)"));
    else if (installed == 0 && m_batteryInstalled != 0)
        appendToLog("Battery removed");

    if (charging != 0 && m_batteryCharging == 0)
        appendToLog(formatPercentMessage("Battery started charging (current charge = ", percentage, "%)"));

    if (installed != 0 && charging == 0 && m_batteryCharging != 0)
        appendToLog(formatPercentMessage("Battery stopped charging (current charge = ", percentage, "%)"));
}

void AppController::rememberStates(const BatteryPowerInfo& snapshot) {
    m_batteryInstalled = static_cast<std::uint8_t>(snapshot.batteryInstalled());
    m_batteryCharging = static_cast<std::uint8_t>(snapshot.batteryCharging());
    m_chargerConnected = snapshot.chargerConnected();
}

void AppController::restoreLog() {
    if (!m_log.restore())
        m_services.application.performDeferred([this] { showWelcomeWindow(); });
}

void AppController::saveLog() {
    if (!m_log.save())
        m_services.application.runCriticalAlert(translatedText(kLogNotSavedTitle),
                                                translatedText(kLogNotSavedMessage),
                                                translatedText(kQuitButton));
}

void AppController::showWelcomeWindow() {
    if (m_welcomeShown)
        return;
    m_welcomeShown = true;
    WelcomeWindow& window = m_services.welcomeWindow;
    window.center();
    // While the session runs nothing is polled or logged.
    if (m_timer)
        m_timer->setPaused(true);
    m_welcomeSessionRunning = true;
    window.runModalSession();
    m_welcomeSessionRunning = false;
    if (m_timer)
        m_timer->setPaused(false);
    window.close();
    while (!m_waitingPowerMessages.empty()) {
        const auto [event, messageArgument] = m_waitingPowerMessages.front();
        m_waitingPowerMessages.pop_front();
        handlePowerMessage(event, messageArgument);
    }
}

void AppController::callback(PowerEvent event, std::uintptr_t messageArgument) {
    if (m_welcomeSessionRunning) {
        m_waitingPowerMessages.emplace_back(event, messageArgument);
        return;
    }
    handlePowerMessage(event, messageArgument);
}

void AppController::handlePowerMessage(PowerEvent event, std::uintptr_t messageArgument) {
    // A fresh reading for every message, before its kind is looked at.
    const std::optional<BatteryPowerInfo> snapshot =
        BatteryPowerInfo::batteryPowerInfo(m_services.powerService);
    const bool installed = snapshot && snapshot->batteryInstalled() != 0;
    const std::int32_t percentage =
        installed ? chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity())) : 0;
    if (event == PowerEvent::SystemWillSleep) {
        appendToLog(installed ? formatPercentMessage(
                                    "--- System going to sleep... (battery charge = ", percentage, "%)")
                              : "--- System going to sleep...");
        // The machine may go down as soon as the message is acknowledged: the line is on disk
        // before.
        m_log.writeThrough();
    } else if (event == PowerEvent::SystemHasPoweredOn) {
        appendToLog(installed
                        ? formatPercentMessage("--- System waking up... (battery charge = ", percentage, "%)")
                        : "--- System waking up...");
        tellReading(snapshot, ReadingCause::Wake);
    }
    m_services.powerNotifications.allowPowerChange(messageArgument);
}

void AppController::doneWelcome() {
    m_services.welcomeWindow.stopModal();
}

std::optional<std::vector<DockMenuItem>> AppController::applicationDockMenu() {
    // The fresh snapshot decides, whatever the last poll remembered.
    return dockMenuFor(BatteryPowerInfo::batteryPowerInfo(m_services.powerService));
}

std::optional<std::vector<DockMenuItem>> AppController::dockMenuFor(
    const std::optional<BatteryPowerInfo>& snapshot) const {
    if (!snapshot)
        return std::nullopt;

    std::vector<DockMenuItem> menu;
    if (snapshot->batteryInstalled() == 0) {
        menu.push_back({translatedText(kNoBatteryInstalled)});
        return menu;
    }
    if (m_runningTime != -1) {
        const std::int32_t hours = m_runningTime / 3600;
        const std::int32_t minutes = (m_runningTime - hours * 3600) / 60;
        menu.push_back(
            {fillTemplate(translatedText(kRunningOnBattery), {std::to_string(hours), twoDigits(minutes)})});
        menu.push_back({"", true});
    }
    const std::int32_t percentage =
        chargePercentage(chargeFraction(snapshot->currentCharge(), snapshot->capacity()));
    // The charge and the current keep their one format in every language; the voltage takes
    // the user's decimal separator.
    menu.push_back({fillTemplate(translatedText(kCharge), {std::to_string(percentage)})});
    menu.push_back(
        {fillTemplate(translatedText(kVoltage),
                      {voltageText(static_cast<double>(static_cast<float>(snapshot->voltage())) / 1000.0)})});
    menu.push_back({fillTemplate(translatedText(kAmperage), {std::to_string(snapshot->amperage())})});
    return menu;
}

void AppController::clearGraph() {
    m_services.graphView.removeAllSamples();
}

void AppController::print() {
    const std::string identifier = m_services.tabView.selectedTabIdentifier();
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
    case MenuAction::Other:
        break;
    }
    return true;
}

void AppController::windowDidBecomeKey() {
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
    saveLog();
    if (m_timer) {
        m_timer->invalidate();
        m_timer.reset();
    }
    m_services.dockIcon.setApplicationIconImage(m_services.dockIcon.standardIcon());
    if (m_registeredForPowerMessages) {
        m_services.powerNotifications.deregisterForSystemPower();
        m_registeredForPowerMessages = false;
    }
}

} // namespace voltaro
