#pragma once

#include "powermode/PowerModeMenu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include <functional>
#include <optional>
#include <string>

namespace voltaro {

// The tray's Power Mode submenu on screen: radio items for the profiles, then the notes as
// items that only inform. Hidden while there is nothing to show. A click does not move the
// check by itself: it stays where the daemon says until the daemon says otherwise.
class QtPowerModeMenu final : public QObject {
    Q_OBJECT

public:
    using Choose = std::function<void(const std::string& profile)>;

    // `entry` is the submenu's entry in the tray menu; both outlive this object.
    QtPowerModeMenu(QMenu& submenu, QAction& entry, Choose choose);

    void show(const std::optional<PowerModeMenu>& menu);

private:
    void restoreChecks();

    QMenu& m_submenu;
    QAction& m_entry;
    Choose m_choose;
    QActionGroup* m_group = nullptr;
    std::optional<PowerModeMenu> m_shown;
};

} // namespace voltaro
