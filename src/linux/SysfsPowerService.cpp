#include "SysfsPowerService.h"

#include "ChargeBehaviourParser.h"
#include "battery/BatteryReading.h"
#include "SysfsAttributes.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace voltaro {

namespace {

constexpr const char* kKernelRoot = "/sys/class/power_supply";

// Supply types that feed the laptop from outside.
constexpr std::array<std::string_view, 10> kExternalSupplyTypes = {
    "Mains", "USB", "USB_C", "USB_PD", "USB_PD_DRP", "USB_DCP", "USB_CDP", "USB_ACA", "BrickID", "Wireless",
};

enum class BatteryStatus { Other, Charging, Discharging, Full, NotCharging };

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

BatteryStatus readStatus(int dirFd) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> text = readAttribute(dirFd, "status", buffer);
    if (!text)
        return BatteryStatus::Other;
    if (*text == "Charging")
        return BatteryStatus::Charging;
    if (*text == "Discharging")
        return BatteryStatus::Discharging;
    if (*text == "Full")
        return BatteryStatus::Full;
    if (*text == "Not charging")
        return BatteryStatus::NotCharging;
    return BatteryStatus::Other;
}

std::optional<ChargeStatus> chargeStatusOf(BatteryStatus status) {
    switch (status) {
    case BatteryStatus::Charging:
        return ChargeStatus::Charging;
    case BatteryStatus::Discharging:
        return ChargeStatus::Discharging;
    case BatteryStatus::Full:
        return ChargeStatus::Full;
    case BatteryStatus::NotCharging:
        return ChargeStatus::NotCharging;
    case BatteryStatus::Other:
        break;
    }
    return std::nullopt;
}

std::optional<ChargeBehaviour> readChargeBehaviour(int dirFd) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> text = readAttribute(dirFd, "charge_behaviour", buffer);
    return text ? parseChargeBehaviour(*text) : std::nullopt;
}

// Both values of a now/full pair, or nothing when either is missing.
std::optional<std::pair<std::int64_t, std::int64_t>> readPair(int dirFd, const char* now, const char* full) {
    const std::optional<std::int64_t> nowValue = readNumber(dirFd, now);
    if (!nowValue)
        return std::nullopt;
    const std::optional<std::int64_t> fullValue = readNumber(dirFd, full);
    if (!fullValue)
        return std::nullopt;
    return std::pair(*nowValue, *fullValue);
}

std::int64_t clampToInt32(std::int64_t value) {
    return std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                    std::numeric_limits<std::int32_t>::max());
}

