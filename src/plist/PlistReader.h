#pragma once

#include "PlistValue.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The largest property-list file or document read at all; anything longer is refused unread.
inline constexpr std::size_t kMaximumPropertyListBytes = 16 * 1024 * 1024;

// Reads a property list in any of its three forms, told apart by their first bytes: the
// binary form ("bplist"), the XML form ("<?xml", "<plist" or "<!" after an optional UTF-8
// byte-order mark and white space; UTF-8 only), and the old-style text form, anything else
// (which includes the strings-file form: "key" = "value"; pairs without the outer braces), in
// UTF-8 or in UTF-16 with a byte-order mark. None when the bytes are none of these, are empty,
// truncated or malformed, pass the limits of PlistLimits.h (256 levels of nesting, about a
// million values), or are longer than kMaximumPropertyListBytes. PlistLibplistReader.h and
// PlistOldStyleReader.h say what each form takes. Never crashes, hangs or grows
// without bound, whatever the bytes.
std::optional<PlistValue> readPropertyList(std::string_view bytes);

// readPropertyList, kept only when the root is a dictionary.
std::optional<PlistDictionary> dictionaryFromPropertyList(std::string_view bytes);

// The property-list file at `path` read as a dictionary: none when the path is empty, the
// file is missing, unreadable, not a regular file (a directory, a FIFO, a device: none of
// them is read or waited on), longer than kMaximumPropertyListBytes (known from its size
// before reading), does not parse, or its root is not a dictionary.
std::optional<PlistDictionary> dictionaryWithContentsOfFile(const std::string& path);

} // namespace voltaro
