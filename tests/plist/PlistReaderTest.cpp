/*
 * Checks the property-list reader on XML, old-style text, strings files and the binary form, using
 * documents built in memory or fixture files under kDataDir. Each test passes bytes to
 * readPropertyList, dictionaryFromPropertyList or dictionaryWithContentsOfFile, then compares the
 * result with an expected PlistValue or checks that nothing came back. Binary documents are
 * assembled by binaryPlist, which appends the objects after the header, records their offsets,
 * then writes the offset table and trailer. Most tests run through the table helpers
 * expectEachReads and expectEachRefused. PropertyListFileTest gives each file test its own
 * temporary directory, which TearDown deletes.
 */
#include "plist/PlistReader.h"

#include "testing/GermanLocale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {

// Failure messages show values in their text form.
void PrintTo(const PlistValue& value, std::ostream* out) {
    *out << textForm(value);
}

namespace {

// Root of the fixtures, set by the build; tests look under its "/plist/" and "/fuzz-seeds"
// folders.
const std::string kDataDir = VOLTARO_TEST_DATA_DIR;

// Opened in binary mode so that CR, NUL and high bytes reach the reader unchanged; if the file
// cannot be opened, nothing is inserted and the result is an empty string.
std::string fileContent(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    return content.str();
}

// The values of every-type.xml and every-type.bin.
PlistDictionary everyType() {
    // The keys are in byte order; "large" is 2^40 = 1099511627776, too wide for four bytes, so the
    // binary fixture must store it as an eight-byte integer.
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

// A binary property list of the given objects (marker and contents, references included),
// object 0 first, with one-byte offsets unless the objects need more. `patch` may change the
// trailer's fields before they are written.
struct BinaryTrailer {
    // Bytes in each offset-table entry; it also goes into the trailer unchanged, so patching it to
    // 0 or 9 yields a trailer the reader must refuse.
    unsigned offsetSize = 1;
    // Bytes in each object reference inside arrays and dictionaries; the objects given to
    // binaryPlist must already be written with this width.
    unsigned referenceSize = 1;
    // Number of offset-table entries claimed by the trailer; binaryPlist sets it to the real count
    // before patching.
    std::uint64_t objectCount = 0;
    // Index of the root object; it stays 0 unless a patch moves it.
    std::uint64_t topObject = 0;
    // Byte position where the offset table starts, which is just after the last object.
    std::uint64_t offsetTable = 0;
};

// Writes `size` bytes, most significant first, e.g. bigEndian(1, 3) gives "\0\0\x01". A negative
// argument becomes its two's-complement uint64, so bigEndian(-5, 8) is the eight-byte form of -5.
// Positions past the eighth byte are written as zero.
std::string bigEndian(std::uint64_t value, unsigned size) {
    std::string bytes;
    for (unsigned i = size; i-- > 0;)
        bytes += i < 8 ? static_cast<char>(value >> (8 * i)) : '\0';
    return bytes;
}

// The header is followed by each object at its recorded offset, then the offset table, then the
// 32-byte trailer. The patch runs after the defaults are filled in, so a test can change any one
// field. The offsets are written with the patched width even if they no longer fit.
template <typename Patch> std::string binaryPlist(const std::vector<std::string>& objects, Patch patch) {
    std::string bytes = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const std::string& object : objects) {
        offsets.push_back(bytes.size());
        bytes += object;
    }
    BinaryTrailer trailer;
    // Offsets never point past the table's own start, so the size so far decides the width: one
    // byte below 256, two below 65536, otherwise four. The two-object array in
    // MalformedBinaryIsRefused ends at byte 11 and gets one-byte offsets.
    trailer.offsetSize = bytes.size() < 0x100 ? 1 : bytes.size() < 0x10000 ? 2 : 4;
    trailer.objectCount = objects.size();
    trailer.offsetTable = bytes.size();
    // Must run before the table is written, because a patched offsetSize changes how every offset
    // is encoded.
    patch(trailer);
    for (const std::uint64_t offset : offsets)
        bytes += bigEndian(offset, trailer.offsetSize);
    // The trailer's first six bytes are zero, followed by the two width bytes and three eight-byte
    // big-endian fields.
    bytes += std::string(6, '\0');
    bytes += static_cast<char>(trailer.offsetSize);
    bytes += static_cast<char>(trailer.referenceSize);
    bytes += bigEndian(trailer.objectCount, 8) + bigEndian(trailer.topObject, 8) +
             bigEndian(trailer.offsetTable, 8);
    return bytes;
}

// Default layout: one-byte references, root at object 0, and offsets sized by the helper.
std::string binaryPlist(const std::vector<std::string>& objects) {
    return binaryPlist(objects, [](BinaryTrailer&) {});
}

// Copies the IEEE-754 bit pattern with memcpy and stores it big-endian; callers put the marker
// byte in front to make a real or a date.
std::string doubleBytes(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bigEndian(bits, 8);
}

// `depth` arrays inside each other, the innermost empty, in each form.
std::string nestedXmlArrays(int depth) {
    // The <plist> wrapper is not an array, so nested(256) has exactly 256 array levels.
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i)
        xml += "<array>";
    for (int i = 0; i < depth; ++i)
        xml += "</array>";
    return xml + "</plist>";
}

