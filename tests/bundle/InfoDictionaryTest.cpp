/*
 * Tests InfoDictionary, which reads a bundle once at construction. It answers three keys from
 * Info.plist, and four localized keys from InfoPlist.strings for the user's language, falling back
 * to Info.plist when that file is missing or unusable. Each test writes files into a
 * TemporaryBundle and builds the object from a DirectoryBundle, a CountingBundle or nothing. The
 * tests check answers in the text form, empty strings for missing keys, values kept as stored, no
 * rereading after construction, and no data shared between objects.
 */
#include "bundle/InfoDictionary.h"

#include "testing/TemporaryBundle.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Every key has a distinct value, so a test can tell whether an answer came from Info.plist or
// from a strings file.
const std::string kInfoPlist = xmlPlist(R"(<dict>
    <key>CFBundleExecutable</key><string>Voltaro</string>
    <key>CFBundleIdentifier</key><string>org.example.test</string>
    <key>CFBundleVersion</key><string>7.0</string>
    <key>CFBundleName</key><string>Info Name</string>
    <key>CFBundleShortVersionString</key><string>7.0 info</string>
    <key>CFBundleGetInfoString</key><string>Info get-info</string>
    <key>NSHumanReadableCopyright</key><string>Info copyright</string>
</dict>)");

// The four localized answers, collected so that one call compares them field by field and a
// failure names the field.
struct Answers {
    std::string name, shortVersion, getInfo, copyright;
};

Answers localizedAnswers(const InfoDictionary& info) {
    return {textForm(info.localizedName()), textForm(info.localizedShortVersionString()),
            textForm(info.localizedGetInfoString()), textForm(info.localizedNSHumanReadableCopyright())};
}

void expectAnswers(const Answers& actual, const Answers& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.shortVersion, expected.shortVersion);
    EXPECT_EQ(actual.getInfo, expected.getInfo);
    EXPECT_EQ(actual.copyright, expected.copyright);
}

class InfoDictionaryTest : public ::testing::Test {
protected:
    TemporaryBundle m_folder;
};

TEST_F(InfoDictionaryTest, AnswersTheInformationDictionaryAndTheLocalizedStringsOfTheUsersLanguage) {
    m_folder.write("Info.plist", kInfoPlist);
    // The English file uses unquoted keys and the German file quoted ones; the language list picks
    // the German file.
    m_folder.write(
        "Resources/en.lproj/InfoPlist.strings",
        "CFBundleName = \"English\";\nCFBundleShortVersionString = \"7.0 en\";\n"
        "CFBundleGetInfoString = \"en get-info\";\nNSHumanReadableCopyright = \"en copyright\";\n");
    m_folder.write(
        "Resources/de.lproj/InfoPlist.strings",
        "\"CFBundleName\" = \"Deutsch\";\n\"CFBundleShortVersionString\" = \"7.0 de\";\n"
        "\"CFBundleGetInfoString\" = \"de get-info\";\n\"NSHumanReadableCopyright\" = \"© de\";\n");
    const InfoDictionary info(m_folder.bundle({"de-DE", "de"}));

    EXPECT_EQ(textForm(info.executable()), "Voltaro");
    EXPECT_EQ(textForm(info.identifier()), "org.example.test");
    EXPECT_EQ(textForm(info.version()), "7.0");
    // Only the four localized keys come from the strings file; the executable, identifier and
    // version still come from Info.plist.
    expectAnswers(localizedAnswers(info), {"Deutsch", "7.0 de", "de get-info", "© de"});
}

TEST_F(InfoDictionaryTest, StringsResourceStandsForAllLocalizedKeysEvenWhenItLacksSome) {
    m_folder.write("Info.plist", kInfoPlist);
    // It even names the three unlocalized keys, which are still taken from Info.plist.
    m_folder.write("Resources/en.lproj/InfoPlist.strings",
                   "\"CFBundleName\" = \"Strings Name\";\n\"CFBundleExecutable\" = \"Other\";\n"
                   "\"CFBundleIdentifier\" = \"org.example.other\";\n\"CFBundleVersion\" = \"9\";\n");
    const InfoDictionary info(m_folder.bundle());

    // Once a strings file for the language is read, it answers for all four localized keys. A key
    // it lacks gives the empty string, not the Info.plist value.
    expectAnswers(localizedAnswers(info), {"Strings Name", "", "", ""});
    EXPECT_EQ(textForm(info.executable()), "Voltaro");
    EXPECT_EQ(textForm(info.identifier()), "org.example.test");
    EXPECT_EQ(textForm(info.version()), "7.0");
}

// Each case uses a fresh bundle, so a strings file from an earlier case cannot remain.
TEST_F(InfoDictionaryTest, InformationDictionaryStandsInWhenTheStringsResourceCannotBeRead) {
    struct Case {
        const char* name;
        const char* stringsFile; // nullptr: no strings resource at all
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"does not parse", "\"CFBundleName\" = \"unterminated"},
        {"root not a dictionary", "(\"CFBundleName\", \"array\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryBundle folder;
        folder.write("Info.plist", kInfoPlist);
        if (c.stringsFile != nullptr)
            folder.write("Resources/en.lproj/InfoPlist.strings", c.stringsFile);
        const InfoDictionary info(folder.bundle());
        // For all three failures, all four localized answers fall back to Info.plist.
        expectAnswers(localizedAnswers(info), {"Info Name", "7.0 info", "Info get-info", "Info copyright"});
    }
}

