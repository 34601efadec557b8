/*
 * Tests the about panel's window, loaded from a copy of the build's bundle. QtAboutPanelLoader
 * builds a QDialog from the copy's AboutPanel.ui and fills it, while AboutPanel, wired to
 * recorders and to a WebUpdate whose server has no document, decides when to show it. The first
 * show loads and fills the window once, and later shows only bring it back. A missing or broken
 * interface logs one line and beeps on every show until a good file is back. The window's buttons
 * answer Alt keys, and Escape closes it.
 */
#include "widgets/QtAboutPanelLoader.h"

#include "QtTestSupport.h"
#include "about/AboutPanel.h"
#include "about/VersionHistory.h"
#include "testing/RecordingAboutPanel.h"
#include "testing/RecordingConsoleLog.h"
#include "testing/RecordingURLOpener.h"
#include "testing/ScriptedAlertPresenter.h"
#include "testing/ScriptedPropertyListLoader.h"

#include <QAbstractButton>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QLabel>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing::ElementsAre;

// This is the one console line each failed load logs.
constexpr char kFailedLoad[] = "AboutPanel: Failed to load AboutPanel.nib";

// The bundle of this build, copied, so that a test may take its AboutPanel.ui away or break it.
class BundleCopy {
public:
    // The folders are made first because QFile::copy does not create them.
    BundleCopy() {
        const QDir built(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR));
        QDir(m_folder.path()).mkpath(QStringLiteral("Resources/en.lproj"));
        for (const char* file :
             {"Info.plist", "Resources/AboutPanel.ui", "Resources/en.lproj/InfoPlist.strings",
              "Resources/VeskVersionInfo", "Resources/VersionHistory.plist", "Resources/Voltaro.tif"})
            QFile::copy(built.filePath(QLatin1String(file)), path(file));
    }
    QString path(const char* file) const { return m_folder.filePath(QLatin1String(file)); }
    QtBundle bundle() const { return QtBundle(m_folder.path()); }
    // Replaces the interface file with `content`, or removes it when there is none.
    void writeInterface(const std::optional<QByteArray>& content) const {
        // The file is removed first so that with no content it stays gone, while an empty content
        // leaves an empty file.
        QFile::remove(path("Resources/AboutPanel.ui"));
        QFile file(path("Resources/AboutPanel.ui"));
        if (content && file.open(QIODevice::WriteOnly))
            file.write(*content);
    }
    // It reads from the build, not the copy, so the content is whole even after the copy was
    // removed or broken; it is empty if the file cannot be read.
    QByteArray builtInterface() const {
        QFile file(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR "/Resources/AboutPanel.ui"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // The folder is deleted with its contents when the fixture ends.
    QTemporaryDir m_folder;
};

class QtAboutPanelLoaderTest : public testing::Test {
protected:
    template <typename Widget> Widget* outlet(const char* name) const {
        QDialog* window = m_loader.window();
        return window ? window->findChild<Widget*>(QLatin1String(name)) : nullptr;
    }

    // Members are built in this order: the copy, its bundle, the loader on that bundle, the
    // recorders, then the program, web update and panel that use them.
    BundleCopy m_files;
    const QtBundle m_bundle = m_files.bundle();
    QtAboutPanelLoader m_loader{
        m_bundle, [this] {
            return QIcon(QPixmap::fromImage(QImageReader(m_files.path("Resources/Voltaro.tif")).read()));
        }};
    AboutPanelJournal m_journal;
    RecordingConsoleLog m_console;
    RecordingSystemBeep m_beep{m_journal};
    RecordingURLOpener m_opener;
    ScriptedPropertyListLoader m_updateServer;
    ScriptedAlertPresenter m_alerts;
    // Its base address is served by m_updateServer, which has no document, so an update check
    // fails.
    const ProgramInformation m_program{
        m_bundle,
        {"http://vesk.example.org/vesk/", "support@vesk.example.org", "http://vesk.example.org/voltaro/"}};
    WebUpdate m_webUpdate{
        {.console = m_console, .loader = m_updateServer, .alerts = m_alerts, .opener = m_opener}, m_program};
    AboutPanel m_panel{{.loader = m_loader,
                        .console = m_console,
                        .beep = m_beep,
                        .opener = m_opener,
                        .webUpdate = m_webUpdate},
                       m_program};
};

TEST_F(QtAboutPanelLoaderTest, FirstShowFillsTheWindowOnceAndCentresIt) {
    m_panel.show();
    QDialog* window = m_loader.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Voltaro"));
    EXPECT_EQ(outlet<QLabel>("nameField")->text(), QStringLiteral("1.0.0"));
    EXPECT_EQ(outlet<QLabel>("copyrightField")->text(),
              QStringLiteral("Copyright © 2026 Vesk. All rights reserved."));
    // The build line is "Build <number> [<date>]", taken from the program's versioning.
    EXPECT_EQ(outlet<QLabel>("builtField")->text().toStdString(),
              "Build " + std::to_string(m_program.versioning().buildNumber()) + " [" +
                  textForm(*m_program.versioning().buildDate()) + "]");
    EXPECT_EQ(window->contextMenuPolicy(), Qt::NoContextMenu);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Placed before it had a frame, which the desktop adds around it.
    EXPECT_LE((QRect(window->pos(), window->size()).center() - screen.center()).manhattanLength(), 2);

    // The history alone, the newest version first, headings bold at 14 pt and the rest at
    // 12 pt, all in the near-black grey.
    auto* history = outlet<QTextBrowser>("historyView");
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->isReadOnly());
    const std::optional<StyledText> expected = VersionHistory::getAttributedStringWithBundle(m_bundle);
    ASSERT_TRUE(expected);
    // The styled history separates paragraphs with '\r', where the browser's plain text uses '\n'.
    EXPECT_EQ(history->toPlainText(),
              QString::fromStdString(expected->string()).replace(QLatin1Char('\r'), '\n'));
    EXPECT_TRUE(history->toPlainText().startsWith(QStringLiteral("Version 1.0.0")));
    const QTextBlock heading = history->document()->begin();
    const QTextBlock feature = heading.next();
    struct Style {
        QTextBlock block;
        double pointSize;
        bool bold;
    };
    for (const Style& style : {Style{heading, 14.0, true}, Style{feature, 12.0, false}}) {
        // The first fragment of each block carries that block's style.
        const QTextCharFormat format = style.block.begin().fragment().charFormat();
        EXPECT_EQ(format.font().pointSizeF(), style.pointSize) << style.block.text().toStdString();
        EXPECT_EQ(format.font().bold(), style.bold) << style.block.text().toStdString();
        EXPECT_EQ(format.foreground().color(), QColor::fromRgbF(0.1f, 0.1f, 0.1f));
    }
    // A cursor at the start keeps the newest version in view.
    EXPECT_EQ(history->textCursor().position(), 0);

    // The icon, drawn for the window's pixel ratio.
    const QPixmap icon = outlet<QLabel>("iconLabel")->pixmap();
    EXPECT_EQ(icon.devicePixelRatio(), window->devicePixelRatioF());
    // The icon is 64 by 64 logical pixels, so 128 by 128 at a pixel ratio of 2.
    EXPECT_EQ(icon.size(), QSize(64, 64) * window->devicePixelRatioF());

    // A second show reads no file and writes no text: it only brings the window back.
    m_files.writeInterface(std::nullopt);
    outlet<QLabel>("nameField")->setText(QStringLiteral("changed"));
    window->hide();
    m_panel.show();
    EXPECT_EQ(m_loader.window(), window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(outlet<QLabel>("nameField")->text(), QStringLiteral("changed"));
    EXPECT_TRUE(m_console.lines().empty());
    EXPECT_TRUE(m_journal.entries().empty());
}

TEST_F(QtAboutPanelLoaderTest, AMissingOrBrokenInterfaceLogsAndBeepsUntilAGoodOneIsThere) {
    const struct {
        const char* name;
        std::optional<QByteArray> content;
    } cases[] = {
        {"missing", std::nullopt},
        {"empty", QByteArray()},
        {"not XML", QByteArray("\x89PNG\r\n\x1a\n")},
        {"cut short", m_files.builtInterface().left(700)},
        {"no dialog", "<ui version=\"4.0\"><widget class=\"QWidget\" name=\"window\"/></ui>"},
        {"a dialog without the outlets",
         "<ui version=\"4.0\"><widget class=\"QDialog\" name=\"window\"><widget class=\"QLabel\" "
         "name=\"nameField\"/></widget></ui>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_files.writeInterface(c.content);
        // Each show tries to load again, so every case logs and beeps exactly once.
        m_panel.show();
        EXPECT_EQ(m_loader.window(), nullptr);
        EXPECT_THAT(m_console.lines(), ElementsAre(kFailedLoad));
        EXPECT_THAT(m_journal.entries(), ElementsAre("beep"));
        m_journal.clear();
        m_console = RecordingConsoleLog();
    }
    // With the built file back, the next show succeeds: a failed load leaves nothing that blocks a
    // later one.
    m_files.writeInterface(m_files.builtInterface());
    m_panel.show();
    ASSERT_NE(m_loader.window(), nullptr);
    EXPECT_TRUE(m_loader.window()->isVisible());
    EXPECT_EQ(m_loader.window()->windowTitle(), QStringLiteral("Voltaro"));
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(QtAboutPanelLoaderTest, EveryButtonHasItsOwnKeyAndEscapeCloses) {
    m_panel.show();
    QDialog* window = m_loader.window();
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));

    // Checking needs a server: none answers, so the check beeps.
    struct Key {
        Qt::Key key;
        std::vector<std::string> opened;
        std::vector<std::string> journal;
    };
    // Alt+W mails support with the version as the subject, and Alt+S opens the web site. Alt+U
    // starts an update check, which fails and beeps.
    const Key keys[] = {
        {Qt::Key_W, {"mailto:support@vesk.example.org?subject=1.0.0"}, {}},
        {Qt::Key_S, {"http://vesk.example.org/voltaro/"}, {}},
        {Qt::Key_U, {}, {"beep"}},
    };
    for (const Key& key : keys) {
        SCOPED_TRACE(key.key);
        // A mnemonic presses its button as a click does, shown pressed for a moment first.
        QTest::keyClick(window, key.key, Qt::AltModifier);
        // Waits up to 2000 ms for a URL or a beep.
        processEventsUntil([&] { return !m_opener.opened().empty() || !m_journal.entries().empty(); }, 2000);
        EXPECT_EQ(m_opener.opened(), key.opened);
        EXPECT_EQ(m_journal.entries(), key.journal);
        m_opener = RecordingURLOpener();
        m_journal.clear();
    }
    // After the failed check the update button is enabled.
    EXPECT_TRUE(outlet<QAbstractButton>("updateButton")->isEnabled());

    // Escape hides the window, and the next show brings the same window back.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    m_panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // Alt+C presses the close button, which hides the window.
    QTest::keyClick(window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(processEventsUntil([&] { return !window->isVisible(); }, 2000));
}

} // namespace
} // namespace voltaro
