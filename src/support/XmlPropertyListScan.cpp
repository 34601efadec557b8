#include "XmlPropertyListScan.h"

#include "PropertyListLimits.h"

#include <cstdint>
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

} // namespace

bool xmlPropertyListWithinLimits(std::string_view xml) {
    std::vector<std::string_view> openElements;
    std::size_t elementCount = 0;
    std::size_t at = 0;
    while ((at = xml.find('<', at)) != std::string_view::npos) {
        const std::string_view markup = xml.substr(at);
        if (markup.starts_with("<!--")) {
            at += 4;
            if (!skipPast(xml, at, "-->"))
                return false;
            continue;
        }
        if (markup.starts_with("<![CDATA[")) {
            at += 9;
            if (!skipPast(xml, at, "]]>"))
                return false;
            continue;
        }
        if (markup.starts_with("<?")) {
            at += 2;
            if (!skipPast(xml, at, "?>"))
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
            if (name == "integer" && !integerFitsIn64Bits(xml.substr(at, xml.find('<', at) - at)))
                return false;
        }
    }
    return openElements.empty();
}

} // namespace voltaro
