/*
 * Checks that VersionHistory::getAttributedStringWithBundle turns a bundle's
 * Resources/VersionHistory.plist into styled text, with one heading run and one body run for each
 * dictionary entry and the last array entry first. Each test writes the resource into the
 * fixture's temporary bundle through historyOf and compares the runs it gets back. Other tests pin
 * down when nothing is returned, how non-string values and line feeds are shown, that only the
 * given bundle is read, and that the resource is read again on every call.
 */
#include "about/VersionHistory.h"

#include "testing/TemporaryBundle.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// A version history resource whose "history" array holds `entries` (XML elements).
std::string historyWith(std::string_view entries) {
    // The entries are spliced verbatim into the array text before xmlPlist wraps the whole, so
    // callers must pass well-formed XML elements.
    return xmlPlist("<dict><key>history</key><array>" + std::string(entries) + "</array></dict>");
}

class VersionHistoryTest : public ::testing::Test {
protected:
    // Writes to the same resource path every time, so a second call in one test replaces the
    // earlier resource rather than adding another.
    std::optional<StyledText> historyOf(std::string_view resource) {
        m_folder.write("Resources/VersionHistory.plist", resource);
        return VersionHistory::getAttributedStringWithBundle(m_folder.bundle());
    }

    // One temporary bundle per test; bundle() hands out a bundle over its folder.
    TemporaryBundle m_folder;
};

