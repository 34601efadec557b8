#pragma once

#include "StatusReadings.h"
#include "battery/ReadingListener.h"

#include <functional>
#include <optional>

namespace voltaro {

// Where the readings for status bars go (the session bus).
class StatusSink {
public:
    virtual ~StatusSink() = default;
    virtual void show(const StatusReadings& readings) = 0;
};

// Turns every reading the controller acts on into the status bars' readings, with the
// estimate the tray shows and the warnings' levels as they are set now.
class StatusPublisher final : public ReadingListener {
public:
    using EstimateSource = std::function<TimeLeft()>;
    using LevelsSource = std::function<WarningLevels()>;

    StatusPublisher(StatusSink& sink, EstimateSource estimate, LevelsSource levels)
        : m_sink(sink), m_estimate(std::move(estimate)), m_levels(std::move(levels)) {}

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext&) override {
        m_sink.show(statusReadingsOf(reading, m_estimate(), m_levels()));
    }

private:
    StatusSink& m_sink;
    EstimateSource m_estimate;
    LevelsSource m_levels;
};

} // namespace voltaro
