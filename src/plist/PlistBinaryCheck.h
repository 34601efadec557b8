#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace voltaro {

// The dates of a binary property list, in seconds since 2001-01-01 exactly as the file stores
// them, in the order in which a depth-first walk of its tree meets them: array elements and
// dictionary values in their stored order, a shared object once for each use. libplist hands
// dates out only as whole seconds and truncated microseconds, so the reader takes them from
// here.
using BinaryPlistDates = std::vector<double>;

// Walks the structure of a binary property list ("bplist00") before libplist reads it:
// the trailer, the offset table and every object reachable from the top one, with bounds
// checks on each offset, length and reference. Answers none when anything points outside
// the file or the object area, a length does not fit, an object refers to itself through
// any chain of references, containers nest deeper than the depth limit, the tree that the
// shared references spell out would hold more values or bytes than the limits allow, or an
// object is of a kind that the reader does not take (null, fill, sets, UIDs, integers of 16
// bytes or more, ASCII strings with bytes past 0x7F, UTF-16 with unpaired surrogates, the
// character U+0000 in a string, dictionary keys that are not strings); else its dates.
std::optional<BinaryPlistDates> checkBinaryPropertyList(std::string_view bytes);

} // namespace voltaro
