#pragma once

#include <functional>

namespace voltaro {

// A hold on the system's idle sleep, as the session's manager of sleep grants it.
class SleepInhibitor {
public:
    // Whether the hold was granted.
    using Done = std::function<void(bool held)>;

    virtual ~SleepInhibitor() = default;
    // Asks for the hold; `done` tells, later or at once, whether it is held. Not called when
    // the request is let go before its answer comes.
    virtual void acquire(Done done) = 0;
    // Lets the hold go, and any request still waiting for its answer.
    virtual void release() = 0;
};

} // namespace voltaro