// depth 3 gives "((()))"; there is no wrapper, so each parenthesis pair is one level.
std::string nestedOldStyleArrays(int depth) {
    return std::string(depth, '(') + std::string(depth, ')');
}

// The strings file's dictionary counts as the outermost level.
std::string nestedStringsFileArrays(int depth) {
    // depth 3 gives "k = (());": two arrays inside the implicit dictionary make three levels.
    return "k = " + nestedOldStyleArrays(depth - 1) + ";";
}

// Object i is a one-element array whose four-byte reference points to object i+1, and the last
// object is an empty array. Four-byte widths are forced because nested(100000) needs references
// above 65535.
std::string nestedBinaryArrays(int depth) {
    std::vector<std::string> objects;
    for (int i = 0; i + 1 < depth; ++i)
        objects.push_back("\xA1" + bigEndian(i + 1, 4));
    objects.push_back("\xA0");
    return binaryPlist(objects, [](BinaryTrailer& trailer) {
        trailer.offsetSize = 4;
        trailer.referenceSize = 4;
    });
}

using ReadCase = std::pair<std::string, PlistValue>;
using RefusedCase = std::pair<const char*, std::string>;

// ASSERT_TRUE returns from this helper, so the first unreadable case ends the loop and later cases
// in the table are not checked.
template <std::size_t N> void expectEachReads(const ReadCase (&cases)[N]) {
    for (const auto& [text, expected] : cases) {
        const std::optional<PlistValue> value = readPropertyList(text);
        ASSERT_TRUE(value) << text;
        EXPECT_EQ(*value, expected) << text;
    }
}

// Takes a name for each case, because the refused bytes are often binary and would not identify
// the case in a failure message.
template <std::size_t N> void expectEachRefused(const RefusedCase (&cases)[N]) {
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(readPropertyList(bytes)) << name;
}

// Both fixtures hold the same data, so a difference shows up as a disagreement between the XML and
// binary readers.
TEST(PlistReaderTest, ReadsEveryTypeFromTheXmlAndBinaryFiles) {
    for (const char* name : {"every-type.xml", "every-type.bin"}) {
        const std::optional<PlistDictionary> dictionary =
            dictionaryWithContentsOfFile(kDataDir + "/plist/" + name);
        ASSERT_TRUE(dictionary) << name;
        EXPECT_EQ(PlistValue(*dictionary), PlistValue(everyType())) << name;
    }
}

// The UTF-16LE file holds a character outside the Basic Multilingual Plane, so the reader has to
// join a surrogate pair to produce the one UTF-8 character.
TEST(PlistReaderTest, ReadsStringsFilesInUtf8AndUtf16) {
    const std::optional<PlistDictionary> utf8 =
        dictionaryWithContentsOfFile(kDataDir + "/plist/InfoPlist-utf8.strings");
    ASSERT_TRUE(utf8);
    EXPECT_EQ(PlistValue(*utf8), PlistValue(PlistDictionary{
                                     {"CFBundleName", "Voltaro"},
                                     {"CFBundleShortVersionString", "1.0 \u00df"},
                                     {"NSHumanReadableCopyright", "NSHumanReadableCopyright"},
                                 }));

    const std::optional<PlistDictionary> utf16 =
        dictionaryWithContentsOfFile(kDataDir + "/plist/InfoPlist-utf16le.strings");
    ASSERT_TRUE(utf16);
    EXPECT_EQ(PlistValue(*utf16), PlistValue(PlistDictionary{
                                      {"CFBundleName", "Volt\u00e4r\u00f6"},
                                      {"CFBundleGetInfoString", "Voltaro 1.0, \u00a9 Vesk \U0001F50B"},
                                  }));
}

// The old-style form has no number type, so "number" reads as the string "12". The intValue check
// afterwards shows the string converts to 12.
TEST(PlistReaderTest, ReadsTheOldStyleFormWithCommentsEscapesAndData) {
    const std::optional<PlistDictionary> dictionary =
        dictionaryWithContentsOfFile(kDataDir + "/plist/old-style.plist");
    ASSERT_TRUE(dictionary);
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
    EXPECT_EQ(dictionary->find("number")->intValue(), 12);
}

