#include "PlistLibplistReader.h"

#include "PlistBinaryCheck.h"
#include "PlistModule.h"
#include "PlistXmlScan.h"

namespace voltaro {

std::optional<PlistValue> readXmlPropertyList(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        bytes.remove_prefix(3);
    if (bytes.empty() || bytes.find('\0') != std::string_view::npos || !xmlPropertyListWithinLimits(bytes))
        return std::nullopt;
    const LibplistParsers* parsers = libplistParsers();
    return parsers ? parsers->parseXml(bytes) : std::nullopt;
}

std::optional<PlistValue> readBinaryPropertyList(std::string_view bytes) {
    if (!binaryPropertyListWithinLimits(bytes))
        return std::nullopt;
    const LibplistParsers* parsers = libplistParsers();
    return parsers ? parsers->parseBinary(bytes) : std::nullopt;
}

} // namespace voltaro
