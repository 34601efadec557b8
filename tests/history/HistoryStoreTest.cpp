/*
 * Checks HistoryStore, which keeps samples, sleeps and battery changes in one segment file per
 * month, in a folder it creates when needed. It reads them back by half-open time span, oldest
 * first. The tests cover writes across month ends, a clock set back, torn records and headers, and
 * pruning by age. They also cover a full disk, a folder that cannot be made and a segment from a
 * newer version, which the store reports once per run of failures while dropping what it cannot
 * write. Each test gets its own temporary root, removed afterwards.
 */
#include "history/HistoryStore.h"
#include "testing/RecordingConsoleLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include <stdlib.h>

namespace voltaro {
namespace {

constexpr std::int64_t kTime = 1797146370; // 2026-12-13 07:19:30 UTC
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

HistorySample sampleAt(std::int64_t time, std::int32_t percent = 50) {
    return {time, percent, 22.1f, 9.85f, ChargeStatus::Discharging, false};
}

class HistoryStoreTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "voltaro-history-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_root); }

    // The folder sits three levels below the fresh root, so the store must create every level
    // before its first write.
    std::string folder() const { return m_root + "/state/voltaro/history"; }
    std::string segment(std::int64_t time) const { return folder() + "/" + HistoryMonth::of(time).fileName(); }

