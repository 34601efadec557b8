/*
 * Builds throwaway power_supply trees under a temporary folder, one fresh subfolder per makeTree
 * call, and reads them with SysfsPowerService::copyBatteryInfo to check the records it makes for
 * laptop batteries. Most tests compare five keys per record, Flags, Current, Capacity, Voltage and
 * Amperage, through Values and observe, with PrintTo giving gtest a readable form. Later tests
 * check the further keys and the threshold and behaviour keys. They also check how often
 * seldom-changing files are reread, how one service follows a tree that changes between polls,
 * that odd files neither block nor leak descriptors, and how the default root comes from the
 * environment.
 */
#include "linux/SysfsPowerService.h"

#include "battery/ChargeMath.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <stdlib.h>
#include <sys/stat.h>

namespace voltaro {
namespace {

namespace fs = std::filesystem;

// Stands for a key without a value in the case tables.
constexpr std::nullopt_t kAbsent = std::nullopt;

// The five keys of one record as read back through value().
struct Values {
    // Each field is empty when the record has no value for that key, so an expectation can tell
    // "not read" from zero.
    std::optional<std::int64_t> flags, current, capacity, voltage, amperage;
    // The defaulted comparison lets EXPECT_EQ compare whole records and lists of them.
    bool operator==(const Values&) const = default;
};
using Records = std::vector<Values>;

// "{ Key=value Key=absent ... }".
void printValues(std::ostream* os,
                 std::initializer_list<std::pair<std::string_view, std::optional<std::int64_t>>> values) {
    *os << "{ ";
    for (const auto& [key, value] : values) {
        *os << key << '=';
        if (value)
            *os << *value;
        else
            *os << "absent";
        *os << ' ';
    }
    *os << '}';
}

// gtest finds this overload by argument-dependent lookup and uses it to print Values in failure
// messages.
void PrintTo(const Values& values, std::ostream* os) {
    printValues(os, {{"Flags", values.flags},
                     {"Current", values.current},
                     {"Capacity", values.capacity},
                     {"Voltage", values.voltage},
                     {"Amperage", values.amperage}});
}

// A missing list stays missing, so a case can expect std::nullopt for "no laptop battery". An
// empty slot is reported as a failure and skipped, which also shows up as a shorter Records.
std::optional<Records> observe(const std::optional<BatteryList>& list) {
    if (!list)
        return std::nullopt;
    Records records;
    for (const std::optional<BatteryRecord>& slot : *list) {
        if (!slot) {
            ADD_FAILURE() << "a battery slot without a record";
            continue;
        }
        records.push_back({slot->value("Flags"), slot->value("Current"), slot->value("Capacity"),
                           slot->value("Voltage"), slot->value("Amperage")});
    }
    return records;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

struct Supply {
    std::string name;
    Attributes attributes;
};

Supply battery(std::string name, Attributes attributes) {
    // Every battery gets type Battery ahead of its own attributes.
    attributes.insert(attributes.begin(), {"type", "Battery"});
    return {std::move(name), std::move(attributes)};
}

Supply bat0(Attributes attributes) {
    return battery("BAT0", std::move(attributes));
}

Values flagsOnly(std::int64_t flags) {
    return {flags, kAbsent, kAbsent, kAbsent, kAbsent};
}

// A battery that gives only `capacity` in percent: (100p + 1) out of 10001.
constexpr std::int64_t kPercentFull = 10001;
// For 97 percent: Current 9701, Capacity 10001. The percent-only test further down checks that
// every percentage from 0 to 100 comes back out as itself.
Values percentOnly(std::int64_t flags, std::int64_t percent) {
    return {flags, 100 * percent + 1, kPercentFull, kAbsent, kAbsent};
}

// online is passed on as text, and type Mains makes the supply a charger candidate.
Supply ac(const char* online) {
    return {"AC", {{"type", "Mains"}, {"online", online}}};
}

class SysfsPowerServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "voltaro-sysfs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
    }

    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    // A fresh power_supply tree; attribute contents get the trailing newline sysfs writes.
    fs::path makeTree(const std::vector<Supply>& supplies) {
        // Each call makes tree0, tree1 and so on, so cases never share a tree; all of them go with
        // m_dir in TearDown.
        const fs::path root = m_dir / ("tree" + std::to_string(m_treeCount++));
        fs::create_directory(root);
        for (const Supply& supply : supplies) {
            fs::create_directory(root / supply.name);
            for (const auto& [name, content] : supply.attributes)
                std::ofstream(root / supply.name / name) << content << '\n';
        }
        return root;
    }

