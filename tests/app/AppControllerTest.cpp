/*
 * Defines the AppControllerTest fixture and tests the controller's launch, polling, dock pictures,
 * log text and log file, welcome window, reads after kernel power-supply messages, sleep and wake,
 * dock menu and menu commands. The fixture inherits recording services for power answers, timers,
 * clock, file system, notifications and deferred calls. It builds each controller through
 * AppController::initialize and services(). A launch runs in two halves, awakeFromNib and then
 * applicationDidFinishLaunching, each with its own scripted power answer. Work the controller
 * posts to the event loop runs only when a test calls application.runDeferred(), which lets file
 * writes and the welcome window be checked at exact points.
 */
#include "AppController.h"

#include "FixedTextTranslator.h"
#include "GermanLocale.h"
#include "RecordingControllerServices.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

namespace voltaro {
namespace {

// --- Battery records ---------------------------------------------------------------------

enum Flags : std::int64_t { None = 0, Charger = 1, Charging = 2, Installed = 4 };

// A one-record list that defaults to 60 of 80 (75%) at 12000 mV and -900 mA, so the named states
// below differ only in their flag bits.
BatteryList battery(std::int64_t flags, std::int64_t current = 60, std::int64_t capacity = 80) {
    return BatteryList{BatteryRecord{{"Flags", flags},
                                     {"Current", current},
                                     {"Capacity", capacity},
                                     {"Voltage", 12000},
                                     {"Amperage", -900}}};
}
// kOnBattery has a battery but no charger, and kCharging adds both charger bits. kPluggedFull is
// 80 of 80 on the charger without charging, so it starts no running time and adds no second start
// line.
const BatteryList kOnBattery = battery(Installed);                     // 75 %
const BatteryList kCharging = battery(Installed | Charger | Charging); // 75 %
const BatteryList kPluggedFull = battery(Installed | Charger, 80, 80);
// A charger alone, and no flag at all; neither has a battery installed.
const BatteryList kNoBatteryPlugged = battery(Charger);
const BatteryList kNoBattery = battery(None);

// Owns the controller under test. The inherited services outlive every controller a test makes, so
// the file system, preferences and notifications carry over between launches within one test.
class AppControllerTest : public ::testing::Test, protected RecordingControllerServices {
protected:
    void SetUp() override {
        // Log stamps are formatted in local time; pinning TZ to UTC and calling tzset makes the
        // expected stamp text fixed.
        setenv("TZ", "UTC", 1);
        tzset();
        // Counts the history's redraw requests, so ClearGraph can check that a clear asks for
        // exactly one.
        history.setRedrawRequest([this] { ++historyRedraws; });
    }
    void TearDown() override {
        // Every welcome session a test opens must be ended through doneWelcome. The log view may
        // only be appended to unless its whole text is shown again.
        EXPECT_EQ(welcome.unstoppedSessions, 0) << "a welcome session was never stopped";
        EXPECT_EQ(logView.rewrites, 0) << "the log changed elsewhere than at its end without a new showText";
    }

    std::unique_ptr<AppController> makeController() {
        // Registers the preference defaults before a controller exists; services() hands the new
        // controller the fixture's recorders.
        AppController::initialize(preferences);
        return std::make_unique<AppController>(services());
    }

    // Both halves of the launch with `atLoad` at interface load and `atFinish` afterwards.
    void launch(std::optional<BatteryList> atLoad, std::optional<BatteryList> atFinish) {
        application.deferred.clear(); // a new process: nothing of an earlier run is pending
        power.setAnswer(std::move(atLoad));
        // Assigning the new controller destroys the previous one without any termination, so a
        // test can launch several times in a row.
        controller = makeController();
        ASSERT_TRUE(controller->awakeFromNib());
        // A separate answer for the end of launching, so a change between interface load and
        // launch can be scripted.
        power.setAnswer(std::move(atFinish));
        controller->applicationDidFinishLaunching();
    }
    // The same state at both halves of the launch.
    void launch(const BatteryList& state) { launch(state, state); }

    // Log lines without their timestamps.
    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        const std::string& text = controller->logText();
        std::size_t start = 0;
        // Each finished line ends in a carriage return; text after the last one is no finished
        // line and is left out.
        for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
            result.push_back(text.substr(start + 21, end - start - 21)); // "YYYY-MM-DD hh:mm:ss: "
        return result;
    }
    std::vector<std::string> messagesSince(std::size_t count) const {
        auto all = messages();
        // count must not exceed the number of lines; the lines after it keep their log order.
        return {all.begin() + static_cast<std::ptrdiff_t>(count), all.end()};
    }

