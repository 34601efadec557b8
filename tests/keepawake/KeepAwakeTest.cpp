/*
 * Tests KeepAwake, which holds off system sleep through a SleepInhibitor while it is on. Turning
 * it on sends a request whose answer arrives later through ScriptedSleepInhibitor::answer; a
 * refusal turns it off again. Each change of state is passed to the shown callback. Each battery
 * reading is checked against the critical level, read afresh from its callback, and on battery at
 * or below that level the hold is let go with a notice.
 */
#include "keepawake/KeepAwake.h"

#include "testing/RecordingWarningNotifier.h"
#include "testing/ScriptedSleepInhibitor.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <vector>

namespace voltaro {
namespace {

class KeepAwakeTest : public ::testing::Test {
protected:
    // Feeds one battery with the given flags and percent as a fresh reading.
    void read(std::int64_t flags, std::int64_t percent) {
        keepAwake.batteryRead(readingOf(BatteryList{testBattery(flags, percent, 100)}), ReadingContext{});
    }
    // Leaves the switch on and holding, as if the request was granted.
    void turnOn() {
        keepAwake.setOn(true);
        inhibitor.answer(true);
    }

    ScriptedSleepInhibitor inhibitor;
    RecordingWarningNotifier notifier;
    int criticalLevel = 5;
    std::vector<bool> shown;
    // Declared after the inhibitor, notifier, level and list it refers to, so those exist when it
    // is built and outlive it.
    KeepAwake keepAwake{inhibitor, notifier, [this] { return criticalLevel; },
                        [this](bool on) { shown.push_back(on); }};
};

TEST_F(KeepAwakeTest, OnAsksForTheHoldOffLetsItGoAndARefusalTurnsItOffAgain) {
    keepAwake.setOn(true);
    EXPECT_TRUE(keepAwake.isOn()) << "on while the answer is on its way";
    inhibitor.answer(true);
    EXPECT_TRUE(inhibitor.held);
    keepAwake.setOn(true);
    EXPECT_EQ(inhibitor.requests, 1) << "on twice asks once";

    keepAwake.setOn(false);
    EXPECT_FALSE(inhibitor.held);
    EXPECT_FALSE(keepAwake.isOn());

    keepAwake.setOn(true);
    inhibitor.answer(false);
    EXPECT_FALSE(keepAwake.isOn());
    // The second on added no entry, and the refusal shows as off.
    EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));

    // Off before the answer: the request is let go, and nothing is held.
    keepAwake.setOn(true);
    keepAwake.setOn(false);
    EXPECT_FALSE(inhibitor.waiting);
    EXPECT_FALSE(inhibitor.held);
    // Only the critical level gives a notice; turning off by hand gives none.
    EXPECT_TRUE(notifier.events.empty());
}

// Let go, with a notice, once the battery reaches the critical level on battery; not on the
// charger, not above the level, not when already off.
TEST_F(KeepAwakeTest, TheCriticalLevelOnBatteryLetsGoWithANotice) {
    struct Case {
        const char* name;
        bool on;
        std::int64_t flags;
        std::int64_t percent;
        bool letGo;
    };
    const Case cases[] = {
        {"at the critical level on battery", true, Installed, 5, true},
        {"below it", true, Installed, 2, true},
        {"above it", true, Installed, 10, false},
        {"at it on the charger", true, Installed | Charger, 5, false},
        {"no battery", true, Charger, 0, false},
        {"already off", false, Installed, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.events.clear();
        // Each case starts from off so no state carries over from the one before.
        keepAwake.setOn(false);
        if (c.on)
            turnOn();
        read(c.flags, c.percent);
        // A battery must be installed, off the charger and at or below the level for the hold to
        // go.
        EXPECT_EQ(keepAwake.isOn(), c.on && !c.letGo);
        EXPECT_EQ(inhibitor.held, c.on && !c.letGo);
        ASSERT_EQ(notifier.events.size(), c.letGo ? 1u : 0u);
        if (c.letGo) {
            EXPECT_EQ(notifier.events.front().slot, NoticeSlot::KeepAwake);
            EXPECT_EQ(notifier.events.front().notice.title, "Keep Awake turned off");
        }
    }
    // The level is the warnings' setting as it is now.
    notifier.events.clear();
    // The lambda reads this member on each reading, so the new level applies at once.
    criticalLevel = 10;
    turnOn();
    read(Installed, 9);
    EXPECT_FALSE(keepAwake.isOn());
    EXPECT_EQ(notifier.events.size(), 1u);
}

TEST(KeepAwakeLifetimeTest, ASwitchThatGoesLetsGoAndALateAnswerDoesNotReachIt) {
    ScriptedSleepInhibitor inhibitor;
    RecordingWarningNotifier notifier;
    bool lastShown = false;
    SleepInhibitor::Done late;
    {
        KeepAwake keepAwake(inhibitor, notifier, [] { return 5; }, [&](bool on) { lastShown = on; });
        keepAwake.setOn(true);
        // Copies the pending answer's callback so it can be called after the switch is destroyed.
        late = *inhibitor.waiting; // kept past the switch, as an answer on the bus would be
    }
    // Destroying the switch while its request waited released it once.
    EXPECT_EQ(inhibitor.releases, 1);
    late(false);
    EXPECT_TRUE(lastShown) << "the refusal reached a switch that is gone";
}

} // namespace
} // namespace voltaro
