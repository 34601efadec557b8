/*
 * Checks when SleepDrainWarning reports battery lost during a suspend. A kept sleep that drained
 * two percent an hour or more puts a notice in the Sleep slot, giving the loss, duration, hourly
 * rate and, when known, the sleep mode. Sleeps found at launch, or kept with the preference off,
 * show nothing. The text follows the active translation and its number format.
 */
#include "warnings/SleepDrainWarning.h"

#include "testing/FixedTextTranslator.h"
#include "testing/MemoryPreferenceStore.h"
#include "testing/RecordingWarningNotifier.h"
#include "warnings/WarningSettings.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr std::int64_t kHour = 3600;

// Starts at 1000 s and lasts the given seconds; the three optional fields stay empty, leaving the
// two percentages to give the loss.
HistorySleep sleepOf(std::int64_t seconds, std::int32_t before, std::int32_t after, SleepMode mode) {
    return {1000, 1000 + seconds, before, after, std::nullopt, std::nullopt, std::nullopt, mode};
}

class SleepDrainWarningTest : public testing::Test {
protected:
    MemoryPreferenceStore store;
    Preferences preferences{store};
    RecordingWarningNotifier notifier;
    // Backed by an empty in-memory store, so the sleep-drain preference reads as on.
    SleepDrainWarning warning{preferences, notifier};
};

TEST_F(SleepDrainWarningTest, AWakeAfterADrainOfTwoPercentAnHourOrMoreIsTold) {
    struct Case {
        const char* name;
        HistorySleep sleep;
        const char* body; // none: no notice
    };
    // Worked rates: 14 points in 7 h is 2.0, 10 in 2 h is 5.0, and 2 in 30 min is 4.0 with no mode
    // shown; 4 in 8 h is only 0.5, and 9 minutes is too short.
    const Case cases[] = {
        {"2 %/h in s2idle", sleepOf(7 * kHour, 60, 46, SleepMode::S2Idle),
         "Lost 14% in 7 h asleep (2.0%/h) — this laptop's sleep may be broken (s2idle)"},
        {"deep", sleepOf(2 * kHour, 60, 50, SleepMode::Deep),
         "Lost 10% in 2 h asleep (5.0%/h) — this laptop's sleep may be broken (deep)"},
        {"no mode known", sleepOf(30 * 60, 60, 58, SleepMode::Unknown),
         "Lost 2% in 30 min asleep (4.0%/h) — this laptop's sleep may be broken"},
        {"1.96 %/h shows as 2.0", {0, 7 * kHour, 60, 60, 40.0f, 33.14f, 50.0f, SleepMode::S2Idle},
         "Lost 14% in 7 h asleep (2.0%/h) — this laptop's sleep may be broken (s2idle)"},
        {"1.94 %/h shows as 1.9", {0, 7 * kHour, 60, 60, 40.0f, 33.21f, 50.0f, SleepMode::S2Idle}, nullptr},
        {"a healthy night", sleepOf(8 * kHour, 80, 76, SleepMode::Deep), nullptr},
        {"too short to judge", sleepOf(9 * 60, 80, 60, SleepMode::S2Idle), nullptr},
        {"charged while asleep", sleepOf(kHour, 50, 60, SleepMode::S2Idle), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.onScreen.clear();
        // The 1.96 and 1.94 cases keep both percentages at 60, so the loss comes from the float
        // figures: 40 to 33.14 of 50 is 13.72% over 7 h, about 1.96 %/h, which warns, while 33.21
        // gives about 1.94, which does not.
        warning.sleepKept(c.sleep, true);
        if (!c.body) {
            EXPECT_TRUE(notifier.onScreen.empty());
            continue;
        }
        ASSERT_EQ(notifier.onScreen.count(NoticeSlot::Sleep), 1u);
        EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Sleep).title, "Battery drained while asleep");
        EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Sleep).body, c.body);
    }
}

TEST_F(SleepDrainWarningTest, ASleepFoundAtLaunchOrAPreferenceTurnedOffTellsNothing) {
    const HistorySleep broken = sleepOf(7 * kHour, 60, 46, SleepMode::S2Idle);
    EXPECT_TRUE(WarningSettings::read(preferences).sleepDrainWarning);
    // False marks a sleep found at launch rather than one just woken from.
    warning.sleepKept(broken, false);
    EXPECT_TRUE(notifier.events.empty());
    preferences.setBool(WarningSettings::kSleepDrainWarningKey, false);
    // With the preference off, even a just-kept broken sleep records no event at all.
    warning.sleepKept(broken, true);
    EXPECT_TRUE(notifier.events.empty());
}

TEST_F(SleepDrainWarningTest, TheNoticeSpeaksTheUsersLanguageAndNumbers) {
    FixedTextTranslator translation;
    translation.add("SleepDrainWarning", "Battery drained while asleep", "Akku im Ruhezustand entladen");
    translation.add("SleepDrainWarning", "Lost %1 in %2 asleep (%3) — this laptop's sleep may be broken (%4)",
                    "%1 in %2 Ruhezustand verloren (%3) — der Ruhezustand dieses Laptops ist womöglich defekt (%4)");
    warning.sleepKept(sleepOf(2 * kHour, 60, 55, SleepMode::S2Idle), true);
    ASSERT_EQ(notifier.onScreen.count(NoticeSlot::Sleep), 1u);
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Sleep).title, "Akku im Ruhezustand entladen");
    // 5 points over 2 h gives 2.5 %/h, written with a decimal comma here, while the h and %/h
    // units are left as they are.
    EXPECT_EQ(notifier.onScreen.at(NoticeSlot::Sleep).body,
              "5% in 2 h Ruhezustand verloren (2,5%/h) — der Ruhezustand dieses Laptops ist womöglich defekt (s2idle)");
}

} // namespace
} // namespace voltaro