TEST(PlistReaderTest, OldStyleSyntax) {
    // Some rules these cases pin down: a repeated key keeps its last value, and \U takes one to
    // four hex digits (\U41 is A). Octal escapes stop after three digits, so "\0101" reads as \010
    // (backspace) followed by "1". An unknown escape such as \q gives the letter itself. Text that
    // is only comments reads as an empty dictionary. UTF-8, UTF-16LE and UTF-16BE byte-order marks
    // are all accepted.
    const ReadCase cases[] = {
        {"\"quoted\"", "quoted"},
        {"'single'", "single"},
        {"a_$+/:.-9", "a_$+/:.-9"},
        {"()", PlistArray{}},
        {"( a, b, )", PlistArray{"a", "b"}},
        {"{a=b;c=(d);}", PlistDictionary{{"a", "b"}, {"c", PlistArray{"d"}}}},
        {"{ a = b; a = c; }", PlistDictionary{{"a", "c"}}},
        {"< 0A0b\n c C >", PlistData{"\x0a\x0b\xcc"}},
        {"<>", PlistData{}},
        {"\"\\U00e9\\u20AC\\U41\"", "\u00e9\u20acA"},
        {"\"\\UD83D\\uDD0B\"", "\U0001F50B"},
        {"\"\\101\\60\\0101\"", "A0\b1"},
        {"\"\\a\\b\\f\\v\\r\\q\\'\"", "\a\b\f\v\rq'"},
        {"\"caf\u00e9\"", "caf\u00e9"},
        {"\xEF\xBB\xBF(x)", PlistArray{"x"}},
        {"  // a comment\r/* and a block */\n", PlistDictionary{}},
        {"(a /* inside */, // to the end\n b)", PlistArray{"a", "b"}},
        // The strings-file form: pairs without braces, and a key that is its own value.
        {"\"k\" = \"v\"; k2; 'k3' = (x);",
         PlistDictionary{{"k", "v"}, {"k2", "k2"}, {"k3", PlistArray{"x"}}}},
        {"{ lone; }", PlistDictionary{{"lone", "lone"}}},
        {std::string("\xFF\xFE(\0x\0)\0", 8), PlistArray{"x"}},
        {std::string("\xFE\xFF\0(\0\"\xD8\x3D\xDD\x0B\0\"\0)", 14), PlistArray{"\U0001F50B"}},
    };
    expectEachReads(cases);
}

TEST(PlistReaderTest, MalformedOldStyleTextIsRefused) {
    // Escapes are checked after decoding, so "\000" and "\U0" are refused like a raw NUL. A
    // high-surrogate escape counts only when a low-surrogate escape follows it directly.
    const RefusedCase cases[] = {
        {"empty", ""},
        {"open brace", "{"},
        {"open parenthesis", "(a"},
        {"no comma", "(a b)"},
        {"comma alone", "(,)"},
        {"pair without semicolon", "{a = b}"},
        {"pair without value", "{a = ;}"},
        {"array as key", "{(a) = b;}"},
        {"unterminated string", "\"abc"},
        {"escape at the end", "\"abc\\"},
        {"odd hex digits", "<abc>"},
        {"not hex", "<0g>"},
        {"unterminated data", "<00"},
        {"unterminated comment", "a /* b"},
        {"text after the root", "{} x"},
        {"two words", "a b"},
        {"strings file missing a semicolon", "a = b; c = d"},
        {"lone low surrogate", "\"\\UDC00\""},
        {"high surrogate alone", "\"\\UD83D\""},
        {"high surrogate before a letter", "\"\\UD83Dx\""},
        {"high surrogate before a non-surrogate escape", "\"\\UD83D\\U0041\""},
        {"escaped U+0000", "\"a\\000\""},
        {"escaped U+0000 as \\U", "\"a\\U0\""},
        {"\\U without digits", "\"\\Ux\""},
        {"raw NUL byte", std::string("\"a\0b\"", 5)},
        {"invalid UTF-8", "\"\xFF\""},
        {"overlong UTF-8", "\"\xC0\xAF\""},
        {"UTF-8 surrogate", "\"\xED\xA0\x80\""},
        {"cut UTF-8 sequence", "\"\xE2\x82\""},
        {"odd UTF-16", std::string("\xFF\xFE(\0)", 5)},
        {"UTF-16 lone surrogate", std::string("\xFF\xFE\x00\xD8", 4)},
        {"closing brace", "}"},
        {"semicolon", ";"},
    };
    expectEachRefused(cases);
}

