/*
 * Tests the controller's dock menu, the enabling of the window-bound menu commands, clearing the
 * graph and printing, all on the shared AppControllerTest fixture. Each test launches a controller
 * on a scripted power answer and advances the poll timer through `time`. It then sets the answer
 * the power service gives next, because the dock menu reads a snapshot of its own instead of the
 * poll's state. The helpers build one-record battery lists with a chosen voltage and amperage, and
 * the expected menu lines, including the separator.
 */
#include "AppControllerFixture.h"

namespace voltaro {
namespace {

// --- Dock menu, menu commands, printing --------------------------------------------------

BatteryList reading(std::int64_t flags, std::int64_t current, std::int64_t capacity, std::int64_t voltage,
                    std::int64_t amperage) {
    // Same record layout as the fixture's battery(), but the voltage and amperage are chosen per
    // case so the menu's readings can be checked against odd inputs.
    return BatteryList{testBattery(flags, current, capacity, voltage, amperage)};
}

// A plain menu line: only the title is given, so the remaining fields keep their defaults.
TrayLine item(std::string title) {
    return {std::move(title)};
}
// The separator line: an empty title with the second field set; it sits between the running-time
// line and the readings.
const TrayLine kMenuSeparator{"", true};

// Appends second to a copy of first, so each case can put its own running-time header before the
// shared readings.
std::vector<TrayLine> joined(std::vector<TrayLine> first, const std::vector<TrayLine>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(AppControllerTest, DockMenuShowsTheTimeOnBatteryInWholeHoursAndMinutes) {
    const std::vector<TrayLine> readings = {item("Charge: 75%"), item("Voltage: 12.00V"),
                                                item("Amperage: -900mA")};
    struct Case {
        const char* name;
        BatteryList atLaunch;
        int polls;
        std::int32_t runningTime;
        std::vector<TrayLine> menu;
    };
    // Each poll adds the 5 s timer interval to the time on battery, and the menu drops the
    // seconds. 745 polls give 3725 s, which is 1 h 2 min 5 s and shows as 1H:02mn. 18000 polls
    // give 90000 s, which shows as 25H with no day field. Off battery the running time is -1, and
    // the menu has neither header nor separator.
    const Case cases[] = {
        {"not on battery", kCharging, 0, -1, readings},
        {"first poll on battery", kOnBattery, 0, 0,
         joined({item("Running on Battery since 0H:00mn"), kMenuSeparator}, readings)},
        {"1 h 2 min 5 s", kOnBattery, 745, 3725,
         joined({item("Running on Battery since 1H:02mn"), kMenuSeparator}, readings)},
        {"25 h, not wrapped into days", kOnBattery, 18000, 90000,
         joined({item("Running on Battery since 25H:00mn"), kMenuSeparator}, readings)},
    };
    for (const Case& c : cases) {
        // launch replaces the previous case's controller, so every case starts from its own launch
        // poll.
        launch(c.atLaunch);
        time.fire(c.polls);
        ASSERT_EQ(controller->runningTime(), c.runningTime) << c.name;
        // The menu's own snapshot is on battery in every case; the running time decides.
        power.setAnswer(kOnBattery);
        EXPECT_EQ(controller->applicationDockMenu(), c.menu) << c.name;
    }
}

TEST_F(AppControllerTest, DockMenuReadingsFollowTheChargeVoltageAndAmperageRules) {
    struct Case {
        const char* name;
        BatteryList snapshot;
        std::vector<std::string> titles;
    };
    // The charge is current over capacity as a percent, cut to an integer, so 29 of 100 gives 28.
    // A capacity of 0 gives the int maximum with a charge and the int minimum without one. The
    // voltage is millivolts over 1000 with two decimals: 11999 gives 12.00, 12345 gives 12.35, -5
    // gives -0.01. The amperage is printed as whole milliamperes.
    const Case cases[] = {
        {"29 of 100 lies below 0.29 as a float",
         reading(Installed, 29, 100, 12000, -900),
         {"Charge: 28%", "Voltage: 12.00V", "Amperage: -900mA"}},
        {"half", reading(Installed, 50, 100, 11999, 0), {"Charge: 50%", "Voltage: 12.00V", "Amperage: 0mA"}},
        {"full, charging",
         reading(Installed | Charger | Charging, 4000, 4000, 12345, 1500),
         {"Charge: 100%", "Voltage: 12.35V", "Amperage: 1500mA"}},
        {"capacity 0, charge above 0",
         reading(Installed, 10, 0, 12000, -1234),
         {"Charge: 2147483647%", "Voltage: 12.00V", "Amperage: -1234mA"}},
        {"capacity 0, charge 0",
         reading(Installed, 0, 0, 0, -1),
         {"Charge: -2147483648%", "Voltage: 0.00V", "Amperage: -1mA"}},
        // 33554435 mV is 33554436 as a float: 33554.436 V, where the exact value gives .43.
        {"voltage taken as a float first",
         reading(Installed, 1, 2, 33554435, 0),
         {"Charge: 50%", "Voltage: 33554.44V", "Amperage: 0mA"}},
        {"negative voltage",
         reading(Installed, 1, 2, -5, -2147483647),
         {"Charge: 50%", "Voltage: -0.01V", "Amperage: -2147483647mA"}},
    };
    // A full battery on the charger keeps the running time at -1, so in this loop the menu is only
    // the three readings.
    launch(kPluggedFull);
    ASSERT_EQ(controller->runningTime(), -1);
    for (const Case& c : cases) {
        power.setAnswer(c.snapshot);
        std::vector<TrayLine> expected;
        for (const std::string& title : c.titles)
            expected.push_back(item(title));
        EXPECT_EQ(controller->applicationDockMenu(), expected) << c.name;
    }
}

TEST_F(AppControllerTest, DockMenuTakesAFreshSnapshotThatDecidesAboutTheBattery) {
    launch(kOnBattery);
    time.fire(3);
    // Taken after the polls, so the difference checked below counts only the menus' own reads.
    const int pollsBefore = power.callCount();
    struct Case {
        const char* name;
        std::optional<BatteryList> snapshot;
        std::optional<std::vector<TrayLine>> menu;
    };
    // The menu's snapshot overrides the poll's state: without an installed battery the menu is the
    // single warning line, even though the last poll found one, and without any snapshot there is
    // no menu at all.
    const Case cases[] = {
        {"battery removed since the last poll", kNoBattery,
         std::vector<TrayLine>{item("No Battery Installed!")}},
        {"charger, no battery", kNoBatteryPlugged, std::vector<TrayLine>{item("No Battery Installed!")}},
        {"no battery information", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        power.setAnswer(c.snapshot);
        EXPECT_EQ(controller->applicationDockMenu(), c.menu) << c.name;
    }
    EXPECT_EQ(power.callCount(), pollsBefore + 3); // one snapshot per menu
    // Building a menu changes nothing the poll keeps.
    EXPECT_EQ(controller->batteryInstalled(), 1);
    EXPECT_EQ(controller->runningTime(), 15);
    EXPECT_EQ(messages().size(), 2u);
}

TEST_F(AppControllerTest, VoltageKeepsAFullStopUnderAGermanLocale) {
    GermanLocale german;
    // Skipped rather than failed when the system cannot set this locale.
    if (!german.name())
        GTEST_SKIP() << "no de_DE locale (locale-gen de_DE.UTF-8)";
    char probe[16];
    // Checks through the C library that the locale really formats with a decimal comma; the result
    // is asserted only after the restore.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    const std::string localePrintf = probe;

    launch(kPluggedFull);
    power.setAnswer(reading(Installed, 50, 100, 12345, -900));
    const auto menu = controller->applicationDockMenu();
    // Restored before the ASSERTs, which return early on failure, so later tests never run under
    // the German locale.
    german.restore();

    ASSERT_EQ(localePrintf, "1,50") << german.name() << " has no decimal comma, so this test proves nothing";
    ASSERT_TRUE(menu);
    EXPECT_EQ(*menu, (std::vector<TrayLine>{item("Charge: 50%"), item("Voltage: 12.35V"),
                                                item("Amperage: -900mA")}));
}

TEST_F(AppControllerTest, ATranslationChangesTheMenusWordsTheVoltagesDecimalAndTheAlertsButNotTheLog) {
    FixedTextTranslator translation;
    fileSystem.addDirectory("/home/user/Library");
    fileSystem.addDirectory("/home/user/Library/Logs");
    // Each translation is keyed by the context name and the English format, with %1 and %2 filled
    // in by the controller. The amperage line and the alert's middle text get no translation, so
    // they stay English.
    translation.add("AppController", "Running on Battery since %1H:%2mn", "Im Akkubetrieb seit %1:%2 Std.");
    translation.add("AppController", "Charge: %1%%", "Ladestand: %1 %");
    translation.add("AppController", "Voltage: %1V", "Spannung: %1\u00a0V");
    translation.add("AppController", "No Battery Installed!", "Kein Akku eingesetzt!");
    translation.add("AppController", "The Voltaro log file was not saved!", "Nicht gespeichert!");
    translation.add("AppController", "Quit", "Beenden");

    launch(kOnBattery);
    // 745 polls make 3725 s on battery, which the translated header shows as 1 and 02.
    time.fire(745);
    // 60 of 80 is 75%, with the helper's 12000 mV and -900 mA.
    power.setAnswer(battery(Installed, 60, 80));
    // The voltage takes the translation's decimal comma, like the power; the charge and the
    // current keep the one format they have in English; a text the translation lacks stays
    // English.
    EXPECT_EQ(controller->applicationDockMenu(),
              (std::vector<TrayLine>{item("Im Akkubetrieb seit 1:02 Std."), kMenuSeparator,
                                         item("Ladestand: 75 %"), item("Spannung: 12,00\u00a0V"),
                                         item("Amperage: -900mA")}));
    power.setAnswer(kNoBattery);
    EXPECT_EQ(controller->applicationDockMenu(), (std::vector<TrayLine>{item("Kein Akku eingesetzt!")}));

    // The log is English in every language; a failed save alerts in the user's.
    power.setAnswer(kNoBattery);
    // One poll on no battery logs the removal in English, even with the translation in place.
    controller->updateTimer();
    // Makes the save at termination fail, so that its alert, built from the translated title and
    // button, can be checked.
    fileSystem.failAt(kLogFile);
    controller->applicationWillTerminate();
    EXPECT_EQ(messages(), (std::vector<std::string>{"--- Voltaro started",
                                                    "--- Running on battery (current charge = 75%)",
                                                    "Battery removed", "--- Voltaro terminated"}));
    EXPECT_EQ(
        application.alerts,
        (std::vector<std::string>{
            "Nicht gespeichert!|Make sure your home's Library folder privileges are correct.|Beenden"}));
}

TEST_F(AppControllerTest, PrintClearLogAndClearGraphAreEnabledExactlyWhileTheWindowIsVisible) {
    launch(kOnBattery);
    struct Case {
        MenuAction action;
        bool whenHidden;
        bool whenVisible;
    };
    const Case cases[] = {
        {MenuAction::Print, false, true},
        {MenuAction::ClearLog, false, true},
        {MenuAction::ClearGraph, false, true},
        {MenuAction::Other, true, true},
    };
    // Hidden, then visible, then hidden again, which shows the three commands are switched off
    // once more after the window hides; Other stays enabled throughout.
    for (const bool visible : {false, true, false}) {
        application.mainWindowVisible = visible;
        for (const Case& c : cases)
            EXPECT_EQ(controller->validateMenuItem(c.action), visible ? c.whenVisible : c.whenHidden)
                << "action " << static_cast<int>(c.action) << (visible ? ", visible" : ", hidden");
    }
}

TEST_F(AppControllerTest, ClearGraphEmptiesTheHistoryAndNothingElse) {
    launch(kOnBattery);
    // The launch poll plus six ticks take samples at update counts 0 and 6, which makes two
    // samples.
    time.fire(6);
    ASSERT_EQ(history.sampleCount(), 2);
    const int redraws = historyRedraws;
    const std::string log = controller->logText();
    controller->clearGraph();
    EXPECT_EQ(history.sampleCount(), 0);
    // Clearing keeps the capacity of 2880, requests exactly one redraw, and leaves both the log
    // and the update count (launch poll plus 6) alone.
    EXPECT_EQ(history.maxSampleCount(), 2880);
    EXPECT_EQ(historyRedraws, redraws + 1);
    EXPECT_EQ(controller->logText(), log);
    EXPECT_EQ(controller->updateCount(), 7);
}

TEST_F(AppControllerTest, PrintPrintsTheViewOfTheSelectedTab) {
    struct Case {
        std::string tab;
        std::vector<PrintView> printed;
    };
    // Only the exact identifiers log and history print anything; an empty, unknown or differently
    // cased identifier prints nothing.
    const Case cases[] = {
        {"log", {PrintView::Log}},
        {"history", {PrintView::Graph}},
        {"", {}},
        {"about", {}},
        {"Log", {}}, // identifiers are compared exactly
    };
    launch(kOnBattery);
    for (const Case& c : cases) {
        printing.printed.clear();
        tabView.selected = c.tab;
        controller->print();
        EXPECT_EQ(printing.printed, c.printed) << "tab '" << c.tab << "'";
    }
    EXPECT_EQ(messages().size(), 2u); // printing logs nothing
}

} // namespace
} // namespace voltaro
