#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// A URL that passed the strict parser: its text, fully percent-encoded, and its scheme.
class ParsedURL {
public:
    // The URL as it goes on the wire: ASCII only, every character that may not stand
    // literally escaped. The parser lower-cases the scheme and the host.
    const std::string& text() const { return m_text; }
    // The scheme in lower case ("http", "mailto"); empty for a relative reference.
    const std::string& scheme() const { return m_scheme; }

    friend bool operator==(const ParsedURL&, const ParsedURL&) = default;

private:
    friend std::optional<ParsedURL> URL(std::string_view text);
    ParsedURL(std::string text, std::string scheme) : m_text(std::move(text)), m_scheme(std::move(scheme)) {}

    std::string m_text;
    std::string m_scheme;
};

// `text` (UTF-8) with every byte escaped as "%XX" (upper-case hex) except the characters
// that RFC 2396 calls reserved (;/?:@&=+$,) or unreserved (letters, digits and -_.!~*'()),
// so a whole address can be escaped at once and keeps its scheme, host, path and query.
// A percent sign is escaped too ("%25"): the text is taken as it reads, never as already
// escaped. The empty text gives the empty text. None when `text` is not valid UTF-8 (a
// truncated or overlong sequence, an encoded surrogate, a code point above U+10FFFF): such
// bytes are no text, and there is no character whose escapes they would be.
std::optional<std::string> URLString(std::string_view text);

// The URLString of `text`, parsed strictly. None when there is no URLString, when the
// result is empty, or when the parser rejects it (a bad port, a host that cannot be one).
// Every character of `text` is escaped afresh: an address that was already escaped is
// escaped a second time ("%20" becomes "%2520").
std::optional<ParsedURL> URL(std::string_view text);

} // namespace voltaro
