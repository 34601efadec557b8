/*
 * Tests that a battery reading built from a power snapshot copies the snapshot's answers and adds
 * derived figures. These are a percentage and an eight-step level from a 32-bit float fraction, a
 * percentage over both batteries together, optional power, energy, health, cycle and charge-limit
 * readings, a charge status, a charge behaviour, and whether the charge is held at its limit or
 * paused. Records come from a shared test helper and take extra keys through set, so each case
 * adds only the keys it tests. Kernel values that are zero, negative or out of range are expected
 * to read as absent or to fall back to a value derived from the flags.
 */
#include "battery/BatteryReading.h"

#include "battery/ChargeMath.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <climits>

namespace voltaro {
namespace {

// Gives each record a default voltage of 12000 and amperage of -900, so cases need only give
// flags, charge and capacity.
BatteryRecord slot(std::int64_t flags, std::int64_t current, std::int64_t capacity, std::int64_t voltage = 12000,
                   std::int64_t amperage = -900) {
    return testBattery(flags, current, capacity, voltage, amperage);
}

// A reading says what the snapshot's own answers say, for every arrangement of the two bays.
TEST(BatteryReadingTest, AgreesWithTheSnapshotsAnswersInEveryArrangementOfBays) {
    struct Case {
        const char* name;
        std::optional<BatteryRecord> primary;
        std::optional<BatteryRecord> secondary;
        std::optional<std::int32_t> combined;
    };
    // Combined percentages worked through: 60 of 80 is 75; 10 + 90 of 100 + 100 is 50; an empty
    // first bay leaves 30 of 40, 75; a charge of 2^32 + 60 keeps its low bits, 60 of 80, 75; a
    // capacity of 0 gives none; a negative charge is expected to give 0.
    const Case cases[] = {
        {"one battery on battery", slot(Installed, 60, 80), std::nullopt, 75},
        {"one battery charging", slot(Installed | Charger | Charging, 57, 100), std::nullopt, 56},
        {"plugged in, no battery", slot(Charger, 0, 0), std::nullopt, std::nullopt},
        {"an empty first bay is passed over", slot(Charger, 0, 0), slot(Installed | Charging, 30, 40, 11000, 500), 75},
        {"two batteries count together", slot(Installed, 10, 100), slot(Installed | Charger | Charging, 90, 100), 50},
        {"a charger told by the second bay only", slot(Installed, 10, 100), slot(Charger, 0, 0), 10},
        {"no record in the first slot", std::nullopt, slot(Installed, 40, 80), 50},
        {"a capacity of 0", slot(Installed, 40, 0), std::nullopt, std::nullopt},
        {"negative values", slot(Installed, -5, 80, -1, INT_MIN), std::nullopt, 0},
        {"values beyond 32 bits keep their low bits", slot(Installed, (std::int64_t{1} << 32) + 60, 80), std::nullopt, 75},
    };
    for (const Case& c : cases) {
        const BatteryPowerInfo snapshot(c.primary, c.secondary);
        const BatteryReading reading(snapshot);
        // The expected percentage and the level on a scale of 8 are worked from the same float
        // fraction the reading uses, so the loop checks agreement rather than fixed numbers.
        const float fraction = chargeFraction(snapshot.currentCharge(), snapshot.capacity());
        EXPECT_EQ(reading.installedCount, snapshot.batteryInstalled()) << c.name;
        EXPECT_EQ(reading.chargingCount, snapshot.batteryCharging()) << c.name;
        EXPECT_EQ(reading.chargerConnected, snapshot.chargerConnected()) << c.name;
        EXPECT_EQ(reading.currentCharge, snapshot.currentCharge()) << c.name;
        EXPECT_EQ(reading.capacity, snapshot.capacity()) << c.name;
        EXPECT_EQ(reading.voltage, snapshot.voltage()) << c.name;
        EXPECT_EQ(reading.amperage, snapshot.amperage()) << c.name;
        EXPECT_EQ(reading.percentage, chargePercentage(fraction)) << c.name;
        EXPECT_EQ(reading.level, ComputeLevel(fraction, 8)) << c.name;
        EXPECT_EQ(reading.combinedPercentage, c.combined) << c.name;
    }
}

TEST(BatteryReadingTest, TheChargeFollowsTheFloatRuleWithItsWorkedExamples) {
    // 57/100 in 32-bit floats lies just below 0.57: 56 %, as every percentage of the program.
    EXPECT_EQ(BatteryReading(BatteryPowerInfo(slot(Installed, 57, 100), std::nullopt)).percentage, 56);
    // No battery installed: 0/0 is NaN, which saturates to the least percentage and level 0.
    const BatteryReading none(BatteryPowerInfo(slot(Charger, 0, 0), std::nullopt));
    EXPECT_EQ(none.percentage, INT32_MIN);
    EXPECT_EQ(none.level, 0);
    EXPECT_FALSE(none.installed());
    // A capacity of 0 with charge: +inf, the most percentage and the top level.
    const BatteryReading infinite(BatteryPowerInfo(slot(Installed, 5, 0), std::nullopt));
    EXPECT_EQ(infinite.percentage, INT32_MAX);
    EXPECT_EQ(infinite.level, 8);
}

TEST(BatteryReadingTest, FurtherReadingsArePresentOnlyWhereTheKernelGaveAUsableValue) {
    // Every further key gets a usable value: a power of 10800, energy 40000 of a 50000 full and
    // 57000 design, 412 cycles and a limit of 80.
    BatteryRecord full = slot(Installed, 40000, 50000);
    full.set(kPowerDrawKey, 10800);
    full.set(kEnergyNowKey, 40000);
    full.set(kEnergyFullKey, 50000);
    full.set(kEnergyDesignKey, 57000);
    full.set(kFullCapacityKey, 50000);
    full.set(kDesignCapacityKey, 57000);
    full.set(kCycleCountKey, 412);
    full.set(kChargeLimitKey, 80);
    const BatteryReading reading(BatteryPowerInfo(full, std::nullopt));
    EXPECT_EQ(reading.powerMilliwatts, 10800);
    EXPECT_EQ(reading.energyMilliwattHours, 40000);
    EXPECT_EQ(reading.energyFullMilliwattHours, 50000);
    EXPECT_EQ(reading.energyDesignMilliwattHours, 57000);
    // Health is the full capacity against the design, 50000 / 57000 = 87.7 %, which the test
    // expects as 88.
    EXPECT_EQ(reading.healthPercent, 88);
    EXPECT_EQ(reading.cycleCount, 412);
    EXPECT_EQ(reading.chargeLimitPercent, 80);

    // Each garbled value drops its reading: a power of 0, a negative full energy, a cycle count of
    // -1 and a limit of 100; with the design capacity at 0 as well, the health reading is gone
    // too.
    BatteryRecord garbled = full;
    garbled.set(kPowerDrawKey, 0);
    garbled.set(kEnergyFullKey, -1);
    garbled.set(kDesignCapacityKey, 0);
    garbled.set(kCycleCountKey, -1);
    garbled.set(kChargeLimitKey, 100);
    const BatteryReading without(BatteryPowerInfo(garbled, std::nullopt));
    EXPECT_EQ(without.powerMilliwatts, std::nullopt);
    EXPECT_EQ(without.energyFullMilliwattHours, std::nullopt);
    EXPECT_EQ(without.healthPercent, std::nullopt);
    EXPECT_EQ(without.cycleCount, std::nullopt);
    EXPECT_EQ(without.chargeLimitPercent, std::nullopt);

    BatteryRecord newer = full;
    newer.set(kFullCapacityKey, 58000); // holds more than its design: full health, not more
    EXPECT_EQ(BatteryReading(BatteryPowerInfo(newer, std::nullopt)).healthPercent, 100);
}

// The kernel's status where it gave one, else what the flags tell; held only plugged in, not
// charging and near a limit.
TEST(BatteryReadingTest, StatusAndAHeldChargeFollowTheKernelAndTheLimit) {
    struct Case {
        const char* name;
        std::int64_t flags;
        std::int64_t percent;
        std::optional<ChargeStatus> kernel;
        std::optional<std::int64_t> limit;
        ChargeStatus status;
        bool held;
    };
    // Plugged means installed with a charger; status and limit are set only where a case gives
    // them, and the capacity of 100 makes each charge its own percentage.
    const std::int64_t plugged = Installed | Charger;
    // A plugged, non-charging battery at 80, 76 or 79 counts as near a limit of 80, while 50 does
    // not; with no status, a plugged battery below 100 is taken as not charging, and a garbled
    // status of 9 at 100 as full.
    const Case cases[] = {
        {"not charging at the limit", plugged, 80, ChargeStatus::NotCharging, 80, ChargeStatus::NotCharging, true},
        {"sagged a little below it", plugged, 76, ChargeStatus::NotCharging, 80, ChargeStatus::NotCharging, true},
        {"full at the limit", plugged, 79, ChargeStatus::Full, 80, ChargeStatus::Full, true},
        {"well below the limit: too warm, not held", plugged, 50, ChargeStatus::NotCharging, 80,
         ChargeStatus::NotCharging, false},
        {"no limit", plugged, 80, ChargeStatus::NotCharging, std::nullopt, ChargeStatus::NotCharging, false},
        {"charging towards it", plugged | Charging, 78, ChargeStatus::Charging, 80, ChargeStatus::Charging, false},
        {"on battery above it", Installed, 85, ChargeStatus::Discharging, 80, ChargeStatus::Discharging, false},
        {"a garbled status is derived: plugged at 100", plugged, 100, ChargeStatus{9}, std::nullopt,
         ChargeStatus::Full, false},
        {"no status: plugged below 100", plugged, 80, std::nullopt, 80, ChargeStatus::NotCharging, true},
        {"no status: on battery", Installed, 80, std::nullopt, std::nullopt, ChargeStatus::Discharging, false},
        {"no status: charging", plugged | Charging, 80, std::nullopt, std::nullopt, ChargeStatus::Charging, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatteryRecord record = slot(c.flags, c.percent, 100);
        if (c.kernel)
            record.set(kChargeStatusKey, static_cast<std::int64_t>(*c.kernel));
        if (c.limit)
            record.set(kChargeLimitKey, *c.limit);
        const BatteryReading reading(BatteryPowerInfo(record, std::nullopt));
        EXPECT_EQ(reading.status, c.status);
        EXPECT_EQ(reading.heldAtChargeLimit(), c.held);
    }
}

// A start threshold widens the held range down to it, and counts only below the limit; a
// behaviour of "inhibit-charge" pauses charging at any charge below full.
TEST(BatteryReadingTest, TheStartThresholdWidensTheHeldRangeAndInhibitedChargingIsPaused) {
    struct Case {
        const char* name;
        std::int64_t percent;
        std::optional<std::int64_t> start;
        std::optional<std::int64_t> behaviour;
        std::optional<std::int32_t> readStart;
        ChargeBehaviour readBehaviour;
        bool held;
        bool paused;
    };
    // With a limit of 80, a start of 50 makes 60 held and 45 not; a start at the limit or of 0
    // reads as absent; behaviour values 1 and 2 read as inhibit and force discharge, and anything
    // else, such as 7, as auto. Only inhibit pauses charging.
    const Case cases[] = {
        {"waiting to charge again above the start", 60, 50, std::nullopt, 50, ChargeBehaviour::Auto, true, false},
        {"below the start: not held", 45, 50, std::nullopt, 50, ChargeBehaviour::Auto, false, false},
        {"a start at the limit means nothing", 60, 80, std::nullopt, std::nullopt, ChargeBehaviour::Auto, false, false},
        {"a start of 0 means nothing", 60, 0, std::nullopt, std::nullopt, ChargeBehaviour::Auto, false, false},
        {"inhibited", 50, std::nullopt, 1, std::nullopt, ChargeBehaviour::InhibitCharge, false, true},
        {"forced to discharge", 50, std::nullopt, 2, std::nullopt, ChargeBehaviour::ForceDischarge, false, false},
        {"a garbled behaviour is auto", 50, std::nullopt, 7, std::nullopt, ChargeBehaviour::Auto, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case is plugged and reported not charging, with a limit of 80, so only the start
        // and the behaviour vary.
        BatteryRecord record = slot(Installed | Charger, c.percent, 100);
        record.set(kChargeStatusKey, static_cast<std::int64_t>(ChargeStatus::NotCharging));
        record.set(kChargeLimitKey, 80);
        if (c.start)
            record.set(kChargeStartKey, *c.start);
        if (c.behaviour)
            record.set(kChargeBehaviourKey, *c.behaviour);
        const BatteryReading reading(BatteryPowerInfo(record, std::nullopt));
        EXPECT_EQ(reading.chargeStartPercent, c.readStart);
        EXPECT_EQ(reading.chargeBehaviour, c.readBehaviour);
        EXPECT_EQ(reading.heldAtChargeLimit(), c.held);
        EXPECT_EQ(reading.chargingPaused(), c.paused);
    }
    // Without a limit there is no start either.
    BatteryRecord record = slot(Installed | Charger, 60, 100);
    record.set(kChargeStartKey, 50);
    EXPECT_EQ(BatteryReading(BatteryPowerInfo(record, std::nullopt)).chargeStartPercent, std::nullopt);
}

} // namespace
} // namespace voltaro
