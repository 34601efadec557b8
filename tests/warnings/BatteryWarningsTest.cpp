/*
 * Tests BatteryWarnings, which turns battery readings into low, critical and charge-reminder
 * notices and can count down to a critical action. A fixture gives the controller a scripted power
 * service, manual timers, a recording notifier and scripted power actions. poll hands over a
 * reading as a poll would and checks that no extra battery read happens. told turns the notifier
 * events since its last call into short lines. Traces of readings check when each level warns and
 * rearms. CriticalActionTest starts every case with a countdown running at 5% to check what stops
 * it, what a wake does and how a refused action is reported.
 */
#include "warnings/BatteryWarnings.h"

#include "testing/FixedTextTranslator.h"
#include "testing/ManualTime.h"
#include "testing/RecordingWarningNotifier.h"
#include "testing/ScriptedPowerActions.h"
#include "testing/ScriptedPowerService.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltaro {
namespace {

using std::chrono::seconds;

// --- Batteries ---------------------------------------------------------------------------

BatteryRecord record(std::int64_t flags, std::int64_t current, std::int64_t capacity) {
    return testBattery(flags, current, capacity);
}
// A battery of 50 Wh at `percent` and a little: exactly `percent` after the truncation that
// every percentage of the program gets (an exact 9/100 in 32-bit floats gives 8).
BatteryRecord record(std::int64_t flags, int percent) {
    // The charge is percent * 500000 + 1000 out of 50000000. For example, 10 gives 5001000, which
    // is 10.002%, so a truncated result is 10 even if the division falls slightly short.
    return record(flags, percent * 500000 + 1000, 50000000);
}
// One battery at `percent`, on battery or with the charger in.
BatteryList onBattery(int percent) {
    return {record(Installed, percent)};
}
BatteryList plugged(int percent) {
    return {record(Installed | Charger | Charging, percent)};
}
// A battery that gives only its capacity file, as the sysfs reader scales it.
BatteryList capacityOnly(int percent) {
    // The charge is percent * 100 + 1 out of 10001. For example, 10 gives 1001 of 10001, about
    // 10.009%, which truncates to 10.
    return {record(Installed, percent * 100 + 1, 10001)};
}
BatteryList twoBatteries(int first, int second) {
    return {record(Installed, first), record(Installed, second)};
}
BatteryList noBattery() {
    // A record without the Installed flag and without charge, which the tests use for a removed
    // battery.
    return {record(0, 0, 0)};
}

// --- What a person sees, one line per notifier event -------------------------------------

std::string describe(const RecordingWarningNotifier::Event& event) {
    // A close event names only its slot. A battery notice is told as "low" or "critical" from its
    // title, followed by the percentage from its body.
    if (event.kind == RecordingWarningNotifier::Event::Close)
        return event.slot == NoticeSlot::Battery ? "close" : event.slot == NoticeSlot::Reminder ? "close reminder"
                                                                                                : "close failure";
    const Notice& notice = event.notice;
    std::string line;
    if (event.slot == NoticeSlot::Reminder)
        line = "reminder: " + notice.body;
    else if (event.slot == NoticeSlot::Failure)
        line = notice.title + ": " + notice.body;
    else {
        line = notice.title == "Battery low" ? "low " : "critical ";
        // The copy starts after the 8 characters of "Charge: " and runs through the %. For
        // "Charge: 10%", find gives 10, so the length is 10 + 1 - 8 = 3 and the result is "10%".
        line += notice.body.substr(std::string("Charge: ").size(), notice.body.find('%') + 1 - 8);
        if (notice.cancelable) {
            // A countdown notice also gets " in N s", copied up to the s. For example,
            // "Hibernating in 60 s — ..." adds " in 60 s".
            const std::size_t in = notice.body.find(" in ");
            line += notice.body.substr(in, notice.body.find(" s ", in) + 2 - in);
        }
    }
    // "(silent)" marks a notice with no sound name.
    if (notice.soundName.empty())
        line += " (silent)";
    return line;
}

class BatteryWarningsTest : public ::testing::Test {
public:
    std::unique_ptr<BatteryWarnings> make(const WarningSettings& settings = {},
                                          BatteryWarnings::TimeLeftText timeLeft = {}) {
        // Each call builds a fresh controller on the fixture's shared fakes, with the fixed
        // countdown length. timeLeft supplies the time-left text and is default-constructed unless
        // a test passes one.
        return std::make_unique<BatteryWarnings>(WarningServices{.powerService = power, .timerFactory = timers, .notifier = notifier, .powerActions = actions}, settings,
                                                 BatteryWarnings::kCountdown, std::move(timeLeft));
    }
    // What the notifier was told since the last call.
    std::vector<std::string> told() {
        std::vector<std::string> lines;
        // m_seen marks how many events were already told, so each call returns only the new ones,
        // or an empty list if nothing happened.
        for (std::size_t i = m_seen; i < notifier.events.size(); ++i)
            lines.push_back(describe(notifier.events[i]));
        m_seen = notifier.events.size();
        return lines;
    }
    // A poll: the snapshot the controller took, and the service answering the same from now on.
    void poll(BatteryWarnings& warnings, const BatteryList& battery) {
        // The service answers this reading from now on, so a later read by the controller, such as
        // the one at the end of a countdown, sees it. The call count must not change during the
        // poll itself.
        power.setAnswer(battery);
        const int reads = power.callCount();
        warnings.batteryPolled(readingOf(battery));
        EXPECT_EQ(power.callCount(), reads) << "the warnings read the battery during a poll";
    }

