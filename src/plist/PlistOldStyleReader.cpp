/*
 * Turns the bytes of an old-style text property list into a PlistValue. readOldStylePropertyList
 * decodes the bytes to text, refuses any text that holds U+0000, and hands the rest to
 * OldStyleParser. parseDocument reads one root value. When that root is a string followed by "="
 * or ";", it rewinds and reads the whole text again as a dictionary body without braces. Every
 * parse function shares one cursor, m_at: each starts at the current character and leaves the
 * cursor just past what it consumed. m_valueCount counts values over the whole parse, so the value
 * limit covers the document rather than one container.
 */
#include "PlistOldStyleReader.h"

#include "PlistLimits.h"
#include "support/TextDecoding.h"

namespace voltaro {

namespace {

// The characters of an unquoted word. This set has '+', which isPlainWord in PlistValue.cpp lacks,
// so textForm quotes such words even though they read back unquoted.
bool isWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '$' || c == '+' || c == '/' || c == ':' || c == '.' || c == '-';
}

bool isWhiteSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Answers -1 for anything that is not a hex digit, so callers use one test both to stop reading
// digits and to reject a character.
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isOctalDigit(char c) {
    return c >= '0' && c <= '7';
}

// A recursive-descent parser over UTF-8 text. Every parse function answers none on a syntax
// error; the nesting depth is checked before each descent, so the stack stays bounded.
class OldStyleParser {
public:
    explicit OldStyleParser(std::string_view text) : m_text(text) {}

    // Text with nothing but white space and comments gives an empty dictionary. For `"a" = "b";`
    // the first pass parses "a", sees '=', and restarts at "a" as a dictionary body.
    std::optional<PlistValue> parseDocument() {
        if (!skipWhiteSpaceAndComments())
            return std::nullopt;
        if (atEnd())
            return PlistValue(PlistDictionary{});
        // Remembered so that the strings-file form can restart at the first value.
        const std::size_t start = m_at;
        std::optional<PlistValue> root = parseValue(0);
        if (!root || !skipWhiteSpaceAndComments())
            return std::nullopt;
        if (atEnd())
            return root;
        // A string followed by "=" or ";" opens the strings-file form: read the whole text
        // again as the body of a dictionary.
        if (root->asString() && (peek() == '=' || peek() == ';')) {
            m_at = start;
            // The first pass already counted the root string; without this reset that string would
            // be counted twice.
            m_valueCount = 0;
            // Depth 1 stands for the implied outer dictionary, so its values nest as if they were
            // written inside braces.
            return parseDictionaryBody(1, Closing::EndOfText);
        }
        return std::nullopt;
    }

private:
    // With Brace, a '}' ends the dictionary and the end of the text is an error. With EndOfText,
    // the end of the text ends it, and a '}' fails as a key.
    enum class Closing { Brace, EndOfText };

    bool atEnd() const { return m_at >= m_text.size(); }
    char peek() const { return m_text[m_at]; }

    // False only for a block comment without its end.
    bool skipWhiteSpaceAndComments() {
        while (!atEnd()) {
            if (isWhiteSpace(peek())) {
                ++m_at;
            } else if (m_text.substr(m_at, 2) == "//") {
                while (!atEnd() && peek() != '\n' && peek() != '\r')
                    ++m_at;
            } else if (m_text.substr(m_at, 2) == "/*") {
                const std::size_t end = m_text.find("*/", m_at + 2);
                if (end == std::string_view::npos)
                    return false;
                m_at = end + 2;
            } else {
                break;
            }
        }
        return true;
    }

    // Pre-increment makes the limit inclusive: exactly kMaximumPropertyListValues values pass.
    // Plain keys are not counted. Each parsed value is counted, and so is each `key;` pair.
    bool countValue() { return ++m_valueCount <= kMaximumPropertyListValues; }

