/*
 * Tests the about panel over a temporary bundle and scripted fakes: a loader that journals every
 * outlet call, a recording console, beep and URL opener, and a scripted update server and alert
 * presenter. Each test builds the program information, the update check and the panel as the shell
 * would. It then compares the journal, the texts the fake views hold, the console lines and the
 * opened URLs with what the bundle's contents should give. The tests cover first and later shows,
 * failed loads, missing bundle files, the mail and web links, and the update check.
 */
#include "about/AboutPanel.h"

#include "testing/FixedApplicationBundle.h"
#include "testing/RecordingAboutPanel.h"
#include "testing/RecordingConsoleLog.h"
#include "testing/RecordingURLOpener.h"
#include "testing/ScriptedAlertPresenter.h"
#include "testing/ScriptedPropertyListLoader.h"
#include "testing/TemporaryBundle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace voltaro {
namespace {

using testing::ElementsAre;
using Journal = std::vector<std::string>;

// The strings file overrides the information dictionary's values. That is why the tests expect
// "Voltaro" as the title and "2.1 β" in the name field, not "Info Name" or "2.1 info".
const std::string kInfoPlist = xmlPlist(R"(<dict>
    <key>CFBundleExecutable</key><string>Voltaro</string>
    <key>CFBundleVersion</key><string>2.1</string>
    <key>CFBundleName</key><string>Info Name</string>
    <key>CFBundleShortVersionString</key><string>2.1 info</string>
</dict>)");
// The short version has a blank and a letter outside ASCII, which the mail link escapes.
const std::string kStrings = "\"CFBundleName\" = \"Voltaro\";\n\"CFBundleShortVersionString\" = \"2.1 β\";\n"
                             "\"NSHumanReadableCopyright\" = \"© 2026 Vesk\";\n";
// The build number and date fill the built field as "Build <number> [<date>]".
const std::string kVersionInfo = xmlPlist(R"(<dict>
    <key>buildNumber</key><integer>42</integer>
    <key>buildDate</key><string>2026-12-12</string>
</dict>)");
// Listed oldest first, while the panel shows newest first: kHistoryText has 2.1 before 1.0.
const std::string kHistory = xmlPlist(R"(<dict><key>history</key><array>
    <dict><key>version</key><string>1.0</string>
          <key>features</key><array><string>First release</string></array></dict>
    <dict><key>version</key><string>2.1</string><key>name</key><string>Beta</string>
          <key>features</key><array><string>Fix A</string><string>Fix B</string></array></dict>
</array></dict>)");
// Each version is a heading line, with its name in parentheses when it has one. Then comes one ">
// " line per feature and a blank line, and every line ends in '\r'.
const std::string kHistoryText = "Version 2.1 (Beta)\r> Fix A\r> Fix B\r\rVersion 1.0\r> First release\r\r";
constexpr char kSupportMail[] = "support@vesk.example.org";
constexpr char kWebSite[] = "http://vesk.example.org/voltaro/";

// The journal of a first show on the full bundle, from the load to the window in front.
const Journal kFirstShow = {"load AboutPanel",
                            "window.excludedFromWindowsMenu=1",
                            "window.removeMenu",
                            "window.center",
                            "window.title=Voltaro",
                            "historyView.replace(0,19)",
                            "nameField=2.1 β",
                            "copyrightField=© 2026 Vesk",
                            "builtField=Build 42 [2026-12-12]",
                            "window.front"};

// Before each test the full bundle is written and a run is built on it. Tests that build their own
// Run share the console, beep, opener, update server and alerts with it.
class AboutPanelTest : public testing::Test {
protected:
    // What the shell makes at the first About: the program's information, read from the bundle
    // as it is then, the update check and the one panel of the run.
    class Run {
    public:
        // webSite can be replaced to try an address that makes no URL; the other program addresses
        // are fixed.
        Run(AboutPanelTest& test, const ApplicationBundle& bundle, AboutPanelLoader& loader,
            std::string webSite = kWebSite)
            : program(bundle, {"http://vesk.example.org/vesk/", kSupportMail, std::move(webSite)}),
              webUpdate({.console = test.m_console,
                         .loader = test.m_updateServer,
                         .alerts = test.m_alerts,
                         .opener = test.m_opener},
                        program),
              panel({.loader = loader,
                     .console = test.m_console,
                     .beep = test.m_beep,
                     .opener = test.m_opener,
                     .webUpdate = webUpdate},
                    program) {}

