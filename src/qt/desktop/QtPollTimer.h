#pragma once

#include "PollTimer.h"

namespace voltaro {

// Timers on the Qt event loop. The poll needs no precision, so its repeating timers are
// coarse: the system may batch their wake-ups with others. A single-shot timer counts a
// person's seconds (the countdown before the critical action), so it keeps to the 5% that
// a coarse timer allows too.
class QtTimerFactory final : public TimerFactory {
public:
    std::unique_ptr<PollTimer> scheduledTimer(std::chrono::milliseconds interval,
                                              std::function<void()> tick) override;
    std::unique_ptr<PollTimer> singleShotTimer(std::chrono::milliseconds delay,
                                               std::function<void()> fire) override;
};

} // namespace voltaro
