/*
 * Tests an event log that keeps its text in memory and mirrors it to one file through a fake file
 * system, with writes put off to a deferred call that the fake application runs on demand. Each
 * test restores from the file first, appends lines, then runs the deferred calls or writes
 * directly, and checks the file's contents and which kind of write was used. A last test checks
 * the timestamp and percentage formatting on their own.
 */
#include "app/EventLog.h"

#include "testing/MemoryFileSystem.h"
#include "testing/RecordingApplication.h"
#include "testing/RecordingLogView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace voltaro {
namespace {

constexpr const char* kFile = "/home/user/Library/Logs/Voltaro.log";

// An event log on memory fakes: a file system with the log's folder, an application that
// runs deferred calls when told, and a view that checks it is shown the log's own text.
class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override { fileSystem.addDirectory("/home/user/Library/Logs"); }

    // The writes the file system was asked for, in order.
    std::vector<std::string> writes() const {
        std::vector<std::string> result;
        // Reduces each recorded call to its verb and keeps only appends and whole writes; rfind
        // with position 0 is a starts-with test.
        for (const std::string& call : fileSystem.calls())
            if (call.rfind("append ", 0) == 0 || call.rfind("write ", 0) == 0)
                result.push_back(call.substr(0, call.find(' ')));
        return result;
    }

    MemoryFileSystem fileSystem;
    RecordingApplication application;
    RecordingLogView view;
    // Declared after the three fakes so that, by member order, they are built before the log takes
    // them.
    EventLog log{fileSystem, application, view};
};

TEST_F(EventLogTest, RestoresTheFileThenAppendsEachBurstOnceAfterIt) {
    fileSystem.addFile(kFile, "old line\r");
    ASSERT_TRUE(log.restore());
    // A restored file gets one more carriage return, so "old line\r" becomes "old line\r\r".
    EXPECT_EQ(log.text(), "old line\r\r") << "a run's lines start after an empty line";

    log.append("one\r");
    log.append("two\r");
    EXPECT_EQ(fileSystem.files().at(kFile), "old line\r") << "nothing is written before the event loop's pass";
    ASSERT_EQ(application.deferred.size(), 1u) << "one write per burst";
    application.runDeferred();
    EXPECT_EQ(fileSystem.files().at(kFile), "old line\r\rone\rtwo\r");
    EXPECT_EQ(writes(), std::vector<std::string>{"append"});

    application.runDeferred();
    EXPECT_EQ(writes().size(), 1u) << "nothing to write, nothing written";
}

TEST_F(EventLogTest, AFirstRunHasNoFileAndItsFirstWriteCreatesIt) {
    // With no file, restore fails and adds no separator, so the first write has to create the file
    // rather than append to it.
    EXPECT_FALSE(log.restore());
    EXPECT_EQ(log.text(), "");
    log.append("started\r");
    application.runDeferred();
    EXPECT_EQ(fileSystem.files().at(kFile), "started\r");
    EXPECT_EQ(writes(), std::vector<std::string>{"write"});
}

TEST_F(EventLogTest, AFileChangedOrClearedIsReplacedWholeAndAFailedWriteIsRetried) {
    fileSystem.addFile(kFile, "old\r");
    ASSERT_TRUE(log.restore());
    // The file is changed behind the log's back; the next write replaces it with the log's own
    // text instead of appending.
    fileSystem.addFile(kFile, "someone else's\r");
    log.append("a\r");
    application.runDeferred();
    EXPECT_EQ(fileSystem.files().at(kFile), "old\r\ra\r");

    log.clear();
    EXPECT_EQ(fileSystem.files().at(kFile), "old\r\ra\r") << "the file keeps the old lines until its next write";
    log.append("b\r");
    fileSystem.failAt(kFile);
    application.runDeferred();
    EXPECT_EQ(fileSystem.files().at(kFile), "old\r\ra\r") << "a failed write leaves the old file whole";
    fileSystem.healAt(kFile);
    log.append("c\r");
    application.runDeferred();
    // Line b, whose write failed, goes out again together with c, and the lines cleared before are
    // gone.
    EXPECT_EQ(fileSystem.files().at(kFile), "b\rc\r");
}

TEST_F(EventLogTest, WriteThroughAndSaveNeedNoEventLoopAndLinesAfterTheEndWaitForTheSave) {
    fileSystem.addFile(kFile, "");
    // Even an empty file counts as restored and gets the separator, hence the leading carriage
    // return below.
    ASSERT_TRUE(log.restore());
    log.append("going to sleep\r");
    log.writeThrough();
    EXPECT_EQ(fileSystem.files().at(kFile), "\rgoing to sleep\r");

    log.stopWritingThrough();
    log.append("terminated\r");
    // Once write-through has stopped, the deferred pass writes nothing; only save brings the file
    // level with the text.
    application.runDeferred();
    EXPECT_EQ(fileSystem.files().at(kFile), "\rgoing to sleep\r");
    EXPECT_TRUE(log.save());
    EXPECT_EQ(fileSystem.files().at(kFile), log.text());
    fileSystem.failAt(kFile);
    EXPECT_FALSE(log.save());
}

TEST(EventLogFormatTest, TimestampsAreLocalAndPercentagesIgnoreTheLocale) {
    // Fixing the time zone to UTC makes the local timestamp below the same on every machine.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(formatLogTimestamp(Date(std::chrono::seconds(1796968563))), "2026-12-11 05:56:03");
    EXPECT_EQ(formatPercentMessage("Battery installed (current charge = ", 1234, "%)"),
              "Battery installed (current charge = 1234%)");
    // The least int is written as -2147483647 - 1 because the literal 2147483648 does not fit in
    // an int before it is negated.
    EXPECT_EQ(formatPercentMessage("", -2147483647 - 1, ""), "-2147483648");
}

} // namespace
} // namespace voltaro
