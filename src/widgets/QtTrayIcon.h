#pragma once

#include "tray/TrayLine.h"
#include "tray/StatusDisplay.h"

#include <QAction>
#include <QMenu>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace voltaro {

// The icon in the desktop's system tray: a click shows the main window. Its menu holds the
// live readings (items with no action, so they only inform), a separator, the power section
// (Keep Awake and the like) and a separator when there is one, then "Show
// Voltaro", "About Voltaro" when there is an About command, the Preferences and Start at Login
// items when there are, and "Quit"; without readings, only the last ones.
//
// The menu is built once and kept: new readings change the texts of its entries in place, and
// entries not needed now are hidden, not removed. So the entries keep their ids, and a
// StatusNotifierItem host that reads the menu over D-Bus before it ever shows it gets the whole
// menu as it is now. A text, a tooltip or a visibility is only set when it changed: an
// unchanged reading costs no repaint and no D-Bus message. The readings are also asked for
// afresh each time the menu is about to show.
class QtTrayIcon final : public QObject, public StatusDisplay {
    Q_OBJECT

public:
    using LinesSource = std::function<std::optional<std::vector<TrayLine>>()>;

    QtTrayIcon(std::function<void()> showMainWindow, std::function<void()> quit, LinesSource freshLines = {},
               std::function<void()> showAbout = {});
    ~QtTrayIcon() override;

    QSystemTrayIcon* systemTrayIcon() { return &m_trayIcon; }
    QMenu* menu() { return &m_menu; }
    // The checkable Start at Login item (not owned; null for none).
    void setStartAtLoginAction(QAction* action);
    // The Preferences item (not owned; null for none).
    void setPreferencesAction(QAction* action);
    // The tray's own Preferences item, which calls `open`.
    void addPreferencesItem(std::function<void()> open);
    // The tray's own checkable Start at Login item, for the switch to attach to.
    QAction* addStartAtLoginItem();
    // The tray's own checkable Keep Awake item, in the power section after the readings.
    QAction* addKeepAwakeItem();
    // The tray's own Power Mode submenu, in the power section, hidden until filled.
    QMenu* addPowerModeMenu();
    // The tray's own checkable item that switches the charge limit, in the power section, hidden.
    QAction* addChargeLimitItem();

    void showReadings(const std::optional<std::vector<TrayLine>>& readings) override;
    void showToolTip(const std::string& text) override;

private:
    void refreshReadings();
    // Puts `action` at the end of the power section (Power Mode, Keep Awake, the charge limit),
    // which a separator parts from Show Voltaro.
    void addPowerSectionAction(QAction* action);

    QSystemTrayIcon m_trayIcon;
    QMenu m_menu;
    // The entries of the readings, in menu order; those beyond the readings of now are hidden.
    std::vector<QAction*> m_readingActions;
    QAction* m_readingsSeparator;
    QAction* m_powerSeparator = nullptr; // made with the power section's first entry
    QAction m_showAction;
    QAction m_aboutAction;
    QAction m_quitAction;
    LinesSource m_freshLines;
    std::unique_ptr<QAction> m_ownPreferencesAction;
    std::unique_ptr<QAction> m_ownStartAtLoginAction;
    std::unique_ptr<QAction> m_ownKeepAwakeAction;
    std::unique_ptr<QMenu> m_powerModeMenu;
    std::unique_ptr<QAction> m_ownChargeLimitAction;
    QAction* m_startAtLoginAction = nullptr;
    QAction* m_preferencesAction = nullptr;
};

} // namespace voltaro
