/*
 * Tests how QtMainMenu wires its commands onto a loaded QtMainWindow. commands() supplies
 * callbacks that record their names in `ran`, plus a validator that counts its calls and enables
 * Print, Clear Log and Clear Graph only while the window is visible, keeping MenuAction::Other
 * always enabled. The cases check the menu bar's titles, items and shortcuts, that About runs
 * whether or not the window shows, that the window commands follow visibility and do nothing while
 * disabled, and that opening the File menu validates again.
 */
#include "widgets/QtMainMenu.h"

#include "widgets/QtMainWindow.h"

#include "QtTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

class QtMainMenuTest : public ::testing::Test {
protected:
    // Each test needs a loaded window; a failed load ends the test here with the error.
    void SetUp() override {
        QString error;
        ASSERT_TRUE(shell.load(&error)) << error.toStdString();
    }

    // The controller's rule, so that the wiring can be watched: the three window commands
    // follow the window's visibility.
    QtMainMenu::Commands commands() {
        // The lambdas are listed in the order of QtMainMenu::Commands' members: print, clear log,
        // clear graph, quit, validator, about.
        return {[this] { ran.push_back("print"); },
                [this] { ran.push_back("clearLog"); },
                [this] { ran.push_back("clearGraph"); },
                [this] { ran.push_back("quit"); },
                [this](MenuAction action) {
                    ++validations;
                    // MenuAction::Other is always enabled; every other action depends on whether
                    // the window is visible.
                    return action == MenuAction::Other || shell.window()->isVisible();
                },
                [this] { ran.push_back("showAbout"); }};
    }

    // Order: Print, Clear Log, Clear Graph.
    std::vector<bool> enabledStates() const {
        return {shell.action("actionPrint")->isEnabled(), shell.action("actionClearLog")->isEnabled(),
                shell.action("actionClearGraph")->isEnabled()};
    }

    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    std::vector<std::string> ran;
    int validations = 0;
};

TEST_F(QtMainMenuTest, MenuBarHasFileEditAndHelp) {
    QtMainMenu menu(shell, commands());
    std::vector<std::string> layout;
    for (const QAction* title : shell.window()->menuBar()->actions()) {
        layout.push_back(title->text().toStdString() + ":");
        for (const QAction* item : title->menu()->actions())
            layout.push_back(item->isSeparator() ? "---"
                                                 : item->text().toStdString() + " " +
                                                       item->shortcut().toString().toStdString());
    }
    // Items without a shortcut end in a space, because their empty shortcut text is appended after
    // it; "---" marks a separator.
    EXPECT_EQ(layout, (std::vector<std::string>{"&File:", "&Print… Ctrl+P", "&Export History… Ctrl+E", "---",
                                                "&Start at Login ", "---", "&Quit Ctrl+Q", "&Edit:", "Clear &Log ",
                                                "Clear &Graph ", "---", "&Preferences… Ctrl+,", "&Help:", "&About Voltaro "}));
    // About Voltaro works whether the window shows or not (the tray has the same item).
    EXPECT_TRUE(shell.action("actionAbout")->isEnabled());
    // Triggered while the window is still hidden, yet showAbout still runs.
    shell.action("actionAbout")->trigger();
    shell.makeKeyAndOrderFront();
    EXPECT_TRUE(shell.action("actionAbout")->isEnabled());
    EXPECT_EQ(ran, std::vector<std::string>{"showAbout"});
}

TEST_F(QtMainMenuTest, WindowCommandsFollowTheWindowAndRunOnlyWhileEnabled) {
    QtMainMenu menu(shell, commands());
    // The window is hidden right after loading, so all three are disabled.
    EXPECT_EQ(enabledStates(), (std::vector<bool>{false, false, false})); // hidden at launch

    shell.makeKeyAndOrderFront();
    EXPECT_EQ(enabledStates(), (std::vector<bool>{true, true, true}));
    // Quit is not one of the three window commands, but it is triggered here as well and recorded.
    for (const char* name : {"actionPrint", "actionClearLog", "actionClearGraph", "actionQuit"})
        shell.action(name)->trigger();
    EXPECT_EQ(ran, (std::vector<std::string>{"print", "clearLog", "clearGraph", "quit"}));

    shell.window()->hide();
    EXPECT_EQ(enabledStates(), (std::vector<bool>{false, false, false}));
    ran.clear();
    // A disabled QAction does not emit triggered, so nothing is recorded.
    shell.action("actionPrint")->trigger(); // as its shortcut would
    EXPECT_TRUE(ran.empty());

    // Each menu asks again as it opens.
    const int before = validations;
    QMenu* file = shell.window()->menuBar()->findChild<QMenu*>(QStringLiteral("menuFile"));
    ASSERT_NE(file, nullptr);
    // Emitting aboutToShow stands in for opening the menu, which must call the validator exactly
    // three more times.
    Q_EMIT file->aboutToShow();
    EXPECT_EQ(validations, before + 3);
}

} // namespace
} // namespace voltaro
