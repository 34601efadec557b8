/*
 * Each case writes raw values into an in-memory preference store, wraps the store in Preferences
 * and checks what WarningSettings::read makes of them. A second test writes settings for every
 * critical action and reads them back. Together the tests pin down the accepted range of each
 * level and the fallback to a default for any value that is missing, out of range or stored as the
 * wrong kind. They also fix the rule that the critical level ends up below the warning level.
 */
#include "warnings/WarningSettings.h"

#include "testing/MemoryPreferenceStore.h"

#include <gtest/gtest.h>

#include <functional>

namespace voltaro {
namespace {

TEST(WarningSettingsTest, StoredValuesReadBackAndBadOnesFallBackToTheDefaults) {
    using Store = std::function<void(MemoryPreferenceStore&)>;
    // These are the settings read from an empty store; a case that expects them shows every bad
    // value being dropped field by field.
    const WarningSettings defaults{10, 5, CriticalAction::None, false, 80};
    const struct {
        const char* name;
        Store store;
        WarningSettings expected;
    } cases[] = {
        {"nothing stored", [](MemoryPreferenceStore&) {}, defaults},
        {"everything stored",
         [](MemoryPreferenceStore& store) {
             store.writeInteger("warningLevel", 25);
             store.writeInteger("criticalLevel", 12);
             store.writeString("criticalAction", "hybrid-sleep");
             store.writeBool("chargeReminder", true);
             store.writeInteger("chargeReminderLevel", 90);
             store.writeBool("peripheralWarnings", false);
         },
         {25, 12, CriticalAction::HybridSleep, true, 90, false}},
        {"the ends of the ranges",
         [](MemoryPreferenceStore& store) {
             // These are the highest values accepted: warning 50, critical 49 (one below it) and
             // reminder 100.
             store.writeInteger("warningLevel", 50);
             store.writeInteger("criticalLevel", 49);
             store.writeInteger("chargeReminderLevel", 100);
         },
         {50, 49, CriticalAction::None, false, 100}},
        {"the lowest levels",
         [](MemoryPreferenceStore& store) {
             // These are the lowest values accepted: warning 2, critical 1 and reminder 50.
             store.writeInteger("warningLevel", 2);
             store.writeInteger("criticalLevel", 1);
             store.writeInteger("chargeReminderLevel", 50);
         },
         {2, 1, CriticalAction::None, false, 50}},
        {"out of range",
         [](MemoryPreferenceStore& store) {
             // One step past each end of a range (warning 51, critical 0, reminder 49), and each
             // of them falls back.
             store.writeInteger("warningLevel", 51);
             store.writeInteger("criticalLevel", 0);
             store.writeInteger("chargeReminderLevel", 49);
         },
         defaults},
        {"far out of range",
         [](MemoryPreferenceStore& store) {
             // Values too large for 32 bits fall back as well.
             store.writeInteger("warningLevel", -4294967296);
             store.writeInteger("criticalLevel", 4294967301);
             store.writeInteger("chargeReminderLevel", 4294967376);
         },
         defaults},
        {"stored as another kind, an unknown action",
         [](MemoryPreferenceStore& store) {
             // A value stored as another kind than it is read as is not converted, and action keys
             // are matched exactly, so "Hibernate" is unknown.
             store.writeString("warningLevel", "20");
             store.writeBool("criticalLevel", true);
             store.writeString("criticalAction", "Hibernate");
             store.writeInteger("peripheralWarnings", 0);
         },
         defaults},
        {"critical not below warning: the default critical level when it is below",
         [](MemoryPreferenceStore& store) {
             // Critical 20 is not below warning 20, so it falls back to the default 5, which is
             // below 20.
             store.writeInteger("warningLevel", 20);
             store.writeInteger("criticalLevel", 20);
         },
         {20, 5, CriticalAction::None, false, 80}},
        {"critical not below warning: right below a low warning level",
         [](MemoryPreferenceStore& store) {
             // The default 5 is not below warning 4 either, so the critical level becomes 4 - 1 =
             // 3.
             store.writeInteger("warningLevel", 4);
             store.writeInteger("criticalLevel", 30);
         },
         {4, 3, CriticalAction::None, false, 80}},
        {"a warning level that is no number keeps a critical level below the default",
         [](MemoryPreferenceStore& store) {
             // Warning 0 is out of range and falls back to 10; critical 9 is compared with that 10
             // and kept.
             store.writeInteger("warningLevel", 0);
             store.writeInteger("criticalLevel", 9);
         },
         {10, 9, CriticalAction::None, false, 80}},
    };
    // Each case gets a fresh store, so no value leaks from one case into the next.
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        MemoryPreferenceStore store;
        testCase.store(store);
        Preferences preferences(store);
        EXPECT_EQ(WarningSettings::read(preferences), testCase.expected);
    }
}

TEST(WarningSettingsTest, WrittenSettingsReadBackTheSame) {
    for (const CriticalAction action : {CriticalAction::None, CriticalAction::Suspend, CriticalAction::Hibernate,
                                        CriticalAction::HybridSleep, CriticalAction::PowerOff}) {
        SCOPED_TRACE(std::string(criticalActionKey(action)));
        MemoryPreferenceStore store;
        Preferences preferences(store);
        // The last field is true only for None, so both of its values make the round trip.
        const WarningSettings settings{33, 7, action, true, 95, action == CriticalAction::None};
        settings.write(preferences);
        EXPECT_EQ(WarningSettings::read(preferences), settings);
        // The action is stored as its key string, and that string maps back to the same action.
        EXPECT_EQ(criticalActionFromKey(store.strings().at("criticalAction")), action);
    }
    EXPECT_EQ(criticalActionFromKey(""), std::nullopt);
}

} // namespace
} // namespace voltaro
