/*
 * Checks PlistValue on its own: the text form of scalars, dates and nested containers, the
 * intValue conversion, and typed lookups that return none for a different type. Date text depends
 * on the process time zone, so ScopedTimeZone sets TZ for each case and puts the old value back.
 * The last test also shows that a copied PlistDictionary changes independently of its source.
 */
#include "plist/PlistValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace voltaro {
namespace {

// NaN and the infinities test the edge cases of both textForm and intValue.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// The int32 limits are the values intValue saturates to.
constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kInt32Min = std::numeric_limits<std::int32_t>::min();

// Sets the time zone for the test and puts the old one back afterwards.
class ScopedTimeZone {
public:
    // The old TZ value is copied into a string because a later setenv may invalidate the pointer
    // returned by getenv. tzset then makes the C library read the new zone.
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // If TZ was unset before, it is removed again rather than left set to an empty string.
    ~ScopedTimeZone() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    // Empty means TZ was unset, which the destructor must tell apart from TZ being set to an empty
    // string.
    std::optional<std::string> m_old;
};

TEST(PlistValueTest, TextFormOfScalars) {
    // Reals print in the shortest form, so 2.0 gives "2" and -2.5e-7 gives "-2.5e-07". Booleans
    // print as 1 and 0. Data prints as hex with a space after every four bytes, so five bytes give
    // "<0fbd7774 11>".
    const std::pair<PlistValue, const char*> cases[] = {
        {"as \"is\"\n", "as \"is\"\n"},
        {"", ""},
        {0, "0"},
        {-5, "-5"},
        {std::int64_t{1} << 40, "1099511627776"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
        {1.5, "1.5"},
        {2.0, "2"},
        {0.1, "0.1"},
        {-2.5e-7, "-2.5e-07"},
        {1e100, "1e+100"},
        {kNaN, "nan"},
        {kInfinity, "inf"},
        {-kInfinity, "-inf"},
        {true, "1"},
        {false, "0"},
        {PlistData{"\x0f\xbd\x77\x74\x11"}, "<0fbd7774 11>"},
        {PlistData{"\x01\x02\x03\x04"}, "<01020304>"},
        {PlistData{}, "<>"},
        {PlistArray{}, "()"},
        {PlistDictionary{}, "{}"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(textForm(value), text);
}

TEST(PlistValueTest, DatesShowInTheLocalTimeZone) {
    struct Case {
        const char* zone;
        double seconds;
        const char* text;
    };
    // Seconds count from 2001-01-01 UTC and are rounded down, so -0.5 shows 23:59:59 the day
    // before. Years are held between 0001 and 9999, and NaN shows the reference date. 741528000 is
    // 2024-07-01 12:00 UTC, which shows as 14:00 under summer time.
    const Case cases[] = {
        {"UTC", 0, "2001-01-01 00:00:00 +0000"},
        {"UTC", -0.5, "2000-12-31 23:59:59 +0000"},
        {"UTC", 730905255.9, "2024-02-29 13:14:15 +0000"},
        {"UTC", 3e9, "2096-01-25 05:20:00 +0000"},
        {"UTC", -1e300, "0001-01-02 00:00:00 +0000"},
        {"UTC", 1e300, "9999-12-30 23:59:59 +0000"},
        {"UTC", kNaN, "2001-01-01 00:00:00 +0000"},
        // Central European time with its summer time, written as a POSIX rule so that the
        // test needs no time-zone database.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 0, "2001-01-01 01:00:00 +0100"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 741528000, "2024-07-01 14:00:00 +0200"},
        // West of Greenwich by a fraction of an hour; the earliest date keeps a four-digit year.
        {"NST+3:30", 0, "2000-12-31 20:30:00 -0330"},
        {"NST+3:30", -kInfinity, "0001-01-01 20:30:00 -0330"},
    };
    for (const Case& c : cases) {
        // Each case sets its own zone, which is restored when `zone` goes out of scope at the end
        // of the iteration.
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(textForm(PlistDate{c.seconds}), c.text) << c.zone << " " << c.seconds;
        // The date on its own and the date wrapped in a PlistValue must give the same text.
        EXPECT_EQ(textForm(PlistValue(PlistDate{c.seconds})), c.text) << c.zone << " " << c.seconds;
    }
}

TEST(PlistValueTest, TextFormOfNestedContainersQuotesStringsThatNeedIt) {
    const ScopedTimeZone zone("UTC");
    const PlistValue value = PlistDictionary{
        {"plain_$./:-9", PlistArray{"word", "", "two words", "say \"hi\"", "back\\slash",
                                    "line\nbreak\ttab\rcr", "bell\a", "caf\u00e9", "a+b"}},
        {"key with space", PlistDictionary{{"inner", PlistArray{1, 2.5, true}}, {"empty", PlistArray{}}}},
        {"when", PlistDate{0}},
        {"bytes", PlistData{"\xff"}},
    };
    // Keys are sorted by bytes and indented four spaces per level. Array items are separated by
    // commas, and each dictionary entry ends in a semicolon. Strings made only of letters, digits
    // and _$./:- stay bare, and anything else is quoted, including "" and "a+b". Non-ASCII text is
    // kept as it is, while a bell character is written as the octal escape \007.
    EXPECT_EQ(textForm(value), "{\n"
                               "    bytes = <ff>;\n"
                               "    \"key with space\" = {\n"
                               "        empty = ();\n"
                               "        inner = (\n"
                               "            1,\n"
                               "            2.5,\n"
                               "            1\n"
                               "        );\n"
                               "    };\n"
                               "    plain_$./:-9 = (\n"
                               "        word,\n"
                               "        \"\",\n"
                               "        \"two words\",\n"
                               "        \"say \\\"hi\\\"\",\n"
                               "        \"back\\\\slash\",\n"
                               "        \"line\\nbreak\\ttab\\rcr\",\n"
                               "        \"bell\\007\",\n"
                               "        \"caf\u00e9\",\n"
                               "        \"a+b\"\n"
                               "    );\n"
                               "    when = 2001-01-01 00:00:00 +0000;\n"
                               "}");
}

TEST(PlistValueTest, IntValue) {
    // The integer cases keep their low 32 bits, so 2^31 becomes kInt32Min and INT64_MIN becomes 0.
    // String cases read a leading decimal integer as strtol would, so "0x10" gives 0 and leading
    // zeros are harmless.
    const std::pair<PlistValue, std::int32_t> cases[] = {
        // Integers keep their low 32 bits.
        {5, 5},
        {-5, -5},
        {(std::int64_t{1} << 32) + 7, 7},
        {std::int64_t{1} << 31, kInt32Min},
        {-(std::int64_t{1} << 31) - 1, kInt32Max},
        {std::numeric_limits<std::int64_t>::min(), 0},
        // Reals are truncated toward zero and saturate.
        {2.9, 2},
        {-2.9, -2},
        {2147483647.5, kInt32Max},
        {3e10, kInt32Max},
        {-3e10, kInt32Min},
        {kInfinity, kInt32Max},
        {-kInfinity, kInt32Min},
        {kNaN, 0},
        {true, 1},
        {false, 0},
        // Strings: the decimal integer at the start, after white space, saturating.
        {"12", 12},
        {" -12abc", -12},
        {"\t\n+7", 7},
        {"1.9", 1},
        {"0x10", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"- 1", 0},
        {"2147483647", kInt32Max},
        {"2147483648", kInt32Max},
        {"-2147483648", kInt32Min},
        {"-99999999999999999999999999", kInt32Min},
        {"000000000000000000000000042", 42},
        // Other types have no integer value.
        {PlistDate{12}, 0},
        {PlistData{"12"}, 0},
        {PlistArray{1}, 0},
        {PlistDictionary{{"a", 1}}, 0},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.intValue(), expected) << textForm(value);
}

TEST(PlistValueTest, TypedAccessAnswersNoneForOtherTypes) {
    const PlistDictionary dictionary = {
        {"string", "s"},
        {"array", PlistArray{"a"}},
        {"dictionary", PlistDictionary{{"k", "v"}}},
        {"integer", 1},
    };
    // The find* lookups return null both for a missing key and for a value of another type.
    EXPECT_EQ(*dictionary.findString("string"), "s");
    EXPECT_EQ(dictionary.findString("integer"), nullptr);
    EXPECT_EQ(dictionary.findString("missing"), nullptr);
    EXPECT_EQ(dictionary.findArray("string"), nullptr);
    EXPECT_EQ(dictionary.findArray("array")->size(), 1u);
    EXPECT_EQ(dictionary.findDictionary("array"), nullptr);
    EXPECT_EQ(*dictionary.findDictionary("dictionary")->findString("k"), "v");

    const PlistValue integer = 1;
    EXPECT_EQ(integer.type(), PlistValue::Type::Integer);
    EXPECT_FALSE(integer.asReal());
    EXPECT_FALSE(integer.asBoolean());
    EXPECT_FALSE(integer.asDate());
    EXPECT_EQ(integer.asString(), nullptr);
    EXPECT_EQ(integer.asData(), nullptr);
    // Equality also compares type, so the integer 1 differs from the real 1.0 and from true.
    EXPECT_NE(PlistValue(1), PlistValue(1.0));
    EXPECT_NE(PlistValue(1), PlistValue(true));

    // The copy is independent, so set changes only `replaced`. Setting an existing key replaces
    // its value, so the size stays the same.
    PlistDictionary replaced = dictionary;
    replaced.set("string", "t");
    EXPECT_EQ(*replaced.findString("string"), "t");
    EXPECT_EQ(*dictionary.findString("string"), "s");
    EXPECT_EQ(replaced.size(), dictionary.size());
}

} // namespace
} // namespace voltaro
