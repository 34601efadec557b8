#include "InfoDictionary.h"

#include "TemporaryBundle.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

const std::string kInfoPlist = xmlPlist(R"(<dict>
    <key>CFBundleExecutable</key><string>Voltaro</string>
    <key>CFBundleIdentifier</key><string>org.example.test</string>
    <key>CFBundleVersion</key><string>7.0</string>
    <key>CFBundleName</key><string>Info Name</string>
    <key>CFBundleShortVersionString</key><string>7.0 info</string>
    <key>CFBundleGetInfoString</key><string>Info get-info</string>
    <key>NSHumanReadableCopyright</key><string>Info copyright</string>
</dict>)");

struct Answers {
    std::string name, shortVersion, getInfo, copyright;
};

Answers localizedAnswers() {
    return {textForm(InfoDictionary::localizedName()),
            textForm(InfoDictionary::localizedShortVersionString()),
            textForm(InfoDictionary::localizedGetInfoString()),
            textForm(InfoDictionary::localizedNSHumanReadableCopyright())};
}

void expectAnswers(const Answers& actual, const Answers& expected) {
    EXPECT_EQ(actual.name, expected.name);
    EXPECT_EQ(actual.shortVersion, expected.shortVersion);
    EXPECT_EQ(actual.getInfo, expected.getInfo);
    EXPECT_EQ(actual.copyright, expected.copyright);
}

class InfoDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        InfoDictionary::resetForTesting();
        ApplicationBundle::setMainBundle(nullptr);
    }
    void TearDown() override {
        InfoDictionary::resetForTesting();
        ApplicationBundle::setMainBundle(nullptr);
    }

    TemporaryBundle m_folder;
};

TEST_F(InfoDictionaryTest, AnswersTheInformationDictionaryAndTheLocalizedStringsOfTheUsersLanguage) {
    m_folder.write("Info.plist", kInfoPlist);
    m_folder.write(
        "Resources/en.lproj/InfoPlist.strings",
        "CFBundleName = \"English\";\nCFBundleShortVersionString = \"7.0 en\";\n"
        "CFBundleGetInfoString = \"en get-info\";\nNSHumanReadableCopyright = \"en copyright\";\n");
    m_folder.write(
        "Resources/de.lproj/InfoPlist.strings",
        "\"CFBundleName\" = \"Deutsch\";\n\"CFBundleShortVersionString\" = \"7.0 de\";\n"
        "\"CFBundleGetInfoString\" = \"de get-info\";\n\"NSHumanReadableCopyright\" = \"© de\";\n");
    const DirectoryBundle german = m_folder.bundle({"de-DE", "de"});
    InfoDictionary::useBundle(german);

    EXPECT_EQ(textForm(InfoDictionary::executable()), "Voltaro");
    EXPECT_EQ(textForm(InfoDictionary::identifier()), "org.example.test");
    EXPECT_EQ(textForm(InfoDictionary::version()), "7.0");
    expectAnswers(localizedAnswers(), {"Deutsch", "7.0 de", "de get-info", "© de"});
}

TEST_F(InfoDictionaryTest, StringsResourceStandsForAllLocalizedKeysEvenWhenItLacksSome) {
    m_folder.write("Info.plist", kInfoPlist);
    // It even names the three unlocalized keys, which are still taken from Info.plist.
    m_folder.write("Resources/en.lproj/InfoPlist.strings",
                   "\"CFBundleName\" = \"Strings Name\";\n\"CFBundleExecutable\" = \"Other\";\n"
                   "\"CFBundleIdentifier\" = \"org.example.other\";\n\"CFBundleVersion\" = \"9\";\n");
    const DirectoryBundle bundle = m_folder.bundle();
    InfoDictionary::useBundle(bundle);

    expectAnswers(localizedAnswers(), {"Strings Name", "", "", ""});
    EXPECT_EQ(textForm(InfoDictionary::executable()), "Voltaro");
    EXPECT_EQ(textForm(InfoDictionary::identifier()), "org.example.test");
    EXPECT_EQ(textForm(InfoDictionary::version()), "7.0");
}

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
        const DirectoryBundle bundle = folder.bundle();
        InfoDictionary::useBundle(bundle);
        expectAnswers(localizedAnswers(), {"Info Name", "7.0 info", "Info get-info", "Info copyright"});
    }
}

