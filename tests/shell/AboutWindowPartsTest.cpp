#include "shell/AboutWindowParts.h"


#include <QDesktopServices>
#include <QDialog>
#include <QUrl>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Stands in for the desktop's mail program and browser.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    void open(const QUrl& url) { opened << QString::fromUtf8(url.toEncoded()); }
};

// The parts as the shell makes them at the first About, on the bundle of this build: the
// panel they hold shows the window built from the bundle, filled from its information, and
// its links reach the desktop with the maker's addresses.
TEST(AboutWindowPartsTest, ThePanelShowsTheBundlesWindowAndItsLinksReachTheDesktop) {
    const QtBundle bundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR));
    AboutWindowParts parts(bundle, {"http://127.0.0.1:9/", "help@vesk.example.org", "https://vesk.example.org/v/"},
                           [] { return QIcon(); });
    EXPECT_EQ(parts.window(), nullptr);
    EXPECT_FALSE(parts.panel().isLoaded());

    parts.panel().show();
    QDialog* window = parts.window();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Voltaro"));
    // A later About brings the same window back.
    window->hide();
    parts.panel().show();
    EXPECT_EQ(parts.window(), window);
    EXPECT_TRUE(window->isVisible());

    LinkCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    parts.panel().sendEMail();
    parts.panel().goToWebSite();
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.opened, (QStringList{QStringLiteral("mailto:help@vesk.example.org?subject=" VOLTARO_VERSION),
                                           QStringLiteral("https://vesk.example.org/v/")}));
    window->close();
}

} // namespace
} // namespace voltaro

#include "AboutWindowPartsTest.moc"