    static std::optional<Records> readTree(const fs::path& root) {
        // A fresh service for every read, so no state from an earlier case carries over.
        SysfsPowerService service(root.string());
        return observe(service.copyBatteryInfo());
    }

    fs::path m_dir;
    int m_treeCount = 0;
};

struct TreeCase {
    const char* name;
    std::vector<Supply> supplies;
    std::optional<Records> expected;
};

// Capacity follows energy_full or charge_full, raised to the charge now when that is larger and
// standing in for a full of 0: 52000000 now over 51000000 full gives 52000000 for both. An energy
// pair with a garbled half falls through to the charge pair, and a capacity percent outside 0 to
// 100 is clamped first.
TEST_F(SysfsPowerServiceTest, BuildsOneRecordPerLaptopBattery) {
    // The expected Flags combine 1 for a charger, 2 for charging and 4 for an installed battery.
    // So 7 is charging on a charger, 5 a charger without charging, 4 on battery, 6 charging while
    // every external supply is offline, and 1 an empty bay on mains. Energy and charge pass
    // through as read. Voltage and current go from micro to milli units, 11400000 to 11400 and
    // 1500000 to 1500, and current is made negative when discharging and positive when charging.
    const TreeCase cases[] = {
        {"energy pair preferred; discharging turns the driver's positive current negative",
         {ac("0"), bat0({{"scope", "System"},
                         {"status", "Discharging"},
                         {"present", "1"},
                         {"energy_now", "30000000"},
                         {"energy_full", "50000000"},
                         {"charge_now", "1"},
                         {"charge_full", "2"},
                         {"capacity", "60"},
                         {"voltage_now", "11400000"},
                         {"current_now", "1500000"}})},
         Records{{4, 30000000, 50000000, 11400, -1500}}},
        {"charge pair; charging on mains turns a negative driver current positive",
         {ac("1"), bat0({{"status", "Charging"},
                         {"charge_now", "2000000"},
                         {"charge_full", "4000000"},
                         {"capacity", "50"},
                         {"voltage_now", "12000000"},
                         {"current_now", "-800000"}})},
         Records{{7, 2000000, 4000000, 12000, 800}}},
        {"incomplete or garbled energy pair falls through to the charge pair",
         {bat0({{"status", "Discharging"},
                {"energy_now", "100"},
                {"energy_full", "12abc"},
                {"charge_now", "3000"},
                {"charge_full", "6000"},
                {"capacity", "50"}})},
         Records{{4, 3000, 6000, kAbsent, kAbsent}}},
        {"capacity percent only",
         {ac("1"), bat0({{"status", "Full"}, {"capacity", "97"}})},
         Records{percentOnly(5, 97)}},
        {"capacity percent above 100 reads as full",
         {bat0({{"capacity", "110"}})},
         Records{percentOnly(4, 100)}},
        {"capacity percent below 0 reads as empty", {bat0({{"capacity", "-5"}})}, Records{percentOnly(4, 0)}},
        {"more charge now than when full: capacity is the charge now",
         {bat0({{"status", "Full"},
                {"charge_full", "10000000"},
                {"charge_now", "11000000"},
                {"capacity", "110"}})},
         Records{{5, 11000000, 11000000, kAbsent, kAbsent}}},
        {"more energy now than when full, and a full of 0",
         {battery("BAT0", {{"energy_now", "52000000"}, {"energy_full", "51000000"}}),
          battery("BAT1", {{"energy_now", "3000"}, {"energy_full", "0"}})},
         Records{{4, 52000000, 52000000, kAbsent, kAbsent}, {4, 3000, 3000, kAbsent, kAbsent}}},
        {"no charge files at all", {bat0({})}, Records{flagsOnly(4)}},
        {"a USB supply online while mains is offline",
         {ac("0"),
          {"ucsi-source-psy-USBC000:001", {{"type", "USB"}, {"online", "1"}}},
          bat0({{"status", "Charging"}, {"capacity", "40"}})},
         Records{percentOnly(7, 40)}},
        {"a programmable supply online (2)",
         {{"AC", {{"type", "Mains"}, {"online", "2"}}}, bat0({{"status", "Discharging"}})},
         Records{flagsOnly(5)}},
        {"a USB-C supply alone",
         {bat0({{"status", "Discharging"}}), {"port0", {{"type", "USB_C"}, {"online", "1"}}}},
         Records{flagsOnly(5)}},
        {"external supplies all offline: a charging status does not imply a charger",
         {ac("0"), {"usb", {{"type", "USB_PD"}, {"online", "0"}}}, bat0({{"status", "Charging"}})},
         Records{flagsOnly(6)}},
        {"two batteries in name order",
         {battery("BAT1", {{"status", "Unknown"}, {"energy_now", "30"}, {"energy_full", "40"}}),
          battery("BAT0", {{"status", "Discharging"}, {"energy_now", "10"}, {"energy_full", "20"}}), ac("0")},
         Records{{4, 10, 20, kAbsent, kAbsent}, {4, 30, 40, kAbsent, kAbsent}}},
        {"a peripheral's battery is not a laptop battery",
         {bat0({{"status", "Discharging"}, {"capacity", "80"}}),
          battery("hidpp_battery_0", {{"scope", "Device"}, {"status", "Discharging"}, {"capacity", "20"}})},
         Records{percentOnly(4, 80)}},
        {"only a peripheral's battery",
         {ac("1"), battery("hidpp_battery_0", {{"scope", "Device"}, {"capacity", "20"}})},
         std::nullopt},
        {"removed battery: the bay stays, without the installed bit",
         {ac("1"), bat0({{"present", "0"}})},
         Records{flagsOnly(1)}},
        {"not charging on mains keeps the driver's sign",
         {ac("1"), bat0({{"status", "Not charging"},
                         {"energy_now", "40"},
                         {"energy_full", "50"},
                         {"voltage_now", "12600000"},
                         {"current_now", "-5000"}})},
         Records{{5, 40, 50, 12600, -5}}},
        {"no external supply: Charging means a charger",
         {bat0({{"status", "Charging"}})},
         Records{flagsOnly(7)}},
        {"no external supply: Full means a charger", {bat0({{"status", "Full"}})}, Records{flagsOnly(5)}},
        {"no external supply: Not charging means a charger",
         {bat0({{"status", "Not charging"}})},
         Records{flagsOnly(5)}},
        {"no external supply: Discharging means none",
         {bat0({{"status", "Discharging"}})},
         Records{flagsOnly(4)}},
        {"no external supply: Unknown means none", {bat0({{"status", "Unknown"}})}, Records{flagsOnly(4)}},
        {"values beyond 32 bits clamp after unit conversion",
         {bat0({{"status", "Discharging"},
                {"energy_now", "-5000000000"},
                {"energy_full", "5000000000"},
                {"voltage_now", "3000000000000"},
                {"current_now", "-9223372036854775808"}})},
         Records{{4, INT32_MIN, INT32_MAX, INT32_MAX, INT32_MIN}}},
        {"charging at the most negative driver current clamps to the top",
         {bat0({{"status", "Charging"}, {"current_now", "-9223372036854775808"}})},
         Records{{7, kAbsent, kAbsent, kAbsent, INT32_MAX}}},
        {"amperage from power and voltage while discharging",
         {bat0({{"status", "Discharging"}, {"voltage_now", "12000000"}, {"power_now", "15000000"}})},
         Records{{4, kAbsent, kAbsent, 12000, -1250}}},
        {"amperage from power keeps the driver's sign when the status says nothing",
         {bat0({{"status", "Unknown"}, {"voltage_now", "12000000"}, {"power_now", "-15000000"}})},
         Records{{4, kAbsent, kAbsent, 12000, -1250}}},
        {"garbled current falls through to power",
         {ac("1"), bat0({{"status", "Charging"},
                         {"current_now", "1.5"},
                         {"voltage_now", "12000000"},
                         {"power_now", "-15000000"}})},
         Records{{7, kAbsent, kAbsent, 12000, 1250}}},
        {"current wins over power",
         {bat0({{"status", "Discharging"},
                {"current_now", "700000"},
                {"voltage_now", "12000000"},
                {"power_now", "15000000"}})},
         Records{{4, kAbsent, kAbsent, 12000, -700}}},
        {"zero voltage gives no amperage",
         {bat0({{"status", "Discharging"}, {"voltage_now", "0"}, {"power_now", "15000000"}})},
         Records{{4, kAbsent, kAbsent, 0, kAbsent}}},
        {"power without voltage gives no amperage",
         {bat0({{"status", "Discharging"}, {"power_now", "15000000"}})},
         Records{flagsOnly(4)}},
        {"power times 1000 beyond 64 bits: the quotient is still exact",
         {bat0({{"status", "Charging"},
                {"voltage_now", "3000000000000000000"},
                {"power_now", "5000000000000000000"}})},
         Records{{7, kAbsent, kAbsent, INT32_MAX, 1666}}},
        {"huge power over one volt clamps",
         {bat0({{"status", "Charging"}, {"voltage_now", "1000000"}, {"power_now", "9223372036854775807"}})},
         Records{{7, kAbsent, kAbsent, 1000, INT32_MAX}}},
        {"no supplies at all", {}, std::nullopt},
        {"mains only", {ac("1")}, std::nullopt},
    };
    // Worked numbers from the table: 15000000 µW over 12000000 µV is 1.25 A, so -1250 mA while
    // discharging. 5e18 over 3e18 still gives 1666 although 5e18 times 1000 overflows 64 bits. A
    // voltage of 3e12 µV is 3e9 mV and clamps to INT32_MAX. With no Mains or USB supply at all,
    // the status alone decides the charger bit: Charging, Full and Not charging set it.
    for (const TreeCase& c : cases)
        EXPECT_EQ(readTree(makeTree(c.supplies)), c.expected) << c.name;

    // A root that does not exist reads as no list, like a tree without a laptop battery.
    EXPECT_EQ(readTree(m_dir / "missing"), std::nullopt) << "missing root";
}

TEST_F(SysfsPowerServiceTest, AcceptsOnlyOptionalMinusAndDigitsWithin64Bits) {
    struct NumberCase {
        const char* text;
        // As "Current" from energy_now; "Capacity" is then the larger energy_full, 2^63 - 1,
        // clamped.
        std::optional<std::int64_t> value;
    };
    // Every text goes into energy_now beside an energy_full of 2^63 - 1, so Capacity is INT32_MAX
    // whenever the text reads; if it does not, the energy pair is incomplete and both values are
    // absent. Surrounding whitespace is accepted, and values that fit 64 bits but not 32 clamp,
    // while anything past the int64 range is rejected rather than wrapped.
    const NumberCase cases[] = {
        {"57", 57},
        {"  57\t", 57},
        {"-3", -3},
        {"", kAbsent},
        {"abc", kAbsent},
        {"12abc", kAbsent},
        {"+12", kAbsent},
        {"1.5", kAbsent},
        {"0x10", kAbsent},
        {"-", kAbsent},
        {"--5", kAbsent},
        {"1 2", kAbsent},
        {"2147483647", INT32_MAX},
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"9223372036854775807", INT32_MAX},
        {"9223372036854775808", kAbsent},
        {"-9223372036854775808", INT32_MIN},
        {"-9223372036854775809", kAbsent},
        {"18446744073709551617", kAbsent},  // 2^64 + 1: wraps to 1 without a range check
        {"184467440737095516160", kAbsent}, // 10 * 2^64: wraps to 0 without a range check
    };
    for (const NumberCase& c : cases) {
        const fs::path root =
            makeTree({bat0({{"energy_now", c.text}, {"energy_full", "9223372036854775807"}})});
        const std::optional<std::int64_t> capacity =
            c.value ? std::optional<std::int64_t>(INT32_MAX) : kAbsent;
        // Flags 4: no status and no external supply, so only the installed bit is set.
        const Values expected{4, c.value, capacity, kAbsent, kAbsent};
        EXPECT_EQ(readTree(root), Records{expected}) << '"' << c.text << '"';
    }
}

