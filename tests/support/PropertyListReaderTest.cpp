/*
 * Reads property-list fixtures from the test data folder and compares each whole dictionary
 * against one built in code. Both sides are wrapped in PlistValue, so a difference anywhere shows
 * as a single failure printed in PrintTo's text form. The XML and binary fixtures share one
 * expected dictionary, while the UTF-8 strings file, the UTF-16 strings file and the old-style
 * file each have their own.
 */
#include "PropertyListReader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace voltaro {

// Failure messages show values in their text form.
void PrintTo(const PlistValue& value, std::ostream* out) {
    *out << textForm(value);
}

namespace {

// VOLTARO_TEST_DATA_DIR is joined to "/plist/" by literal concatenation, so the build must define
// it as a string literal.
const std::string kDataDir = VOLTARO_TEST_DATA_DIR "/plist/";

// The values of every-type.xml and every-type.bin.
PlistDictionary everyType() {
    // The "large" entry is 1 << 40 = 1099511627776, which is beyond a 32-bit int and so needs the
    // int64_t shift.
    return {
        {"array", PlistArray{"one", PlistDictionary{{"inner", true}}, PlistArray{}}},
        {"data", PlistData{"\x0f\xbd\x77\x77\x11"}},
        {"date", PlistDate{730905255}},
        {"false", false},
        {"integer", 42},
        {"large", std::int64_t{1} << 40},
        {"negative", -5},
        {"real", 2.5},
        {"string", "Caf\u00e9 & \"Gr\u00fc\u00dfe\" <\u20ac>"},
        {"true", true},
    };
}

TEST(PropertyListReaderTest, ReadsEveryTypeFromTheXmlAndBinaryFiles) {
    for (const char* name : {"every-type.xml", "every-type.bin"}) {
        const std::optional<PlistDictionary> dictionary = dictionaryWithContentsOfFile(kDataDir + name);
        ASSERT_TRUE(dictionary) << name;
        // Comparing PlistValue rather than bare dictionaries lets a failure print both sides
        // through PrintTo.
        EXPECT_EQ(PlistValue(*dictionary), PlistValue(everyType())) << name;
    }
}

TEST(PropertyListReaderTest, ReadsStringsFilesInUtf8AndUtf16) {
    const std::optional<PlistDictionary> utf8 =
        dictionaryWithContentsOfFile(kDataDir + "InfoPlist-utf8.strings");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(PlistValue(*utf8), PlistValue(PlistDictionary{
                                     {"CFBundleName", "Voltaro"},
                                     {"CFBundleShortVersionString", "1.0 \u00df"},
                                     {"NSHumanReadableCopyright", "NSHumanReadableCopyright"},
                                 }));

    // U+1F50B in the expected text is a surrogate pair in UTF-16, so the reader must join the pair
    // into one character.
    const std::optional<PlistDictionary> utf16 =
        dictionaryWithContentsOfFile(kDataDir + "InfoPlist-utf16le.strings");
    ASSERT_TRUE(utf16);
    EXPECT_EQ(PlistValue(*utf16), PlistValue(PlistDictionary{
                                      {"CFBundleName", "Volt\u00e4r\u00f6"},
                                      {"CFBundleGetInfoString", "Voltaro 1.0, \u00a9 Vesk \U0001F50B"},
                                  }));
}

TEST(PropertyListReaderTest, ReadsTheOldStyleFormWithCommentsEscapesAndData) {
    const std::optional<PlistDictionary> dictionary =
        dictionaryWithContentsOfFile(kDataDir + "old-style.plist");
    ASSERT_TRUE(dictionary);
    // Old-style values carry no numeric or boolean type, so "12" is expected as a string. Empty
    // braces and parentheses read as an empty dictionary and an empty array.
    EXPECT_EQ(PlistValue(*dictionary),
              PlistValue(PlistDictionary{
                  {"name", "Voltaro"},
                  {"path", "/usr/share/voltaro"},
                  {"escapes", "tab\there\nquote\" backslash\\ octalA\u00a9 unicode\u00e9\u20ac"},
                  {"number", "12"},
                  {"data", PlistData{"\x0f\xbd\x77\x77\x11\xab"}},
                  {"list", PlistArray{"one", "two words", PlistArray{"nested"}, PlistDictionary{}}},
                  {"empty", PlistArray{}},
                  {"quoted key with = and ;", ""},
              }));
    // The value is stored as the string "12", yet intValue() still reads it as the number 12.
    EXPECT_EQ(dictionary->find("number")->intValue(), 12);
}

} // namespace
} // namespace voltaro
