#pragma once

#include "tray/TimeLeftEstimator.h"

namespace voltaro {

// The time-left estimator as it was before it read the battery's power: kept only to compare
// figures on the recorded discharges, never used by the program.
//
// As it described itself: how long the battery lasts, or takes to charge, from how its
// charge has actually changed.
//
// The rate is followed from the charge readings themselves, not from the driver's
// instantaneous power, which jumps with every load: each change of the charge gives the rate
// since the change before (a reading that did not change says nothing yet, so batteries whose
// charge moves in steps of a percent, or whose firmware updates it every half minute, read
// right), and an exponential moving average with a half-life of 3 minutes smooths it. A
// second average with a half-life of 15 s notices a lasting change of load: while the two
// disagree by more than 5 %, the slow one follows the fast one more quickly (fully so at
// 15 %). What is shown moves at most 8 % per 5 s towards the average, so the estimate never
// jumps from one poll to the next.
//
// After a start, a change of flow (plug, unplug, charging stopped), a wake, or a gap of more
// than 10 minutes between readings, the estimate is "estimating" for 2 minutes, and then
// starts from the average rate between the first and the last change of charge in that time;
// while fewer than two changes have been seen it stays "estimating", for at most 30 minutes
// (a charge that moves less than twice in 30 minutes has a rate near zero).
// An estimate beyond 48 hours is no estimate: the rate is near zero.
class PreviousTimeLeftEstimator {
public:
    static constexpr std::chrono::seconds kHalfLife{180};
    static constexpr std::chrono::seconds kFastHalfLife{15};
    static constexpr std::chrono::seconds kSettling{120};
    static constexpr std::chrono::seconds kLongestSettling{1800};
    static constexpr std::chrono::seconds kLongestGap{600};
    static constexpr std::chrono::hours kLongestEstimate{48};

    void addReading(const ChargeReading& reading);
    // The machine woke up: what the rate was before says nothing about now.
    void restart();

    TimeLeft estimate() const;

private:
    void startOver(const ChargeReading& reading);
    void followChange(double seconds, double observedRate);
    void settle();
    void moveShownRate(double secondsSincePreviousReading, Date now);

    bool m_started = false;
    ChargeFlow m_flow = ChargeFlow::None;
    Date m_start{};
    Date m_lastTime{};
    double m_fraction = 0;
    std::optional<double> m_chargeLimit;

    // The last change of charge, the first one since the start, how many, and the last step.
    Date m_changeTime{};
    double m_changeFraction = 0;
    Date m_firstChangeTime{};
    double m_firstChangeFraction = 0;
    int m_changes = 0;
    double m_lastStep = 0;

    // Rates in fractions of full per second, negative while discharging.
    bool m_settled = false;
    double m_slowRate = 0;
    double m_fastRate = 0;
    double m_shownRate = 0;
};

} // namespace voltaro
