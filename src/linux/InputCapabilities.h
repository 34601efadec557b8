#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace voltaro {

// The lowest 64 bits of an input device's capability bitmap as the kernel writes it in
// capabilities/<type>: hex words separated by spaces, the most significant first, the last
// one holding bits 0 to 63. Nothing when that word is empty, longer than 16 digits or not
// lowercase hex.
std::optional<std::uint64_t> lowestCapabilityWord(std::string_view bitmap);

// What the lowest words of the relative-axis and key bitmaps make a device: relative X and Y
// (bits 0 and 1) a mouse, the keys Esc to D (bits 1 to 31) a keyboard.
bool hasMouseAxes(std::uint64_t relativeAxes);
bool hasKeyboardKeys(std::uint64_t keys);

} // namespace voltaro
