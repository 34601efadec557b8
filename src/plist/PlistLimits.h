#pragma once

#include <cstddef>

namespace voltaro {

// Bounds that every property-list form is held to, so that no document can exhaust the
// stack or the memory of the reader.

// Arrays and dictionaries nested deeper than this are refused (the root container is at
// depth 1). Real documents nest a handful of levels.
inline constexpr int kMaximumPropertyListDepth = 256;

// Documents holding more values than this (containers, keys' values and leaves together) are
// refused. For the binary form this counts every use of a shared object, so a small file
// cannot expand into a huge tree.
inline constexpr std::size_t kMaximumPropertyListValues = std::size_t{1} << 20;

// The same for the bytes of strings and data in the tree that a binary document's shared
// references spell out: a 1 KB string used a million times is refused.
inline constexpr std::size_t kMaximumPropertyListExpandedBytes = std::size_t{64} << 20;

} // namespace voltaro
