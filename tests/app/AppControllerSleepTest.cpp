/*
 * Tests how the controller handles the system's sleep and wake messages and its registration for
 * them. Each handled message writes a log line with a freshly read charge, and every message is
 * acknowledged with the argument it came with. The tests also cover the running time across a
 * sleep, what a failed registration skips, deregistration at termination, and messages held back
 * during the welcome session. A last test covers which readings a battery observer hears. Messages
 * go through the fixture's scripted notifications, whose deliver reports whether a handler
 * received them.
 */
#include "AppControllerFixture.h"

namespace voltaro {
namespace {

// --- Sleep and wake ------------------------------------------------------------------------

TEST_F(AppControllerTest, SleepAndWakeAreLoggedWithAFreshChargeAndEveryMessageIsAcknowledged) {
    struct Case {
        const char* name;
        std::optional<BatteryList> state;
        PowerEvent message;
        std::vector<std::string> lines;
    };
    // The charge is read afresh and truncated, so 57 of 100 shows 56%. Without a battery or
    // without a snapshot the line has no charge part, and any other message logs nothing yet is
    // still acknowledged.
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
    // Bumped for each case, so the acknowledgement checked belongs to this case and not to an
    // earlier one.
    std::uintptr_t argument = 100;
    for (const Case& c : cases) {
        fileSystem.addFile(kLogFile, "");
        launch(kOnBattery);
        const std::size_t before = messages().size();
        power.setAnswer(c.state);
        ASSERT_TRUE(notifications.deliver(c.message, ++argument)) << c.name;
        EXPECT_EQ(messagesSince(before), c.lines) << c.name;
        ASSERT_FALSE(notifications.acknowledged().empty());
        EXPECT_EQ(notifications.acknowledged().back(), argument) << c.name;
    }
}

TEST_F(AppControllerTest, RunningTimeDoesNotAdvanceWhileAsleep) {
    fileSystem.addFile(kLogFile, "");
    launch(kOnBattery);
    time.fire(2);
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    // An hour passes with no poll and the wake adds none of it: 10 s from two polls plus 5 s from
    // the poll after waking give 15.
    time.jump(std::chrono::hours(1)); // asleep: no polls
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    time.fire();
    EXPECT_EQ(controller->runningTime(), 15);
    // After the empty line between runs and the two start lines:
    EXPECT_EQ(messagesSince(3),
              (std::vector<std::string>{"--- System going to sleep... (battery charge = 75%)",
                                        "--- System waking up... (battery charge = 75%)"}));
}

TEST_F(AppControllerTest, FailedRegistrationEndsTheLaunchBeforeThePollAndTheWindow) {
    // Registration with this instance is refused.
    ScriptedPowerNotifications unavailable(false);
    fileSystem.addFile(kLogFile, "");
    power.setAnswer(kOnBattery);
    AppController::initialize(preferences);
    const ControllerServices all = services();
    // Designated initializers have to follow ControllerServices' member order; every service is
    // the fixture's except the refusing notifications.
    AppController lonely(ControllerServices{
        .powerService = all.powerService,
        .clock = all.clock,
        .timerFactory = all.timerFactory,
        .logView = all.logView,
        .dockIcon = all.dockIcon,
        .application = all.application,
        .preferences = all.preferences,
        .sampleHistory = all.sampleHistory,
        .fileSystem = all.fileSystem,
        .welcomeWindow = all.welcomeWindow,
        .powerNotifications = unavailable,
        .tabView = all.tabView,
        .printing = all.printing,
    });
    ASSERT_TRUE(lonely.awakeFromNib());
    lonely.applicationDidFinishLaunching();
    // One registration attempt is made and refused. The launch then stops before the launch poll
    // and before the statistics window, yet the timer still polls afterwards.
    EXPECT_EQ(unavailable.registrations(), 1);
    EXPECT_FALSE(lonely.registeredForPowerMessages());
    EXPECT_EQ(lonely.updateCount(), 0); // no launch poll
    EXPECT_EQ(application.windowShows, 0);
    EXPECT_FALSE(unavailable.deliver(PowerEvent::SystemWillSleep, 1));
    time.fire(); // polling starts with the timer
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
    EXPECT_EQ(notifications.deregistrations(), 1);
    // Once deregistered, a delivered message reaches no handler.
    EXPECT_FALSE(notifications.deliver(PowerEvent::SystemWillSleep, 1));
}

TEST_F(AppControllerTest, MessagesDuringTheWelcomeSessionWaitAndAreHandledInOrderAfterIt) {
    launch(kOnBattery); // no log file: the welcome window comes
    // Runs inside the welcome session: both messages stay unacknowledged and unlogged until
    // doneWelcome ends it, then they are handled in delivery order.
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


// Counts the wake readings, and for each poll reading with a snapshot keeps its installed count
// and raw current charge; readings with any other cause are ignored.
class RecordingBatteryObserver final : public ReadingListener {
public:
    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override {
        if (context.cause == ReadingCause::Wake)
            ++wakes;
        else if (context.cause == ReadingCause::Poll && reading) {
            installed.push_back(reading->installedCount);
            charges.push_back(reading->currentCharge);
        }
    }
    std::vector<std::int32_t> installed;
    std::vector<std::int32_t> charges;
    int wakes = 0;
};

TEST_F(AppControllerTest, TheBatteryObserverHearsEachPollsOwnSnapshotAndEachWake) {
    RecordingBatteryObserver observer;
    launch(kOnBattery);
    // Set after the launch, so the launch's readings are not heard.
    controller->setReadingListeners({&observer});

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
        time.fire();
        EXPECT_EQ(power.callCount(), reads + 1) << "the observer cost a read of its own";
        EXPECT_EQ(observer.charges, step.chargesAfter);
    }
    EXPECT_EQ(observer.installed, (std::vector<std::int32_t>{1, 0, 1}));

    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    EXPECT_EQ(observer.wakes, 0);
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    EXPECT_EQ(observer.wakes, 1);
    EXPECT_EQ(observer.charges.size(), 3u) << "sleep and wake readings are not polls";

    const std::size_t lines = messages().size();
    // With no listeners the polls go on; the state is unchanged, so nothing new is logged either.
    controller->setReadingListeners({});
    time.fire();
    EXPECT_EQ(observer.charges.size(), 3u);
    EXPECT_EQ(messages().size(), lines);
}

} // namespace
} // namespace voltaro