TEST_F(SysfsPowerServiceTest, SurvivesOddEntriesWithoutLeakingDescriptors) {
    // BAT0 has a readable charge pair and current, BAT1 to BAT5 each break in their own way, and
    // the online USB supply is the only charger.
    const fs::path root = makeTree({
        bat0({{"charge_now", "5"}, {"charge_full", "10"}, {"current_now", "700000"}}),
        {"BAT1", {}},                 // no type file
        {"BAT2", {{"present", "1"}}}, // type is a directory, below
        {"BAT3", {}},                 // type is 1 MB, below
        {"usb", {{"type", "USB"}, {"online", "1"}}},
    });
    const std::string megabyteOfDigits(1 << 20, '7');
    // status and energy_now are directories, energy_full is a megabyte of digits, and voltage_now
    // is a FIFO. Each must read as absent, so Current and Capacity come from the charge pair and
    // Voltage is missing.
    fs::create_directory(root / "BAT0" / "status");
    fs::create_directory(root / "BAT0" / "energy_now");
    std::ofstream(root / "BAT0" / "energy_full") << megabyteOfDigits;
    ASSERT_EQ(::mkfifo((root / "BAT0" / "voltage_now").c_str(), 0600), 0); // no writer: must not block
    fs::create_directory(root / "BAT2" / "type");
    std::ofstream(root / "BAT3" / "type") << "Battery" << std::string(1 << 20, ' ');
    fs::create_directory_symlink(root / "gone", root / "BAT4"); // a supply that vanished
    std::ofstream(root / "BAT5") << "Battery\n";                // a file where a supply should be

    // Status unreadable: no charging bit, but the online USB supply still counts.
    const Records expected{{5, 5, 10, kAbsent, 700}};
    // No BAT1 to BAT5 record, so a type file padded past a megabyte is not taken as Battery;
    // Amperage 700 keeps the driver's positive sign because there is no status to flip it.
    EXPECT_EQ(readTree(root), expected);

    // A poll every few seconds for weeks: the supplies' folders stay open between polls, but
    // polling adds nothing to them, and the service closes everything it opened.
    const auto openDescriptors = [] {
        // Counts the entries in /proc/self/fd; the iterator's own descriptor is counted every
        // time, so it cancels out of the differences.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator{});
    };
    const auto before = openDescriptors();
    {
        SysfsPowerService service(root.string());
        // A service over a missing root must fail on each poll without holding anything open.
        SysfsPowerService missing((m_dir / "missing").string());
        ASSERT_TRUE(service.copyBatteryInfo().has_value());
        const auto kept = openDescriptors();
        EXPECT_LE(kept - before, 2); // BAT0 and usb
        for (int poll = 0; poll < 50; ++poll) {
            EXPECT_TRUE(service.copyBatteryInfo().has_value());
            EXPECT_FALSE(missing.copyBatteryInfo().has_value());
        }
        // Fifty more polls by both services hold no more descriptors than the first poll left.
        EXPECT_EQ(openDescriptors(), kept);
    }
    // Destroying both services releases every descriptor they opened.
    EXPECT_EQ(openDescriptors(), before);
}

