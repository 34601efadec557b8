/*
 * Tests the tray's battery text in two ways. Pure TrayLines formatters are fed a single
 * BatteryReading built from one record. A TrayReadings listener is wired into an AppController
 * whose power source, timer and notifications are recording fakes. Fixture tests launch the
 * controller, then step the fake timer with new battery answers so the time-left estimate builds
 * up poll by poll, and read back what the recording display last received. While a
 * FixedTextTranslator lives, its texts replace the English ones and numbers appear in the user's
 * format, such as 12,3 and 1.412.
 */
#include "tray/TrayReadings.h"

#include "app/AppController.h"
#include "testing/FixedTextTranslator.h"
#include "testing/RecordingControllerServices.h"
#include "testing/TestBatteries.h"
#include "tray/TrayLines.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// A battery of 50 Wh in µWh, with the further readings the kernel may give.
BatteryRecord battery(std::int64_t flags, std::int64_t energy) {
    // The 50000000 here is the full charge of 50 Wh, so an energy of 40000000 µWh reads as 80% and
    // 20000000 as 40%.
    BatteryRecord record = testBattery(flags, energy, 50000000);
    // 10800 comes back as "Power: 10.8 W", so this reading is in thousandths of a watt.
    record.set(kPowerDrawKey, 10800);
    record.set(kFullCapacityKey, 50000000);
    // Full over design, 50/57 = 0.877, is the 88% that every default health line shows.
    record.set(kDesignCapacityKey, 57000000);
    record.set(kCycleCountKey, 412);
    return record;
}

// The record becomes the first bay, and there is no second bay.
BatteryReading readingOf(BatteryRecord record) {
    return BatteryReading(BatteryPowerInfo(std::move(record), std::nullopt));
}

// --- Power and health lines -----------------------------------------------------------------

TEST(BatteryDetailsTest, PowerAndHealthLinesShowOnlyWhatTheKernelGave) {
    // Each case edits the default battery and names the power and health lines it expects; nullopt
    // means that line must be left out.
    struct Case {
        const char* name;
        std::function<void(BatteryRecord&)> change;
        std::optional<std::string> power;
        std::optional<std::string> health;
    };
    // A cycle count of -1, or none, drops only the bracket. A full capacity above design is capped
    // at 100%. A zero or missing capacity drops the whole health line. Power rounds half up to a
    // tenth: 12345 gives 12.3, 12350 gives 12.4 and 40 gives 0.0.
    const Case cases[] = {
        {"everything", [](BatteryRecord&) {}, "Power: 10.8 W", "Health: 88% (412 cycles)"},
        {"one cycle", [](BatteryRecord& r) { r.set(kCycleCountKey, 1); }, "Power: 10.8 W", "Health: 88% (1 cycle)"},
        {"no cycles counted", [](BatteryRecord& r) { r.set(kCycleCountKey, -1); }, "Power: 10.8 W", "Health: 88%"},
        {"cycle count unreadable", [](BatteryRecord& r) { r.remove(kCycleCountKey); }, "Power: 10.8 W", "Health: 88%"},
        {"a new battery above its design is at 100%", [](BatteryRecord& r) { r.set(kFullCapacityKey, 58000000); },
         "Power: 10.8 W", "Health: 100% (412 cycles)"},
        {"design capacity 0", [](BatteryRecord& r) { r.set(kDesignCapacityKey, 0); }, "Power: 10.8 W", std::nullopt},
        {"design capacity unreadable", [](BatteryRecord& r) { r.remove(kDesignCapacityKey); }, "Power: 10.8 W",
         std::nullopt},
        {"full capacity 0", [](BatteryRecord& r) { r.set(kFullCapacityKey, 0); }, "Power: 10.8 W", std::nullopt},
        {"power unreadable", [](BatteryRecord& r) { r.remove(kPowerDrawKey); }, std::nullopt,
         "Health: 88% (412 cycles)"},
        {"power rounds to a tenth", [](BatteryRecord& r) { r.set(kPowerDrawKey, 12345); }, "Power: 12.3 W",
         "Health: 88% (412 cycles)"},
        {"a trickle", [](BatteryRecord& r) { r.set(kPowerDrawKey, 40); }, "Power: 0.0 W", "Health: 88% (412 cycles)"},
        {"half a tenth rounds up", [](BatteryRecord& r) { r.set(kPowerDrawKey, 12350); }, "Power: 12.4 W",
         "Health: 88% (412 cycles)"},
    };
    // A fresh record for each case, so one case's edit never carries into the next.
    for (const Case& c : cases) {
        BatteryRecord record = battery(Installed, 40000000);
        c.change(record);
        const BatteryReading reading = readingOf(record);
        // The case name is streamed so that a failure says which row broke.
        EXPECT_EQ(TrayLines::powerLine(reading), c.power) << c.name;
        EXPECT_EQ(TrayLines::healthLine(reading), c.health) << c.name;
    }
    // The battery in use is the first installed one: an empty first bay is passed over.
    BatteryRecord second = battery(Installed, 40000000);
    second.set(kPowerDrawKey, 7000);
    // The first bay holds only the charger flag with no Installed bit, so the second bay is read
    // and its 7000 shows as 7.0 W.
    const BatteryReading twoBays(BatteryPowerInfo(BatteryRecord{{"Flags", Charger}}, second));
    EXPECT_EQ(TrayLines::powerLine(twoBays), "Power: 7.0 W");
    // A record without the Installed flag gives no health line at all.
    EXPECT_EQ(TrayLines::healthLine(readingOf(BatteryRecord{{"Flags", None}})), std::nullopt);
}

