#pragma once

#include <cstdint>

namespace voltaro {

// The spans the History tab shows. Since launch is the in-memory history of this run; the
// others read the kept history, ending now.
enum class HistorySpan {
    SinceLaunch,
    TwoDays,
    SevenDays,
    ThirtyDays,
    OneYear,
};

inline constexpr HistorySpan kHistorySpans[] = {HistorySpan::SinceLaunch, HistorySpan::TwoDays,
                                                HistorySpan::SevenDays, HistorySpan::ThirtyDays,
                                                HistorySpan::OneYear};

// The length of a span in seconds; 0 for Since launch, whose length is what the run recorded.
std::int64_t secondsOf(HistorySpan span);

// The spans on which sleeps are marked: on shorter ones the gap tells enough, on a year they
// would cover the drawing.
bool marksSleeps(HistorySpan span);

} // namespace voltaro
