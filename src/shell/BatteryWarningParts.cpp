/*
 * Wires the battery warnings on this system. A notice goes to desktop notifications, which are
 * handed the fallback; the fallback tries the tray balloon and otherwise writes a console line.
 * The warnings policy gets the notifier and the logind power actions. The peripheral warnings
 * start from the policy's settings. The Preferences window, made at its first show, pushes each
 * change of settings to both.
 */
#include "BatteryWarningParts.h"

#include "system/Console.h"

#include <cstdlib>

namespace voltaro {

namespace {

// How long the tray's balloon stays.
constexpr int kBalloonMs = 15000;

} // namespace

BatteryWarningParts::BatteryWarningParts(const QtBundle& bundle, Preferences& preferences,
                                         PowerService& powerService, TimerFactory& timerFactory,
                                         const LogindPowerNotifications& logind,
                                         std::function<QSystemTrayIcon*()> trayIcon,
                                         BatteryWarnings::TimeLeftText timeLeft)
    : m_bundle(bundle), m_preferences(preferences), m_trayIcon(std::move(trayIcon)),
      m_fallback([this](const Notice& notice) { return showBalloon(notice); }, writeConsoleLine),
      m_notifications([this](const Notice& notice) { m_fallback.show(notice); },
                      [this] {
                          // m_warnings is built after m_notifications, so this callback checks it:
                          // a call before it exists does nothing.
                          if (m_warnings)
                              m_warnings->cancelCountdown();
                      }),
      m_powerActions(logind),
      m_warnings(std::make_unique<BatteryWarnings>(
          WarningServices{.powerService = powerService,
                          .timerFactory = timerFactory,
                          .notifier = m_notifications,
                          .powerActions = m_powerActions},
          WarningSettings::read(preferences), countdownFromEnvironment(), std::move(timeLeft))),
      m_peripheralWarnings(m_notifications, m_warnings->settings()), m_sleepDrainWarning(preferences, m_notifications) {}

BatteryWarningParts::~BatteryWarningParts() = default;

std::chrono::seconds BatteryWarningParts::countdownFromEnvironment() {
    // std::getenv gives null when the variable is unset, and countdownFromText is handed that null
    // as it is.
    return BatteryWarnings::countdownFromText(std::getenv(kCountdownVariable));
}

void BatteryWarningParts::showPreferences() {
    // The window is made once, at the first call; later calls show the same window.
    if (!m_preferencesWindow)
        m_preferencesWindow = std::make_unique<QtPreferencesWindow>(
            m_bundle, m_preferences, m_powerActions,
            [this](const WarningSettings& settings) {
                // Both the policy and the peripheral warnings get the same settings, so their
                // levels stay in step.
                m_warnings->setSettings(settings);
                m_peripheralWarnings.setSettings(settings);
            });
    m_preferencesWindow->show();
}

bool BatteryWarningParts::showBalloon(const Notice& notice) const {
    // A tray getter that is empty or gives null counts as no tray.
    QSystemTrayIcon* tray = m_trayIcon ? m_trayIcon() : nullptr;
    // False tells the fallback that no balloon was shown: the tray is hidden or the desktop has no
    // system tray.
    if (tray == nullptr || !tray->isVisible() || !QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    // Critical urgency shows the Critical icon and any other urgency shows Warning; the balloon
    // stays for 15000 ms.
    tray->showMessage(QString::fromStdString(notice.title), QString::fromStdString(notice.body),
                      notice.urgency == NoticeUrgency::Critical ? QSystemTrayIcon::Critical : QSystemTrayIcon::Warning,
                      kBalloonMs);
    return true;
}

} // namespace voltaro