TEST_F(InfoDictionaryTest, MissingKeysAnswerTheEmptyString) {
    // A bundle with nothing, a bundle whose Info.plist lacks the keys, and no main bundle at all.
    m_folder.write("Info.plist", xmlPlist("<dict><key>Other</key><string>x</string></dict>"));
    TemporaryBundle empty;
    const DirectoryBundle withoutKeys = m_folder.bundle();
    const DirectoryBundle withNothing = empty.bundle();
    for (const ApplicationBundle* bundle : {static_cast<const ApplicationBundle*>(&withoutKeys),
                                            static_cast<const ApplicationBundle*>(&withNothing),
                                            static_cast<const ApplicationBundle*>(nullptr)}) {
        InfoDictionary::resetForTesting();
        if (bundle != nullptr)
            InfoDictionary::useBundle(*bundle);
        for (const PlistValue& value :
             {InfoDictionary::executable(), InfoDictionary::identifier(), InfoDictionary::version(),
              InfoDictionary::localizedName(), InfoDictionary::localizedShortVersionString(),
              InfoDictionary::localizedGetInfoString(),
              InfoDictionary::localizedNSHumanReadableCopyright()}) {
            ASSERT_NE(value.asString(), nullptr);
            EXPECT_EQ(*value.asString(), "");
        }
    }
}

TEST_F(InfoDictionaryTest, ValuesComeBackAsStoredWithoutATypeCheck) {
    m_folder.write("Info.plist", xmlPlist("<dict><key>CFBundleVersion</key><integer>42</integer></dict>"));
    const DirectoryBundle bundle = m_folder.bundle();
    InfoDictionary::useBundle(bundle);
    EXPECT_EQ(InfoDictionary::version(), PlistValue(42));
    EXPECT_EQ(InfoDictionary::localizedName(), PlistValue(""));
}

TEST_F(InfoDictionaryTest, FirstUseBindsToTheMainBundleAndReadsItOnce) {
    m_folder.write("Info.plist", kInfoPlist);
    const DirectoryBundle folder = m_folder.bundle();
    const CountingBundle main(folder);
    ApplicationBundle::setMainBundle(&main);
    EXPECT_EQ(main.reads(), 0);

    EXPECT_EQ(textForm(InfoDictionary::localizedName()), "Info Name");
    const int readsOfTheBinding = main.reads();
    EXPECT_GT(readsOfTheBinding, 0);

    // Later changes to the files are not seen until the next binding.
    m_folder.write("Info.plist", xmlPlist("<dict><key>CFBundleName</key><string>Changed</string></dict>"));
    EXPECT_EQ(textForm(InfoDictionary::localizedName()), "Info Name");
    EXPECT_EQ(textForm(InfoDictionary::executable()), "Voltaro");
    EXPECT_EQ(main.reads(), readsOfTheBinding);

    InfoDictionary::useBundle(main);
    EXPECT_EQ(textForm(InfoDictionary::localizedName()), "Changed");
    EXPECT_EQ(textForm(InfoDictionary::executable()), "");
}

TEST_F(InfoDictionaryTest, UseBundleAsTheFirstCallBindsTheMainBundleFirstAndTheGivenOneWins) {
    m_folder.write("Info.plist", kInfoPlist);
    TemporaryBundle other;
    other.write("Info.plist", xmlPlist("<dict><key>CFBundleExecutable</key><string>Other</string></dict>"));
    const DirectoryBundle mainFolder = m_folder.bundle();
    const CountingBundle main(mainFolder);
    ApplicationBundle::setMainBundle(&main);

    const DirectoryBundle otherBundle = other.bundle();
    InfoDictionary::useBundle(otherBundle);
    EXPECT_GT(main.reads(), 0);
    EXPECT_EQ(textForm(InfoDictionary::executable()), "Other");
    // The other bundle has no strings resource: its Info.plist stands in, without the main one's.
    EXPECT_EQ(textForm(InfoDictionary::localizedName()), "");
}

TEST_F(InfoDictionaryTest, RebindingDropsTheEarlierBundlesData) {
    m_folder.write("Info.plist", kInfoPlist);
    m_folder.write("Resources/en.lproj/InfoPlist.strings", "\"CFBundleName\" = \"English\";");
    const DirectoryBundle full = m_folder.bundle();
    InfoDictionary::useBundle(full);
    ASSERT_EQ(textForm(InfoDictionary::localizedName()), "English");

    TemporaryBundle empty;
    const DirectoryBundle nothing = empty.bundle();
    InfoDictionary::useBundle(nothing);
    EXPECT_EQ(textForm(InfoDictionary::localizedName()), "");
    EXPECT_EQ(textForm(InfoDictionary::executable()), "");
}

} // namespace
} // namespace voltaro
