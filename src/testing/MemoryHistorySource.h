#pragma once

#include "history/HistorySource.h"

#include <algorithm>
#include <vector>

namespace voltaro {

// A kept history held in memory, in the order the samples were added (a clock set back shows
// as a sample older than the one before, as a real store would hand it over). Counts the
// visits, so a test can see that a span was read once.
class MemoryHistorySource final : public HistorySource {
public:
    void add(const HistorySample& sample) { m_samples.push_back(sample); }
    void addSleep(const HistorySleep& sleep) { m_sleeps.push_back(sleep); }
    void reserve(std::size_t count) { m_samples.reserve(count); }

    void visitSamples(std::int64_t from, std::int64_t to,
                      const std::function<void(const HistorySample&)>& visit) const override {
        ++visits;
        for (const HistorySample& sample : m_samples) {
            if (sample.time >= from && sample.time < to)
                visit(sample);
        }
    }

    std::vector<HistorySleep> sleeps(std::int64_t from, std::int64_t to) const override {
        std::vector<HistorySleep> found;
        std::copy_if(m_sleeps.begin(), m_sleeps.end(), std::back_inserter(found),
                     [&](const HistorySleep& sleep) { return sleep.end >= from && sleep.start < to; });
        return found;
    }

    mutable int visits = 0;

private:
    std::vector<HistorySample> m_samples;
    std::vector<HistorySleep> m_sleeps;
};

} // namespace voltaro
