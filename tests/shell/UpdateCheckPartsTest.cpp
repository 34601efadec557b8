#include "shell/UpdateCheckParts.h"

#include "testing/FixedApplicationBundle.h"
#include "testing/LoopbackHttpServer.h"
#include "webupdate/UpdateServer.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <cstdlib>

namespace voltaro {
namespace {

// Stands in for the browser: the desktop hands it the http addresses it is asked to open.
class Browser : public QObject {
    Q_OBJECT
public:
    // Every address the desktop handed over, in order, so the test can check that exactly one was
    // opened.
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened << url; }
};

TEST(UpdateCheckPartsTest, ANewerVersionOnTheServerIsOfferedAndYesOpensItInTheBrowser) {
    LoopbackHttpServer server(
        {{"/vesk/webupdate/Voltaro.xml",
          okReply("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                  "<key>applicationVersion</key><string>1.1</string>"
                  "<key>applicationDownloadURL</key>"
                  "<string>http://vesk.example.org/get/Voltaro 1.1.tgz</string>"
                  "</dict></plist>\n")}});
    // setenv returns 0 on success, and the final 1 overwrites any value already set. The base is
    // the server's own origin plus a path, so the only request expected is the one checked at the
    // end.
    ASSERT_EQ(setenv(kUpdateBaseAddressVariable, (server.origin() + "/vesk/webupdate/").c_str(), 1), 0);
    // A version of 1.0 is lower than the 1.1 in the served document, which is what makes the check
    // offer an update.
    const FixedApplicationBundle bundle(
        PlistDictionary{{"CFBundleExecutable", "Voltaro"}, {"CFBundleVersion", "1.0"}});
    // The address from the environment, as the shell takes it.
    const ProgramInformation program(bundle, makerContact());
    Browser browser;
    // Catches http addresses so that answering the alert does not start a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");

    UpdateCheckParts parts(program, {VOLTARO_TEST_HTTP_MODULE});
    // The document loads first (events go on meanwhile), then the alert comes up.
    QString shownTitle;
    QTimer answer;
    // checkForNewVersion keeps events running while it waits, so this 10 ms timer keeps firing.
    // Once a modal message box is active, it records the title and clicks the default button,
    // which is the button that leads to the browser opening the download address.
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shownTitle = box->windowTitle();
            box->defaultButton()->click();
        }
    });
    answer.start(10);
    EXPECT_TRUE(parts.webUpdate().checkForNewVersion(true));
    answer.stop();

    EXPECT_EQ(shownTitle, "A new version of Voltaro is available!");
    ASSERT_EQ(browser.opened.size(), 1);
    // The space in the served address is percent-encoded as %20 on its way to the desktop.
    EXPECT_EQ(browser.opened.front().toEncoded(), "http://vesk.example.org/get/Voltaro%201.1.tgz");
    EXPECT_EQ(server.requestedPaths(), std::vector<std::string>{"/vesk/webupdate/Voltaro.xml"});

    // Removes the handler and the variable so that later tests see neither.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    unsetenv(kUpdateBaseAddressVariable);
}

} // namespace
} // namespace voltaro

#include "UpdateCheckPartsTest.moc"
