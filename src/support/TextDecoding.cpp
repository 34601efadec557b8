/*
 * Turns document bytes into checked UTF-8. decodeDocumentText picks UTF-16 by its byte-order mark
 * and decodes it through decodeUtf16, which joins surrogate pairs and writes each code point with
 * appendUtf8. Anything else loses a leading UTF-8 byte-order mark and must pass isValidUtf8. Both
 * paths refuse lone surrogates and code points past U+10FFFF, so appendUtf8 is only given code
 * points it can encode.
 */
#include "TextDecoding.h"

namespace voltaro {

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

bool isSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

// Each unit is two bytes in the given order. A high surrogate must be followed at once by a low
// one, and together they give one code point: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
// = 0x1F600.
std::optional<std::string> decodeUtf16(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        return std::nullopt;
    const auto unitAt = [&](std::size_t index) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[index]);
        const auto second = static_cast<unsigned char>(bytes[index + 1]);
        return bigEndian ? char32_t(first << 8 | second) : char32_t(second << 8 | first);
    };
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size(); at += 2) {
        char32_t unit = unitAt(at);
        // A low surrogate with no high one before it is unpaired.
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            return std::nullopt;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // The high surrogate is the last unit, so its low partner is missing.
            if (at + 2 >= bytes.size())
                return std::nullopt;
            const char32_t low = unitAt(at + 2);
            if (low < 0xDC00 || low > 0xDFFF)
                return std::nullopt;
            unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
            at += 2;
        }
        appendUtf8(text, unit);
    }
    return text;
}

} // namespace

bool isValidUtf8(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        const auto lead = static_cast<unsigned char>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        // The lead byte's top bits give the sequence length and its payload bits. `smallest` is
        // the least code point that length may carry, so the overlong C0 80 (zero in two bytes)
        // fails the later check.
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // The sequence is cut off by the end of the text.
        if (text.size() - at < length)
            return false;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + i]);
            if ((next & 0xC0) != 0x80)
                return false;
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        // Four-byte leads F5 to F7 pass the bit test but always give a value above U+10FFFF, so
        // they are refused here.
        if (codePoint < smallest || codePoint > 0x10FFFF || isSurrogate(codePoint))
            return false;
        at += length;
    }
    return true;
}

// Chooses the shortest form that holds the code point: 0xE9 gives C3 A9.
void appendUtf8(std::string& out, char32_t codePoint) {
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | codePoint >> 6);
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | codePoint >> 12);
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | codePoint >> 18);
        out += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

std::string_view withoutUtf8ByteOrderMark(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark))
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    return bytes;
}

// The UTF-16 marks are checked first. Only the bytes after the mark are decoded, so the mark never
// reaches the text.
std::optional<std::string> decodeDocumentText(std::string_view bytes) {
    if (bytes.starts_with("\xFE\xFF"))
        return decodeUtf16(bytes.substr(2), true);
    if (bytes.starts_with("\xFF\xFE"))
        return decodeUtf16(bytes.substr(2), false);
    bytes = withoutUtf8ByteOrderMark(bytes);
    if (!isValidUtf8(bytes))
        return std::nullopt;
    return std::string(bytes);
}

} // namespace voltaro
