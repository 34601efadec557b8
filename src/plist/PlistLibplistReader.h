#pragma once

#include "PlistValue.h"

#include <optional>
#include <string_view>

namespace voltaro {

// The XML and binary forms: our own checks of the bytes first, then libplist's parse from
// the plist module (PlistModule.h), loaded by the first document that passes them. Without
// the module both read as none.

// The XML form through libplist. The bytes are UTF-8, with or without a byte-order mark;
// UTF-16 XML is refused. None for raw NUL bytes, markup that nests or counts past the limits
// of PropertyListLimits.h (checked before libplist sees it), a document whose elements are
// not all closed, anything libplist does not parse, and strings or keys that are not valid
// UTF-8. A <key> element outside a dictionary reads as a string, as libplist gives it.
// Integers are signed 64-bit ("-5" is -5; one outside that range refuses the document);
// dates must be written "YYYY-MM-DDThh:mm:ssZ" and read to the whole second.
std::optional<PlistValue> readXmlPropertyList(std::string_view bytes);

// The binary form ("bplist00") through libplist, after its structure has passed
// binaryPropertyListWithinLimits. None for anything either refuses.
std::optional<PlistValue> readBinaryPropertyList(std::string_view bytes);

} // namespace voltaro
