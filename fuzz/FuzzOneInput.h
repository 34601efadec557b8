#pragma once

#include "plist/PlistReader.h"

#include <cstddef>
#include <cstdint>

// One fuzzing input: the bytes go to the reader of one form and to readPropertyList, which
// tells the forms apart; the text form of whatever is read is built too.
template <typename Reader> int fuzzOneInput(Reader reader, const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<voltaro::PlistValue> value = reader(bytes))
        (void)voltaro::textForm(*value);
    if (const std::optional<voltaro::PlistValue> value = voltaro::readPropertyList(bytes))
        (void)voltaro::textForm(*value);
    return 0;
}