    ScriptedPowerService power;
    ManualTime timers;
    RecordingWarningNotifier notifier;
    ScriptedPowerActions actions;

private:
    std::size_t m_seen = 0;
};

using Lines = std::vector<std::string>;

TEST_F(BatteryWarningsTest, ChargeTracesNotifyOncePerCrossing) {
    struct Step {
        BatteryList battery;
        Lines expected;
    };
    WarningSettings withReminder;
    withReminder.chargeReminder = true;
    // Each trace gets a new controller, and each step polls one reading and lists exactly the
    // lines told for it. A level warns once when the charge reaches it. It rearms after a rise of
    // 3 points above it, on the charger, or with no battery. Two batteries warn on their combined
    // charge, for example 0% and 20% of 50 Wh each make 10%.
    const struct {
        const char* name;
        WarningSettings settings;
        std::vector<Step> steps;
    } traces[] = {
        {"steady fall through both levels",
         {},
         {{onBattery(12), {}},
          {onBattery(11), {}},
          {onBattery(10), {"low 10%"}},
          {onBattery(8), {}},
          {onBattery(6), {}},
          {onBattery(5), {"critical 5%"}},
          {onBattery(3), {}},
          {onBattery(0), {}}}},
        {"wavering at the warning level",
         {},
         {{onBattery(11), {}},
          {onBattery(10), {"low 10%"}},
          {onBattery(9), {}},
          {onBattery(10), {}},
          {onBattery(9), {}},
          {onBattery(11), {}},
          {onBattery(9), {}}}},
        {"a rise of 3 points above a level arms it again, 2 do not",
         {},
         {{onBattery(10), {"low 10%"}},
          {onBattery(12), {}},
          {onBattery(10), {}},
          {onBattery(13), {}},
          {onBattery(10), {"low 10%"}},
          {onBattery(5), {"critical 5%"}},
          {onBattery(7), {}},
          {onBattery(5), {}},
          {onBattery(8), {}},
          {onBattery(4), {"critical 4%"}}}},
        {"plugging closes the warning and arms both levels",
         {},
         {{onBattery(9), {"low 9%"}},
          {plugged(9), {"close"}},
          {plugged(10), {}},
          {onBattery(10), {"low 10%"}},
          {onBattery(4), {"critical 4%"}},
          {plugged(4), {"close"}},
          {onBattery(4), {"critical 4%"}}}},
        {"a wake below both levels: one notice",
         {},
         {{onBattery(40), {}}, {onBattery(3), {"critical 3%"}}, {onBattery(2), {}}}},
        {"a start below the warning level",
         {},
         {{onBattery(7), {"low 7%"}}, {onBattery(6), {}}}},
        {"plugged in below the levels: nothing",
         {},
         {{plugged(3), {}}, {plugged(8), {}}}},
        {"a battery that gives only its capacity",
         {},
         {{capacityOnly(11), {}}, {capacityOnly(10), {"low 10%"}}, {capacityOnly(5), {"critical 5%"}}}},
        {"a battery removed and put back",
         {},
         {{onBattery(9), {"low 9%"}},
          {noBattery(), {"close"}},
          {noBattery(), {}},
          {onBattery(9), {"low 9%"}}}},
        {"two batteries: their charge together",
         {},
         {{twoBatteries(3, 90), {}},
          {twoBatteries(0, 20), {"low 10%"}},
          {twoBatteries(0, 10), {"critical 5%"}},
          {{record(0, 0, 0), record(Installed, 4)}, {}}}},
        {"levels of the settings",
         WarningSettings{30, 20, CriticalAction::None, false, 80},
         {{onBattery(31), {}}, {onBattery(30), {"low 30%"}}, {onBattery(20), {"critical 20%"}}}},
        {"the charge reminder, once per charge",
         withReminder,
         {{plugged(79), {}},
          {plugged(80), {"reminder: Charged to 80% — unplug to spare the battery (silent)"}},
          {plugged(85), {}},
          {plugged(79), {}},
          {plugged(81), {}},
          {onBattery(81), {"close reminder"}},
          {plugged(90), {"reminder: Charged to 90% — unplug to spare the battery (silent)"}},
          {noBattery(), {"close reminder"}}}},
        {"no reminder when it is off",
         {},
         {{plugged(100), {}}, {onBattery(99), {}}}},
    };
    for (const auto& trace : traces) {
        SCOPED_TRACE(trace.name);
        auto warnings = make(trace.settings);
        for (std::size_t i = 0; i < trace.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            poll(*warnings, trace.steps[i].battery);
            EXPECT_EQ(told(), trace.steps[i].expected);
        }
        // No trace sets a critical action, so nothing may be performed and no single-shot timer
        // may be left pending.
        EXPECT_TRUE(actions.performed.empty());
        EXPECT_EQ(timers.pendingSingleShots(), 0u);
    }
}

TEST_F(BatteryWarningsTest, NoticesCarryUrgencyCategorySoundAndTheTimeLeft) {
    std::optional<std::string> timeLeft;
    // timeLeft is captured by reference, so changing it later changes what the next notice gets.
    auto warnings = make({}, [&] { return timeLeft; });
    poll(*warnings, onBattery(10));
    ASSERT_EQ(notifier.events.size(), 1u);
    EXPECT_EQ(notifier.events[0].slot, NoticeSlot::Battery);
    EXPECT_EQ(notifier.events[0].notice,
              (Notice{"Battery low", "Charge: 10%", NoticeUrgency::Normal, "device.warning", "battery-low", false}));

    // The time left joins the charge after a dash, and the critical notice adds a line asking for
    // the charger.
    timeLeft = "about 25 min left";
    poll(*warnings, onBattery(5));
    ASSERT_EQ(notifier.events.size(), 2u);
    EXPECT_EQ(notifier.events[1].notice,
              (Notice{"Battery critically low", "Charge: 5% — about 25 min left\nPlug in the charger.",
                      NoticeUrgency::Critical, "device.error", "battery-caution", false}));
}

TEST_F(BatteryWarningsTest, TranslatedNoticesPutTheirPartsInTheTranslationsOrder) {
    FixedTextTranslator translation;
    translation.add("BatteryWarnings", "Battery critically low", "Akku fast leer");
    translation.add("BatteryWarnings", "Charge: %1%%", "Ladestand: %1 %");
    // Translating the joiner "%1 — %2" as "%2 (%1)" puts the time left before the charge.
    translation.add("BatteryWarnings", "%1 — %2", "%2 (%1)");
    translation.add("BatteryWarnings", "Hibernating in %1 s — plug in the charger to cancel",
                    "Ruhezustand in %1 s – zum Abbrechen das Netzteil anschließen");
    translation.add("BatteryWarnings", "Could not hibernate", "Ruhezustand nicht möglich");
    translation.add("BatteryWarnings", "The system refused: %1", "Das System hat abgelehnt: %1");
    translation.add("BatteryWarnings", "Charged to %1%% — unplug to spare the battery", "%1 % geladen");
    WarningSettings settings;
    settings.criticalAction = CriticalAction::Hibernate;
    settings.chargeReminder = true;
    auto warnings = make(settings, [] { return std::optional<std::string>("noch etwa 25 Min."); });
    poll(*warnings, onBattery(12));
    poll(*warnings, onBattery(5));
    // Falling from 12% to 5% in one poll passes both levels, yet only one critical notice is sent.
    ASSERT_EQ(notifier.events.size(), 1u);
    EXPECT_EQ(notifier.events[0].notice.title, "Akku fast leer");
    EXPECT_EQ(
        notifier.events[0].notice.body,
        "noch etwa 25 Min. (Ladestand: 5 %)\nRuhezustand in 60 s – zum Abbrechen das Netzteil anschließen");

    // A system's refusal keeps the system's own words; a text without a translation stays English.
    actions.failure = "Access denied";
    // At the end of the 60 s countdown the action fails, with actions.failure as the system's
    // message.
    timers.advance(seconds(60));
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Failure).title, "Ruhezustand nicht möglich");
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Failure).body, "Das System hat abgelehnt: Access denied");
    // The battery notice loses its countdown line. The line that replaces it has no translation,
    // so it stays in English.
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Battery).body,
              "noch etwa 25 Min. (Ladestand: 5 %)\nPlug in the charger.");
    // 100% on the charger is past the reminder level, so the translated reminder appears.
    poll(*warnings, plugged(100));
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Reminder).body, "100 % geladen");
}

