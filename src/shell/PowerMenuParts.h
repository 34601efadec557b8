#pragma once

#include "BatteryWarningParts.h"
#include "desktop/LogindPowerNotifications.h"
#include "desktop/DBusChargeThreshold.h"
#include "desktop/DBusPowerProfiles.h"
#include "desktop/LogindSleepInhibitor.h"
#include "keepawake/KeepAwake.h"
#include "powermode/ChargeLimitSwitch.h"
#include "powermode/PowerMode.h"
#include "tray/TrayReadings.h"
#include "widgets/QtPowerModeMenu.h"
#include "widgets/QtTrayIcon.h"

#include <memory>

namespace voltaro {

// The tray menu's power section, wired together: the Power Mode submenu and the
// power-profiles daemon, the Keep Awake item and its logind inhibitor, and UPower's switch of
// the charge limit. Everything handed in
// must outlive the parts.
class PowerMenuParts {
public:
    PowerMenuParts(QtTrayIcon& trayIcon, TrayReadings& readings, const LogindPowerNotifications& logind,
                   BatteryWarningParts& warnings);
    ~PowerMenuParts();

    // Hears the readings, to let Keep Awake go at the critical level.
    ReadingListener& keepAwake() { return *m_keepAwake; }
    // The program quits: nothing is held past it.
    void quit();

private:
    DBusPowerProfiles m_powerProfiles;
    std::unique_ptr<QtPowerModeMenu> m_powerModeMenu;
    std::unique_ptr<PowerMode> m_powerMode;
    LogindSleepInhibitor m_sleepInhibitor;
    std::unique_ptr<KeepAwake> m_keepAwake;
    DBusChargeThreshold m_chargeThreshold;
    std::unique_ptr<ChargeLimitSwitch> m_chargeLimit;
};

} // namespace voltaro
