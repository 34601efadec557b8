#include "desktop/QtTranslations.h"

#include "desktop/QtBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace voltaro {
namespace {

const QString kBuiltResources = QStringLiteral(VOLTARO_TEST_BUNDLE_DIR "/Resources");

// A bundle's Resources with the built German and French translations, and translations that
// cannot be used: a file that is not one (es) and an empty one (pt).
class TranslatedResources {
public:
    TranslatedResources() {
        for (const char* language : {"de", "fr", "es", "pt"})
            QDir(m_folder.path()).mkpath(QStringLiteral("%1.lproj").arg(QLatin1String(language)));
        for (const char* language : {"de", "fr"}) {
            const QString name = QStringLiteral("/%1.lproj/Voltaro.qm").arg(QLatin1String(language));
            EXPECT_TRUE(QFile::copy(kBuiltResources + name, m_folder.path() + name)) << language;
        }
        write(QStringLiteral("/es.lproj/Voltaro.qm"), QByteArray("<TS>not a compiled translation</TS>"));
        write(QStringLiteral("/pt.lproj/Voltaro.qm"), QByteArray());
    }
    std::string path() const { return QFile::encodeName(m_folder.path()).toStdString(); }

private:
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(m_folder.path() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QTemporaryDir m_folder;
};

TEST(QtTranslationsTest, TheFirstOfTheUsersLanguagesThatVoltaroHasWinsAndEnglishLoadsNothing) {
    const TranslatedResources resources;
    struct Case {
        std::vector<std::string> languages;
        const char* chosen; // nullptr: none
        bool looked;        // whether the resources were asked for at all
    };
    const Case cases[] = {
        {{"de-DE"}, "de", true},
        {{"de-AT", "fr"}, "de", true},
        {{"fr-CA", "de"}, "fr", true},
        {{"it", "fr"}, "fr", true},
        // A broken or an empty translation counts as none.
        {{"es", "pt-BR", "de"}, "de", true},
        {{"es"}, nullptr, true},
        // English is what the texts are written in: it ends the search before any file.
        {{"en-US", "de"}, nullptr, false},
        {{"en-GB"}, nullptr, false},
        {{"it", "en", "de"}, nullptr, true},
        {{"C"}, nullptr, false},
        {{}, nullptr, false},
        // Nothing that is not a plain language tag reaches a path.
        {{"../de", "de/../fr"}, nullptr, false},
    };
    for (const Case& c : cases) {
        std::string tags;
        for (const std::string& language : c.languages)
            tags += language + " ";
        SCOPED_TRACE(tags);
        int asked = 0;
        const std::unique_ptr<QtTranslations> translations = QtTranslations::forLanguages(c.languages, [&] {
            ++asked;
            return resources.path();
        });
        EXPECT_EQ(translations ? translations->language().toStdString() : std::string("none"),
                  c.chosen ? c.chosen : "none");
        EXPECT_EQ(asked, c.looked ? 1 : 0);
    }
    // Without a bundle there is nothing to load.
    EXPECT_EQ(QtTranslations::forLanguages({"de"}, [] { return std::string(); }), nullptr);
}

// Qt reads the locale settings once per process: each case chooses in a process of its own
// and says what it loaded on standard error.
[[noreturn]] void reportChoiceUnder(const char* language, const char* lang, const std::string& resources) {
    if (language != nullptr)
        setenv("LANGUAGE", language, 1);
    else
        unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", lang, 1);
    const std::unique_ptr<QtTranslations> translations =
        QtTranslations::forLanguages(QtBundle::preferredLanguages(), [&] { return resources; });
    std::fprintf(stderr, "loaded %s\n", translations ? qPrintable(translations->language()) : "nothing");
    std::exit(0);
}

TEST(QtTranslationsTest, TheLocaleSettingsChooseTheLanguage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const TranslatedResources resources;
    struct Case {
        const char* language;
        const char* lang;
        const char* loaded;
    };
    const Case cases[] = {
        {nullptr, "C", "nothing"},           {nullptr, "C.UTF-8", "nothing"},
        {nullptr, "en_US.UTF-8", "nothing"}, {"en:de", "de_DE.UTF-8", "nothing"},
        {nullptr, "de_DE.UTF-8", "de"},      {nullptr, "de_AT.UTF-8", "de"},
        {"fr:de", "en_US.UTF-8", "fr"},      {"it", "fr_FR.UTF-8", "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language ? c.language : "-") + " " + c.lang);
        EXPECT_EXIT(reportChoiceUnder(c.language, c.lang, resources.path()), ::testing::ExitedWithCode(0),
                    std::string("loaded ") + c.loaded);
    }
}

TEST(QtTranslationsTest, ATranslationTranslatesCountsWritesNumbersAndBringsQtsOwnTexts) {
    const TranslatedResources resources;
    {
        const std::unique_ptr<QtTranslations> german = QtTranslations::forLanguages(
            {"de"}, [&] { return resources.path(); }, QLocale(QStringLiteral("de_DE")));
        ASSERT_NE(german, nullptr);
        EXPECT_EQ(german->lookUp("TrayMenu", "Show Voltaro", -1), "Voltaro anzeigen");
        EXPECT_EQ(german->lookUp("TrayMenu", "No such text", -1), std::nullopt);
        EXPECT_EQ(german->lookUp("BatteryDetails", "Health: %1%% (%n cycles)", 1),
                  "Akkuzustand: %1\u00a0% (%n Ladezyklus)");
        EXPECT_EQ(german->lookUp("BatteryDetails", "Health: %1%% (%n cycles)", 0),
                  "Akkuzustand: %1\u00a0% (%n Ladezyklen)");
        EXPECT_EQ(german->number(1234567), "1.234.567");
        EXPECT_EQ(german->decimal(10.84, 1), "10,8");
        // Qt's own German comes from the system's Qt translations (qt6-translations-l10n).
        ASSERT_TRUE(german->hasQtTranslation());

        // Nothing reaches Qt's translate() until installed; then ours and Qt's do.
        EXPECT_EQ(QCoreApplication::translate("TrayMenu", "Quit"), QStringLiteral("Quit"));
        german->useForTexts();
        german->installInApplication();
        EXPECT_EQ(textTranslator(), german.get());
        EXPECT_EQ(QCoreApplication::translate("TrayMenu", "Quit"), QStringLiteral("Beenden"));
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

        const std::unique_ptr<QtTranslations> french = QtTranslations::forLanguages(
            {"fr"}, [&] { return resources.path(); }, QLocale(QStringLiteral("fr_FR")));
        ASSERT_NE(french, nullptr);
        // French counts 0 and 1 as one.
        EXPECT_EQ(french->lookUp("BatteryDetails", "Health: %1%% (%n cycles)", 0),
                  "Santé\u00a0: %1\u00a0% (%n cycle)");
        EXPECT_EQ(french->lookUp("BatteryDetails", "Health: %1%% (%n cycles)", 2),
                  "Santé\u00a0: %1\u00a0% (%n cycles)");
    }
    // Gone with the object: English again everywhere.
    EXPECT_EQ(textTranslator(), nullptr);
    EXPECT_EQ(QCoreApplication::translate("TrayMenu", "Quit"), QStringLiteral("Quit"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

} // namespace
} // namespace voltaro
