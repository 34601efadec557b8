#include "PlistXmlScan.h"

#include "PlistLimits.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

namespace voltaro {

namespace {

// <plist> and the leaf element inside the deepest container come on top of the containers.
constexpr std::size_t kMaximumElementDepth = kMaximumPropertyListDepth + 2;

// Moves `at` past the first `terminator` at or after it; false when there is none.
bool skipPast(std::string_view xml, std::size_t& at, std::string_view terminator) {
    const std::size_t end = xml.find(terminator, at);
    if (end == std::string_view::npos)
        return false;
    at = end + terminator.size();
    return true;
}

constexpr std::string_view kWhiteSpace = " \t\r\n";

// The text without the white space around it; empty when there is nothing else. Sets `begin`
// to where what is left starts.
std::string_view trimmed(std::string_view text, std::size_t& begin) {
    begin = text.find_first_not_of(kWhiteSpace);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(kWhiteSpace) + 1 - begin);
}

int digitValue(char c, unsigned base) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (base == 16 && c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Whether the text of an <integer>, which begins at `textAt` in the document, is an optional
// sign and decimal digits, or "0x" and hexadecimal digits, inside the signed 64-bit range.
// libplist would read text that is no number as 0 and wrap a larger number around silently
// (18446744073709551615 would read as -1). A decimal number with leading zeros is added to
// `zeroPadded`.
bool integerIsWellFormed(std::string_view text, std::size_t textAt,
                         std::vector<ZeroPaddedInteger>& zeroPadded) {
    std::size_t begin = 0;
    const std::string_view number = trimmed(text, begin);
    if (number.empty())
        return false;
    unsigned base = 10;
    bool negative = false;
    std::size_t digitsAt = 0;
    if (number.starts_with("0x") || number.starts_with("0X")) {
        base = 16;
        digitsAt = 2;
    } else if (number[0] == '-' || number[0] == '+') {
        negative = number[0] == '-';
        digitsAt = 1;
    }
    const std::string_view digits = number.substr(digitsAt);
    if (digits.empty())
        return false;
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        const int digit = digitValue(c, base);
        if (digit < 0 || magnitude > (limit - static_cast<unsigned>(digit)) / base)
            return false;
        magnitude = magnitude * base + static_cast<unsigned>(digit);
    }
    if (base == 10 && digits.size() > 1 && digits[0] == '0') {
        // "000" keeps its last zero.
        const std::size_t kept = std::min(digits.find_first_not_of('0'), digits.size() - 1);
        zeroPadded.push_back({textAt + begin, textAt + begin + digitsAt + kept});
    }
    return true;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    return std::equal(text.begin(), text.end(), lowerCase.begin(), lowerCase.end(),
                      [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
}

// Whether the text of a <real> is an optional sign and then a decimal number with an optional
// exponent ("1", "-.5", "2.5e-3"), "inf", "infinity" or "nan" in any case. libplist would read
// anything else as some number (a word as 0, "0x1p3" as 8).
bool realIsWellFormed(std::string_view text) {
    std::size_t begin = 0;
    std::string_view number = trimmed(text, begin);
    if (!number.empty() && (number[0] == '-' || number[0] == '+'))
        number.remove_prefix(1);
    if (equalsIgnoringCase(number, "inf") || equalsIgnoringCase(number, "infinity") ||
        equalsIgnoringCase(number, "nan"))
        return true;
    const auto skipDigits = [&] {
        const std::size_t count = std::min(number.find_first_not_of("0123456789"), number.size());
        number.remove_prefix(count);
        return count;
    };
    std::size_t mantissaDigits = skipDigits();
    if (number.starts_with('.')) {
        number.remove_prefix(1);
        mantissaDigits += skipDigits();
    }
    if (mantissaDigits == 0)
        return false;
    if (number.starts_with('e') || number.starts_with('E')) {
        number.remove_prefix(1);
        if (number.starts_with('-') || number.starts_with('+'))
            number.remove_prefix(1);
        if (skipDigits() == 0)
            return false;
    }
    return number.empty();
}

// Whether the text of a <date> element is "YYYY-MM-DDThh:mm:ssZ", with an optional fraction
// of a second, around white space. libplist reads anything else as some other date (text
// that is no date at all as 1970-01-01) instead of failing.
bool dateIsWellFormed(std::string_view text) {
    std::size_t begin = 0;
    text = trimmed(text, begin);
    constexpr std::string_view kPattern = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < kPattern.size() + 1 || text.back() != 'Z')
        return false;
    for (std::size_t i = 0; i < kPattern.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !digit : text[i] != kPattern[i])
            return false;
    }
    const std::string_view fraction = text.substr(kPattern.size(), text.size() - kPattern.size() - 1);
    if (!fraction.empty() && (fraction.size() < 2 || fraction[0] != '.' ||
                              fraction.find_first_not_of("0123456789", 1) != fraction.npos))
        return false;
    const auto number = [&](std::size_t at) { return (text[at] - '0') * 10 + (text[at + 1] - '0'); };
    const int month = number(5);
    const int day = number(8);
    return month >= 1 && month <= 12 && day >= 1 && day <= 31 && number(11) <= 23 && number(14) <= 59 &&
           number(17) <= 60;
}

// The text of an <integer>, <real> or <date>, which begins at `textAt`, checked.
bool leafTextIsWellFormed(std::string_view name, std::string_view text, std::size_t textAt, XmlScan& scan) {
    if (name == "integer")
        return integerIsWellFormed(text, textAt, scan.zeroPaddedIntegers);
    return name == "real" ? realIsWellFormed(text) : dateIsWellFormed(text);
}

// What an open element, or the document itself, takes next.
enum class Slot : std::uint8_t {
    Root,       // the document before its element: a <plist> or a value
    Value,      // a <plist> that holds nothing yet
    Nothing,    // the document or a <plist> that holds its one value
    Values,     // an <array>
    Key,        // a <dict> before the key of a pair
    KeyedValue, // a <dict> after a key
    Unchecked,  // any other element: what it holds is left to libplist
};

struct OpenElement {
    std::string_view name;
    Slot slot;
};

Slot slotInside(std::string_view name) {
    if (name == "plist")
        return Slot::Value;
    if (name == "array")
        return Slot::Values;
    return name == "dict" ? Slot::Key : Slot::Unchecked;
}

// Whether an element called `name` may stand where `slot` says; moves `slot` on past it.
bool takeElement(Slot& slot, std::string_view name) {
    const bool isKey = name == "key";
    const bool isValue = !isKey && name != "plist";
    switch (slot) {
    case Slot::Root:
        slot = Slot::Nothing;
        return !isKey;
    case Slot::Value:
        slot = Slot::Nothing;
        return isValue;
    case Slot::Nothing:
        return false;
    case Slot::Values:
        return isValue;
    case Slot::Key:
        slot = Slot::KeyedValue;
        return isKey;
    case Slot::KeyedValue:
        slot = Slot::Key;
        return isValue;
    case Slot::Unchecked:
        return true;
    }
    return false;
}

constexpr std::pair<std::string_view, std::string_view> kOpaqueMarkup[] = {
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
};

} // namespace

