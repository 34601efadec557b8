#include "desktop/QtBundle.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace voltaro {
namespace {

// en.lproj and de.lproj (UTF-16) hold InfoPlist.strings, and so does Resources/ itself.
const QString kFixture = QStringLiteral(VOLTARO_TEST_DATA_DIR "/bundles/Localized.bundle");

struct LocaleSettings {
    const char* language; // nullptr: unset
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* winner; // the folder expected to hold the file found
};

void setOrUnset(const char* name, const char* value) {
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

// Qt reads the locale settings once per process, so each case looks up in a process of its own
// and reports what it found on standard error.
[[noreturn]] void reportLookupUnder(const LocaleSettings& settings) {
    setOrUnset("LANGUAGE", settings.language);
    setOrUnset("LC_ALL", settings.lcAll);
    setOrUnset("LC_MESSAGES", settings.lcMessages);
    setOrUnset("LANG", settings.lang);
    const QtBundle bundle(kFixture);
    const std::optional<std::string> path = bundle.pathForResource("InfoPlist", "strings");
    std::fprintf(stderr, "found %s\n", path ? path->c_str() : "nothing");
    std::exit(0);
}

TEST(QtBundleTest, TheUsersLanguageSettingsChooseTheLocalizationFolder) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const LocaleSettings cases[] = {
        {nullptr, nullptr, nullptr, "de_DE.UTF-8", "de.lproj"},
        {nullptr, nullptr, nullptr, "fr_FR.UTF-8", "en.lproj"},
        {"fr:de", nullptr, nullptr, "fr_FR.UTF-8", "de.lproj"},
        {"de_AT", nullptr, nullptr, "en_US.UTF-8", "de.lproj"},
        {nullptr, "fr_FR.UTF-8", nullptr, "de_DE.UTF-8", "en.lproj"},
        {nullptr, nullptr, "de_DE.UTF-8", "en_GB.UTF-8", "de.lproj"},
        {nullptr, nullptr, nullptr, "C", "en.lproj"},
        {nullptr, nullptr, nullptr, nullptr, "en.lproj"},
    };
    for (const LocaleSettings& settings : cases) {
        SCOPED_TRACE(std::string("expecting ") + settings.winner);
        EXPECT_EXIT(reportLookupUnder(settings), ::testing::ExitedWithCode(0),
                    std::string("found .*/Resources/") + settings.winner + "/InfoPlist\\.strings");
    }
}

TEST(QtBundleTest, PicturesAndInterfaceFilesAreNamedRightInResources) {
    const QtBundle bundle(QStringLiteral("/opt/voltaro"));
    EXPECT_EQ(bundle.pathForResource(QStringLiteral("MainWindow.ui")),
              QStringLiteral("/opt/voltaro/Resources/MainWindow.ui"));
    EXPECT_EQ(bundle.resourcePath(), "/opt/voltaro/Resources");
    EXPECT_TRUE(bundle.isValid());
    EXPECT_FALSE(QtBundle(QString()).isValid());
}

} // namespace
} // namespace voltaro
