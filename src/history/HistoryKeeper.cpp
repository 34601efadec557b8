/*
 * Turns battery readings and sleep and wake events into store records. recordSample prunes once
 * per calendar month, checks the battery identity when flagged, then appends the sample.
 * systemWillSleep holds a started sleep that systemDidWake completes, stores and reports to the
 * listeners, and tellLastSleep reports the latest stored sleep.
 */
#include "HistoryKeeper.h"

#include <algorithm>

namespace voltaro {

namespace {

constexpr std::int64_t kDay = 86400;

std::optional<float> wattHours(const std::optional<std::int64_t>& milliwattHours) {
    if (!milliwattHours)
        return std::nullopt;
    // Milli-units are divided by 1000 in double, then narrowed to float: 12345 gives 12.345.
    return static_cast<float>(static_cast<double>(*milliwattHours) / 1000.0);
}

} // namespace

HistoryKeeper::HistoryKeeper(HistoryStore& store, Platform platform, std::int64_t keepDays)
    : m_store(store), m_platform(std::move(platform)),
      m_keepSeconds(std::clamp<std::int64_t>(keepDays, 1, kLongestKeepDays) * kDay) {}

std::int64_t HistoryKeeper::keepDaysOf(const Preferences& preferences) {
    const std::optional<std::int64_t> stored = preferences.storedInteger(kKeepDaysKey);
    // An out-of-range value such as 0 or 40,000 falls back to the default rather than being
    // clamped as the constructor does.
    return stored && *stored >= 1 && *stored <= kLongestKeepDays ? *stored : kDefaultKeepDays;
}

HistorySample HistoryKeeper::sampleOf(const BatteryReading& reading, std::int64_t time) {
    HistorySample sample;
    sample.time = time;
    sample.percent = reading.percentage;
    sample.energyWattHours = wattHours(reading.energyMilliwattHours);
    sample.powerWatts = wattHours(reading.powerMilliwatts);
    sample.status = reading.status;
    sample.chargerConnected = reading.chargerConnected;
    return sample;
}

void HistoryKeeper::tellLastSleep(std::int64_t now) {
    const std::vector<HistorySleep> sleeps = m_store.sleeps(now - 30 * kDay, now + 1);
    if (sleeps.empty())
        return;
    // Only the newest sleep in the window is reported, flagged false, whereas systemDidWake passes
    // true.
    for (SleepListener* listener : m_listeners)
        listener->sleepKept(sleeps.back(), false);
}

void HistoryKeeper::recordSample(const BatteryReading& reading, std::int64_t time) {
    // Pruned at the first sample and when a month begins: the only times a segment can age
    // past the kept span.
    const HistoryMonth month = HistoryMonth::of(time);
    // m_prunedAt starts empty, so the first sample always prunes.
    if (m_prunedAt != month) {
        m_store.prune(time, m_keepSeconds);
        m_prunedAt = month;
    }
    // The check comes before the append, so a battery change is stored at this sample's time,
    // ahead of the sample itself.
    if (m_batteryToCheck)
        noteBattery(time);
    m_store.appendSample(sampleOf(reading, time));
}

void HistoryKeeper::noteBattery(std::int64_t time) {
    m_batteryToCheck = false;
    const std::optional<std::string> identity = m_platform.batteryIdentity ? m_platform.batteryIdentity() : std::nullopt;
    if (!identity)
        return;
    const std::uint32_t hash = batteryIdentityHash(*identity);
    if (!m_battery) {
        // The battery of the last run: looked for in this month and the one before, so that a
        // restart does not start a series of its own.
        const std::vector<HistoryBatteryChange> changes =
            m_store.batteryChanges(HistoryMonth{HistoryMonth::of(time).index - 1}.start(), time + 1);
        if (!changes.empty())
            m_battery = changes.back().identity;
    }
    // When the hash matches the last stored change, nothing is appended, so a restart with the
    // same battery adds no record.
    if (m_battery == hash)
        return;
    m_store.appendBatteryChange({time, hash});
    m_battery = hash;
}

void HistoryKeeper::systemWillSleep(const std::optional<BatteryReading>& reading, std::int64_t time) {
    // Any unfinished sleep is dropped first, so two sleep notices in a row keep only the later
    // one.
    m_sleep.reset();
    if (reading && reading->installed()) {
        HistorySleep sleep;
        sleep.start = time;
        sleep.percentBefore = reading->percentage;
        sleep.energyWattHoursBefore = wattHours(reading->energyMilliwattHours);
        sleep.energyFullWattHours = wattHours(reading->energyFullMilliwattHours);
        sleep.mode = m_platform.sleepMode ? m_platform.sleepMode() : SleepMode::Unknown;
        m_sleep = sleep;
    }
    m_store.sync();
}

void HistoryKeeper::systemDidWake(const std::optional<BatteryReading>& reading, std::int64_t time) {
    // This is set before the early return, so the battery is rechecked on the next sample after
    // every wake, even one with no recorded sleep start.
    m_batteryToCheck = true;
    if (!m_sleep)
        return;
    HistorySleep sleep = *m_sleep;
    m_sleep.reset();
    // A battery taken out while asleep tells nothing of the sleep's drain.
    if (!reading || !reading->installed())
        return;
    sleep.end = time;
    sleep.percentAfter = reading->percentage;
    sleep.energyWattHoursAfter = wattHours(reading->energyMilliwattHours);
    m_store.appendSleep(sleep);
    for (SleepListener* listener : m_listeners)
        listener->sleepKept(sleep, true);
}

void HistoryKeeper::flush() {
    m_store.sync();
}

SleepMode sleepModeFromText(std::string_view text) {
    const std::size_t open = text.find('[');
    // The search for ']' starts at '[', so an earlier ']' is ignored; if there is no '[', open is
    // npos and this find also returns npos.
    const std::size_t close = text.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos)
        return SleepMode::Unknown;
    const std::string_view chosen = text.substr(open + 1, close - open - 1);
    if (chosen == "s2idle")
        return SleepMode::S2Idle;
    if (chosen == "deep")
        return SleepMode::Deep;
    return SleepMode::Unknown;
}

} // namespace voltaro
