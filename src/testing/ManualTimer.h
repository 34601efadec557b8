#pragma once

#include "PollTimer.h"

#include <vector>

namespace voltaro {

// Timers that tick only when told to: tests fire them by hand instead of sleeping. Repeating
// timers tick with fire(); single-shot timers wait for elapse() to pass their delay.
class ManualTimerFactory final : public TimerFactory {
public:
    struct Timer {
        std::chrono::milliseconds interval{0};
        std::function<void()> tick;
        bool valid = true;
        bool paused = false;
    };

    std::unique_ptr<PollTimer> scheduledTimer(std::chrono::milliseconds interval,
                                              std::function<void()> tick) override;
    std::unique_ptr<PollTimer> singleShotTimer(std::chrono::milliseconds delay,
                                               std::function<void()> fire) override;

    // When set, both kinds answer null, as a system out of timers would.
    void setFailing(bool failing) { m_failing = failing; }

    // Fires every valid repeating timer `count` times.
    void fire(int count = 1);
    const std::vector<std::shared_ptr<Timer>>& timers() const { return m_timers; }

    // Lets `time` pass for the single-shot timers: each valid one whose delay has run out by
    // then fires, the earliest first, each once. A timer started by one that fires counts its
    // delay from that moment.
    void elapse(std::chrono::milliseconds time);
    // Single-shot timers that have neither fired nor been invalidated.
    int pendingSingleShots() const;

private:
    struct SingleShot {
        std::chrono::milliseconds due{0};
        std::shared_ptr<Timer> timer;
    };

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<SingleShot> m_singleShots;
    std::chrono::milliseconds m_now{0};
    bool m_failing = false;
};

} // namespace voltaro
