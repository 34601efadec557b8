#pragma once

#include "system/FileDescriptor.h"
#include "SysfsPeripherals.h"
#include "battery/PowerService.h"
#include "peripherals/PeripheralSource.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <dirent.h>
#include <sys/types.h>

namespace voltaro {

// Battery records from the kernel's power_supply class (one directory per supply, one small
// text file per attribute). Every poll reads the attributes afresh. What kind of supply a
// directory is does not change while it exists, so the supplies are sorted out once and their
// directories kept open; each poll only lists the root to notice supplies that came, went or
// were replaced (a new directory under the same name has a new inode).
//
// Besides the charge, status, voltage and current, a record holds the power drawn (from the
// files a poll reads anyway) and, for the health and the charge limit, the design capacity,
// the cycle count and the charge limit. Those three change seldom (a cycle takes a day, a limit
// is set by hand): they are read when a battery is first seen and then every
// kSeldomReadInterval-th read, not at every poll.
//
// Supplies with scope "Device" (a mouse's or a headset's battery) never count toward the
// laptop's: they are described once when first seen and read only when asked for
// peripherals, from the supplies the last listing found.
class SysfsPowerService final : public PowerService, public PeripheralSource {
public:
    static constexpr unsigned kSeldomReadInterval = 60; // five minutes of polls

    // A battery's seldom-changing values, as last read.
    struct SeldomValues {
        std::optional<std::int64_t> energyFullDesign;
        std::optional<std::int64_t> chargeFullDesign;
        std::optional<std::int64_t> cycleCount;
        std::optional<std::int64_t> chargeLimit;
        std::optional<std::int64_t> chargeStart;
        std::optional<std::int64_t> chargeBehaviour; // a ChargeBehaviour, where the kernel names one
        unsigned readsUntilRefresh = 0;
    };

    explicit SysfsPowerService(std::string root);

    // $VOLTARO_POWER_SUPPLY_ROOT when set and non-empty (a simulated battery), else the kernel's tree.
    static std::string defaultRoot();

    // One record per laptop battery, in supply-name order; nothing when the root cannot be
    // read or holds no laptop battery.
    std::optional<BatteryList> copyBatteryInfo() override;
    // The Device-scope supplies found by the last copyBatteryInfo().
    void readPeripherals(PeripheralList& into) override;

private:
    enum class SupplyKind { Other, Battery, External, Peripheral };
    struct Supply {
        std::string name;
        ino_t inode = 0;
        FileDescriptor directory;
        SupplyKind kind = SupplyKind::Other;
        SeldomValues seldom;
        SysfsPeripheralDescription peripheral; // for a Peripheral only
    };
    struct Entry {
        std::string name;
        ino_t inode = 0;
    };

    static std::optional<SupplyKind> classifySupply(int dirFd);
    static void refreshSeldomValues(int dirFd, SeldomValues& values);
    // Brings m_supplies in line with the root's entries; false when the root cannot be read.
    bool refreshSupplies();
    // Reads the root's entries into m_entries, sorted by name.
    void listRoot(DIR* root);

    std::string m_root;
    std::vector<Supply> m_supplies; // sorted by name
    // Kept between polls so that listing the root allocates nothing once it has settled.
    std::vector<Entry> m_entries;
    std::size_t m_peripheralCount = 0;
};

} // namespace voltaro
