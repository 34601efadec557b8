#include "time/EventReadScheduler.h"

#include "testing/ManualTime.h"

#include <gtest/gtest.h>

#include <vector>

namespace voltaro {
namespace {

using std::chrono::milliseconds;

// A scheduler on manual timers that notes the time of each read, in ms since the start.
struct Harness {
    ManualTime timers;
    const Date start = timers.now();
    std::vector<long long> reads;
    EventReadScheduler scheduler{timers, [this] { reads.push_back(elapsed()); }};

    // Moves time on to `at`, firing what falls due on the way.
    long long elapsed() const { return std::chrono::duration_cast<milliseconds>(timers.now() - start).count(); }
    void until(long long at) { timers.advance(milliseconds(at - elapsed())); }
};

TEST(EventReadSchedulerTest, ReadsAtOnceFoldsABurstAndReadsOnceMoreASecondLater) {
    struct Case {
        const char* name;
        std::vector<long long> messages; // ms
        std::vector<long long> reads;    // ms
    };
    const Case cases[] = {
        {"one message: at once, then a second later", {0}, {0, 1000}},
        {"three within 250 ms: one read at the window's end", {0, 40, 200}, {0, 250, 1250}},
        {"one just after the window", {0, 260}, {0, 260, 1260}},
        {"a plug bouncing for a second: a read every 250 ms",
         {0, 30, 60, 100, 180, 260, 300, 420, 500, 560, 700, 880, 990},
         {0, 250, 500, 750, 1000, 2000}},
        {"two apart: each has its own follow-up", {0, 5000}, {0, 1000, 5000, 6000}},
    };
    for (const Case& c : cases) {
        Harness harness;
        for (const long long at : c.messages) {
            harness.until(at);
            harness.scheduler.messageArrived();
        }
        harness.until(10000);
        EXPECT_EQ(harness.reads, c.reads) << c.name;
        EXPECT_EQ(harness.timers.pendingSingleShots(), 0u) << c.name << ": a timer runs with nothing to do";
    }
}

TEST(EventReadSchedulerTest, StartsNoTimerUntilAMessageComesAndReadsEachMessageWithoutTimers) {
    Harness harness;
    harness.until(60000);
    EXPECT_EQ(harness.timers.singleShotsStarted(), 0u);
    EXPECT_TRUE(harness.reads.empty());

    // Without timers (none could be made) every message is read at once, with no follow-up.
    Harness failing;
    failing.timers.setFailing(true);
    for (const long long at : {0, 10, 20}) {
        failing.until(at);
        failing.scheduler.messageArrived();
    }
    failing.until(5000);
    EXPECT_EQ(failing.reads, (std::vector<long long>{0, 10, 20}));
}

} // namespace
} // namespace voltaro
