/*
 * Hands out PollTimer objects that share a Timer record with the factory, so cancelling, pausing
 * or destroying one only sets flags the factory reads later. Repeating timers sit in one list and
 * tick only in fire(), with no notion of time. Single shots sit in a second list with a due time
 * on the factory's own millisecond clock and fire only in advance().
 */
#include "ManualTimer.h"

#include <algorithm>

namespace voltaro {

namespace {

class ManualPollTimer final : public PollTimer {
public:
    explicit ManualPollTimer(std::shared_ptr<ManualTimerFactory::Timer> timer) : m_timer(std::move(timer)) {}
    ~ManualPollTimer() override { m_timer->valid = false; }
    void invalidate() override { m_timer->valid = false; }
    // Only fire() reads paused; advance() does not, so a paused single shot still fires when it
    // falls due.
    void setPaused(bool paused) override { m_timer->paused = paused; }

private:
    std::shared_ptr<ManualTimerFactory::Timer> m_timer;
};

} // namespace

std::unique_ptr<PollTimer> ManualTimerFactory::scheduledTimer(std::chrono::milliseconds interval,
                                                              std::function<void()> tick) {
    // While failing, both kinds of timer come back null.
    if (m_failing)
        return nullptr;
    auto timer = std::make_shared<Timer>(Timer{interval, std::move(tick), true});
    m_timers.push_back(timer);
    return std::make_unique<ManualPollTimer>(std::move(timer));
}

std::unique_ptr<PollTimer> ManualTimerFactory::singleShotTimer(std::chrono::milliseconds delay,
                                                               std::function<void()> fire) {
    if (m_failing)
        return nullptr;
    // The third initializer sets valid; a single shot is known only by being in m_singleShots.
    auto timer = std::make_shared<Timer>(Timer{delay, std::move(fire), true});
    m_singleShots.push_back({m_now + delay, timer});
    ++m_singleShotsStarted;
    return std::make_unique<ManualPollTimer>(std::move(timer));
}

void ManualTimerFactory::advance(std::chrono::milliseconds by) {
    const std::chrono::milliseconds end = m_now + by;
    for (;;) {
        // Cancelled shots are purged before each pick, so one cancelled by an earlier firing never
        // fires.
        std::erase_if(m_singleShots, [](const SingleShot& shot) { return !shot.timer->valid; });
        auto next = std::min_element(m_singleShots.begin(), m_singleShots.end(),
                                     [](const SingleShot& a, const SingleShot& b) { return a.due < b.due; });
        if (next == m_singleShots.end() || next->due > end)
            break;
        m_now = next->due;
        const std::shared_ptr<Timer> timer = next->timer;
        // The shot is erased and marked invalid before its callback runs, because the callback may
        // add shots and invalidate the iterator.
        m_singleShots.erase(next);
        timer->valid = false;
        timer->tick();
    }
    m_now = end;
}

std::size_t ManualTimerFactory::pendingSingleShots() const {
    return static_cast<std::size_t>(std::count_if(m_singleShots.begin(), m_singleShots.end(),
                                                  [](const SingleShot& shot) { return shot.timer->valid; }));
}

void ManualTimerFactory::fire(int count) {
    for (int i = 0; i < count; ++i) {
        // Indexing and the copied shared_ptr stay sound if a tick adds a repeating timer; timers
        // added during a round tick in that same round.
        for (std::size_t index = 0; index < m_timers.size(); ++index) {
            auto timer = m_timers[index];
            if (timer->valid && !timer->paused)
                timer->tick();
        }
    }
}

} // namespace voltaro
