// Fuzzes the reader of the binary form.
#include "FuzzOneInput.h"
#include "plist/PlistLibplistReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzOneInput(voltaro::readBinaryPropertyList, data, size);
}