// Rounds to the nearest minute, never below one. 89 s is 1.48 min, giving 1, and 90 s is 1.5,
// giving 2. 3570 s rounds to 60 min and prints as "1 h" with no "0 min". Hours never roll over
// into days, so 25 h stays as it is.
TEST(BatteryDetailsTest, DurationsReadInHoursAndMinutesToTheNearestMinute) {
    struct Case {
        long long seconds;
        const char* text;
    };
    const Case cases[] = {{0, "1 min"},       {29, "1 min"},   {89, "1 min"},         {90, "2 min"},
                          {45 * 60, "45 min"}, {3570, "1 h"},   {2 * 3600 + 600, "2 h 10 min"},
                          {25 * 3600, "25 h"}};
    for (const Case& c : cases)
        EXPECT_EQ(durationText(std::chrono::seconds(c.seconds)), c.text) << c.seconds;
}

TEST(BatteryDetailsTest, ATranslationGivesTheWordsThePluralAndTheNumbersTheUsersFormat) {
    // The expectations below show the formatters reading their texts from this object while it
    // lives.
    FixedTextTranslator translation;
    translation.add("BatteryDetails", "Power: %1 W", "Leistung: %1 W");
    // The singular and plural forms; %n chooses between them by the count, so 1 takes the first,
    // and 0 and 1412 take the second.
    translation.addCounted("BatteryDetails", "Health: %1%% (%n cycles)", "Zustand: %1 % (%n Zyklus)",
                           "Zustand: %1 % (%n Zyklen)");
    translation.add("BatteryReadings", "%1 h %2 min", "%1 Std. %2 Min.");
    BatteryRecord record = battery(Installed, 40000000);
    record.set(kPowerDrawKey, 12345);
    // 12345 becomes 12,3, with a decimal comma, inside the translated text.
    EXPECT_EQ(TrayLines::powerLine(readingOf(record)), "Leistung: 12,3 W");
    struct Case {
        std::int64_t cycles;
        const char* health;
    };
    for (const Case& c : {Case{1, "Zustand: 88 % (1 Zyklus)"}, Case{0, "Zustand: 88 % (0 Zyklen)"},
                          Case{1412, "Zustand: 88 % (1.412 Zyklen)"}}) {
        // The same record is reused with only its cycle count changed, so health stays at 88%.
        record.set(kCycleCountKey, c.cycles);
        EXPECT_EQ(TrayLines::healthLine(readingOf(record)), c.health) << c.cycles;
    }
    // Untranslated texts stay English, their numbers in the user's format all the same.
    record.set(kCycleCountKey, -1);
    // With -1 cycles the bracketless health text is used, and it has no translation here, so it
    // stays English.
    EXPECT_EQ(TrayLines::healthLine(readingOf(record)), "Health: 88%");
    EXPECT_EQ(durationText(std::chrono::minutes(25 * 60 + 10)), "25 Std. 10 Min.");
    // Whole hours take the untranslated "%1 h" form, yet 1200 is still grouped as 1.200.
    EXPECT_EQ(durationText(std::chrono::minutes(1200 * 60)), "1.200 h");
}