std::optional<XmlScan> scanXmlPropertyList(std::string_view xml) {
    XmlScan scan;
    std::vector<OpenElement> openElements;
    Slot documentSlot = Slot::Root;
    std::size_t elementCount = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        const std::string_view markup = xml.substr(at);
        // Comments, CDATA sections and processing instructions end at the first end marker.
        const auto opaque = std::find_if(std::begin(kOpaqueMarkup), std::end(kOpaqueMarkup),
                                         [&](const auto& kind) { return markup.starts_with(kind.first); });
        if (opaque != std::end(kOpaqueMarkup)) {
            at += opaque->first.size();
            if (!skipPast(xml, at, opaque->second))
                return std::nullopt;
            continue;
        }
        if (markup.starts_with("<!DOCTYPE")) {
            const std::size_t end = xml.find_first_of("[>", at);
            if (end == std::string_view::npos)
                return std::nullopt;
            at = end + 1;
            if (xml[end] == '[' && !skipPast(xml, at, "]>"))
                return std::nullopt;
            continue;
        }
        if (markup.starts_with("<!"))
            return std::nullopt;

        const bool endTag = markup.starts_with("</");
        const std::size_t nameStart = at + (endTag ? 2 : 1);
        const std::size_t nameEnd = xml.find_first_of(" \t\r\n</>", nameStart);
        if (nameEnd == std::string_view::npos)
            return std::nullopt;
        const std::size_t tagEnd = xml.find_first_of("<>", nameEnd);
        if (tagEnd == std::string_view::npos || xml[tagEnd] == '<')
            return std::nullopt;
        const std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        const bool emptyElement = xml[tagEnd - 1] == '/';
        at = tagEnd + 1;
        if (endTag) {
            // A <dict> may not end on a key.
            if (openElements.empty() || openElements.back().name != name ||
                openElements.back().slot == Slot::KeyedValue)
                return std::nullopt;
            openElements.pop_back();
            continue;
        }
        if (++elementCount > kMaximumPropertyListValues + 1 ||
            !takeElement(openElements.empty() ? documentSlot : openElements.back().slot, name))
            return std::nullopt;
        const bool numberOrDate = name == "integer" || name == "real" || name == "date";
        if (emptyElement) {
            if (numberOrDate)
                return std::nullopt;
            continue;
        }
        if (openElements.size() == kMaximumElementDepth)
            return std::nullopt;
        openElements.push_back({name, slotInside(name)});
        if (numberOrDate) {
            // The text runs up to the element's own end tag, with no markup inside.
            const std::size_t textEnd = xml.find('<', at);
            if (textEnd == std::string_view::npos || !xml.substr(textEnd).starts_with("</") ||
                !leafTextIsWellFormed(name, xml.substr(at, textEnd - at), at, scan))
                return std::nullopt;
        }
    }
    if (!openElements.empty())
        return std::nullopt;
    return scan;
}

std::string withoutLeadingZeros(std::string_view xml, const std::vector<ZeroPaddedInteger>& integers) {
    std::string text(xml);
    for (const ZeroPaddedInteger& integer : integers) {
        const char first = text[integer.textBegin];
        std::fill(text.begin() + static_cast<std::ptrdiff_t>(integer.textBegin),
                  text.begin() + static_cast<std::ptrdiff_t>(integer.digitsBegin), ' ');
        if (first == '-' || first == '+')
            text[integer.digitsBegin - 1] = first;
    }
    return text;
}

} // namespace voltaro