// --- The critical action -----------------------------------------------------------------

class CriticalActionTest : public BatteryWarningsTest {
public:
    void SetUp() override {
        // Every case starts here. Hibernate is the action, a poll at 12% leaves the levels armed,
        // and 5% then gives the critical notice with a cancelable 60 s countdown.
        settings.criticalAction = CriticalAction::Hibernate;
        warnings = make(settings);
        poll(*warnings, onBattery(12));
        poll(*warnings, onBattery(5));
        ASSERT_EQ(told(), Lines{"critical 5% in 60 s"});
        ASSERT_TRUE(warnings->countingDown());
        ASSERT_TRUE(notifier.onScreen.at(NoticeSlot::Battery).cancelable);
    }
    WarningSettings settings;
    std::unique_ptr<BatteryWarnings> warnings;
};

TEST_F(CriticalActionTest, TheCountdownShowsItsSecondsThenActsAfterOneMoreReading) {
    Lines shown;
    // The notice is told again at each 10 s mark and every second in the last ten, each time
    // without a sound.
    for (int second = 1; second < 60; ++second) {
        timers.advance(seconds(1));
        for (const std::string& line : told())
            shown.push_back(line);
    }
    EXPECT_EQ(shown, (Lines{"critical 5% in 50 s (silent)", "critical 5% in 40 s (silent)",
                            "critical 5% in 30 s (silent)", "critical 5% in 20 s (silent)",
                            "critical 5% in 10 s (silent)", "critical 5% in 9 s (silent)",
                            "critical 5% in 8 s (silent)", "critical 5% in 7 s (silent)",
                            "critical 5% in 6 s (silent)", "critical 5% in 5 s (silent)",
                            "critical 5% in 4 s (silent)", "critical 5% in 3 s (silent)",
                            "critical 5% in 2 s (silent)", "critical 5% in 1 s (silent)"}));
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Battery).body,
              "Charge: 5%\nHibernating in 1 s — plug in the charger to cancel");
    EXPECT_TRUE(actions.performed.empty());

    // At the last second the controller reads the battery once more, so the call count grows by
    // one. The reading is still critical and on battery, so the action is performed.
    power.setAnswer(onBattery(4));
    const int reads = power.callCount();
    timers.advance(seconds(1));
    EXPECT_EQ(power.callCount(), reads + 1);
    EXPECT_EQ(actions.performed, std::vector<CriticalAction>{CriticalAction::Hibernate});
    // What the person finds after the wake: the warning, without a countdown.
    EXPECT_EQ(told(), Lines{"critical 4% (silent)"});
    EXPECT_FALSE(warnings->countingDown());
    EXPECT_EQ(timers.pendingSingleShots(), 0u);

    // The level has warned in this discharge: no second countdown.
    poll(*warnings, onBattery(3));
    timers.advance(seconds(120));
    EXPECT_EQ(actions.performed.size(), 1u);
}