    int historyRedraws = 0;
    std::unique_ptr<AppController> controller;
};

TEST_F(AppControllerTest, LogLineIsLocalTimestampMessageAndCarriageReturn) {
    launch(kPluggedFull);
    // A full battery on the charger gives only the start line; its stamp comes from the fixture's
    // clock read as UTC.
    const std::string expected = "2026-12-11 05:56:03: --- Voltaro started\r";
    EXPECT_EQ(controller->logText(), expected);
    EXPECT_EQ(logView.shown, expected);
    // The view receives the text, scrolls at least once, shows it unwrapped and redisplays once.
    EXPECT_GE(logView.scrolls, 1);
    EXPECT_TRUE(logView.unwrapped);
    EXPECT_EQ(logView.redisplays, 1);
}

TEST_F(AppControllerTest, LaunchOnBatteryCountsRunningTimeAndSamplesEverySixthPoll) {
    launch(kOnBattery);
    EXPECT_EQ(messages(), (std::vector<std::string>{"--- Voltaro started",
                                                    "--- Running on battery (current charge = 75%)"}));
    EXPECT_EQ(controller->runningTime(), 0);
    // The launch poll counts as update 1 and takes the first sample, with a fraction of 0.75.
    EXPECT_EQ(controller->updateCount(), 1);
    ASSERT_EQ(history.sampleCount(), 1);
    EXPECT_EQ(history.maxSampleCount(), 2880);
    EXPECT_EQ(history.sampleAt(0).charge, 0.75f);

    ASSERT_EQ(timers.timers().size(), 1u);
    // The poll interval of 5 s is the step by which the running time grows.
    EXPECT_EQ(timers.timers()[0]->interval, std::chrono::milliseconds(5000));
    // After 12 more polls: 60 s on battery, update count 13, and samples at polls 0, 6 and 12.
    timers.fire(12);
    EXPECT_EQ(controller->runningTime(), 60);
    EXPECT_EQ(controller->updateCount(), 13);
    EXPECT_EQ(history.sampleCount(), 3); // polls 0, 6 and 12
    EXPECT_EQ(messages().size(), 2u);    // nothing changed
    // 60 of 80 maps to picture level 6.
    EXPECT_EQ(dockIcon.current(), "Single_6.tif");
}

TEST_F(AppControllerTest, SecondStartLineFollowsTheLaunchSnapshot) {
    struct Case {
        const char* name;
        std::optional<BatteryList> atFinish;
        std::vector<std::string> lines;
    };
    // A full battery on the charger adds no second start line, while no battery and no snapshot
    // both add the no-battery line.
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
        // awakeFromNib quits without a snapshot, so the no-snapshot case gives interface load
        // kNoBattery and lets only the end of launching see none.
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

TEST_F(AppControllerTest, IconFollowsChargerInstalledAndChargingStates) {
    struct Case {
        const char* name;
        std::optional<BatteryList> state;
        std::string icon;
    };
    // Pictures come from the charge fraction on levels 0 to 8: 45 of 80 is 4, 57 of 100 is 5, and
    // fractions out of range end at 8 or at 0. The charging pictures need the charger bit besides
    // the charging bit, and no snapshot gives the standard icon.
    const Case cases[] = {
        {"charging at 45/80", battery(Installed | Charger | Charging, 45, 80), "Single_Charge_4.tif"},
        {"plugged, not charging", battery(Installed | Charger, 45, 80), "Single_Plugged.tif"},
        {"charger, no battery", kNoBatteryPlugged, "Single_NoBattery.tif"},
        {"on battery at 45/80", battery(Installed, 45, 80), "Single_4.tif"},
        {"on battery at 57/100", battery(Installed, 57, 100), "Single_5.tif"},
        {"charging bit without charger", battery(Installed | Charging, 57, 100), "Single_5.tif"},
        {"nothing", kNoBattery, "Single_NoBattery.tif"},
        {"no snapshot", std::nullopt, "NSApplicationIcon"},
        {"capacity 0, charge above 0", battery(Installed, 10, 0), "Single_8.tif"},
        {"capacity 0, charge 0", battery(Installed, 0, 0), "Single_0.tif"},
        {"charge above capacity", battery(Installed, 96, 80), "Single_8.tif"},
    };
    launch(kOnBattery);
    for (const Case& c : cases) {
        power.setAnswer(c.state);
        // updateTimer is the poll itself, called directly instead of through a timer tick.
        controller->updateTimer();
        EXPECT_EQ(dockIcon.current(), c.icon) << c.name;
    }
}

TEST_F(AppControllerTest, EachPollLogsTheTransitionsInOrder) {
    struct Case {
        const char* name;
        BatteryList before;
        std::optional<BatteryList> after;
        std::vector<std::string> lines;
        std::int32_t runningTime;
    };
    // Transition lines come in a fixed order: charger, battery installed or removed, then
    // charging. Each charge shown is the new snapshot's, so a finished charge reports 100%, and
    // capacity 0 gives the int extremes.
    const Case cases[] = {
        {"unplugged while charging",
         kCharging,
         kOnBattery,
         {"Charger unplugged", "Battery stopped charging (current charge = 75%)"},
         0},
        {"plugged and charging at once",
         kOnBattery,
         kCharging,
         {"Charger plugged", "Battery started charging (current charge = 75%)"},
         -1},
        {"battery inserted on charger, charging",
         kNoBatteryPlugged,
         battery(Installed | Charger | Charging, 29, 100),
         {"Battery installed (current charge = 28%)", "Battery started charging (current charge = 28%)"},
         -1},
        {"charging battery removed", kCharging, kNoBatteryPlugged, {"Battery removed"}, -1},
        {"charging finished",
         kCharging,
         kPluggedFull,
         {"Battery stopped charging (current charge = 100%)"},
         -1},
        {"charger unplugged from a full battery",
         kPluggedFull,
         battery(Installed, 80, 80),
         {"Charger unplugged"},
         0},
        {"all at once from nothing",
         kNoBattery,
         kCharging,
         {"Charger plugged", "Battery installed (current charge = 75%)",
          "Battery started charging (current charge = 75%)"},
         -1},
        {"capacity 0 saturates",
         kNoBattery,
         battery(Installed, 10, 0),
         {"Battery installed (current charge = 2147483647%)"},
         0},
        {"capacity 0 and charge 0",
         kNoBattery,
         battery(Installed, 0, 0),
         {"Battery installed (current charge = -2147483648%)"},
         0},
        {"no snapshot changes nothing", kOnBattery, std::nullopt, {}, 5},
    };
    for (const Case& c : cases) {
        launch(c.before);
        const std::size_t before = messages().size();
        const std::int32_t runningBefore = controller->runningTime();
        power.setAnswer(c.after);
        // One tick runs one poll on the after state.
        timers.fire();
        EXPECT_EQ(messagesSince(before), c.lines) << c.name;
        if (c.after)
            EXPECT_EQ(controller->runningTime(), c.runningTime) << c.name;
        else
            EXPECT_EQ(controller->runningTime(), runningBefore) << c.name;
    }
}

TEST_F(AppControllerTest, LaunchPollLogsWhatChangedSinceInterfaceLoad) {
    // Loaded on battery, launched while charging: the start line follows the launch state, and the
    // launch poll logs the change from the load state.
    launch(kOnBattery, kCharging);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "--- Voltaro started", "--- Battery charging (current charge = 75%)",
                              "Charger plugged", "Battery started charging (current charge = 75%)"}));
}

TEST_F(AppControllerTest, PollWithoutSnapshotShowsStandardIconAndChangesNothing) {
    launch(kOnBattery);
    timers.fire(2);
    const auto lines = messages().size();
    const auto samples = history.sampleCount();
    // A missing snapshot keeps the remembered state, so this poll counts nothing, samples nothing
    // and logs nothing.
    power.setAnswer(std::nullopt);
    timers.fire();
    EXPECT_EQ(dockIcon.current(), "NSApplicationIcon");
    EXPECT_EQ(controller->runningTime(), 10);
    EXPECT_EQ(controller->updateCount(), 3);
    EXPECT_EQ(history.sampleCount(), samples);
    EXPECT_EQ(messages().size(), lines);
    // A change during the gap is logged once, when the snapshot comes back.
    power.setAnswer(kCharging);
    timers.fire(2);
    EXPECT_EQ(
        messagesSince(lines),
        (std::vector<std::string>{"Charger plugged", "Battery started charging (current charge = 75%)"}));
}

TEST_F(AppControllerTest, PollsWithoutBatteryNeitherCountNorSample) {
    launch(kOnBattery);
    power.setAnswer(kNoBatteryPlugged);
    // Ten polls without a battery neither advance the count nor sample.
    timers.fire(10);
    EXPECT_EQ(controller->updateCount(), 1);
    EXPECT_EQ(history.sampleCount(), 1);
    power.setAnswer(kCharging);
    timers.fire(6); // updateCount 1..6: only the poll that finds n = 6 samples
    EXPECT_EQ(controller->updateCount(), 7);
    ASSERT_EQ(history.sampleCount(), 2);
    // The sample taken while charging records both flags and the 0.75 fraction.
    const GraphSample& sample = history.sampleAt(1);
    EXPECT_EQ(sample.chargerConnected, 1);
    EXPECT_EQ(sample.charging, 1);
    EXPECT_EQ(sample.charge, 0.75f);
}

