#pragma once

#include "BatteryPowerInfo.h"
#include "TimeLeftEstimator.h"

#include <optional>
#include <string>

namespace voltaro {

// The readings of the battery in use beyond the charge, voltage and amperage, as menu lines.
// A line whose data the kernel did not give, or gave garbled, is left out, never shown as 0.

// "Power: 12.3 W": what the battery gives or takes.
std::optional<std::string> powerLine(const BatteryPowerInfo& snapshot);

// "Health: 87% (412 cycles)": the full charge against the design's, at most 100 % (a new
// battery often holds a little more than its design says; that is full health, not more), with
// the charge cycles where the kernel counts them. Nothing without both capacities, or with
// either at 0 or below.
std::optional<std::string> healthLine(const BatteryPowerInfo& snapshot);

// The reading the time-left estimate follows; no flow without a battery installed.
ChargeReading chargeReadingOf(const std::optional<BatteryPowerInfo>& snapshot, Date time);

} // namespace voltaro