TEST_F(CriticalActionTest, WhatStopsTheCountdown) {
    const struct {
        const char* name;
        std::function<void(CriticalActionTest&)> interrupt;
        Lines expected;
    } cases[] = {
        {"the charger seen by a poll",
         [](CriticalActionTest& test) { test.poll(*test.warnings, plugged(5)); },
         {"close"}},
        {"the battery removed",
         [](CriticalActionTest& test) { test.poll(*test.warnings, noBattery()); },
         {"close"}},
        // Not every desktop closes a notice whose button was chosen.
        {"Cancel", [](CriticalActionTest& test) { test.warnings->cancelCountdown(); }, {"close"}},
        {"the action set to none",
         [](CriticalActionTest& test) { test.warnings->setSettings(WarningSettings{}); },
         {"critical 5% (silent)"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // SetUp runs again for each case on the same fixture, so the fakes keep their history. The
        // told() after 20 s drops the countdown updates from before the interruption.
        SetUp();
        timers.advance(seconds(20));
        told();
        testCase.interrupt(*this);
        EXPECT_EQ(told(), testCase.expected);
        EXPECT_FALSE(warnings->countingDown());
        EXPECT_EQ(timers.pendingSingleShots(), 0u) << "a stopped countdown still wakes the program";
        // 300 more seconds must bring neither the action nor any notice.
        timers.advance(seconds(300));
        EXPECT_TRUE(actions.performed.empty());
        EXPECT_EQ(told(), Lines{});
    }
}

TEST_F(CriticalActionTest, TheLastReadingDecides) {
    const struct {
        const char* name;
        std::optional<BatteryList> lastReading;
        Lines expected;
    } cases[] = {
        {"the charger in since the last poll", plugged(5), {"close"}},
        {"the charge above the critical level", onBattery(6), {"critical 6% (silent)"}},
        {"no battery information", std::nullopt, {"critical 5% (silent)"}},
        {"no battery", noBattery(), {"close"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        SetUp();
        // This is the answer the controller reads at the end of the countdown; std::nullopt means
        // the read gives no information.
        power.setAnswer(testCase.lastReading);
        timers.advance(seconds(59));
        // Lines told during the first 59 s are dropped, so only the outcome of the final second is
        // compared.
        told();
        timers.advance(seconds(1));
        EXPECT_EQ(told(), testCase.expected);
        // None of these readings lets the action run: the charger and a missing battery close the
        // notice, while 6% or no information keep the warning.
        EXPECT_TRUE(actions.performed.empty());
        EXPECT_FALSE(warnings->countingDown());
    }
}

TEST_F(CriticalActionTest, AWakeStartsTheCountdownOver) {
    timers.advance(seconds(50));
    EXPECT_EQ(warnings->secondsLeft(), 10);
    told();
    // A wake restarts the full 60 s. The action then comes 60 s after the wake, not after the 10 s
    // that were left.
    warnings->systemDidWake();
    EXPECT_EQ(told(), Lines{"critical 5% in 60 s (silent)"});
    timers.advance(seconds(59));
    EXPECT_TRUE(actions.performed.empty());
    timers.advance(seconds(1));
    EXPECT_EQ(actions.performed.size(), 1u);
    EXPECT_EQ(timers.pendingSingleShots(), 0u);
}

// The critical action taken, the machine wakes still on battery at the critical level (a lid
// opened, a key pressed): the warning and the countdown again, and the action again.
TEST_F(CriticalActionTest, AWakeAtTheCriticalLevelAfterTheActionWarnsAndCountsDownAgain) {
    power.setAnswer(onBattery(4));
    // The reading at the end of the countdown is still 4% on battery, so the action runs.
    timers.advance(seconds(60));
    ASSERT_EQ(actions.performed, std::vector<CriticalAction>{CriticalAction::Hibernate});
    told();

    // A reading with cause Wake at the critical level sends the notice again with a sound and
    // starts a new countdown with its own timer.
    warnings->batteryRead(readingOf(onBattery(4)), {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{"critical 4% in 60 s"}) << "the wake got nothing";
    EXPECT_TRUE(warnings->countingDown());
    EXPECT_EQ(timers.pendingSingleShots(), 1u);
    // A poll right after the wake: still one countdown.
    poll(*warnings, onBattery(4));
    EXPECT_EQ(told(), Lines{});
    EXPECT_EQ(timers.pendingSingleShots(), 1u);
    timers.advance(seconds(59));
    EXPECT_EQ(actions.performed.size(), 1u);
    timers.advance(seconds(1));
    EXPECT_EQ(actions.performed.size(), 2u) << "no second action after the wake";

    // Woken with the charger in: no warning, no countdown.
    told();
    // A wake reading on the charger closes the notice and starts no countdown.
    warnings->batteryRead(readingOf(plugged(4)), {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{"close"});
    EXPECT_FALSE(warnings->countingDown());
    timers.advance(seconds(120));
    EXPECT_EQ(actions.performed.size(), 2u);
}

TEST_F(BatteryWarningsTest, AWakeBelowTheWarningLevelOnlyWarnsAgain) {
    WarningSettings settings;
    // Suspend is the action, but 8% reaches only the low level, so there is no countdown.
    settings.criticalAction = CriticalAction::Suspend;
    auto warnings = make(settings);
    poll(*warnings, onBattery(8));
    EXPECT_EQ(told(), Lines{"low 8%"});
    // A wake below the warning level repeats the low notice with its sound.
    warnings->batteryRead(readingOf(onBattery(8)), {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{"low 8%"});
    EXPECT_FALSE(warnings->countingDown());
    // A wake without a reading arms the levels for the next one.
    warnings->batteryRead(std::nullopt, {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{});
    poll(*warnings, onBattery(8));
    EXPECT_EQ(told(), Lines{"low 8%"});
    // Above the warning level: nothing.
    poll(*warnings, onBattery(30));
    told();
    warnings->batteryRead(readingOf(onBattery(30)), {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{});
}

TEST_F(CriticalActionTest, AfterACancelAWakeWarnsButCountsDownOnlyOnceTheChargeWasAboveTheLevel) {
    timers.advance(seconds(20));
    told();
    warnings->cancelCountdown();
    EXPECT_EQ(told(), Lines{"close"});
    warnings->cancelCountdown(); // nothing to cancel
    EXPECT_EQ(told(), Lines{});

    // Still at the critical level: each wake warns, none counts down.
    for (int wake = 0; wake < 2; ++wake) {
        // After a Cancel, a wake at the critical level warns again with a sound but starts no
        // countdown, and the poll that follows adds nothing.
        warnings->batteryRead(readingOf(onBattery(4)), {ReadingCause::Wake});
        EXPECT_EQ(told(), Lines{"critical 4%"});
        EXPECT_FALSE(warnings->countingDown());
        poll(*warnings, onBattery(4));
        EXPECT_EQ(told(), Lines{});
    }
    timers.advance(seconds(300));
    EXPECT_TRUE(actions.performed.empty());

    // Above the level for a while, then down again and a wake: the countdown is back.
    poll(*warnings, onBattery(6));
    poll(*warnings, onBattery(5));
    EXPECT_EQ(told(), Lines{});
    warnings->batteryRead(readingOf(onBattery(5)), {ReadingCause::Wake});
    EXPECT_EQ(told(), Lines{"critical 5% in 60 s"});
    EXPECT_TRUE(warnings->countingDown());

    // A Cancel, then the charger plugged in and out: the countdown is back too.
    warnings->cancelCountdown();
    // After a Cancel, plugging in and then out brings the countdown back on the poll itself,
    // without a wake.
    poll(*warnings, plugged(5));
    told();
    poll(*warnings, onBattery(5));
    EXPECT_EQ(told(), Lines{"critical 5% in 60 s"});
}

TEST_F(BatteryWarningsTest, AWarningBeforeTheEstimateSaysTheChargeAndGetsTheTimeLeftInPlace) {
    std::optional<std::string> timeLeft;
    auto warnings = make({}, [&] { return timeLeft; });
    // A notice sent before any estimate says only the charge, and a repeat poll at the same charge
    // tells nothing.
    poll(*warnings, onBattery(9));
    ASSERT_EQ(notifier.events.size(), 1u);
    EXPECT_EQ(notifier.events.back().notice.body, "Charge: 9%");
    poll(*warnings, onBattery(9));
    EXPECT_EQ(notifier.events.size(), 1u) << "nothing new to tell";

    timeLeft = "about 25 min left";
    // The first estimate after the notice sends a new notice with the time left but no sound.
    poll(*warnings, onBattery(9));
    ASSERT_EQ(notifier.events.size(), 2u);
    EXPECT_EQ(notifier.events.back().slot, NoticeSlot::Battery);
    EXPECT_EQ(notifier.events.back().notice,
              (Notice{"Battery low", "Charge: 9% — about 25 min left", NoticeUrgency::Normal, "device.warning", "",
                      false}))
        << "not the same notice, silently updated";
    timeLeft = "about 24 min left";
    poll(*warnings, onBattery(8));
    EXPECT_EQ(notifier.events.size(), 2u) << "the time left, once told, is not followed minute by minute";

    // Closed, the notice is not brought back by an estimate.
    poll(*warnings, plugged(8));
    timeLeft.reset();
    poll(*warnings, plugged(8));
    timeLeft = "about 2 h to full";
    poll(*warnings, plugged(9));
    // told() was not called earlier in this test, so it returns every event. The last one must
    // still be the close from plugging in, so no later estimate, such as the time to full, brought
    // the notice back.
    EXPECT_EQ(told().back(), "close");
}

TEST_F(CriticalActionTest, ARefusedActionIsToldInANoticeOfItsOwn) {
    actions.failure = "Access denied";
    timers.advance(seconds(59));
    told();
    timers.advance(seconds(1));
    EXPECT_EQ(actions.performed, std::vector<CriticalAction>{CriticalAction::Hibernate});
    // The battery notice is told again without its countdown, then the failure arrives in a slot
    // of its own.
    EXPECT_EQ(told(), (Lines{"critical 5% (silent)", "Could not hibernate: The system refused: Access denied (silent)"}));
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Failure).urgency, NoticeUrgency::Critical);
}

TEST_F(BatteryWarningsTest, WithoutATimerThereIsNoCountdownAndNoAction) {
    WarningSettings settings;
    settings.criticalAction = CriticalAction::PowerOff;
    // With a failing timer the controller can only warn: the notice has a sound, shows no " in N
    // s" part, and no action follows.
    timers.setFailing(true);
    auto warnings = make(settings);
    poll(*warnings, onBattery(5));
    EXPECT_EQ(told(), Lines{"critical 5%"});
    EXPECT_FALSE(warnings->countingDown());
    timers.advance(seconds(300));
    EXPECT_TRUE(actions.performed.empty());
}

} // namespace
} // namespace voltaro

namespace voltaro {
namespace {

// The controller hands every reading it acts on to its listeners: the warnings look at polls
// and at the reads after a kernel message (a charger plugged in stops a countdown at once),
// start over at a wake, and leave the launch's reading to the poll right after it.
TEST_F(BatteryWarningsTest, ReadingsOfPollsAndKernelMessagesCountAndAWakeStartsOver) {
    WarningSettings settings;
    settings.criticalAction = CriticalAction::Hibernate;
    auto warnings = make(settings);
    const BatteryReading low = readingOf(onBattery(4));
    const BatteryReading charging = readingOf(plugged(4));

    power.setAnswer(onBattery(4));
    // A Launch reading is left to the next poll, so nothing is told.
    warnings->batteryRead(low, {ReadingCause::Launch});
    EXPECT_EQ(told(), Lines{});
    // A poll without a reading tells nothing either.
    warnings->batteryRead(std::nullopt, {ReadingCause::Poll});
    EXPECT_EQ(told(), Lines{});
    warnings->batteryRead(low, {ReadingCause::Poll});
    ASSERT_TRUE(warnings->countingDown());
    EXPECT_EQ(told().size(), 1u);

    power.setAnswer(plugged(4));
    // A kernel power-supply reading on the charger stops the countdown and closes the notice at
    // once.
    warnings->batteryRead(charging, {ReadingCause::PowerSupplyEvent});
    EXPECT_FALSE(warnings->countingDown()) << "a kernel message's reading did not stop the countdown";
    EXPECT_EQ(told(), Lines{"close"});

    power.setAnswer(onBattery(4));
    // A power-supply reading back on battery at 4% starts the countdown again.
    warnings->batteryRead(low, {ReadingCause::PowerSupplyEvent});
    EXPECT_TRUE(warnings->countingDown());
    told();
    timers.advance(seconds(30));
    // kCountdown.count() is the countdown's length in seconds, the 60 seen in the notices.
    ASSERT_LT(warnings->secondsLeft(), int(BatteryWarnings::kCountdown.count()));
    warnings->batteryRead(low, {ReadingCause::Wake});
    EXPECT_TRUE(warnings->countingDown());
    // A Wake reading during a countdown resets secondsLeft to the full length.
    EXPECT_EQ(warnings->secondsLeft(), int(BatteryWarnings::kCountdown.count())) << "a wake starts the countdown over";
}

TEST(BatteryWarningsCountdownTest, ASettingOfOneToAnHourInWholeSecondsElseTheMinute) {
    const struct {
        const char* text;
        long long seconds;
    } cases[] = {{nullptr, 60}, {"", 60},     {"5", 5},     {"3600", 3600}, {"3601", 60}, {"0", 60},
                 {"-5", 60},    {"5s", 60},   {" 5", 60},   {"00010", 60},  {"0010", 10}, {"99999999999", 60}};
    // Only plain digits giving 1 to 3600 are taken as they are. Null, empty, 0, a sign, a space, a
    // suffix, 3601 and anything larger give 60 s. "00010" also gives 60, while the shorter "0010"
    // gives 10.
    for (const auto& c : cases)
        EXPECT_EQ(BatteryWarnings::countdownFromText(c.text).count(), c.seconds) << (c.text ? c.text : "unset");
}

} // namespace
} // namespace voltaro
