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

// Whether the text of an <integer> element, up to the next markup, is a decimal or 0x hex
// number inside the signed 64-bit range. libplist would wrap a larger one around silently
// (18446744073709551615 would read as -1); anything that is not a number is left to it.
bool integerFitsIn64Bits(std::string_view text) {
    std::size_t at = text.find_first_not_of(" \t\r\n");
    if (at == std::string_view::npos)
        return true;
    bool negative = false;
    if (text[at] == '-' || text[at] == '+')
        negative = text[at++] == '-';
    unsigned base = 10;
    if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") {
        base = 16;
        at += 2;
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t magnitude = 0;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        unsigned digit = 0;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (base == 16 && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (base == 16 && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        if (magnitude > (limit - digit) / base)
            return false;
        magnitude = magnitude * base + digit;
    }
    return true;
}

// Whether the text of a <date> element is "YYYY-MM-DDThh:mm:ssZ", with an optional fraction
// of a second, around white space. libplist reads anything else as some other date (text
// that is no date at all as 1970-01-01) instead of failing.
bool dateIsWellFormed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t\r\n") + 1 - first);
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

constexpr std::pair<std::string_view, std::string_view> kOpaqueMarkup[] = {
    {"<!--", "-->"},
    {"<![CDATA[", "]]>"},
    {"<?", "?>"},
};

} // namespace

bool xmlPropertyListWithinLimits(std::string_view xml) {
    std::vector<std::string_view> openElements;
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
                return false;
            continue;
        }
        if (markup.starts_with("<!DOCTYPE")) {
            const std::size_t end = xml.find_first_of("[>", at);
            if (end == std::string_view::npos)
                return false;
            at = end + 1;
            if (xml[end] == '[' && !skipPast(xml, at, "]>"))
                return false;
            continue;
        }
        if (markup.starts_with("<!"))
            return false;

        const bool endTag = markup.starts_with("</");
        const std::size_t nameStart = at + (endTag ? 2 : 1);
        const std::size_t nameEnd = xml.find_first_of(" \t\r\n</>", nameStart);
        if (nameEnd == std::string_view::npos)
            return false;
        const std::size_t tagEnd = xml.find_first_of("<>", nameEnd);
        if (tagEnd == std::string_view::npos || xml[tagEnd] == '<')
            return false;
        const std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        const bool emptyElement = xml[tagEnd - 1] == '/';
        at = tagEnd + 1;
        if (endTag) {
            if (openElements.empty() || openElements.back() != name)
                return false;
            openElements.pop_back();
            continue;
        }
        if (++elementCount > kMaximumPropertyListValues + 1)
            return false;
        if (!emptyElement) {
            if (openElements.size() == kMaximumElementDepth)
                return false;
            openElements.push_back(name);
            const std::string_view text = xml.substr(at, xml.find('<', at) - at);
            if ((name == "integer" && !integerFitsIn64Bits(text)) ||
                (name == "date" && !dateIsWellFormed(text)))
                return false;
        }
    }
    return openElements.empty();
}

} // namespace voltaro
