#pragma once

#include <algorithm>
#include <cstddef>

namespace voltaro {

// Spare room for a text that lines are appended to (the restored log, as read and as shown):
// enough that the first lines a run appends to a long log do not copy it again, an eighth of
// the text up to 64 KiB. A short log gets little, an empty one none: copying those costs
// nothing, and reserved room that is later freed still leaves touched heap pages behind.
constexpr std::size_t appendRoomFor(std::size_t textSize) {
    return std::min<std::size_t>(textSize / 8, 64 * 1024);
}

} // namespace voltaro
