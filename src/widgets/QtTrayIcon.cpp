/*
 * Builds the tray icon's context menu once and keeps it. The constructor lays out the readings
 * separator, Show, the optional About and Quit; later calls slot in the power section, Preferences
 * and Start at Login items in front of fixed anchor entries. Readings arrive through showReadings,
 * either pushed from outside or pulled from the lines source each time the menu is about to show.
 * They reuse a growing pool of actions that are hidden rather than removed. Each setter compares
 * the current value first, so unchanged readings leave the actions untouched.
 */
#include "QtTrayIcon.h"

#include <QCoreApplication>

namespace voltaro {

namespace {

constexpr const char* kToolTip = "Voltaro";

// These helpers touch a QAction only when the value differs from what it already holds.
void setTextIfChanged(QAction* action, const QString& text) {
    if (action->text() != text)
        action->setText(text);
}

void setSeparatorIfChanged(QAction* action, bool separator) {
    if (action->isSeparator() != separator)
        action->setSeparator(separator);
}

void setVisibleIfChanged(QAction* action, bool visible) {
    if (action->isVisible() != visible)
        action->setVisible(visible);
}

} // namespace

QtTrayIcon::QtTrayIcon(std::function<void()> showMainWindow, std::function<void()> quit,
                       LinesSource freshLines, std::function<void()> showAbout)
    : m_showAction(QCoreApplication::translate("TrayMenu", "Show Voltaro")),
      m_aboutAction(QCoreApplication::translate("TrayMenu", "About Voltaro")),
      m_quitAction(QCoreApplication::translate("TrayMenu", "Quit")), m_freshLines(std::move(freshLines)) {
    m_trayIcon.setToolTip(QString::fromUtf8(kToolTip));
    // showMainWindow is copied here for the Show item and only moved into the activation lambda
    // further down, so this connect must come before that move.
    QObject::connect(&m_showAction, &QAction::triggered, showMainWindow);
    QObject::connect(&m_quitAction, &QAction::triggered, std::move(quit));
    // The readings separator is the anchor that reading entries are inserted before, which keeps
    // the readings at the top. It stays hidden until there is at least one reading.
    m_readingsSeparator = m_menu.addSeparator();
    m_readingsSeparator->setVisible(false);
    m_menu.addAction(&m_showAction);
    // Without an About command, m_aboutAction is still constructed but never added to the menu.
    if (showAbout) {
        QObject::connect(&m_aboutAction, &QAction::triggered, std::move(showAbout));
        m_menu.addAction(&m_aboutAction);
    }
    m_menu.addAction(&m_quitAction);
    // Passing this as the context ends the connection when the tray icon is destroyed.
    QObject::connect(&m_menu, &QMenu::aboutToShow, this, &QtTrayIcon::refreshReadings);
    m_trayIcon.setContextMenu(&m_menu);
    QObject::connect(&m_trayIcon, &QSystemTrayIcon::activated,
                     [showMainWindow = std::move(showMainWindow)](QSystemTrayIcon::ActivationReason reason) {
                         // Only a plain click or a double click opens the window; every other
                         // activation reason is ignored.
                         if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                             showMainWindow();
                     });
}

void QtTrayIcon::refreshReadings() {
    // With no lines source the menu keeps whatever the last showReadings call set. A source that
    // returns nullopt hides every reading.
    if (m_freshLines)
        showReadings(m_freshLines());
}

void QtTrayIcon::showReadings(const std::optional<std::vector<TrayLine>>& readings) {
    // Both nullopt and an empty list give count 0, which hides every reading entry and the
    // readings separator.
    const std::size_t count = readings ? readings->size() : 0;
    // The pool only grows. With 3 actions and 5 readings, two are added here. With 5 actions and 2
    // readings, nothing is added and entries 2 to 4 are hidden below.
    while (m_readingActions.size() < count) {
        // No action: the readings only inform, and choosing one does nothing. They stay
        // enabled so they read as clearly as the rest of the menu. The menu owns them.
        auto* action = new QAction(&m_menu);
        // Inserting before the separator places each new entry after the earlier readings, so menu
        // order matches index order.
        m_menu.insertAction(m_readingsSeparator, action);
        m_readingActions.push_back(action);
    }
    for (std::size_t index = 0; index < m_readingActions.size(); ++index) {
        QAction* action = m_readingActions[index];
        if (index >= count) {
            setVisibleIfChanged(action, false);
            continue;
        }
        const TrayLine& item = (*readings)[index];
        // Separator state and text are set before the entry is made visible, so a reused hidden
        // entry is already up to date when it appears.
        setSeparatorIfChanged(action, item.isSeparator);
        setTextIfChanged(action, item.isSeparator ? QString() : QString::fromStdString(item.title));
        setVisibleIfChanged(action, true);
    }
    setVisibleIfChanged(m_readingsSeparator, count > 0);
}

void QtTrayIcon::showToolTip(const std::string& text) {
    const QString toolTip = QString::fromStdString(text);
    // QSystemTrayIcon passes every call on to the tray (a D-Bus signal for a
    // StatusNotifierItem host), changed or not.
    if (m_trayIcon.toolTip() != toolTip)
        m_trayIcon.setToolTip(toolTip);
}

void QtTrayIcon::setPreferencesAction(QAction* action) {
    // Replacing only takes the previous item out of the menu; the menu does not own it.
    if (m_preferencesAction != nullptr)
        m_menu.removeAction(m_preferencesAction);
    m_preferencesAction = action;
    if (action != nullptr)
        m_menu.insertAction(m_startAtLoginAction != nullptr ? m_startAtLoginAction : &m_quitAction, action);
}

// Members are destroyed in reverse declaration order, so the owned actions and the power menu go
// before m_menu. The reading actions are the menu's children and go with it.
QtTrayIcon::~QtTrayIcon() = default;

void QtTrayIcon::addPreferencesItem(std::function<void()> open) {
    m_ownPreferencesAction = std::make_unique<QAction>(QCoreApplication::translate("TrayMenu", "Preferences…"));
    QObject::connect(m_ownPreferencesAction.get(), &QAction::triggered, std::move(open));
    setPreferencesAction(m_ownPreferencesAction.get());
}

QAction* QtTrayIcon::addStartAtLoginItem() {
    m_ownStartAtLoginAction = std::make_unique<QAction>(QCoreApplication::translate("TrayMenu", "Start at Login"));
    setStartAtLoginAction(m_ownStartAtLoginAction.get());
    return m_ownStartAtLoginAction.get();
}

QAction* QtTrayIcon::addKeepAwakeItem() {
    m_ownKeepAwakeAction = std::make_unique<QAction>(QCoreApplication::translate("TrayMenu", "Keep Awake"));
    m_ownKeepAwakeAction->setCheckable(true);
    addPowerSectionAction(m_ownKeepAwakeAction.get());
    return m_ownKeepAwakeAction.get();
}

QMenu* QtTrayIcon::addPowerModeMenu() {
    m_powerModeMenu = std::make_unique<QMenu>(QCoreApplication::translate("TrayMenu", "Power Mode"));
    // The submenu's own menu action is what sits in the tray menu. It stays hidden until the
    // caller fills the submenu and shows it.
    m_powerModeMenu->menuAction()->setVisible(false);
    addPowerSectionAction(m_powerModeMenu->menuAction());
    return m_powerModeMenu.get();
}

QAction* QtTrayIcon::addChargeLimitItem() {
    // Made with no text; the caller gives it a text and makes it visible.
    m_ownChargeLimitAction = std::make_unique<QAction>();
    m_ownChargeLimitAction->setCheckable(true);
    m_ownChargeLimitAction->setVisible(false);
    addPowerSectionAction(m_ownChargeLimitAction.get());
    return m_ownChargeLimitAction.get();
}

void QtTrayIcon::addPowerSectionAction(QAction* action) {
    // The first power entry creates the separator just above Show. Each later entry is inserted
    // before that separator, so entries keep the order in which they were added.
    if (m_powerSeparator == nullptr)
        m_powerSeparator = m_menu.insertSeparator(&m_showAction);
    m_menu.insertAction(m_powerSeparator, action);
}

void QtTrayIcon::setStartAtLoginAction(QAction* action) {
    if (m_startAtLoginAction != nullptr)
        m_menu.removeAction(m_startAtLoginAction);
    m_startAtLoginAction = action;
    if (action != nullptr)
        m_menu.insertAction(&m_quitAction, action);
}

} // namespace voltaro