std::uint64_t magnitudeOf(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// floor(numerator * 1000 / denominator) without overflow, saturated well above the 32-bit range
// (the caller clamps anyway). denominator must be non-zero.
std::uint64_t scaledQuotient(std::uint64_t numerator, std::uint64_t denominator) {
    constexpr std::uint64_t kSaturated = std::uint64_t{1} << 40;
    const std::uint64_t quotient = numerator / denominator;
    const std::uint64_t remainder = numerator % denominator;
    if (quotient >= kSaturated / 1000)
        return kSaturated;
    std::uint64_t fraction;
    if (remainder <= std::numeric_limits<std::uint64_t>::max() / 1000)
        fraction = remainder * 1000 / denominator;
    else // only for absurd voltages (> 1.8e16 µV); off by at most one there
        fraction = remainder / (denominator / 1000);
    return quotient * 1000 + fraction;
}

// A charge given only in percent, as a pair whose charge arithmetic gives that percentage
// back. p out of 100 would not: its 32-bit float quotient falls just below p / 100 for half of
// the values, and truncating it then shows one percent less (96 gives 95). (100p + 1) out of
// 10001 lies above p / 100 by (100 - p) / 1000100: enough to survive the float rounding,
// exactly 1 at 100%, and too little to move the icon's level. Values outside 0-100 are clamped.
std::pair<std::int64_t, std::int64_t> chargeOfPercent(std::int64_t percent) {
    constexpr std::int64_t kScale = 100;
    constexpr std::int64_t kFull = 100 * kScale + 1;
    return {std::clamp<std::int64_t>(percent, 0, 100) * kScale + 1, kFull};
}

struct ExternalPower {
    bool supplyExists = false;
    bool supplyOnline = false;
};

// The power in or out in milliwatts, without its sign: the driver's power_now, else voltage
// times current. Nothing when neither is known, or when the driver says 0 (which drivers also
// say when they do not measure it).
std::optional<std::int64_t> powerDraw(std::optional<std::int64_t> microwatts, std::optional<std::int64_t> microvolts,
                                      std::optional<std::int64_t> microamps) {
    constexpr double kMost = std::numeric_limits<std::int32_t>::max();
    double milliwatts;
    if (microwatts)
        milliwatts = static_cast<double>(magnitudeOf(*microwatts)) / 1e3;
    else if (microvolts && microamps) // µV × µA is pW; a double holds any product of the two
        milliwatts = static_cast<double>(magnitudeOf(*microvolts)) * static_cast<double>(magnitudeOf(*microamps)) / 1e9;
    else
        return std::nullopt;
    const auto whole = static_cast<std::int64_t>(std::min(milliwatts, kMost));
    if (whole == 0)
        return std::nullopt;
    return whole;
}

// The energy now, when full and as designed in mWh: µWh as the kernel gives them, or, for a
// battery that counts charge (µAh), the charge times the voltage now. Negative or garbled
// values are left out.
void setEnergies(BatteryRecord& record, std::pair<std::int64_t, std::int64_t> charge,
                 std::optional<std::int64_t> design, std::optional<std::int64_t> chargeMicrovolts) {
    const auto milliwattHours = [&](std::int64_t value) -> std::optional<std::int64_t> {
        if (value < 0)
            return std::nullopt;
        if (!chargeMicrovolts)
            return value / 1000;
        if (*chargeMicrovolts <= 0)
            return std::nullopt;
        // µAh × µV is pWh; a double holds the product of any two such values closely enough.
        return static_cast<std::int64_t>(
            std::min(static_cast<double>(value) * static_cast<double>(*chargeMicrovolts) / 1e9, 9e15));
    };
    const auto set = [&](std::string_view key, std::optional<std::int64_t> value) {
        if (value)
            if (const std::optional<std::int64_t> energy = milliwattHours(*value))
                record.add(key, *energy);
    };
    set(kEnergyNowKey, charge.first);
    set(kEnergyFullKey, charge.second);
    set(kEnergyDesignKey, design);
}

BatteryRecord readBattery(int dirFd, const ExternalPower& external, const SysfsPowerService::SeldomValues& extras) {
    const BatteryStatus status = readStatus(dirFd);
    BatteryRecord record;

    // Laptops without a charger supply only tell through the battery's own status.
    const bool statusSaysCharger = status == BatteryStatus::Charging || status == BatteryStatus::Full ||
                                   status == BatteryStatus::NotCharging;
    const std::optional<std::int64_t> present = readNumber(dirFd, "present");
    std::int64_t flags = 0;
    if (external.supplyOnline || (!external.supplyExists && statusSaysCharger))
        flags |= kFlagChargerConnected;
    if (status == BatteryStatus::Charging)
        flags |= kFlagCharging;
    if (!present || *present == 1) // no `present` file: the battery is fixed in place
        flags |= kFlagBatteryInstalled;
    record.add("Flags", flags);
    if (const std::optional<ChargeStatus> known = chargeStatusOf(status))
        record.add(kChargeStatusKey, static_cast<std::int64_t>(*known));

    std::optional<std::int64_t> design = extras.energyFullDesign;
    auto charge = readPair(dirFd, "energy_now", "energy_full");
    const bool chargeIsEnergy = charge.has_value();
    if (!charge) {
        charge = readPair(dirFd, "charge_now", "charge_full");
        design = extras.chargeFullDesign;
    }
    const std::optional<std::int64_t> microvolts = readNumber(dirFd, "voltage_now");
    if (charge) {
        if (chargeIsEnergy || microvolts)
            setEnergies(record, *charge, design, chargeIsEnergy ? std::nullopt : microvolts);
        // Some firmware reports more charge now than when full; such a battery is full, so
        // the charge never reads above 100%.
        record.add("Current", clampToInt32(charge->first));
        record.add("Capacity", clampToInt32(std::max(charge->first, charge->second)));
        record.add(kFullCapacityKey, charge->second);
        if (design)
            record.add(kDesignCapacityKey, *design);
    } else if (const std::optional<std::int64_t> percent = readNumber(dirFd, "capacity")) {
        const auto [current, capacity] = chargeOfPercent(*percent);
        record.add("Current", current);
        record.add("Capacity", capacity);
    }
    if (extras.cycleCount)
        record.add(kCycleCountKey, *extras.cycleCount);
    if (extras.chargeLimit)
        record.add(kChargeLimitKey, *extras.chargeLimit);
    if (extras.chargeStart)
        record.add(kChargeStartKey, *extras.chargeStart);
    if (extras.chargeBehaviour)
        record.add(kChargeBehaviourKey, *extras.chargeBehaviour);

    if (microvolts)
        record.add("Voltage", clampToInt32(*microvolts / 1000));

    std::optional<std::int64_t> milliamps;
    std::optional<std::int64_t> microwatts;
    const std::optional<std::int64_t> microamps = readNumber(dirFd, "current_now");
    if (microamps) {
        milliamps = *microamps / 1000;
    } else {
        microwatts = readNumber(dirFd, "power_now");
        if (microwatts && microvolts && *microvolts != 0) {
            // µW / µV is amperes; the result is below 2^40, so it fits int64 with its sign.
            const auto magnitude =
                static_cast<std::int64_t>(scaledQuotient(magnitudeOf(*microwatts), magnitudeOf(*microvolts)));
            milliamps = (*microwatts < 0) != (*microvolts < 0) ? -magnitude : magnitude;
        }
    }
    if (milliamps) {
        // Drivers disagree on the sign; the status does not. Other states keep the driver's sign.
        const std::int64_t magnitude = *milliamps < 0 ? -*milliamps : *milliamps;
        if (status == BatteryStatus::Discharging)
            milliamps = -magnitude;
        else if (status == BatteryStatus::Charging)
            milliamps = magnitude;
        record.add("Amperage", clampToInt32(*milliamps));
    }
    if (const std::optional<std::int64_t> milliwatts = powerDraw(microwatts, microvolts, microamps))
        record.add(kPowerDrawKey, *milliwatts);
    return record;
}

} // namespace

