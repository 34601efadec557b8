#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace voltaro {

// The system power messages the program tells apart.
enum class PowerEvent {
    SystemWillSleep,    // the machine is about to sleep: whatever must be on disk goes now
    SystemHasPoweredOn, // the machine has woken up
    Other,              // anything else the system says: acknowledged, nothing more
};

// Receives the system's power messages on the main thread.
class PowerNotificationHandler {
public:
    virtual ~PowerNotificationHandler() = default;
    // `messageArgument` identifies the message; hand it back to allowPowerChange().
    virtual void callback(PowerEvent event, std::uintptr_t messageArgument) = 0;
};

// The source of sleep and wake messages.
class PowerNotifications {
public:
    virtual ~PowerNotifications() = default;
    // Starts delivering messages to `handler`; false when the system offers none.
    virtual bool registerForSystemPower(PowerNotificationHandler& handler) = 0;
    // Acknowledges one message: the system need not wait for us any longer.
    virtual void allowPowerChange(std::uintptr_t messageArgument) = 0;
    virtual void deregisterForSystemPower() = 0;
};

} // namespace voltaro
