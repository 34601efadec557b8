#pragma once

#include "app/Application.h"

#include <functional>
#include <string>
#include <vector>

namespace voltaro {

// The application around the controller, as a record: alerts ("title|message|button"), quits,
// window shows and console lines. Deferred calls wait until runDeferred(), as they would for
// the event loop's next pass.
class RecordingApplication final : public Application {
public:
    void runCriticalAlert(const std::string& title, const std::string& message,
                          const std::string& button) override {
        alerts.push_back(title + "|" + message + "|" + button);
    }
    void terminate() override { ++terminations; }
    void showMainWindow() override { ++windowShows; }
    bool isMainWindowVisible() const override { return mainWindowVisible; }
    void performDeferred(std::function<void()> call) override { deferred.push_back(std::move(call)); }
    // Runs the calls deferred so far; those they defer wait for the next call.
    void runDeferred() {
        auto calls = std::move(deferred);
        deferred.clear();
        for (auto& call : calls)
            call();
    }
    void log(std::string_view message) override { console.emplace_back(message); }

    std::vector<std::function<void()>> deferred;
    std::vector<std::string> alerts;
    std::vector<std::string> console;
    int terminations = 0;
    int windowShows = 0;
    bool mainWindowVisible = false;
};

} // namespace voltaro
