#pragma once

#include "status/StatusPublisher.h"

#include <vector>

namespace voltaro {

// Records every set of readings shown for the status bars, in order.
class RecordingStatusSink final : public StatusSink {
public:
    void show(const StatusReadings& readings) override { shown.push_back(readings); }

    std::vector<StatusReadings> shown;
};

} // namespace voltaro
