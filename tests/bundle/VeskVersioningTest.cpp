/*
 * Tests VeskVersioning, which reads Resources/VeskVersionInfo once when constructed. It accepts
 * the file only if it parses to a dictionary under exactly that name. available() tells whether it
 * did, and the other accessors give stored values or nothing, with a build number of 0 by default.
 * The cases cover how the build number is derived, the files that do not count, isolation between
 * objects, reading at construction, and objects with no bundle or no folder.
 */
#include "bundle/VeskVersioning.h"

#include "testing/TemporaryBundle.h"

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
    // What every accessor answers when no usable file was found; build number 0 stands for none.
    static void expectNoBuildInformation(const VeskVersioning& versioning) {
        EXPECT_FALSE(versioning.available());
        EXPECT_EQ(versioning.productName(), std::nullopt);
        EXPECT_EQ(versioning.buildNumber(), 0);
        EXPECT_EQ(versioning.buildDate(), std::nullopt);
        EXPECT_EQ(versioning.buildUser(), std::nullopt);
    }

    TemporaryBundle m_folder;
};

TEST_F(VeskVersioningTest, AnswersTheBuildInformationAsStored) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const VeskVersioning versioning(m_folder.bundle());

    EXPECT_TRUE(versioning.available());
    EXPECT_EQ(versioning.productName(), PlistValue("Voltaro"));
    EXPECT_EQ(versioning.buildNumber(), 1234);
    // 2026-12-12 10:00:00 UTC in seconds since 2001-01-01.
    EXPECT_EQ(versioning.buildDate(), PlistValue(PlistDate{818762400.0}));
    EXPECT_EQ(versioning.buildUser(), PlistValue("builder"));
}

TEST_F(VeskVersioningTest, BuildNumberIsTheIntegerValueOfWhatIsStored) {
    struct Case {
        const char* stored; // the buildNumber entry, or "" for none
        std::int32_t expected;
    };
    // A string gives its leading integer, so "89 beta" gives 89 and "beta" gives 0. 4294967297 is
    // 2^32 + 1, so its low 32 bits are 1.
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
        // The same file is overwritten for each case, and a new object is built after each write.
        m_folder.write("Resources/VeskVersionInfo", xmlPlist(std::string("<dict>") + c.stored + "</dict>"));
        const VeskVersioning versioning(m_folder.bundle());
        // Each case is still a valid dictionary, so the information stays available even when the
        // number is 0.
        EXPECT_TRUE(versioning.available());
        EXPECT_EQ(versioning.buildNumber(), c.expected);
    }
}

TEST_F(VeskVersioningTest, OnlyADictionaryNamedExactlyVeskVersionInfoRightInResourcesCounts) {
    struct Case {
        const char* name;
        const char* file;
        std::string content;
    };
    // A name with an extension, a file in a localization folder, an array root and a file that
    // does not parse each leave the object with no build information.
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
        expectNoBuildInformation(VeskVersioning(folder.bundle()));
    }
}

TEST_F(VeskVersioningTest, EachObjectHoldsItsOwnBundlesBuildInformationAlone) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const VeskVersioning full(m_folder.bundle());
    ASSERT_TRUE(full.available());

    TemporaryBundle empty;
    expectNoBuildInformation(VeskVersioning(empty.bundle()));

    // Two bundles, two objects: neither answers for the other.
    const DirectoryBundle firstFolder = empty.bundle();
    // The counting wrapper confirms that the empty bundle really was read, and that its empty
    // answer is not a skipped read.
    const CountingBundle first(firstFolder);
    TemporaryBundle other;
    other.write("Resources/VeskVersionInfo", kVersionInfo);
    const VeskVersioning fromFirst(first);
    EXPECT_GT(first.reads(), 0);
    const VeskVersioning fromOther(other.bundle());
    EXPECT_TRUE(fromOther.available());
    EXPECT_EQ(fromOther.buildNumber(), 1234);
    // Building the second object afterwards does not give the first one any build information.
    expectNoBuildInformation(fromFirst);
}

TEST_F(VeskVersioningTest, ReadsTheFileOnceWhenMade) {
    m_folder.write("Resources/VeskVersionInfo", kVersionInfo);
    const VeskVersioning versioning(m_folder.bundle());

    EXPECT_EQ(versioning.buildNumber(), 1234);
    // The file is gone after construction, yet every answer comes from what was read when the
    // object was made.
    m_folder.remove("Resources/VeskVersionInfo");
    EXPECT_TRUE(versioning.available());
    EXPECT_EQ(versioning.buildUser(), PlistValue("builder"));
}

TEST_F(VeskVersioningTest, WithoutABundleThereIsNoBuildInformation) {
    expectNoBuildInformation(VeskVersioning());
    // Nor for a bundle without a folder, which must not read "/VeskVersionInfo" or a file
    // relative to the working directory.
    expectNoBuildInformation(VeskVersioning(DirectoryBundle(std::string(), {})));
}

} // namespace
} // namespace voltaro
