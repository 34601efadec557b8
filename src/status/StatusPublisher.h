#pragma once

#include "StatusReadings.h"
#include "battery/ReadingListener.h"
#include "peripherals/PeripheralListener.h"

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
// estimate the tray shows, the warnings' levels as they are set now and the peripherals as
// last told (a change of those alone is published with the last reading).
class StatusPublisher final : public ReadingListener, public PeripheralListener {
public:
    using EstimateSource = std::function<TimeLeft()>;
    using LevelsSource = std::function<WarningLevels()>;

    StatusPublisher(StatusSink& sink, EstimateSource estimate, LevelsSource levels)
        : m_sink(sink), m_estimate(std::move(estimate)), m_levels(std::move(levels)) {}

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext&) override {
        m_readings = statusReadingsOf(reading, m_estimate(), m_levels());
        m_readings.peripherals = m_peripherals;
        m_sink.show(m_readings);
    }

    void peripheralsChanged(const PeripheralList& peripherals) override {
        m_peripherals = peripherals;
        m_readings.peripherals = peripherals;
        m_sink.show(m_readings);
    }

private:
    StatusSink& m_sink;
    EstimateSource m_estimate;
    LevelsSource m_levels;
    StatusReadings m_readings;
    PeripheralList m_peripherals;
};

} // namespace voltaro
