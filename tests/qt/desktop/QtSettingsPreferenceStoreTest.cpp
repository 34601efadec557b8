/*
 * Points QSettings' user-scope native files at a temporary folder. It then checks that
 * QtSettingsPreferenceStore returns nothing for an unset key, writes booleans into the
 * configuration file as text, and that a fresh store reads them back.
 */
#include "QtSettingsPreferenceStore.h"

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
    QFile file(config.path() + QStringLiteral("/Vesk/Voltaro.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("statisticsWindow=false"));

    QtSettingsPreferenceStore again;
    EXPECT_EQ(again.readBool("statisticsWindow"), false);
    again.writeBool("statisticsWindow", true);
    EXPECT_EQ(QtSettingsPreferenceStore().readBool("statisticsWindow"), true);
}

} // namespace
} // namespace voltaro
