/*
 * Tests for the start-at-login switch, which writes or removes an autostart .desktop entry in a
 * folder and reports problems through an alert callback. The fixture points the switch at a folder
 * inside a temporary directory and collects alerts as "title: message" strings. It can also write
 * or read the entry's raw bytes. The tests check that only an entry matching autostartEntryText is
 * replaced or removed, that unwritable locations leave the switch off with an alert, that a menu
 * item rereads the file at each showing, and how the default folder follows XDG_CONFIG_HOME.
 */
#include "widgets/QtStartAtLogin.h"

#include "linux/XdgAutostartEntry.h"
#include "QtTestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr char kId[] = "org.example.vesk.Voltaro";
// A program path containing a space.
constexpr char kProgram[] = "/opt/My Apps/voltaro";

class QtStartAtLoginTest : public ::testing::Test {
protected:
    QString folder() const { return m_temporary.path() + QStringLiteral("/config/autostart"); }
    // The entry file is the id plus ".desktop", inside the folder.
    QString entryPath() const { return folder() + QStringLiteral("/") + kId + QStringLiteral(".desktop"); }

    QtStartAtLogin startAtLogin() {
        return QtStartAtLogin(folder(), QString::fromLatin1(kId), QString::fromLatin1(kProgram),
                            [this](const QString& title, const QString& message) {
                                alerts.push_back(title.toStdString() + ": " + message.toStdString());
                            });
    }

    void writeEntry(const std::string& text) const {
        ASSERT_TRUE(QDir().mkpath(folder()));
        QFile file(entryPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    // The entry's bytes, or "(none)".
    std::string entry() const {
        QFile file(entryPath());
        // "(none)" covers any file that cannot be opened, including one that is absent.
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : "(none)";
    }

    QTemporaryDir m_temporary;
    std::vector<std::string> alerts;
};

TEST_F(QtStartAtLoginTest, WritesOrRemovesOnlyItsOwnEntry) {
    // ours is exactly the text the switch writes; any other content counts as someone else's
    // entry.
    const std::string ours = autostartEntryText(kProgram, kId);
    const std::string foreign = "[Desktop Entry]\nType=Application\nName=Voltaro\nExec=voltaro\n";
    enum class Alert { None, Foreign };
    struct Case {
        const char* name;
        std::optional<std::string> before; // none: no folder at all
        bool on;
        std::string after;
        bool isOn;
        Alert alert;
    };
    // A hidden entry counts as off, and turning it on rewrites the plain text. A foreign entry is
    // never changed and always raises the alert: a visible one still reads as on after being
    // turned off, and a hidden one still reads as off after being turned on.
    const Case cases[] = {
        {"no folder, turned on", std::nullopt, true, ours, true, Alert::None},
        {"no folder, turned off", std::nullopt, false, "(none)", false, Alert::None},
        {"ours, turned off", ours, false, "(none)", false, Alert::None},
        {"ours, turned on again", ours, true, ours, true, Alert::None},
        {"ours but hidden, turned on", ours + "Hidden=true\n", true, ours, true, Alert::None},
        {"foreign, turned off", foreign, false, foreign, true, Alert::Foreign},
        {"foreign and hidden, turned on", foreign + "Hidden=true\n", true, foreign + "Hidden=true\n", false,
         Alert::Foreign},
    };
    for (const Case& c : cases) {
        // Removing recursively deletes the temporary directory itself, so it is made again before
        // each case.
        QDir(m_temporary.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(m_temporary.path()));
        if (c.before)
            writeEntry(*c.before);
        alerts.clear();
        QtStartAtLogin login = startAtLogin();
        login.setOn(c.on);
        EXPECT_EQ(entry(), c.after) << c.name;
        EXPECT_EQ(login.isOn(), c.isOn) << c.name;
        const std::vector<std::string> expected =
            c.alert == Alert::None ? std::vector<std::string>{}
                                   : std::vector<std::string>{
                                         "Start at Login: The autostart entry " + entryPath().toStdString() +
                                         " was not written by Voltaro, so Voltaro leaves it as it is. Your "
                                         "desktop's startup settings can change or remove it."};
        EXPECT_EQ(alerts, expected) << c.name;
    }
}

TEST_F(QtStartAtLoginTest, AnUnwritableFolderIsToldAndLeavesItOff) {
    // A plain file where the folder should be: no folder can be made there, not even by root.
    QFile blocker(folder());
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder()).path()));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QtStartAtLogin login = startAtLogin();
    login.setOn(true);
    EXPECT_FALSE(login.isOn());
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_EQ(alerts[0], "Start at Login: Voltaro cannot start at login: its autostart entry " +
                             entryPath().toStdString() + " could not be written (the folder " +
                             folder().toStdString() + " cannot be created).");

    // A folder where the entry should be: it cannot be read, so it is not ours to replace.
    ASSERT_TRUE(blocker.remove());
    // A directory at the entry's path is refused as not ours and left as it is.
    ASSERT_TRUE(QDir().mkpath(entryPath()));
    alerts.clear();
    login.setOn(true);
    EXPECT_FALSE(login.isOn());
    ASSERT_EQ(alerts.size(), 1U);
    EXPECT_NE(alerts[0].find("was not written by Voltaro"), std::string::npos) << alerts[0];
    EXPECT_TRUE(QFileInfo(entryPath()).isDir());
}

