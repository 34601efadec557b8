/*
 * Connects the main window's menu actions to the caller's commands and keeps three of them enabled
 * as `validate` says. The constructor connects the actions by object name, hooks each menu's
 * aboutToShow and the window's show and hide events to validateItems, then validates once. Actions
 * are looked up in the built window, so a menu made before the window is loaded connects and
 * validates nothing.
 */
#include "QtMainMenu.h"

#include "QtMainWindow.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

namespace voltaro {

namespace {

struct ValidatedItem {
    const char* name;
    MenuAction action;
};
// The items whose enabled state follows `validate`; Quit and About are left as the form sets them.
constexpr ValidatedItem kValidatedItems[] = {
    {"actionPrint", MenuAction::Print},
    {"actionClearLog", MenuAction::ClearLog},
    {"actionClearGraph", MenuAction::ClearGraph},
};

// A missing action or an empty command is skipped. The action is the connection's context, so the
// connection ends with the action.
void connectItem(const QtMainWindow& window, const char* name, const std::function<void()>& command) {
    if (QAction* action = window.action(name); action && command)
        QObject::connect(action, &QAction::triggered, action, [command] { command(); });
}

} // namespace

QtMainMenu::QtMainMenu(QtMainWindow& window, Commands commands)
    : m_window(window), m_commands(std::move(commands)) {
    connectItem(m_window, "actionPrint", m_commands.print);
    connectItem(m_window, "actionClearLog", m_commands.clearLog);
    connectItem(m_window, "actionClearGraph", m_commands.clearGraph);
    connectItem(m_window, "actionQuit", m_commands.quit);
    connectItem(m_window, "actionAbout", m_commands.showAbout);
    if (QMainWindow* mainWindow = m_window.window()) {
        for (QMenu* menu : mainWindow->menuBar()->findChildren<QMenu*>())
            connect(menu, &QMenu::aboutToShow, this, &QtMainMenu::validateItems);
        mainWindow->installEventFilter(this);
    }
    validateItems();
}

QtMainMenu::~QtMainMenu() {
    if (QMainWindow* mainWindow = m_window.window())
        mainWindow->removeEventFilter(this);
}

void QtMainMenu::validateItems() {
    for (const ValidatedItem& item : kValidatedItems) {
        if (QAction* action = m_window.action(item.name))
            action->setEnabled(m_commands.validate && m_commands.validate(item.action));
    }
}

bool QtMainMenu::eventFilter(QObject* watched, QEvent* event) {
    // Any other event or object passes through without validating.
    if (watched == m_window.window() && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
        validateItems();
    return QObject::eventFilter(watched, event);
}

} // namespace voltaro