    static std::vector<std::int64_t> timesIn(const HistoryStore& store, std::int64_t from = 0, std::int64_t to = kAll) {
        std::vector<std::int64_t> times;
        store.visitSamples(from, to, [&](const HistorySample& sample) { times.push_back(sample.time); });
        return times;
    }
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    std::string m_root;
    RecordingConsoleLog m_console;
};

TEST_F(HistoryStoreTest, KeepsSamplesAcrossMonthsAndReadsThemBackOldestFirstBySpan) {
    HistoryStore store(folder(), m_console);
    const std::int64_t december = HistoryMonth::of(kTime).start();
    // Two samples fall in November and three in December, so the two months get separate segments.
    for (const std::int64_t time : {december - 60, december - 30, december, december + 30, kTime})
        store.appendSample(sampleAt(time));
    store.sync();
    EXPECT_TRUE(std::filesystem::exists(segment(december - 1)));
    EXPECT_EQ(std::filesystem::file_size(segment(kTime)), 16u + 3 * 16);

    // A second store on the same folder (the next launch, or --export-history) reads it all.
    const HistoryStore reader(folder(), m_console);
    EXPECT_EQ(timesIn(reader), (std::vector<std::int64_t>{december - 60, december - 30, december, december + 30, kTime}));
    // The span includes its start and excludes its end: december - 30 and december are read, but
    // december + 30 is not.
    EXPECT_EQ(timesIn(reader, december - 30, december + 30), (std::vector<std::int64_t>{december - 30, december}));
    std::vector<HistorySample> read;
    reader.visitSamples(kTime, kTime + 1, [&](const HistorySample& sample) { read.push_back(sample); });
    EXPECT_EQ(read, (std::vector<HistorySample>{sampleAt(kTime)}));
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(HistoryStoreTest, AClockSetBackNeverPutsSamplesOutOfOrder) {
    HistoryStore store(folder(), m_console);
    const std::int64_t november = HistoryMonth::of(kTime).start() - 100;
    // Forward, then back by an hour, then back into the month before, then forward again.
    for (const std::int64_t time : {kTime, kTime + 30, kTime - 3600, kTime - 3570, november, kTime + 60})
        store.appendSample(sampleAt(time));
    // Samples are read back in time order, not append order: the November sample, written fifth,
    // comes first, and kTime - 3600 comes before kTime.
    EXPECT_EQ(timesIn(store),
              (std::vector<std::int64_t>{november, kTime - 3600, kTime - 3570, kTime, kTime + 30, kTime + 60}));
}

TEST_F(HistoryStoreTest, ATornRecordCostsNothingBeforeItAndTheNextRunWritesOnAfterIt) {
    {
        HistoryStore store(folder(), m_console);
        for (int i = 0; i < 3; ++i)
            store.appendSample(sampleAt(kTime + 30 * i));
    }
    // Killed halfway through the third record.
    std::filesystem::resize_file(segment(kTime), 16 + 2 * 16 + 7);
    // The file was cut to the header, two whole samples and 7 bytes of the third, and reading
    // skips the partial record.
    HistoryStore store(folder(), m_console);
    EXPECT_EQ(timesIn(store), (std::vector<std::int64_t>{kTime, kTime + 30}));
    store.appendSample(sampleAt(kTime + 90));
    store.appendSample(sampleAt(kTime + 120));
    EXPECT_EQ(timesIn(store), (std::vector<std::int64_t>{kTime, kTime + 30, kTime + 90, kTime + 120}));
    // The size stays a multiple of 16 after the appends, so the new records sit on record
    // boundaries rather than after the 7 stray bytes.
    EXPECT_EQ(std::filesystem::file_size(segment(kTime)) % 16, 0u);

    // A header torn at creation is completed.
    const std::int64_t january = HistoryMonth::of(kTime).end() + 10;
    std::filesystem::create_directories(folder());
    // Only 5 of the header's 16 bytes are written, as if the process died while creating January's
    // segment.
    std::ofstream(segment(january), std::ios::binary) << historyHeader(HistoryMonth::of(january)).substr(0, 5);
    // Appending to the short file completes the header and keeps the sample, with no console
    // message.
    store.appendSample(sampleAt(january));
    EXPECT_EQ(timesIn(store, january), (std::vector<std::int64_t>{january}));
    EXPECT_TRUE(m_console.lines().empty());
}

TEST_F(HistoryStoreTest, SleepsAndBatteryChangesAreKeptBesideTheSamples) {
    HistoryStore store(folder(), m_console);
    const std::int64_t december = HistoryMonth::of(kTime).start();
    const HistorySleep overMonthEnd{december - 3600, december + 3600, 80, 78, 40.0f, 39.0f, 50.0f, SleepMode::S2Idle};
    const HistorySleep later{kTime, kTime + 7 * 3600, 60, 46, std::nullopt, std::nullopt, std::nullopt, SleepMode::Deep};
    store.appendSleep(overMonthEnd);
    store.appendSample(sampleAt(december + 3600));
    store.appendBatteryChange({december + 3600, 42});
    store.appendSleep(later);
    // A sleep is returned when its span overlaps the requested span, so the sleep that began
    // before december is found from december on.
    EXPECT_EQ(store.sleeps(december, kAll), (std::vector<HistorySleep>{overMonthEnd, later}));
    // Neither sleep overlaps december + 3601 to kTime: the first ended at december + 3600, and the
    // second starts at kTime, which the end excludes.
    EXPECT_EQ(store.sleeps(december + 3601, kTime), std::vector<HistorySleep>{});
    EXPECT_EQ(store.sleeps(kTime + 3600, kAll), std::vector<HistorySleep>{later});
    EXPECT_EQ(store.batteryChanges(0, kAll), (std::vector<HistoryBatteryChange>{{december + 3600, 42}}));
    EXPECT_EQ(timesIn(store), std::vector<std::int64_t>{december + 3600});
}

TEST_F(HistoryStoreTest, PruningRemovesWholeSegmentsPastTheKeptSpan) {
    HistoryStore store(folder(), m_console);
    constexpr std::int64_t kYear = 365 * 86400;
    // Samples every 10 days from a year and 62 days back fill the months on both sides of the
    // year's start.
    for (std::int64_t time = kTime - kYear - 62 * 86400; time < kTime; time += 10 * 86400)
        store.appendSample(sampleAt(time));
    store.appendSample(sampleAt(kTime));
    std::filesystem::create_directories(folder());
    std::ofstream(folder() + "/notes.txt") << "kept";
    store.prune(kTime, kYear);
    // Only the months that ended more than a year ago are gone; the month that straddles the
    // year's start stays whole, and a file that is no segment is left alone.
    const std::vector<std::int64_t> kept = timesIn(store);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(HistoryMonth::of(kept.front()), HistoryMonth::of(kTime - kYear));
    EXPECT_EQ(kept.back(), kTime);
    // A sample 40 days before the year's start lies in a month that ended before it, so that
    // month's segment is gone.
    EXPECT_FALSE(std::filesystem::exists(segment(kTime - kYear - 40 * 86400)));
    EXPECT_TRUE(std::filesystem::exists(folder() + "/notes.txt"));
    // The store writes on after its own segment was pruned.
    store.prune(kTime + 2 * kYear, kYear);
    store.appendSample(sampleAt(kTime + 30));
    EXPECT_EQ(timesIn(store), std::vector<std::int64_t>{kTime + 30});
}

TEST_F(HistoryStoreTest, AFailingStoreSaysSoOnceDropsItsSamplesAndRecovers) {
    // A full disk: the month's segment is /dev/full.
    std::filesystem::create_directories(folder());
    // Writes through this link fail with ENOSPC, since the device always reports itself full.
    std::filesystem::create_symlink("/dev/full", segment(kTime));
    HistoryStore store(folder(), m_console);
    for (int i = 0; i < 5; ++i)
        store.appendSample(sampleAt(kTime + 30 * i));
    // Five failed appends give one message, which carries the system's error text.
    ASSERT_EQ(m_console.lines().size(), 1u);
    EXPECT_NE(m_console.lines()[0].find("could not be written"), std::string::npos) << m_console.lines()[0];
    EXPECT_NE(m_console.lines()[0].find("No space left on device"), std::string::npos);

    // Room again: samples are kept from then on; the next failure is told again, once.
    std::filesystem::remove(segment(kTime));
    // With the link gone, the next append creates a plain file and the sample is kept.
    store.appendSample(sampleAt(kTime + 300));
    EXPECT_EQ(timesIn(store), std::vector<std::int64_t>{kTime + 300});
    std::filesystem::remove(segment(kTime));
    std::filesystem::create_symlink("/dev/full", segment(kTime));
    store.appendSample(sampleAt(kTime + 330)); // into the file unlinked: still written
    const std::int64_t january = HistoryMonth::of(kTime).end();
    std::filesystem::create_symlink("/dev/full", segment(january));
    // January's segment is a fresh link to the full device, so this new run of failures is
    // reported once more, bringing the count to two.
    store.appendSample(sampleAt(january));
    store.appendSample(sampleAt(january + 30));
    EXPECT_EQ(m_console.lines().size(), 2u);
}

TEST_F(HistoryStoreTest, AFolderThatCannotBeMadeOrANewerSegmentDropsTheSamples) {
    {
        // A file where a folder should be: root or not, nothing can be made below it.
        std::filesystem::create_directories(m_root + "/state");
        // A plain file named voltaro blocks the creation of state/voltaro/history below it.
        std::ofstream(m_root + "/state/voltaro") << "a file";
        HistoryStore store(folder(), m_console);
        store.appendSample(sampleAt(kTime));
        store.appendSample(sampleAt(kTime + 30));
        ASSERT_EQ(m_console.lines().size(), 1u);
        EXPECT_NE(m_console.lines()[0].find("could not be made"), std::string::npos) << m_console.lines()[0];
        EXPECT_TRUE(timesIn(store).empty());
        std::filesystem::remove(m_root + "/state/voltaro");
    }
    {
        // December's segment comes from a newer version: it is neither read nor written to;
        // November's still is.
        HistoryStore store(folder(), m_console);
        const std::int64_t november = HistoryMonth::of(kTime).start() - 30;
        store.appendSample(sampleAt(november));
        std::string newer = historyHeader(HistoryMonth::of(kTime));
        newer[8] = 2;
        newer += std::string(16, 'x');
        std::ofstream(segment(kTime), std::ios::binary) << newer;
        store.appendSample(sampleAt(kTime));
        store.appendSample(sampleAt(kTime + 30));
        // The log is shared by both blocks, so the newer-version message is the second line, after
        // the one from the first block.
        ASSERT_EQ(m_console.lines().size(), 2u);
        EXPECT_NE(m_console.lines()[1].find("newer version"), std::string::npos) << m_console.lines()[1];
        EXPECT_EQ(contents(segment(kTime)), newer);
        // December's segment is neither written nor read, so only November's sample remains.
        EXPECT_EQ(timesIn(store), std::vector<std::int64_t>{november});
    }
}

} // namespace
} // namespace voltaro
