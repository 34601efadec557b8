/*
 * Derives the graph's time origin and span by comparing the oldest slot's time with the earliest
 * and latest time of every slot.
 */
#include "GraphTimeRange.h"

namespace voltaro {

GraphTimeRange timeRangeOf(const SampleHistory& history) {
    const std::int32_t count = history.sampleCount();
    if (count < 2)
        return {};
    const std::uint32_t oldest = history.sampleAt(history.startIndex()).time;
    std::uint32_t earliest = oldest;
    std::uint32_t latest = oldest;
    // Slot order does not matter for a minimum and maximum, so the scan starts at slot 0 rather
    // than at the start index.
    for (std::int32_t slot = 0; slot < count; ++slot) {
        const std::uint32_t time = history.sampleAt(slot).time;
        earliest = time < earliest ? time : earliest;
        latest = time > latest ? time : latest;
    }
    if (earliest < oldest)
        return {earliest, latest - earliest};
    return {oldest, history.sampleAt(history.endIndex()).time - oldest};
}

} // namespace voltaro
