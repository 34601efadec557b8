/*
 * Raises SIGTERM, SIGINT and SIGHUP in turn and checks that each comes back as quitRequested with
 * its own number, delivered only once the event loop runs.
 */
#include "desktop/QtQuitSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace voltaro {
namespace {

TEST(QtQuitSignalsTest, TermIntAndHupBecomeQuitRequestsOnTheEventLoop) {
    QtQuitSignals quitSignals;
    ASSERT_TRUE(quitSignals.isInstalled());
    std::vector<int> received;
    QObject::connect(&quitSignals, &QtQuitSignals::quitRequested,
                     [&](int number) { received.push_back(number); });
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        ::raise(number); // the process lives on: the handler only records it
        // Nothing may arrive before events are processed. Only the last value is compared because
        // earlier numbers stay in the list.
        EXPECT_TRUE(received.empty() || received.back() != number) << "handled inside the signal handler";
        QElapsedTimer elapsed;
        elapsed.start();
        while ((received.empty() || received.back() != number) && elapsed.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        ASSERT_FALSE(received.empty());
        EXPECT_EQ(received.back(), number);
    }
}

} // namespace
} // namespace voltaro
