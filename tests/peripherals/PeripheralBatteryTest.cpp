/*
 * Tests the pure helpers behind peripheral batteries. They choose a stable identity string from
 * what a device reports, turn a coarse capacity level into a percentage, and merge the kernel and
 * Bluetooth lists into one list sorted by name with a fixed maximum length.
 */
#include "peripherals/PeripheralBattery.h"

#include <gtest/gtest.h>

#include <string>

namespace voltaro {
namespace {

// A serial shaped as a full six-part address becomes a lowercased mac: identity, while a five-part
// one stays a serial:model/serial identity. With no serial, the identity falls back to
// model:manufacturer/model, even when the model is empty. Only when model, serial and manufacturer
// are all empty is the supply name passed last used.
TEST(PeripheralBatteryTest, IdentityComesFromWhatTheDeviceTellsOfItself) {
    struct Case {
        const char* model;
        const char* serial;
        const char* manufacturer;
        const char* identity;
    };
    const Case cases[] = {
        {"MX Master 3", "4099-ab-12", "Logi", "serial:MX Master 3/4099-ab-12"},
        // A Bluetooth address is the device wherever it was found, whatever its case.
        {"MX Master 3", "C4:AB:0F:12:9E:01", "Logi", "mac:c4:ab:0f:12:9e:01"},
        {"MX Master 3", "C4:AB:0F:12:9E", "", "serial:MX Master 3/C4:AB:0F:12:9E"},
        {"MX Master 3", "", "Logi", "model:Logi/MX Master 3"},
        {"", "", "Logi", "model:Logi/"},
        {"", "", "", "at:hidpp_battery_0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(peripheralIdentity(c.model, c.serial, c.manufacturer, "hidpp_battery_0"), c.identity) << c.identity;
    // This gives the same string as the serial path above, so one device seen through both sources
    // has one identity.
    EXPECT_EQ(bluetoothIdentity("C4:AB:0F:12:9E:01"), "mac:c4:ab:0f:12:9e:01");
}

// Matching is exact: lowercase or a trailing blank gives std::nullopt rather than a percentage.
TEST(PeripheralBatteryTest, CoarseLevelsMapToTheirPercentagesAndAnythingElseToNothing) {
    EXPECT_EQ(percentOfCapacityLevel("Full"), 100);
    EXPECT_EQ(percentOfCapacityLevel("High"), 70);
    EXPECT_EQ(percentOfCapacityLevel("Normal"), 55);
    EXPECT_EQ(percentOfCapacityLevel("Low"), 10);
    EXPECT_EQ(percentOfCapacityLevel("Critical"), 5);
    for (const char* level : {"Unknown", "", "full", "Low "})
        EXPECT_EQ(percentOfCapacityLevel(level), std::nullopt) << level;
}

// The kernel's entry for mac:aa wins over the Bluetooth one, and the result is ordered by name.
// The second half checks the limit: of the names Device 100 to Device 199, the first
// kMostPeripherals by name remain, ending at Device 131, which makes 32.
TEST(PeripheralBatteryTest, MergingKeepsTheFirstOfAnIdentitySortsByNameAndStopsAtTheMost) {
    const PeripheralList kernel{{"mac:aa", SupplyKind::Mouse, "Zeta", 40, false},
                                {"serial:K/1", SupplyKind::Keyboard, "Alpha", 30, true}};
    const PeripheralList bluetooth{{"mac:aa", SupplyKind::Other, "Zeta mouse", 45, false},
                                   {"mac:bb", SupplyKind::Headset, "Beta", 80, false}};
    EXPECT_EQ(mergedPeripherals(kernel, bluetooth),
              (PeripheralList{{"serial:K/1", SupplyKind::Keyboard, "Alpha", 30, true},
                              {"mac:bb", SupplyKind::Headset, "Beta", 80, false},
                              {"mac:aa", SupplyKind::Mouse, "Zeta", 40, false}}));

    PeripheralList many;
    for (int i = 0; i < 100; ++i)
        many.push_back({"at:" + std::to_string(i), SupplyKind::Other, "Device " + std::to_string(100 + i), i, false});
    const PeripheralList merged = mergedPeripherals(many, {});
    ASSERT_EQ(merged.size(), kMostPeripherals);
    EXPECT_EQ(merged.front().name, "Device 100");
    EXPECT_EQ(merged.back().name, "Device 131");
}

} // namespace
} // namespace voltaro