// What the supply in `dirFd` is, or nothing while its type cannot be read.
std::optional<SysfsPowerService::SupplyKind> SysfsPowerService::classifySupply(int dirFd) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> type = readAttribute(dirFd, "type", buffer);
    if (!type)
        return std::nullopt;
    if (*type == "Battery") {
        // A mouse or headset reports its own battery with scope "Device": not the laptop's.
        return attributeIs(dirFd, "scope", "Device") ? SupplyKind::Peripheral : SupplyKind::Battery;
    }
    if (std::find(kExternalSupplyTypes.begin(), kExternalSupplyTypes.end(), *type) !=
        kExternalSupplyTypes.end())
        return SupplyKind::External;
    return SupplyKind::Other;
}

void SysfsPowerService::refreshSeldomValues(int dirFd, SeldomValues& values) {
    values.energyFullDesign = readNumber(dirFd, "energy_full_design");
    values.chargeFullDesign = values.energyFullDesign ? std::nullopt : readNumber(dirFd, "charge_full_design");
    values.cycleCount = readNumber(dirFd, "cycle_count");
    values.chargeLimit = readNumber(dirFd, "charge_control_end_threshold");
    values.chargeStart = readNumber(dirFd, "charge_control_start_threshold");
    values.chargeBehaviour.reset();
    if (const std::optional<ChargeBehaviour> behaviour = readChargeBehaviour(dirFd))
        values.chargeBehaviour = static_cast<std::int64_t>(*behaviour);
    values.readsUntilRefresh = kSeldomReadInterval;
}

SysfsPowerService::SysfsPowerService(std::string root) : m_root(std::move(root)) {}

std::string SysfsPowerService::defaultRoot() {
    const char* fromEnvironment = std::getenv("VOLTARO_POWER_SUPPLY_ROOT");
    if (fromEnvironment != nullptr && *fromEnvironment != '\0')
        return fromEnvironment;
    return kKernelRoot;
}