TEST(PlistReaderTest, XmlForms) {
    // Integer text may have surrounding spaces, a plus sign or 0x, and leading zeros stay decimal.
    // A real too large for a double, such as 1e400, becomes infinity. A bare <dict> with no
    // <plist> element is still read. The dates reach 2^31 seconds on one side and -2^31 - 1 on the
    // other, past 32-bit time. The fraction ".75" in the second date is dropped, which gives
    // 730905255.
    const ReadCase cases[] = {
        {"\xEF\xBB\xBF \n<?xml version=\"1.0\"?><plist><true/></plist>", true},
        {"<plist version=\"1.0\"><array/></plist>", PlistArray{}},
        {"<!DOCTYPE plist [ <!ELEMENT plist ANY> ]><plist><string>x</string></plist>", "x"},
        {"<!-- <array> --><plist><string><![CDATA[<dict>]]></string></plist>", "<dict>"},
        {"<plist><array><integer>9223372036854775807</integer><integer>-9223372036854775808</integer></array>"
         "</plist>",
         PlistArray{std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::min()}},
        {"<plist><array><integer> +42 </integer><integer>0x10</integer></array></plist>", PlistArray{42, 16}},
        // Integers are decimal: libplist alone would read these as octal (83, 0, -83, -2^63).
        {"<plist><array><integer>0123</integer><integer>089</integer><integer>-0123</integer>"
         "<integer>-09223372036854775808</integer><integer>+00</integer><integer>0x0010</integer></array></"
         "plist>",
         PlistArray{123, 89, -123, std::numeric_limits<std::int64_t>::min(), 0, 16}},
        {"<plist><array><real> 2.5 "
         "</real><real>-.5E1</real><real>7.</real><real>1e400</real><real>-Infinity</real>"
         "</array></plist>",
         PlistArray{2.5, -5.0, 7.0, HUGE_VAL, -HUGE_VAL}},
        {"<?xml version=\"1.0\"?><!-- no plist element --><dict><key>k</key><dict/></dict>",
         PlistDictionary{{"k", PlistDictionary{}}}},
        {"<plist><date>2069-01-19T03:14:08Z</date></plist>", PlistDate{2147483648.0}},
        {"<plist><date>\n 2024-02-29T13:14:15.75Z </date></plist>", PlistDate{730905255}},
        {"<plist><date>1932-12-13T20:45:51Z</date></plist>", PlistDate{-2147483649.0}},
    };
    expectEachReads(cases);
}

TEST(PlistReaderTest, MalformedXmlIsRefused) {
    // Unlike the old-style reader, the XML reader refuses UTF-16. Integers must fit in int64 and
    // must be plain decimal or 0x text with no comments or CDATA. Dates must be complete and in
    // range with a Z zone. A document must hold exactly one root value.
    const RefusedCase cases[] = {
        {"NUL byte", std::string("<plist><string>a\0b</string></plist>", 36)},
        {"invalid UTF-8 in a string", "<plist><string>\xFF</string></plist>"},
        {"invalid UTF-8 in a key", "<plist><dict><key>\xC0\xAF</key><true/></dict></plist>"},
        {"mismatched end tag", "<plist><array></dict></plist>"},
        {"end tag without start", "<plist></array></plist>"},
        {"unterminated comment", "<plist><!-- <true/></plist>"},
        {"unterminated CDATA", "<plist><string><![CDATA[x</string></plist>"},
        {"tag cut by another", "<plist><array <true/></array></plist>"},
        {"unknown element", "<plist><thing/></plist>"},
        {"UTF-16", std::string("\xFF\xFE<\0p\0l\0i\0s\0t\0>\0<\0/\0p\0l\0i\0s\0t\0>\0", 32)},
        {"no plist element", "<?xml version=\"1.0\"?>"},
        {"character reference to U+0000", "<plist><string>&#0;</string></plist>"},
        // libplist would wrap these around (18446744073709551615 would read as -1).
        {"integer just past 64 bits", "<plist><integer>9223372036854775808</integer></plist>"},
        {"integer just below 64 bits", "<plist><integer>-9223372036854775809</integer></plist>"},
        {"unsigned 64-bit integer", "<plist><integer>18446744073709551615</integer></plist>"},
        {"hex integer past 64 bits", "<plist><integer>0x8000000000000000</integer></plist>"},
        // libplist would read these as other dates (no date at all as 1970-01-01).
        {"no date", "<plist><date>garbage</date></plist>"},
        {"empty date", "<plist><date></date></plist>"},
        {"date without time", "<plist><date>2024-02-29</date></plist>"},
        {"date with a space", "<plist><date>2024-02-29 13:14:15Z</date></plist>"},
        {"date without zone", "<plist><date>2024-02-29T13:14:15</date></plist>"},
        {"month 13", "<plist><date>2024-13-01T00:00:00Z</date></plist>"},
        {"hour 24", "<plist><date>2024-12-01T24:00:00Z</date></plist>"},
        {"empty date element", "<plist><date/></plist>"},
        // libplist would read numbers that are no numbers as 0, or as far as they go.
        {"integer that is text", "<plist><integer>not integer</integer></plist>"},
        {"integer followed by text", "<plist><integer>12abc</integer></plist>"},
        {"integer with digit groups", "<plist><integer>1_000</integer></plist>"},
        {"sign alone", "<plist><integer>-</integer></plist>"},
        {"sign before hex", "<plist><integer>-0x10</integer></plist>"},
        {"hex without digits", "<plist><integer>0x</integer></plist>"},
        {"empty integer", "<plist><integer></integer></plist>"},
        {"empty integer element", "<plist><integer/></plist>"},
        {"integer in a CDATA section", "<plist><integer><![CDATA[1]]></integer></plist>"},
        {"integer with a comment", "<plist><integer>1<!-- 2 --></integer></plist>"},
        {"real that is a word", "<plist><real>word</real></plist>"},
        {"real with a decimal comma", "<plist><real>2,5</real></plist>"},
        {"hexadecimal real", "<plist><real>0x1p3</real></plist>"},
        {"real without digits", "<plist><real>-.e5</real></plist>"},
        {"exponent without digits", "<plist><real>1e</real></plist>"},
        {"empty real", "<plist><real> </real></plist>"},
        // A key needs its value, and only a dictionary holds keys.
        {"key without value", "<plist><dict><key>single key</key></dict></plist>"},
        {"key without value in an array", "<plist><array><dict><key>single key</key></dict></array></plist>"},
        {"key after a pair", "<plist><dict><key>a</key><true/><key>b</key></dict></plist>"},
        {"two keys in a row", "<plist><dict><key>a</key><key>b</key><true/></dict></plist>"},
        {"value without key", "<plist><dict><true/></dict></plist>"},
        {"key in an array", "<plist><array><key>k</key></array></plist>"},
        {"key as the root", "<plist><key>k</key></plist>"},
        {"key as the document", "<?xml version=\"1.0\"?><key>k</key>"},
        // One value in a document.
        {"two values in plist", "<plist><string>one</string><string>two</string></plist>"},
        {"a value then a dictionary", "<plist><true/><dict><key>A</key><string>x</string></dict></plist>"},
        {"two documents", "<?xml version=\"1.0\"?><dict/><dict/>"},
        {"element after plist", "<plist><true/></plist><true/>"},
        {"plist in an array", "<plist><array><plist><true/></plist></array></plist>"},
    };
    expectEachRefused(cases);
}

