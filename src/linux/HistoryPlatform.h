#pragma once

#include "history/HistorySample.h"

#include <optional>
#include <string>

namespace voltaro {

// What the kept history reads of the system besides the batteries' readings, seldom: at a
// sleep, after launch and after a wake.

// The sleep mode in use, from /sys/power/mem_sleep ($VOLTARO_MEM_SLEEP_FILE in its place when
// set, for a simulated machine).
SleepMode readSleepMode();

// The model and serial number of the first laptop battery under the power-supply root
// ("model\nserial"); nothing when neither is there.
std::optional<std::string> readBatteryIdentity(const std::string& powerSupplyRoot);

} // namespace voltaro