void SysfsPowerService::listRoot(DIR* root) {
    // The entries' strings are reused from poll to poll, so a settled folder allocates nothing.
    std::size_t count = 0;
    while (const dirent* entry = ::readdir(root)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        if (count == m_entries.size())
            m_entries.emplace_back();
        m_entries[count].name.assign(name);
        m_entries[count].inode = entry->d_ino;
        ++count;
    }
    m_entries.resize(count);
    std::sort(m_entries.begin(), m_entries.end(),
              [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

bool SysfsPowerService::refreshSupplies() {
    const std::unique_ptr<DIR, DirCloser> root(::opendir(m_root.c_str()));
    if (!root) {
        m_supplies.clear();
        m_peripheralCount = 0;
        return false;
    }
    listRoot(root.get());
    const auto sameSupply = [](const Entry& entry, const Supply& supply) {
        return entry.name == supply.name && entry.inode == supply.inode;
    };
    if (std::equal(m_entries.begin(), m_entries.end(), m_supplies.begin(), m_supplies.end(), sameSupply))
        return true;

    // Both lists are sorted by name: walk them together, keeping the supplies still there.
    std::vector<Supply> supplies;
    supplies.reserve(m_entries.size());
    auto known = m_supplies.begin();
    for (const Entry& entry : m_entries) {
        while (known != m_supplies.end() && known->name < entry.name)
            ++known;
        if (known != m_supplies.end() && sameSupply(entry, *known)) {
            supplies.push_back(std::move(*known));
            ++known;
            continue;
        }
        // Entries are symlinks to the device; a supply that vanished simply fails to open. An
        // entry that cannot be sorted out yet (no type file so far) is looked at next poll.
        FileDescriptor directory(
            ::openat(::dirfd(root.get()), entry.name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!directory.isValid())
            continue;
        const std::optional<SupplyKind> kind = classifySupply(directory.get());
        if (!kind)
            continue;
        if (*kind == SupplyKind::Other)
            directory = FileDescriptor(); // nothing will be read from it
        SysfsPeripheralDescription peripheral;
        if (*kind == SupplyKind::Peripheral)
            peripheral = describePeripheral(directory.get(), entry.name);
        supplies.push_back({entry.name, entry.inode, std::move(directory), *kind, {}, std::move(peripheral)});
    }
    m_supplies = std::move(supplies);
    m_peripheralCount = static_cast<std::size_t>(std::count_if(
        m_supplies.begin(), m_supplies.end(), [](const Supply& supply) { return supply.kind == SupplyKind::Peripheral; }));
    return true;
}

std::optional<BatteryList> SysfsPowerService::copyBatteryInfo() {
    if (!refreshSupplies())
        return std::nullopt;

    // The charger state needs every supply before any battery record can be written.
    ExternalPower external;
    std::size_t batteryCount = 0;
    for (const Supply& supply : m_supplies) {
        if (supply.kind == SupplyKind::Battery) {
            ++batteryCount;
        } else if (supply.kind == SupplyKind::External) {
            external.supplyExists = true;
            // 1 is "online, fixed", 2 "online, programmable"; both supply power.
            if (!external.supplyOnline && readNumber(supply.directory.get(), "online").value_or(0) > 0)
                external.supplyOnline = true;
        }
    }
    if (batteryCount == 0)
        return std::nullopt;

    BatteryList list;
    list.reserve(batteryCount);
    for (Supply& supply : m_supplies) {
        if (supply.kind != SupplyKind::Battery)
            continue;
        SeldomValues& seldom = supply.seldom;
        if (seldom.readsUntilRefresh == 0)
            refreshSeldomValues(supply.directory.get(), seldom);
        --seldom.readsUntilRefresh;
        list.emplace_back(readBattery(supply.directory.get(), external, seldom));
    }
    return list;
}

void SysfsPowerService::readPeripherals(PeripheralList& into) {
    into.clear();
    if (m_peripheralCount == 0) // the usual case: no peripheral, nothing to read
        return;
    for (const Supply& supply : m_supplies) {
        if (supply.kind != SupplyKind::Peripheral)
            continue;
        if (into.size() == kMostPeripherals)
            break;
        if (std::optional<PeripheralBattery> battery = readPeripheral(supply.directory.get(), supply.peripheral))
            into.push_back(std::move(*battery));
    }
}

} // namespace voltaro