// Through the reader and the charge arithmetic the program shows, every percentage a driver
// can give comes out as itself, at the icon level that percentage rounds to (ties down).
TEST_F(SysfsPowerServiceTest, PercentOnlyBatteriesShowTheKernelsOwnPercentageAndLevel) {
    const fs::path root = makeTree({bat0({{"status", "Discharging"}, {"capacity", "0"}})});
    SysfsPowerService service(root.string());
    // One service rereads capacity for every percentage from 0 to 100, each written with its
    // newline.
    for (int percent = 0; percent <= 100; ++percent) {
        std::ofstream(root / "BAT0" / "capacity") << percent << '\n';
        const std::optional<BatteryList> list = service.copyBatteryInfo();
        ASSERT_TRUE(list && list->size() == 1 && list->front()) << percent;
        const BatteryRecord& record = *list->front();
        // Current and Capacity, 100p + 1 and 10001, go through the same charge arithmetic the
        // program uses.
        const float fraction =
            chargeFraction(static_cast<std::int32_t>(record.value("Current").value_or(0)),
                           static_cast<std::int32_t>(record.value("Capacity").value_or(0)));
        const int eighths = 8 * percent;
        // The icon has eight levels, and the eighths are rounded: 57% is 456 hundredths of an
        // eighth, 4 with 56 left over, which is above 50, so level 5; 56% leaves 48 and stays at
        // 4.
        const int level = eighths / 100 + (eighths % 100 > 50 ? 1 : 0);
        EXPECT_EQ(chargePercentage(fraction), percent) << percent << "%";
        EXPECT_EQ(ComputeLevel(fraction, 8), level) << percent << "%";
        EXPECT_LE(fraction, 1.0f) << percent << "%";
    }
}

