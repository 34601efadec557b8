/*
 * Checks the controller's launch and quit on the recording fakes: the form of a log line, the
 * start line chosen from the battery state, the failure paths that alert or write a fatal line and
 * then terminate, the order in which the dock pictures load, the statistics-window preference, and
 * what termination undoes. Most tests go through the fixture's launch, which answers awakeFromNib
 * with one battery state and applicationDidFinishLaunching with another.
 */
#include "AppControllerFixture.h"

namespace voltaro {
namespace {

TEST_F(AppControllerTest, LogLineIsLocalTimestampMessageAndCarriageReturn) {
    launch(kPluggedFull);
    // SetUp sets TZ to UTC, so the stamp is predictable: "YYYY-MM-DD hh:mm:ss: ", the message,
    // then "\r". Plugged in and full adds no second start line.
    const std::string expected = "2026-12-11 05:56:03: --- Voltaro started\r";
    EXPECT_EQ(controller->logText(), expected);
    EXPECT_EQ(logView.shown, expected);
    EXPECT_GE(logView.scrolls, 1);
    EXPECT_TRUE(logView.unwrapped);
    EXPECT_EQ(logView.redisplays, 1);
}

TEST_F(AppControllerTest, LaunchOnBatteryCountsRunningTimeAndSamplesEverySixthPoll) {
    launch(kOnBattery);
    EXPECT_EQ(messages(), (std::vector<std::string>{"--- Voltaro started",
                                                    "--- Running on battery (current charge = 75%)"}));
    EXPECT_EQ(controller->runningTime(), 0);
    // The launch poll is update 1 at running time 0; twelve fires at 5000 ms make 13 updates and
    // 60 s.
    EXPECT_EQ(controller->updateCount(), 1);
    ASSERT_EQ(history.sampleCount(), 1);
    EXPECT_EQ(history.maxSampleCount(), 2880);
    // The charge is kept as a fraction: 60 of 80 gives 0.75.
    EXPECT_EQ(history.sampleAt(0).charge, 0.75f);

    ASSERT_EQ(time.repeatingIntervals(), std::vector<std::chrono::milliseconds>{std::chrono::milliseconds(5000)});
    time.fire(12);
    EXPECT_EQ(controller->runningTime(), 60);
    EXPECT_EQ(controller->updateCount(), 13);
    EXPECT_EQ(history.sampleCount(), 3); // polls 0, 6 and 12
    EXPECT_EQ(messages().size(), 2u);    // nothing changed
    // Nothing changed, so the dock still shows the 75 % level picture chosen at launch.
    EXPECT_EQ(dockIcon.current(), "Single_6.tif");
}

TEST_F(AppControllerTest, SecondStartLineFollowsTheLaunchSnapshot) {
    struct Case {
        const char* name;
        std::optional<BatteryList> atFinish;
        std::vector<std::string> lines;
    };
    // 57 of 100 shows as 56 %, so the percentage is cut down, not rounded.
    const Case cases[] = {
        {"charging", kCharging, {"--- Voltaro started", "--- Battery charging (current charge = 75%)"}},
        {"on battery",
         battery(Installed, 57, 100),
         {"--- Voltaro started", "--- Running on battery (current charge = 56%)"}},
        {"plugged and full", kPluggedFull, {"--- Voltaro started"}},
        {"no battery", kNoBatteryPlugged, {"--- Voltaro started", "--- No battery installed"}},
        {"no snapshot", std::nullopt, {"--- Voltaro started", "--- No battery installed"}},
    };
    for (const Case& c : cases) {
        // awakeFromNib needs some battery answer to succeed, so the no-snapshot case loads with
        // kNoBattery; each case builds a fresh controller and so starts a fresh log.
        power.setAnswer(c.atFinish ? *c.atFinish : kNoBattery);
        controller = makeController();
        ASSERT_TRUE(controller->awakeFromNib());
        // The launch snapshot is taken afresh; the launch poll sees the same state, so it logs
        // nothing more.
        power.setAnswer(c.atFinish);
        controller->applicationDidFinishLaunching();
        EXPECT_EQ(messages(), c.lines) << c.name;
    }
}


TEST_F(AppControllerTest, NoBatteryInformationAtLaunchAlertsAndQuitsWithoutTouchingAnything) {
    power.setAnswer(std::nullopt);
    controller = makeController();
    EXPECT_FALSE(controller->awakeFromNib());
    // The alert is recorded as title, text and button joined by "|".
    EXPECT_EQ(application.alerts,
              (std::vector<std::string>{"No battery information is available for this system!|"
                                        "Voltaro only runs on iBook and Powerbook computers.|Quit"}));
    EXPECT_EQ(application.terminations, 1);
    EXPECT_TRUE(dockIcon.loaded.empty());
    EXPECT_TRUE(time.repeatingIntervals().empty());
    // The sample capacity stays at 1024, not the 2880 set by a successful launch.
    EXPECT_EQ(history.maxSampleCount(), 1024);
    controller->applicationWillTerminate();
    EXPECT_EQ(controller->logText(), "");
    // Quitting after the failed load neither logs nor sets a dock icon.
    EXPECT_TRUE(dockIcon.shown.empty());
}

TEST_F(AppControllerTest, NoTimerWritesTheFatalLineAndQuits) {
    // The timer fake is made to fail; the fatal line goes to the console, not the log.
    time.setFailing(true);
    power.setAnswer(kOnBattery);
    controller = makeController();
    EXPECT_FALSE(controller->awakeFromNib());
    EXPECT_EQ(application.console,
              (std::vector<std::string>{"Fatal error: Cannot create NSTimer instance!"}));
    EXPECT_EQ(application.terminations, 1);
    EXPECT_FALSE(controller->hasTimer());
}

TEST_F(AppControllerTest, LoadsTheTwentyPicturesInOrderAndPassesOnMissingOnesEmpty) {
    dockIcon.unloadable = {"Single_3.tif"};
    // 30 of 80 selects level 3, whose picture is made unloadable.
    launch(battery(Installed, 30, 80)); // level 3
    std::vector<std::string> expected{"Single_NoBattery.tif", "Single_Plugged.tif"};
    for (int i = 0; i <= 8; ++i)
        expected.push_back("Single_" + std::to_string(i) + ".tif");
    for (int i = 0; i <= 8; ++i)
        expected.push_back("Single_Charge_" + std::to_string(i) + ".tif");
    // Two status pictures, then levels 0 to 8 without charging, then 0 to 8 charging: twenty in
    // all, each attempted even when one fails.
    EXPECT_EQ(dockIcon.loaded, expected);
    EXPECT_EQ(controller->images()[3], nullptr);
    // The missing picture's slot holds nullptr and the dock shows it as empty rather than falling
    // back to another picture.
    EXPECT_EQ(dockIcon.current(), "(empty)");
}

TEST_F(AppControllerTest, StatisticsWindowPreferenceDecidesWhetherTheWindowShows) {
    launch(kOnBattery); // first run: registered default YES, never written
    EXPECT_EQ(application.windowShows, 1);
    // Showing the window by default stores nothing; only the window events below write the
    // preference.
    EXPECT_TRUE(preferenceStore.values().empty());

    // Closing the window stores false, so the next launch does not show it and the count stays 1.
    controller->windowWillClose();
    EXPECT_EQ(preferenceStore.values().at("statisticsWindow"), false);
    launch(kOnBattery);
    EXPECT_EQ(application.windowShows, 1);

    // Becoming key stores true, so the next launch shows the window again.
    controller->windowDidBecomeKey();
    EXPECT_EQ(preferenceStore.values().at("statisticsWindow"), true);
    launch(kOnBattery);
    EXPECT_EQ(application.windowShows, 2);
}

TEST_F(AppControllerTest, TerminationLogsStopsTheTimerAndRestoresTheStandardIcon) {
    launch(kOnBattery);
    controller->applicationWillTerminate();
    EXPECT_EQ(messages().back(), "--- Voltaro terminated");
    EXPECT_EQ(dockIcon.current(), "NSApplicationIcon");
    EXPECT_FALSE(controller->hasTimer());
    // Fires after termination reach no poll, so the timer is really stopped.
    const auto polls = power.callCount();
    time.fire(3);
    EXPECT_EQ(power.callCount(), polls);
}


} // namespace
} // namespace voltaro
