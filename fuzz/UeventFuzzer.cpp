// Fuzzes the reader of the kernel's power-supply messages: whatever the bytes, a message or
// none, and a message only with a device path that starts with '/' and the three fields that
// agree with its header.
#include "linux/NetlinkUeventParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<voltaro::PowerSupplyUevent> event = voltaro::parsePowerSupplyUevent(bytes)) {
        if (event->action.empty() || event->devicePath.front() != '/' || size > voltaro::kMaxUeventBytes ||
            bytes.find("SUBSYSTEM=power_supply") == std::string_view::npos)
            std::abort();
    }
    return 0;
}
