#pragma once

#include "PollTimer.h"

#include <vector>

namespace voltaro {

// Timers that tick only when told to: tests fire them by hand instead of sleeping. Repeating
// timers tick at fire(); single-shot timers fire when advance() has moved the factory's own
// clock past their delay.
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
    std::unique_ptr<PollTimer> singleShotTimer(std::chrono::milliseconds delay, std::function<void()> fire) override;

    // When set, scheduledTimer() answers null, as a system out of timers would.
    void setFailing(bool failing) { m_failing = failing; }

    // Fires every valid repeating timer `count` times.
    void fire(int count = 1);
    const std::vector<std::shared_ptr<Timer>>& timers() const { return m_timers; }

    // Moves the clock of the single-shot timers on by `by`, firing each one that falls due, in
    // the order they fall due (those a firing starts included).
    void advance(std::chrono::milliseconds by);
    // The single-shot timers' clock: how far advance() has moved it in all.
    std::chrono::milliseconds now() const { return m_now; }
    // Single-shot timers started and neither fired nor cancelled yet.
    std::size_t pendingSingleShots() const;
    // How many single-shot timers were started in all.
    std::size_t singleShotsStarted() const { return m_singleShotsStarted; }

private:
    struct SingleShot {
        std::chrono::milliseconds due{0};
        std::shared_ptr<Timer> timer;
    };

    std::vector<std::shared_ptr<Timer>> m_timers;
    std::vector<SingleShot> m_singleShots;
    std::chrono::milliseconds m_now{0};
    std::size_t m_singleShotsStarted = 0;
    bool m_failing = false;
};

} // namespace voltaro
