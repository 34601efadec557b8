/*
 * Implements PlistValue's typed access, its 32-bit conversion and its equality, the
 * PlistDictionary map, and textForm. PlistValue stores a std::variant whose alternatives are in
 * the same order as Type, so type() is the variant index. Arrays and dictionaries sit behind
 * shared_ptr to const, so copies share them. textForm writes scalars directly and passes
 * containers to appendTextForm. appendTextForm recurses with a depth that sets the indentation,
 * quotes nested strings, and sends other scalar leaves back to textForm. Dates are shown in local
 * time through localtime_r.
 */
#include "PlistValue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace voltaro {

namespace {

// 2001-01-01 00:00:00 UTC in seconds after the Unix epoch.
constexpr std::int64_t kReferenceDateUnixSeconds = 978307200;
// 0001-01-02 00:00:00 and 9999-12-30 23:59:59 UTC, in seconds after the Unix epoch: a day
// inside years 1 and 9999, so that the local time of every zone has a four-digit year.
constexpr std::int64_t kEarliestUnixSeconds = -62135596800 + 86400;
// Both limits are kept one day inside the four-digit years, so that no zone offset in localtime_r
// can push the year out of that range.
constexpr std::int64_t kLatestUnixSeconds = 253402300799 - 86400;

// The range is checked before the cast because converting an out-of-range double to an integer is
// undefined. Examples: 3e9 gives INT32_MAX, and -1.9 truncates to -1.
std::int32_t saturatedInt32(double real) {
    if (std::isnan(real))
        return 0;
    if (real >= 2147483647.0)
        return std::numeric_limits<std::int32_t>::max();
    if (real <= -2147483648.0)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(real);
}

// The magnitude is clamped at 2^32, which is past both 32-bit limits, so a long run of digits
// never overflows int64. Examples: "  -42abc" gives -42, "99999999999" gives INT32_MAX,
// "-2147483648" gives exactly INT32_MIN, and "abc" or "+" gives 0.
std::int32_t leadingDecimal(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r' ||
                                text[at] == '\v' || text[at] == '\f'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    std::int64_t magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > std::int64_t{1} << 32)
            magnitude = std::int64_t{1} << 32; // far enough past either limit to saturate
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// to_chars with no format gives the shortest text that reads back as the same double, and 64 bytes
// hold any double. NaN and the infinities are handled first so that they always have fixed
// spellings.
std::string realText(double real) {
    if (std::isnan(real))
        return "nan";
    if (std::isinf(real))
        return real > 0 ? "inf" : "-inf";
    std::array<char, 64> text{};
    const std::to_chars_result result = std::to_chars(text.data(), text.data() + text.size(), real);
    return std::string(text.data(), result.ptr);
}

// An empty string is not plain, so it is written as "" and cannot vanish from the output.
bool isPlainWord(std::string_view text) {
    if (text.empty())
        return false;
    for (const char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '$' || c == '.' || c == '/' || c == ':' || c == '-';
        if (!plain)
            return false;
    }
    return true;
}

// Other control bytes become three-digit octal escapes: 0x01 gives "\001". The cast to unsigned
// char keeps bytes at 0x80 and above, such as UTF-8, from testing as negative, so they are copied
// raw. The 8-byte buffer holds "\377" and its terminator.
std::string quotedIfNeeded(std::string_view text) {
    if (isPlainWord(text))
        return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\t':
            quoted += "\\t";
            break;
        case '\r':
            quoted += "\\r";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\%03o",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                quoted += escape;
            } else {
                quoted += c;
            }
        }
    }
    quoted += '"';
    return quoted;
}

void appendTextForm(std::string& out, const PlistValue& value, int depth, bool nested);

void appendIndent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth) * 4, ' ');
}

// `nested` is false only at the top level, so a string is quoted only inside a container. For the
// array ["a b", 1] the output is "(\n    \"a b\",\n    1\n)".
void appendTextForm(std::string& out, const PlistValue& value, int depth, bool nested) {
    switch (value.type()) {
    case PlistValue::Type::String:
        out += nested ? quotedIfNeeded(*value.asString()) : *value.asString();
        return;
    case PlistValue::Type::Array: {
        const PlistArray& array = *value.asArray();
        if (array.empty()) {
            out += "()";
            return;
        }
        out += "(\n";
        for (std::size_t i = 0; i < array.size(); ++i) {
            appendIndent(out, depth + 1);
            appendTextForm(out, array[i], depth + 1, true);
            // Every element but the last gets a comma.
            out += i + 1 < array.size() ? ",\n" : "\n";
        }
        appendIndent(out, depth);
        out += ')';
        return;
    }
    case PlistValue::Type::Dictionary: {
        const PlistDictionary& dictionary = *value.asDictionary();
        if (dictionary.empty()) {
            out += "{}";
            return;
        }
        out += "{\n";
        // The map is ordered, so entries come out in byte order of their keys.
        for (const auto& [key, entry] : dictionary) {
            appendIndent(out, depth + 1);
            out += quotedIfNeeded(key);
            out += " = ";
            appendTextForm(out, entry, depth + 1, true);
            out += ";\n";
        }
        appendIndent(out, depth);
        out += '}';
        return;
    }
    default:
        out += textForm(value);
        return;
    }
}

} // namespace

// The container is moved into a shared const object, so later copies of the value share it and
// cannot change it.
PlistValue::PlistValue(PlistArray array) : m_value(std::make_shared<const PlistArray>(std::move(array))) {}

PlistValue::PlistValue(PlistDictionary dictionary)
    : m_value(std::make_shared<const PlistDictionary>(std::move(dictionary))) {}

