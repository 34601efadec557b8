/*
 * Checks that QtWelcomeWindow builds its dialog lazily: none exists until center(), and only then
 * is the parent supplier called, once. The Done button runs the done action, which here ends
 * runModalSession through stopModal. When the interface file is missing, load fails with an error
 * naming it, and center, the session, stopModal and close all return without building a dialog.
 */
#include "widgets/QtWelcomeWindow.h"

#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(QtWelcomeWindowTest, IsBuiltAboveItsParentWhenFirstShownAndEndsThroughItsButton) {
    QWidget parent;
    int parentAsked = 0;
    QtWelcomeWindow window(QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR)), [&] {
        ++parentAsked;
        return &parent;
    });
    // Constructing the window neither builds the dialog nor asks for its parent.
    EXPECT_EQ(window.dialog(), nullptr);
    EXPECT_EQ(parentAsked, 0);

    int done = 0;
    // The done action calls stopModal itself. Without that call, runModalSession below would not
    // return.
    window.setDoneAction([&] {
        ++done;
        window.stopModal();
    });
    window.center();
    ASSERT_NE(window.dialog(), nullptr);
    EXPECT_EQ(window.dialog()->parentWidget(), &parent);
    // A zero-delay timer queues the click, so it runs inside the modal session's event loop once
    // that loop is running.
    QTimer::singleShot(
        0, [&] { window.dialog()->findChild<QPushButton*>(QStringLiteral("doneButton"))->click(); });
    window.runModalSession();
    EXPECT_EQ(done, 1);
    // Exactly one parent request, made when center() built the dialog.
    EXPECT_EQ(parentAsked, 1);
}

TEST(QtWelcomeWindowTest, AMissingInterfaceFileEndsTheSessionAtOnce) {
    QTemporaryDir bundle;
    // The bundle has a Resources folder but no WelcomeWindow.ui in it.
    ASSERT_TRUE(QDir(bundle.path()).mkpath(QStringLiteral("Resources")));
    QtWelcomeWindow window(QtBundle(bundle.path()), [] { return nullptr; });
    QString error;
    EXPECT_FALSE(window.load(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("WelcomeWindow.ui"))) << error.toStdString();
    // The launch goes on as after a dismissed window: nothing here may wait or crash.
    window.center();
    window.runModalSession();
    window.stopModal();
    window.close();
    // None of the calls above builds a dialog after the failed load.
    EXPECT_EQ(window.dialog(), nullptr);
}

} // namespace
} // namespace voltaro
