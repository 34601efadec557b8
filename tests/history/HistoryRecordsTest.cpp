/*
 * Checks the segment format. HistoryMonth maps a time to its month, file name, and start and end
 * seconds. A segment is a 16-byte header for one month followed by fixed-size records: 16 bytes
 * for a sample or battery change and 32 for a sleep. readAll runs readHistorySegment over raw
 * bytes with one callback per record kind and collects what comes back. Each test can then compare
 * records written by the encode functions with what reads back, including from damaged, cut,
 * relabelled and foreign bytes.
 */
#include "history/HistoryRecords.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace voltaro {
namespace {

// 2026-12-13 07:19:30 UTC, in December 2026.
constexpr std::int64_t kTime = 1797146370;
const HistoryMonth kDecember = HistoryMonth::of(kTime);

struct Read {
    std::vector<HistorySample> samples;
    std::vector<HistorySleep> sleeps;
    std::vector<HistoryBatteryChange> batteries;
};

Read readAll(std::string_view bytes, HistoryMonth month = kDecember) {
    Read read;
    readHistorySegment(bytes, month,
                       {[&](const HistorySample& s) { read.samples.push_back(s); },
                        [&](const HistorySleep& s) { read.sleeps.push_back(s); },
                        [&](const HistoryBatteryChange& b) { read.batteries.push_back(b); }});
    return read;
}

HistorySample sampleAt(std::int64_t time, std::int32_t percent) {
    return {time, percent, 22.1f, 9.85f, ChargeStatus::Discharging, false};
}

TEST(HistoryRecordsTest, MonthsAndTheirFileNames) {
    struct Case {
        std::int64_t time;
        const char* name;
        std::int64_t start;
    };
    // The time one second before 1796083200 lands in the previous month, whose start is 2592000
    // seconds (30 days) earlier; each month's end is exclusive.
    const Case cases[] = {
        {0, "1970-01.history", 0},
        {kTime, "2026-12.history", 1796083200},
        {1796083200 - 1, "2026-11.history", 1793491200},
        {951782400, "2000-02.history", 949363200}, // 2000-02-29: a leap day of a leap century
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HistoryMonth month = HistoryMonth::of(c.time);
        EXPECT_EQ(month.fileName(), c.name);
        EXPECT_EQ(month.start(), c.start);
        EXPECT_LE(month.start(), c.time);
        EXPECT_GT(month.end(), c.time);
        EXPECT_EQ(HistoryMonth::parse(c.name), month);
    }
    // Names are rejected for a month outside 1 to 12, a month before 1970, an unpadded month, a
    // wrong separator or extension, a sign, or trailing text.
    for (const char* name : {"2026-13.history", "2026-00.history", "1969-12.history", "2026-1.history",
                             "2026_12.history", "2026-12.historyx", "+026-12.history", "2026-12.tmp"})
        EXPECT_FALSE(HistoryMonth::parse(name)) << name;
}

TEST(HistoryRecordsTest, RecordsReadBackAsWrittenWithinTheirPrecision) {
    const std::vector<HistorySample> samples = {
        sampleAt(kDecember.start(), 0),
        {kTime, 100, std::nullopt, std::nullopt, ChargeStatus::Full, true},
        {kTime + 30, 57, 0.0f, 655.35f, ChargeStatus::NotCharging, true},
        {kDecember.end() - 1, 45, 50.5f, std::nullopt, ChargeStatus::Charging, true},
    };
    const HistorySleep sleep{kTime, kTime + 7 * 3600, 80, 76, 40.12f, 38.5f, 50.0f, SleepMode::S2Idle};
    // A sleep whose end is before its start, and which has no energies, still reads back
    // unchanged.
    const HistorySleep bare{kTime, kTime - 60, 50, 51, std::nullopt, std::nullopt, std::nullopt, SleepMode::Unknown};
    std::string bytes = historyHeader(kDecember);
    for (const HistorySample& sample : samples)
        bytes += encodeSample(sample, kDecember);
    bytes += encodeSleep(sleep, kDecember);
    bytes += encodeSleep(bare, kDecember);
    bytes += encodeBattery(kTime, batteryIdentityHash("5B10W13975\nSMP 1234"), kDecember);
    // Header 16, four samples at 16, two sleeps at 32 and one battery change at 16 bytes: 160
    // bytes in all.
    EXPECT_EQ(bytes.size(), 16u + 4 * 16 + 2 * 32 + 16);

    const Read read = readAll(bytes);
    EXPECT_EQ(read.samples, samples);
    EXPECT_EQ(read.sleeps, (std::vector<HistorySleep>{sleep, bare}));
    EXPECT_EQ(read.batteries, (std::vector<HistoryBatteryChange>{{kTime, batteryIdentityHash("5B10W13975\nSMP 1234")}}));

    // Values beyond a record's room are saturated, never wrapped.
    const HistorySample wide{kTime, 140, 1e9f, -3.0f, ChargeStatus::Unknown, false};
    // Percent is capped at 100, energy at 655.35 Wh, and a negative power is raised to 0.
    EXPECT_EQ(readAll(historyHeader(kDecember) + encodeSample(wide, kDecember)).samples,
              (std::vector<HistorySample>{{kTime, 100, 655.35f, 0.0f, ChargeStatus::Unknown, false}}));
}

TEST(HistoryRecordsTest, AnyGarbledByteCostsOnlyItsOwnRecord) {
    const std::string sleep =
        encodeSleep({kTime + 30, kTime + 3600, 80, 70, 40.0f, 35.0f, 50.0f, SleepMode::Deep}, kDecember);
    const std::string intact = historyHeader(kDecember) + encodeSample(sampleAt(kTime, 50), kDecember) + sleep +
                               encodeSample(sampleAt(kTime + 3600, 49), kDecember);
    // Bytes are flipped one at a time after the header: the first sample spans bytes 16 to 31, the
    // sleep 32 to 63 and the second sample 64 to 79.
    for (std::size_t at = kHistoryHeaderBytes; at < intact.size(); ++at) {
        for (const unsigned char flip : {0x01, 0x80, 0xff}) {
            std::string garbled = intact;
            garbled[at] = static_cast<char>(garbled[at] ^ flip);
            const Read read = readAll(garbled);
            SCOPED_TRACE(testing::Message() << "byte " << at << " flipped by " << int(flip));
            // A change inside the sleep loses only the sleep, and both samples survive. A change
            // inside a sample loses that sample. Any sample that does read back must equal one
            // that was written.
            const bool inSleep = at >= 32 && at < 64;
            EXPECT_EQ(read.sleeps.size(), inSleep ? 0u : 1u);
            EXPECT_EQ(read.samples.size(), inSleep ? 2u : 1u);
            for (const HistorySample& sample : read.samples)
                EXPECT_TRUE(sample == sampleAt(kTime, 50) || sample == sampleAt(kTime + 3600, 49));
        }
    }
}

TEST(HistoryRecordsTest, TornTailsAndForeignFilesGiveOnlyWholeRecords) {
    const std::string two = historyHeader(kDecember) + encodeSample(sampleAt(kTime, 50), kDecember) +
                            encodeSample(sampleAt(kTime + 30, 49), kDecember);
    for (std::size_t cut = 0; cut < two.size(); ++cut) {
        // Only records wholly inside the cut read back. A cut at 40 leaves the header and 24
        // record bytes, so (40 - 16) / 16 = 1 sample, and cuts inside the header give none.
        const std::size_t whole = cut < 16 ? 0 : (cut - 16) / 16;
        EXPECT_EQ(readAll(std::string_view(two).substr(0, cut)).samples.size(), whole) << "cut at " << cut;
    }
    // A segment renamed to another month is not read as that month's.
    EXPECT_TRUE(readAll(two, HistoryMonth{kDecember.index - 1}).samples.empty());
    // A newer version's file may mean anything: nothing of it is read.
    std::string newer = two;
    // Setting header byte 8 to 2 makes checkHistoryHeader report NewerVersion, and reading then
    // yields no record.
    newer[8] = 2;
    EXPECT_EQ(checkHistoryHeader(newer, kDecember), HistoryHeaderCheck::NewerVersion);
    EXPECT_TRUE(readAll(newer).samples.empty());
    std::string foreign = two;
    // Changing the first byte marks the bytes as not a history file at all.
    foreign[0] = 'X';
    EXPECT_EQ(checkHistoryHeader(foreign, kDecember), HistoryHeaderCheck::NotHistory);
    EXPECT_TRUE(readAll(foreign).samples.empty());
    EXPECT_EQ(checkHistoryHeader(two, kDecember), HistoryHeaderCheck::Readable);
}

// The fuzzer's seeds were written from docs/history-format.md by another program: they read
// as that page says. Crashes the fuzzer finds join them as regression cases.
TEST(HistoryRecordsTest, TheFuzzSeedsReadAsTheFormatPageSays) {
    const std::map<std::string, std::array<std::size_t, 3>> expected = {
        {"samples", {8, 0, 0}},        {"mixed", {2, 1, 1}},         {"torn-tail", {1, 0, 0}},
        {"garbled-middle", {2, 0, 0}}, {"newer-version", {0, 0, 0}},
    };
    // VOLTARO_TEST_DATA_DIR is joined to the literal by string-literal concatenation, so the
    // seeds' folder is fixed when the tests are built.
    for (const auto& entry : std::filesystem::directory_iterator(VOLTARO_TEST_DATA_DIR "/fuzz-seeds/history")) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), {}};
        const Read read = readAll(bytes);
        // Seeds are matched by file name, and each array holds the expected counts of samples,
        // sleeps and battery changes in that order.
        const auto known = expected.find(entry.path().filename().string());
        if (known == expected.end())
            continue; // a regression case: read without a fault is all it asks
        SCOPED_TRACE(known->first);
        EXPECT_EQ(read.samples.size(), known->second[0]);
        EXPECT_EQ(read.sleeps.size(), known->second[1]);
        EXPECT_EQ(read.batteries.size(), known->second[2]);
    }
}

} // namespace
} // namespace voltaro