PlistValue::Type PlistValue::type() const {
    // Correct only while the variant alternatives and the Type enumerators stay in the same order.
    return static_cast<Type>(m_value.index());
}

std::optional<std::int64_t> PlistValue::asInteger() const {
    if (const auto* integer = std::get_if<std::int64_t>(&m_value))
        return *integer;
    return std::nullopt;
}

std::optional<double> PlistValue::asReal() const {
    if (const auto* real = std::get_if<double>(&m_value))
        return *real;
    return std::nullopt;
}

std::optional<bool> PlistValue::asBoolean() const {
    if (const auto* boolean = std::get_if<bool>(&m_value))
        return *boolean;
    return std::nullopt;
}

std::optional<PlistDate> PlistValue::asDate() const {
    if (const auto* date = std::get_if<PlistDate>(&m_value))
        return *date;
    return std::nullopt;
}

const PlistArray* PlistValue::asArray() const {
    const auto* array = std::get_if<std::shared_ptr<const PlistArray>>(&m_value);
    return array ? array->get() : nullptr;
}

const PlistDictionary* PlistValue::asDictionary() const {
    const auto* dictionary = std::get_if<std::shared_ptr<const PlistDictionary>>(&m_value);
    return dictionary ? dictionary->get() : nullptr;
}

std::int32_t PlistValue::intValue() const {
    switch (type()) {
    case Type::Integer:
        // Going through uint32 keeps the low 32 bits, and converting that to int32 is modular
        // since C++20. Examples: 4294967297 gives 1, and 0xFFFFFFFF gives -1.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(*asInteger()));
    case Type::Real:
        return saturatedInt32(*asReal());
    case Type::Boolean:
        return *asBoolean() ? 1 : 0;
    case Type::String:
        return leadingDecimal(*asString());
    default:
        return 0;
    }
}

bool operator==(const PlistValue& a, const PlistValue& b) {
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case PlistValue::Type::Array:
        // Containers are compared by content, because the variant's own == on shared_ptr would
        // compare addresses.
        return *a.asArray() == *b.asArray();
    case PlistValue::Type::Dictionary:
        return *a.asDictionary() == *b.asDictionary();
    default:
        return a.m_value == b.m_value;
    }
}

// With duplicate keys, the last value set wins; a parser that sees a key twice keeps the later
// pair.
void PlistDictionary::set(std::string key, PlistValue value) {
    m_entries.insert_or_assign(std::move(key), std::move(value));
}

// The std::less<> comparator lets a string_view look up keys without building a std::string.
const PlistValue* PlistDictionary::find(std::string_view key) const {
    const auto found = m_entries.find(key);
    return found == m_entries.end() ? nullptr : &found->second;
}

const std::string* PlistDictionary::findString(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asString() : nullptr;
}

const PlistArray* PlistDictionary::findArray(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asArray() : nullptr;
}

const PlistDictionary* PlistDictionary::findDictionary(std::string_view key) const {
    const PlistValue* value = find(key);
    return value ? value->asDictionary() : nullptr;
}

std::string textForm(PlistDate date) {
    // floor rounds negative times down as well: -0.5 gives -1. NaN becomes the reference date
    // itself. Clamping comes before the cast, so infinities and huge values never reach an int64
    // conversion out of range.
    double seconds = std::floor(date.secondsSinceReferenceDate);
    const double earliest = double(kEarliestUnixSeconds - kReferenceDateUnixSeconds);
    const double latest = double(kLatestUnixSeconds - kReferenceDateUnixSeconds);
    if (std::isnan(seconds))
        seconds = 0.0;
    seconds = std::min(std::max(seconds, earliest), latest);
    const std::time_t unixSeconds =
        static_cast<std::time_t>(static_cast<std::int64_t>(seconds) + kReferenceDateUnixSeconds);
    std::tm local{};
    if (localtime_r(&unixSeconds, &local) == nullptr)
        return {};
    // strftime's %Y does not pad years before 1000 to four digits.
    char text[64];
    const int length =
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d ", local.tm_year + 1900,
                      local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // A failed or truncated snprintf gives an empty text.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof text)
        return {};
    // strftime answers 0 when it fails, so then the text ends with no zone.
    const std::size_t zoneLength =
        std::strftime(text + length, sizeof text - static_cast<std::size_t>(length), "%z", &local);
    return std::string(text, static_cast<std::size_t>(length) + zoneLength);
}

std::string textForm(const PlistValue& value) {
    switch (value.type()) {
    case PlistValue::Type::String:
        return *value.asString();
    case PlistValue::Type::Integer:
        return std::to_string(*value.asInteger());
    case PlistValue::Type::Real:
        return realText(*value.asReal());
    case PlistValue::Type::Boolean:
        return *value.asBoolean() ? "1" : "0";
    case PlistValue::Type::Date:
        return textForm(*value.asDate());
    case PlistValue::Type::Data: {
        static constexpr char kHex[] = "0123456789abcdef";
        const std::string& bytes = value.asData()->bytes;
        std::string text = "<";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // A space goes before every fourth byte except the first: five bytes give "<0fbd7774
            // 11>".
            if (i > 0 && i % 4 == 0)
                text += ' ';
            const auto byte = static_cast<unsigned char>(bytes[i]);
            text += kHex[byte >> 4];
            text += kHex[byte & 0x0f];
        }
        text += '>';
        return text;
    }
    case PlistValue::Type::Array:
    case PlistValue::Type::Dictionary: {
        std::string text;
        appendTextForm(text, value, 0, false);
        return text;
    }
    }
    // Reached only when type() answers a value outside the enumerators.
    return {};
}

} // namespace voltaro
