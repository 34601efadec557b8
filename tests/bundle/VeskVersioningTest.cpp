#include "VeskVersioning.h"

#include "TemporaryBundle.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

const std::string kVersionInfo = xmlPlist(R"(<dict>
    <key>productName</key><string>Voltaro</string>
    <key>buildNumber</key><integer>1234</integer>
    <key>buildDate</key><date>2026-12-12T10:00:00Z</date>
    <key>buildUser</key><string>builder</string>
</dict>)");

class VeskVersioningTest : public ::testing::Test {
protected:
    void SetUp() override {
        VeskVersioning::resetForTesting();
        ApplicationBundle::setMainBundle(nullptr);
    }
    void TearDown() override {
        VeskVersioning::resetForTesting();
        ApplicationBundle::setMainBundle(nullptr);
    }

    void expectNoBuildInformation() {
        EXPECT_FALSE(VeskVersioning::available());
        EXPECT_EQ(VeskVersioning::productName(), std::nullopt);
        EXPECT_EQ(VeskVersioning::buildNumber(), 0);
        EXPECT_EQ(VeskVersioning::buildDate(), std::nullopt);
        EXPECT_EQ(VeskVersioning::buildUser(), std::nullopt);
    }

    TemporaryBundle m_folder;
};

TEST_F(VeskVersioningTest, AnswersTheBuildInformationAsStored) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const DirectoryBundle bundle = m_folder.bundle();
    VeskVersioning::useBundle(bundle);

    EXPECT_TRUE(VeskVersioning::available());
    EXPECT_EQ(VeskVersioning::productName(), PlistValue("Voltaro"));
    EXPECT_EQ(VeskVersioning::buildNumber(), 1234);
    // 2026-12-12 10:00:00 UTC in seconds since 2001-01-01.
    EXPECT_EQ(VeskVersioning::buildDate(), PlistValue(PlistDate{818762400.0}));
    EXPECT_EQ(VeskVersioning::buildUser(), PlistValue("builder"));
}

TEST_F(VeskVersioningTest, BuildNumberIsTheIntegerValueOfWhatIsStored) {
    struct Case {
        const char* stored; // the buildNumber entry, or "" for none
        std::int32_t expected;
    };
    const Case cases[] = {
        {"<key>buildNumber</key><string>567</string>", 567},
        {"<key>buildNumber</key><string>89 beta</string>", 89},
        {"<key>buildNumber</key><string>beta</string>", 0},
        {"<key>buildNumber</key><integer>-3</integer>", -3},
        {"<key>buildNumber</key><integer>4294967297</integer>", 1}, // the low 32 bits
        {"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        m_folder.write("Resources/VeskVersionInfo", xmlPlist(std::string("<dict>") + c.stored + "</dict>"));
        const DirectoryBundle bundle = m_folder.bundle();
        VeskVersioning::useBundle(bundle);
        EXPECT_TRUE(VeskVersioning::available());
        EXPECT_EQ(VeskVersioning::buildNumber(), c.expected);
    }
}

TEST_F(VeskVersioningTest, OnlyADictionaryNamedExactlyVeskVersionInfoRightInResourcesCounts) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
    };
    const Case cases[] = {
        {"name with an extension", "Resources/VeskVersionInfo.plist", kVersionInfo},
        {"in a localization folder", "Resources/en.lproj/VeskVersionInfo", kVersionInfo},
        {"root is an array", "Resources/VeskVersionInfo", xmlPlist("<array><string>x</string></array>")},
        {"does not parse", "Resources/VeskVersionInfo", "<plist><dict><key>buildNumber</key>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryBundle folder;
        folder.write(c.file, c.content);
        const DirectoryBundle bundle = folder.bundle();
        VeskVersioning::useBundle(bundle);
        expectNoBuildInformation();
    }
}

TEST_F(VeskVersioningTest, RebindingToABundleWithoutBuildInformationDropsTheEarlierValues) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const DirectoryBundle full = m_folder.bundle();
    VeskVersioning::useBundle(full);
    ASSERT_TRUE(VeskVersioning::available());

    TemporaryBundle empty;
    const DirectoryBundle nothing = empty.bundle();
    VeskVersioning::useBundle(nothing);
    expectNoBuildInformation();
}

TEST_F(VeskVersioningTest, FirstUseBindsToTheMainBundleAndReadsTheFileOnce) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const DirectoryBundle folder = m_folder.bundle();
    ApplicationBundle::setMainBundle(&folder);

    EXPECT_EQ(VeskVersioning::buildNumber(), 1234);
    m_folder.remove("Resources/VeskVersionInfo");
    EXPECT_TRUE(VeskVersioning::available());
    EXPECT_EQ(VeskVersioning::buildUser(), PlistValue("builder"));
}

TEST_F(VeskVersioningTest, UseBundleAsTheFirstCallBindsTheMainBundleFirstAndTheGivenOneWins) {
    const DirectoryBundle mainFolder = m_folder.bundle();
    const CountingBundle main(mainFolder);
    ApplicationBundle::setMainBundle(&main);
    TemporaryBundle other;
    other.write("Resources/VeskVersionInfo", kVersionInfo);
    const DirectoryBundle otherBundle = other.bundle();

    VeskVersioning::useBundle(otherBundle);
    EXPECT_GT(main.reads(), 0);
    EXPECT_TRUE(VeskVersioning::available());
    EXPECT_EQ(VeskVersioning::buildNumber(), 1234);
}

TEST_F(VeskVersioningTest, WithoutAMainBundleThereIsNoBuildInformation) {
    expectNoBuildInformation();
}

} // namespace
} // namespace voltaro
