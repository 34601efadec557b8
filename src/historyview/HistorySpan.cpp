/*
 * Maps each HistorySpan to its length in seconds, using a 24-hour day, and picks the spans on
 * which sleeps are marked.
 */
#include "HistorySpan.h"

namespace voltaro {

namespace {
constexpr std::int64_t kDay = 24 * 60 * 60;
}

std::int64_t secondsOf(HistorySpan span) {
    switch (span) {
    case HistorySpan::SinceLaunch:
        return 0;
    case HistorySpan::TwoDays:
        return 2 * kDay;
    case HistorySpan::SevenDays:
        return 7 * kDay;
    case HistorySpan::ThirtyDays:
        return 30 * kDay;
    case HistorySpan::OneYear:
        return 365 * kDay;
    }
    // Only a value outside the enumerators gets here; it is treated like Since launch.
    return 0;
}

bool marksSleeps(HistorySpan span) {
    return span == HistorySpan::SevenDays || span == HistorySpan::ThirtyDays;
}

} // namespace voltaro