TEST_F(AppControllerTest, NoBatteryInformationAtLaunchAlertsAndQuitsWithoutTouchingAnything) {
    // Without a snapshot at interface load the controller alerts, asks to terminate and sets up
    // nothing: no pictures and no timer, and the history keeps its default capacity of 1024.
    power.setAnswer(std::nullopt);
    controller = makeController();
    EXPECT_FALSE(controller->awakeFromNib());
    EXPECT_EQ(application.alerts,
              (std::vector<std::string>{"No battery information is available for this system!|"
                                        "Voltaro only runs on iBook and Powerbook computers.|Quit"}));
    EXPECT_EQ(application.terminations, 1);
    EXPECT_TRUE(dockIcon.loaded.empty());
    EXPECT_TRUE(timers.timers().empty());
    EXPECT_EQ(history.maxSampleCount(), 1024);
    // Termination after such a failed load logs nothing and sets no icon.
    controller->applicationWillTerminate();
    EXPECT_EQ(controller->logText(), "");
    EXPECT_TRUE(dockIcon.shown.empty());
}

TEST_F(AppControllerTest, NoTimerWritesTheFatalLineAndQuits) {
    // Timer creation fails: the fatal line goes to the console rather than the log, and
    // termination is requested.
    timers.setFailing(true);
    power.setAnswer(kOnBattery);
    controller = makeController();
    EXPECT_FALSE(controller->awakeFromNib());
    EXPECT_EQ(application.console,
              (std::vector<std::string>{"Fatal error: Cannot create NSTimer instance!"}));
    EXPECT_EQ(application.terminations, 1);
    EXPECT_FALSE(controller->hasTimer());
}

TEST_F(AppControllerTest, LoadsTheTwentyPicturesInOrderAndPassesOnMissingOnesEmpty) {
    // One picture cannot be loaded; the list still has all twenty in their fixed order, with a
    // null entry in the failed one's place.
    dockIcon.unloadable = {"Single_3.tif"};
    // 30 of 80 is level 3, the very picture that failed to load, so the dock receives the empty
    // image.
    launch(battery(Installed, 30, 80)); // level 3
    std::vector<std::string> expected{"Single_NoBattery.tif", "Single_Plugged.tif"};
    // The order is no battery, plugged, levels 0 to 8, then the charging levels 0 to 8.
    for (int i = 0; i <= 8; ++i)
        expected.push_back("Single_" + std::to_string(i) + ".tif");
    for (int i = 0; i <= 8; ++i)
        expected.push_back("Single_Charge_" + std::to_string(i) + ".tif");
    EXPECT_EQ(dockIcon.loaded, expected);
    EXPECT_EQ(controller->images()[3], nullptr);
    EXPECT_EQ(dockIcon.current(), "(empty)");
}

TEST_F(AppControllerTest, StatisticsWindowPreferenceDecidesWhetherTheWindowShows) {
    launch(kOnBattery); // first run: registered default YES, never written
    EXPECT_EQ(application.windowShows, 1);
    EXPECT_TRUE(preferenceStore.values().empty());

    // Closing the window writes false, so the next launch shows no window and the show count stays
    // at 1.
    controller->windowWillClose();
    EXPECT_EQ(preferenceStore.values().at("statisticsWindow"), false);
    launch(kOnBattery);
    EXPECT_EQ(application.windowShows, 1);

    // The window becoming key writes true again, so the third launch shows the window.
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
    // The timer is gone after termination: three ticks read nothing.
    const auto polls = power.callCount();
    timers.fire(3);
    EXPECT_EQ(power.callCount(), polls);
}

// --- The log file and the welcome window --------------------------------------------------

using namespace std::string_literals;

// Path of the log file in the in-memory file system, where tests seed, fail or inspect it.
constexpr const char* kLogFile = "/home/user/Library/Logs/Voltaro.log";

// The log without timestamps: each line's message, lines joined by "|" (an empty line shows
// as two "|" in a row).
std::string shape(const std::string& log) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t end; (end = log.find('\r', start)) != std::string::npos; start = end + 1) {
        const std::string line = log.substr(start, end - start);
        // A line counts as stamped only when it is long enough and has the date's dash and the
        // stamp's colon in place; seeded lines such as a are kept whole.
        const bool stamped = line.size() >= 21 && line[4] == '-' && line[19] == ':';
        result += (stamped ? line.substr(21) : line) + "|";
    }
    // Bytes after the last carriage return are appended without a bar, so an unfinished line stays
    // visible.
    return result + log.substr(start);
}

TEST_F(AppControllerTest, RestoresTheFileAndSavesEveryRunBehindIt) {
    struct Case {
        const char* name;
        std::string file;
        std::string shownAtLaunch;
        std::string savedAtQuit;
    };
    // An earlier run's text is kept byte for byte and followed by one empty line before this run.
    // A text without its final carriage return only gets that end added. The s suffix keeps the
    // embedded zero byte in these strings.
    const Case cases[] = {
        {"empty file: one empty line first", "", "|--- Voltaro started|",
         "|--- Voltaro started|--- Voltaro terminated|"},
        {"two lines, an empty line, this run", "a\rb\r", "a|b||--- Voltaro started|",
         "a|b||--- Voltaro started|--- Voltaro terminated|"},
        {"unfinished last line gets its end", "a\rb", "a|b|--- Voltaro started|",
         "a|b|--- Voltaro started|--- Voltaro terminated|"},
        {"any bytes kept as they are", "\xff\xfe\n\0x\r"s, "\xff\xfe\n\0x||--- Voltaro started|"s,
         "\xff\xfe\n\0x||--- Voltaro started|--- Voltaro terminated|"s},
    };
    for (const Case& c : cases) {
        // Seeded in each iteration, because the launches share the file system and would otherwise
        // see the previous case's save.
        fileSystem.addFile(kLogFile, c.file);
        launch(kPluggedFull);
        EXPECT_EQ(shape(controller->logText()), c.shownAtLaunch) << c.name;
        EXPECT_EQ(logView.shown, controller->logText()) << c.name;
        // Runs the posted work; since the file exists it brings no welcome window.
        application.runDeferred();
        EXPECT_TRUE(welcome.events.empty()) << c.name << ": no welcome window";
        controller->applicationWillTerminate();
        EXPECT_EQ(shape(fileSystem.files().at(kLogFile)), c.savedAtQuit) << c.name;
        EXPECT_TRUE(application.alerts.empty()) << c.name;
    }
}

TEST_F(AppControllerTest, ThreeRunsAreSeparatedByEmptyLines) {
    // Ends any welcome session at once; only the first run, which finds no file, opens one.
    welcome.duringSession = [this] { controller->doneWelcome(); };
    for (int run = 0; run < 3; ++run) {
        launch(kPluggedFull);
        const std::size_t welcomeEvents = welcome.events.size();
        application.runDeferred();
        EXPECT_EQ(welcome.events.size() > welcomeEvents, run == 0) << "welcome window only without a file";
        controller->applicationWillTerminate();
    }
    // Each run's lines follow the previous run's after one empty line, and the file saved at one
    // quit is what the next launch restores.
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)), "--- Voltaro started|--- Voltaro terminated||"
                                                      "--- Voltaro started|--- Voltaro terminated||"
                                                      "--- Voltaro started|--- Voltaro terminated|");
    EXPECT_TRUE(fileSystem.hasDirectory("/home/user/Library/Logs"));
}