TEST_F(VersionHistoryTest, NewestEntryComesFirstAsAHeadingRunAndABodyRun) {
    // The array lists 1.0 before 1.1, yet the result starts with 1.1, so entries come out in
    // reverse array order.
    const std::optional<StyledText> text = historyOf(historyWith(R"(
        <dict><key>version</key><string>1.0</string>
              <key>features</key><array><string>First release</string></array></dict>
        <dict><key>version</key><string>1.1</string><key>name</key><string>Beta</string>
              <key>features</key><array><string>Fix A</string><string>Fix B</string></array></dict>)"));
    ASSERT_TRUE(text);
    // Worked example: version 1.1 with name Beta gives "Version 1.1 (Beta)\r"; its two features
    // give one "> " line each and then one more "\r" that closes the entry.
    const std::vector<StyledRun> expected{
        {"Version 1.1 (Beta)\r", TextStyle::Heading},
        {"> Fix A\r> Fix B\r\r", TextStyle::Body},
        {"Version 1.0\r", TextStyle::Heading},
        {"> First release\r\r", TextStyle::Body},
    };
    EXPECT_EQ(text->runs, expected);
}

TEST_F(VersionHistoryTest, EachEntryShapeGivesItsHeadingAndBody) {
    struct Case {
        const char* name;
        const char* entry;
        const char* heading;
        const char* body;
    };
    // An empty name still prints "()", so the key's presence decides. Missing, empty or non-array
    // features leave a body of just "\r". A missing version prints "unknown". Integers, reals and
    // booleans appear in text form, with true as "1". Each "\r\n" or "\n" becomes one "\r", so
    // "\n\n" gives "\r\r".
    const Case cases[] = {
        {"version only", "<dict><key>version</key><string>2.0</string></dict>", "Version 2.0\r", "\r"},
        {"empty name", "<dict><key>version</key><string>2.0</string><key>name</key><string></string></dict>",
         "Version 2.0 ()\r", "\r"},
        {"empty features", "<dict><key>version</key><string>2.0</string><key>features</key><array/></dict>",
         "Version 2.0\r", "\r"},
        {"features not an array",
         "<dict><key>version</key><string>2.0</string><key>features</key><string>Fix</string></dict>",
         "Version 2.0\r", "\r"},
        {"no version", "<dict><key>name</key><string>Lost</string></dict>", "Version unknown (Lost)\r", "\r"},
        {"values in their text form",
         "<dict><key>version</key><integer>3</integer><key>name</key><real>1.5</real>"
         "<key>features</key><array><true/><integer>-7</integer></array></dict>",
         "Version 3 (1.5)\r", "> 1\r> -7\r\r"},
        {"line feeds inside values",
         "<dict><key>version</key><string>2.0</string><key>name</key><string>a\nb</string>"
         "<key>features</key><array><string>one\r\ntwo\n\nthree</string></array></dict>",
         "Version 2.0 (a\rb)\r", "> one\rtwo\r\rthree\r\r"},
    };
    for (const Case& c : cases) {
        // All cases share one set of assertions, so the trace names the case that failed.
        SCOPED_TRACE(c.name);
        const std::optional<StyledText> text = historyOf(historyWith(c.entry));
        ASSERT_TRUE(text);
        const std::vector<StyledRun> expected{{c.heading, TextStyle::Heading}, {c.body, TextStyle::Body}};
        EXPECT_EQ(text->runs, expected);
        // Beyond the exact runs, the joined string must hold no line feed at all.
        EXPECT_EQ(text->string().find('\n'), std::string::npos);
    }
}

TEST_F(VersionHistoryTest, NoHistoryToShowGivesNone) {
    struct Case {
        const char* name;
        std::string resource;
    };
    // Each of these gives nullopt rather than empty text; the unterminated resource that fails to
    // parse is treated like an empty history.
    const Case cases[] = {
        {"empty history", historyWith("")},
        {"no history key", xmlPlist("<dict><key>other</key><array/></dict>")},
        {"history not an array", xmlPlist("<dict><key>history</key><string>1.0</string></dict>")},
        {"root not a dictionary", xmlPlist("<array><string>1.0</string></array>")},
        {"does not parse", "<plist><dict><key>history</key>"},
        {"no entry is a dictionary", historyWith("<string>1.0</string><integer>2</integer>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(historyOf(c.resource), std::nullopt);
    }
    // With the resource file gone, the result is nullopt as well.
    m_folder.remove("Resources/VersionHistory.plist");
    EXPECT_EQ(VersionHistory::getAttributedStringWithBundle(m_folder.bundle()), std::nullopt);
}

TEST_F(VersionHistoryTest, EntriesThatAreNotDictionariesAreLeftOut) {
    const std::optional<StyledText> text =
        historyOf(historyWith("<dict><key>version</key><string>1.0</string></dict><string>stray</string>"));
    ASSERT_TRUE(text);
    ASSERT_EQ(text->runs.size(), 2u);
    EXPECT_EQ(text->runs[0].text, "Version 1.0\r");
}

TEST_F(VersionHistoryTest, ReadsTheGivenBundleAndNoOther) {
    m_folder.write("Resources/VersionHistory.plist",
                   historyWith("<dict><key>version</key><string>first</string></dict>"));
    const DirectoryBundle firstFolder = m_folder.bundle();
    const CountingBundle first(firstFolder);
    TemporaryBundle other;
    other.write("Resources/VersionHistory.plist",
                historyWith("<dict><key>version</key><string>other</string></dict>"));

    const std::optional<StyledText> given = VersionHistory::getAttributedStringWithBundle(other.bundle());
    ASSERT_TRUE(given);
    EXPECT_EQ(given->runs[0].text, "Version other\r");
    // Reading `other` left `first` with zero reads, so the call takes the resource only from the
    // bundle it is given.
    EXPECT_EQ(first.reads(), 0);

    const std::optional<StyledText> fromFirst = VersionHistory::getAttributedStringWithBundle(first);
    ASSERT_TRUE(fromFirst);
    EXPECT_EQ(fromFirst->runs[0].text, "Version first\r");

    // A bundle without a folder has no history.
    EXPECT_EQ(VersionHistory::getAttributedStringWithBundle(DirectoryBundle(std::string(), {})), std::nullopt);
}

TEST_F(VersionHistoryTest, EveryCallReadsTheResourceAfresh) {
    // The same path is rewritten between two calls and the second call sees 1.1, so no parsed
    // history is kept between calls.
    ASSERT_TRUE(historyOf(historyWith("<dict><key>version</key><string>1.0</string></dict>")));
    const std::optional<StyledText> text =
        historyOf(historyWith("<dict><key>version</key><string>1.1</string></dict>"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->runs[0].text, "Version 1.1\r");
}

} // namespace
} // namespace voltaro
