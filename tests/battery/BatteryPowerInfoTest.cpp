/*
 * Tests how a power snapshot is built from the list of battery records that a power service
 * returns, using a scripted service that plays back set answers. Numbers are read from each record
 * as signed 32-bit values, and missing ones read as 0. Only the first two records count: installed
 * batteries are counted, the charger is reported if either record says so, and charge, capacity,
 * voltage and amperage come from the first installed battery. A failed call, an empty list, or two
 * missing first records give no snapshot at all.
 */
#include "battery/BatteryPowerInfo.h"

#include "testing/ScriptedPowerService.h"

#include <gtest/gtest.h>

#include <climits>

namespace voltaro {
namespace {

// Builds a record with all five keys the snapshot reads; flag value 4 marks an installed battery,
// 2 a charging one and 1 a connected charger, as the named cases below bear out.
BatteryRecord record(std::int64_t flags, std::int64_t current = 0, std::int64_t capacity = 0,
                     std::int64_t voltage = 0, std::int64_t amperage = 0) {
    return BatteryRecord{{"Flags", flags},
                         {"Current", current},
                         {"Capacity", capacity},
                         {"Voltage", voltage},
                         {"Amperage", amperage}};
}

TEST(GetNumberFromDictionaryTest, ReadsKeysAsSigned32BitIntegers) {
    const BatteryRecord values{{"Small", 42},
                               {"Negative", -7},
                               {"Wide", (std::int64_t{1} << 32) + 5},
                               {"Max", INT32_MAX},
                               {"AboveMax", std::int64_t{INT32_MAX} + 1}};
    struct Case {
        const BatteryRecord* record;
        const char* key;
        std::int32_t expected;
    };
    // A null record and a missing key both read as 0; values past 32 bits keep only their low 32
    // bits, so 2^32 + 5 reads as 5 and INT32_MAX + 1 wraps to INT32_MIN.
    const Case cases[] = {
        {nullptr, "Small", 0},  // no record
        {&values, "Absent", 0}, // no such key
        {&values, "Small", 42},      {&values, "Negative", -7},
        {&values, "Wide", 5}, // an inexact conversion keeps the low 32 bits
        {&values, "Max", INT32_MAX}, {&values, "AboveMax", INT32_MIN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetNumberFromDictionary(c.record, c.key), c.expected) << c.key;
}

struct SnapshotCase {
    const char* name;
    BatteryList list;
    std::int32_t installed;
    std::int32_t charging;
    bool charger;
    std::int32_t current, capacity, voltage, amperage;
};

TEST(BatteryPowerInfoTest, AnswersFromTheBatteryInUse) {
    // Each case gives what the first two records should yield: the installed count, a charging
    // count of installed batteries only, the charger flag, then the four values of the first
    // installed battery, or zeros if none is installed.
    const SnapshotCase cases[] = {
        {"charger and battery, not charging",
         {record(5, 40, 80, 12000, -900)},
         1,
         0,
         true,
         40,
         80,
         12000,
         -900},
        {"empty bay with charger: no values", {record(1, 40, 80, 12000, 900)}, 0, 0, true, 0, 0, 0, 0},
        {"charging bit without installed bit", {record(3, 40, 80, 12000, 900)}, 0, 0, true, 0, 0, 0, 0},
        {"empty first bay, second installed",
         {record(0, 1, 2, 3, 4), record(4, 10, 20, 11000, -500)},
         1,
         0,
         false,
         10,
         20,
         11000,
         -500},
        {"two installed, first charging",
         {record(7, 30, 60, 12500, 1500), record(4, 10, 20, 11000, -500)},
         2,
         1,
         true,
         30,
         60,
         12500,
         1500},
        {"charger bit only on the second",
         {record(4, 10, 20, 11000, -5), record(1)},
         1,
         0,
         true,
         10,
         20,
         11000,
         -5},
        {"second slot without a record",
         {record(6, 50, 100, 12000, 700), std::nullopt},
         1,
         1,
         false,
         50,
         100,
         12000,
         700},
        {"first slot without a record",
         {std::nullopt, record(4, 7, 9, 10000, -1)},
         1,
         0,
         false,
         7,
         9,
         10000,
         -1},
        {"third record never counts",
         {record(4, 1, 2, 3, 4), record(0), record(7, 9, 9, 9, 9)},
         1,
         0,
         false,
         1,
         2,
         3,
         4},
    };
    for (const SnapshotCase& c : cases) {
        // A fresh service per case, so each snapshot reads only that case's list.
        ScriptedPowerService service(c.list);
        const auto snapshot = BatteryPowerInfo::batteryPowerInfo(service);
        ASSERT_TRUE(snapshot) << c.name;
        EXPECT_EQ(snapshot->batteryInstalled(), c.installed) << c.name;
        EXPECT_EQ(snapshot->batteryCharging(), c.charging) << c.name;
        EXPECT_EQ(snapshot->chargerConnected(), c.charger) << c.name;
        EXPECT_EQ(snapshot->currentCharge(), c.current) << c.name;
        EXPECT_EQ(snapshot->capacity(), c.capacity) << c.name;
        EXPECT_EQ(snapshot->voltage(), c.voltage) << c.name;
        EXPECT_EQ(snapshot->amperage(), c.amperage) << c.name;
    }
}

TEST(BatteryPowerInfoTest, MissingKeysReadAsZero) {
    // The record has no voltage or amperage keys at all; these must read as 0 and still give a
    // snapshot.
    ScriptedPowerService service(BatteryList{BatteryRecord{{"Flags", 4}, {"Current", 10}, {"Capacity", 20}}});
    const auto snapshot = BatteryPowerInfo::batteryPowerInfo(service);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->amperage(), 0);
    EXPECT_EQ(snapshot->voltage(), 0);
    EXPECT_EQ(snapshot->currentCharge(), 10);
}

TEST(BatteryPowerInfoTest, NoInformationIsNoSnapshotRatherThanZeros) {
    struct Case {
        const char* name;
        std::optional<BatteryList> answer;
    };
    // Two missing first slots give no snapshot even though a third record exists, since only the
    // first two are looked at.
    const Case cases[] = {
        {"service failed", std::nullopt},
        {"empty list", BatteryList{}},
        {"first two slots without records", BatteryList{std::nullopt, std::nullopt, record(7)}},
    };
    for (const Case& c : cases) {
        ScriptedPowerService service(c.answer);
        EXPECT_FALSE(BatteryPowerInfo::batteryPowerInfo(service)) << c.name;
    }
    // An empty bay is still a snapshot: it says no battery is installed.
    ScriptedPowerService emptyBay(BatteryList{record(0)});
    const auto snapshot = BatteryPowerInfo::batteryPowerInfo(emptyBay);
    ASSERT_TRUE(snapshot);
    EXPECT_EQ(snapshot->batteryInstalled(), 0);
}

TEST(ScriptedPowerServiceTest, PlaysQueuedAnswersThenRepeatsTheLast) {
    // The service is built with one answer and then queues two more; the first call gives the
    // first queued answer, and once the queue is spent the last answer repeats.
    ScriptedPowerService service(BatteryList{record(4)});
    service.queueAnswer(std::nullopt);
    service.queueAnswer(BatteryList{record(5)});
    EXPECT_FALSE(service.copyBatteryInfo());
    EXPECT_EQ(service.copyBatteryInfo()->at(0), record(5));
    EXPECT_EQ(service.copyBatteryInfo()->at(0), record(5));
    EXPECT_EQ(service.callCount(), 3);
}

} // namespace
} // namespace voltaro
