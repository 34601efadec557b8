#include "PlistLibplistReader.h"

#include "PlistBinaryCheck.h"
#include "PlistModule.h"
#include "PlistXmlScan.h"
#include "TextDecoding.h"

namespace voltaro {

std::optional<PlistValue> readXmlPropertyList(std::string_view bytes) {
    bytes = withoutUtf8ByteOrderMark(bytes);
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