TEST_F(AppControllerTest, FirstRunShowsTheWelcomeWindowOnceWhilePollingWaits) {
    launch(kOnBattery);
    // The start line is in the log before the event loop runs; the welcome window is only posted.
    EXPECT_EQ(shape(controller->logText()).substr(0, 20), "--- Voltaro started|");
    ASSERT_FALSE(application.deferred.empty());
    EXPECT_TRUE(welcome.events.empty()); // shown only once the event loop runs

    int pollsDuringSession = -1;
    // Three ticks during the session make no battery read.
    welcome.duringSession = [&] {
        EXPECT_TRUE(controller->welcomeSessionRunning());
        const int before = power.callCount();
        timers.fire(3);
        pollsDuringSession = power.callCount() - before;
        controller->doneWelcome();
    };
    application.runDeferred();
    EXPECT_EQ(pollsDuringSession, 0);
    // The window is centered, run as a session, stopped by doneWelcome, then closed.
    EXPECT_EQ(welcome.events, (std::vector<std::string>{"center", "session", "stop", "close"}));
    EXPECT_FALSE(controller->welcomeSessionRunning());

    const int before = power.callCount();
    timers.fire(2);
    // Once the session has ended, each tick reads again.
    EXPECT_EQ(power.callCount() - before, 2);
    controller->showWelcomeWindow(); // at most once a run
    EXPECT_EQ(welcome.events.size(), 4u);
}

TEST_F(AppControllerTest, ClearingTheLogLeavesOnlyLaterLinesForTheFile) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    // Clearing empties the text and the view but writes nothing to the file yet.
    controller->clearLog();
    EXPECT_EQ(controller->logText(), "");
    EXPECT_EQ(logView.shown, "");
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r"); // the file waits for its next write
    power.setAnswer(kCharging);
    timers.fire();
    controller->applicationWillTerminate();
    // The quit saves only what was logged after the clear, so the old content is gone from the
    // file.
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "Charger plugged|Battery started charging (current charge = 75%)|--- Voltaro terminated|");
}

TEST_F(AppControllerTest, AFailedSaveAlertsAndLeavesTheOldFileWhole) {
    fileSystem.addDirectory("/home/user/Library");
    fileSystem.addDirectory("/home/user/Library/Logs");
    fileSystem.addFile(kLogFile, "old\r");
    // Every write to the log path fails, so the save at the quit fails.
    fileSystem.failAt(kLogFile);
    launch(kOnBattery);
    controller->applicationWillTerminate();
    EXPECT_EQ(application.alerts, (std::vector<std::string>{
                                      "The Voltaro log file was not saved!|"
                                      "Make sure your home's Library folder privileges are correct.|Quit"}));
    // The failed replace leaves the previous content whole.
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r");
    EXPECT_EQ(dockIcon.current(), "NSApplicationIcon"); // termination went on
}

TEST_F(AppControllerTest, AnUncreatableLogFolderMeansTheWriteGoesToRootAndFails) {
    // The Library folder cannot be created, so the log's write goes to the root and fails, which
    // gives the one alert.
    fileSystem.failAt("/home/user/Library");
    launch(kOnBattery);
    // Only the quit's calls are kept, so the last one is its write.
    fileSystem.clearCalls();
    controller->applicationWillTerminate();
    EXPECT_EQ(fileSystem.calls().back(), "write /");
    EXPECT_EQ(application.alerts.size(), 1u);
    EXPECT_TRUE(fileSystem.files().empty());
}

TEST_F(AppControllerTest, QuitWithoutBatteryInformationNeverTouchesTheLogFile) {
    fileSystem.addFile(kLogFile, "earlier runs\r");
    power.setAnswer(std::nullopt);
    controller = makeController();
    EXPECT_FALSE(controller->awakeFromNib());
    controller->applicationWillTerminate();
    // Without battery information the launch stopped before reading the file; termination neither
    // reads nor writes it, and nothing is posted.
    EXPECT_TRUE(fileSystem.calls().empty());
    EXPECT_EQ(fileSystem.files().at(kLogFile), "earlier runs\r");
    EXPECT_TRUE(application.deferred.empty());
}

// --- Writing the log through to its file -------------------------------------------------

// Only the calls that write: "append PATH" and "write PATH" (the atomic replace).
std::vector<std::string> writes(const MemoryFileSystem& fileSystem) {
    // Keeps the calls that start with append or write; rfind from position 0 can match only at the
    // start, so this is a prefix test.
    std::vector<std::string> result;
    for (const std::string& call : fileSystem.calls())
        if (call.rfind("append ", 0) == 0 || call.rfind("write ", 0) == 0)
            result.push_back(call);
    return result;
}

// The controller's two ways of writing the log: an append of the new lines, and a replace of the
// whole file.
const std::string kAppend = "append "s + kLogFile;
const std::string kReplace = "write "s + kLogFile;

TEST_F(AppControllerTest, TheFileFollowsTheLogWithOneAppendPerBurstAndNothingWhileIdle) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r")
        << "written from the event loop, not inside the launch";
    struct Step {
        const char* name;
        std::function<void()> act;
        std::size_t posted;
        std::vector<std::string> writes;
    };
    // Each step acts and then runs the posted work. A burst of lines posts one write however many
    // lines it holds, and polls that change nothing post none. After every step the file equals
    // the log text. The quit replaces the file directly and posts nothing.
    const Step steps[] = {
        {"the start lines, after the separator", [] {}, 1, {kAppend}},
        {"a poll with two changes",
         [&] {
             power.setAnswer(kCharging);
             timers.fire();
         },
         1,
         {kAppend}},
        {"polls without a change", [&] { timers.fire(3); }, 0, {}},
        {"a wake goes like any line",
         [&] { notifications.deliver(PowerEvent::SystemHasPoweredOn, 1); },
         1,
         {kAppend}},
        {"quit replaces the file whole, as always",
         [&] { controller->applicationWillTerminate(); },
         0,
         {kReplace}},
        {"and nothing is written after it", [] {}, 0, {}},
    };
    for (const Step& step : steps) {
        fileSystem.clearCalls();
        step.act();
        // posted counts the work waiting in the event loop before it is run.
        EXPECT_EQ(application.deferred.size(), step.posted) << step.name;
        application.runDeferred();
        EXPECT_EQ(writes(fileSystem), step.writes) << step.name;
        EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText()) << step.name;
    }
    EXPECT_EQ(
        shape(fileSystem.files().at(kLogFile)),
        "old||--- Voltaro started|--- Running on battery (current charge = 75%)|Charger plugged|"
        "Battery started charging (current charge = 75%)|--- System waking up... (battery charge = 75%)|"
        "--- Voltaro terminated|");
}

