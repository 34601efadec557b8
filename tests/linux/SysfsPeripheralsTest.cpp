/*
 * Builds fake power_supply trees in a temporary folder, with Device-scope batteries and, beside
 * them, input devices whose name and capability files describe a mouse or a keyboard. It then
 * checks what SysfsPowerService reports for them. Each poll reads the laptop's records with
 * copyBatteryInfo first, then the peripherals with readPeripherals, which works from the supplies
 * the first call listed. One test runs the readings on through PeripheralMonitor,
 * PeripheralWarnings and TrayLines to follow a mouse that reappears under a new folder name; the
 * last checks the capability-word parser directly.
 */
#include "linux/SysfsPowerService.h"

#include "linux/InputCapabilities.h"
#include "peripherals/PeripheralMonitor.h"
#include "testing/RecordingWarningNotifier.h"
#include "testing/ScriptedPeripheralSource.h"
#include "tray/TrayLines.h"
#include "warnings/PeripheralWarnings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include <stdlib.h>

namespace voltaro {
namespace {

namespace fs = std::filesystem;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// An input device beside a supply: its name and capability bitmaps as the kernel writes them.
struct Input {
    // The "0" defaults give an input with neither axes nor keys.
    std::string name;
    std::string rel = "0";
    std::string key = "0";
};
// A mouse's axes and buttons; a keyboard's keys (Esc to D and more, in the lowest word).
const Input kMouseInput{"Logitech MX Master 3", "1943", "1f0000 0 0 0 0"};
const Input kKeyboardInput{"Logitech K380", "0", "1000000000007 ff9f207ac14057ff febeffdfffefffff fffffffffffffffe"};

class SysfsPeripheralsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "voltaro-peripherals-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        // Every tree starts with one laptop battery, so poll can check that the peripherals never
        // change the laptop's list.
        addSupply("BAT0", {{"type", "Battery"}, {"capacity", "50"}});
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }

    void write(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        // Adds the trailing newline sysfs writes.
        std::ofstream(file) << content << '\n';
    }
    void addSupply(const std::string& name, const Attributes& attributes, const std::vector<Input>& inputs = {}) {
        fs::create_directory(m_root / name);
        for (const auto& [file, content] : attributes)
            write(m_root / name / file, content);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Inputs go under device/input, numbered from 20: two inputs become input20 and
            // input21.
            const fs::path input = m_root / name / "device" / "input" / ("input" + std::to_string(20 + i));
            write(input / "name", inputs[i].name);
            write(input / "capabilities" / "rel", inputs[i].rel);
            write(input / "capabilities" / "key", inputs[i].key);
        }
    }
    // A mouse's battery as the Logitech driver registers it.
    void addMouse(const std::string& name, const std::string& capacity) {
        addSupply(name,
                  {{"type", "Battery"},
                   {"scope", "Device"},
                   {"model_name", "MX Master 3"},
                   {"serial_number", "4099-ab-12"},
                   {"status", "Discharging"},
                   {"capacity", capacity}},
                  {kMouseInput});
    }

    // What a poll reads: the laptop's records, then the peripherals.
    PeripheralList poll(SysfsPowerService& service, std::size_t laptopBatteries = 1) {
        // copyBatteryInfo must come first, because readPeripherals reads the supplies that call
        // listed, as the vanished-device test below shows.
        const std::optional<BatteryList> laptop = service.copyBatteryInfo();
        EXPECT_TRUE(laptop && laptop->size() == laptopBatteries) << "the peripherals changed the laptop's batteries";
        PeripheralList peripherals;
        service.readPeripherals(peripherals);
        return peripherals;
    }

    fs::path m_root;
};

