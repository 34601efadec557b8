#pragma once

#include "PowerModeMenu.h"
#include "PowerProfiles.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace voltaro {

// Keeps the Power Mode submenu in step with the power-profiles daemon: shown while a daemon
// with profiles is there, the active profile checked as the daemon tells it. A choice is
// written to the daemon; the check moves only when the daemon says the profile changed, so a
// refused choice leaves the old one checked and shows the refusal until the next choice or
// the next change of profile.
class PowerMode {
public:
    // The submenu to show; nothing to hide it. Called only when it changed.
    using Display = std::function<void(const std::optional<PowerModeMenu>& menu)>;

    PowerMode(PowerProfiles& daemon, Display display);

    // The person chose `profile` in the submenu.
    void choose(const std::string& profile);

private:
    void stateChanged(const std::optional<PowerProfilesState>& state);
    void show();

    PowerProfiles& m_daemon;
    Display m_display;
    std::optional<PowerProfilesState> m_state;
    std::optional<std::string> m_refusal;
    std::optional<std::optional<PowerModeMenu>> m_shown;
    // Answers of the daemon check this is still alive.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace voltaro
