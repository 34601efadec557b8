#pragma once

// What every test of the controller shares: the batteries it is shown and a fixture that
// launches it on the recording fakes.
#include "app/AppController.h"
#include "testing/FixedTextTranslator.h"
#include "testing/GermanLocale.h"
#include "testing/RecordingControllerServices.h"
#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <set>

namespace voltaro {

// --- Battery records ---------------------------------------------------------------------

inline BatteryList battery(std::int64_t flags, std::int64_t current = 60, std::int64_t capacity = 80) {
    return BatteryList{testBattery(flags, current, capacity)};
}
const BatteryList kOnBattery = battery(Installed);                     // 75 %
const BatteryList kCharging = battery(Installed | Charger | Charging); // 75 %
const BatteryList kPluggedFull = battery(Installed | Charger, 80, 80);
const BatteryList kNoBatteryPlugged = battery(Charger);
const BatteryList kNoBattery = battery(None);

constexpr const char* kLogFile = "/home/user/Library/Logs/Voltaro.log";

class AppControllerTest : public ::testing::Test, protected RecordingControllerServices {
protected:
    void SetUp() override {
        setenv("TZ", "UTC", 1);
        tzset();
        history.setRedrawRequest([this] { ++historyRedraws; });
    }
    void TearDown() override {
        EXPECT_EQ(welcome.unstoppedSessions, 0) << "a welcome session was never stopped";
        EXPECT_EQ(logView.rewrites, 0) << "the log changed elsewhere than at its end without a new showText";
    }

    std::unique_ptr<AppController> makeController() {
        AppController::initialize(preferences);
        return std::make_unique<AppController>(services());
    }

    // Both halves of the launch with `atLoad` at interface load and `atFinish` afterwards.
    void launch(std::optional<BatteryList> atLoad, std::optional<BatteryList> atFinish) {
        application.deferred.clear(); // a new process: nothing of an earlier run is pending
        power.setAnswer(std::move(atLoad));
        controller = makeController();
        ASSERT_TRUE(controller->awakeFromNib());
        power.setAnswer(std::move(atFinish));
        controller->applicationDidFinishLaunching();
    }
    void launch(const BatteryList& state) { launch(state, state); }

    // Log lines without their timestamps.
    std::vector<std::string> messages() const {
        std::vector<std::string> result;
        const std::string& text = controller->logText();
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\r', start)) != std::string::npos; start = end + 1)
            result.push_back(text.substr(start + 21, end - start - 21)); // "YYYY-MM-DD hh:mm:ss: "
        return result;
    }
    std::vector<std::string> messagesSince(std::size_t count) const {
        auto all = messages();
        return {all.begin() + static_cast<std::ptrdiff_t>(count), all.end()};
    }

    int historyRedraws = 0;
    std::unique_ptr<AppController> controller;
};

} // namespace voltaro
