#pragma once

#include "WarningSettings.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// The system's power manager: the actions it can take, and taking one. The answers may come
// later, from the event loop.
class PowerActions {
public:
    // Nothing when the action was started; else why not, in the system's words.
    using Done = std::function<void(std::optional<std::string> failure)>;
    using Answer = std::function<void(std::vector<CriticalAction> possible)>;

    virtual ~PowerActions() = default;
    virtual void perform(CriticalAction action, Done done) = 0;
    // The actions the system would take now, in the order of CriticalAction, without None.
    virtual void possibleActions(Answer answer) = 0;
};

} // namespace voltaro
