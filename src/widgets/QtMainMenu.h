#pragma once

#include "app/MenuAction.h"

#include <QObject>

#include <functional>

class QAction;

namespace voltaro {

class QtMainWindow;

// The main window's menu bar (laid out in MainWindow.ui):
//   File: Print… (Ctrl+P), Start at Login, Quit (Ctrl+Q)
//   Edit: Clear Log, Clear Graph, Preferences… (Ctrl+,)
//   Help: About Voltaro
// Connects the items to their commands and keeps Print, Clear Log and Clear Graph enabled
// as `validate` says: each time a menu is about to show and whenever the window is shown or
// hidden, so their shortcuts follow too. Start at Login and Preferences are connected by their
// owners.
class QtMainMenu final : public QObject {
    Q_OBJECT

public:
    struct Commands {
        std::function<void()> print;
        std::function<void()> clearLog;
        std::function<void()> clearGraph;
        std::function<void()> quit;
        std::function<bool(MenuAction)> validate;
        std::function<void()> showAbout;
    };

    QtMainMenu(QtMainWindow& window, Commands commands);
    ~QtMainMenu() override;

    // Asks `validate` about each item again.
    void validateItems();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtMainWindow& m_window;
    Commands m_commands;
};

} // namespace voltaro
