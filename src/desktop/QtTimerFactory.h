#pragma once

#include "time/Timer.h"

namespace voltaro {

// Timers on the Qt event loop. The poll needs no precision, so its repeating timers are very
// coarse: the system may batch their wake-ups with others. Single shots (the read after a
// kernel message, a step of the countdown before the critical action) are coarse too: within
// 5 % of their delay, close enough for a person's seconds.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<Timer> scheduledTimer(std::chrono::milliseconds interval,
                                              std::function<void()> tick) override;
    std::unique_ptr<Timer> singleShotTimer(std::chrono::milliseconds delay,
                                               std::function<void()> fire) override;
};

} // namespace voltaro
