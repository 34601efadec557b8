// Fuzzes the reader of the old-style text form and strings files.
#include "FuzzOneInput.h"
#include "plist/PlistOldStyleReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzOneInput(voltaro::readOldStylePropertyList, data, size);
}