TEST_F(QtStartAtLoginTest, MenuItemShowsTheFileAtEveryShowingAndTogglesIt) {
    QtStartAtLogin login = startAtLogin();
    QMenu menu;
    QAction item(QStringLiteral("Start at Login"));
    menu.addAction(&item);
    // After attaching, the item is checkable and its check mark follows the file each time the
    // menu shows.
    login.attach(&item, &menu);
    EXPECT_TRUE(item.isCheckable());
    const auto shownChecked = [&] {
        // The popup must actually be visible before the check mark is read, so that the refresh on
        // showing has run.
        menu.popup(QPoint(10, 10));
        EXPECT_TRUE(processEventsUntil([&] { return menu.isVisible(); }));
        const bool checked = item.isChecked();
        menu.hide();
        return checked;
    };

    // Another tool writes and removes the file behind Voltaro's back.
    EXPECT_FALSE(shownChecked());
    writeEntry(autostartEntryText(kProgram, kId));
    EXPECT_TRUE(shownChecked());
    // A hidden entry reads as off, even though the file exists.
    writeEntry(autostartEntryText(kProgram, kId) + "Hidden=true\n");
    EXPECT_FALSE(shownChecked());
    ASSERT_TRUE(QFile::remove(entryPath()));
    EXPECT_FALSE(shownChecked());

    // Triggering toggles the item and writes or removes the entry to match.
    item.trigger();
    EXPECT_TRUE(item.isChecked());
    EXPECT_EQ(entry(), autostartEntryText(kProgram, kId));
    item.trigger();
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(entry(), "(none)");

    // Refused: the check mark goes back to what the file says.
    writeEntry("[Desktop Entry]\nHidden=true\n");
    item.trigger();
    EXPECT_FALSE(item.isChecked());
    EXPECT_EQ(alerts.size(), 1U);
}

TEST(StartAtLoginFolderTest, FolderFollowsXdgConfigHome) {
    // The variable is saved so it can be restored or unset afterwards, keeping later tests
    // unaffected.
    const std::optional<QByteArray> saved = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                                ? std::optional(qgetenv("XDG_CONFIG_HOME"))
                                                : std::nullopt;
    qputenv("XDG_CONFIG_HOME", "/tmp/elsewhere");
    EXPECT_EQ(QtStartAtLogin::defaultAutostartFolder(), QStringLiteral("/tmp/elsewhere/autostart"));
    // Empty and relative values are ignored and fall back to .config/autostart under the home
    // folder.
    for (const char* ignored : {"", "relative/config"}) {
        qputenv("XDG_CONFIG_HOME", ignored);
        EXPECT_EQ(QtStartAtLogin::defaultAutostartFolder(),
                  QDir::homePath() + QStringLiteral("/.config/autostart"))
            << ignored;
    }
    if (saved)
        qputenv("XDG_CONFIG_HOME", *saved);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

} // namespace
} // namespace voltaro
