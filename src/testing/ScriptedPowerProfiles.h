#pragma once

#include "powermode/PowerProfiles.h"

#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// A power-profiles daemon that tells what the test says, and keeps each choice waiting for
// the test's answer.
class ScriptedPowerProfiles final : public PowerProfiles {
public:
    void follow(Listener newListener) override {
        listener = std::move(newListener);
        listener(state);
    }
    void setActiveProfile(const std::string& profile, Done done) override {
        chosen.push_back(profile);
        waiting = std::move(done);
    }
    // The daemon tells a new state.
    void tell(const std::optional<PowerProfilesState>& newState) {
        state = newState;
        listener(state);
    }
    // The waiting choice's answer.
    void answer(const std::optional<std::string>& refusal) {
        Done done = std::move(*waiting);
        waiting.reset();
        done(refusal);
    }

    std::optional<PowerProfilesState> state;
    Listener listener;
    std::optional<Done> waiting;
    std::vector<std::string> chosen;
};

} // namespace voltaro
