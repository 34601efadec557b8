/*
 * Drives WebUpdate::checkForNewVersion against a scripted document loader, scripted alert answers
 * and recorders for the console and for opened URLs. A check reads the running bundle's dictionary
 * and requests the base address plus the escaped executable name plus ".xml", logging each step.
 * It then compares the offered applicationVersion with CFBundleVersion as plain strings and shows
 * an alert; only a Yes answer with an http or https download address opens anything. The tests
 * cover version comparison and display, translated texts, which download addresses open, checks
 * that cannot be made, escaping of the request address and refusal of a nested check.
 */
#include "webupdate/WebUpdate.h"

#include "bundle/DirectoryBundle.h"
#include "testing/FixedApplicationBundle.h"
#include "testing/FixedTextTranslator.h"
#include "testing/RecordingConsoleLog.h"
#include "testing/RecordingURLOpener.h"
#include "testing/ScriptedAlertPresenter.h"
#include "testing/ScriptedPropertyListLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing::ElementsAre;
using Lines = std::vector<std::string>;

// This is the base address every check uses unless a case passes another.
constexpr char kBase[] = "http://vesk.example.org/vesk/webupdate/";
// It is kBase plus the executable name plus ".xml": the one document a check with runningInfo()
// requests.
constexpr char kDocumentAddress[] = "http://vesk.example.org/vesk/webupdate/Voltaro.xml";
// The scripted answer is an index into the alert's buttons, so 0 is "Yes" and 1 is "Later".
constexpr std::size_t kYes = 0;
constexpr std::size_t kLater = 1;

// These are the lines logged by a check that got its document, whatever it then shows.
const Lines kLinesOfARead = {"Web update: updating Voltaro (1.0)",
                             "Web update: getting \"http://vesk.example.org/vesk/webupdate/Voltaro.xml\"...",
                             "Web update: success!"};

} // namespace

// Lets gtest print an alert in failure messages; the message is cut to 200 characters so that the
// megabyte case stays readable.
void PrintTo(const InformationalAlert& alert, std::ostream* out) {
    *out << "{" << testing::PrintToString(alert.title) << ", "
         << testing::PrintToString(alert.message.substr(0, 200)) << ", "
         << testing::PrintToString(alert.buttons) << "}";
}

namespace {

// This alert is shown only by a check that is not quiet and finds the same version, and it has no
// buttons of its own.
const InformationalAlert kUpToDate{
    "Your Voltaro application is up-to-date!", "There is no new version available.", {}};

// The alert that offers `shownVersion`, given here already cut to length as the check shows it.
InformationalAlert newVersionAlert(const std::string& shownVersion) {
    return {"A new version of Voltaro is available!",
            "Do you want to download Voltaro " + shownVersion + " now?",
            {"Yes", "Later"}};
}

std::string repeated(const std::string& text, int count) {
    std::string result;
    for (int index = 0; index < count; ++index)
        result += text;
    return result;
}

// The executable name is a PlistValue so that a case can give one that is no string.
PlistDictionary runningInfo(PlistValue executable = "Voltaro") {
    return {{"CFBundleExecutable", std::move(executable)}, {"CFBundleVersion", "1.0"}};
}

// The maker as far as the update check cares: its update server.
MakerContact contactWith(std::string base) {
    return {std::move(base), "support@vesk.example.org", "http://vesk.example.org/"};
}

// Each check() builds a fresh bundle, program and WebUpdate but reuses the four recorders, so
// their records add up across calls until a test replaces them.
class WebUpdateTest : public testing::Test {
protected:
    // Runs one check against `info` as the running bundle's dictionary.
    bool check(bool quiet, std::optional<PlistDictionary> info = runningInfo(), std::string base = kBase) {
        const FixedApplicationBundle bundle(std::move(info));
        const ProgramInformation program(bundle, contactWith(std::move(base)));
        WebUpdate update({.console = m_console, .loader = m_loader, .alerts = m_alerts, .opener = m_opener},
                         program);
        // The result says whether the check could be made, not whether a new version was found.
        return update.checkForNewVersion(quiet);
    }

