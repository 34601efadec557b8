/*
 * Checks how the controller keeps its log file in step with the log. The file is restored into the
 * log at launch with an empty line after the earlier runs, and the welcome window appears only
 * when no file existed. New lines are written from the event loop: each burst posts one deferred
 * task that appends, while the sleep line is written at once before the sleep is acknowledged.
 * Quit, a clear or a file changed elsewhere cause a whole replacement. Failed writes are retried
 * quietly, and only a failed save at quit alerts. shape and writes reduce the log and the fake
 * file system's calls to strings that can be compared.
 */
#include "AppControllerFixture.h"

namespace voltaro {
namespace {

// --- The log file and the welcome window --------------------------------------------------

using namespace std::string_literals;


// The log without timestamps: each line's message, lines joined by "|" (an empty line shows
// as two "|" in a row).
std::string shape(const std::string& log) {
    std::string result;
    std::size_t start = 0;
    for (std::size_t end; (end = log.find('\r', start)) != std::string::npos; start = end + 1) {
        const std::string line = log.substr(start, end - start);
        // A line counts as stamped when it has at least 21 characters with '-' at index 4 and ':'
        // at index 19; only then are the first 21 cut off. "2026-12-11 05:56:03: --- Voltaro
        // started\r" gives "--- Voltaro started|", while restored lines without a stamp are kept
        // whole.
        const bool stamped = line.size() >= 21 && line[4] == '-' && line[19] == ':';
        result += (stamped ? line.substr(21) : line) + "|";
    }
    // Text after the last "\r", an unfinished line, is added with no "|" after it.
    return result + log.substr(start);
}

TEST_F(AppControllerTest, RestoresTheFileAndSavesEveryRunBehindIt) {
    struct Case {
        const char* name;
        std::string file;
        std::string shownAtLaunch;
        std::string savedAtQuit;
    };
    // The empty separator line follows only a file that is empty or ends in "\r"; "a\rb" just gets
    // its missing "\r". Bytes such as "\n" and "\0" are kept as they are, and the s suffix keeps
    // the embedded NUL in the literal.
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
        fileSystem.addFile(kLogFile, c.file);
        // Each case replaces the file and launches a new controller over it; an existing file
        // means no welcome window.
        launch(kPluggedFull);
        EXPECT_EQ(shape(controller->logText()), c.shownAtLaunch) << c.name;
        EXPECT_EQ(logView.shown, controller->logText()) << c.name;
        application.runDeferred();
        EXPECT_TRUE(welcome.events.empty()) << c.name << ": no welcome window";
        controller->applicationWillTerminate();
        // What is saved at quit is what was shown at launch plus the termination line.
        EXPECT_EQ(shape(fileSystem.files().at(kLogFile)), c.savedAtQuit) << c.name;
        EXPECT_TRUE(application.alerts.empty()) << c.name;
    }
}

TEST_F(AppControllerTest, ThreeRunsAreSeparatedByEmptyLines) {
    // Closes the welcome window as soon as its session runs, so only the first run, which finds no
    // file, shows it.
    welcome.duringSession = [this] { controller->doneWelcome(); };
    for (int run = 0; run < 3; ++run) {
        launch(kPluggedFull);
        const std::size_t welcomeEvents = welcome.events.size();
        application.runDeferred();
        // Only run 0 adds welcome events: after it, the saved file exists.
        EXPECT_EQ(welcome.events.size() > welcomeEvents, run == 0) << "welcome window only without a file";
        controller->applicationWillTerminate();
    }
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)), "--- Voltaro started|--- Voltaro terminated||"
                                                      "--- Voltaro started|--- Voltaro terminated||"
                                                      "--- Voltaro started|--- Voltaro terminated|");
    // Saving created the log folder along the way.
    EXPECT_TRUE(fileSystem.hasDirectory("/home/user/Library/Logs"));
}

