/*
 * Tests the loader that fetches a property-list dictionary over HTTP from a loopback server,
 * through an HTTP module loaded at run time. Each failure must return nothing and set
 * lastFailure() to its own value: wrong content, error statuses, oversize bodies, refused schemes,
 * redirect loops, timeouts, a closed port, a busy loader, a quit and a missing module. Success
 * sets lastFailure() back to None. The last test runs the whole web update check through the
 * loader and compares the console lines, alerts and opened addresses for each server answer.
 */
#include "desktop/QtHttpPropertyListLoader.h"

#include "QtTestSupport.h"
#include "testing/FixedApplicationBundle.h"
#include "testing/LoadedLibraries.h"
#include "testing/LoopbackHttpServer.h"
#include "testing/RecordingConsoleLog.h"
#include "testing/RecordingURLOpener.h"
#include "testing/ScriptedAlertPresenter.h"
#include "webupdate/WebUpdate.h"

#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace voltaro {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using Lines = std::vector<std::string>;

// Wraps a root element in the XML header and plist element.
std::string propertyList(const std::string& root) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + root + "\n</plist>\n";
}

// An update document: a dict with the version and the download address, either of which may be an
// empty string.
std::string updateDocument(const std::string& version, const std::string& download) {
    return propertyList("<dict><key>applicationVersion</key><string>" + version +
                        "</string><key>applicationDownloadURL</key><string>" + download + "</string></dict>");
}

// Five mebibytes, five times the default body limit, so it fails whether or not its length is
// declared.
const std::string kHugeBody(5 * 1024 * 1024, 'x');

// Returns the reply with declareLength cleared, for the streamed cases that check the size limit
// holds without a declared length.
HttpReply undeclaredLength(HttpReply reply) {
    reply.declareLength = false;
    return reply;
}

HttpReply stalled(std::chrono::milliseconds stall, HttpReply reply) {
    reply.stall = stall;
    return reply;
}

