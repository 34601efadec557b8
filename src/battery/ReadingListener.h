#pragma once

#include "BatteryReading.h"
#include "time/Date.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// Why the controller read the batteries.
enum class ReadingCause {
    Launch,           // the launch's own reading, before the first poll
    Poll,             // the 5-second poll
    PowerSupplyEvent, // the kernel said a power supply changed
    Wake,             // the machine woke up
};

// What the controller knew when it acted on a reading.
struct ReadingContext {
    ReadingCause cause = ReadingCause::Poll;
    Date time{};
    // Seconds on battery, counted by the polls; -1 while not on battery.
    std::int32_t runningTime = -1;
};

// Told of every reading the controller has acted on: its icon and log lines are done, and
// its state (the time on battery) is that of this reading.
class ReadingListener {
public:
    virtual ~ReadingListener() = default;
    // `reading` is nothing when there was no battery information.
    virtual void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) = 0;
};

} // namespace voltaro
