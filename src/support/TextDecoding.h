#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The characters of a text document as UTF-8. Accepted: UTF-8 with or without a byte-order
// mark (the mark is dropped), and UTF-16 in either byte order when it starts with its
// byte-order mark. None for invalid UTF-8 (stray or missing continuation bytes, overlong
// forms, encoded surrogates, code points past U+10FFFF) and for UTF-16 with an odd number
// of bytes or an unpaired surrogate.
std::optional<std::string> decodeDocumentText(std::string_view bytes);

// `bytes` without the UTF-8 byte-order mark it may begin with.
std::string_view withoutUtf8ByteOrderMark(std::string_view bytes);

// Whether `text` is well-formed UTF-8 by the same rules.
bool isValidUtf8(std::string_view text);

// Appends the UTF-8 form of a code point (at most U+10FFFF, not a surrogate).
void appendUtf8(std::string& out, char32_t codePoint);

} // namespace voltaro
