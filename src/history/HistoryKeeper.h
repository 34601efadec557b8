#pragma once

#include "HistoryRecorder.h"
#include "HistoryStore.h"
#include "support/Preferences.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Keeps the controller's samples and sleeps in the store: a reading as a sample, a change of
// battery (another model or serial number) as the start of a new series, a sleep with the
// charge either side and the kernel's sleep mode; prunes the months past the kept span.
class HistoryKeeper final : public HistoryRecorder {
public:
    static constexpr const char* kKeepDaysKey = "historyKeepDays";
    static constexpr std::int64_t kDefaultKeepDays = 365;
    static constexpr std::int64_t kLongestKeepDays = 36600;

    struct Platform {
        // /sys/power/mem_sleep's choice as the machine goes to sleep.
        std::function<SleepMode()> sleepMode;
        // The battery's model and serial number, read after launch and after each wake (a
        // battery is swapped while the machine is off or asleep); nothing when unknown.
        std::function<std::optional<std::string>()> batteryIdentity;
    };

    HistoryKeeper(HistoryStore& store, Platform platform, std::int64_t keepDays);

    // The "historyKeepDays" preference: 1 to 36,600 days, else a year.
    static std::int64_t keepDaysOf(const Preferences& preferences);

    void setSleepListeners(std::vector<SleepListener*> listeners) { m_listeners = std::move(listeners); }
    // Tells the listeners of the last sleep kept in the 30 days before `now`, if any.
    void tellLastSleep(std::int64_t now);

    void recordSample(const BatteryReading& reading, std::int64_t time) override;
    void systemWillSleep(const std::optional<BatteryReading>& reading, std::int64_t time) override;
    void systemDidWake(const std::optional<BatteryReading>& reading, std::int64_t time) override;
    void flush() override;

    static HistorySample sampleOf(const BatteryReading& reading, std::int64_t time);

private:
    void noteBattery(std::int64_t time);

    HistoryStore& m_store;
    Platform m_platform;
    std::int64_t m_keepSeconds;
    std::vector<SleepListener*> m_listeners;
    std::optional<HistoryMonth> m_prunedAt;
    std::optional<std::uint32_t> m_battery;
    bool m_batteryToCheck = true;
    std::optional<HistorySleep> m_sleep; // started, not yet ended
};

// What /sys/power/mem_sleep's text says is in use: the word in brackets ("s2idle [deep]").
SleepMode sleepModeFromText(std::string_view text);

} // namespace voltaro
