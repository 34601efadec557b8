/*
 * Checks the Qt timers behind PollTimer. A repeating timer keeps firing until it is invalidated. A
 * single shot fires once, may be destroyed from inside its own callback, and does nothing if
 * destroyed before it fires. The tests spin the event loop with processEventsUntil instead of
 * sleeping.
 */
#include "QtPollTimer.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include "QtTestSupport.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {


TEST(QtPollTimerTest, RepeatsUntilInvalidated) {
    QtTimerFactory factory;
    int ticks = 0;
    auto timer = factory.scheduledTimer(std::chrono::milliseconds(1), [&] { ++ticks; });
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return ticks >= 3; }));
    timer->invalidate();
    const int stoppedAt = ticks;
    // One more pass of the event loop after invalidate must not add a tick.
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtPollTimerTest, ASingleShotFiresOnceAndMayBeDroppedFromItsOwnCallOrBefore) {
    QtTimerFactory factory;
    int fired = 0;
    std::unique_ptr<PollTimer> timer;
    timer = factory.singleShotTimer(std::chrono::milliseconds(1), [&] {
        ++fired;
        timer.reset(); // as the code that started it does when it is done
    });
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(processEventsUntil([&] { return fired == 1; }));
    EXPECT_EQ(timer, nullptr);

    int cancelled = 0;
    auto dropped = factory.singleShotTimer(std::chrono::milliseconds(1), [&] { ++cancelled; });
    dropped.reset();
    auto later = factory.singleShotTimer(std::chrono::milliseconds(20), [&] { ++fired; });
    ASSERT_TRUE(processEventsUntil([&] { return fired == 2; }));
    EXPECT_EQ(cancelled, 0);
    // Runs the loop for 100 ms with nothing to wait for, giving any second firing the chance to
    // happen.
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(fired, 2) << "a single shot fired again";
}

} // namespace
} // namespace voltaro