    // `depth` is the number of containers around the value.
    std::optional<PlistValue> parseValue(int depth) {
        if (atEnd() || !countValue())
            return std::nullopt;
        const char c = peek();
        if (c == '{' || c == '(') {
            // The depth is checked before the bracket is consumed. A container inside `depth`
            // others would make depth + 1 levels, so it is refused once depth reaches the limit.
            if (depth >= kMaximumPropertyListDepth)
                return std::nullopt;
            ++m_at;
            return c == '{' ? parseDictionaryBody(depth + 1, Closing::Brace) : parseArray(depth + 1);
        }
        if (c == '<')
            return parseData();
        // Anything that starts neither a container, data nor a string (for example ')' or '=') is
        // a syntax error.
        if (std::optional<std::string> string = parseString())
            return PlistValue(std::move(*string));
        return std::nullopt;
    }

    // A quoted string or an unquoted word.
    std::optional<std::string> parseString() {
        if (atEnd())
            return std::nullopt;
        if (peek() == '"' || peek() == '\'')
            return parseQuotedString();
        if (isWordCharacter(peek()))
            return parseWord();
        return std::nullopt;
    }

    // Pairs up to the closing brace (consumed) or to the end of the text.
    std::optional<PlistValue> parseDictionaryBody(int depth, Closing closing) {
        PlistDictionary dictionary;
        while (true) {
            if (!skipWhiteSpaceAndComments())
                return std::nullopt;
            if (atEnd()) {
                if (closing == Closing::EndOfText)
                    return PlistValue(std::move(dictionary));
                return std::nullopt;
            }
            if (closing == Closing::Brace && peek() == '}') {
                ++m_at;
                return PlistValue(std::move(dictionary));
            }
            std::optional<std::string> key = parseString();
            if (!key || !skipWhiteSpaceAndComments() || atEnd())
                return std::nullopt;
            // The `key;` shorthand stores the key as its own value. The value is copied from the
            // key before the key is moved into the dictionary.
            if (peek() == ';') {
                ++m_at;
                if (!countValue())
                    return std::nullopt;
                std::string value = *key;
                dictionary.set(std::move(*key), std::move(value));
                continue;
            }
            if (peek() != '=')
                return std::nullopt;
            ++m_at;
            if (!skipWhiteSpaceAndComments())
                return std::nullopt;
            std::optional<PlistValue> value = parseValue(depth);
            // Every pair must end in ';', the last one included, so `{a = b}` is refused.
            if (!value || !skipWhiteSpaceAndComments() || atEnd() || peek() != ';')
                return std::nullopt;
            ++m_at;
            dictionary.set(std::move(*key), std::move(*value));
        }
    }

    // Elements after the opening parenthesis, up to the closing one (consumed).
    std::optional<PlistValue> parseArray(int depth) {
        PlistArray array;
        while (true) {
            if (!skipWhiteSpaceAndComments() || atEnd())
                return std::nullopt;
            if (peek() == ')') {
                ++m_at;
                return PlistValue(std::move(array));
            }
            std::optional<PlistValue> element = parseValue(depth);
            if (!element || !skipWhiteSpaceAndComments() || atEnd())
                return std::nullopt;
            array.push_back(std::move(*element));
            if (peek() == ',')
                ++m_at;
            else if (peek() != ')')
                return std::nullopt;
        }
    }

    // Reads hex digit pairs up to '>'. White space may fall even between the two digits of one
    // byte: "<0 f>" gives 0x0f. An odd number of digits, a non-hex character or a missing '>'
    // gives none.
    std::optional<PlistValue> parseData() {
        ++m_at; // '<'
        std::string bytes;
        int pendingDigit = -1;
        while (!atEnd()) {
            const char c = m_text[m_at++];
            if (c == '>') {
                if (pendingDigit >= 0)
                    return std::nullopt;
                return PlistValue(PlistData{std::move(bytes)});
            }
            if (isWhiteSpace(c))
                continue;
            const int digit = hexDigitValue(c);
            if (digit < 0)
                return std::nullopt;
            if (pendingDigit < 0) {
                pendingDigit = digit;
            } else {
                // The first digit of a pair is the high nibble: "<1a>" gives byte 0x1a.
                bytes += static_cast<char>(pendingDigit << 4 | digit);
                pendingDigit = -1;
            }
        }
        return std::nullopt;
    }