TEST_F(AppControllerTest, TheSleepLineIsOnDiskBeforeTheSleepIsAllowed) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    std::vector<std::string> onDiskAtAcknowledgement;
    // Captures the file at each acknowledgement, proving the sleep line is already on disk when
    // the sleep is allowed.
    notifications.setAcknowledgementObserver(
        [&](std::uintptr_t) { onDiskAtAcknowledgement.push_back(shape(fileSystem.files().at(kLogFile))); });
    // The start lines' write is still waiting for the event loop: the sleep line takes them along.
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    const std::string withSleepLine =
        "old||--- Voltaro started|--- Running on battery (current charge = 75%)|"
        "--- System going to sleep... (battery charge = 75%)|";
    EXPECT_EQ(onDiskAtAcknowledgement, (std::vector<std::string>{withSleepLine, withSleepLine}))
        << "the wake line waits for the event loop like any other";
    // Only the event loop writes the wake line.
    application.runDeferred();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              withSleepLine + "--- System waking up... (battery charge = 75%)|");
}

TEST_F(AppControllerTest, AFileChangedBehindOurBackIsReplacedWithTheWholeLogAtTheNextWrite) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // A removed file, a lost folder, a cut file or one grown by another writer all put the file
    // out of step with the log. The next write then replaces the file with the whole log, restored
    // old line included.
    const Case cases[] = {
        {"removed", [&] { fileSystem.removeFile(kLogFile); }},
        {"its folder removed",
         [&] {
             fileSystem.removeFile(kLogFile);
             fileSystem.removeDirectory("/home/user/Library/Logs");
         }},
        {"cut short", [&] { fileSystem.addFile(kLogFile, ""); }},
        {"grown by another writer",
         [&] { fileSystem.addFile(kLogFile, fileSystem.files().at(kLogFile) + "x\r"); }},
    };
    for (const Case& c : cases) {
        fileSystem.addDirectory("/home/user/Library");
        fileSystem.addDirectory("/home/user/Library/Logs");
        fileSystem.addFile(kLogFile, "old\r");
        launch(kOnBattery);
        // Writes the start lines, so the file matches the log before it is changed behind the
        // controller's back.
        application.runDeferred();
        c.change();
        fileSystem.clearCalls();
        power.setAnswer(kCharging);
        timers.fire();
        application.runDeferred();
        EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText()) << c.name;
        // The first 25 characters of the shape: the old line, the empty separator line and the
        // start line.
        EXPECT_EQ(shape(fileSystem.files().at(kLogFile)).substr(0, 25), "old||--- Voltaro started|")
            << c.name;
        EXPECT_EQ(writes(fileSystem).back(), kReplace) << c.name;
        // Back in step: the next line is appended again.
        fileSystem.clearCalls();
        power.setAnswer(kOnBattery);
        timers.fire();
        application.runDeferred();
        EXPECT_EQ(writes(fileSystem), std::vector<std::string>{kAppend}) << c.name;
        EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText()) << c.name;
    }
}

TEST_F(AppControllerTest, FailedWritesAreRetriedWithTheNextLineAndOnlyAFailedSaveAtQuitAlerts) {
    fileSystem.addDirectory("/home/user/Library");
    fileSystem.addDirectory("/home/user/Library/Logs");
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    application.runDeferred();
    const std::string written = fileSystem.files().at(kLogFile);

    // A full disk: every write fails; polling, sleeping and waking go on, and nobody is told.
    fileSystem.failAt(kLogFile);
    power.setAnswer(kCharging);
    timers.fire();
    application.runDeferred();
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    application.runDeferred();
    EXPECT_EQ(notifications.acknowledged(), (std::vector<std::uintptr_t>{1, 2}));
    EXPECT_EQ(fileSystem.files().at(kLogFile), written) << "a failed write adds nothing";
    EXPECT_TRUE(application.alerts.empty());
    const int polls = power.callCount();
    timers.fire();
    // Polling goes on, with one read per tick.
    EXPECT_EQ(power.callCount(), polls + 1);

    // Space again: the next line brings every missed one along, in one append.
    fileSystem.healAt(kLogFile);
    fileSystem.clearCalls();
    power.setAnswer(kOnBattery);
    timers.fire();
    application.runDeferred();
    EXPECT_EQ(writes(fileSystem), std::vector<std::string>{kAppend});
    EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText());

    // Failing again up to the quit: the one alert of a failed save, the file as last written.
    const std::string caughtUp = fileSystem.files().at(kLogFile);
    fileSystem.failAt(kLogFile);
    power.setAnswer(kCharging);
    timers.fire();
    application.runDeferred();
    controller->applicationWillTerminate();
    EXPECT_EQ(application.alerts, (std::vector<std::string>{
                                      "The Voltaro log file was not saved!|"
                                      "Make sure your home's Library folder privileges are correct.|Quit"}));
    // The failed quit save leaves the file exactly as the last successful append made it.
    EXPECT_EQ(fileSystem.files().at(kLogFile), caughtUp);
}

TEST_F(AppControllerTest, AHardEndLeavesAFileThatTheNextLaunchRestores) {
    // Ends the first run's welcome session, which comes because no file exists yet.
    welcome.duringSession = [this] { controller->doneWelcome(); };
    launch(kOnBattery); // a first run: no file yet
    application.runDeferred();
    power.setAnswer(kCharging);
    timers.fire();
    application.runDeferred();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "--- Voltaro started|--- Running on battery (current charge = 75%)|Charger plugged|"
              "Battery started charging (current charge = 75%)|");

    // The power goes: no termination, the event loop never runs again.
    power.setAnswer(kOnBattery);
    // This poll's lines are posted but never written, and the next launch clears all pending work,
    // so they never reach the file.
    timers.fire();
    // Destroying the controller runs no termination: no terminated line and no quit save.
    controller.reset();

    launch(kOnBattery);
    application.runDeferred();
    // All four welcome events come from the first run.
    EXPECT_TRUE(welcome.events.size() == 4u) << "the file was there: no second welcome window";
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "--- Voltaro started|--- Running on battery (current charge = 75%)|Charger plugged|"
              "Battery started charging (current charge = 75%)||--- Voltaro started|"
              "--- Running on battery (current charge = 75%)|");
}

TEST_F(AppControllerTest, ClearingTheLogEmptiesTheFileAtItsNextWrite) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    application.runDeferred();
    const std::string beforeClear = fileSystem.files().at(kLogFile);
    fileSystem.clearCalls();
    controller->clearLog();
    EXPECT_TRUE(application.deferred.empty()) << "the clear itself writes nothing";
    EXPECT_EQ(fileSystem.files().at(kLogFile), beforeClear);

    power.setAnswer(kCharging);
    timers.fire();
    application.runDeferred();
    // The first write after the clear replaces the file with only the new lines; the one after
    // appends again.
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "Charger plugged|Battery started charging (current charge = 75%)|");
    power.setAnswer(kOnBattery);
    timers.fire();
    application.runDeferred();
    EXPECT_EQ(writes(fileSystem), (std::vector<std::string>{kReplace, kAppend}));
    EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText());
}

// --- Reads after the kernel's power-supply messages ------------------------------------------

