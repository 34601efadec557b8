/*
 * Checks HistoryKeeper, which turns battery readings and sleep and wake events into records in a
 * HistoryStore. It keeps a sample per reading, a battery change whenever the identity hash differs
 * from the last one kept, and a sleep record per sleep and wake pair, which it tells to its
 * listeners. It also prunes months older than the kept span given to it. Each test builds a store
 * in a fresh temporary folder. The keeper asks for the sleep mode and battery identity through
 * callbacks that read the fixture's fields, so a test can change them between calls.
 */
#include "history/HistoryKeeper.h"
#include "testing/RecordingConsoleLog.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include <stdlib.h>

namespace voltaro {
namespace {

constexpr std::int64_t kTime = 1797146370; // 2026-12-13 07:19:30 UTC
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

// Builds a reading at the given percent with power 9850 mW. A full energy of 50000 mWh is set only
// alongside an energy, so readings without one carry no energies at all.
BatteryReading readingAt(std::int64_t percent, std::optional<std::int64_t> energy = std::nullopt) {
    BatteryReading reading(BatteryPowerInfo(testBattery(Installed, percent, 100), std::nullopt));
    reading.energyMilliwattHours = energy;
    reading.energyFullMilliwattHours = energy ? std::optional<std::int64_t>(50000) : std::nullopt;
    reading.powerMilliwatts = 9850;
    return reading;
}

class RecordingSleepListener final : public SleepListener {
public:
    void sleepKept(const HistorySleep& sleep, bool justWoken) override { heard.emplace_back(sleep, justWoken); }
    std::vector<std::pair<HistorySleep, bool>> heard;
};

class HistoryKeeperTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "voltaro-keeper-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    HistoryKeeper::Platform platform() {
        return {[this] { return mode; }, [this] { return identity; }};
    }

    std::string m_folder;
    RecordingConsoleLog console;
    SleepMode mode = SleepMode::S2Idle;
    std::optional<std::string> identity = "5B10W13975\nSMP 1234";
};

TEST_F(HistoryKeeperTest, AReadingIsKeptAsTheTrayShowsIt) {
    HistoryStore store(m_folder, console);
    HistoryKeeper keeper(store, platform(), 365);
    BatteryReading reading = readingAt(57, 28456);
    reading.chargerConnected = true;
    reading.status = ChargeStatus::Charging;
    keeper.recordSample(reading, kTime);
    std::vector<HistorySample> read;
    store.visitSamples(0, kAll, [&](const HistorySample& sample) { read.push_back(sample); });
    // Milliwatt-hours and milliwatts come back as watt-hours and watts: 28456 mWh is kept as 28.46
    // Wh and 9850 mW as 9.85 W.
    EXPECT_EQ(read, (std::vector<HistorySample>{
                        {kTime, reading.percentage, 28.46f, 9.85f, ChargeStatus::Charging, true}}));
}

TEST_F(HistoryKeeperTest, ABatteryIsNotedOnceAndAReplacedOneStartsANewSeries) {
    {
        HistoryStore store(m_folder, console);
        HistoryKeeper keeper(store, platform(), 365);
        keeper.recordSample(readingAt(50), kTime);
        keeper.recordSample(readingAt(50), kTime + 30);
    }
    HistoryStore store(m_folder, console);
    HistoryKeeper keeper(store, platform(), 365);
    // The store already holds a change with this identity's hash from the block above, so nothing
    // new is noted.
    keeper.recordSample(readingAt(50), kTime + 60); // the next launch, the same battery
    keeper.systemWillSleep(readingAt(50), kTime + 70);
    identity = "5B10W13975\nSMP 9999";
    // The battery is swapped while asleep, yet the change is stamped at kTime + 3610 by the next
    // sample, not by the wake at kTime + 3600.
    keeper.systemDidWake(readingAt(90), kTime + 3600);
    keeper.recordSample(readingAt(90), kTime + 3610);
    EXPECT_EQ(store.batteryChanges(0, kAll),
              (std::vector<HistoryBatteryChange>{{kTime, batteryIdentityHash("5B10W13975\nSMP 1234")},
                                                 {kTime + 3610, batteryIdentityHash("5B10W13975\nSMP 9999")}}));
}

