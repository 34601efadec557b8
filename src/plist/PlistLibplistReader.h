#pragma once

#include "PlistValue.h"

#include <optional>
#include <string_view>

namespace voltaro {

// The XML and binary forms: our own checks of the bytes first, then libplist's parse from
// the plist module (PlistModule.h), loaded by the first document that passes them. Without
// the module both read as none.

// The XML form through libplist. The bytes are UTF-8, with or without a byte-order mark;
// UTF-16 XML is refused. None for raw NUL bytes, anything scanXmlPropertyList refuses
// (markup that nests or counts past the limits of PlistLimits.h, elements not all
// closed, more than one value, a <key> outside a <dict> or without its value, numbers and
// dates that are not written as the form says), anything libplist does not parse, and strings
// or keys that are not valid UTF-8. Integers are signed 64-bit and decimal ("-5" is -5,
// "0123" is 123) or hexadecimal after "0x"; reals read the same under every locale; dates are
// read to the whole second.
std::optional<PlistValue> readXmlPropertyList(std::string_view bytes);

// The binary form ("bplist00") through libplist, after its structure has passed
// checkBinaryPropertyList. None for anything either refuses. Dates keep the exact value the
// file stores.
std::optional<PlistValue> readBinaryPropertyList(std::string_view bytes);

} // namespace voltaro
