// Fuzzes the reader of a power supply's charge_behaviour: whatever the bytes, a known
// behaviour or none, and a behaviour only when the text names it.
#include "linux/ChargeBehaviourParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<voltaro::ChargeBehaviour> behaviour = voltaro::parseChargeBehaviour(text)) {
        const std::string_view name = *behaviour == voltaro::ChargeBehaviour::Auto            ? "auto"
                                      : *behaviour == voltaro::ChargeBehaviour::InhibitCharge ? "inhibit-charge"
                                                                                              : "force-discharge";
        if (text.find(name) == std::string_view::npos)
            std::abort();
    }
    return 0;
}
