#pragma once

#include "HistorySample.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace voltaro {

// What the longer spans of the History tab and the export read: the kept samples and sleeps
// of a span of time.
class HistorySource {
public:
    virtual ~HistorySource() = default;

    // Each sample with from <= time < to, oldest first, handed over one by one so that a year
    // of samples is never held in memory at once.
    virtual void visitSamples(std::int64_t from, std::int64_t to,
                              const std::function<void(const HistorySample&)>& visit) const = 0;
    // The sleeps that ended at or after `from` and started before `to`, oldest first.
    virtual std::vector<HistorySleep> sleeps(std::int64_t from, std::int64_t to) const = 0;
};

} // namespace voltaro
