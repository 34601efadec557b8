/*
 * Tests the periodic poll and the read made after a kernel power-supply message. It covers the
 * dock icon each battery state selects, the log lines each transition writes and their order, what
 * a poll without a snapshot leaves untouched, and what reading listeners are told. A test scripts
 * the power answers for interface load and for the end of launching, launches, and then sets the
 * next answer. It then fires the timer through `time` or calls the controller directly. The time
 * on battery is -1 off battery, 0 on the first poll that finds the machine on battery, and 5 s
 * more on each later poll.
 */
#include "AppControllerFixture.h"

namespace voltaro {
namespace {

TEST_F(AppControllerTest, IconFollowsChargerInstalledAndChargingStates) {
    struct Case {
        const char* name;
        std::optional<BatteryList> state;
        std::string icon;
    };
    // The picture level runs 0 to 8 from the charge fraction: 45 of 80 gives 4 and 57 of 100 gives
    // 5. Capacity 0 with a charge, or a charge above capacity, gives picture 8, and 0 of 0 gives
    // 0. The charging pictures need both the charger and the charging bit, and no snapshot brings
    // back the standard application icon.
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
    // The launch poll has already logged the before state, so one poll on after logs only the
    // differences. They come in a fixed order: charger, then installed or removed, then charging.
    // Each percentage is the new snapshot's, truncated, so 29 of 100 shows 28%.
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
        time.fire();
        EXPECT_EQ(messagesSince(before), c.lines) << c.name;
        // A poll without a snapshot must leave the running time exactly where the launch poll put
        // it.
        if (c.after)
            EXPECT_EQ(controller->runningTime(), c.runningTime) << c.name;
        else
            EXPECT_EQ(controller->runningTime(), runningBefore) << c.name;
    }
}

TEST_F(AppControllerTest, LaunchPollLogsWhatChangedSinceInterfaceLoad) {
    // Interface load sees the machine on battery and the end of launching sees it charging. The
    // second start line therefore describes charging, while the launch poll, comparing against the
    // load state, logs the plug and the start of the charge.
    launch(kOnBattery, kCharging);
    EXPECT_EQ(messages(), (std::vector<std::string>{
                              "--- Voltaro started", "--- Battery charging (current charge = 75%)",
                              "Charger plugged", "Battery started charging (current charge = 75%)"}));
}

TEST_F(AppControllerTest, PollWithoutSnapshotShowsStandardIconAndChangesNothing) {
    launch(kOnBattery);
    // The launch poll plus two ticks: 10 s on battery and an update count of 3.
    time.fire(2);
    const auto lines = messages().size();
    const auto samples = history.sampleCount();
    // Without a snapshot the remembered state is kept, so the poll only swaps in the standard
    // icon.
    power.setAnswer(std::nullopt);
    time.fire();
    EXPECT_EQ(dockIcon.current(), "NSApplicationIcon");
    EXPECT_EQ(controller->runningTime(), 10);
    EXPECT_EQ(controller->updateCount(), 3);
    EXPECT_EQ(history.sampleCount(), samples);
    EXPECT_EQ(messages().size(), lines);
    // A change during the gap is logged once, when the snapshot comes back.
    power.setAnswer(kCharging);
    time.fire(2);
    EXPECT_EQ(
        messagesSince(lines),
        (std::vector<std::string>{"Charger plugged", "Battery started charging (current charge = 75%)"}));
}

TEST_F(AppControllerTest, PollsWithoutBatteryNeitherCountNorSample) {
    launch(kOnBattery);
    power.setAnswer(kNoBatteryPlugged);
    // Ten polls that find no battery leave the update count at the launch poll's 1 and take no
    // sample.
    time.fire(10);
    EXPECT_EQ(controller->updateCount(), 1);
    EXPECT_EQ(history.sampleCount(), 1);
    power.setAnswer(kCharging);
    time.fire(6); // updateCount 1..6: only the poll that finds n = 6 samples
    EXPECT_EQ(controller->updateCount(), 7);
    ASSERT_EQ(history.sampleCount(), 2);
    const GraphSample& sample = history.sampleAt(1);
    EXPECT_EQ(sample.chargerConnected, 1);
    EXPECT_EQ(sample.charging, 1);
    EXPECT_EQ(sample.charge, 0.75f);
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
    // Running times after the event read: pulling the charger starts it at 0, plugging in or
    // removing the battery sets -1, no change after 3 polls keeps 15, and no information after 1
    // poll keeps 5.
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
        // An empty log file exists, so the launch posts no welcome window.
        fileSystem.addFile(kLogFile, "");
        launch(c.before);
        time.fire(c.polls);
        const std::size_t lines = messages().size();
        const std::size_t samples = history.sampleCount();
        const std::int32_t updates = controller->updateCount();
        power.setAnswer(c.after);
        // The event read logs transitions and updates the icon and running time like a poll, but
        // it takes no sample and is not counted as a poll.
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
        time.fire();
        EXPECT_EQ(messages().size(), lines + c.lines.size()) << c.name;
        // The next poll adds the 5 s interval to whatever the event read left, or stays at -1 off
        // battery.
        EXPECT_EQ(controller->runningTime(), running < 0 ? -1 : running + 5) << c.name;
    }
}

