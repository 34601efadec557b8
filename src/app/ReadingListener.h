#pragma once

#include "BatteryPowerInfo.h"

#include <optional>

namespace voltaro {

// Why the controller read the batteries.
enum class ReadingCause {
    Launch,           // the launch's own reading, before the first poll
    Poll,             // the 5-second poll
    PowerSupplyEvent, // the kernel said a power supply changed
    Wake,             // the machine woke up
};

// Told of every reading the controller has acted on: its icon and log lines are done, and
// its state (the time on battery) is that of this reading.
class ReadingListener {
public:
    virtual ~ReadingListener() = default;
    // `snapshot` is nothing when there was no battery information.
    virtual void batteryRead(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) = 0;
};

} // namespace voltaro