TEST(PlistReaderTest, FixturesOfWhatTheXmlFormHoldsAndTheBinaryDates) {
    // A std::nullopt expectation means the file must be refused; the binary dates must keep the
    // fractional seconds exactly as stored.
    const std::pair<const char*, std::optional<PlistValue>> cases[] = {
        {"leading-zeros.xml", PlistArray{123, 89, -7, 0}},
        {"text-in-integer.xml", std::nullopt},
        {"text-in-real.xml", std::nullopt},
        {"key-without-value.xml", std::nullopt},
        {"key-in-array.xml", std::nullopt},
        {"two-root-values.xml", std::nullopt},
        // Written by Python's plistlib; libplist keeps only whole microseconds, truncated.
        {"dates.bin",
         PlistDictionary{{"dates", PlistArray{PlistDate{730905255.123457}, PlistDate{-86399.000001},
                                              PlistDate{3000000000.250001}, PlistDate{1.000001}}}}},
    };
    // The optional returned by the reader is compared whole, so one comparison checks both success
    // and value.
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(readPropertyList(fileContent(kDataDir + "/plist/" + name)), expected) << name;
}

TEST(PlistReaderTest, RealsReadTheSameUnderALocaleWithADecimalComma) {
    // name() is null when the locale could not be set; the test is then skipped rather than
    // failed.
    GermanLocale german;
    if (!german.name())
        GTEST_SKIP() << "no de_DE locale (scripts/setup-debian test makes one)";
    const std::optional<PlistValue> value =
        readPropertyList("<plist><array><real>2.5</real><real>-1.25e2</real></array></plist>");
    char printed[16] = {};
    // Under a decimal-comma locale "%.2f" of 1.5 prints "1,50". Printing after the read shows
    // whether the reader left the process locale as it found it.
    std::snprintf(printed, sizeof printed, "%.2f", 1.5);
    // Restored before the assertions, because a failing ASSERT returns early and would leave the
    // comma locale in place for later tests.
    german.restore();
    ASSERT_STREQ(printed, "1,50") << german.name() << " has no decimal comma, or the reader left it changed";
    EXPECT_EQ(value, std::optional<PlistValue>(PlistArray{2.5, -125.0}));
}

TEST(PlistReaderTest, TruncatedDocumentsAreRefused) {
    // Cut anywhere after the first bytes that tell the form (and, for the old-style text,
    // after the opening brace), a document gives nothing.
    const std::pair<const char*, std::size_t> files[] = {
        {"every-type.xml", 5},
        {"every-type.bin", 6},
        {"old-style.plist", fileContent(kDataDir + "/plist/old-style.plist").find('{') + 1},
    };
    // For XML the first cut is five bytes, for binary six, which is inside the "bplist00" header.
    // For old-style text it is just past the opening brace.
    for (const auto& [name, firstCut] : files) {
        const std::string document = fileContent(kDataDir + "/plist/" + name);
        // Trailing newlines are excluded because cutting only those leaves a complete document.
        const std::size_t end = document.find_last_not_of("\n") + 1;
        // Every prefix length, one byte at a time, up to the last meaningful byte must be refused;
        // viewing the document through string_view avoids copying it for each length.
        for (std::size_t length = firstCut; length < end; ++length)
            EXPECT_FALSE(readPropertyList(std::string_view(document).substr(0, length)))
                << name << " " << length;
    }
}

