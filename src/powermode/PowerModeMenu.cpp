#include "PowerModeMenu.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace voltaro {

namespace {

struct KnownText {
    std::string_view name;
    TranslatableText text;
};

//: A radio item of the tray's Power Mode submenu.
constexpr std::array<KnownText, 3> kProfiles{{
    {"power-saver", VOLTARO_TRANSLATABLE("PowerMode", "Power Saver")},
    {"balanced", VOLTARO_TRANSLATABLE("PowerMode", "Balanced")},
    {"performance", VOLTARO_TRANSLATABLE("PowerMode", "Performance")},
}};

//: A note in the Power Mode submenu: why the daemon limits the performance profile.
constexpr std::array<KnownText, 2> kDegradedReasons{{
    {"lap-detected", VOLTARO_TRANSLATABLE("PowerMode", "Performance limited: lap detected")},
    {"high-operating-temperature", VOLTARO_TRANSLATABLE("PowerMode", "Performance limited: too hot")},
}};
//: A note in the Power Mode submenu, for a reason Voltaro does not know.
constexpr TranslatableText kDegraded = VOLTARO_TRANSLATABLE("PowerMode", "Performance limited");
//: A note in the Power Mode submenu after the system refused a choice. %1: its reason.
constexpr TranslatableText kRefused = VOLTARO_TRANSLATABLE("PowerMode", "Power mode not changed: %1");

template <std::size_t N>
const KnownText* find(const std::array<KnownText, N>& known, std::string_view name) {
    const auto found =
        std::find_if(known.begin(), known.end(), [name](const KnownText& entry) { return entry.name == name; });
    return found == known.end() ? nullptr : &*found;
}

} // namespace

std::optional<PowerModeMenu> PowerModeMenu::of(const std::optional<PowerProfilesState>& state,
                                               const std::optional<std::string>& refusal) {
    if (!state)
        return std::nullopt;
    PowerModeMenu menu;
    for (const std::string& profile : state->profiles) {
        if (menu.items.size() == kMostProfiles)
            break;
        if (profile.empty() || std::any_of(menu.items.begin(), menu.items.end(),
                                           [&profile](const Item& item) { return item.profile == profile; }))
            continue;
        const KnownText* known = find(kProfiles, profile);
        menu.items.push_back({profile, known ? translatedText(known->text) : profile, profile == state->active});
    }
    if (menu.items.empty())
        return std::nullopt;
    if (!state->degraded.empty()) {
        const KnownText* reason = find(kDegradedReasons, state->degraded);
        menu.notes.push_back(translatedText(reason ? reason->text : kDegraded));
    }
    if (refusal)
        menu.notes.push_back(fillTemplate(translatedText(kRefused), {*refusal}));
    return menu;
}

} // namespace voltaro
