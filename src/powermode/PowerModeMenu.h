#pragma once

#include "PowerProfiles.h"

#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// The Power Mode submenu as it shows: a radio item per profile, the active one checked, then
// notes ("Performance limited: lap detected", a refused choice).
struct PowerModeMenu {
    struct Item {
        std::string profile; // the daemon's name, written back when chosen
        std::string title;   // "Power Saver", or the daemon's name for one Voltaro does not know
        bool checked = false;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    std::vector<std::string> notes;

    bool operator==(const PowerModeMenu&) const = default;

    // The submenu for a daemon's state and the refusal of the last choice, if any; nothing
    // without a daemon or without a usable profile. Empty and repeated names are passed over,
    // and at most kMostProfiles are shown, whatever the daemon lists.
    static std::optional<PowerModeMenu> of(const std::optional<PowerProfilesState>& state,
                                           const std::optional<std::string>& refusal);

    static constexpr std::size_t kMostProfiles = 8;
};

} // namespace voltaro