TEST_F(AppControllerTest, FirstRunShowsTheWelcomeWindowOnceWhilePollingWaits) {
    launch(kOnBattery);
    EXPECT_EQ(shape(controller->logText()).substr(0, 20), "--- Voltaro started|");
    ASSERT_FALSE(application.deferred.empty());
    // The launch only posts the welcome window; it opens when the deferred tasks run.
    EXPECT_TRUE(welcome.events.empty()); // shown only once the event loop runs

    int pollsDuringSession = -1;
    welcome.duringSession = [&] {
        EXPECT_TRUE(controller->welcomeSessionRunning());
        const int before = power.callCount();
        // Timer fires while the session runs must not poll.
        time.fire(3);
        pollsDuringSession = power.callCount() - before;
        controller->doneWelcome();
    };
    application.runDeferred();
    EXPECT_EQ(pollsDuringSession, 0);
    EXPECT_EQ(welcome.events, (std::vector<std::string>{"center", "session", "stop", "close"}));
    EXPECT_FALSE(controller->welcomeSessionRunning());

    const int before = power.callCount();
    time.fire(2);
    // Once the window is done, each fire polls again.
    EXPECT_EQ(power.callCount() - before, 2);
    // A second call adds no events, since the window was already shown this run.
    controller->showWelcomeWindow(); // at most once a run
    EXPECT_EQ(welcome.events.size(), 4u);
}

TEST_F(AppControllerTest, ClearingTheLogLeavesOnlyLaterLinesForTheFile) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    controller->clearLog();
    EXPECT_EQ(controller->logText(), "");
    EXPECT_EQ(logView.shown, "");
    // The clear writes nothing; the next write replaces the file with the cleared log, so the old
    // lines and the start lines are gone from it.
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r"); // the file waits for its next write
    power.setAnswer(kCharging);
    time.fire();
    controller->applicationWillTerminate();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "Charger plugged|Battery started charging (current charge = 75%)|--- Voltaro terminated|");
}

TEST_F(AppControllerTest, AFailedSaveAlertsAndLeavesTheOldFileWhole) {
    fileSystem.addDirectory("/home/user/Library");
    fileSystem.addDirectory("/home/user/Library/Logs");
    fileSystem.addFile(kLogFile, "old\r");
    fileSystem.failAt(kLogFile);
    launch(kOnBattery);
    controller->applicationWillTerminate();
    EXPECT_EQ(application.alerts, (std::vector<std::string>{
                                      "The Voltaro log file was not saved!|"
                                      "Make sure your home's Library folder privileges are correct.|Quit"}));
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r");
    EXPECT_EQ(dockIcon.current(), "NSApplicationIcon"); // termination went on
}

TEST_F(AppControllerTest, AnUncreatableLogFolderMeansTheWriteGoesToRootAndFails) {
    fileSystem.failAt("/home/user/Library");
    launch(kOnBattery);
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
    EXPECT_TRUE(fileSystem.calls().empty());
    EXPECT_EQ(fileSystem.files().at(kLogFile), "earlier runs\r");
    EXPECT_TRUE(application.deferred.empty());
}

// --- Writing the log through to its file -------------------------------------------------

// Only the calls that write: "append PATH" and "write PATH" (the atomic replace).
std::vector<std::string> writes(const MemoryFileSystem& fileSystem) {
    // rfind(prefix, 0) == 0 tests whether the call starts with the prefix.
    std::vector<std::string> result;
    for (const std::string& call : fileSystem.calls())
        if (call.rfind("append ", 0) == 0 || call.rfind("write ", 0) == 0)
            result.push_back(call);
    return result;
}

const std::string kAppend = "append "s + kLogFile;
const std::string kReplace = "write "s + kLogFile;

TEST_F(AppControllerTest, TheFileFollowsTheLogWithOneAppendPerBurstAndNothingWhileIdle) {
    fileSystem.addFile(kLogFile, "old\r");
    launch(kOnBattery);
    // The launch itself writes nothing; the start lines wait in a deferred task.
    EXPECT_EQ(fileSystem.files().at(kLogFile), "old\r")
        << "written from the event loop, not inside the launch";
    struct Step {
        const char* name;
        std::function<void()> act;
        std::size_t posted;
        std::vector<std::string> writes;
    };
    // posted is how many deferred tasks the step queues: two lines from one poll share one task,
    // and quit writes at once and queues none. After each step the file must equal the log text,
    // restored old lines and separator included.
    const Step steps[] = {
        {"the start lines, after the separator", [] {}, 1, {kAppend}},
        {"a poll with two changes",
         [&] {
             power.setAnswer(kCharging);
             time.fire();
         },
         1,
         {kAppend}},
        {"polls without a change", [&] { time.fire(3); }, 0, {}},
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
    notifications.setAcknowledgementObserver(
        [&](std::uintptr_t) { onDiskAtAcknowledgement.push_back(shape(fileSystem.files().at(kLogFile))); });
    // The start lines' write is still waiting for the event loop: the sleep line takes them along.
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    const std::string withSleepLine =
        "old||--- Voltaro started|--- Running on battery (current charge = 75%)|"
        "--- System going to sleep... (battery charge = 75%)|";
    // The wake is acknowledged while its line is still pending, so both acknowledgements see the
    // same file.
    EXPECT_EQ(onDiskAtAcknowledgement, (std::vector<std::string>{withSleepLine, withSleepLine}))
        << "the wake line waits for the event loop like any other";
    application.runDeferred();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              withSleepLine + "--- System waking up... (battery charge = 75%)|");
}