TEST_F(AppControllerTest, AReadAfterAKernelMessageLogsTheTransitionsButKeepsThePollsClock) {
    struct Case {
        const char* name;
        BatteryList before;
        int polls; // on `before`, after the launch poll
        std::optional<BatteryList> after;
        std::vector<std::string> lines;
        std::int32_t runningTime;
        std::string icon;
    };
    // Pulling the charger after 2 polls starts the running time at 0, and plugging in or removing
    // the battery sets -1. No change after 3 polls keeps 15, and no information after 1 poll keeps
    // 5.
    const Case cases[] = {
        {"charger pulled", kCharging, 2, kOnBattery,
         {"Charger unplugged", "Battery stopped charging (current charge = 75%)"}, 0, "Single_6.tif"},
        {"charger plugged after 10 s on battery", kOnBattery, 2, kCharging,
         {"Charger plugged", "Battery started charging (current charge = 75%)"}, -1, "Single_Charge_6.tif"},
        {"battery removed", kOnBattery, 1, kNoBattery, {"Battery removed"}, -1, "Single_NoBattery.tif"},
        {"nothing changed on battery: the time on battery stays", kOnBattery, 3, kOnBattery, {}, 15,
         "Single_6.tif"},
        {"no battery information", kOnBattery, 1, std::nullopt, {}, 5, "NSApplicationIcon"},
    };
    for (const Case& c : cases) {
        // Seeds an empty log, so the launch posts no welcome window.
        fileSystem.addFile(kLogFile, "");
        launch(c.before);
        timers.fire(c.polls);
        const std::size_t lines = messages().size();
        const std::size_t samples = history.sampleCount();
        const std::int32_t updates = controller->updateCount();
        power.setAnswer(c.after);
        // Read after the kernel's message: it logs changes and updates the icon and running time,
        // but it is no poll.
        controller->updateAfterPowerSupplyEvent();
        EXPECT_EQ(messagesSince(lines), c.lines) << c.name;
        EXPECT_EQ(controller->runningTime(), c.runningTime) << c.name;
        EXPECT_EQ(dockIcon.current(), c.icon) << c.name;
        EXPECT_EQ(history.sampleCount(), samples) << c.name << ": an event read took a sample";
        EXPECT_EQ(controller->updateCount(), updates) << c.name << ": an event read counted as a poll";
        if (!c.after)
            continue;
        // The next poll logs nothing more and goes on with the poll's own clock.
        const std::int32_t running = controller->runningTime();
        timers.fire();
        EXPECT_EQ(messages().size(), lines + c.lines.size()) << c.name;
        // The poll's clock goes on from the event read's value in 5 s steps, staying at -1 off
        // battery.
        EXPECT_EQ(controller->runningTime(), running < 0 ? -1 : running + 5) << c.name;
    }
}

TEST_F(AppControllerTest, NoReadAfterAKernelMessageBeforeTheLaunchDuringTheWelcomeOrAfterTheEnd) {
    power.setAnswer(kOnBattery);
    controller = makeController();
    // The controller exists but has not loaded, so there must be no read.
    controller->updateAfterPowerSupplyEvent();
    EXPECT_EQ(power.callCount(), 0) << "read before the launch";

    launch(kOnBattery); // a first run: the welcome window comes
    int readsDuringSession = -1;
    welcome.duringSession = [&] {
        const int before = power.callCount();
        power.setAnswer(kCharging);
        // Inside the welcome session the event read must make no read.
        controller->updateAfterPowerSupplyEvent();
        readsDuringSession = power.callCount() - before;
        controller->doneWelcome();
    };
    application.runDeferred();
    EXPECT_EQ(readsDuringSession, 0);

    controller->applicationWillTerminate();
    const int before = power.callCount();
    // The event read is ignored after termination.
    controller->updateAfterPowerSupplyEvent();
    EXPECT_EQ(power.callCount(), before) << "read after the end";
}

// Notes each reading the controller tells of: its cause, whether there was a snapshot, and the
// time on battery at that moment.
struct RecordingReadingListener final : ReadingListener {
    // Equality over all three fields lets the whole expected list be compared directly.
    struct Heard {
        ReadingCause cause;
        bool snapshot;
        std::int32_t runningTime;
        bool operator==(const Heard&) const = default;
    };
    void batteryRead(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) override {
        // The running time at the moment of the call shows that the controller's state for this
        // reading is already in place.
        heard.push_back({cause, snapshot.has_value(), controller->runningTime()});
    }
    // Not owned; set once the controller is made.
    AppController* controller = nullptr;
    std::vector<Heard> heard;
};

TEST_F(AppControllerTest, TheReadingListenerHearsEveryReadingActedOnOnceItsStateIsThatReadings) {
    using Heard = RecordingReadingListener::Heard;
    fileSystem.addFile(kLogFile, "");
    RecordingReadingListener listener;
    power.setAnswer(kOnBattery);
    controller = makeController();
    listener.controller = controller.get();
    // Set before awakeFromNib, so the launch reading is heard too.
    controller->setReadingListeners({&listener});
    ASSERT_TRUE(controller->awakeFromNib());
    controller->applicationDidFinishLaunching();
    timers.fire();
    controller->updateAfterPowerSupplyEvent();
    // No entry is expected for the sleep; only the wake is heard.
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    power.setAnswer(std::nullopt);
    timers.fire();
    // Launch at -1 comes before the launch poll's 0, and the tick adds 5. The event read and the
    // wake leave 5, and a poll without a snapshot is still heard, marked as having none.
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{ReadingCause::Launch, true, -1},
                                                  {ReadingCause::Poll, true, 0},
                                                  {ReadingCause::Poll, true, 5},
                                                  {ReadingCause::PowerSupplyEvent, true, 5},
                                                  {ReadingCause::Wake, true, 5},
                                                  {ReadingCause::Poll, false, 5}}));
}

// --- Sleep and wake ------------------------------------------------------------------------

TEST_F(AppControllerTest, SleepAndWakeAreLoggedWithAFreshChargeAndEveryMessageIsAcknowledged) {
    struct Case {
        const char* name;
        std::optional<BatteryList> state;
        PowerEvent message;
        std::vector<std::string> lines;
    };
    // The charge is read afresh and truncated: 57 of 100 is 56% and 29 of 100 is 28%. Without a
    // battery or a snapshot the charge part is dropped, capacity 0 saturates, and any other
    // message is acknowledged but logs nothing.
    const Case cases[] = {
        {"sleep on battery",
         battery(Installed, 57, 100),
         PowerEvent::SystemWillSleep,
         {"--- System going to sleep... (battery charge = 56%)"}},
        {"wake while charging",
         battery(Installed | Charger | Charging, 29, 100),
         PowerEvent::SystemHasPoweredOn,
         {"--- System waking up... (battery charge = 28%)"}},
        {"sleep with an empty bay",
         kNoBatteryPlugged,
         PowerEvent::SystemWillSleep,
         {"--- System going to sleep..."}},
        {"wake without any snapshot", std::nullopt, PowerEvent::SystemHasPoweredOn, {"--- System waking up..."}},
        {"capacity 0 saturates",
         battery(Installed, 5, 0),
         PowerEvent::SystemWillSleep,
         {"--- System going to sleep... (battery charge = 2147483647%)"}},
        {"any other message", kOnBattery, PowerEvent::Other, {}},
    };
    // A new argument per case tells each acknowledgement apart from the earlier ones.
    std::uintptr_t argument = 100;
    for (const Case& c : cases) {
        fileSystem.addFile(kLogFile, "");
        launch(kOnBattery);
        const std::size_t before = messages().size();
        power.setAnswer(c.state);
        // deliver reports false when no handler took the message; the checks that follow depend on
        // it being taken.
        ASSERT_TRUE(notifications.deliver(c.message, ++argument)) << c.name;
        EXPECT_EQ(messagesSince(before), c.lines) << c.name;
        ASSERT_FALSE(notifications.acknowledged().empty());
        EXPECT_EQ(notifications.acknowledged().back(), argument) << c.name;
    }
}

