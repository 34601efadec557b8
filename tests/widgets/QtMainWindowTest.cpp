/*
 * Tests for the main window shell, each built from a QtBundle over a bundle directory. load()
 * reads the interface file and builds the window at once. readInterface() only reads it, and the
 * first makeKeyAndOrderFront() builds the window around views that already exist. The tests check
 * the loaded tabs, views and actions, the rejection of a missing or incomplete interface file, the
 * delegate callbacks for activation and closing, and that menus, tabs and menu items get distinct
 * keyboard mnemonics. Results are observed only through the shell's accessors: window, tabView,
 * logView, graphView and action.
 */
#include "widgets/QtMainWindow.h"

#include "views/GraphView.h"
#include "views/QtLogTextView.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace voltaro {
namespace {

TEST(QtMainWindowTest, LoadsTheWindowWithItsTabsAndViews) {
    // The bundle directory comes from a build-time macro; on failure load() fills error, which the
    // assertion message prints.
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(shell.load(&error)) << error.toStdString();
    EXPECT_FALSE(shell.window()->isVisible()); // shown only when the launch says so
    ASSERT_EQ(shell.tabView()->count(), 2);
    EXPECT_EQ(shell.tabView()->widget(0)->objectName(), QStringLiteral("log"));
    EXPECT_EQ(shell.tabView()->widget(1)->objectName(), QStringLiteral("history"));
    // The log is our own line view, with the name the .ui gives it for assistive tools.
    EXPECT_EQ(shell.logView()->objectName(), QStringLiteral("logView"));
    EXPECT_EQ(shell.logView()->accessibleName(), QStringLiteral("Event log"));
    EXPECT_EQ(shell.logView()->focusPolicy(), Qt::StrongFocus);
    // The graph view's history is capped at 1024 samples.
    EXPECT_EQ(shell.graphView()->history().maxSampleCount(), 1024);
    ASSERT_NE(shell.action("actionQuit"), nullptr);
    EXPECT_EQ(shell.action("actionQuit")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

// A bundle whose Resources folder is empty has no MainWindow.ui, so load fails and the error names
// the missing file.
TEST(QtMainWindowTest, ReportsAMissingOrBrokenInterfaceFile) {
    QTemporaryDir bundle;
    ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Resources")));
    QtMainWindow missing{QtBundle(bundle.path())};
    QString error;
    EXPECT_FALSE(missing.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("MainWindow.ui"))) << error.toStdString();

    // The same file, now present but with a plain QWidget as its root instead of a main window,
    // must also fail and leave no window behind.
    QFile broken(bundle.path() + QStringLiteral("/Resources/MainWindow.ui"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<ui version=\"4.0\"><widget class=\"QWidget\" name=\"x\"/></ui>");
    broken.close();
    QtMainWindow wrong{QtBundle(bundle.path())};
    EXPECT_FALSE(wrong.load(&error));
    EXPECT_EQ(wrong.window(), nullptr);

    // A main window that takes the log view but lacks the rest: the half-built window goes,
    // and the views the controller writes to stay whole.
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The customwidgets block declares QtLogTextView as a custom class extending QWidget, so the
    // loader can accept the logView element.
    broken.write("<ui version=\"4.0\"><widget class=\"QMainWindow\" name=\"w\">"
                 "<widget class=\"QtLogTextView\" name=\"logView\"/></widget>"
                 "<customwidgets><customwidget><class>QtLogTextView</class><extends>QWidget</extends>"
                 "</customwidget></customwidgets></ui>");
    broken.close();
    QtMainWindow incomplete{QtBundle(bundle.path())};
    EXPECT_FALSE(incomplete.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("lacks"))) << error.toStdString();
    EXPECT_EQ(incomplete.window(), nullptr);
    // After the failed load the log view has no parent, so it outlived the discarded window, and
    // it still takes text: the trailing carriage return ends the line and is not kept.
    EXPECT_EQ(incomplete.logView()->parent(), nullptr);
    const std::string text = "still here\r";
    incomplete.logView()->showText(text);
    EXPECT_EQ(incomplete.logView()->lineAt(0), QStringLiteral("still here"));
}

TEST(QtMainWindowTest, BuildsTheWindowAroundTheViewsWhenFirstShown) {
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    // Reading alone builds no window, so window() stays null until the first showing.
    ASSERT_TRUE(shell.readInterface(&error)) << error.toStdString();
    QtLogTextView* logView = shell.logView();
    GraphView* graphView = shell.graphView();
    EXPECT_EQ(shell.window(), nullptr);
    const std::string text = "written before there was a window\r";
    // Text written before any window exists must still be in the view once the window is built
    // around it.
    logView->showText(text);

    int loaded = 0;
    shell.setLoadedAction([&] { ++loaded; });
    // The first showing builds the window around the same view objects (the pointers are compared
    // below) and runs the loaded action. A second showing must not run it again, so loaded ends at
    // 1.
    shell.makeKeyAndOrderFront();
    ASSERT_NE(shell.window(), nullptr);
    EXPECT_TRUE(shell.window()->isVisible());
    EXPECT_TRUE(shell.window()->isAncestorOf(logView));
    EXPECT_TRUE(shell.window()->isAncestorOf(graphView));
    EXPECT_EQ(shell.logView(), logView);
    EXPECT_EQ(shell.graphView(), graphView);
    EXPECT_EQ(logView->lineAt(0), QStringLiteral("written before there was a window"));
    shell.makeKeyAndOrderFront();
    EXPECT_EQ(loaded, 1);
}

TEST(QtMainWindowTest, TellsItsDelegateAboutActivationAndClosing) {
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(shell.load(&error));
    int becameKey = 0;
    int willClose = 0;
    // The first callback is for the window becoming key, the second for its closing.
    shell.setWindowDelegate([&] { ++becameKey; }, [&] { ++willClose; });

    // A synthetic WindowActivate sent straight to the window is enough to fire the first callback;
    // no real focus change is needed.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(shell.window(), &activate);
    EXPECT_EQ(becameKey, 1);

    shell.makeKeyAndOrderFront();
    EXPECT_TRUE(shell.window()->isVisible());
    // close() returns true when the close was accepted; the delegate is told exactly once and the
    // window ends up hidden.
    EXPECT_TRUE(shell.window()->close());
    EXPECT_EQ(willClose, 1);
    EXPECT_FALSE(shell.window()->isVisible());
}

// The key after '&' in a menu or tab title ("&&" is a literal ampersand), in lower case.
QChar mnemonicOf(const QString& title) {
    // The loop stops one short of the end because a trailing '&' has no key after it. For example,
    // in "Save &&&As" the "&&" pair is skipped and the next "&A" gives 'a'. "Plain" or "&&" alone
    // return a null QChar.
    for (qsizetype index = 0; index + 1 < title.size(); ++index) {
        if (title[index] != QLatin1Char('&'))
            continue;
        if (title[index + 1] != QLatin1Char('&'))
            return title[index + 1].toLower();
        // Steps past the second '&' of a literal pair so that it is not read as a marker.
        ++index;
    }
    return {};
}

TEST(QtMainWindowTest, EveryMenuTabAndItemHasAKeyOfItsOwn) {
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(shell.load(&error)) << error.toStdString();

    // Alt+key reaches the menus and the tabs alike, so they share one set of keys; the items
    // of a menu answer their keys only while it is open.
    std::vector<std::vector<QString>> groups(1);
    // groups[0] collects every menu title and later every tab title. Each menu also adds a group
    // of its own for its item texts, with separators left out.
    for (const QAction* title : shell.window()->menuBar()->actions()) {
        groups.front().push_back(title->text());
        std::vector<QString>& items = groups.emplace_back();
        for (const QAction* item : title->menu()->actions()) {
            if (!item->isSeparator())
                items.push_back(item->text());
        }
    }
    for (int tab = 0; tab < shell.tabView()->count(); ++tab)
        groups.front().push_back(shell.tabView()->tabText(tab));
    // With the two tabs checked in the first test, this means three menu titles.
    ASSERT_EQ(groups.front().size(), 5u);

    for (const std::vector<QString>& group : groups) {
        // taken maps each key to the first title that claimed it. On a duplicate, emplace adds
        // nothing and where points at the earlier holder, which the message names.
        std::map<QChar, QString> taken;
        for (const QString& title : group) {
            const QChar key = mnemonicOf(title);
            EXPECT_FALSE(key.isNull()) << title.toStdString() << " has no key";
            const auto [where, added] = taken.emplace(key, title);
            // A missing key has already been reported above, so a repeated null key is not
            // reported again as a clash.
            EXPECT_TRUE(added || key.isNull())
                << title.toStdString() << " and " << where->second.toStdString() << " share Alt+"
                << QString(key).toStdString();
        }
    }
}

} // namespace
} // namespace voltaro