        // Declaration order is construction order, and it matters: the update check uses the
        // program, and the panel uses both.
        ProgramInformation program;
        WebUpdate webUpdate;
        AboutPanel panel;
    };

    void SetUp() override {
        writeFullBundle();
        // emplace delays building the run until the files above exist.
        m_run.emplace(*this, m_bundle, m_loader);
    }

    void writeFullBundle() const {
        m_folder.write("Info.plist", kInfoPlist);
        m_folder.write("Resources/en.lproj/InfoPlist.strings", kStrings);
        m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
        m_folder.write("Resources/VersionHistory.plist", kHistory);
    }

    AboutPanel& panel() { return m_run->panel; }
    const Journal& journal() const { return m_journal.entries(); }
    // The update server publishes `version` from now on (none: the server cannot be reached).
    void publish(std::optional<std::string> version) {
        // A dictionary with an applicationVersion key makes the server reachable; nullopt makes
        // the load fail.
        m_updateServer.setDocument(version ? std::optional(PlistDictionary{{"applicationVersion", *version}})
                                           : std::nullopt);
    }

    TemporaryBundle m_folder;
    const DirectoryBundle m_bundle = m_folder.bundle();
    AboutPanelJournal m_journal;
    ScriptedAboutPanelLoader m_loader{m_journal};
    RecordingConsoleLog m_console;
    RecordingSystemBeep m_beep{m_journal};
    RecordingURLOpener m_opener;
    ScriptedPropertyListLoader m_updateServer;
    ScriptedAlertPresenter m_alerts{1}; // "Later", or OK for the up-to-date alert
    std::optional<Run> m_run;
};

TEST_F(AboutPanelTest, FilledOnceAtItsFirstShowThenOnlyBroughtForward) {
    AboutPanel& panel = this->panel();
    EXPECT_FALSE(panel.isLoaded());

    panel.show();
    EXPECT_EQ(journal(), kFirstShow);
    // The loader records the panel as the owner of the outlets it filled.
    EXPECT_EQ(m_loader.owner(), &panel);
    EXPECT_TRUE(panel.isLoaded());
    // The history stands in the view alone, in its two styles; the name field shows the short
    // version, not the bundle's name.
    EXPECT_EQ(m_loader.historyView.text(), kHistoryText);
    // Four runs: a heading and a body for each of the two versions.
    ASSERT_EQ(m_loader.historyView.runs().size(), 4u);
    EXPECT_EQ(m_loader.historyView.runs()[0], (StyledRun{"Version 2.1 (Beta)\r", TextStyle::Heading}));
    EXPECT_EQ(m_loader.historyView.runs()[1], (StyledRun{"> Fix A\r> Fix B\r\r", TextStyle::Body}));
    EXPECT_EQ(m_loader.nameField.text(), "2.1 β");

    // Later shows load nothing and refresh nothing, even when the bundle has changed since.
    m_folder.write("Resources/VersionHistory.plist", xmlPlist("<dict/>"));
    m_journal.clear();
    panel.show();
    panel.show();
    EXPECT_THAT(journal(), ElementsAre("window.front", "window.front"));
    EXPECT_EQ(m_loader.historyView.text(), kHistoryText);
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(AboutPanelTest, AFailedLoadLogsAndBeepsEachTimeAndTheNextShowTriesAgain) {
    m_loader.setFailing(true);
    AboutPanel& panel = this->panel();
    panel.show();
    panel.show();
    // Each failed show journals one load attempt and one beep, and fills nothing.
    EXPECT_THAT(journal(), ElementsAre("load AboutPanel", "beep", "load AboutPanel", "beep"));
    EXPECT_THAT(m_console.lines(), ElementsAre("AboutPanel: Failed to load AboutPanel.nib",
                                               "AboutPanel: Failed to load AboutPanel.nib"));
    EXPECT_FALSE(panel.isLoaded());

    m_loader.setFailing(false);
    m_journal.clear();
    panel.show();
    // After failures, the next successful show journals exactly like a first show.
    EXPECT_EQ(journal(), kFirstShow);
}

TEST_F(AboutPanelTest, WhatTheBundleLacksLeavesTheDescriptionsTextsOrEmptyStrings) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files; // written over the full bundle; "" removes
        Journal fill;                                           // between the title and the window in front
        std::string history;
    };
    // Each case differs from the full bundle in one file. A missing build file leaves out the
    // built field, while an empty build dictionary gives number 0 and "(null)" for the date.
    // Without a history, no replace is journalled and the view holds "No version history.".
    const Case cases[] = {
        {"no build information",
         {{"Resources/VeskVersionInfo", ""}},
         {"historyView.replace(0,19)", "nameField=2.1 β", "copyrightField=© 2026 Vesk"},
         kHistoryText},
        {"build information without number or date",
         {{"Resources/VeskVersionInfo", xmlPlist("<dict/>")}},
         {"historyView.replace(0,19)", "nameField=2.1 β", "copyrightField=© 2026 Vesk",
          "builtField=Build 0 [(null)]"},
         kHistoryText},
        {"no version history",
         {{"Resources/VersionHistory.plist", ""}},
         {"nameField=2.1 β", "copyrightField=© 2026 Vesk", "builtField=Build 42 [2026-12-12]"},
         "No version history."},
        {"an empty version history",
         {{"Resources/VersionHistory.plist", xmlPlist("<dict><key>history</key><array/></dict>")}},
         {"nameField=2.1 β", "copyrightField=© 2026 Vesk", "builtField=Build 42 [2026-12-12]"},
         "No version history."},
        {"a strings file with the name alone",
         {{"Resources/en.lproj/InfoPlist.strings", "\"CFBundleName\" = \"Voltaro\";"}},
         {"historyView.replace(0,19)", "nameField=", "copyrightField=", "builtField=Build 42 [2026-12-12]"},
         kHistoryText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewriting the full bundle first undoes the previous case's changes.
        writeFullBundle();
        for (const auto& [path, content] : c.files) {
            if (content.empty())
                m_folder.remove(path);
            else
                m_folder.write(path, content);
        }
        // Outlets of their own, as the description gives them.
        AboutPanelJournal journal;
        // A fresh journal and loader per case, so each journal starts from the load.
        ScriptedAboutPanelLoader loader(journal);
        Run run(*this, m_bundle, loader);
        run.panel.show();

        Journal expected = {"load AboutPanel", "window.excludedFromWindowsMenu=1", "window.removeMenu",
                            "window.center", "window.title=Voltaro"};
        expected.insert(expected.end(), c.fill.begin(), c.fill.end());
        expected.push_back("window.front");
        EXPECT_EQ(journal.entries(), expected);
        EXPECT_EQ(loader.historyView.text(), c.history);
        // The console is shared by all cases, so this also checks that no earlier case logged
        // anything.
        EXPECT_TRUE(m_console.lines().empty());
    }
}

TEST_F(AboutPanelTest, MailAndWebSiteLinksAreEscapedAsAWholeAndOpened) {
    panel().sendEMail();
    panel().goToWebSite();
    // The subject is the short version percent-escaped as UTF-8: the blank becomes %20 and β
    // becomes %CE%B2.
    EXPECT_THAT(m_opener.opened(), ElementsAre("mailto:support@vesk.example.org?subject=2.1%20%CE%B2",
                                               "http://vesk.example.org/voltaro/"));

    // Addresses that make no URL open nothing, and say nothing.
    Run withBadAddress(*this, m_bundle, m_loader, "http://vesk.example.org:99999/");
    withBadAddress.panel.goToWebSite();
    // Still two: nothing was opened for the bad address.
    EXPECT_EQ(m_opener.opened().size(), 2u);
    EXPECT_TRUE(m_console.lines().empty());
    // No beep or other outlet call was journalled for the refused link.
    EXPECT_TRUE(journal().empty());
}

TEST_F(AboutPanelTest, UpdateCheckBeepsOnlyWhenItCouldNotBeMadeAndDisablesTheButtonWhileItRuns) {
    struct Case {
        const char* name;
        std::optional<std::string> published;
        std::size_t alerts;
        bool beeps;
    };
    // An unreachable server shows no alert and beeps. A reachable one shows one alert and does not
    // beep: up-to-date for 2.1, a new-version alert for 2.2.
    const Case cases[] = {
        {"server not reached", std::nullopt, 0, true},
        {"the running version", "2.1", 1, false},
        {"another version", "2.2", 1, false},
    };
    AboutPanel& panel = this->panel();
    panel.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publish(c.published);
        std::vector<bool> enabledWhileLoading;
        // The hook runs during the server load, so it samples the button in the middle of the
        // check. It must have been disabled exactly once.
        m_updateServer.setWhileLoading(
            [&] { enabledWhileLoading.push_back(m_loader.updateButton.enabled()); });
        const std::size_t alertsBefore = m_alerts.shown().size();
        m_journal.clear();

        panel.checkForUpdate();
        EXPECT_EQ(enabledWhileLoading, std::vector<bool>{false});
        EXPECT_EQ(m_alerts.shown().size() - alertsBefore, c.alerts);
        Journal expected = {"updateButton.enabled=0", "updateButton.enabled=1"};
        if (c.beeps)
            expected.push_back("beep");
        EXPECT_EQ(journal(), expected);
        // Even the new-version alert opens no page, because the scripted answer declines it.
        EXPECT_TRUE(m_opener.opened().empty()); // "Later"
    }
    // front is the alert of the first reachable case (2.1); back is that of the last (2.2).
    EXPECT_EQ(m_alerts.shown().front().title, "Your Voltaro application is up-to-date!");
    EXPECT_EQ(m_alerts.shown().back().title, "A new version of Voltaro is available!");