TEST(PlistReaderTest, EachBinaryDateKeepsItsStoredValue) {
    // [{a: shared, b: 2.000002, a: -5.000005}, shared], with shared = [d, e, d]: the shared
    // array and date are read once for each use, and the first value under the repeated key
    // is replaced, so the dates must be matched to the tree as libplist builds it.
    const std::optional<PlistValue> value = readPropertyList(binaryPlist({
        "\xA2\x01\x02",
        "\xD3\x03\x04\x03\x02\x05\x06",
        "\xA3\x07\x08\x07",
        "\x51"
        "a",
        "\x51"
        "b",
        "\x33" + doubleBytes(2.000002),
        "\x33" + doubleBytes(-5.000005),
        "\x33" + doubleBytes(730905255.123457),
        "\x33" + doubleBytes(-86399.000001),
    }));
    // d appears twice in the shared array, and both uses must carry the same stored date.
    const PlistArray shared{PlistDate{730905255.123457}, PlistDate{-86399.000001},
                            PlistDate{730905255.123457}};
    EXPECT_EQ(value, std::optional<PlistValue>(PlistArray{
                         PlistDictionary{{"a", PlistDate{-5.000005}}, {"b", PlistDate{2.000002}}}, shared}));
}

TEST(PlistReaderTest, BinaryValuesAtTheEdges) {
    // A sixteen-byte integer is accepted only when its high eight bytes are the sign extension of
    // the low eight: 0 then 7 gives 7, all ones then -2 gives -2. In the "two-byte count" case the
    // length comes from an integer object after the marker, which says 2, so two data bytes are
    // read.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"one-byte integers are unsigned", {"\x10\xFF"}},
        {"eight-byte integers are signed", {"\x13" + bigEndian(-5, 8)}},
        {"sixteen-byte integer in 64 bits", {"\x14" + bigEndian(0, 8) + bigEndian(7, 8)}},
        {"negative sixteen-byte integer", {"\x14" + bigEndian(~0ull, 8) + bigEndian(-2, 8)}},
        {"four-byte real", {std::string("\x22\x3F\xC0\x00\x00", 5)}},
        {"date half a second before 2001", {"\x33" + doubleBytes(-0.5)}},
        {"date past 2069", {"\x33" + doubleBytes(3e9 + 0.25)}},
        {"date before 1933", {"\x33" + doubleBytes(-3e9)}},
        {"date between two microseconds", {"\x33" + doubleBytes(730905255.1234567)}},
        {"string with a surrogate pair", {std::string("\x62\xD8\x3D\xDD\x0B", 5)}},
        {"shared string", {"\xA2\x01\x01", "\x51x"}},
        {"two-byte count", {"\x4F\x10\x02\xAB\xCD"}},
    };
    // Matched by index to `cases`; the two arrays must stay the same length and in the same order.
    const PlistValue expected[] = {
        255,
        -5,
        7,
        -2,
        1.5,
        PlistDate{-0.5},
        PlistDate{3e9 + 0.25},
        PlistDate{-3e9},
        PlistDate{730905255.1234567},
        "\U0001F50B",
        PlistArray{"x", "x"},
        PlistData{"\xAB\xCD"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::optional<PlistValue> value = readPropertyList(binaryPlist(cases[i].second));
        ASSERT_TRUE(value) << cases[i].first;
        EXPECT_EQ(*value, expected[i]) << cases[i].first;
    }
}

// Returns a copy with one byte replaced. For the two-object array the offset table starts at 11,
// so byte 12 is object 1's offset entry.
std::string withByte(std::string bytes, std::size_t index, char value) {
    bytes[index] = value;
    return bytes;
}

