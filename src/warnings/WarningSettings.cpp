/*
 * Reads and writes the warning preferences. One table maps stored names to critical actions both
 * ways, and each stored level counts only inside its range, else the default applies. read then
 * lowers a critical level that is not below the warning level; write stores every field under its
 * key, the action by its table name.
 */
#include "WarningSettings.h"

#include <array>
#include <utility>

namespace voltaro {

namespace {

constexpr std::array<std::pair<CriticalAction, std::string_view>, 5> kActionKeys{{
    {CriticalAction::None, "none"},
    {CriticalAction::Suspend, "suspend"},
    {CriticalAction::Hibernate, "hibernate"},
    {CriticalAction::HybridSleep, "hybrid-sleep"},
    {CriticalAction::PowerOff, "poweroff"},
}};

// Gives `fallback` when the key is absent or the stored integer lies outside [minimum, maximum],
// both ends included; checking the 64-bit value before the cast keeps a huge value from wrapping
// into range.
int storedLevel(const Preferences& preferences, const char* key, int minimum, int maximum, int fallback) {
    const std::optional<std::int64_t> stored = preferences.storedInteger(key);
    if (!stored || *stored < minimum || *stored > maximum)
        return fallback;
    return static_cast<int>(*stored);
}

} // namespace

std::string_view criticalActionKey(CriticalAction action) {
    for (const auto& [known, key] : kActionKeys)
        if (known == action)
            return key;
    return "none";
}

std::optional<CriticalAction> criticalActionFromKey(std::string_view key) {
    for (const auto& [action, known] : kActionKeys)
        if (known == key)
            return action;
    // Matching is exact and case-sensitive: "Suspend" gives nothing.
    return std::nullopt;
}

WarningSettings WarningSettings::read(const Preferences& preferences) {
    const WarningSettings defaults;
    WarningSettings settings;
    settings.warningLevel = storedLevel(preferences, kWarningLevelKey, kMinimumWarningLevel, kMaximumWarningLevel,
                                        defaults.warningLevel);
    settings.criticalLevel = storedLevel(preferences, kCriticalLevelKey, kMinimumCriticalLevel,
                                         kMaximumCriticalLevel, defaults.criticalLevel);
    // Warning 4 with critical 5 stored: the default 5 is not below 4, so critical becomes 3.
    // Warning 20 with critical 30: the default 5 is kept.
    if (settings.criticalLevel >= settings.warningLevel)
        settings.criticalLevel =
            defaults.criticalLevel < settings.warningLevel ? defaults.criticalLevel : settings.warningLevel - 1;
    // A missing key and an unknown stored name both leave the default action.
    if (const std::optional<std::string> action = preferences.storedString(kCriticalActionKey))
        settings.criticalAction = criticalActionFromKey(*action).value_or(defaults.criticalAction);
    settings.chargeReminder = preferences.storedBool(kChargeReminderKey).value_or(defaults.chargeReminder);
    settings.chargeReminderLevel = storedLevel(preferences, kChargeReminderLevelKey, kMinimumReminderLevel,
                                               kMaximumReminderLevel, defaults.chargeReminderLevel);
    settings.peripheralWarnings = preferences.storedBool(kPeripheralWarningsKey).value_or(defaults.peripheralWarnings);
    settings.sleepDrainWarning = preferences.storedBool(kSleepDrainWarningKey).value_or(defaults.sleepDrainWarning);
    return settings;
}

void WarningSettings::write(Preferences& preferences) const {
    preferences.setInteger(kWarningLevelKey, warningLevel);
    preferences.setInteger(kCriticalLevelKey, criticalLevel);
    preferences.setString(kCriticalActionKey, std::string(criticalActionKey(criticalAction)));
    preferences.setBool(kChargeReminderKey, chargeReminder);
    preferences.setInteger(kChargeReminderLevelKey, chargeReminderLevel);
    preferences.setBool(kPeripheralWarningsKey, peripheralWarnings);
    preferences.setBool(kSleepDrainWarningKey, sleepDrainWarning);
}

} // namespace voltaro
