#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace voltaro {

// System power messages the program tells apart.
inline constexpr std::uint32_t kMessageSystemWillSleep = 0xE0000280;
inline constexpr std::uint32_t kMessageSystemHasPoweredOn = 0xE0000300;

// Receives the system's power messages on the main thread.
class PowerNotificationHandler {
public:
    virtual ~PowerNotificationHandler() = default;
    // `messageArgument` identifies the message; hand it back to allowPowerChange().
    virtual void callback(std::uint32_t messageType, std::uintptr_t messageArgument) = 0;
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
