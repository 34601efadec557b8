/*
 * Checks that QtSettingsPreferenceStore keeps booleans, integers and strings through QSettings in
 * the user-scope native format, in Vesk/Voltaro.conf. Values that do not parse as the asked type
 * read back as std::nullopt. Each test first points the user scope at a fresh temporary folder, so
 * its stores see only what that test wrote.
 */
#include "desktop/QtSettingsPreferenceStore.h"

#include "warnings/WarningSettings.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(QtSettingsPreferenceStoreTest, KeepsValuesBetweenRunsInTheUsersConfigFolder) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    {
        QtSettingsPreferenceStore store;
        EXPECT_EQ(store.readBool("statisticsWindow"), std::nullopt);
        store.writeBool("statisticsWindow", false);
    }
    // The scope that just closed destroyed the store, and that is what lets its write be checked
    // in the file's text here.
    QFile file(config.path() + QStringLiteral("/Vesk/Voltaro.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("statisticsWindow=false"));

    QtSettingsPreferenceStore again;
    EXPECT_EQ(again.readBool("statisticsWindow"), false);
    again.writeBool("statisticsWindow", true);
    // A store made after the write sees true, so each write is visible to stores created later.
    EXPECT_EQ(QtSettingsPreferenceStore().readBool("statisticsWindow"), true);
}

TEST(QtSettingsPreferenceStoreTest, IntegersAndStringsReadBackAndGarbageReadsAsNothing) {
    QTemporaryDir config;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, config.path());
    {
        QtSettingsPreferenceStore store;
        store.writeInteger("warningLevel", 25);
        // -4294967296 is -2^32, outside a 32-bit int, so this checks that 64-bit integers
        // round-trip.
        store.writeInteger("big", -4294967296);
        store.writeString("criticalAction", "hibernate");
    }
    {
        QtSettingsPreferenceStore store;
        EXPECT_EQ(store.readInteger("warningLevel"), 25);
        EXPECT_EQ(store.readInteger("big"), -4294967296);
        EXPECT_EQ(store.readString("criticalAction"), "hibernate");
        EXPECT_EQ(store.readInteger("missing"), std::nullopt);
        EXPECT_EQ(store.readString("missing"), std::nullopt);
    }

    // A file edited by hand, or by something else.
    QFile file(config.path() + QStringLiteral("/Vesk/Voltaro.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Each key is broken in its own way: words or a trailing x for numbers, a comma list read as a
    // string, a non-boolean, a serialized variant, and a [warningLevel] group. "spaced= 12" still
    // reads as 12 despite the spaces.
    file.write("[General]\nstatisticsWindow=false\nwarningLevel=ten\ncriticalLevel=5x\n"
               "criticalAction=1, 2\nchargeReminder=maybe\nchargeReminderLevel=@Variant(\\0\\0\\0\\x7f)\n"
               "spaced= 12 \n[warningLevel]\nnested=3\n");
    file.close();
    QtSettingsPreferenceStore store;
    EXPECT_EQ(store.readInteger("warningLevel"), std::nullopt);
    EXPECT_EQ(store.readInteger("criticalLevel"), std::nullopt);
    EXPECT_EQ(store.readString("criticalAction"), std::nullopt) << "a list read as one string";
    EXPECT_EQ(store.readInteger("chargeReminderLevel"), std::nullopt);
    EXPECT_EQ(store.readInteger("spaced"), 12);
    EXPECT_EQ(store.readBool("statisticsWindow"), false);
    EXPECT_EQ(store.readBool("chargeReminder"), std::nullopt);
    Preferences preferences(store);
    // With the warning keys unreadable, reading WarningSettings falls back to a
    // default-constructed one.
    EXPECT_EQ(WarningSettings::read(preferences), WarningSettings{});
}

} // namespace
} // namespace voltaro
