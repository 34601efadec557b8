#pragma once

#include "app/WelcomeWindow.h"

#include <functional>
#include <string>
#include <vector>

namespace voltaro {

// A welcome window whose modal session runs `duringSession` and ends there. It notes its
// calls in order ("center", "session", "stop", "close"), and counts sessions that ended
// without stopModal(), which a real session would never do.
class RecordingWelcomeWindow final : public WelcomeWindow {
public:
    void center() override { events.push_back("center"); }
    void runModalSession() override {
        events.push_back("session");
        stopped = false;
        if (duringSession)
            duringSession();
        if (!stopped)
            ++unstoppedSessions;
    }
    void stopModal() override {
        events.push_back("stop");
        stopped = true;
    }
    void close() override { events.push_back("close"); }

    std::function<void()> duringSession;
    std::vector<std::string> events;
    bool stopped = false;
    int unstoppedSessions = 0;
};

} // namespace voltaro
