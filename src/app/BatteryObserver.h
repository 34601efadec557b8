#pragma once

#include "BatteryPowerInfo.h"

namespace voltaro {

// Hears what the controller reads: every poll's snapshot, and the wake from sleep. It is
// called inside the poll with the poll's own reading, so watching the battery costs no read
// and no wake-up of its own.
class BatteryObserver {
public:
    virtual ~BatteryObserver() = default;
    // The poll's snapshot; a poll without battery information calls nothing.
    virtual void batteryPolled(const BatteryPowerInfo& snapshot) = 0;
    // The system has woken up.
    virtual void systemDidWake() = 0;
};

} // namespace voltaro