// One service polls a tree that changes between polls, as supplies come and go on a laptop.
TEST_F(SysfsPowerServiceTest, FollowsSuppliesThatComeGoOrAreReplacedBetweenPolls) {
    // Starts with a Mains supply offline and a half-charged BAT0; each step changes the tree and
    // the same service polls it once.
    const fs::path root = makeTree({ac("0"), bat0({{"status", "Discharging"}, {"capacity", "50"}})});
    const auto write = [&](const fs::path& file, const std::string& content) {
        std::ofstream(root / file) << content << '\n';
    };
    // Flags 4 is on battery and 5 on a charger, so plugging the charger in turns 4 into 5 at the
    // same 50%.
    const Values bat0Half = percentOnly(4, 50);
    const Values bat1Full = percentOnly(5, 100);

    struct Step {
        const char* what;
        std::function<void()> change;
        std::optional<Records> expected;
    };
    // A folder without a type is not yet a battery, and it appears once its type is written. An AC
    // folder recreated as type USB and online still counts as a charger, and BAT1 recreated with
    // scope Device leaves no laptop battery at all.
    const std::vector<Step> steps = {
        {"as built", [] {}, Records{bat0Half}},
        {"charger plugged", [&] { write("AC/online", "1"); }, Records{percentOnly(5, 50)}},
        {"charger unplugged", [&] { write("AC/online", "0"); }, Records{bat0Half}},
        {"second battery's folder appears before its type file", [&] { fs::create_directory(root / "BAT1"); },
         Records{bat0Half}},
        {"its type and charge are written",
         [&] {
             write("BAT1/capacity", "100");
             write("BAT1/type", "Battery");
         },
         Records{bat0Half, percentOnly(4, 100)}},
        {"first battery unregistered", [&] { fs::remove_all(root / "BAT0"); }, Records{percentOnly(4, 100)}},
        {"charger replaced by a USB supply under the same name",
         [&] {
             fs::remove_all(root / "AC");
             fs::create_directory(root / "AC");
             write("AC/type", "USB");
             write("AC/online", "1");
         },
         Records{bat1Full}},
        {"second battery replaced by a headset's under the same name",
         [&] {
             fs::remove_all(root / "BAT1");
             fs::create_directory(root / "BAT1");
             write("BAT1/type", "Battery");
             write("BAT1/scope", "Device");
         },
         std::nullopt},
        {"whole tree moved away and another put in its place",
         [&] {
             // After the rename the service must read the new tree at the same path. Its only
             // battery has no charger, Flags 4, while the moved tree still holds an online USB
             // supply.
             fs::rename(root, m_dir / "old-tree");
             fs::create_directory(root);
             fs::create_directory(root / "BAT0");
             write("BAT0/type", "Battery");
             write("BAT0/capacity", "50");
         },
         Records{bat0Half}},
        {"root removed", [&] { fs::remove_all(root); }, std::nullopt},
        {"root back",
         [&] {
             // A root that comes back after a poll found it missing is read again; BAT9 gives the
             // same 50% record BAT0 did.
             fs::create_directory(root);
             fs::create_directory(root / "BAT9");
             write("BAT9/type", "Battery");
             write("BAT9/capacity", "50");
         },
         Records{bat0Half}},
    };
    SysfsPowerService service(root.string());
    // Steps run in order and build on each other: each starts from the tree the step before left.
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(observe(service.copyBatteryInfo()), step.expected) << step.what;
    }
}