TEST_F(SysfsPeripheralsTest, ReadsDeviceScopeSuppliesWithTheirKindNameAndChargeAndLeavesOutWhatTellsNoCharge) {
    const Attributes device{{"type", "Battery"}, {"scope", "Device"}};
    // Puts the case's own attributes after type Battery and scope Device, the pair that marks a
    // peripheral rather than a laptop battery.
    const auto with = [&](Attributes more) {
        Attributes all = device;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    addSupply("a_mouse", with({{"model_name", "MX Master 3"}, {"serial_number", "4099"}, {"capacity", "40"},
                               {"status", "Discharging"}}),
              {kKeyboardInput, kMouseInput});
    addSupply("b_level", with({{"model_name", "K380"}, {"capacity_level", "Low"}, {"status", "Charging"}}),
              {kKeyboardInput});
    addSupply("c_garbled", with({{"model_name", "Pen"}, {"capacity", "4o"}, {"capacity_level", "High"},
                                 {"status", "Full"}}));
    addSupply("d_no_model", with({{"capacity", "100"}}), {kKeyboardInput});
    addSupply("e_nothing_named", with({{"capacity", "0"}, {"status", "garbage"}}),
              {{"", "zz", "not hex at all, and the words run on"}});
    addSupply("f_no_charge", with({{"model_name", "Unknown level"}, {"capacity", "-1"}, {"capacity_level", "Unknown"}}));
    addSupply("g_too_high", with({{"model_name", "Too high"}, {"capacity", "150"}}));
    addSupply("h_bluetooth", with({{"model_name", "Earbuds"}, {"serial_number", "C4:AB:0F:12:9E:01"},
                                   {"capacity", "77"}}));

    SysfsPowerService service(m_root.string());
    // Entries come in folder-name order. The id is serial: with model and serial, model: with a
    // model alone, mac: for a serial shaped like a hardware address, lower-cased, and at: with the
    // folder name otherwise. a_mouse, with a keyboard input listed before a mouse input, reads as
    // a Mouse. capacity_level stands in for a missing or garbled capacity (Low 10, High 70).
    // Without a model the input's name is shown, or the folder name when that is empty. A capacity
    // of 0 is kept, while -1 with level Unknown, or 150, leaves the device out.
    EXPECT_EQ(poll(service), (PeripheralList{
                                 {"serial:MX Master 3/4099", SupplyKind::Mouse, "MX Master 3", 40, false},
                                 {"model:/K380", SupplyKind::Keyboard, "K380", 10, true},
                                 {"model:/Pen", SupplyKind::Other, "Pen", 70, true},
                                 {"at:d_no_model", SupplyKind::Keyboard, "Logitech K380", 100, false},
                                 {"at:e_nothing_named", SupplyKind::Other, "e_nothing_named", 0, false},
                                 {"mac:c4:ab:0f:12:9e:01", SupplyKind::Other, "Earbuds", 77, false},
                             }));
}

TEST_F(SysfsPeripheralsTest, AMouseRenumberedOnReconnectKeepsOneLineAndOneWarning) {
    SysfsPowerService service(m_root.string());
    RecordingPeripheralListener shown;
    RecordingWarningNotifier notifier;
    PeripheralWarnings warnings(notifier, WarningSettings{});
    PeripheralMonitor monitor(service, {&shown, &warnings});
    // One poll as the program makes it: read, hand the reading to the monitor, then keep only the
    // tray lines about mice.
    const auto pollAll = [&] {
        const std::optional<BatteryReading> reading = readBatteries(service);
        monitor.batteryRead(reading, {});
        const TrayExtras extras{.lastSleep = std::nullopt, .peripherals = monitor.peripherals(), .keptAwake = false};
        const std::optional<std::vector<TrayLine>> lines = TrayLines::menuLines(reading, -1, {}, extras);
        std::vector<std::string> peripheralLines;
        for (const TrayLine& line : lines.value_or(std::vector<TrayLine>{}))
            if (line.title.starts_with("Mouse"))
                peripheralLines.push_back(line.title);
        return peripheralLines;
    };

    addMouse("hidpp_battery_0", "12");
    EXPECT_EQ(pollAll(), std::vector<std::string>{"Mouse (MX Master 3): 12%"});
    write(m_root / "hidpp_battery_0" / "capacity", "10");
    EXPECT_EQ(pollAll(), std::vector<std::string>{"Mouse (MX Master 3): 10%"});

    // The receiver drops the mouse and registers it again under the next number, for a
    // moment beside the old one.
    addMouse("hidpp_battery_1", "9");
    // While both folders exist, the one line keeps the first mouse's 10%, not the newcomer's 9%.
    EXPECT_EQ(pollAll(), std::vector<std::string>{"Mouse (MX Master 3): 10%"});
    fs::remove_all(m_root / "hidpp_battery_0");
    // Once the old folder is gone, the same line follows the new one.
    EXPECT_EQ(pollAll(), std::vector<std::string>{"Mouse (MX Master 3): 9%"});
    fs::remove_all(m_root / "hidpp_battery_1");
    EXPECT_TRUE(pollAll().empty());
    addMouse("hidpp_battery_2", "8");
    EXPECT_EQ(pollAll(), std::vector<std::string>{"Mouse (MX Master 3): 8%"});

    // With default WarningSettings the drop to 10% warns. The 9% and 8% readings do not warn
    // again, even after the mouse vanished and came back under a third folder.
    ASSERT_EQ(notifier.events.size(), 1u) << "one warning for one discharge of one mouse";
    EXPECT_EQ(notifier.events[0].notice.body, "MX Master 3 has 10% left");
}

TEST_F(SysfsPeripheralsTest, AHundredDevicesAreReadUpToTheMostAndAVanishedOneIsLeftOut) {
    for (int i = 0; i < 100; ++i)
        addSupply("hid-" + std::to_string(1000 + i) + "-battery",
                  {{"type", "Battery"}, {"scope", "Device"}, {"capacity", std::to_string(i)}});
    SysfsPowerService service(m_root.string());
    PeripheralList read = poll(service);
    // The read stops at kMostPeripherals and takes the first names in order.
    ASSERT_EQ(read.size(), kMostPeripherals);
    EXPECT_EQ(read.front().name, "hid-1000-battery");

    // Gone between the poll's listing and the peripherals' read: left out, the rest read.
    service.copyBatteryInfo();
    fs::remove_all(m_root / "hid-1000-battery");
    service.readPeripherals(read);
    // With the first one gone, the list still fills up from the others and now starts at hid-1001.
    ASSERT_EQ(read.size(), kMostPeripherals);
    EXPECT_EQ(read.front().name, "hid-1001-battery");

    // Without any: nothing, and no battery folder of the laptop is read as one.
    for (int i = 0; i < 100; ++i)
        fs::remove_all(m_root / ("hid-" + std::to_string(1000 + i) + "-battery"));
    EXPECT_TRUE(poll(service).empty());
}

TEST(InputCapabilitiesTest, OnlyTheLastWordCountsAndOnlyWhenItIsLowercaseHexOfAtMost64Bits) {
    EXPECT_EQ(lowestCapabilityWord("1943"), 0x1943u);
    // The last space-separated word is the lowest, so "ff 0 3" gives 3.
    EXPECT_EQ(lowestCapabilityWord("ff 0 3"), 3u);
    EXPECT_EQ(lowestCapabilityWord("ffffffffffffffff"), 0xffffffffffffffffu);
    // A trailing space or newline, upper case, a 0x prefix, a sign or 17 digits make the whole
    // text unreadable.
    for (const char* garbled : {"", "3 ", "1ffffffffffffffff", "FF", "0x3", "-3", "3\n"})
        EXPECT_EQ(lowestCapabilityWord(garbled), std::nullopt) << garbled;
    EXPECT_TRUE(hasMouseAxes(0x1943));
    EXPECT_FALSE(hasMouseAxes(0x1)); // a wheel-less single axis
    EXPECT_TRUE(hasKeyboardKeys(0xfffffffffffffffe));
    EXPECT_FALSE(hasKeyboardKeys(0x1f0000)); // a few keys, not a keyboard
}

} // namespace
} // namespace voltaro
