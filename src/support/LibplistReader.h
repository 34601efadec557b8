#pragma once

#include "PropertyList.h"

#include <optional>
#include <string_view>

namespace voltaro {

// The XML form through libplist. The bytes are UTF-8, with or without a byte-order mark;
// UTF-16 XML is refused. None for raw NUL bytes, markup that nests or counts past the limits
// of PropertyListLimits.h (checked before libplist sees it), anything libplist does not
// parse, strings or keys that are not valid UTF-8, and <key> elements outside a dictionary.
// Integers come as libplist reads them into 64 bits ("-5" is -5); dates as seconds since
// 2001-01-01 to the microsecond.
std::optional<PlistValue> readXmlPropertyList(std::string_view bytes);

// The binary form ("bplist00") through libplist, after its structure has passed
// binaryPropertyListWithinLimits. None for anything either refuses.
std::optional<PlistValue> readBinaryPropertyList(std::string_view bytes);

} // namespace voltaro
