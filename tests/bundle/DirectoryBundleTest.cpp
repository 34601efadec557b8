/*
 * Tests DirectoryBundle's resource lookup over a fixture folder and an empty path. Resources are
 * searched in folders derived from the preferred-language tags, then English, then the development
 * region from Info.plist, then Resources/ itself. The languages come from a callback handed to the
 * constructor. The tests also check how tags are turned into folder names and check the bundle
 * with no folder.
 */
#include "bundle/DirectoryBundle.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Info.plist names "de" as the development region; InfoPlist.strings is in en.lproj, de.lproj
// (UTF-16) and Resources/ itself; OnlyGerman.txt only in de.lproj; OnlyUnlocalized.txt and
// NoExtension only in Resources/.
const std::string kFixture = VOLTARO_TEST_DATA_DIR "/bundles/Localized.bundle";

DirectoryBundle fixtureFor(std::vector<std::string> languages) {
    // The lambda captures the vector by value, so the callback stays valid after this function
    // returns.
    return DirectoryBundle(kFixture, [languages] { return languages; });
}

TEST(DirectoryBundleTest, PreferredLanguagesThenEnglishThenTheDevelopmentRegionThenResources) {
    struct Case {
        std::vector<std::string> languages;
        const char* name;
        const char* type;
        const char* found; // relative to Resources/; nullptr: not found
    };
    // English comes before the development region, so fr falls to en.lproj. A preferred de comes
    // before English. OnlyGerman is still found for fr through the development region, de. An
    // empty type matches only a file without an extension.
    const Case cases[] = {
        {{"de-DE", "de"}, "InfoPlist", "strings", "de.lproj/InfoPlist.strings"},
        {{"de-AT"}, "InfoPlist", "strings", "de.lproj/InfoPlist.strings"},
        {{"fr-FR", "fr"}, "InfoPlist", "strings", "en.lproj/InfoPlist.strings"},
        {{"fr", "de"}, "InfoPlist", "strings", "de.lproj/InfoPlist.strings"},
        {{"en-US", "de"}, "InfoPlist", "strings", "en.lproj/InfoPlist.strings"},
        {{}, "InfoPlist", "strings", "en.lproj/InfoPlist.strings"},
        {{"fr"}, "OnlyGerman", "txt", "de.lproj/OnlyGerman.txt"},
        {{"de"}, "OnlyUnlocalized", "txt", "OnlyUnlocalized.txt"},
        {{"en"}, "NoExtension", "", "NoExtension"},
        {{"en"}, "NoExtension", "txt", nullptr},
        {{"en"}, "Missing", "txt", nullptr},
        {{"en"}, "", "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "." + c.type + " for " + std::to_string(c.languages.size()) +
                     " languages");
        // Each case builds a fresh bundle, so one case's languages cannot leak into the next.
        const std::optional<std::string> path = fixtureFor(c.languages).pathForResource(c.name, c.type);
        if (c.found == nullptr)
            EXPECT_EQ(path, std::nullopt);
        else
            EXPECT_EQ(path, kFixture + "/Resources/" + c.found);
    }
}

TEST(DirectoryBundleTest, LanguageTagsBecomeFolderNamesFromTheFullTagToTheLanguageAlone) {
    struct Case {
        std::vector<std::string> languages;
        std::vector<std::string> folders;
    };
    // Each tag expands from its full form down to the language alone, with dashes made into
    // underscores, and en is appended last. A folder already listed is not repeated, which is why
    // the third tag, de, adds nothing in the first case.
    const Case cases[] = {
        {{"de-DE", "de-Latn-DE", "de"}, {"de_DE", "de", "de_Latn_DE", "de_Latn", "en"}},
        {{"zh-Hant-TW"}, {"zh_Hant_TW", "zh_Hant", "zh", "en"}},
        {{"fr", "en-GB"}, {"fr", "en_GB", "en"}},
        {{}, {"en"}},
        // Locales without a language, and tags that could lead out of Resources/, are passed over.
        {{"C", "POSIX", "../../etc", "de/x", "", "pt-BR"}, {"pt_BR", "pt", "en"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryBundle::localizationFolders(c.languages), c.folders);
}

TEST(DirectoryBundleTest, ReadsInfoPlistFromTheBundlesRoot) {
    const DirectoryBundle bundle = fixtureFor({"en"});
    // The resource path is the bundle root plus "/Resources"; Info.plist itself is read from the
    // root.
    EXPECT_EQ(bundle.resourcePath(), kFixture + "/Resources");
    const std::optional<PlistDictionary> info = bundle.infoDictionary();
    ASSERT_TRUE(info);
    ASSERT_NE(info->findString("CFBundleDevelopmentRegion"), nullptr);
    EXPECT_EQ(*info->findString("CFBundleDevelopmentRegion"), "de");
}

TEST(DirectoryBundleTest, ABundleWithoutAFolderHasNothing) {
    int languagesAsked = 0;
    // The counter shows whether the bundle ever asks for the preferred languages.
    const DirectoryBundle bundle(std::string(), [&languagesAsked] {
        ++languagesAsked;
        return std::vector<std::string>{"en"};
    });
    EXPECT_EQ(bundle.infoDictionary(), std::nullopt);
    EXPECT_EQ(bundle.pathForResource("InfoPlist", "strings"), std::nullopt);
    // An empty resource path, so that nobody reads files relative to the working directory.
    EXPECT_EQ(bundle.resourcePath(), "");
    // With no folder, no lookup reaches the language callback.
    EXPECT_EQ(languagesAsked, 0);
}

} // namespace
} // namespace voltaro
