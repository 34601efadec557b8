#pragma once

#include "AboutWindowParts.h"
#include "app/AppController.h"
#include "tray/TrayReadings.h"
#include "peripherals/PeripheralMonitor.h"
#include "bluez/BluezBatteries.h"
#include "BatteryWarningParts.h"
#include "PowerMenuParts.h"
#include "time/EventReadScheduler.h"
#include "desktop/QtBundle.h"
#include "views/GraphView.h"
#include "views/QtLogTextView.h"
#include "desktop/LogindPowerNotifications.h"
#include "widgets/QtMainMenu.h"
#include "widgets/QtMainWindow.h"
#include "linux/PosixFileSystem.h"
#include "desktop/QtSettingsPreferenceStore.h"
#include "widgets/QtApplication.h"
#include "widgets/QtDockIcon.h"
#include "desktop/QtTimerFactory.h"
#include "desktop/NetlinkPowerSupplyEvents.h"
#include "widgets/QtPrinting.h"
#include "widgets/QtTabView.h"
#include "widgets/QtWelcomeWindow.h"
#include "desktop/QtQuitSignals.h"
#include "desktop/QtSingleInstance.h"
#include "widgets/QtStartAtLogin.h"
#include "linux/SysfsPowerService.h"
#include "history/HistoryKeeper.h"
#include "system/Console.h"
#include "widgets/QtTrayIcon.h"
#include "statusbus/QtStatusBus.h"

#include <memory>

namespace voltaro {

// Puts Voltaro together on Linux: the sysfs battery reader and the kernel's power-supply
// messages, the Qt timer, the main window from its .ui file, the window and tray icon with the
// tray's readings, QSettings preferences, and the controller that drives them.
class ApplicationShell {
public:
    ApplicationShell();
    ~ApplicationShell();

    // Runs the launch, the event loop and the termination; the process's exit status.
    int run();

private:
    // The About command of the menu bar and the tray: the About window's parts, with the one
    // panel of the run, are made the first time; then the panel shows.
    void showAbout();
    // Reads the batteries when the kernel says a power supply changed, as far as its socket
    // can be opened.
    void listenForPowerSupplyMessages();

    QtBundle m_bundle;
    SysfsPowerService m_powerService;
    SystemClock m_clock;
    QtTimerFactory m_timerFactory;
    QtSettingsPreferenceStore m_preferenceStore;
    Preferences m_preferences;
    PosixFileSystem m_fileSystem;
    QtMainWindow m_mainWindow;
    QtWelcomeWindow m_welcomeWindow;
    QtSingleInstance m_singleInstance;
    QtQuitSignals m_quitSignals;
    LogindPowerNotifications m_powerNotifications;
    QtDockIcon m_dockIcon;
    std::unique_ptr<QtStartAtLogin> m_startAtLogin;
    std::unique_ptr<QtTrayIcon> m_trayIcon;
    std::unique_ptr<QtApplication> m_application;
    std::unique_ptr<QtTabView> m_tabView;
    std::unique_ptr<QtPrinting> m_printing;
    std::unique_ptr<AppController> m_controller;
    std::unique_ptr<TrayReadings> m_readings;
    std::unique_ptr<EventReadScheduler> m_eventReads;
    std::unique_ptr<NetlinkPowerSupplyEvents> m_powerEvents;
    std::unique_ptr<QtMainMenu> m_mainMenu;
    std::unique_ptr<AboutWindowParts> m_about;
    std::unique_ptr<BatteryWarningParts> m_warnings;
    std::unique_ptr<PowerMenuParts> m_powerMenu;
    // The readings on the session bus for status bars; before the peripherals, which tell them
    // of changes, so that they outlive them.
    std::unique_ptr<QtStatusBus> m_statusBus;
    std::unique_ptr<StatusPublisher> m_statusPublisher;
    std::unique_ptr<PeripheralMonitor> m_peripherals;
    std::unique_ptr<BluezBatteries> m_bluetooth;
    // The battery history on disk (what the History tab's longer spans read) and what keeps it.
    StandardErrorConsole m_console;
    std::unique_ptr<HistoryStore> m_historyStore;
    std::unique_ptr<HistoryKeeper> m_historyKeeper;
};

} // namespace voltaro
