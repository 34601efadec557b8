#pragma once

#include "powermode/ChargeThreshold.h"

#include <optional>
#include <vector>

namespace voltaro {

// A power daemon's charge-limit switch that tells what the test says and records each request.
class ScriptedChargeThreshold final : public ChargeThreshold {
public:
    void follow(Listener newListener) override {
        listener = std::move(newListener);
        listener(state);
    }
    void refresh() override { ++refreshes; }
    void enable(bool on, Done done) override {
        requested.push_back(on);
        done(refusal);
    }
    void tell(const std::optional<ChargeThresholdState>& newState) {
        state = newState;
        listener(state);
    }

    std::optional<ChargeThresholdState> state;
    std::optional<std::string> refusal;
    Listener listener;
    std::vector<bool> requested;
    int refreshes = 0;
};

} // namespace voltaro