// --- The charge limit -----------------------------------------------------------------------

// Held at the limit or paused takes the place of any time left, in the menu and the tooltip;
// the limit has a line of its own after the others whenever it is below 100.
TEST(BatteryDetailsTest, AHeldChargeReplacesTheTimeLeftAndTheLimitHasALineOfItsOwn) {
    struct Case {
        const char* name;
        std::int64_t flags;
        std::int64_t energy; // of 50 Wh
        std::optional<ChargeStatus> status;
        std::optional<std::int64_t> limit, start, behaviour;
        std::vector<std::string> lastLines; // after the dock lines
        const char* toolTip;
    };
    // A charger with no Charging bit, unless a case adds one.
    const std::int64_t plugged = Installed | Charger;
    // Every case gets the same 30-minute estimate, so any case that shows it proves that no hold
    // replaced it.
    const TimeLeft toFull{TimeLeft::Kind::ToFull, std::chrono::minutes(30)};
    // "Held" needs NotCharging with the charge at the limit (80 of 80) or above a start threshold
    // (60 over 50). At 40% under a limit of 80 with no start, the estimate stays. A behaviour of 1
    // with no limit reads "charging paused". A limit of 100 adds no limit line.
    const Case cases[] = {
        {"held at the limit", plugged, 40000000, ChargeStatus::NotCharging, 80, std::nullopt, std::nullopt,
         {"Plugged in, held at 80%", "Power: 10.8 W", "Health: 88% (412 cycles)", "Charge limit: 80%"},
         "Voltaro — 80%, plugged in, held at 80%"},
        {"held above the start threshold", plugged, 30000000, ChargeStatus::NotCharging, 80, 50, std::nullopt,
         {"Plugged in, held at 80%", "Power: 10.8 W", "Health: 88% (412 cycles)",
          "Charge limit: 80% (charges again below 50%)"},
         "Voltaro — 60%, plugged in, held at 80%"},
        {"charging towards the limit", plugged | Charging, 30000000, ChargeStatus::Charging, 80, std::nullopt,
         std::nullopt, {"About 30 min to full", "Power: 10.8 W", "Health: 88% (412 cycles)", "Charge limit: 80%"},
         "Voltaro — 60%, about 30 min to full"},
        {"paused by the firmware", plugged, 25000000, ChargeStatus::NotCharging, std::nullopt, std::nullopt, 1,
         {"Plugged in, charging paused", "Power: 10.8 W", "Health: 88% (412 cycles)"},
         "Voltaro — 50%, plugged in, charging paused"},
        {"not charging far below the limit: no claim", plugged, 20000000, ChargeStatus::NotCharging, 80,
         std::nullopt, std::nullopt, {"About 30 min to full", "Power: 10.8 W", "Health: 88% (412 cycles)", "Charge limit: 80%"},
         "Voltaro — 40%, about 30 min to full"},
        {"a limit of 100 is no limit", plugged, 40000000, ChargeStatus::NotCharging, 100, std::nullopt, std::nullopt,
         {"About 30 min to full", "Power: 10.8 W", "Health: 88% (412 cycles)"}, "Voltaro — 80%, about 30 min to full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatteryRecord record = battery(c.flags, c.energy);
        // Keys are set only for the readings a case gives, so the others are absent from the
        // record.
        if (c.status)
            record.set(kChargeStatusKey, static_cast<std::int64_t>(*c.status));
        if (c.limit)
            record.set(kChargeLimitKey, *c.limit);
        if (c.start)
            record.set(kChargeStartKey, *c.start);
        if (c.behaviour)
            record.set(kChargeBehaviourKey, *c.behaviour);
        const std::optional<BatteryReading> reading = readingOf(record);
        const std::optional<std::vector<TrayLine>> lines = TrayLines::menuLines(reading, -1, toFull);
        // The first three lines are charge, voltage and amperage; everything after them is
        // compared in order.
        ASSERT_TRUE(lines && lines->size() == 3 + c.lastLines.size());
        std::vector<std::string> last;
        for (auto line = lines->begin() + 3; line != lines->end(); ++line)
            last.push_back(line->title);
        EXPECT_EQ(last, c.lastLines);
        EXPECT_EQ(TrayLines::toolTip(reading, toFull), c.toolTip);
    }
}

TEST(BatteryDetailsTest, TheChargeLimitLinesTranslate) {
    FixedTextTranslator translation;
    translation.add("BatteryReadings", "Plugged in, held at %1%%", "Angeschlossen, gehalten bei %1 %%");
    translation.add("BatteryDetails", "Charge limit: %1%% (charges again below %2%%)",
                    "Ladegrenze: %1 %% (lädt wieder unter %2 %%)");
    // 40000000 of 50 Wh is 80%, exactly the limit, so the held line appears.
    BatteryRecord record = battery(Installed | Charger, 40000000);
    record.set(kChargeStatusKey, static_cast<std::int64_t>(ChargeStatus::NotCharging));
    record.set(kChargeLimitKey, 80);
    record.set(kChargeStartKey, 75);
    // The TimeLeft is empty; the held line takes index 3 anyway.
    const std::optional<std::vector<TrayLine>> lines = TrayLines::menuLines(readingOf(record), -1, TimeLeft{});
    // Seven lines: the three readings, then held, power, health, and the limit line last at index
    // 6.
    ASSERT_TRUE(lines && lines->size() == 7);
    EXPECT_EQ((*lines)[3].title, "Angeschlossen, gehalten bei 80 %");
    EXPECT_EQ((*lines)[6].title, "Ladegrenze: 80 % (lädt wieder unter 75 %)");
}

// Cases show a loss of 1% or more as a whole percent and a smaller one with a tenth: 0.96 gives 1,
// 0.4 stays 0.4. The rate always has a tenth, and 0.05 rounds up to 0.1. A gain shows as "+" with
// no rate. For 7 h 12 min (7.2 h), 4/7.2 = 0.556 gives 0.6%/h.
TEST(BatteryDetailsTest, ASleepsLineTellsItsLengthLossAndRate) {
    constexpr std::int64_t kHour = 3600;
    const std::pair<SleepDrain, const char*> cases[] = {
        {{7 * kHour + 12 * 60, 4.0, 4.0 / 7.2}, "Last sleep: 7 h 12 min, −4% (0.6%/h)"},
        {{8 * kHour, 0.4, 0.05}, "Last sleep: 8 h, −0.4% (0.1%/h)"},
        {{7 * kHour, 14.0, 2.0}, "Last sleep: 7 h, −14% (2.0%/h)"},
        {{30 * 60, 0.96, 1.92}, "Last sleep: 30 min, −1% (1.9%/h)"},
        {{kHour, 0.0, 0.0}, "Last sleep: 1 h, −0.0% (0.0%/h)"},
        {{kHour, -10.0, -10.0}, "Last sleep: 1 h, +10%"},
    };
    for (const auto& [drain, line] : cases)
        EXPECT_EQ(TrayLines::sleepLine(drain), line);

    FixedTextTranslator translation;
    translation.add("BatteryReadings", "Last sleep: %1, −%2 (%3)", "Letzter Ruhezustand: %1, −%2 (%3)");
    // Under the translation, both the loss and the rate take decimal commas.
    EXPECT_EQ(TrayLines::sleepLine({8 * kHour, 0.4, 0.05}), "Letzter Ruhezustand: 8 h, −0,4% (0,1%/h)");
}

// --- The tray's readings -------------------------------------------------------------------

// What the tray shows, as the last call left it.
struct RecordingStatusDisplay final : StatusDisplay {
    // Counts every menu update, even one identical to the last, so a test can prove that a step
    // rebuilt nothing.
    void showReadings(const std::optional<std::vector<TrayLine>>& items) override {
        readings = items;
        ++readingUpdates;
    }
    void showToolTip(const std::string& text) override { toolTip = text; }

    // Flattens the menu to its titles, with "---" for separators; no menu gives an empty list.
    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        for (const TrayLine& item : readings.value_or(std::vector<TrayLine>{}))
            result.push_back(item.isSeparator ? "---" : item.title);
        return result;
    }

    std::optional<std::vector<TrayLine>> readings;
    std::string toolTip;
    int readingUpdates = 0;
};

