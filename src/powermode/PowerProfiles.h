#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// What the power-profiles daemon tells: its profiles in its order ("power-saver", "balanced",
// "performance"), the active one, and why performance is limited ("lap-detected",
// "high-operating-temperature"; empty when it is not).
struct PowerProfilesState {
    std::vector<std::string> profiles;
    std::string active;
    std::string degraded;

    bool operator==(const PowerProfilesState&) const = default;
};

// The power-profiles daemon, as far as the Power Mode menu talks to it.
class PowerProfiles {
public:
    // Nothing when no daemon is there; else what it tells now.
    using Listener = std::function<void(const std::optional<PowerProfilesState>& state)>;
    // Nothing when the daemon took the choice; else its refusal, in its own words.
    using Done = std::function<void(const std::optional<std::string>& refusal)>;

    virtual ~PowerProfiles() = default;
    // Tells `listener` of the daemon at once as far as known, then of every change: a daemon
    // that comes or goes, a profile changed elsewhere.
    virtual void follow(Listener listener) = 0;
    // Asks the daemon to make `profile` the active one.
    virtual void setActiveProfile(const std::string& profile, Done done) = 0;
};

} // namespace voltaro
