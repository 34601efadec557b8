// Fuzzes what is made of a peripheral's attribute files: an input device's capability bitmap,
// a coarse charge level and the identity from model, serial and manufacturer. Whatever the
// bytes: a bitmap word only from at most 16 hex digits after the last space, a level only
// from 0 to 100, and an identity that is never empty and says where it came from.
#include "linux/InputCapabilities.h"
#include "peripherals/PeripheralBattery.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Four fields, one per line: the bitmap, the level, the model, the serial (the rest).
    std::string_view fields[4];
    for (std::string_view& field : fields) {
        const std::size_t end = bytes.find('\n');
        field = bytes.substr(0, end);
        bytes = end == std::string_view::npos ? std::string_view() : bytes.substr(end + 1);
    }
    if (const std::optional<std::uint64_t> word = voltaro::lowestCapabilityWord(fields[0])) {
        const std::size_t space = fields[0].find_last_of(' ');
        const std::size_t digits = space == std::string_view::npos ? fields[0].size() : fields[0].size() - space - 1;
        if (digits == 0 || digits > 16)
            std::abort();
    }
    if (const std::optional<std::int32_t> percent = voltaro::percentOfCapacityLevel(fields[1]))
        if (*percent < 0 || *percent > 100)
            std::abort();
    const std::string identity = voltaro::peripheralIdentity(fields[2], fields[3], fields[1], "fallback");
    if (!(identity.starts_with("mac:") || identity.starts_with("serial:") || identity.starts_with("model:") ||
          identity == "at:fallback"))
        std::abort();
    return 0;
}
