/*
 * Builds the tray icon's context menu in this order: the dock-menu readings if there are any, then
 * Show, About when a callback was given, Preferences and Start at Login when set, and Quit. The
 * menu is rebuilt before each opening, so the readings are fresh, and again whenever an optional
 * action is set. A click or double click on the icon shows the main window.
 */
#include "QtTrayIcon.h"

namespace voltaro {

QtTrayIcon::QtTrayIcon(std::function<void()> showMainWindow, std::function<void()> quit, DockMenuSource dockMenu,
                   std::function<void()> showAbout)
    : m_showAction(QStringLiteral("Show Voltaro")), m_aboutAction(QStringLiteral("About Voltaro")),
      m_quitAction(QStringLiteral("Quit")), m_dockMenu(std::move(dockMenu)), m_hasAbout(bool(showAbout)) {
    m_trayIcon.setToolTip(QStringLiteral("Voltaro"));
    QObject::connect(&m_showAction, &QAction::triggered, showMainWindow);
    QObject::connect(&m_quitAction, &QAction::triggered, std::move(quit));
    // m_hasAbout also decides whether rebuildMenu adds the About action.
    if (m_hasAbout)
        QObject::connect(&m_aboutAction, &QAction::triggered, std::move(showAbout));
    rebuildMenu();
    QObject::connect(&m_menu, &QMenu::aboutToShow, this, &QtTrayIcon::rebuildMenu);
    m_trayIcon.setContextMenu(&m_menu);
    QObject::connect(&m_trayIcon, &QSystemTrayIcon::activated,
                     [showMainWindow = std::move(showMainWindow)](QSystemTrayIcon::ActivationReason reason) {
                         if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                             showMainWindow();
                     });
}

void QtTrayIcon::rebuildMenu() {
    // clear() deletes the readings' actions, which the menu owns, and only detaches ours.
    m_menu.clear();
    const std::optional<std::vector<DockMenuItem>> readings = m_dockMenu ? m_dockMenu() : std::nullopt;
    if (readings) {
        for (const DockMenuItem& item : *readings) {
            if (item.isSeparator) {
                m_menu.addSeparator();
                continue;
            }
            // No action: the readings only inform, and choosing one does nothing. They stay
            // enabled so they read as clearly as the rest of the menu.
            m_menu.addAction(QString::fromStdString(item.title));
        }
        // The separator is added only after actual readings, so an empty list leaves no lone
        // separator at the top.
        if (!readings->empty())
            m_menu.addSeparator();
    }
    m_menu.addAction(&m_showAction);
    if (m_hasAbout)
        m_menu.addAction(&m_aboutAction);
    if (m_preferencesAction != nullptr)
        m_menu.addAction(m_preferencesAction);
    if (m_startAtLoginAction != nullptr)
        m_menu.addAction(m_startAtLoginAction);
    m_menu.addAction(&m_quitAction);
}

void QtTrayIcon::setStartAtLoginAction(QAction* action) {
    m_startAtLoginAction = action;
    rebuildMenu();
}

void QtTrayIcon::setPreferencesAction(QAction* action) {
    m_preferencesAction = action;
    rebuildMenu();
}

} // namespace voltaro
