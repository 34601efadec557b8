/*
 * Checks the conversion from a kernel battery reading and a time-left estimate into the readings
 * shown to the user, the icon and name tables that go with it, and how StatusPublisher combines
 * battery readings with the peripheral list. Small builders make a reading at a chosen percent and
 * status. Table-driven cases then pass each reading through statusReadingsOf with fixed warning
 * levels. Only the last test keeps state: the publisher remembers the last reading and the last
 * peripheral list, and each of its two entry points sends both to a recording sink.
 */
#include "status/StatusPublisher.h"
#include "status/StatusReadings.h"
#include "testing/RecordingStatusSink.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using namespace std::chrono_literals;

// Low starts at 10 percent and critical at 5, both inclusive: the cases below give Low at 10,
// nothing at 11 and Critical at 5.
constexpr WarningLevels kLevels{10, 5};

// A battery at `percent` with the kernel's `status`, plugged in or not.
BatteryReading battery(int percent, ChargeStatus status, bool plugged, bool charging = false) {
    // Installed is always set. Charger and Charging are added only when asked for, so an unplugged
    // reading carries neither.
    const std::int64_t flags = Installed | (plugged ? Charger : None) | (charging ? Charging : None);
    // For 45 this passes 4501 against 10000, and the estimate test expects a percentage of 45 back
    // from such a reading.
    BatteryReading reading = readingOf({testBattery(flags, percent * 100 + 1, 10000)}); // a little above, so it reads exactly
    // The kernel status is set after building, so it can disagree with the flags, as the "full at
    // the limit" case does at 79 percent.
    reading.status = status;
    return reading;
}

// Takes the reading by value and returns the copy with the limit set, so it can wrap battery(...)
// inside the case tables.
BatteryReading limited(BatteryReading reading, int limit) {
    reading.chargeLimitPercent = limit;
    return reading;
}

