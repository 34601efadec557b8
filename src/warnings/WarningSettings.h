#pragma once

#include "support/Preferences.h"

#include <optional>
#include <string_view>

namespace voltaro {

// What may happen when the charge reaches the critical level, through the system's power
// manager.
enum class CriticalAction { None, Suspend, Hibernate, HybridSleep, PowerOff };

// The stored name of an action ("none", "suspend", "hibernate", "hybrid-sleep", "poweroff"),
// and the action a stored name stands for (nothing for an unknown name).
std::string_view criticalActionKey(CriticalAction action);
std::optional<CriticalAction> criticalActionFromKey(std::string_view key);

// The battery warnings' preferences, always consistent: both levels within their ranges and
// the critical level below the warning level.
struct WarningSettings {
    static constexpr const char* kWarningLevelKey = "warningLevel";
    static constexpr const char* kCriticalLevelKey = "criticalLevel";
    static constexpr const char* kCriticalActionKey = "criticalAction";
    static constexpr const char* kChargeReminderKey = "chargeReminder";
    static constexpr const char* kChargeReminderLevelKey = "chargeReminderLevel";
    static constexpr const char* kPeripheralWarningsKey = "peripheralWarnings";
    static constexpr const char* kSleepDrainWarningKey = "sleepDrainWarning";

    // Levels are percentages of charge. The warning level leaves room for a critical level
    // below it.
    static constexpr int kMinimumWarningLevel = 2;
    static constexpr int kMaximumWarningLevel = 50;
    static constexpr int kMinimumCriticalLevel = 1;
    static constexpr int kMaximumCriticalLevel = kMaximumWarningLevel - 1;
    static constexpr int kMinimumReminderLevel = 50;
    static constexpr int kMaximumReminderLevel = 100;

    int warningLevel = 10;
    int criticalLevel = 5;
    CriticalAction criticalAction = CriticalAction::None;
    bool chargeReminder = false;
    int chargeReminderLevel = 80;
    bool peripheralWarnings = true; // a notice when a mouse's or headset's battery runs low
    // A notice after a wake when the sleep cost 2 %/h or more.
    bool sleepDrainWarning = true;

    // The stored settings. A value that is missing, garbled or out of its range gives the
    // default; a critical level not below the warning level gives the default critical level
    // when that is below, else the level right below the warning level.
    static WarningSettings read(const Preferences& preferences);
    // Stores them all.
    void write(Preferences& preferences) const;

    bool operator==(const WarningSettings&) const = default;
};

} // namespace voltaro
