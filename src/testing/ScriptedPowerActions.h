#pragma once

#include "warnings/PowerActions.h"

#include <vector>

namespace voltaro {

// A power manager that takes nothing: it records each action asked for and answers at once,
// with the failure it was told to give (none: the action started).
class ScriptedPowerActions final : public PowerActions {
public:
    void perform(CriticalAction action, Done done) override {
        performed.push_back(action);
        done(failure);
    }
    void possibleActions(Answer answer) override { answer(possible); }

    std::optional<std::string> failure;
    std::vector<CriticalAction> possible{CriticalAction::Suspend, CriticalAction::Hibernate,
                                         CriticalAction::HybridSleep, CriticalAction::PowerOff};
    std::vector<CriticalAction> performed;
};

} // namespace voltaro
