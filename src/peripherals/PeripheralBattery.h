#pragma once

#include "battery/BatteryReading.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// The battery of a mouse, keyboard, headset or other device: never part of the laptop's
// charge. `identity` tells the same device apart from others across sources and reconnects
// (a kernel supply comes back under a new name each time), so it is made of what the device
// says of itself, not of where it was found.
struct PeripheralBattery {
    std::string identity;
    SupplyKind kind = SupplyKind::Other;
    std::string name; // never empty
    std::int32_t percent = 0; // 0 to 100
    bool charging = false;    // charging or full on its charger

    bool operator==(const PeripheralBattery&) const = default;
};

using PeripheralList = std::vector<PeripheralBattery>;

// At most this many peripherals are read and shown: more is garbage, and reading it would
// cost every poll.
constexpr std::size_t kMostPeripherals = 32;

// The identity of a device from what it tells: a serial that is a Bluetooth address stands
// for the device whatever source found it ("mac:aa:bb:..."); another serial goes with the
// model; without a serial, the manufacturer and model; without those, `fallback` (where the
// device was found), which holds only until it reconnects.
std::string peripheralIdentity(std::string_view model, std::string_view serial, std::string_view manufacturer,
                               std::string_view fallback);

// The identity of a Bluetooth device from its address ("AA:BB:CC:DD:EE:FF").
std::string bluetoothIdentity(std::string_view address);

// The kind of a Bluetooth device from the icon name its daemon gives it: "input-mouse",
// "input-keyboard", "audio-headset" and "audio-headphones"; anything else is Other.
SupplyKind kindOfBluetoothIcon(std::string_view icon);

// The charge a coarse level stands for, as the desktops' power daemon maps the kernel's
// capacity_level: Full 100, High 70, Normal 55, Low 10, Critical 5; nothing for "Unknown" and
// anything else.
std::optional<std::int32_t> percentOfCapacityLevel(std::string_view level);

// One list from several sources: the first source to name an identity wins, later entries
// of the same identity are dropped; sorted by name then identity so that the order does not
// follow the kernel's numbering; at most kMostPeripherals.
PeripheralList mergedPeripherals(const PeripheralList& first, const PeripheralList& second);

} // namespace voltaro
