/*
 * Checks that a registered default answers reads without being written to the store, and that
 * setBool overrides it.
 */
#include "testing/MemoryPreferenceStore.h"
#include "support/Preferences.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(PreferencesTest, StoredValueWinsOverTheRegisteredDefaultWhichIsNeverWritten) {
    MemoryPreferenceStore store;
    Preferences preferences(store);
    EXPECT_FALSE(preferences.boolForKey("statisticsWindow")); // unknown and unregistered
    preferences.registerDefault("statisticsWindow", true);
    EXPECT_TRUE(preferences.boolForKey("statisticsWindow"));
    EXPECT_TRUE(store.values().empty());

    preferences.setBool("statisticsWindow", false);
    EXPECT_FALSE(preferences.boolForKey("statisticsWindow"));
    // at() throws on a missing key, so this also proves that the write reached the store.
    EXPECT_EQ(store.values().at("statisticsWindow"), false);
}

} // namespace
} // namespace voltaro