TEST_F(HistoryKeeperTest, ASleepIsKeptWithTheChargeEitherSideAndTheModeAndTold) {
    HistoryStore store(m_folder, console);
    HistoryKeeper keeper(store, platform(), 365);
    RecordingSleepListener listener;
    keeper.setSleepListeners({&listener});
    const BatteryReading before = readingAt(80, 40000);
    const BatteryReading after = readingAt(76, 38000);
    keeper.systemWillSleep(before, kTime);
    mode = SleepMode::Deep; // what counts is the mode as the machine went to sleep
    keeper.systemDidWake(after, kTime + 7 * 3600);
    // Energies follow the readings: 40000 and 38000 mWh become 40 and 38 Wh, with a full energy of
    // 50 Wh.
    const HistorySleep expected{kTime,  kTime + 7 * 3600, before.percentage, after.percentage,
                                40.0f, 38.0f,            50.0f,             SleepMode::S2Idle};
    ASSERT_EQ(listener.heard.size(), 1u);
    // The true marks a sleep just woken from.
    EXPECT_EQ(listener.heard[0], std::make_pair(expected, true));
    EXPECT_EQ(store.sleeps(0, kAll), std::vector<HistorySleep>{expected});

    // A wake without a sleep before it, or with the battery gone, keeps nothing.
    keeper.systemDidWake(readingAt(70), kTime + 8 * 3600);
    keeper.systemWillSleep(readingAt(70), kTime + 9 * 3600);
    keeper.systemDidWake(std::nullopt, kTime + 10 * 3600);
    EXPECT_EQ(store.sleeps(0, kAll).size(), 1u);

    // The next launch shows the last sleep without calling it new.
    HistoryKeeper next(store, platform(), 365);
    RecordingSleepListener later;
    next.setSleepListeners({&later});
    // The wake with no sleep before it and the wake with no reading left nothing, so the sleep
    // told is still the first one.
    next.tellLastSleep(kTime + 11 * 3600);
    EXPECT_EQ(later.heard, (std::vector<std::pair<HistorySleep, bool>>{{expected, false}}));
}

TEST_F(HistoryKeeperTest, MonthsPastTheKeptSpanArePrunedAsTheyAge) {
    HistoryStore store(m_folder, console);
    {
        HistoryKeeper keeper(store, platform(), 30);
        // A sample 90 days back lies in an earlier month than kTime and well past the 30-day span.
        keeper.recordSample(readingAt(50), kTime - 90 * 86400);
    }
    HistoryKeeper keeper(store, platform(), 30);
    keeper.recordSample(readingAt(50), kTime);
    std::vector<std::int64_t> times;
    store.visitSamples(0, kAll, [&](const HistorySample& sample) { times.push_back(sample.time); });
    // By the time the second keeper has recorded, the earlier month's segment is gone, leaving
    // only the new sample.
    EXPECT_EQ(times, std::vector<std::int64_t>{kTime});
}

TEST(SleepModeTest, TheWordInBracketsIsTheModeInUse) {
    // sleepModeFromText takes the bracketed word. An unclosed bracket, an unrecognised word such
    // as shallow, or empty text gives Unknown.
    EXPECT_EQ(sleepModeFromText("s2idle [deep]\n"), SleepMode::Deep);
    EXPECT_EQ(sleepModeFromText("[s2idle] deep\n"), SleepMode::S2Idle);
    EXPECT_EQ(sleepModeFromText("[s2idle]"), SleepMode::S2Idle);
    EXPECT_EQ(sleepModeFromText("s2idle shallow [deep"), SleepMode::Unknown);
    EXPECT_EQ(sleepModeFromText("[shallow] deep"), SleepMode::Unknown);
    EXPECT_EQ(sleepModeFromText(""), SleepMode::Unknown);
}

} // namespace
} // namespace voltaro