    // A check asked for while one runs is refused with a beep, as the update check refuses it.
    m_journal.clear();
    // The hook calls checkForUpdate again from inside the load, so the nested request meets a
    // check that is still running.
    m_updateServer.setWhileLoading([&] { panel.checkForUpdate(); });
    panel.checkForUpdate();
    // The refusal's beep falls between disabling and re-enabling the button, that is, while the
    // outer check still runs.
    EXPECT_THAT(journal(), ElementsAre("updateButton.enabled=0", "beep", "updateButton.enabled=1"));
}

TEST_F(AboutPanelTest, WebUpdateDisabledForGoodStaysDisabledThroughShowsLoadsAndChecks) {
    AboutPanel& panel = this->panel();
    // The first load fails: the button does not exist yet, and is disabled once it does.
    m_loader.setFailing(true);
    // With the load failing there is no button to disable yet, so only the load and the beep are
    // journalled.
    panel.showAndDisableWebUpdate();
    EXPECT_THAT(journal(), ElementsAre("load AboutPanel", "beep"));
    m_loader.setFailing(false);
    m_journal.clear();
    panel.show();
    Journal expected = kFirstShow;
    // The remembered disable is applied just before the window comes to the front.
    expected.insert(expected.end() - 1, "updateButton.enabled=0");
    EXPECT_EQ(journal(), expected);

    m_journal.clear();
    panel.show();
    panel.showAndDisableWebUpdate();
    // On a loaded panel the call brings the window forward first, then disables the button.
    EXPECT_THAT(journal(), ElementsAre("window.front", "window.front", "updateButton.enabled=0"));

    // Disabled while a check runs: the check's end does not turn it back on.
    publish("2.1");
    // Disabling during a check: the check's end would re-enable the button, but it must stay off.
    m_updateServer.setWhileLoading([&] { panel.showAndDisableWebUpdate(); });
    panel.checkForUpdate();
    EXPECT_FALSE(m_loader.updateButton.enabled());
}

TEST_F(AboutPanelTest, OnABundleOfTheInformationDictionaryAloneItShowsAndLogsNothing) {
    // A bundle with only the information dictionary: no strings, build or history files.
    const FixedApplicationBundle bundle(PlistDictionary{{"CFBundleName", "Voltaro"}});
    AboutPanelJournal journal;
    ScriptedAboutPanelLoader loader(journal);
    Run run(*this, bundle, loader);

    run.panel.show();
    // The title comes from CFBundleName alone.
    EXPECT_THAT(journal.entries(), testing::Contains("window.title=Voltaro"));
    journal.clear();
    run.panel.show();
    EXPECT_EQ(journal.entries(), std::vector<std::string>{"window.front"});
    EXPECT_EQ(loader.owner(), &run.panel);
    // Missing resources are not errors, so the console stays empty.
    EXPECT_TRUE(m_console.lines().empty());
}

} // namespace
} // namespace voltaro