TEST(PlistReaderTest, MalformedBinaryIsRefused) {
    // The array is object 0 at offset 8, the true object 1 at 10; the offset table is at 11.
    const std::vector<std::string> array = {"\xA1\x01", "\x09"};
    // The unpatched document must read, so each refusal below is caused by its single change.
    ASSERT_EQ(readPropertyList(binaryPlist(array)), PlistValue(PlistArray{true}));
    // Offsets and references of any size from one to eight bytes are fine.
    EXPECT_EQ(readPropertyList(binaryPlist({"\xA1" + bigEndian(1, 3), "\x09"},
                                           [](BinaryTrailer& t) {
                                               t.offsetSize = 3;
                                               t.referenceSize = 3;
                                           })),
              PlistValue(PlistArray{true}));
    // Each call builds a fresh document from the same two objects, with only the patched trailer
    // field differing.
    const auto patched = [&](auto patch) { return binaryPlist(array, patch); };
    // "object offset into the offset table" points object 1 at byte 11, where the table begins.
    // "string past the offset table" declares five characters but only "abc" follows. The 2^40 and
    // near-2^64 counts claim far more elements than the bytes could hold.
    const RefusedCase cases[] = {
        {"other version", "bplist01" + binaryPlist(array).substr(8)},
        {"header only", "bplist00"},
        {"offset size 0", patched([](BinaryTrailer& t) { t.offsetSize = 0; })},
        {"offset size 9", patched([](BinaryTrailer& t) { t.offsetSize = 9; })},
        {"reference size 0", patched([](BinaryTrailer& t) { t.referenceSize = 0; })},
        {"no objects", patched([](BinaryTrailer& t) { t.objectCount = 0; })},
        {"object count near 2^64", patched([](BinaryTrailer& t) { t.objectCount = ~0ull - 1; })},
        {"top object outside", patched([](BinaryTrailer& t) { t.topObject = 2; })},
        {"offset table past the end", patched([](BinaryTrailer& t) { t.offsetTable = 1 << 20; })},
        {"offset table near 2^64", patched([](BinaryTrailer& t) { t.offsetTable = ~0ull - 3; })},
        {"offset table in the header", patched([](BinaryTrailer& t) { t.offsetTable = 4; })},
        {"object offset into the offset table", withByte(binaryPlist(array), 12, 11)},
        {"object offset past the end", withByte(binaryPlist(array), 12, 100)},
        {"reference outside", binaryPlist({"\xA1\x05", "\x09"})},
        {"array of 2^40 elements", binaryPlist({"\xAF\x13" + bigEndian(1ull << 40, 8) + "\x01", "\x09"})},
        {"array count near 2^64", binaryPlist({"\xAF\x13" + bigEndian(~0ull, 8) + "\x01", "\x09"})},
        {"data length near 2^64", binaryPlist({"\x4F\x13" + bigEndian(~0ull - 8, 8) + "ab"})},
        {"string past the offset table", binaryPlist({"\x55"
                                                      "abc"})},
        {"count with a 16-byte integer", binaryPlist({"\x4F\x14" + std::string(16, '\0')})},
        {"count that is not an integer", binaryPlist({"\x4F\x23" + doubleBytes(1)})},
        {"array containing itself", binaryPlist({"\xA1\x00"})},
        {"two arrays in a cycle", binaryPlist({"\xA1\x01", "\xA1\x00"})},
        {"cycle through a dictionary", binaryPlist({"\xD1\x01\x00", "\x51k"})},
        {"dictionary key that is no string", binaryPlist({"\xD1\x01\x01", "\x10\x01"})},
        {"null", binaryPlist({std::string(1, '\0')})},
        {"fill", binaryPlist({"\x0F"})},
        {"UID", binaryPlist({"\x80\x01"})},
        {"set", binaryPlist({"\xC1\x01", "\x09"})},
        {"two-byte real", binaryPlist({"\x21" + std::string(2, '\0')})},
        {"32-byte integer", binaryPlist({"\x15" + std::string(32, '\0')})},
        {"16-byte integer past 64 bits", binaryPlist({"\x14" + bigEndian(1, 8) + bigEndian(0, 8)})},
        {"ASCII string with a high byte", binaryPlist({"\x52\x41\xE9"})},
        {"ASCII string with NUL", binaryPlist({std::string("\x52\x41\x00", 3)})},
        {"UTF-16 lone surrogate", binaryPlist({std::string("\x61\xD8\x3D", 3)})},
        {"UTF-16 NUL", binaryPlist({std::string("\x61\x00\x00", 3)})},
    };
    expectEachRefused(cases);
}

TEST(PlistReaderTest, SharedObjectsCannotExpandPastTheLimits) {
    // Six levels of arrays, each holding the next one 16 times: 16^6 values from 100 bytes.
    std::vector<std::string> valueBomb;
    // Level n is a 16-element array whose one-byte references all point to level n + 1, so
    // expanding shared references would produce 16^6 = 16,777,216 values.
    for (int level = 0; level < 6; ++level)
        valueBomb.push_back("\xAF\x10\x10" + std::string(16, static_cast<char>(level + 1)));
    valueBomb.push_back("\x09");
    // The document is small, so the refusal must come from a limit on expanded values rather than
    // from the size limit.
    EXPECT_FALSE(readPropertyList(binaryPlist(valueBomb)));

    // A 1,000-byte string used 100,000 times: 100 MB of strings from 100 KB.
    const std::string string = "\x5F\x11\x03\xE8" + std::string(1000, 'x');
    // 100,000 one-byte references, all to object 1, the 1,000-byte string: 10^8 bytes of string
    // once expanded.
    const std::string manyReferences = "\xAF\x12" + bigEndian(100000, 4) + std::string(100000, '\x01');
    EXPECT_FALSE(readPropertyList(binaryPlist({manyReferences, string})));

    // The same string used 1,000 times is fine.
    const std::string fewReferences = "\xAF\x11" + bigEndian(1000, 2) + std::string(1000, '\x01');
    const std::optional<PlistValue> value = readPropertyList(binaryPlist({fewReferences, string}));
    ASSERT_TRUE(value);
    ASSERT_EQ(value->asArray()->size(), 1000u);
    EXPECT_EQ(*value->asArray()->back().asString(), std::string(1000, 'x'));
}

