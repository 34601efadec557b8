/*
 * Runs this program's own checks on a document's bytes first and asks for libplist's parsers only
 * after they pass, so a refused document loads nothing; the binary check's dates go along to the
 * parser.
 */
#include "PlistLibplistReader.h"

#include "PlistBinaryCheck.h"
#include "PlistModule.h"
#include "PlistXmlScan.h"
#include "support/TextDecoding.h"

namespace voltaro {

std::optional<PlistValue> readXmlPropertyList(std::string_view bytes) {
    bytes = withoutUtf8ByteOrderMark(bytes);
    if (bytes.empty() || bytes.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::optional<XmlScan> scan = scanXmlPropertyList(bytes);
    if (!scan)
        return std::nullopt;
    const LibplistParsers* parsers = libplistParsers();
    if (!parsers)
        return std::nullopt;
    // Integers the scan found written with leading zeros are rewritten without them before
    // libplist sees the bytes.
    if (scan->zeroPaddedIntegers.empty())
        return parsers->parseXml(bytes);
    return parsers->parseXml(withoutLeadingZeros(bytes, scan->zeroPaddedIntegers));
}

std::optional<PlistValue> readBinaryPropertyList(std::string_view bytes) {
    const std::optional<BinaryPlistDates> dates = checkBinaryPropertyList(bytes);
    if (!dates)
        return std::nullopt;
    const LibplistParsers* parsers = libplistParsers();
    return parsers ? parsers->parseBinary(bytes, *dates) : std::nullopt;
}

} // namespace voltaro
