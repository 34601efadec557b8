#include "QtPollTimer.h"

#include <QTimer>

namespace voltaro {

namespace {

class QtPollTimer final : public PollTimer {
public:
    QtPollTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
        m_timer.setTimerType(Qt::VeryCoarseTimer);
        m_timer.setInterval(interval);
        QObject::connect(&m_timer, &QTimer::timeout, [tick = std::move(tick)] { tick(); });
        m_timer.start();
    }
    bool isActive() const { return m_timer.isActive(); }
    void invalidate() override {
        m_invalidated = true;
        m_timer.stop();
    }
    void setPaused(bool paused) override {
        if (paused)
            m_timer.stop();
        else if (!m_invalidated)
            m_timer.start();
    }

private:
    QTimer m_timer;
    bool m_invalidated = false;
};

// One call on the event loop. Its owner may destroy it from inside the call (a countdown
// step starts the next step's timer in place of its own): Qt keeps the call alive until it
// returns and makes no call once the context object is gone.
class QtSingleShotTimer final : public PollTimer {
public:
    QtSingleShotTimer(std::chrono::milliseconds delay, std::function<void()> fire)
        : m_context(std::make_unique<QObject>()) {
        QTimer::singleShot(delay, Qt::CoarseTimer, m_context.get(), [fire = std::move(fire)] { fire(); });
    }
    void invalidate() override { m_context.reset(); }
    // A single shot runs its time or is invalidated; there is nothing to pause.
    void setPaused(bool) override {}

private:
    std::unique_ptr<QObject> m_context;
};

} // namespace

std::unique_ptr<PollTimer> QtTimerFactory::scheduledTimer(std::chrono::milliseconds interval,
                                                          std::function<void()> tick) {
    auto timer = std::make_unique<QtPollTimer>(interval, std::move(tick));
    if (!timer->isActive())
        return nullptr;
    return timer;
}

std::unique_ptr<PollTimer> QtTimerFactory::singleShotTimer(std::chrono::milliseconds delay,
                                                           std::function<void()> fire) {
    return std::make_unique<QtSingleShotTimer>(delay, std::move(fire));
}

} // namespace voltaro