// The further readings of a record: power drawn, full and design capacity, cycles, charge limit.
struct Extras {
    // Each is empty when the file behind it is missing or garbled.
    std::optional<std::int64_t> power, full, design, cycles, limit;
    bool operator==(const Extras&) const = default;
};

// Lets gtest print Extras under the service's own key names.
void PrintTo(const Extras& extras, std::ostream* os) {
    printValues(os, {{kPowerDrawKey, extras.power},
                     {kFullCapacityKey, extras.full},
                     {kDesignCapacityKey, extras.design},
                     {kCycleCountKey, extras.cycles},
                     {kChargeLimitKey, extras.limit}});
}

Extras extrasOf(const BatteryRecord& record) {
    return {record.value(kPowerDrawKey), record.value(kFullCapacityKey), record.value(kDesignCapacityKey),
            record.value(kCycleCountKey), record.value(kChargeLimitKey)};
}

TEST_F(SysfsPowerServiceTest, ReadsPowerHealthCyclesAndChargeLimitAndLeavesOutWhatIsGarbled) {
    struct Case {
        const char* name;
        Attributes attributes;
        Extras extras;
    };
    // power_now of 12345678 µW is 12345 mW; without it, 12 V times 1.5 A of current gives 18000 mW
    // whatever the current's sign. The design must match the pair in use, so an energy design
    // beside a charge pair is dropped. Power of 0 or under one milliwatt is no reading, a negative
    // one gives its magnitude, and an overflowing product clamps to INT32_MAX.
    const Case cases[] = {
        {"energy battery with everything",
         {{"status", "Discharging"}, {"energy_now", "40000000"}, {"energy_full", "49590000"},
          {"energy_full_design", "57000000"}, {"cycle_count", "412"}, {"charge_control_end_threshold", "80"},
          {"voltage_now", "12000000"}, {"power_now", "12345678"}},
         {12345, 49590000, 57000000, 412, 80}},
        {"charge battery: the charge design, power from voltage times current",
         {{"status", "Charging"}, {"charge_now", "2000000"}, {"charge_full", "4000000"},
          {"charge_full_design", "4400000"}, {"energy_full_design", "garbled"}, {"voltage_now", "12000000"},
          {"current_now", "-1500000"}},
         {18000, 4000000, 4400000, kAbsent, kAbsent}},
        {"an energy design does not go with a charge pair",
         {{"charge_now", "2000000"}, {"charge_full", "4000000"}, {"energy_full_design", "57000000"}},
         {kAbsent, 4000000, kAbsent, kAbsent, kAbsent}},
        {"garbled power, design, cycles and limit give nothing",
         {{"energy_now", "40"}, {"energy_full", "50"}, {"energy_full_design", "5O"}, {"cycle_count", "many"},
          {"charge_control_end_threshold", ""}, {"voltage_now", "12000000"}, {"power_now", "1.2e7"}},
         {kAbsent, 50, kAbsent, kAbsent, kAbsent}},
        {"a cycle count of -1 is passed on as the kernel gives it",
         {{"capacity", "50"}, {"cycle_count", "-1"}},
         {kAbsent, kAbsent, kAbsent, -1, kAbsent}},
        {"no full charge without a charge pair", {{"capacity", "50"}, {"energy_full_design", "57000000"}}, {}},
        {"power of 0 is no reading", {{"voltage_now", "12000000"}, {"power_now", "0"}}, {}},
        {"power below a milliwatt is no reading", {{"power_now", "-999"}}, {}},
        {"negative power: the magnitude", {{"power_now", "-9800000"}}, {9800, kAbsent, kAbsent, kAbsent, kAbsent}},
        {"absurd voltage times current clamps",
         {{"voltage_now", "9223372036854775807"}, {"current_now", "9223372036854775807"}},
         {INT32_MAX, kAbsent, kAbsent, kAbsent, kAbsent}},
        {"current without voltage gives no power", {{"current_now", "1500000"}}, {}},
    };
    // One BAT0 per case and a fresh service, so nothing read in one case is held for the next.
    for (const Case& c : cases) {
        const fs::path root = makeTree({bat0(c.attributes)});
        SysfsPowerService service(root.string());
        const std::optional<BatteryList> list = service.copyBatteryInfo();
        ASSERT_TRUE(list && list->size() == 1 && list->front()) << c.name;
        EXPECT_EQ(extrasOf(*list->front()), c.extras) << c.name;
    }
}