TEST_F(InfoDictionaryTest, MissingKeysAnswerTheEmptyString) {
    // A bundle with nothing, a bundle whose Info.plist lacks the keys, and no bundle at all.
    m_folder.write("Info.plist", xmlPlist("<dict><key>Other</key><string>x</string></dict>"));
    TemporaryBundle empty;
    // Covers a bundle whose plist lacks the keys, a bundle with no files, and a
    // default-constructed object.
    for (const InfoDictionary& info :
         {InfoDictionary(m_folder.bundle()), InfoDictionary(empty.bundle()), InfoDictionary()}) {
        for (const PlistValue& value :
             {info.executable(), info.identifier(), info.version(), info.localizedName(),
              info.localizedShortVersionString(), info.localizedGetInfoString(),
              info.localizedNSHumanReadableCopyright()}) {
            // A missing key still yields a string value, so asString must not be null.
            ASSERT_NE(value.asString(), nullptr);
            EXPECT_EQ(*value.asString(), "");
        }
    }
}

TEST_F(InfoDictionaryTest, ValuesComeBackAsStoredWithoutATypeCheck) {
    m_folder.write("Info.plist", xmlPlist("<dict><key>CFBundleVersion</key><integer>42</integer></dict>"));
    const InfoDictionary info(m_folder.bundle());
    // The integer stays an integer, and a missing CFBundleName gives the string "".
    EXPECT_EQ(info.version(), PlistValue(42));
    EXPECT_EQ(info.localizedName(), PlistValue(""));
}

TEST_F(InfoDictionaryTest, ReadsTheBundleOnceWhenMadeAndKeepsWhatItRead) {
    m_folder.write("Info.plist", kInfoPlist);
    const DirectoryBundle folder = m_folder.bundle();
    // The counting wrapper shows how often the files are read.
    const CountingBundle bundle(folder);
    EXPECT_EQ(bundle.reads(), 0);

    const InfoDictionary info(bundle);
    EXPECT_EQ(textForm(info.localizedName()), "Info Name");
    // Reads happen during construction, so any accessor after it must leave the count unchanged.
    const int readsWhenMade = bundle.reads();
    EXPECT_GT(readsWhenMade, 0);

    // Later changes to the files are not seen by this object, only by one made afterwards.
    m_folder.write("Info.plist", xmlPlist("<dict><key>CFBundleName</key><string>Changed</string></dict>"));
    EXPECT_EQ(textForm(info.localizedName()), "Info Name");
    EXPECT_EQ(textForm(info.executable()), "Voltaro");
    EXPECT_EQ(bundle.reads(), readsWhenMade);

    // A new object rereads the files. The new Info.plist lacks CFBundleExecutable, so that answer
    // is empty.
    const InfoDictionary later(bundle);
    EXPECT_EQ(textForm(later.localizedName()), "Changed");
    EXPECT_EQ(textForm(later.executable()), "");
}

TEST_F(InfoDictionaryTest, EachObjectHoldsItsOwnBundlesDataAlone) {
    m_folder.write("Info.plist", kInfoPlist);
    m_folder.write("Resources/en.lproj/InfoPlist.strings", "\"CFBundleName\" = \"English\";");
    TemporaryBundle other;
    other.write("Info.plist", xmlPlist("<dict><key>CFBundleExecutable</key><string>Other</string></dict>"));
    const DirectoryBundle fullFolder = m_folder.bundle();
    const CountingBundle full(fullFolder);
    TemporaryBundle empty;

    const InfoDictionary fullInfo(full);
    EXPECT_GT(full.reads(), 0);
    ASSERT_EQ(textForm(fullInfo.localizedName()), "English");

    // This bundle has an Info.plist without CFBundleName and no strings file, so its localized
    // name must come from its own plist and end up empty.
    const InfoDictionary otherInfo(other.bundle());
    EXPECT_EQ(textForm(otherInfo.executable()), "Other");
    // The other bundle has no strings resource: its Info.plist stands in, without the first one's.
    EXPECT_EQ(textForm(otherInfo.localizedName()), "");

    const InfoDictionary nothing(empty.bundle());
    EXPECT_EQ(textForm(nothing.localizedName()), "");
    EXPECT_EQ(textForm(nothing.executable()), "");
    // Making the others changed nothing of the first.
    EXPECT_EQ(textForm(fullInfo.localizedName()), "English");
    EXPECT_EQ(textForm(fullInfo.executable()), "Voltaro");
}

TEST_F(InfoDictionaryTest, TheDictionaryItselfTellsAMissingKeyFromAnEmptyOne) {
    m_folder.write("Info.plist", xmlPlist("<dict><key>CFBundleVersion</key><string></string></dict>"));
    const InfoDictionary info(m_folder.bundle());
    ASSERT_TRUE(info.dictionary());
    EXPECT_NE(info.dictionary()->find("CFBundleVersion"), nullptr);
    EXPECT_EQ(info.dictionary()->find("CFBundleExecutable"), nullptr);
    // Both the missing key and the empty string give the same text answer; only dictionary() can
    // tell them apart.
    EXPECT_EQ(textForm(info.executable()), textForm(info.version()));

    TemporaryBundle empty;
    // Without a readable Info.plist, or without any bundle, there is no dictionary at all, not an
    // empty one.
    EXPECT_EQ(InfoDictionary(empty.bundle()).dictionary(), std::nullopt);
    EXPECT_EQ(InfoDictionary().dictionary(), std::nullopt);
}

} // namespace
} // namespace voltaro
