#include "battery/BatteryReading.h"

#include "battery/ChargeMath.h"

#include <gtest/gtest.h>

#include <climits>

namespace voltaro {
namespace {

enum Flags : std::int64_t { Charger = 1, Charging = 2, Installed = 4 };

BatteryRecord slot(std::int64_t flags, std::int64_t current, std::int64_t capacity, std::int64_t voltage = 12000,
                   std::int64_t amperage = -900) {
    return BatteryRecord{
        {"Flags", flags}, {"Current", current}, {"Capacity", capacity}, {"Voltage", voltage}, {"Amperage", amperage}};
}

// A reading says what the snapshot's own answers say, for every arrangement of the two bays.
TEST(BatteryReadingTest, AgreesWithTheSnapshotsAnswersInEveryArrangementOfBays) {
    struct Case {
        const char* name;
        std::optional<BatteryRecord> primary;
        std::optional<BatteryRecord> secondary;
        std::optional<std::int32_t> combined;
    };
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
    EXPECT_EQ(reading.healthPercent, 88);
    EXPECT_EQ(reading.cycleCount, 412);
    EXPECT_EQ(reading.chargeLimitPercent, 80);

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

} // namespace
} // namespace voltaro