TEST_F(AppControllerTest, RunningTimeDoesNotAdvanceWhileAsleep) {
    fileSystem.addFile(kLogFile, "");
    launch(kOnBattery);
    timers.fire(2);
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    // The hour asleep adds nothing: 10 s from two polls plus 5 s from the poll after waking give
    // 15.
    clock.advance(std::chrono::hours(1)); // asleep: no polls
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    timers.fire();
    EXPECT_EQ(controller->runningTime(), 15);
    // After the empty line between runs and the two start lines:
    EXPECT_EQ(messagesSince(3),
              (std::vector<std::string>{"--- System going to sleep... (battery charge = 75%)",
                                        "--- System waking up... (battery charge = 75%)"}));
}

TEST_F(AppControllerTest, FailedRegistrationEndsTheLaunchBeforeThePollAndTheWindow) {
    ScriptedPowerNotifications unavailable(false);
    fileSystem.addFile(kLogFile, "");
    power.setAnswer(kOnBattery);
    AppController::initialize(preferences);
    // The positional order must match ControllerServices; only the notifications are swapped for
    // the refusing instance.
    AppController lonely(ControllerServices{power, clock, timers, logView, dockIcon, application, preferences,
                                            history, fileSystem, welcome, unavailable, tabView, printing});
    ASSERT_TRUE(lonely.awakeFromNib());
    lonely.applicationDidFinishLaunching();
    // The single registration attempt is refused, so the launch stops before the launch poll and
    // before the statistics window.
    EXPECT_EQ(unavailable.registrations(), 1);
    EXPECT_FALSE(lonely.registeredForPowerMessages());
    EXPECT_EQ(lonely.updateCount(), 0); // no launch poll
    EXPECT_EQ(application.windowShows, 0);
    EXPECT_FALSE(unavailable.deliver(PowerEvent::SystemWillSleep, 1));
    timers.fire(); // polling starts with the timer
    EXPECT_EQ(lonely.updateCount(), 1);
    lonely.applicationWillTerminate();
    // A refused registration is never deregistered.
    EXPECT_EQ(unavailable.deregistrations(), 0);
}

TEST_F(AppControllerTest, DeregistersAtTermination) {
    fileSystem.addFile(kLogFile, "");
    launch(kOnBattery);
    EXPECT_TRUE(controller->registeredForPowerMessages());
    controller->applicationWillTerminate();
    // Termination deregisters once, after which a message reaches no handler.
    EXPECT_EQ(notifications.deregistrations(), 1);
    EXPECT_FALSE(notifications.deliver(PowerEvent::SystemWillSleep, 1));
}

TEST_F(AppControllerTest, MessagesDuringTheWelcomeSessionWaitAndAreHandledInOrderAfterIt) {
    launch(kOnBattery); // no log file: the welcome window comes
    // Messages delivered during the session are neither acknowledged nor logged until doneWelcome
    // ends it; both are then handled in delivery order.
    welcome.duringSession = [&] {
        notifications.deliver(PowerEvent::SystemWillSleep, 7);
        notifications.deliver(PowerEvent::SystemHasPoweredOn, 8);
        EXPECT_TRUE(notifications.acknowledged().empty()) << "acknowledged during the session";
        EXPECT_EQ(messages().size(), 2u);
        controller->doneWelcome();
    };
    application.runDeferred();
    EXPECT_EQ(notifications.acknowledged(), (std::vector<std::uintptr_t>{7, 8}));
    EXPECT_EQ(messagesSince(2),
              (std::vector<std::string>{"--- System going to sleep... (battery charge = 75%)",
                                        "--- System waking up... (battery charge = 75%)"}));
}

// --- Dock menu, menu commands, printing --------------------------------------------------

BatteryList reading(std::int64_t flags, std::int64_t current, std::int64_t capacity, std::int64_t voltage,
                    std::int64_t amperage) {
    // Like battery(), but the voltage and amperage are chosen per case.
    return BatteryList{BatteryRecord{{"Flags", flags},
                                     {"Current", current},
                                     {"Capacity", capacity},
                                     {"Voltage", voltage},
                                     {"Amperage", amperage}}};
}

// A menu line with only its title given.
DockMenuItem item(std::string title) {
    return {std::move(title)};
}
// The separator: an empty title with its flag set.
const DockMenuItem kMenuSeparator{"", true};

