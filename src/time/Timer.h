#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace voltaro {

// A timer on the main event loop, repeating or firing once. Destroying it stops it.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void invalidate() = 0;
    // A paused timer does not tick; resuming starts a whole new interval.
    virtual void setPaused(bool paused) = 0;
};

class TimerFactory {
public:
    virtual ~TimerFactory() = default;
    // A started repeating timer that calls `tick` every `interval`, or null when none can be made.
    virtual std::unique_ptr<Timer> scheduledTimer(std::chrono::milliseconds interval,
                                                      std::function<void()> tick) = 0;
    // A started timer that calls `fire` once, `delay` from now, or null when none can be made.
    // Invalidating or destroying it first keeps it from firing; destroying it from within
    // `fire` is safe. Nothing wakes the program for it once it has fired.
    virtual std::unique_ptr<Timer> singleShotTimer(std::chrono::milliseconds delay,
                                                       std::function<void()> fire) = 0;
};

} // namespace voltaro
