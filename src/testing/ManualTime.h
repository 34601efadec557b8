#pragma once

#include "time/Clock.h"
#include "time/Timer.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace voltaro {

// Time that moves only when a test says so: one clock and the timers that run on it, so that
// the clock and the timers always agree. advance() moves time on and fires every timer that
// falls due on the way, in the order they fall due, with the clock standing at each one's
// moment while it fires; fire() moves time to the repeating timers' next ticks; jump() is a
// machine asleep: the clock moves on, nothing fires, and the timers' next ticks move with it.
class ManualTime final : public Clock, public TimerFactory {
public:
    // The clock starts at 2026-12-11 05:56:03 UTC unless told otherwise.
    explicit ManualTime(Date start = Date(std::chrono::seconds(1796968563)));
    ~ManualTime() override;

    Date now() const override { return m_now; }

    std::unique_ptr<Timer> scheduledTimer(std::chrono::milliseconds interval, std::function<void()> tick) override;
    std::unique_ptr<Timer> singleShotTimer(std::chrono::milliseconds delay, std::function<void()> fire) override;

    // Moves time on by `by`, firing every timer that falls due (those a firing starts included).
    void advance(std::chrono::milliseconds by);
    // Moves time on to the next tick of the repeating timers, `count` times over: `count` polls.
    void fire(int count = 1);
    // The machine slept for `by`: the clock moves on and no timer fires or comes closer.
    void jump(std::chrono::milliseconds by);
    // Sets the clock to `date` as jump() would move it.
    void set(Date date) { jump(std::chrono::duration_cast<std::chrono::milliseconds>(date - m_now)); }

    // When set, no timer can be made, as on a system out of timers.
    void setFailing(bool failing) { m_failing = failing; }

    // The repeating timers' intervals, of those not stopped, in the order they were made.
    std::vector<std::chrono::milliseconds> repeatingIntervals() const;
    // Single-shot timers started and neither fired nor stopped yet, and how many were started.
    std::size_t pendingSingleShots() const;
    std::size_t singleShotsStarted() const { return m_singleShotsStarted; }

    struct Entry;

private:
    std::shared_ptr<Entry> nextDue(Date end) const;

    Date m_now;
    std::vector<std::shared_ptr<Entry>> m_entries;
    std::size_t m_singleShotsStarted = 0;
    bool m_failing = false;
};

} // namespace voltaro