// Puts the running-time header in front of a shared list of readings.
std::vector<DockMenuItem> joined(std::vector<DockMenuItem> first, const std::vector<DockMenuItem>& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

TEST_F(AppControllerTest, DockMenuShowsTheTimeOnBatteryInWholeHoursAndMinutes) {
    const std::vector<DockMenuItem> readings = {item("Charge: 75%"), item("Voltage: 12.00V"),
                                                item("Amperage: -900mA")};
    struct Case {
        const char* name;
        BatteryList atLaunch;
        int polls;
        std::int32_t runningTime;
        std::vector<DockMenuItem> menu;
    };
    // Seconds on battery shown as hours and minutes, with the seconds dropped. 745 polls times 5 s
    // make 3725 s, shown as 1H:02mn, and 18000 polls make 90000 s, shown as 25H:00mn, with no
    // folding into days. At -1 there is no header and no separator.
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
        launch(c.atLaunch);
        timers.fire(c.polls);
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
    // The charge is the truncated percent of current over capacity, so 29 of 100 gives 28, and
    // capacity 0 gives the int extremes. The voltage is millivolts as a float over 1000 with two
    // decimals: 11999 gives 12.00, 12345 gives 12.35, -5 gives -0.01. The amperage is whole
    // milliamperes.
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
    // On a full battery at the charger the running time is -1, so the readings are the whole menu.
    launch(kPluggedFull);
    ASSERT_EQ(controller->runningTime(), -1);
    for (const Case& c : cases) {
        power.setAnswer(c.snapshot);
        std::vector<DockMenuItem> expected;
        for (const std::string& title : c.titles)
            expected.push_back(item(title));
        EXPECT_EQ(controller->applicationDockMenu(), expected) << c.name;
    }
}

TEST_F(AppControllerTest, DockMenuTakesAFreshSnapshotThatDecidesAboutTheBattery) {
    launch(kOnBattery);
    timers.fire(3);
    // Taken after the polls, so the difference counts only the menus' reads.
    const int pollsBefore = power.callCount();
    struct Case {
        const char* name;
        std::optional<BatteryList> snapshot;
        std::optional<std::vector<DockMenuItem>> menu;
    };
    // The menu's own snapshot decides whatever the last poll found: no installed battery gives the
    // single warning, and no snapshot gives no menu.
    const Case cases[] = {
        {"battery removed since the last poll", kNoBattery,
         std::vector<DockMenuItem>{item("No Battery Installed!")}},
        {"charger, no battery", kNoBatteryPlugged, std::vector<DockMenuItem>{item("No Battery Installed!")}},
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
    // Sets a German locale for the test; when it cannot be set the test is skipped.
    GermanLocale german;
    if (!german.name())
        GTEST_SKIP() << "no de_DE locale (locale-gen de_DE.UTF-8)";
    char probe[16];
    // Checks through the C library that this locale really formats with a decimal comma; the
    // result is asserted after the restore.
    std::snprintf(probe, sizeof probe, "%.2f", 1.5);
    const std::string localePrintf = probe;

    launch(kPluggedFull);
    power.setAnswer(reading(Installed, 50, 100, 12345, -900));
    const auto menu = controller->applicationDockMenu();
    // Restored before the ASSERTs, which return early, so no later test runs under this locale.
    german.restore();

    ASSERT_EQ(localePrintf, "1,50") << german.name() << " has no decimal comma, so this test proves nothing";
    ASSERT_TRUE(menu);
    EXPECT_EQ(*menu, (std::vector<DockMenuItem>{item("Charge: 50%"), item("Voltage: 12.35V"),
                                                item("Amperage: -900mA")}));
}

TEST_F(AppControllerTest, ATranslationChangesTheMenusWordsTheVoltagesDecimalAndTheAlertsButNotTheLog) {
    FixedTextTranslator translation;
    fileSystem.addDirectory("/home/user/Library");
    fileSystem.addDirectory("/home/user/Library/Logs");
    // Keyed by context and English format, with %1 and %2 filled in by the controller. The
    // amperage line and the alert's second text have no translation, so they stay English.
    translation.add("AppController", "Running on Battery since %1H:%2mn", "Im Akkubetrieb seit %1:%2 Std.");
    translation.add("AppController", "Charge: %1%%", "Ladestand: %1 %");
    translation.add("AppController", "Voltage: %1V", "Spannung: %1\u00a0V");
    translation.add("AppController", "No Battery Installed!", "Kein Akku eingesetzt!");
    translation.add("AppController", "The Voltaro log file was not saved!", "Nicht gespeichert!");
    translation.add("AppController", "Quit", "Beenden");

    launch(kOnBattery);
    // 745 ticks make 3725 s on battery, shown as 1 and 02.
    timers.fire(745);
    power.setAnswer(battery(Installed, 60, 80));
    // The voltage takes the translation's decimal comma, like the power beside it; the charge
    // and the current keep the one format they have in English; a text the translation lacks
    // stays English.
    EXPECT_EQ(controller->applicationDockMenu(),
              (std::vector<DockMenuItem>{item("Im Akkubetrieb seit 1:02 Std."), kMenuSeparator,
                                         item("Ladestand: 75 %"), item("Spannung: 12,00\u00a0V"),
                                         item("Amperage: -900mA")}));
    power.setAnswer(kNoBattery);
    EXPECT_EQ(controller->applicationDockMenu(), (std::vector<DockMenuItem>{item("Kein Akku eingesetzt!")}));

    // The log is English in every language; a failed save alerts in the user's.
    power.setAnswer(kNoBattery);
    // One poll on no battery logs the English removal line.
    controller->updateTimer();
    // Makes the quit save fail, so that its alert can be checked with the German title and button.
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
    // Hidden, visible, hidden: the three commands follow the window both ways, while Other is
    // always enabled.
    for (const bool visible : {false, true, false}) {
        application.mainWindowVisible = visible;
        for (const Case& c : cases)
            EXPECT_EQ(controller->validateMenuItem(c.action), visible ? c.whenVisible : c.whenHidden)
                << "action " << static_cast<int>(c.action) << (visible ? ", visible" : ", hidden");
    }
}

TEST_F(AppControllerTest, ClearGraphEmptiesTheHistoryAndNothingElse) {
    launch(kOnBattery);
    // The launch poll and six ticks sample at update counts 0 and 6.
    timers.fire(6);
    ASSERT_EQ(history.sampleCount(), 2);
    const int redraws = historyRedraws;
    const std::string log = controller->logText();
    controller->clearGraph();
    EXPECT_EQ(history.sampleCount(), 0);
    // Clearing keeps the 2880 capacity, asks for one redraw, and changes neither the log nor the
    // update count.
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
    // Exact identifiers only: log prints the log view, history prints the graph, and anything else
    // prints nothing.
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

namespace voltaro {
namespace {

// Records what the controller hands the battery warnings: the snapshots of the polls, and wakes.
class RecordingBatteryObserver final : public ReadingListener {
public:
    // Counts the wakes, and for each poll with a snapshot keeps its installed count and raw
    // current charge; every other cause is ignored.
    void batteryRead(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) override {
        if (cause == ReadingCause::Wake)
            ++wakes;
        else if (cause == ReadingCause::Poll && snapshot) {
            installed.push_back(snapshot->batteryInstalled());
            charges.push_back(snapshot->currentCharge());
        }
    }
    std::vector<std::int32_t> installed;
    std::vector<std::int32_t> charges;
    int wakes = 0;
};

TEST_F(AppControllerTest, TheBatteryObserverHearsEachPollsOwnSnapshotAndEachWake) {
    RecordingBatteryObserver observer;
    launch(kOnBattery);
    // Set after the launch, so only later polls and wakes are heard.
    controller->setReadingListeners({&observer});

    // The charges are raw current values, not percents. A poll without a battery reports 0
    // installed and 0 charge, and a poll without a snapshot adds nothing.
    const struct {
        std::optional<BatteryList> battery;
        std::vector<std::int32_t> chargesAfter;
    } polls[] = {
        {battery(Installed, 50), {50}},
        {std::nullopt, {50}}, // no information: nothing to hear
        {kNoBattery, {50, 0}},
        {battery(Installed | Charger | Charging, 70), {50, 0, 70}},
    };
    for (const auto& step : polls) {
        power.setAnswer(step.battery);
        const int reads = power.callCount();
        timers.fire();
        EXPECT_EQ(power.callCount(), reads + 1) << "the observer cost a read of its own";
        EXPECT_EQ(observer.charges, step.chargesAfter);
    }
    EXPECT_EQ(observer.installed, (std::vector<std::int32_t>{1, 0, 1}));

    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    // The sleep neither counts as a wake nor adds a charge.
    EXPECT_EQ(observer.wakes, 0);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    EXPECT_EQ(observer.wakes, 1);
    EXPECT_EQ(observer.charges.size(), 3u) << "sleep and wake readings are not polls";

    const std::size_t lines = messages().size();
    // With no listeners the polls go on; nothing is heard, and with the state unchanged nothing is
    // logged.
    controller->setReadingListeners({});
    timers.fire();
    EXPECT_EQ(observer.charges.size(), 3u);
    EXPECT_EQ(messages().size(), lines);
}

} // namespace
} // namespace voltaro
