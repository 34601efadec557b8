#pragma once

#include "HistorySample.h"
#include "battery/BatteryReading.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// What the controller tells the kept history: each sample the poll takes, sleep and wake, and
// the quit. Every call returns once the record is written; only the syncs wait for the disk.
class HistoryRecorder {
public:
    virtual ~HistoryRecorder() = default;
    // The poll's sample step: a reading of an installed battery, at `time` (seconds since 1970).
    virtual void recordSample(const BatteryReading& reading, std::int64_t time) = 0;
    // The machine is about to sleep: the charge now, and everything kept on disk before the
    // sleep is allowed.
    virtual void systemWillSleep(const std::optional<BatteryReading>& reading, std::int64_t time) = 0;
    // The machine woke: the sleep is kept with the charge either side.
    virtual void systemDidWake(const std::optional<BatteryReading>& reading, std::int64_t time) = 0;
    // The program quits: everything kept on disk.
    virtual void flush() = 0;
};

// Who hears of a kept sleep: the tray's line and the sleep-drain notice.
class SleepListener {
public:
    virtual ~SleepListener() = default;
    // `sleep` is the last one kept; `justWoken` is false for one found in the store at launch.
    virtual void sleepKept(const HistorySleep& sleep, bool justWoken) = 0;
};

} // namespace voltaro
