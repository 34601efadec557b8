/*
 * Parses the last hex word of a kernel capability bitmap and tests its bits for the mouse and
 * keyboard patterns.
 */
#include "InputCapabilities.h"

namespace voltaro {

std::optional<std::uint64_t> lowestCapabilityWord(std::string_view bitmap) {
    const std::size_t space = bitmap.find_last_of(' ');
    const std::string_view word = space == std::string_view::npos ? bitmap : bitmap.substr(space + 1);
    // Sixteen hex digits fill exactly 64 bits, so the shift below never drops a set bit.
    if (word.empty() || word.size() > 16)
        return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : word) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else
            return std::nullopt;
        value = value << 4 | digit;
    }
    return value;
}

bool hasMouseAxes(std::uint64_t relativeAxes) {
    return (relativeAxes & 0x3) == 0x3;
}

bool hasKeyboardKeys(std::uint64_t keys) {
    // The mask is bits 1 to 31 together; every one of them must be set, and bit 0 is ignored.
    return (keys & 0xfffffffe) == 0xfffffffe;
}

} // namespace voltaro
