/*
 * Scans XML property-list markup without parsing it, only to refuse documents that nest or count
 * past the property-list limits before a full parser sees them. A stack of open element names
 * follows start and end tags. Comments, CDATA sections, processing instructions and a DOCTYPE are
 * skipped whole, and any other "<!" declaration is refused. Passing says nothing of
 * well-formedness: elements still open at the end, or text outside tags, pass as well.
 */
#include "XmlPropertyListScan.h"

#include "PropertyListLimits.h"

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
            // A DOCTYPE ends at its first '>' unless a '[' comes first; in that case its internal
            // subset runs on to "]>".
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
        // A name ends at whitespace, '/', '<' or '>', so "<true/>" gives "true" and "</dict>"
        // gives "dict".
        const std::size_t nameEnd = xml.find_first_of(" \t\r\n</>", nameStart);
        if (nameEnd == std::string_view::npos)
            return false;
        const std::size_t tagEnd = xml.find_first_of("<>", nameEnd);
        // A '<' before the tag's '>' means the tag never closed.
        if (tagEnd == std::string_view::npos || xml[tagEnd] == '<')
            return false;
        const std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        const bool emptyElement = xml[tagEnd - 1] == '/';
        at = tagEnd + 1;
        if (endTag) {
            // An end tag must close the innermost open element; a stray or crossed end tag is
            // refused.
            if (openElements.empty() || openElements.back() != name)
                return false;
            openElements.pop_back();
            continue;
        }
        // Every start tag counts, empty ones and <plist> included, so the allowance is one past
        // the value limit.
        if (++elementCount > kMaximumPropertyListValues + 1)
            return false;
        // Empty elements such as <true/> add to the count but never to the depth.
        if (!emptyElement) {
            if (openElements.size() == kMaximumElementDepth)
                return false;
            openElements.push_back(name);
        }
    }
    return true;
}

} // namespace voltaro