// The thresholds as numbers, the behaviour the kernel marks as chosen; anything garbled is left out.
TEST_F(SysfsPowerServiceTest, ReadsTheChargeThresholdsAndTheChosenChargeBehaviour) {
    struct Case {
        const char* name;
        Attributes attributes;
        std::optional<std::int64_t> start;
        std::optional<std::int64_t> behaviour;
    };
    // charge_behaviour lists the choices with the chosen one in brackets; auto, inhibit-charge and
    // force-discharge read as 0, 1 and 2. A single bare word is taken as the choice, while an
    // unclosed bracket, an unknown word or empty brackets give no value.
    const Case cases[] = {
        {"both, charging as usual",
         {{"charge_control_start_threshold", "75"}, {"charge_behaviour", "[auto] inhibit-charge force-discharge"}},
         75, 0},
        {"inhibited", {{"charge_behaviour", "auto [inhibit-charge] force-discharge"}}, kAbsent, 1},
        {"forced to discharge", {{"charge_behaviour", "auto inhibit-charge [force-discharge]"}}, kAbsent, 2},
        {"an older kernel's single word", {{"charge_behaviour", "inhibit-charge"}}, kAbsent, 1},
        {"an unclosed bracket", {{"charge_behaviour", "[inhibit-charge"}}, kAbsent, kAbsent},
        {"an unknown behaviour", {{"charge_behaviour", "[trickle] auto"}}, kAbsent, kAbsent},
        {"empty brackets", {{"charge_behaviour", "[] auto"}}, kAbsent, kAbsent},
        {"a garbled start", {{"charge_control_start_threshold", "7x"}, {"charge_behaviour", ""}}, kAbsent, kAbsent},
        {"neither file", {}, kAbsent, kAbsent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Attributes attributes = c.attributes;
        attributes.push_back({"capacity", "80"});
        const fs::path root = makeTree({bat0(attributes)});
        SysfsPowerService service(root.string());
        const std::optional<BatteryList> list = service.copyBatteryInfo();
        ASSERT_TRUE(list && list->size() == 1 && list->front());
        // The start threshold comes through as the plain number written, such as 75.
        EXPECT_EQ(list->front()->value(kChargeStartKey), c.start);
        EXPECT_EQ(list->front()->value(kChargeBehaviourKey), c.behaviour);
    }
}

TEST_F(SysfsPowerServiceTest, SeldomChangingValuesAreReadAtFirstSightAndEverySixtiethReadAfter) {
    const fs::path root = makeTree({bat0({{"energy_now", "40"}, {"energy_full", "50"},
                                          {"energy_full_design", "60"}, {"cycle_count", "7"}})});
    SysfsPowerService service(root.string());
    const auto cycles = [&] { return service.copyBatteryInfo()->front()->value(kCycleCountKey); };
    // The first poll of a battery reads cycle_count at once.
    EXPECT_EQ(cycles(), 7);
    std::ofstream(root / "BAT0" / "cycle_count") << "8\n";
    std::ofstream(root / "BAT0" / "energy_now") << "39\n";
    // Counting the first poll as read 0, reads 1 to kSeldomReadInterval - 1 still give the kept 7
    // while energy_now already shows 39. Read kSeldomReadInterval, made by cycles() below, is the
    // one that sees 8.
    for (unsigned read = 1; read < SysfsPowerService::kSeldomReadInterval; ++read) {
        const std::optional<BatteryList> list = service.copyBatteryInfo();
        ASSERT_EQ(list->front()->value("Current"), 39) << "the charge is read every time";
        ASSERT_EQ(list->front()->value(kCycleCountKey), 7) << "read " << read;
    }
    EXPECT_EQ(cycles(), 8);

    // A battery put in under the same name is a new one: its values are read at once.
    fs::remove_all(root / "BAT0");
    // Removing and recreating BAT0 makes it a new battery to the service, so the next poll reads
    // cycle_count 3 without waiting for the interval.
    fs::create_directory(root / "BAT0");
    for (const auto& [name, value] : Attributes{{"type", "Battery"}, {"cycle_count", "3"}})
        std::ofstream(root / "BAT0" / name) << value << '\n';
    EXPECT_EQ(cycles(), 3);
}

TEST(SysfsPowerServiceDefaultRootTest, UsesTheEnvironmentOnlyWhenSetAndNonEmpty) {
    constexpr const char* kVariable = "VOLTARO_POWER_SUPPLY_ROOT";
    // The variable's value is saved here and restored at the end, so later tests in the process
    // see the environment as it was.
    const char* saved = std::getenv(kVariable);
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;

    ::unsetenv(kVariable);
    EXPECT_EQ(SysfsPowerService::defaultRoot(), "/sys/class/power_supply");
    ::setenv(kVariable, "", 1);
    // An empty value counts as unset.
    EXPECT_EQ(SysfsPowerService::defaultRoot(), "/sys/class/power_supply");
    ::setenv(kVariable, "/tmp/demo-power", 1);
    EXPECT_EQ(SysfsPowerService::defaultRoot(), "/tmp/demo-power");

    if (previous)
        ::setenv(kVariable, previous->c_str(), 1);
    else
        ::unsetenv(kVariable);
}

} // namespace
} // namespace voltaro