    RecordingConsoleLog m_console;
    ScriptedPropertyListLoader m_loader;
    ScriptedAlertPresenter m_alerts;
    RecordingURLOpener m_opener;
};

TEST_F(WebUpdateTest, ComparesTheVersionsAsPlainStrings) {
    struct Case {
        const char* name;
        std::optional<PlistValue> offered;
        bool quiet;
        std::vector<InformationalAlert> shown;
    };
    // Any difference counts as new, even an older version or "1.0.0" against "1.0", and quiet
    // hides only the up-to-date alert. The 65 two-byte characters are 130 bytes but are cut to 64
    // characters (128 bytes), so no character is split.
    const Case cases[] = {
        {"the same version", "1.0", false, {kUpToDate}},
        {"the same version, quietly", "1.0", true, {}},
        {"a newer version", "1.1", false, {newVersionAlert("1.1")}},
        {"a newer version, quietly", "1.1", true, {newVersionAlert("1.1")}},
        {"an older version", "0.9", false, {newVersionAlert("0.9")}},
        {"a trailing zero component", "1.0.0", true, {newVersionAlert("1.0.0")}},
        {"another letter case", "1.0B", false, {newVersionAlert("1.0B")}},
        {"no version", std::nullopt, true, {newVersionAlert("(null)")}},
        {"a number, not a string", PlistValue(1), true, {newVersionAlert("1")}},
        // Shown exactly as sent: no format directives, no markup.
        {"percent signs and markup", "2.0 %@ %s <b>x</b>", true, {newVersionAlert("2.0 %@ %s <b>x</b>")}},
        // A version of any length is shown cut to 64 characters, never within a character.
        {"64 characters", std::string(64, '9'), true, {newVersionAlert(std::string(64, '9'))}},
        {"a megabyte", std::string(1 << 20, '9'), true, {newVersionAlert(std::string(64, '9') + "\u2026")}},
        {"65 two-byte characters",
         repeated("\u00e9", 65),
         true,
         {newVersionAlert(repeated("\u00e9", 64) + "\u2026")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A download address is always present, and every case answers Later, so nothing is ever
        // opened.
        PlistDictionary document{{"applicationDownloadURL", "http://vesk.example.org/get"}};
        // The "no version" case leaves the key out, and the alert then shows "(null)".
        if (c.offered)
            document.set("applicationVersion", *c.offered);
        m_loader.setDocument(document);
        m_alerts = ScriptedAlertPresenter(kLater);
        // Only the console is reset per case; the loader keeps its requests for the check after
        // the loop.
        m_console = RecordingConsoleLog();

        // The result is true even when the versions match, because the check was made.
        EXPECT_TRUE(check(c.quiet));
        EXPECT_EQ(m_alerts.shown(), c.shown);
        EXPECT_EQ(m_console.lines(), kLinesOfARead);
    }
    // The loader was never reset, so this covers every case's request.
    EXPECT_THAT(m_loader.requested(), testing::Each(std::string(kDocumentAddress)));
    EXPECT_TRUE(m_opener.opened().empty());
}

TEST_F(WebUpdateTest, TranslatedAlertsPutTheNameAndVersionWhereTheTranslationWantsThem) {
    FixedTextTranslator translation;
    // %1 is the program name and %2 the version, and the German text takes them in the other
    // order.
    translation.add("WebUpdate", "Your %1 application is up-to-date!", "%1 ist auf dem neuesten Stand!");
    translation.add("WebUpdate", "Do you want to download %1 %2 now?",
                    "Version %2 von %1 jetzt herunterladen?");
    translation.add("WebUpdate", "Yes", "Ja");
    // The first check finds the same version; the second offers a version whose text is "%1 %2",
    // which must not be expanded again.
    m_loader.setDocument(PlistDictionary{{"applicationVersion", "1.0"}});
    EXPECT_TRUE(check(false));
    m_loader.setDocument(PlistDictionary{{"applicationVersion", "%1 %2"}});
    EXPECT_TRUE(check(false));
    // A text the translation lacks stays English; a value is put in as it is, "%1" and all.
    EXPECT_EQ(m_alerts.shown(),
              (std::vector<InformationalAlert>{
                  {"Voltaro ist auf dem neuesten Stand!", "There is no new version available.", {}},
                  {"A new version of Voltaro is available!",
                   "Version %1 %2 von Voltaro jetzt herunterladen?",
                   {"Ja", "Later"}}}));
}

TEST_F(WebUpdateTest, YesOpensOnlyAWebDownloadAddress) {
    struct Case {
        const char* name;
        std::optional<PlistValue> download;
        std::size_t answer;
        Lines opened;
        Lines extraLines;
    };
    // A space is escaped to %20 and an upper-case scheme is lowered. An address that is missing,
    // no string or no URL at all is dropped without a log line, while any other scheme, or a
    // relative address, is refused with one.
    const Case cases[] = {
        {"http, escaped",
         "http://vesk.example.org/get/Voltaro 2.0.tgz",
         kYes,
         {"http://vesk.example.org/get/Voltaro%202.0.tgz"},
         {}},
        {"https", "https://vesk.example.org/get", kYes, {"https://vesk.example.org/get"}, {}},
        {"upper-case scheme", "HTTPS://vesk.example.org/get", kYes, {"https://vesk.example.org/get"}, {}},
        {"Later", "http://vesk.example.org/get", kLater, {}, {}},
        {"no address", std::nullopt, kYes, {}, {}},
        {"not a string", PlistValue(PlistArray{"http://vesk.example.org/get"}), kYes, {}, {}},
        {"no URL", "http://vesk.example.org:port/", kYes, {}, {}},
        {"javascript",
         "javascript:alert(1)",
         kYes,
         {},
         {"Web update: not opening \"javascript:alert(1)\", which is not an http or https address"}},
        {"file",
         "file:///etc/passwd",
         kYes,
         {},
         {"Web update: not opening \"file:///etc/passwd\", which is not an http or https address"}},
        {"a custom scheme",
         "x-voltaro-helper:run?now",
         kYes,
         {},
         {"Web update: not opening \"x-voltaro-helper:run?now\", which is not an http or https address"}},
        {"relative",
         "download.html",
         kYes,
         {},
         {"Web update: not opening \"download.html\", which is not an http or https address"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlistDictionary document{{"applicationVersion", "2.0"}};
        if (c.download)
            document.set("applicationDownloadURL", *c.download);
        m_loader.setDocument(document);
        // The presenter answers with this case's button index.
        m_alerts = ScriptedAlertPresenter(c.answer);
        m_console = RecordingConsoleLog();
        m_opener = RecordingURLOpener();

        EXPECT_TRUE(check(false));
        EXPECT_EQ(m_alerts.shown(), std::vector{newVersionAlert("2.0")});
        EXPECT_EQ(m_opener.opened(), c.opened);
        // The expected log is the lines of a read, then the case's own lines.
        Lines lines = kLinesOfARead;
        lines.insert(lines.end(), c.extraLines.begin(), c.extraLines.end());
        EXPECT_EQ(m_console.lines(), lines);
    }
}

TEST_F(WebUpdateTest, ACheckThatCannotBeMadeReturnsNoAndShowsNothing) {
    struct Case {
        const char* name;
        std::optional<PlistDictionary> info;
        std::string base;
        Lines lines;
        bool loaded;
    };
    // Each case stops at a later step. No dictionary stops before any log line, and a bad
    // executable name stops after the first line. A base that is no URL stops after the getting
    // line but before a request, and a missing document stops after its one request.
    const Case cases[] = {
        {"no information dictionary", std::nullopt, kBase, {}, false},
        {"no executable name",
         PlistDictionary{{"CFBundleVersion", "1.0"}},
         kBase,
         {"Web update: updating (null) (1.0)"},
         false},
        {"an executable name that is no string",
         runningInfo(PlistValue(7)),
         kBase,
         {"Web update: updating 7 (1.0)"},
         false},
        {"an executable name that is not UTF-8",
         runningInfo("Volt\xff"),
         kBase,
         {"Web update: updating Volt\xff (1.0)"},
         false},
        {"a base address that is no URL",
         runningInfo(),
         "http://vesk.example.org:port/",
         {"Web update: updating Voltaro (1.0)",
          "Web update: getting \"http://vesk.example.org:port/Voltaro.xml\"..."},
         false},
        {"no document", runningInfo(), kBase, {kLinesOfARead[0], kLinesOfARead[1]}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_console = RecordingConsoleLog();
        // A fresh loader has no document set, and the request count starts again at zero.
        m_loader = ScriptedPropertyListLoader();
        // The check is not quiet, yet a check that fails shows no alert.
        EXPECT_FALSE(check(false, c.info, c.base));
        EXPECT_EQ(m_console.lines(), c.lines);
        EXPECT_EQ(m_loader.requested().size(), c.loaded ? 1u : 0u);
    }
    // Across all the cases no alert appeared and nothing was opened.
    EXPECT_TRUE(m_alerts.shown().empty());
    EXPECT_TRUE(m_opener.opened().empty());
}

TEST_F(WebUpdateTest, WithoutABundleFolderTheCheckCannotBeMade) {
    // A bundle with an empty folder path gives the check nothing to read, so it stops before its
    // first log line.
    const DirectoryBundle nowhere(std::string(), {});
    const ProgramInformation program(nowhere, contactWith(kBase));
    WebUpdate update({.console = m_console, .loader = m_loader, .alerts = m_alerts, .opener = m_opener},
                     program);
    EXPECT_FALSE(update.checkForNewVersion(false));
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(WebUpdateTest, TheFileNameIsEscapedThenTheWholeAddressAgain) {
    // "My App" becomes "My%20App" in the file name, then escaping the whole address turns its "%"
    // into "%25", giving "My%2520App". In the same way "é" goes to %C3%A9 and then to %25C3%25A9.
    const std::pair<const char*, const char*> cases[] = {
        // Letters, digits and full stops pass both escapings unchanged.
        {"Voltaro2.beta", "http://vesk.example.org/vesk/webupdate/Voltaro2.beta.xml"},
        {"My App", "http://vesk.example.org/vesk/webupdate/My%2520App.xml"},
        {"Caf\u00e9", "http://vesk.example.org/vesk/webupdate/Caf%25C3%25A9.xml"},
    };
    for (const auto& [executable, requested] : cases) {
        // A new loader per case means requested() holds only this case's address.
        m_loader = ScriptedPropertyListLoader(PlistDictionary{{"applicationVersion", "1.0"}});
        m_console = RecordingConsoleLog();
        EXPECT_TRUE(check(true, runningInfo(executable)));
        EXPECT_THAT(m_loader.requested(), ElementsAre(requested));
    }
    // The log shows the address after the first escaping only; these are the Café case's lines.
    EXPECT_EQ(m_console.lines()[1],
              "Web update: getting \"http://vesk.example.org/vesk/webupdate/Caf%C3%A9.xml\"...");
}

TEST_F(WebUpdateTest, ASecondCheckWhileOneRunsIsRefused) {
    const FixedApplicationBundle bundle(runningInfo());
    const ProgramInformation program(bundle, contactWith(kBase));
    WebUpdate update({.console = m_console, .loader = m_loader, .alerts = m_alerts, .opener = m_opener},
                     program);
    m_loader.setDocument(PlistDictionary{{"applicationVersion", "1.0"}});
    std::optional<bool> nested;
    // The hook runs while the first check is loading, and `nested` limits it to a single attempt
    // at a second check.
    m_loader.setWhileLoading([&] {
        if (!nested)
            nested = update.checkForNewVersion(false);
    });

    EXPECT_TRUE(update.checkForNewVersion(false));
    // The nested check was refused and requested nothing.
    EXPECT_EQ(nested, false);
    EXPECT_EQ(m_loader.requested().size(), 1u);
    EXPECT_EQ(m_console.lines(), kLinesOfARead);
    // Once the first check has ended, the next one runs.
    EXPECT_TRUE(update.checkForNewVersion(false));
    EXPECT_EQ(m_loader.requested().size(), 2u);
    // There are two up-to-date alerts, one for each completed check.
    EXPECT_EQ(m_alerts.shown().size(), 2u);
}

} // namespace
} // namespace voltaro
