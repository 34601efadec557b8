#pragma once

#include "warnings/BatteryWarnings.h"
#include "warnings/NoticeFallback.h"
#include "warnings/PeripheralWarnings.h"
#include "warnings/SleepDrainWarning.h"
#include "desktop/FreedesktopNotifications.h"
#include "desktop/LogindPowerActions.h"
#include "desktop/QtBundle.h"
#include "widgets/QtPreferencesWindow.h"

#include <QSystemTrayIcon>

#include <chrono>
#include <functional>
#include <memory>

namespace voltaro {

// The battery warnings' real parts on this system, wired together: the policy, desktop
// notifications (falling back to the tray's balloon, else a console line), logind for the
// critical action, and the Preferences window, built when first opened. Made at launch:
// until a warning is due none of them touches a bus or a file.
class BatteryWarningParts {
public:
    // How long the countdown before the critical action runs, in whole seconds. Unset or not a number from 1 to 3600: 60 s.
    static constexpr const char* kCountdownVariable = "VOLTARO_CRITICAL_COUNTDOWN_SECONDS";

    // `trayIcon` gives the tray icon for the fallback (null for none). Everything handed in
    // must outlive the parts.
    // `timeLeft` gives the estimated time left that the battery notices tell.
    BatteryWarningParts(const QtBundle& bundle, Preferences& preferences, PowerService& powerService,
                        TimerFactory& timerFactory, const LogindPowerNotifications& logind,
                        std::function<QSystemTrayIcon*()> trayIcon, BatteryWarnings::TimeLeftText timeLeft);
    ~BatteryWarningParts();

    BatteryWarnings& warnings() { return *m_warnings; }
    // Where notices go: desktop notifications, else the fallback.
    WarningNotifier& notifier() { return m_notifications; }
    PeripheralWarnings& peripheralWarnings() { return m_peripheralWarnings; }
    SleepDrainWarning& sleepDrainWarning() { return m_sleepDrainWarning; }
    void showPreferences();

    // The countdown the environment asks for.
    static std::chrono::seconds countdownFromEnvironment();

private:
    bool showBalloon(const Notice& notice) const;

    const QtBundle& m_bundle;
    Preferences& m_preferences;
    std::function<QSystemTrayIcon*()> m_trayIcon;
    NoticeFallback m_fallback;
    FreedesktopNotifications m_notifications;
    LogindPowerActions m_powerActions;
    std::unique_ptr<BatteryWarnings> m_warnings;
    PeripheralWarnings m_peripheralWarnings;
    SleepDrainWarning m_sleepDrainWarning;
    std::unique_ptr<QtPreferencesWindow> m_preferencesWindow;
};

} // namespace voltaro