class TrayReadingsTest : public ::testing::Test, protected RecordingControllerServices {
protected:
    // Preferences are initialised before the controller is built. TrayReadings is then registered
    // as the controller's only reading listener.
    void SetUp() override {
        fileSystem.addFile("/home/user/Library/Logs/Voltaro.log", "");
        AppController::initialize(preferences);
        controller = std::make_unique<AppController>(services());
        readings = std::make_unique<TrayReadings>(power, display);
        controller->setReadingListeners({readings.get()});
    }

    // Every answer is the same single battery with only flags and energy changed, so power and
    // health lines stay constant.
    void answer(std::int64_t flags, std::int64_t energy) { power.setAnswer(BatteryList{battery(flags, energy)}); }
    void launch(std::int64_t flags, std::int64_t energy) {
        answer(flags, energy);
        // An ASSERT inside a void helper ends only the helper, not the test that called it.
        ASSERT_TRUE(controller->awakeFromNib());
        controller->applicationDidFinishLaunching();
    }
    // `polls` polls 5 s apart, the charge moving by `step` µWh each.
    void poll(int polls, std::int64_t flags, std::int64_t& energy, std::int64_t step) {
        // Energy moves before each fire, so each timer poll sees the new charge; after n polls,
        // energy is the start plus n times the step.
        for (int i = 0; i < polls; ++i) {
            energy += step;
            answer(flags, energy);
            time.fire();
        }
    }

