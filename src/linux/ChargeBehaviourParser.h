#pragma once

#include "battery/BatteryReading.h"

#include <optional>
#include <string_view>

namespace voltaro {

// The behaviour a power supply's charge_behaviour marks as chosen: "[auto] inhibit-charge
// force-discharge" gives auto, as does the single word an older kernel writes. Nothing for
// an unclosed bracket, empty brackets or a behaviour Voltaro does not know.
std::optional<ChargeBehaviour> parseChargeBehaviour(std::string_view text);

} // namespace voltaro
