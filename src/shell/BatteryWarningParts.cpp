#include "BatteryWarningParts.h"

#include "Console.h"

#include <cstdlib>
#include <string>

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
      m_notifications([this](const Notice& notice) { fallBack(notice); },
                      [this] {
                          if (m_warnings)
                              m_warnings->cancelCountdown();
                      }),
      m_powerActions(logind),
      m_warnings(std::make_unique<BatteryWarnings>(
          WarningServices{powerService, timerFactory, m_notifications, m_powerActions},
          WarningSettings::read(preferences), countdownFromEnvironment(), std::move(timeLeft))) {}

BatteryWarningParts::~BatteryWarningParts() = default;

std::chrono::seconds BatteryWarningParts::countdownFromEnvironment() {
    const char* value = std::getenv(kCountdownVariable);
    if (value == nullptr)
        return BatteryWarnings::kCountdown;
    const std::string text(value);
    if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
        return BatteryWarnings::kCountdown;
    const int seconds = std::stoi(text);
    return seconds >= 1 && seconds <= 3600 ? std::chrono::seconds(seconds) : BatteryWarnings::kCountdown;
}

void BatteryWarningParts::showPreferences() {
    if (!m_preferencesWindow)
        m_preferencesWindow = std::make_unique<QtPreferencesWindow>(
            m_bundle, m_preferences, m_powerActions,
            [this](const WarningSettings& settings) { m_warnings->setSettings(settings); });
    m_preferencesWindow->show();
}

void BatteryWarningParts::fallBack(const Notice& notice) {
    const QString title = QString::fromStdString(notice.title);
    const QString body = QString::fromStdString(notice.body);
    QSystemTrayIcon* tray = m_trayIcon ? m_trayIcon() : nullptr;
    if (tray != nullptr && tray->isVisible() && QSystemTrayIcon::isSystemTrayAvailable()) {
        tray->showMessage(title, body,
                          notice.urgency == NoticeUrgency::Critical ? QSystemTrayIcon::Critical
                                                                    : QSystemTrayIcon::Warning,
                          kBalloonMs);
        return;
    }
    std::string line = notice.title + ": " + notice.body;
    for (char& character : line)
        if (character == '\n')
            character = ' ';
    writeConsoleLine(line);
}

} // namespace voltaro