    // Called only when the current character is a word character, so the word is never empty.
    std::string parseWord() {
        const std::size_t start = m_at;
        while (!atEnd() && isWordCharacter(peek()))
            ++m_at;
        return std::string(m_text.substr(start, m_at - start));
    }

    // The closing quote must be the same kind as the opening one, so the other kind stands inside
    // as plain text. Unescaped characters, newlines included, are copied byte for byte.
    std::optional<std::string> parseQuotedString() {
        const char quote = m_text[m_at++];
        std::string text;
        while (true) {
            if (atEnd())
                return std::nullopt;
            const char c = m_text[m_at++];
            if (c == quote)
                return text;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (!appendEscape(text))
                return std::nullopt;
        }
    }

    // The escape after a backslash.
    bool appendEscape(std::string& text) {
        if (atEnd())
            return false;
        const char c = m_text[m_at++];
        switch (c) {
        case 'a':
            text += '\a';
            return true;
        case 'b':
            text += '\b';
            return true;
        case 'f':
            text += '\f';
            return true;
        case 'n':
            text += '\n';
            return true;
        case 'r':
            text += '\r';
            return true;
        case 't':
            text += '\t';
            return true;
        case 'v':
            text += '\v';
            return true;
        case 'U':
        case 'u':
            return appendUnicodeEscape(text);
        default:
            break;
        }
        // One to three octal digits give a code point, not a byte, so "\351" becomes U+00E9, two
        // UTF-8 bytes. Reading stops at a non-octal character: "\18" is U+0001 then '8'. "\0" is
        // refused.
        if (isOctalDigit(c)) {
            char32_t codePoint = static_cast<char32_t>(c - '0');
            for (int digits = 1; digits < 3 && !atEnd() && isOctalDigit(peek()); ++digits)
                codePoint = codePoint * 8 + static_cast<char32_t>(m_text[m_at++] - '0');
            if (codePoint == 0)
                return false;
            appendUtf8(text, codePoint);
            return true;
        }
        text += c; // the character itself: \" \' \\ and anything else
        return true;
    }

    // One to four hex digits after \U; answers none when there are none.
    std::optional<char32_t> readHexUnit() {
        char32_t unit = 0;
        int digits = 0;
        for (; digits < 4 && !atEnd() && hexDigitValue(peek()) >= 0; ++digits)
            unit = unit * 16 + static_cast<char32_t>(hexDigitValue(m_text[m_at++]));
        if (digits == 0)
            return std::nullopt;
        return unit;
    }

    bool appendUnicodeEscape(std::string& text) {
        std::optional<char32_t> unit = readHexUnit();
        // A zero unit and a low surrogate with no high one before it are refused.
        if (!unit || *unit == 0 || (*unit >= 0xDC00 && *unit <= 0xDFFF))
            return false;
        if (*unit >= 0xD800 && *unit <= 0xDBFF) {
            // A high surrogate must be followed at once by the escape of a low one.
            if (m_text.substr(m_at, 2) != "\\U" && m_text.substr(m_at, 2) != "\\u")
                return false;
            m_at += 2;
            const std::optional<char32_t> low = readHexUnit();
            if (!low || *low < 0xDC00 || *low > 0xDFFF)
                return false;
            appendUtf8(text, 0x10000 + ((*unit - 0xD800) << 10) + (*low - 0xDC00));
            return true;
        }
        appendUtf8(text, *unit);
        return true;
    }

    // A view into the text that readOldStylePropertyList holds; that text outlives the parser,
    // which lives only for that one expression.
    std::string_view m_text;
    std::size_t m_at = 0;
    std::size_t m_valueCount = 0;
};

} // namespace

// Empty input is refused before decoding. The NUL check runs on the decoded text, so a NUL from
// UTF-16 is caught too; escaped NULs are refused in appendEscape.
std::optional<PlistValue> readOldStylePropertyList(std::string_view bytes) {
    if (bytes.empty())
        return std::nullopt;
    const std::optional<std::string> text = decodeDocumentText(bytes);
    if (!text || text->find('\0') != std::string::npos)
        return std::nullopt;
    return OldStyleParser(*text).parseDocument();
}

} // namespace voltaro