TEST(PlistReaderTest, NestingIsBoundedInEveryForm) {
    const std::pair<const char*, std::string (*)(int)> forms[] = {
        {"XML", nestedXmlArrays},
        {"binary", nestedBinaryArrays},
        {"old-style", nestedOldStyleArrays},
        {"strings file", nestedStringsFileArrays},
    };
    for (const auto& [name, nested] : forms) {
        // 256 levels is the deepest accepted in every form; 257 must fail. The 100,000-level
        // document must fail cleanly rather than exhaust the stack.
        const std::optional<PlistValue> deepest = readPropertyList(nested(256));
        ASSERT_TRUE(deepest) << name;
        EXPECT_FALSE(readPropertyList(nested(257))) << name;
        EXPECT_FALSE(readPropertyList(nested(100000))) << name;
    }
}

TEST(PlistReaderTest, DocumentsPastTheSizeLimitAreRefused) {
    std::string document = "a = b;";
    // Padding with spaces keeps the text a valid strings file, so the only difference between the
    // two reads is the one extra byte.
    document.resize(kMaximumPropertyListBytes, ' ');
    EXPECT_TRUE(readPropertyList(document));
    document += ' ';
    EXPECT_FALSE(readPropertyList(document));
}

TEST(PlistReaderTest, EveryFuzzSeedReadsWithoutHarm) {
    // The seeds hold the inputs that once broke a reader; each must still give an answer.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kDataDir + "/fuzz-seeds")) {
        if (entry.is_regular_file())
            (void)readPropertyList(fileContent(entry.path()));
    }
}

// Each test gets a fresh directory, so names passed to write cannot collide across tests.
class PropertyListFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp fills in the XXXXXX in place, so the pattern must be a writable array rather
        // than a string literal.
        char pattern[] = "/tmp/voltaro-plist-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    // Deletes the directory with everything written into it, including the FIFO and the sparse
    // file.
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string write(const std::string& name, const std::string& content) {
        const std::string path = m_dir + "/" + name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string m_dir;
};

TEST_F(PropertyListFileTest, OnlyReadableDictionariesInRegularFilesOfBoundedSize) {
    const std::string fifo = m_dir + "/fifo";
    // Opening a FIFO for reading would wait for a writer that never comes, so it has to be refused
    // without hanging the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = m_dir + "/huge.plist";
    {
        // 50 MB that take no disk: the size alone must turn it away.
        std::ofstream(huge) << "{";
        // resize_file extends the file with a hole, so the 50 MB take no disk space while the
        // reported size still shows the full length.
        std::filesystem::resize_file(huge, 50 * 1024 * 1024);
    }
    // Besides files that are unreadable or too large, a file whose root is not a dictionary is
    // also refused.
    const std::pair<const char*, std::string> refused[] = {
        {"empty path", ""},
        {"missing file", m_dir + "/missing.plist"},
        {"directory", m_dir},
        {"FIFO", fifo},
        {"character device", "/dev/zero"},
        {"50 MB", huge},
        {"array at the root", write("array.plist", "(a, b)")},
        {"string at the root", write("string.plist", "<plist><string>a</string></plist>")},
        {"no parse", write("bad.plist", "{ a = ")},
        {"empty file", write("empty.strings", "")},
    };
    for (const auto& [name, path] : refused)
        EXPECT_FALSE(dictionaryWithContentsOfFile(path)) << name;

    const std::optional<PlistDictionary> dictionary =
        dictionaryWithContentsOfFile(write("ok.strings", "a = b;"));
    ASSERT_TRUE(dictionary);
    // findString returns a pointer to the stored string, which is dereferenced here after
    // ASSERT_TRUE has confirmed the dictionary exists.
    EXPECT_EQ(*dictionary->findString("a"), "b");
}

// readPropertyList accepts any root, while dictionaryFromPropertyList gives nothing unless the
// root is a dictionary.
TEST_F(PropertyListFileTest, TheRootNeedNotBeADictionaryForReadPropertyList) {
    EXPECT_EQ(readPropertyList("(a, b)"), PlistValue(PlistArray{"a", "b"}));
    EXPECT_FALSE(dictionaryFromPropertyList("(a, b)"));
    EXPECT_EQ(dictionaryFromPropertyList("{a = b;}"), PlistDictionary({{"a", "b"}}));
}

} // namespace
} // namespace voltaro
