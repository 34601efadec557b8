#include "PreviousTimeLeftEstimator.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// The most the shown rate moves per poll interval: less than 10 % of the estimate.
constexpr double kMostMovePerPoll = 1.08;
constexpr double kPollSeconds = 5.0;
// Where the slow average starts to follow the fast one, and where it follows it fully.
constexpr double kDisagreementStart = 0.05;
constexpr double kDisagreementFull = 0.15;
// A charge that has not moved for this many times its last step at the rate shown means the
// rate has dropped since, but never before this long: one step of a percent takes a while.
constexpr double kStaleSteps = 3.0;
constexpr double kStaleSeconds = 60.0;

double secondsBetween(Date from, Date to) {
    return std::chrono::duration<double>(to - from).count();
}

// The weight of a new observation `seconds` after the one before, for an average of that
// half-life.
double weight(double seconds, std::chrono::seconds halfLife) {
    return 1.0 - std::exp2(-seconds / static_cast<double>(halfLife.count()));
}

} // namespace

void PreviousTimeLeftEstimator::restart() {
    m_started = false;
}

void PreviousTimeLeftEstimator::startOver(const ChargeReading& reading) {
    m_started = true;
    m_flow = reading.flow;
    m_start = reading.time;
    m_changeTime = reading.time;
    m_changeFraction = reading.fraction;
    m_changes = 0;
    m_lastStep = 0;
    m_settled = false;
    m_slowRate = m_fastRate = m_shownRate = 0;
}

void PreviousTimeLeftEstimator::addReading(const ChargeReading& reading) {
    const bool gap = reading.time < m_lastTime || reading.time - m_lastTime > kLongestGap;
    const double sincePrevious = secondsBetween(m_lastTime, reading.time);
    m_fraction = reading.fraction;
    m_chargeLimit = reading.chargeLimit;
    if (!m_started || reading.flow != m_flow || gap) {
        startOver(reading);
        m_lastTime = reading.time;
        return;
    }
    m_lastTime = reading.time;
    if (m_flow == ChargeFlow::None)
        return;

    // A change read at the very moment of the last one (two reads within a clock tick) waits
    // for a later reading: it tells no rate yet.
    const double seconds = secondsBetween(m_changeTime, reading.time);
    if (reading.fraction != m_changeFraction && seconds > 0) {
        const double observedRate = (reading.fraction - m_changeFraction) / seconds;
        m_lastStep = std::abs(reading.fraction - m_changeFraction);
        if (m_changes++ == 0) {
            m_firstChangeTime = reading.time;
            m_firstChangeFraction = reading.fraction;
        }
        m_changeTime = reading.time;
        m_changeFraction = reading.fraction;
        if (m_settled)
            followChange(seconds, observedRate);
    }
    if (!m_settled) {
        const auto settling = reading.time - m_start;
        if (settling >= kSettling && (m_changes >= 2 || settling >= kLongestSettling))
            settle();
        return;
    }
    moveShownRate(sincePrevious, reading.time);
}

void PreviousTimeLeftEstimator::followChange(double seconds, double observedRate) {
    m_fastRate += weight(seconds, kFastHalfLife) * (observedRate - m_fastRate);
    const double disagreement = m_slowRate != 0 ? std::abs(m_fastRate / m_slowRate - 1.0) : 1.0;
    const double quickness =
        std::clamp((disagreement - kDisagreementStart) / (kDisagreementFull - kDisagreementStart), 0.0, 1.0);
    const double slowWeight =
        std::max(weight(seconds, kHalfLife), quickness * weight(seconds, kFastHalfLife));
    m_slowRate += slowWeight * (observedRate - m_slowRate);
}

void PreviousTimeLeftEstimator::settle() {
    m_settled = true;
    // The first change after the start may be a step that began before it: the rate is taken
    // between the first and the last change. Fewer than two changes in 30 minutes: near zero.
    const double rate = m_changes >= 2 ? (m_changeFraction - m_firstChangeFraction) /
                                             secondsBetween(m_firstChangeTime, m_changeTime)
                                       : 0.0;
    m_slowRate = m_fastRate = m_shownRate = rate;
}

void PreviousTimeLeftEstimator::moveShownRate(double secondsSincePreviousReading, Date now) {
    double target = m_slowRate;
    // A charge that stopped moving bounds the rate from above, more tightly as time goes on.
    const double sinceChange = secondsBetween(m_changeTime, now);
    if (m_lastStep > 0 && target != 0 && sinceChange > 0) {
        const double steps = std::max(kStaleSteps, std::abs(target) * kStaleSeconds / m_lastStep);
        const double bound = steps * m_lastStep / sinceChange;
        if (std::abs(target) > bound)
            target = std::copysign(bound, target);
    }
    if (m_shownRate == 0 || target == 0 || (m_shownRate > 0) != (target > 0)) {
        m_shownRate = target;
        return;
    }
    const double most = std::pow(kMostMovePerPoll, std::min(1.0, secondsSincePreviousReading / kPollSeconds));
    m_shownRate *= std::clamp(target / m_shownRate, 1.0 / most, most);
}

TimeLeft PreviousTimeLeftEstimator::estimate() const {
    if (!m_started || m_flow == ChargeFlow::None)
        return {};
    if (!m_settled)
        return {TimeLeft::Kind::Estimating};
    double seconds;
    TimeLeft::Kind kind;
    if (m_flow == ChargeFlow::Discharging) {
        if (!(m_shownRate < 0))
            return {};
        seconds = m_fraction / -m_shownRate;
        kind = TimeLeft::Kind::ToEmpty;
    } else {
        // A battery with a charge limit stops there; one already past it charges to full.
        double full = 1.0;
        if (m_chargeLimit && *m_chargeLimit > m_fraction && *m_chargeLimit < 1.0)
            full = *m_chargeLimit;
        if (!(m_shownRate > 0) || m_fraction >= full)
            return {};
        seconds = (full - m_fraction) / m_shownRate;
        kind = TimeLeft::Kind::ToFull;
    }
    if (!(seconds >= 0) || seconds > std::chrono::duration<double>(kLongestEstimate).count())
        return {};
    return {kind, std::chrono::seconds(std::llround(seconds))};
}

} // namespace voltaro
