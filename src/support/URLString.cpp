/*
 * Percent-escapes UTF-8 text byte by byte, keeping only reserved and unreserved characters. URL
 * hands the escaped, ASCII-only result to Qt's strict parser and takes back its encoded text and
 * its scheme.
 */
#include "URLString.h"

#include "TextDecoding.h"

#include <QUrl>

namespace voltaro {

namespace {

bool standsLiterally(unsigned char byte) {
    if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9'))
        return true;
    static constexpr std::string_view kReservedAndMarks = ";/?:@&=+$,-_.!~*'()";
    return kReservedAndMarks.find(static_cast<char>(byte)) != std::string_view::npos;
}

} // namespace

std::optional<std::string> URLString(std::string_view text) {
    if (!isValidUtf8(text))
        return std::nullopt;
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char character : text) {
        const auto byte = static_cast<unsigned char>(character);
        // Each byte of a multi-byte character is escaped on its own: "é" (C3 A9) becomes "%C3%A9",
        // and "a b%" becomes "a%20b%25".
        if (standsLiterally(byte)) {
            escaped += character;
        } else {
            escaped += '%';
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 0x0F];
        }
    }
    return escaped;
}

std::optional<ParsedURL> URL(std::string_view text) {
    const std::optional<std::string> escaped = URLString(text);
    if (!escaped || escaped->empty())
        return std::nullopt;
    // Latin-1 is enough here because the escaped text holds only ASCII.
    const QUrl url(QString::fromLatin1(escaped->data(), static_cast<qsizetype>(escaped->size())),
                   QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return ParsedURL(url.toEncoded().toStdString(), url.scheme().toStdString());
}

} // namespace voltaro
