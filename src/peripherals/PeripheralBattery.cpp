/*
 * Turns what peripheral sources report into one shared form: identities that survive reconnects,
 * kinds from Bluetooth icon names, percentages from coarse levels, and the merge of the kernel and
 * Bluetooth lists into one sorted list of at most kMostPeripherals.
 */
#include "PeripheralBattery.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <tuple>
#include <utility>

namespace voltaro {

namespace {

// "AA:BB:CC:DD:EE:FF": six pairs of hex digits joined by colons.
bool isBluetoothAddress(std::string_view text) {
    if (text.size() != 17)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Positions 2, 5, 8, 11 and 14 must be colons and the rest hex digits of either case.
        if (i % 3 == 2 ? c != ':' : std::isxdigit(c) == 0)
            return false;
    }
    return true;
}

std::string lowercase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

} // namespace

std::string bluetoothIdentity(std::string_view address) {
    // Lowercasing lets the same address from two sources give one identity, so the merge keeps a
    // single entry.
    return "mac:" + lowercase(address);
}

std::string peripheralIdentity(std::string_view model, std::string_view serial, std::string_view manufacturer,
                               std::string_view fallback) {
    // Tested before any other serial, so "AA:BB:CC:DD:EE:FF" becomes "mac:aa:bb:cc:dd:ee:ff", the
    // same identity the Bluetooth source builds.
    if (isBluetoothAddress(serial))
        return bluetoothIdentity(serial);
    if (!serial.empty())
        return "serial:" + std::string(model) + '/' + std::string(serial);
    if (!model.empty() || !manufacturer.empty())
        return "model:" + std::string(manufacturer) + '/' + std::string(model);
    return "at:" + std::string(fallback);
}

SupplyKind kindOfBluetoothIcon(std::string_view icon) {
    if (icon == "input-mouse")
        return SupplyKind::Mouse;
    if (icon == "input-keyboard")
        return SupplyKind::Keyboard;
    if (icon == "audio-headset" || icon == "audio-headphones")
        return SupplyKind::Headset;
    return SupplyKind::Other;
}

std::optional<std::int32_t> percentOfCapacityLevel(std::string_view level) {
    constexpr std::array<std::pair<std::string_view, std::int32_t>, 5> kLevels{{
        {"Full", 100}, {"High", 70}, {"Normal", 55}, {"Low", 10}, {"Critical", 5},
    }};
    // Matching is exact and case-sensitive, so "full" gives nothing.
    for (const auto& [name, percent] : kLevels)
        if (name == level)
            return percent;
    return std::nullopt;
}

PeripheralList mergedPeripherals(const PeripheralList& first, const PeripheralList& second) {
    PeripheralList merged;
    merged.reserve(first.size() + second.size());
    for (const PeripheralList* source : {&first, &second})
        for (const PeripheralBattery& battery : *source) {
            // The first list is walked first, so an identity in both keeps the entry from first;
            // within one list the earlier entry wins.
            const bool known = std::any_of(merged.begin(), merged.end(), [&](const PeripheralBattery& other) {
                return other.identity == battery.identity;
            });
            if (!known)
                merged.push_back(battery);
        }
    std::sort(merged.begin(), merged.end(), [](const PeripheralBattery& a, const PeripheralBattery& b) {
        // The identity breaks ties between equal names, so the same devices always give an equal
        // list.
        return std::tie(a.name, a.identity) < std::tie(b.name, b.identity);
    });
    // Cutting after the sort keeps the first kMostPeripherals by name, not the first found.
    if (merged.size() > kMostPeripherals)
        merged.resize(kMostPeripherals);
    return merged;
}

} // namespace voltaro
