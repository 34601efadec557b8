#include "ApplicationShell.h"

#include "linux/HistoryPlatform.h"

#include "system/Console.h"
#include "webupdate/UpdateServer.h"
#include "widgets/QtHistoryExport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

namespace voltaro {

ApplicationShell::ApplicationShell()
    : m_bundle(QtBundle::locate()), m_powerService(SysfsPowerService::defaultRoot()),
      m_preferences(m_preferenceStore), m_mainWindow(m_bundle),
      m_welcomeWindow(m_bundle,
                      [this] { return m_mainWindow.ensureLoaded() ? m_mainWindow.window() : nullptr; }),
      m_dockIcon(m_bundle) {}

ApplicationShell::~ApplicationShell() = default;

int ApplicationShell::run() {
    if (!m_bundle.isValid()) {
        writeConsoleLine("Cannot find the application bundle (Voltaro.bundle) beside the executable");
        return 1;
    }
    // A second run only brings the first one's window forward; it touches nothing else.
    switch (m_singleInstance.claim()) {
    case QtSingleInstance::Role::Secondary:
        return 0;
    case QtSingleInstance::Role::Unavailable:
        writeConsoleLine("No safe folder for the instance lock (" +
                         m_singleInstance.unavailableReason().toStdString() +
                         "); running without the one-instance check");
        break;
    case QtSingleInstance::Role::Primary:
        break;
    }
    QObject::connect(&m_singleInstance, &QtSingleInstance::activationRequested,
                     [this] { m_mainWindow.makeKeyAndOrderFront(); });
    QObject::connect(&m_quitSignals, &QtQuitSignals::quitRequested, [] { QtApplication::quitEventLoop(); });

    QString error;
    if (!m_mainWindow.readInterface(&error)) {
        writeConsoleLine("Cannot load the interface: " + error.toStdString());
        return 1;
    }

    m_application = std::make_unique<QtApplication>(
        [this] { m_mainWindow.makeKeyAndOrderFront(); },
        [this] { return m_mainWindow.window() != nullptr && m_mainWindow.window()->isVisible(); });

    // With a system tray the program lives on when its window closes; without one, closing
    // the window is the way out, so it quits.
    const bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable();
    QApplication::setQuitOnLastWindowClosed(!trayAvailable);
    m_trayIcon = std::make_unique<QtTrayIcon>(
        [this] { m_mainWindow.makeKeyAndOrderFront(); }, [] { QtApplication::quitEventLoop(); },
        [this] { return m_readings ? m_readings->freshMenu() : std::nullopt; },
        [this] { showAbout(); });
    m_dockIcon.setTrayIcon(m_trayIcon->systemTrayIcon());
    m_trayIcon->systemTrayIcon()->setIcon(QtDockIcon::iconOf(m_dockIcon.standardIcon()));
    m_trayIcon->systemTrayIcon()->show();

    // Start at Login, in the tray menu and (once the window is built) in the File menu.
    m_startAtLogin = std::make_unique<QtStartAtLogin>(
        QtStartAtLogin::defaultAutostartFolder(), QGuiApplication::desktopFileName(),
        QCoreApplication::applicationFilePath(), [this](const QString& title, const QString& message) {
            QMainWindow* window = m_mainWindow.window();
            QMessageBox::warning(window != nullptr && window->isVisible() ? window : nullptr, title, message);
        });
    m_startAtLogin->attach(m_trayIcon->addStartAtLoginItem(), m_trayIcon->menu());

    m_tabView = std::make_unique<QtTabView>(m_mainWindow);
    m_printing = std::make_unique<QtPrinting>(nullptr, *m_mainWindow.logView(), *m_mainWindow.graphView());
    // The battery history on disk: the History tab's longer spans read it, the controller's
    // samples and sleeps go into it (below).
    m_historyStore = std::make_unique<HistoryStore>(HistoryStore::defaultFolder(), m_console);
    m_mainWindow.graphView()->setHistorySource(m_historyStore.get());
    AppController::initialize(m_preferences);
    m_controller = std::make_unique<AppController>(ControllerServices{
        .powerService = m_powerService,
        .clock = m_clock,
        .timerFactory = m_timerFactory,
        .logView = *m_mainWindow.logView(),
        .dockIcon = m_dockIcon,
        .application = *m_application,
        .preferences = m_preferences,
        .sampleHistory = m_mainWindow.graphView()->history(),
        .fileSystem = m_fileSystem,
        .welcomeWindow = m_welcomeWindow,
        .powerNotifications = m_powerNotifications,
        .tabView = *m_tabView,
        .printing = *m_printing,
    });
    // The tray's readings (time left, power, health) and the warnings before the battery runs
    // flat hear every reading the controller acts on; Preferences in both menus.
    m_readings = std::make_unique<TrayReadings>(m_powerService, *m_trayIcon);
    m_warnings = std::make_unique<BatteryWarningParts>(
        m_bundle, m_preferences, m_powerService, m_timerFactory, m_powerNotifications,
        [this] { return m_trayIcon->systemTrayIcon(); }, [this] { return m_readings->timeLeftText(); });
    // The status bars hear each reading after the tray (the listeners below): they carry the
    // estimate it has just made.
    m_statusBus = std::make_unique<QtStatusBus>(QDBusConnection::sessionBus());
    m_statusPublisher = std::make_unique<StatusPublisher>(
        *m_statusBus, [this] { return m_readings->timeLeft(); },
        [this] {
            const WarningSettings& settings = m_warnings->warnings().settings();
            return WarningLevels{settings.warningLevel, settings.criticalLevel};
        });
    // The peripherals' batteries are read along with the controller's readings, before the
    // tray hears of them, and reach the tray, their warnings and the status bars when they change.
    m_peripherals = std::make_unique<PeripheralMonitor>(
        m_powerService, std::vector<PeripheralListener*>{m_readings.get(), &m_warnings->peripheralWarnings(),
                                                         m_statusPublisher.get()});
    m_powerMenu = std::make_unique<PowerMenuParts>(*m_trayIcon, *m_readings, m_powerNotifications, *m_warnings);
    if (QString problem; !m_statusBus->publish(&problem))
        writeConsoleLine("The readings are not on the session bus: " + problem.toStdString());
    m_controller->setReadingListeners({m_peripherals.get(), m_readings.get(), &m_warnings->warnings(),
                                       &m_powerMenu->keepAwake(), m_statusPublisher.get()});
    // Bluetooth devices' batteries come from BlueZ's signals: nothing is polled for them.
    m_bluetooth = std::make_unique<BluezBatteries>(
        [this](PeripheralList batteries) { m_peripherals->bluetoothChanged(std::move(batteries)); });
    m_bluetooth->start();
    // Every sample and sleep is kept on disk; the tray and the sleep-drain notice hear of sleeps.
    m_historyKeeper = std::make_unique<HistoryKeeper>(
        *m_historyStore,
        HistoryKeeper::Platform{readSleepMode, [] { return readBatteryIdentity(SysfsPowerService::defaultRoot()); }},
        HistoryKeeper::keepDaysOf(m_preferences));
    m_historyKeeper->setSleepListeners({m_readings.get(), &m_warnings->sleepDrainWarning()});
    m_controller->setHistoryRecorder(m_historyKeeper.get());
    m_trayIcon->addPreferencesItem([this] { m_warnings->showPreferences(); });
    // The menu bar and the print dialog's parent come with the window, when it is first shown.
    m_mainWindow.setLoadedAction([this] {
        m_printing->setDialogParent(m_mainWindow.window());
        m_mainMenu = std::make_unique<QtMainMenu>(
            m_mainWindow,
            QtMainMenu::Commands{[this] { m_controller->print(); }, [this] { m_controller->clearLog(); },
                               [this] { m_controller->clearGraph(); }, [] { QtApplication::quitEventLoop(); },
                               [this](MenuAction action) { return m_controller->validateMenuItem(action); },
                               [this] { showAbout(); }});
        m_startAtLogin->attach(m_mainWindow.action("actionStartAtLogin"),
                               m_mainWindow.window()->findChild<QMenu*>(QStringLiteral("menuFile")));
        if (QAction* exportHistory = m_mainWindow.action("actionExportHistory"))
            QObject::connect(exportHistory, &QAction::triggered,
                             [this] { voltaro::exportHistory(m_mainWindow.window(), *m_mainWindow.graphView()); });
        if (QAction* preferences = m_mainWindow.action("actionPreferences"))
            QObject::connect(preferences, &QAction::triggered, [this] { m_warnings->showPreferences(); });
    });
    m_welcomeWindow.setDoneAction([this] { m_controller->doneWelcome(); });
    // Without a tray, closing the window quits: that is not a choice to start hidden next time,
    // which would leave Voltaro with nothing on screen at all.
    m_mainWindow.setWindowDelegate([this] { m_controller->windowDidBecomeKey(); },
                                   [this, trayAvailable] {
                                       if (trayAvailable)
                                           m_controller->windowWillClose();
                                   });

    if (!m_controller->awakeFromNib() || m_application->terminateRequested()) {
        m_controller->applicationWillTerminate();
        return 0;
    }
    QObject::connect(qApp, &QCoreApplication::aboutToQuit,
                     [this] { m_controller->applicationWillTerminate(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [this] { m_powerMenu->quit(); });
    // The launch finishes before the event loop's first pass, so a welcome window scheduled
    // during it comes up after the start lines, the first poll and the main window.
    m_controller->applicationDidFinishLaunching();
    m_historyKeeper->tellLastSleep(std::chrono::duration_cast<std::chrono::seconds>(
                                       m_clock.now().time_since_epoch()).count());
    listenForPowerSupplyMessages();
    return QApplication::exec();
}

void ApplicationShell::listenForPowerSupplyMessages() {
    m_eventReads = std::make_unique<EventReadScheduler>(m_timerFactory,
                                                        [this] { m_controller->updateAfterPowerSupplyEvent(); });
    std::string error;
    m_powerEvents = NetlinkPowerSupplyEvents::listen([this] { m_eventReads->messageArrived(); }, error);
    if (!m_powerEvents)
        writeConsoleLine("No power supply messages from the kernel (" + error +
                         "); the batteries are read every 5 seconds only");
}

void ApplicationShell::showAbout() {
    // The bundle's files are read here, at the first About, never at launch.
    if (!m_about)
        m_about = std::make_unique<AboutWindowParts>(
            m_bundle, makerContact(), [this] { return QtDockIcon::shownIconOf(m_dockIcon.standardIcon()); });
    m_about->panel().show();
}

} // namespace voltaro
