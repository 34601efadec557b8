/*
 * Builds JSON text by appending to a string that starts as an opening brace. Each member call
 * writes a comma when one is due, then its quoted key, a colon and its value. text() adds the
 * closing brace without changing the writer, so it can be read more than once. Arrays of objects
 * take each inner writer's finished text as it is.
 */
#include "JsonText.h"

#include <charconv>
#include <cmath>

namespace voltaro {

std::string jsonString(std::string_view value) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '"': text += "\\\""; break;
        case '\\': text += "\\\\"; break;
        case '\n': text += "\\n"; break;
        case '\r': text += "\\r"; break;
        case '\t': text += "\\t"; break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                text += "\\u00";
                text += kHex[byte >> 4];
                text += kHex[byte & 0xf];
            } else {
                text += c;
            }
        }
    }
    return text + '"';
}

void JsonObjectWriter::key(std::string_view name) {
    // Before the first member m_text holds only "{", so a size above 1 means a member came before
    // and a comma is due.
    if (m_text.size() > 1)
        m_text += ',';
    m_text += jsonString(name);
    m_text += ':';
}

JsonObjectWriter& JsonObjectWriter::string(std::string_view name, std::string_view value) {
    key(name);
    m_text += jsonString(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::number(std::string_view name, long long value) {
    key(name);
    m_text += std::to_string(value);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::number(std::string_view name, double value) {
    key(name);
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) {
        m_text += "null";
        return *this;
    }
    char buffer[32];
    // to_chars with no format gives the shortest text that reads back as the same double,
    // independent of the locale: 2.5 gives "2.5".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_text.append(buffer, result.ptr);
    return *this;
}

JsonObjectWriter& JsonObjectWriter::boolean(std::string_view name, bool value) {
    key(name);
    m_text += value ? "true" : "false";
    return *this;
}

JsonObjectWriter& JsonObjectWriter::null(std::string_view name) {
    key(name);
    m_text += "null";
    return *this;
}

JsonObjectWriter& JsonObjectWriter::strings(std::string_view name, const std::vector<std::string_view>& values) {
    key(name);
    m_text += '[';
    bool first = true;
    for (const std::string_view value : values) {
        if (!first)
            m_text += ',';
        first = false;
        m_text += jsonString(value);
    }
    m_text += ']';
    return *this;
}

JsonObjectWriter& JsonObjectWriter::objects(std::string_view name, const std::vector<JsonObjectWriter>& values) {
    key(name);
    m_text += '[';
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            m_text += ',';
        // Each inner writer's text() closes its own brace.
        m_text += values[i].text();
    }
    m_text += ']';
    return *this;
}

} // namespace voltaro