TEST_F(AppControllerTest, NoReadAfterAKernelMessageBeforeTheLaunchDuringTheWelcomeOrAfterTheEnd) {
    power.setAnswer(kOnBattery);
    controller = makeController();
    // Before awakeFromNib the event read must not touch the power service at all.
    controller->updateAfterPowerSupplyEvent();
    EXPECT_EQ(power.callCount(), 0) << "read before the launch";

    launch(kOnBattery); // a first run: the welcome window comes
    int readsDuringSession = -1;
    // Runs inside the welcome session, where the event read must make no read. doneWelcome ends
    // the session, which TearDown requires.
    welcome.duringSession = [&] {
        const int before = power.callCount();
        power.setAnswer(kCharging);
        controller->updateAfterPowerSupplyEvent();
        readsDuringSession = power.callCount() - before;
        controller->doneWelcome();
    };
    application.runDeferred();
    EXPECT_EQ(readsDuringSession, 0);

    controller->applicationWillTerminate();
    const int before = power.callCount();
    // After termination the event read is ignored.
    controller->updateAfterPowerSupplyEvent();
    EXPECT_EQ(power.callCount(), before) << "read after the end";
}

// Notes each reading the controller tells of: its cause, whether there was a snapshot, and the
// time on battery at that moment.
struct RecordingReadingListener final : ReadingListener {
    // One entry per reading; the defaulted comparison lets the whole list be checked at once.
    struct Heard {
        ReadingCause cause;
        bool snapshot;
        std::int32_t runningTime;
        bool operator==(const Heard&) const = default;
    };
    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override {
        // The running time is read back at notification time, which shows that the controller's
        // state already reflects this reading.
        heard.push_back({context.cause, reading.has_value(), controller->runningTime()});
    }
    // Not owned; it has to be set before the first reading arrives.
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
    // Listeners are set before awakeFromNib, so the launch reading is heard as well.
    controller->setReadingListeners({&listener});
    ASSERT_TRUE(controller->awakeFromNib());
    controller->applicationDidFinishLaunching();
    time.fire();
    controller->updateAfterPowerSupplyEvent();
    // The sleep produces no entry in the expected list; only the wake does.
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    power.setAnswer(std::nullopt);
    time.fire();
    // Launch is heard at -1, before the launch poll sets 0. The tick adds 5, the event read and
    // the wake keep 5, and a poll without a snapshot is still heard, marked as having none.
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{ReadingCause::Launch, true, -1},
                                                  {ReadingCause::Poll, true, 0},
                                                  {ReadingCause::Poll, true, 5},
                                                  {ReadingCause::PowerSupplyEvent, true, 5},
                                                  {ReadingCause::Wake, true, 5},
                                                  {ReadingCause::Poll, false, 5}}));
}


} // namespace
} // namespace voltaro
