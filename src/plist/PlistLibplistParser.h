#pragma once

#include "PlistModule.h"
#include "PlistValue.h"

#include <optional>
#include <span>
#include <string_view>

// libplist's side of the XML and binary forms: its parse, and its tree turned into a
// PlistValue. The program reaches these through the plist module (PlistModule.h); the fuzz
// targets and benchmarks link them directly.
namespace voltaro {

// The XML form, after readXmlPropertyList's checks. None for anything libplist does not
// parse, strings or keys that are not valid UTF-8 or hold U+0000, values libplist has that
// property lists do not (UIDs), and a tree past the limits of PlistLimits.h. Reals are
// read the same under every locale; dates keep whole seconds, as libplist reads them.
std::optional<PlistValue> parseXmlWithLibplist(std::string_view checkedBytes);

// The binary form, after readBinaryPropertyList's checks; none as for the XML form. The
// dates are `exactDates`, those checkBinaryPropertyList read from the same bytes, in place
// of libplist's rounded ones; none when the tree holds another number of dates or one that
// does not match libplist's whole seconds.
std::optional<PlistValue> parseBinaryWithLibplist(std::string_view checkedBytes,
                                                  std::span<const double> exactDates);

// Both, for useLibplistParsers and for the module to hand out.
inline constexpr LibplistParsers kLinkedLibplistParsers{&parseXmlWithLibplist, &parseBinaryWithLibplist};

} // namespace voltaro