    RecordingStatusDisplay display;
    std::unique_ptr<AppController> controller;
    std::unique_ptr<TrayReadings> readings;
};

// 10.8 W from 50 Wh: 15,000 µWh every 5 s.
constexpr std::int64_t kDrain = -15000;

TEST_F(TrayReadingsTest, TheMenuAndTooltipFollowEveryReadingAfterTheControllersOwnLines) {
    std::int64_t energy = 40000000;
    launch(Installed, energy);
    // The controller's own line and a separator come before the readings.
    EXPECT_EQ(display.titles(),
              (std::vector<std::string>{"Running on Battery since 0H:00mn", "---", "Charge: 80%", "Voltage: 12.00V",
                                        "Amperage: -900mA", "Estimating time left…", "Power: 10.8 W",
                                        "Health: 88% (412 cycles)"}));
    EXPECT_EQ(display.toolTip, "Voltaro — 80%, estimating…");
    EXPECT_EQ(readings->timeLeftText(), std::nullopt) << "a warning now would say \"estimating…\"";

    // 24 × 15000 µWh takes 40 down to 39.64 Wh, which is 79.28% and shows as 79%. At 10.8 W that
    // lasts 3.67 h, about 3 h 40 min.
    poll(24, Installed, energy, kDrain);
    // 39.64 Wh at 10.8 W.
    EXPECT_EQ(display.titles()[5], "About 3 h 40 min left");
    EXPECT_EQ(display.toolTip, "Voltaro — 79%, about 3 h 40 min left");
    EXPECT_EQ(readings->timeLeftText(), "about 3 h 40 min left");

    // A charger plugged in, told by the kernel: estimating again at once.
    answer(Installed | Charger | Charging, energy);
    // The power-supply event updates at once and drops the estimate; the controller's two lines
    // are absent after it.
    controller->updateAfterPowerSupplyEvent();
    EXPECT_EQ(display.titles(), (std::vector<std::string>{"Charge: 79%", "Voltage: 12.00V", "Amperage: -900mA",
                                                          "Estimating time left…", "Power: 10.8 W",
                                                          "Health: 88% (412 cycles)"}));
    EXPECT_EQ(display.toolTip, "Voltaro — 79%, estimating…");
    // 30 × 30000 µWh brings the charge to 40.54 Wh. The 9.46 Wh left at 21.6 W takes 0.438 h,
    // which is 26 min.
    poll(30, Installed | Charger | Charging, energy, 30000); // 21.6 W; 9.46 Wh to go
    EXPECT_EQ(readings->timeLeftText(), "about 26 min to full");
    EXPECT_EQ(display.titles()[3], "About 26 min to full");

    // Full and plugged in: no time to tell.
    energy = 50000000;
    // A step of 0 after setting the energy to full: full with a charger leaves no time line at
    // all.
    poll(1, Installed | Charger, energy, 0);
    EXPECT_EQ(readings->timeLeftText(), std::nullopt);
    EXPECT_EQ(display.titles(),
              (std::vector<std::string>{"Charge: 100%", "Voltage: 12.00V", "Amperage: -900mA", "Power: 10.8 W",
                                        "Health: 88% (412 cycles)"}));
    EXPECT_EQ(display.toolTip, "Voltaro — 100%");

    // Only a charger flag, with no Installed bit, collapses the menu to one line.
    power.setAnswer(BatteryList{BatteryRecord{{"Flags", Charger}}});
    time.fire();
    EXPECT_EQ(display.titles(), std::vector<std::string>{"No Battery Installed!"});
    EXPECT_EQ(display.toolTip, "Voltaro — no battery installed");

    // With no answer at all the display gets no menu, and the tooltip is the bare name.
    power.setAnswer(std::nullopt);
    time.fire();
    EXPECT_EQ(display.readings, std::nullopt);
    EXPECT_EQ(display.toolTip, "Voltaro");
}

