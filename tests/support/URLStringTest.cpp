/*
 * Checks URLString, which percent-escapes every byte outside the reserved and unreserved URI sets,
 * and URL, which escapes the same way and then parses the result. Each byte of valid UTF-8 becomes
 * upper-case hex, while text that is not valid UTF-8 gives neither a string nor a URL. Parsing
 * lower-cases the scheme and the host but keeps the path as written. It refuses empty text, a bad
 * port and a colon with no scheme in front of it.
 */
#include "support/URLString.h"

#include <gtest/gtest.h>

#include <string>

namespace voltaro {
namespace {

using namespace std::string_literals;

TEST(URLStringTest, EscapesEveryByteButTheReservedAndUnreservedCharacters) {
    // "%" and "#" are outside the kept sets, so "100%" becomes "100%25", "%20" becomes "%2520" and
    // "#" becomes "%23". The s suffix keeps the embedded NUL in the string, where it is escaped as
    // "%00".
    const std::pair<std::string, std::string> cases[] = {
        {"http://vesk.example.org/voltaro/", "http://vesk.example.org/voltaro/"},
        {"mailto:voltaro@vesk.example.org?subject=1.0", "mailto:voltaro@vesk.example.org?subject=1.0"},
        {";/?:@&=+$,-_.!~*'()AZaz09", ";/?:@&=+$,-_.!~*'()AZaz09"},
        {"", ""},
        {"Voltaro 1.0", "Voltaro%201.0"},
        {"caf\u00e9", "caf%C3%A9"},
        {"\u20ac", "%E2%82%AC"},
        {"\U0001F50B", "%F0%9F%94%8B"},
        {"100%", "100%25"},
        {"a%20b", "a%2520b"},
        {"page#part", "page%23part"},
        {"\t\r\n\x7f", "%09%0D%0A%7F"},
        {"a\0b"s, "a%00b"},
        {"\"<>[]{}|\\^`", "%22%3C%3E%5B%5D%7B%7D%7C%5C%5E%60"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(URLString(text), escaped) << text;
}

TEST(URLStringTest, BytesThatAreNotUtf8HaveNoEscapedForm) {
    const std::string cases[] = {
        "\xff",             // never a UTF-8 byte
        "ab\xc3",           // a sequence cut short at the end
        "\xc3(",            // a lead byte without its continuation
        "\xc0\xaf",         // an overlong "/"
        "\xed\xa0\x80",     // an encoded surrogate
        "\xf4\x90\x80\x80", // past U+10FFFF
    };
    for (const std::string& text : cases) {
        EXPECT_EQ(URLString(text), std::nullopt) << testing::PrintToString(text);
        // URL fails for the same texts, so invalid UTF-8 is refused before any parsing takes
        // place.
        EXPECT_EQ(URL(text), std::nullopt) << testing::PrintToString(text);
    }
}

TEST(URLStringTest, URLParsesTheEscapedText) {
    struct Case {
        std::string text;
        std::string url;
        std::string scheme;
    };
    const Case cases[] = {
        {"http://vesk.example.org/voltaro/", "http://vesk.example.org/voltaro/", "http"},
        {"https://127.0.0.1:8080/vesk/webupdate/Voltaro.xml?a=1&b=2",
         "https://127.0.0.1:8080/vesk/webupdate/Voltaro.xml?a=1&b=2", "https"},
        {"mailto:voltaro@vesk.example.org?subject=1.0 (beta)",
         "mailto:voltaro@vesk.example.org?subject=1.0%20(beta)", "mailto"},
        {"http://vesk.example.org/caf\u00e9", "http://vesk.example.org/caf%C3%A9", "http"},
        // An address that is already escaped is escaped once more.
        {"http://vesk.example.org/My%20App.xml", "http://vesk.example.org/My%2520App.xml", "http"},
        // "#" is escaped, so no fragment can be split off.
        {"http://vesk.example.org/a#b", "http://vesk.example.org/a%23b", "http"},
        {"HTTP://Vesk.Example.ORG/Path", "http://vesk.example.org/Path", "http"},
        {"javascript:alert(1)", "javascript:alert(1)", "javascript"},
        {"file:///etc/passwd", "file:///etc/passwd", "file"},
        {"Voltaro.xml", "Voltaro.xml", ""},
    };
    for (const Case& c : cases) {
        const std::optional<ParsedURL> url = URL(c.text);
        ASSERT_TRUE(url.has_value()) << c.text;
        EXPECT_EQ(url->text(), c.url) << c.text;
        EXPECT_EQ(url->scheme(), c.scheme) << c.text;
    }
}

TEST(URLStringTest, URLRefusesWhatTheStrictParserRejects) {
    // The port cases are a non-numeric port and 99999, which is above the 16-bit port range of
    // 65535.
    const std::string cases[] = {
        "",
        "http://vesk.example.org:port/",
        "http://vesk.example.org:99999/",
        // Brackets are escaped, so an IPv6 literal cannot be written.
        "http://[::1]/",
        ":no-scheme",
    };
    for (const std::string& text : cases)
        EXPECT_EQ(URL(text), std::nullopt) << text;
}

} // namespace
} // namespace voltaro
