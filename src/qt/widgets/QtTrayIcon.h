#pragma once

#include "DockMenu.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <optional>
#include <vector>

namespace voltaro {

// The icon in the desktop's system tray: a click shows the main window. Its menu is built
// afresh each time it is about to show: the live readings of the dock menu (items with no
// action, so they only inform), a separator, then "Show Voltaro", "About Voltaro" when there
// is an About command, the Preferences and Start at Login items when there are, and "Quit". Without
// readings it holds only the last ones.
class QtTrayIcon final : public QObject {
    Q_OBJECT

public:
    using DockMenuSource = std::function<std::optional<std::vector<DockMenuItem>>()>;

    QtTrayIcon(std::function<void()> showMainWindow, std::function<void()> quit, DockMenuSource dockMenu = {},
             std::function<void()> showAbout = {});

    QSystemTrayIcon* systemTrayIcon() { return &m_trayIcon; }
    QMenu* menu() { return &m_menu; }
    // The checkable Start at Login item (not owned; null for none).
    void setStartAtLoginAction(QAction* action);
    // The Preferences item (not owned; null for none).
    void setPreferencesAction(QAction* action);

private:
    void rebuildMenu();

    QSystemTrayIcon m_trayIcon;
    QMenu m_menu;
    QAction m_showAction;
    QAction m_aboutAction;
    QAction m_quitAction;
    DockMenuSource m_dockMenu;
    bool m_hasAbout;
    QAction* m_startAtLoginAction = nullptr;
    QAction* m_preferencesAction = nullptr;
};

} // namespace voltaro
