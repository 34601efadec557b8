#pragma once

#include "history/HistoryRecorder.h"

#include <functional>
#include <string>
#include <vector>

namespace voltaro {

// A history that keeps what it was told as lines: "sample 75% at 1000", "sleep 75% at 1030",
// "wake 70% at 4630", "flush". `onCall` runs at each call, for a test that looks at what else
// had happened by then.
class RecordingHistoryRecorder final : public HistoryRecorder {
public:
    void recordSample(const BatteryReading& reading, std::int64_t time) override {
        add("sample " + std::to_string(reading.percentage) + "% at " + std::to_string(time));
    }
    void systemWillSleep(const std::optional<BatteryReading>& reading, std::int64_t time) override {
        add("sleep " + percent(reading) + "at " + std::to_string(time));
    }
    void systemDidWake(const std::optional<BatteryReading>& reading, std::int64_t time) override {
        add("wake " + percent(reading) + "at " + std::to_string(time));
    }
    void flush() override { add("flush"); }

    std::vector<std::string> calls;
    std::function<void()> onCall;

private:
    static std::string percent(const std::optional<BatteryReading>& reading) {
        return reading && reading->installed() ? std::to_string(reading->percentage) + "% " : "";
    }
    void add(std::string call) {
        calls.push_back(std::move(call));
        if (onCall)
            onCall();
    }
};

} // namespace voltaro
