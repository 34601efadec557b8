/*
 * Checks the timers QtTimerFactory hands out. Repeating ones tick until invalidate(), single shots
 * fire once, and invalidating or destroying a timer before it fires stops its callback. Callbacks
 * run from the Qt event loop, so each test pumps events with processEventsUntil, and a timer may
 * be replaced or destroyed from inside its own callback.
 */
#include "desktop/QtTimerFactory.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "QtTestSupport.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {


TEST(QtTimerFactoryTest, RepeatsUntilInvalidated) {
    QtTimerFactory factory;
    int ticks = 0;
    auto timer = factory.scheduledTimer(std::chrono::milliseconds(1), [&] { ++ticks; });
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return ticks >= 3; }));
    // After invalidate returns, no tick may follow, even with events still pending.
    timer->invalidate();
    const int stoppedAt = ticks;
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtTimerFactoryTest, SingleShotFiresOnceAndNotAtAllOnceInvalidated) {
    QtTimerFactory factory;
    int fired = 0;
    int cancelledFired = 0;
    auto once = factory.singleShotTimer(std::chrono::milliseconds(1), [&] { ++fired; });
    auto cancelled = factory.singleShotTimer(std::chrono::milliseconds(1), [&] { ++cancelledFired; });
    ASSERT_NE(once, nullptr);
    ASSERT_NE(cancelled, nullptr);
    cancelled->invalidate();
    // A repeating timer of 1 ms gives the single shot every chance to fire again.
    int ticks = 0;
    auto repeating = factory.scheduledTimer(std::chrono::milliseconds(1), [&] { ++ticks; });
    ASSERT_TRUE(processEventsUntil([&] { return fired >= 1 && ticks >= 20; }));
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelledFired, 0);
}

TEST(QtTimerFactoryTest, ASingleShotMayReplaceItselfFromInsideItsCall) {
    // A countdown's step starts the next step's timer in place of the one that is firing.
    QtTimerFactory factory;
    std::unique_ptr<Timer> timer;
    int steps = 0;
    // step captures itself by reference and hands a copy of itself to the new timer, so the timer
    // being replaced is destroyed while its own call runs. On the fifth step the last timer is
    // reset and nothing more is scheduled.
    std::function<void()> step = [&] {
        if (++steps < 5)
            timer = factory.singleShotTimer(std::chrono::milliseconds(1), step);
        else
            timer.reset();
    };
    timer = factory.singleShotTimer(std::chrono::milliseconds(1), step);
    ASSERT_TRUE(processEventsUntil([&] { return steps >= 5; }));
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(steps, 5);
}

TEST(QtTimerFactoryTest, ASingleShotFiresOnceAndMayBeDroppedFromItsOwnCallOrBefore) {
    QtTimerFactory factory;
    int fired = 0;
    std::unique_ptr<Timer> timer;
    timer = factory.singleShotTimer(std::chrono::milliseconds(1), [&] {
        ++fired;
        timer.reset(); // as the code that started it does when it is done
    });
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return fired == 1; }));
    EXPECT_EQ(timer, nullptr);

    int cancelled = 0;
    auto dropped = factory.singleShotTimer(std::chrono::milliseconds(1), [&] { ++cancelled; });
    // Destroying the unique_ptr before the timer fires is enough to cancel it, with no call to
    // invalidate.
    dropped.reset();
    // The 20 ms timer gives the dropped 1 ms one time to fire if it were still live.
    auto later = factory.singleShotTimer(std::chrono::milliseconds(20), [&] { ++fired; });
    ASSERT_TRUE(processEventsUntil([&] { return fired == 2; }));
    EXPECT_EQ(cancelled, 0);
    // A condition that never holds makes this run to its limit, leaving time for any repeat of a
    // single shot to show.
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(fired, 2) << "a single shot fired again";
}

} // namespace
} // namespace voltaro
