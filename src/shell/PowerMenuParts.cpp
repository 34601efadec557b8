/*
 * Builds the tray's power section in the constructor. Each item is added to the tray menu, and the
 * object behind it is given a callback that updates the item. The item's triggered signal is then
 * connected to that object. Each connection's context is one of these parts' own members, so the
 * connection ends when that member is destroyed.
 */
#include "PowerMenuParts.h"

namespace voltaro {

PowerMenuParts::PowerMenuParts(QtTrayIcon& trayIcon, TrayReadings& readings, const LogindPowerNotifications& logind,
                               BatteryWarningParts& warnings)
    : m_sleepInhibitor(logind) {
    QMenu* powerModeMenu = trayIcon.addPowerModeMenu();
    // The choice callback calls m_powerMode, which is made on the next step, and m_powerMode shows
    // its menu through m_powerModeMenu, so each of the two needs the other.
    m_powerModeMenu = std::make_unique<QtPowerModeMenu>(*powerModeMenu, *powerModeMenu->menuAction(),
                                                        [this](const std::string& profile) { m_powerMode->choose(profile); });
    m_powerMode = std::make_unique<PowerMode>(
        m_powerProfiles, [this](const std::optional<PowerModeMenu>& menu) { m_powerModeMenu->show(menu); });

    QAction* keepAwakeItem = trayIcon.addKeepAwakeItem();
    m_keepAwake = std::make_unique<KeepAwake>(
        m_sleepInhibitor, warnings.notifier(), [&warnings] { return warnings.warnings().settings().criticalLevel; },
        [keepAwakeItem, &readings](bool on) {
            // The check mark and the tray readings change together, so both agree on Keep Awake.
            keepAwakeItem->setChecked(on);
            readings.setKeptAwake(on);
        });
    // Only the person's own choice: setChecked() above does not come back here.
    QObject::connect(keepAwakeItem, &QAction::triggered, &m_sleepInhibitor,
                     [this](bool checked) { m_keepAwake->setOn(checked); });

    QAction* chargeLimitItem = trayIcon.addChargeLimitItem();
    m_chargeLimit = std::make_unique<ChargeLimitSwitch>(
        m_chargeThreshold, [chargeLimitItem](const std::optional<ChargeLimitSwitch::Item>& item) {
            // With no item the entry is hidden, and its text and check are left as they were.
            chargeLimitItem->setVisible(item.has_value());
            if (!item)
                return;
            chargeLimitItem->setText(QString::fromStdString(item->title));
            chargeLimitItem->setChecked(item->checked);
        });
    // The tray's menu and items outlive these parts: the connections end with them.
    QObject::connect(chargeLimitItem, &QAction::triggered, &m_chargeThreshold,
                     [this](bool checked) { m_chargeLimit->choose(checked); });
    // The switch hears each time the tray menu is about to show.
    QObject::connect(trayIcon.menu(), &QMenu::aboutToShow, &m_chargeThreshold, [this] { m_chargeLimit->menuAboutToShow(); });
}

PowerMenuParts::~PowerMenuParts() = default;

void PowerMenuParts::quit() {
    // Keep Awake is turned off at quit, so the sleep inhibitor is not held past the program.
    m_keepAwake->setOn(false);
}

} // namespace voltaro