// A loopback port with nobody listening.
int closedPort() {
    // Binding port 0 lets the kernel choose a free port; getsockname reads it back, and closing
    // the socket leaves that port without a listener, so a connection there is refused.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// The built module's path, given to each loader as the list of places to load the HTTP module
// from.
const std::vector<std::string> kBuiltModule{VOLTARO_TEST_HTTP_MODULE};
// A one-second time limit; the other limits keep their defaults.
constexpr HttpLimits kShortTimeLimit{1000ms};

class QtHttpPropertyListLoaderTest : public testing::Test {
protected:
    // Fails the current test when the address does not parse, and then returns nothing without
    // calling the loader.
    std::optional<PlistDictionary> load(QtHttpPropertyListLoader& loader, const std::string& address) {
        const std::optional<ParsedURL> url = URL(address);
        EXPECT_TRUE(url.has_value()) << address;
        return url ? loader.dictionaryWithContentsOfURL(*url) : std::nullopt;
    }

    RecordingConsoleLog m_console;
};

TEST_F(QtHttpPropertyListLoaderTest, TheLimitsAreFifteenSecondsOneMebibyteAndThreeRedirects) {
    const HttpLimits limits;
    EXPECT_EQ(limits.timeLimit, 15s);
    EXPECT_EQ(limits.maximumBodyBytes, 1024u * 1024u);
    EXPECT_EQ(limits.maximumRedirects, 3);
}

TEST_F(QtHttpPropertyListLoaderTest, ReadsADictionaryServedOverHttp) {
    LoopbackHttpServer server(
        {{"/Voltaro.xml", okReply(updateDocument("1.1", "http://vesk.example.org/get"))}});
    // {} gives the default limits checked in the test above.
    QtHttpPropertyListLoader loader(m_console, {}, kBuiltModule);
    const std::optional<PlistDictionary> document = load(loader, server.origin() + "/Voltaro.xml");
    const PlistDictionary expected{{"applicationVersion", "1.1"},
                                   {"applicationDownloadURL", "http://vesk.example.org/get"}};
    EXPECT_EQ(document, expected);
    // A successful load leaves the failure at None and writes nothing to the console.
    EXPECT_EQ(loader.lastFailure(), HttpFailure::None);
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(QtHttpPropertyListLoaderTest, AnswersThatAreNoDictionaryWithinTheLimitsGiveNothing) {
    LoopbackHttpServer server({
        {"/array.xml", okReply(propertyList("<array><string>1.1</string></array>"))},
        {"/text.xml", okReply("applicationVersion = 1.1 but not quite")},
        {"/html.xml", okReply("<html><body>Not here</body></html>")},
        {"/no-content.xml", statusReply(204, "No Content")},
        {"/server-error.xml", statusReply(500, "Internal Server Error")},
        {"/huge-declared.xml", okReply(kHugeBody)},
        {"/huge-streamed.xml", undeclaredLength(okReply(kHugeBody))},
        {"/to-file.xml", redirectReply("file:///etc/passwd")},
        {"/to-ftp.xml", redirectReply("ftp://127.0.0.1/Voltaro.xml")},
        {"/loop.xml", redirectReply("/loop.xml")},
        {"/stalled.xml", stalled(60s, okReply(updateDocument("1.1", "")))},
    });
    // Each address must give nothing and its own failure. A 204 reply with no body counts as
    // NotADictionary, not as an error status, and missing.xml, which the server has no reply for,
    // must give ErrorStatus.
    const std::pair<std::string, HttpFailure> cases[] = {
        {server.origin() + "/array.xml", HttpFailure::NotADictionary},
        {server.origin() + "/text.xml", HttpFailure::NotADictionary},
        {server.origin() + "/html.xml", HttpFailure::NotADictionary},
        {server.origin() + "/no-content.xml", HttpFailure::NotADictionary},
        {server.origin() + "/missing.xml", HttpFailure::ErrorStatus},
        {server.origin() + "/server-error.xml", HttpFailure::ErrorStatus},
        {server.origin() + "/huge-declared.xml", HttpFailure::TooLarge},
        {server.origin() + "/huge-streamed.xml", HttpFailure::TooLarge},
        {server.origin() + "/to-file.xml", HttpFailure::SchemeRefused},
        {server.origin() + "/to-ftp.xml", HttpFailure::SchemeRefused},
        {server.origin() + "/loop.xml", HttpFailure::TooManyRedirects},
        {server.origin() + "/stalled.xml", HttpFailure::TimedOut},
        {"file:///etc/passwd", HttpFailure::SchemeRefused},
        {"ftp://127.0.0.1/Voltaro.xml", HttpFailure::SchemeRefused},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/Voltaro.xml", HttpFailure::Unreachable},
    };
    // One loader serves every case, so no failure may leave it busy for the next.
    QtHttpPropertyListLoader loader(m_console, kShortTimeLimit, kBuiltModule);
    for (const auto& [address, failure] : cases) {
        SCOPED_TRACE(address);
        // Times each load: the stalled reply waits 60 s, so only the one-second limit can keep it
        // under 2900 ms.
        QElapsedTimer elapsed;
        elapsed.start();
        EXPECT_EQ(load(loader, address), std::nullopt);
        EXPECT_EQ(loader.lastFailure(), failure);
        // Well within the wait's own deadline: the transfer kept the time limit itself.
        EXPECT_LT(elapsed.elapsed(), 2900);
    }
    // The redirect loop was cut off after the last redirect allowed.
    const std::vector<std::string> paths = server.requestedPaths();
    // Four requests: the first plus the three redirects allowed; the fourth redirect is refused
    // without being requested.
    EXPECT_EQ(std::count(paths.begin(), paths.end(), "/loop.xml"), 4);
}

TEST_F(QtHttpPropertyListLoaderTest, FollowsUpToThreeRedirects) {
    LoopbackHttpServer server({
        {"/four", redirectReply("/three")},
        {"/three", redirectReply("/two")},
        {"/two", redirectReply("/one")},
        {"/one", redirectReply("/Voltaro.xml")},
        {"/Voltaro.xml", okReply(updateDocument("1.1", ""))},
    });
    QtHttpPropertyListLoader loader(m_console, {}, kBuiltModule);
    // /three needs three redirects, the most allowed, so the document arrives on the fourth
    // request; /four needs a fourth redirect and fails.
    EXPECT_NE(load(loader, server.origin() + "/three"), std::nullopt);
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/three", "/two", "/one", "/Voltaro.xml"));
    EXPECT_EQ(load(loader, server.origin() + "/four"), std::nullopt);
    EXPECT_EQ(loader.lastFailure(), HttpFailure::TooManyRedirects);
}

TEST_F(QtHttpPropertyListLoaderTest, ABodyOfExactlyTheLimitIsRead) {
    const std::string body = updateDocument("1.1", "");
    LoopbackHttpServer server(
        {{"/declared.xml", okReply(body)}, {"/streamed.xml", undeclaredLength(okReply(body))}});
    for (const char* path : {"/declared.xml", "/streamed.xml"}) {
        SCOPED_TRACE(path);
        // Limits built as {time, maximum body bytes}: a limit equal to the body size reads it, and
        // one byte less fails with TooLarge, for declared and streamed lengths alike.
        QtHttpPropertyListLoader exact(m_console, {15s, body.size()}, kBuiltModule);
        EXPECT_NE(load(exact, server.origin() + path), std::nullopt);
        QtHttpPropertyListLoader oneShort(m_console, {15s, body.size() - 1}, kBuiltModule);
        EXPECT_EQ(load(oneShort, server.origin() + path), std::nullopt);
        EXPECT_EQ(oneShort.lastFailure(), HttpFailure::TooLarge);
    }
}

TEST_F(QtHttpPropertyListLoaderTest, EventsGoOnDuringTheLoadButASecondLoadIsRefused) {
    // The reply stalls 600 ms, and with a 10 ms ticker at least 10 ticks must pass during the
    // load, which shows the wait keeps the event loop running.
    LoopbackHttpServer server({{"/slow.xml", stalled(600ms, okReply(updateDocument("1.1", "")))}});
    QtHttpPropertyListLoader loader(m_console, {}, kBuiltModule);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(10);
    // The outer optional tells "the timer never fired" apart from "the nested load gave nothing".
    std::optional<std::optional<PlistDictionary>> nested;
    // At 100 ms the first load is still waiting, so a second load on the same loader must fail at
    // once with Busy and send no request, leaving one path recorded.
    QTimer::singleShot(100, [&] {
        nested = load(loader, server.origin() + "/slow.xml");
        EXPECT_EQ(loader.lastFailure(), HttpFailure::Busy);
    });

    EXPECT_NE(load(loader, server.origin() + "/slow.xml"), std::nullopt);
    EXPECT_GE(ticks, 10);
    ASSERT_TRUE(nested.has_value());
    EXPECT_EQ(*nested, std::nullopt);
    EXPECT_EQ(server.requestedPaths().size(), 1u);
}

TEST_F(QtHttpPropertyListLoaderTest, QuittingDuringALoadEndsTheWaitAtOnce) {
    LoopbackHttpServer server({{"/stalled.xml", stalled(60s, okReply(updateDocument("1.1", "")))},
                               {"/Voltaro.xml", okReply(updateDocument("1.1", ""))}});
    QtHttpPropertyListLoader loader(m_console, {}, kBuiltModule);
    // Quitting at 200 ms must end the 60 s stall at once, with Cancelled.
    QTimer::singleShot(200, [] { QCoreApplication::exit(0); });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(load(loader, server.origin() + "/stalled.xml"), std::nullopt);
    EXPECT_EQ(loader.lastFailure(), HttpFailure::Cancelled);
    EXPECT_LT(elapsed.elapsed(), 5000);

    // Event loops run again once the application's own loop has run (and ended) once more;
    // the transfer given up on ends by itself, and the next load works.
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
    // Retries while the abandoned transfer still keeps the loader busy; it stops on success or on
    // any other failure, and the failure must then be None.
    ASSERT_TRUE(processEventsUntil([&] {
        return load(loader, server.origin() + "/Voltaro.xml") != std::nullopt ||
               loader.lastFailure() != HttpFailure::Busy;
    }));
    EXPECT_EQ(loader.lastFailure(), HttpFailure::None);
}

TEST_F(QtHttpPropertyListLoaderTest, TheHttpLibrariesAreLoadedOnlyByTheFirstLoad) {
    LoopbackHttpServer server({{"/Voltaro.xml", okReply(updateDocument("1.1", ""))}});
    // Once loaded, the module stays mapped, so after an earlier load in this process there is
    // nothing left to check.
    if (mapsLibrary("voltaro_http"))
        GTEST_SKIP() << "an earlier test in this process loaded the module (ctest runs each test alone)";
    QtHttpPropertyListLoader loader(m_console, {}, kBuiltModule);
    // Constructing a loader maps none of these libraries; after the first load the module and curl
    // must be mapped, while libssl and libcrypto are only checked beforehand.
    for (const char* library : {"voltaro_http", "libcurl", "libssl", "libcrypto"})
        EXPECT_FALSE(mapsLibrary(library)) << library;
    EXPECT_NE(load(loader, server.origin() + "/Voltaro.xml"), std::nullopt);
    for (const char* library : {"voltaro_http", "libcurl"})
        EXPECT_TRUE(mapsLibrary(library)) << library;
}

TEST_F(QtHttpPropertyListLoaderTest, WithoutTheModuleNothingIsLoaded) {
    LoopbackHttpServer server({{"/Voltaro.xml", okReply(updateDocument("1.1", ""))}});
    // A missing file, and a library that is not the module.
    QtHttpPropertyListLoader loader(m_console, {}, {"/nonexistent/voltaro_http.so", "libz.so.1"});
    EXPECT_EQ(load(loader, server.origin() + "/Voltaro.xml"), std::nullopt);
    // ModuleMissing, a single console line naming every place tried, and no request sent.
    EXPECT_EQ(loader.lastFailure(), HttpFailure::ModuleMissing);
    EXPECT_THAT(m_console.lines(),
                ElementsAre("Web update: the HTTP module is not in /nonexistent/voltaro_http.so, libz.so.1"));
    EXPECT_TRUE(server.requestedPaths().empty());
}

// The whole check against a server: what the console, the alerts and the desktop get.
TEST_F(QtHttpPropertyListLoaderTest, TheUpdateCheckOverHttp) {
    const std::string get = "http://vesk.example.org/get/Voltaro-2.tgz";
    LoopbackHttpServer server({
        {"/same/Voltaro.xml", okReply(updateDocument("1.0b", get))},
        {"/newer/Voltaro.xml", okReply(updateDocument("1.1", get))},
        {"/older/Voltaro.xml", okReply(updateDocument("0.9", get))},
        {"/case/Voltaro.xml", okReply(updateDocument("1.0B", get))},
        {"/unversioned/Voltaro.xml",
         okReply(propertyList("<dict><key>applicationDownloadURL</key><string>" + get + "</string></dict>"))},
        {"/javascript/Voltaro.xml", okReply(updateDocument("1.1", "javascript:alert(document.cookie)"))},
        {"/file/Voltaro.xml", okReply(updateDocument("1.1", "file:///etc/passwd"))},
        {"/custom/Voltaro.xml", okReply(updateDocument("1.1", "x-voltaro-helper:install"))},
        {"/text/Voltaro.xml", okReply("not a property list")},
        {"/array/Voltaro.xml", okReply(propertyList("<array><string>1.1</string></array>"))},
        {"/error/Voltaro.xml", statusReply(500, "Internal Server Error")},
        {"/stalled/Voltaro.xml", stalled(60s, okReply(updateDocument("1.1", get)))},
        {"/huge/Voltaro.xml", undeclaredLength(okReply(kHugeBody))},
        {"/to-file/Voltaro.xml", redirectReply("file:///etc/passwd")},
        {"/loop/Voltaro.xml", redirectReply("/loop/Voltaro.xml")},
    });
    // result is checkForNewVersion's return value; an empty alertTitle means no alert; opened
    // lists the addresses passed to the opener; lastLine is the console line expected after
    // success.
    struct Case {
        std::string folder;
        bool result;
        std::string alertTitle;
        std::vector<std::string> opened;
        std::string lastLine;
        HttpFailure failure = HttpFailure::None;
    };
    const std::string upToDate = "Your Voltaro application is up-to-date!";
    const std::string newVersion = "A new version of Voltaro is available!";
    const std::string success = "Web update: success!";
    // Any version that differs from the bundle's 1.0b counts as new: the older 0.9, 1.0B that
    // differs only in case, and a document with no version. Download addresses that are not http
    // or https still bring the alert, but they are logged and not opened. Failures give false, no
    // alert and only the first two console lines.
    const Case cases[] = {
        {"same", true, upToDate, {}, success},
        {"newer", true, newVersion, {get}, success},
        {"older", true, newVersion, {get}, success},
        {"case", true, newVersion, {get}, success},
        {"unversioned", true, newVersion, {get}, success},
        {"javascript",
         true,
         newVersion,
         {},
         "Web update: not opening \"javascript:alert(document.cookie)\", which is not an http or https "
         "address"},
        {"file",
         true,
         newVersion,
         {},
         "Web update: not opening \"file:///etc/passwd\", which is not an http or https address"},
        {"custom",
         true,
         newVersion,
         {},
         "Web update: not opening \"x-voltaro-helper:install\", which is not an http or https address"},
        {"missing", false, "", {}, "", HttpFailure::ErrorStatus},
        {"text", false, "", {}, "", HttpFailure::NotADictionary},
        {"array", false, "", {}, "", HttpFailure::NotADictionary},
        {"error", false, "", {}, "", HttpFailure::ErrorStatus},
        {"stalled", false, "", {}, "", HttpFailure::TimedOut},
        {"huge", false, "", {}, "", HttpFailure::TooLarge},
        {"to-file", false, "", {}, "", HttpFailure::SchemeRefused},
        {"loop", false, "", {}, "", HttpFailure::TooManyRedirects},
    };
    // The bundle's version, 1.0b, is what each served version is compared with.
    const FixedApplicationBundle bundle(
        PlistDictionary{{"CFBundleExecutable", "Voltaro"}, {"CFBundleVersion", "1.0b"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        RecordingConsoleLog console;
        // A fresh console, loader, alert presenter and opener for each case, so each case's
        // records stand alone.
        QtHttpPropertyListLoader loader(console, kShortTimeLimit, kBuiltModule);
        ScriptedAlertPresenter alerts(0);
        RecordingURLOpener opener;
        const std::string base = server.origin() + "/" + c.folder + "/";
        // base, the case's folder on the server, is where the check fetches Voltaro.xml from, as
        // the second expected console line shows.
        const ProgramInformation program(bundle, {base, "", ""});
        WebUpdate update({.console = console, .loader = loader, .alerts = alerts, .opener = opener}, program);

        EXPECT_EQ(update.checkForNewVersion(false), c.result);
        EXPECT_EQ(loader.lastFailure(), c.failure);
        // Every check logs these two lines; a success adds the success line, and a refused
        // download address adds its own line after that.
        Lines lines = {"Web update: updating Voltaro (1.0b)",
                       "Web update: getting \"" + base + "Voltaro.xml\"..."};
        if (c.result)
            lines.push_back(success);
        if (c.result && c.lastLine != success)
            lines.push_back(c.lastLine);
        EXPECT_EQ(console.lines(), lines);
        ASSERT_EQ(alerts.shown().size(), c.alertTitle.empty() ? 0u : 1u);
        if (!c.alertTitle.empty()) {
            EXPECT_EQ(alerts.shown().front().title, c.alertTitle);
        }
        EXPECT_EQ(opener.opened(), c.opened);
    }
}

} // namespace
} // namespace voltaro