TEST_F(TrayReadingsTest, TheTooltipSaysWhileKeepAwakeIsOnAndAfterEveryReading) {
    std::int64_t energy = 40000000;
    launch(Installed, energy);
    // Switching keep-awake rewrites the tooltip at once, without waiting for a poll.
    readings->setKeptAwake(true);
    const std::string keptAwake = "\nKeep Awake is on: the computer does not sleep when idle";
    EXPECT_EQ(display.toolTip, "Voltaro — 80%, estimating…" + keptAwake);
    const int updates = display.readingUpdates;
    poll(1, Installed, energy, kDrain);
    EXPECT_EQ(display.toolTip, "Voltaro — 79%, estimating…" + keptAwake);
    readings->setKeptAwake(false);
    EXPECT_EQ(display.toolTip, "Voltaro — 79%, estimating…");
    // The only update counted is the poll's.
    EXPECT_EQ(display.readingUpdates, updates + 1) << "the switch alone changes no line of the menu";
}

TEST_F(TrayReadingsTest, TheLastJudgedSleepFollowsTheLaptopsLines) {
    std::int64_t energy = 40000000;
    launch(Installed, energy);
    const std::vector<std::string> laptop = display.titles();
    // 80 down to 76 over 7 h 12 min is a loss of 4%, or 0.56%/h.
    const HistorySleep night{0, 7 * 3600 + 12 * 60, 80, 76, std::nullopt, std::nullopt, std::nullopt, SleepMode::Deep};
    readings->sleepKept(night, true);
    std::vector<std::string> expected = laptop;
    expected.push_back("Last sleep: 7 h 12 min, −4% (0.6%/h)");
    EXPECT_EQ(display.titles(), expected);

    // A nap too short to judge leaves the night on show; the menu opened afresh has it too.
    readings->sleepKept({0, 9 * 60, 76, 70, std::nullopt, std::nullopt, std::nullopt, SleepMode::Deep}, true);
    EXPECT_EQ(display.titles(), expected);
    // A freshly built menu also ends with the last judged sleep.
    const std::optional<std::vector<TrayLine>> menu = readings->freshMenu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->back().title, "Last sleep: 7 h 12 min, −4% (0.6%/h)");

    // Without a battery there is no sleep's cost to tell.
    power.setAnswer(BatteryList{BatteryRecord{{"Flags", Charger}}});
    time.fire();
    // With no battery, the sleep line goes along with the readings.
    EXPECT_EQ(display.titles(), std::vector<std::string>{"No Battery Installed!"});
}

TEST_F(TrayReadingsTest, AWakeStartsTheEstimateOverAndAFreshMenuReadsAfresh) {
    std::int64_t energy = 40000000;
    launch(Installed, energy);
    poll(30, Installed, energy, kDrain);
    ASSERT_NE(readings->timeLeftText(), std::nullopt);
    // Sleep, an hour passes, then wake.
    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    time.jump(std::chrono::hours(1));
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    // The tooltip says the estimate is coming; a warning says only what is known.
    EXPECT_EQ(readings->timeLeftText(), std::nullopt);
    EXPECT_EQ(display.toolTip, "Voltaro — 79%, estimating…");

    // The menu a desktop opens now reads the battery now, not at the last poll.
    const int reads = power.callCount();
    answer(Installed, 10000000);
    const std::optional<std::vector<TrayLine>> menu = readings->freshMenu();
    EXPECT_EQ(power.callCount(), reads + 1);
    ASSERT_TRUE(menu);
    // Index 2 skips the controller's two lines; 10000000 of 50 Wh is 20%.
    EXPECT_EQ((*menu)[2].title, "Charge: 20%");
}