TEST_F(AppControllerTest, AFileChangedBehindOurBackIsReplacedWithTheWholeLogAtTheNextWrite) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // Whatever changed the file, the next write replaces it with the whole log, and the write
    // after that appends again.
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
        // The folder and file are recreated for each case, since a case may remove them.
        fileSystem.addDirectory("/home/user/Library");
        fileSystem.addDirectory("/home/user/Library/Logs");
        fileSystem.addFile(kLogFile, "old\r");
        launch(kOnBattery);
        application.runDeferred();
        c.change();
        fileSystem.clearCalls();
        power.setAnswer(kCharging);
        time.fire();
        application.runDeferred();
        EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText()) << c.name;
        // 25 characters cover "old|", the empty separator and the start line.
        EXPECT_EQ(shape(fileSystem.files().at(kLogFile)).substr(0, 25), "old||--- Voltaro started|")
            << c.name;
        EXPECT_EQ(writes(fileSystem).back(), kReplace) << c.name;
        // Back in step: the next line is appended again.
        fileSystem.clearCalls();
        power.setAnswer(kOnBattery);
        time.fire();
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
    time.fire();
    application.runDeferred();
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    application.runDeferred();
    EXPECT_EQ(notifications.acknowledged(), (std::vector<std::uintptr_t>{1, 2}));
    EXPECT_EQ(fileSystem.files().at(kLogFile), written) << "a failed write adds nothing";
    EXPECT_TRUE(application.alerts.empty());
    const int polls = power.callCount();
    time.fire();
    // Polling goes on despite the failing writes.
    EXPECT_EQ(power.callCount(), polls + 1);

    // Space again: the next line brings every missed one along, in one append.
    fileSystem.healAt(kLogFile);
    fileSystem.clearCalls();
    power.setAnswer(kOnBattery);
    time.fire();
    application.runDeferred();
    EXPECT_EQ(writes(fileSystem), std::vector<std::string>{kAppend});
    EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText());

    // Failing again up to the quit: the one alert of a failed save, the file as last written.
    const std::string caughtUp = fileSystem.files().at(kLogFile);
    fileSystem.failAt(kLogFile);
    power.setAnswer(kCharging);
    time.fire();
    application.runDeferred();
    controller->applicationWillTerminate();
    EXPECT_EQ(application.alerts, (std::vector<std::string>{
                                      "The Voltaro log file was not saved!|"
                                      "Make sure your home's Library folder privileges are correct.|Quit"}));
    // The failed save alerts once and the file stays as it was last written.
    EXPECT_EQ(fileSystem.files().at(kLogFile), caughtUp);
}

TEST_F(AppControllerTest, AHardEndLeavesAFileThatTheNextLaunchRestores) {
    welcome.duringSession = [this] { controller->doneWelcome(); };
    launch(kOnBattery); // a first run: no file yet
    application.runDeferred();
    power.setAnswer(kCharging);
    time.fire();
    application.runDeferred();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "--- Voltaro started|--- Running on battery (current charge = 75%)|Charger plugged|"
              "Battery started charging (current charge = 75%)|");

    // The power goes: no termination, the event loop never runs again.
    power.setAnswer(kOnBattery);
    time.fire();
    // The controller ends without applicationWillTerminate or the event loop, so the last poll's
    // lines and any termination line never reach the file.
    controller.reset();

    launch(kOnBattery);
    application.runDeferred();
    // The welcome events are still the four from the first run.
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
    time.fire();
    application.runDeferred();
    EXPECT_EQ(shape(fileSystem.files().at(kLogFile)),
              "Charger plugged|Battery started charging (current charge = 75%)|");
    power.setAnswer(kOnBattery);
    time.fire();
    application.runDeferred();
    // After the clear the first write replaces the file and the next one appends.
    EXPECT_EQ(writes(fileSystem), (std::vector<std::string>{kReplace, kAppend}));
    EXPECT_EQ(fileSystem.files().at(kLogFile), controller->logText());
}


} // namespace
} // namespace voltaro
