#pragma once

#include "keepawake/SleepInhibitor.h"

#include <optional>

namespace voltaro {

// A hold on idle sleep that answers when the test says: it keeps the request waiting, and
// tells whether a hold is held or asked for.
class ScriptedSleepInhibitor final : public SleepInhibitor {
public:
    void acquire(Done done) override {
        waiting = std::move(done);
        ++requests;
    }
    void release() override {
        waiting.reset();
        held = false;
        ++releases;
    }
    // The waiting request's answer.
    void answer(bool granted) {
        Done done = std::move(*waiting);
        waiting.reset();
        held = granted;
        done(granted);
    }

    std::optional<Done> waiting;
    bool held = false;
    int requests = 0;
    int releases = 0;
};

} // namespace voltaro
