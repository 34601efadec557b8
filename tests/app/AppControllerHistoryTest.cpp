/*
 * Checks what the controller passes to a history recorder once setHistoryRecorder attaches one:
 * the samples kept while polling on battery, the sleep and wake notifications, and a flush at
 * quit. RecordingHistoryRecorder logs each call as text with the charge and the time in whole
 * seconds, which secondsOf derives from a Date.
 */
#include "AppControllerFixture.h"
#include "testing/RecordingHistoryRecorder.h"

namespace voltaro {
namespace {

// --- The kept history ----------------------------------------------------------------------

std::int64_t secondsOf(Date date) {
    // Truncates to whole seconds since the epoch, the unit the recorder's strings use.
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

TEST_F(AppControllerTest, EverySampleOfThePollIsKeptAndAnEmptyBayKeepsNone) {
    fileSystem.addFile(kLogFile, "");
    RecordingHistoryRecorder recorder;
    launch(kOnBattery);
    controller->setHistoryRecorder(&recorder);
    const std::int64_t start = secondsOf(time.now());
    // At 5 s a poll, the two samples land 30 s and 60 s after the launch.
    time.fire(12); // polls 2 to 13: the 7th and 13th take a sample
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"sample 75% at " + std::to_string(start + 30),
                                                        "sample 75% at " + std::to_string(start + 60)}));
    // Three samples are kept but only two are recorded, because the launch sample was taken before
    // the recorder was attached.
    EXPECT_EQ(history.sampleCount(), 3);

    // Plugged in with no battery installed, later polls keep no sample, so the recorder hears
    // nothing more.
    power.setAnswer(kNoBatteryPlugged);
    time.fire(12);
    EXPECT_EQ(recorder.calls.size(), 2u);
}

TEST_F(AppControllerTest, TheHistoryIsOnDiskBeforeTheSleepIsAllowedAndAtQuit) {
    fileSystem.addFile(kLogFile, "");
    RecordingHistoryRecorder recorder;
    launch(kOnBattery);
    controller->setHistoryRecorder(&recorder);
    std::vector<std::size_t> acknowledgedAtCall;
    // Snapshots the number of acknowledged notifications at each recorder call, to test the
    // ordering below.
    recorder.onCall = [&] { acknowledgedAtCall.push_back(notifications.acknowledged().size()); };
    const std::size_t acknowledged = notifications.acknowledged().size();
    const std::int64_t asleep = secondsOf(time.now());

    notifications.deliver(PowerEvent::SystemWillSleep, 1);
    time.jump(std::chrono::hours(7));
    // 50 of 80 is 62.5 %, recorded as 62 %.
    power.setAnswer(battery(Installed, 50, 80)); // 62 %
    notifications.deliver(PowerEvent::SystemHasPoweredOn, 2);
    controller->applicationWillTerminate();

    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"sleep 75% at " + std::to_string(asleep),
                                                        "wake 62% at " + std::to_string(asleep + 7 * 3600),
                                                        "flush"}));
    // Each message is acknowledged only after the history heard of it.
    EXPECT_EQ(acknowledgedAtCall, (std::vector<std::size_t>{acknowledged, acknowledged + 1, acknowledged + 2}));
}

} // namespace
} // namespace voltaro
