#pragma once

#include "peripherals/PeripheralBattery.h"

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// What does not change about a peripheral's supply while it exists: read once, when it is
// first seen.
struct SysfsPeripheralDescription {
    std::string identity;
    SupplyKind kind = SupplyKind::Other;
    std::string name;
};

// The description of the Device-scope supply in the directory `dirFd`, named `supplyName`
// in the power_supply folder. The identity comes from model_name, serial_number and
// manufacturer (the supply's name only without any of them); the name is the model, else the
// name of the input device beside the supply, else the supply's name. The kind comes from
// that input device's capabilities: relative X and Y axes make a mouse (which wins over any
// keyboard beside it), the keys Esc to D a keyboard.
SysfsPeripheralDescription describePeripheral(int dirFd, std::string_view supplyName);

// The peripheral's charge now: `capacity` from 0 to 100, else `capacity_level` mapped to a
// percentage; charging when `status` says Charging or Full. Nothing when neither tells a
// charge, or when the supply has vanished.
std::optional<PeripheralBattery> readPeripheral(int dirFd, const SysfsPeripheralDescription& description);

} // namespace voltaro
