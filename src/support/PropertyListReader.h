#pragma once

#include "PropertyList.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The largest property-list file or document read at all; anything longer is refused unread.
inline constexpr std::size_t kMaximumPropertyListBytes = 16 * 1024 * 1024;

// Reads a property list in any of its three forms, told apart by their first bytes: the
// binary form ("bplist00"), the XML form, and the old-style text form (which includes the
// strings-file form: "key" = "value"; pairs without the outer braces), in UTF-8 or in UTF-16
// with a byte-order mark. None when the bytes are none of these, are truncated or malformed,
// nest deeper than a sane limit, or are longer than kMaximumPropertyListBytes. Never crashes,
// hangs or grows without bound, whatever the bytes.
std::optional<PlistValue> readPropertyList(std::string_view bytes);

// readPropertyList, kept only when the root is a dictionary.
std::optional<PlistDictionary> dictionaryFromPropertyList(std::string_view bytes);

// The property-list file at `path` read as a dictionary: none when the path is empty, the
// file is missing, unreadable, too long or does not parse, or its root is not a dictionary.
std::optional<PlistDictionary> dictionaryWithContentsOfFile(const std::string& path);

} // namespace voltaro