// --- Peripherals ---------------------------------------------------------------------------

PeripheralBattery peripheral(SupplyKind kind, std::string name, std::int32_t percent) {
    // The serial is derived from the name, so equal names give equal peripherals.
    return {"serial:" + name, kind, std::move(name), percent, false};
}

// The tooltip names only those below 20%: 19 and 5 appear, 20 and 40 do not. Kind Other shows its
// name alone.
TEST_F(TrayReadingsTest, PeripheralsFollowTheLaptopsLinesAndTheTooltipNamesTheLowOnes) {
    std::int64_t energy = 40000000;
    launch(Installed | Charger, energy);
    const std::vector<std::string> laptop = display.titles();
    const std::string laptopTip = display.toolTip;

    readings->peripheralsChanged({peripheral(SupplyKind::Mouse, "MX Master 3", 40),
                                  peripheral(SupplyKind::Other, "Pen", 19),
                                  peripheral(SupplyKind::Headset, "WH-1000XM4", 20),
                                  peripheral(SupplyKind::Keyboard, "K380", 5)});
    std::vector<std::string> expected = laptop;
    for (const char* line : {"---", "Mouse (MX Master 3): 40%", "Pen: 19%", "Headset (WH-1000XM4): 20%",
                             "Keyboard (K380): 5%"})
        expected.push_back(line);
    EXPECT_EQ(display.titles(), expected);
    EXPECT_EQ(display.toolTip, laptopTip + "\nPen: 19%\nKeyboard (K380): 5%");
    ASSERT_TRUE(readings->freshMenu());
    // Peripherals keep the order they were given, not an order by percent.
    EXPECT_EQ(readings->freshMenu()->back().title, "Keyboard (K380): 5%");

    // A poll that changes nothing rebuilds nothing; the peripherals stay after the laptop's lines.
    const int updates = display.readingUpdates;
    poll(1, Installed | Charger, energy, 0);
    readings->peripheralsChanged({peripheral(SupplyKind::Mouse, "MX Master 3", 40),
                                  peripheral(SupplyKind::Other, "Pen", 19),
                                  peripheral(SupplyKind::Headset, "WH-1000XM4", 20),
                                  peripheral(SupplyKind::Keyboard, "K380", 5)});
    // An unchanged poll and an identical peripheral list cause no menu update.
    EXPECT_EQ(display.readingUpdates, updates);

    // An empty list removes the separator along with the lines.
    readings->peripheralsChanged({});
    EXPECT_EQ(display.titles(), laptop);
    EXPECT_EQ(display.toolTip, laptopTip);

    // No battery information: no menu to add them to; no laptop battery: they follow its line.
    power.setAnswer(BatteryList{BatteryRecord{{"Flags", Charger}}});
    time.fire();
    readings->peripheralsChanged({peripheral(SupplyKind::Mouse, "MX Master 3", 9)});
    // The single no-battery line is followed by a separator and the peripheral.
    EXPECT_EQ(display.titles(), (std::vector<std::string>{"No Battery Installed!", "---", "Mouse (MX Master 3): 9%"}));
    EXPECT_EQ(display.toolTip, "Voltaro — no battery installed\nMouse (MX Master 3): 9%");
}

TEST(PeripheralLinesTest, ATranslationNamesTheKindAndWritesThePercent) {
    FixedTextTranslator translation;
    translation.add("Peripherals", "Mouse (%1)", "Maus (%1)");
    translation.add("Peripherals", "%1: %2%%", "%1: %2 %%");
    EXPECT_EQ(TrayLines::peripheralLine(peripheral(SupplyKind::Mouse, "MX Master 3", 40)), "Maus (MX Master 3): 40 %");
    // A "%" inside a name is left as it is; only the pattern's "%%" turns into a single sign.
    EXPECT_EQ(TrayLines::peripheralLine(peripheral(SupplyKind::Other, "100% Pen", 100)), "100% Pen: 100 %");
}

} // namespace
} // namespace voltaro
