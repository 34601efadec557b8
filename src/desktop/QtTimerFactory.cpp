#include "QtTimerFactory.h"

#include <QTimer>

namespace voltaro {

namespace {

class QtRepeatingTimer final : public Timer {
public:
    QtRepeatingTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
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

// A one-shot QTimer. Its handle may be dropped from within the call it makes, so the QTimer
// goes with deleteLater(), never while it is still emitting.
class QtSingleShotTimer final : public Timer {
public:
    QtSingleShotTimer(std::chrono::milliseconds delay, std::function<void()> fire) : m_timer(new QTimer) {
        m_timer->setSingleShot(true);
        m_timer->setTimerType(Qt::CoarseTimer);
        m_timer->setInterval(delay);
        QObject::connect(m_timer, &QTimer::timeout, [fire = std::move(fire)] { fire(); });
        m_timer->start();
    }
    ~QtSingleShotTimer() override {
        m_timer->stop();
        m_timer->deleteLater();
    }
    bool isActive() const { return m_timer->isActive(); }
    void invalidate() override { m_timer->stop(); }
    // A single shot is not paused: it fires or is dropped.
    void setPaused(bool) override {}

private:
    QTimer* m_timer;
};

// The timer, started, or null when Qt could not start it (no timer left).
template <typename Timer> std::unique_ptr<Timer> started(std::chrono::milliseconds interval, std::function<void()> call) {
    auto timer = std::make_unique<Timer>(interval, std::move(call));
    if (!timer->isActive())
        return nullptr;
    return timer;
}

} // namespace

std::unique_ptr<Timer> QtTimerFactory::singleShotTimer(std::chrono::milliseconds delay,
                                                           std::function<void()> fire) {
    return started<QtSingleShotTimer>(delay, std::move(fire));
}

std::unique_ptr<Timer> QtTimerFactory::scheduledTimer(std::chrono::milliseconds interval,
                                                          std::function<void()> tick) {
    return started<QtRepeatingTimer>(interval, std::move(tick));
}

} // namespace voltaro
