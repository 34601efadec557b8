#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The most a kernel uevent message may take: the kernel keeps a message's fields within 2 KB
// and puts the header ("action@devpath") before them. Anything longer is not one of its.
inline constexpr std::size_t kMaxUeventBytes = 4096;

// One message of the kernel about a power supply (a charger plugged or pulled, a battery's
// charge or status changed).
struct PowerSupplyUevent {
    std::string action;     // "change", "add", "remove", "online", "offline", ...
    std::string devicePath; // "/devices/.../power_supply/AC"
    std::string supplyName; // POWER_SUPPLY_NAME, empty when the message has none

    bool operator==(const PowerSupplyUevent&) const = default;
};

// Reads one datagram of the kernel's uevent socket: "action@devpath\0", then "KEY=VALUE\0"
// fields, each ended by a NUL. Only a whole, well-formed message of the power_supply
// subsystem is taken: nothing for an empty or oversized datagram, one not ended by a NUL, an
// empty field or a field without "=", an unknown action, a header that disagrees with the
// ACTION and DEVPATH fields, a repeated ACTION, DEVPATH or SUBSYSTEM, another subsystem, and
// the udev daemon's own format ("libudev\0" header).
std::optional<PowerSupplyUevent> parsePowerSupplyUevent(std::string_view bytes);

} // namespace voltaro