TEST(StatusReadingsTest, StateAndWarningFollowTheReading) {
    struct Case {
        const char* name;
        std::optional<BatteryReading> reading;
        StatusState state;
        WarningLevel warning;
    };
    // Near a limit, NotCharging at 80 with an 80 limit and Full at 79 under it both read as Held,
    // while 40 under the same limit stays NotCharging. A plugged-in battery at 3 percent gets no
    // warning, even below the critical level.
    const Case cases[] = {
        {"no information", std::nullopt, StatusState::NoBattery, WarningLevel::None},
        {"no battery installed", readingOf({testBattery(Charger, 0, 0)}), StatusState::NoBattery, WarningLevel::None},
        {"discharging", battery(45, ChargeStatus::Discharging, false), StatusState::Discharging, WarningLevel::None},
        {"charging", battery(45, ChargeStatus::Charging, true, true), StatusState::Charging, WarningLevel::None},
        {"full", battery(100, ChargeStatus::Full, true), StatusState::Full, WarningLevel::None},
        {"not charging, no limit", battery(70, ChargeStatus::NotCharging, true), StatusState::NotCharging,
         WarningLevel::None},
        {"held at the limit", limited(battery(80, ChargeStatus::NotCharging, true), 80), StatusState::Held,
         WarningLevel::None},
        {"full at the limit", limited(battery(79, ChargeStatus::Full, true), 80), StatusState::Held, WarningLevel::None},
        {"far below the limit", limited(battery(40, ChargeStatus::NotCharging, true), 80), StatusState::NotCharging,
         WarningLevel::None},
        {"at the warning level", battery(10, ChargeStatus::Discharging, false), StatusState::Discharging,
         WarningLevel::Low},
        {"above the warning level", battery(11, ChargeStatus::Discharging, false), StatusState::Discharging,
         WarningLevel::None},
        {"at the critical level", battery(5, ChargeStatus::Discharging, false), StatusState::Discharging,
         WarningLevel::Critical},
        {"low but plugged in", battery(3, ChargeStatus::Charging, true, true), StatusState::Charging,
         WarningLevel::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The TimeLeft is empty because only state and warning are checked here.
        const StatusReadings readings = statusReadingsOf(c.reading, TimeLeft{}, kLevels);
        EXPECT_EQ(readings.state, c.state);
        EXPECT_EQ(readings.warning, c.warning);
    }
}

TEST(StatusReadingsTest, TheEstimateFillsOneTimeAndNeverInventsOne) {
    const BatteryReading reading = battery(45, ChargeStatus::Discharging, false);

    // 7800s reaches the readings as 7800 in timeToEmpty, and timeToFull stays 0 because an
    // estimate fills only one time.
    const StatusReadings toEmpty = statusReadingsOf(reading, TimeLeft{TimeLeft::Kind::ToEmpty, 7800s}, kLevels);
    EXPECT_EQ(toEmpty.timeToEmpty, 7800);
    EXPECT_EQ(toEmpty.timeToFull, 0);
    EXPECT_FALSE(toEmpty.estimating);

    const StatusReadings toFull = statusReadingsOf(reading, TimeLeft{TimeLeft::Kind::ToFull, 600s}, kLevels);
    EXPECT_EQ(toFull.timeToEmpty, 0);
    EXPECT_EQ(toFull.timeToFull, 600);

    // An Estimating result sets the flag and leaves both times at 0, which is checked through
    // their sum.
    const StatusReadings estimating = statusReadingsOf(reading, TimeLeft{TimeLeft::Kind::Estimating, 0s}, kLevels);
    EXPECT_TRUE(estimating.estimating);
    EXPECT_EQ(estimating.timeToEmpty + estimating.timeToFull, 0);

    // With no estimate at all, estimateKnown is false while the percentage still comes from the
    // kernel reading.
    const StatusReadings kernelOnly = statusReadingsOf(reading, std::nullopt, kLevels);
    EXPECT_FALSE(kernelOnly.estimateKnown);
    EXPECT_EQ(kernelOnly.percentage, 45);
    EXPECT_EQ(kernelOnly.timeToEmpty + kernelOnly.timeToFull, 0);
}

TEST(StatusReadingsTest, PowerAndHealthOnlyWhereTheKernelTold) {
    BatteryReading reading = battery(45, ChargeStatus::Discharging, false);
    // Both optional fields are cleared, so the readings fall back to 0.
    reading.powerMilliwatts.reset();
    reading.healthPercent.reset();
    StatusReadings readings = statusReadingsOf(reading, TimeLeft{}, kLevels);
    EXPECT_EQ(readings.powerWatts, 0);
    EXPECT_EQ(readings.healthPercent, 0);

    // 12345 mW is expected as 12.345 W, and EXPECT_DOUBLE_EQ allows for the rounding of that
    // division.
    reading.powerMilliwatts = 12345;
    reading.healthPercent = 91;
    readings = statusReadingsOf(reading, TimeLeft{}, kLevels);
    EXPECT_DOUBLE_EQ(readings.powerWatts, 12.345);
    EXPECT_EQ(readings.healthPercent, 91);
}

TEST(StatusReadingsTest, IconNamesAreTheFreedesktopOnes) {
    struct Case {
        int percentage;
        StatusState state;
        const char* icon;
    };
    // Only percentage and state are set. 80 Held maps to the full-charging icon while 79
    // NotCharging maps to good-charging, and 5, 15 and 30 discharging give three different levels.
    const Case cases[] = {
        {0, StatusState::NoBattery, "battery-missing-symbolic"},
        {100, StatusState::Full, "battery-full-charged-symbolic"},
        {5, StatusState::Discharging, "battery-empty-symbolic"},
        {15, StatusState::Discharging, "battery-caution-symbolic"},
        {30, StatusState::Discharging, "battery-low-symbolic"},
        {45, StatusState::Charging, "battery-good-charging-symbolic"},
        {80, StatusState::Held, "battery-full-charging-symbolic"},
        {79, StatusState::NotCharging, "battery-good-charging-symbolic"},
    };
    for (const Case& c : cases) {
        StatusReadings readings;
        readings.percentage = c.percentage;
        readings.state = c.state;
        EXPECT_EQ(iconNameOf(readings), c.icon) << c.percentage << "% " << stateName(c.state);
    }
}

TEST(StatusReadingsTest, NamesReadBackAsTheirValues) {
    // Each state and each warning level must survive the trip to its name and back.
    for (const StatusState state : {StatusState::Discharging, StatusState::Charging, StatusState::Full,
                                    StatusState::Held, StatusState::NotCharging, StatusState::NoBattery})
        EXPECT_EQ(stateFromName(stateName(state)), state);
    for (const WarningLevel level : {WarningLevel::None, WarningLevel::Low, WarningLevel::Critical})
        EXPECT_EQ(warningFromName(warningName(level)), level);
    // Parsing is exact, so a capitalised state name and an empty warning name both give nullopt.
    EXPECT_EQ(stateFromName("Discharging"), std::nullopt);
    EXPECT_EQ(warningFromName(""), std::nullopt);

    struct Kind {
        SupplyKind kind;
        const char* name;
    };
    const Kind kinds[] = {{SupplyKind::Mouse, "mouse"},
                          {SupplyKind::Keyboard, "keyboard"},
                          {SupplyKind::Headset, "headset"},
                          {SupplyKind::Other, "other"}};
    for (const Kind& k : kinds) {
        EXPECT_EQ(peripheralKindName(k.kind), k.name);
        EXPECT_EQ(peripheralKindNamed(k.name), k.kind);
    }
    // The laptop battery has no peripheral name of its own and falls back to "other".
    EXPECT_EQ(peripheralKindName(SupplyKind::LaptopBattery), "other") << "never a peripheral, never a new word";
    // Unknown or differently cased kind names read as Other rather than failing.
    EXPECT_EQ(peripheralKindNamed("Mouse"), SupplyKind::Other);
    EXPECT_EQ(peripheralKindNamed("laptop"), SupplyKind::Other);
}

// The peripherals and the laptop's readings reach the sink together, whichever changed last.
TEST(StatusReadingsTest, ThePublisherKeepsThePeripheralsAcrossReadings) {
    RecordingStatusSink sink;
    // The time-left and warning-level providers are lambdas returning Estimating and kLevels; this
    // test checks only percentages and peripheral lists.
    StatusPublisher publisher(sink, [] { return TimeLeft{TimeLeft::Kind::Estimating, {}}; }, [] { return kLevels; });
    // One mouse at 40 percent, not charging, with an id, a kind and a display name.
    const PeripheralList mouse{{"serial:MX/1", SupplyKind::Mouse, "MX", 40, false}};

    // Each of the four calls produces exactly one sink entry, so entries 0 to 3 follow the calls
    // in order.
    publisher.batteryRead(battery(45, ChargeStatus::Discharging, false), {});
    publisher.peripheralsChanged(mouse);
    publisher.batteryRead(battery(44, ChargeStatus::Discharging, false), {});
    publisher.peripheralsChanged({});

    ASSERT_EQ(sink.shown.size(), 4u);
    EXPECT_TRUE(sink.shown[0].peripherals.empty());
    EXPECT_EQ(sink.shown[1].percentage, 45) << "a change of the peripherals alone keeps the last reading";
    EXPECT_EQ(sink.shown[1].peripherals, mouse);
    EXPECT_EQ(sink.shown[2].percentage, 44);
    EXPECT_EQ(sink.shown[2].peripherals, mouse) << "a new reading keeps the peripherals";
    EXPECT_EQ(sink.shown[3].percentage, 44);
    EXPECT_TRUE(sink.shown[3].peripherals.empty());
}

} // namespace
} // namespace voltaro
