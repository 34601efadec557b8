#include "TimeLeftEstimator.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// The most the shown rate moves per poll interval: less than 10 % of the estimate.
constexpr double kMostMovePerPoll = 1.08;
constexpr double kPollSeconds = 5.0;
// A fast average this many times the slow one, or this share of it, is a new load.
constexpr double kLoadChange = 1.6;
// How long the power average lasts without a reading of the power.
constexpr std::chrono::seconds kPowerLapse{60};
// How long readings are kept. The charge's own rate: a line through the changes of the last
// 5 minutes, but through 4 changes at least.
constexpr std::chrono::seconds kKept{1800};
constexpr std::chrono::seconds kMeasuredWindow{300};
constexpr int kMeasuredChanges = 4;
// The check of the power against the charge: a line through the changes of the last 15
// minutes (3 at least) that spans 8 minutes or more overrules a power that differs from it by
// more than this factor.
constexpr std::chrono::seconds kCheckWindow{900};
constexpr int kCheckChanges = 3;
constexpr std::chrono::seconds kCheckSpan{480};
constexpr double kDistrust = 3.0;
// A charge that has not moved for this many times its last step at the rate shown means the
// rate has dropped since, but never before this long: one step of a percent takes a while.
constexpr double kStaleSteps = 3.0;
constexpr double kStaleSeconds = 60.0;
// A gauge whose longest quiet time between changes is this many times its shortest is one
// that is refreshed in bursts.
constexpr double kBurstQuietFactor = 8.0;

double secondsBetween(Date from, Date to) {
    return std::chrono::duration<double>(to - from).count();
}

// The weight of a new observation `seconds` after the one before, for an exponential average
// of that time constant.
double weight(double seconds, std::chrono::seconds timeConstant) {
    return 1.0 - std::exp(-seconds / static_cast<double>(timeConstant.count()));
}

} // namespace

void TimeLeftEstimator::restart() {
    m_started = false;
}

void TimeLeftEstimator::startOver(const ChargeReading& reading) {
    m_started = true;
    m_flow = reading.flow;
    m_start = reading.time;
    m_samples.clear();
    m_changes = 0;
    m_lastStep = 0;
    m_power = {};
    m_measured = {};
    m_settled = false;
    m_shownRate = 0;
}

void TimeLeftEstimator::addReading(const ChargeReading& reading) {
    const bool gap = reading.time < m_lastTime || reading.time - m_lastTime > kLongestGap;
    const double sincePrevious = secondsBetween(m_lastTime, reading.time);
    m_fraction = reading.fraction;
    if (reading.energyWh && reading.energyFullWh && *reading.energyFullWh > 0)
        m_fraction = std::clamp(*reading.energyWh / *reading.energyFullWh, 0.0, 1.0);
    m_chargeLimit = reading.chargeLimit;
    const bool first = !m_started || reading.flow != m_flow || gap;
    if (first)
        startOver(reading);
    m_lastTime = reading.time;
    if (m_flow == ChargeFlow::None)
        return;

    std::optional<double> powerRate;
    if (reading.powerW && reading.energyFullWh && *reading.powerW > 0 && *reading.energyFullWh > 0) {
        const double rate = *reading.powerW / *reading.energyFullWh / 3600.0;
        powerRate = m_flow == ChargeFlow::Discharging ? -rate : rate;
    }
    // A change read at the very moment of the last one (two reads within a clock tick) waits
    // for a later reading: it tells no rate yet.
    const bool changed = !first && m_fraction != m_changeFraction && reading.time > m_changeTime;
    if (changed) {
        m_lastStep = std::abs(m_fraction - m_changeFraction);
        ++m_changes;
    }
    if (first || changed) {
        m_changeTime = reading.time;
        m_changeFraction = m_fraction;
    }
    m_samples.push_back({reading.time, m_fraction, changed, powerRate});
    while (reading.time - m_samples.front().time > kKept)
        m_samples.pop_front();

    // A reading without the power (a read that failed, a driver that reports 0 for a moment)
    // leaves the average as it is; one that has had none for a minute is not used.
    if (powerRate) {
        m_power.follow(secondsBetween(m_powerTime, reading.time), *powerRate);
        m_powerTime = reading.time;
    } else if (reading.time - m_powerTime > kPowerLapse) {
        m_power = {};
    }
    if (const std::optional<Line> line = lineThroughChanges(reading.time, kMeasuredWindow, kMeasuredChanges))
        m_measured.follow(sincePrevious, line->rate);

    if (!m_settled) {
        const auto settling = reading.time - m_start;
        if (settling < kSettling || (!m_power.slow && m_changes < 2 && settling < kLongestSettling))
            return;
        m_settled = true;
        m_shownRate = targetRate(reading.time);
        return;
    }
    moveShownRate(targetRate(reading.time), sincePrevious);
}

void TimeLeftEstimator::Average::follow(double seconds, double rate) {
    if (!slow) {
        slow = fast = rate;
        age = kPollSeconds;
        return;
    }
    // Until an average has followed for its time constant it is the plain mean of what it
    // saw: its first reading counts no more than any other.
    age += seconds;
    const double share = seconds / age;
    fast += std::max(weight(seconds, kFastTimeConstant), share) * (rate - fast);
    // A new load: the slow average starts over from the fast one, as from a first reading.
    const double ratio = fast / *slow;
    if (!(ratio > 0) || std::max(ratio, 1 / ratio) > kLoadChange) {
        slow = fast;
        age = kPollSeconds;
        return;
    }
    *slow += std::max(weight(seconds, kTimeConstant), share) * (rate - *slow);
}

// The least-squares line through the changes of charge within `window` of now, or through
// the last `fewest` when there were fewer; nothing while fewer than two were seen.
std::optional<TimeLeftEstimator::Line>
TimeLeftEstimator::lineThroughChanges(Date now, std::chrono::seconds window, int fewest) const {
    // One pass from the newest change back, with times before now and charges against the
    // newest change's, so the sums stay small; nothing is stored.
    int n = 0;
    double sumT = 0, sumF = 0, sumTT = 0, sumTF = 0;
    double newest = 0;
    Date newestTime{};
    Date origin{};
    for (auto it = m_samples.rbegin(); it != m_samples.rend(); ++it) {
        if (!it->changed)
            continue;
        if (now - it->time > window && n >= fewest)
            break;
        if (n == 0) {
            newest = it->fraction;
            newestTime = it->time;
        }
        const double t = secondsBetween(now, it->time);
        const double f = it->fraction - newest;
        ++n;
        sumT += t;
        sumF += f;
        sumTT += t * t;
        sumTF += t * f;
        origin = it->time;
    }
    const double spread = n * sumTT - sumT * sumT;
    if (n < 2 || !(spread > 0))
        return std::nullopt;
    return Line{(n * sumTF - sumT * sumF) / spread, origin, n, secondsBetween(origin, newestTime)};
}

// Whether the power agrees with the charge: it does unless a line through the changes of the
// last 15 minutes spans 8 minutes or more and the power's average over the same readings
// differs from it by more than `kDistrust` times.
bool TimeLeftEstimator::powerAgrees(Date now) const {
    const std::optional<Line> line = lineThroughChanges(now, kCheckWindow, kCheckChanges);
    if (!line || line->changes < kCheckChanges || line->span < static_cast<double>(kCheckSpan.count()))
        return true;
    double sum = 0;
    int count = 0;
    for (const Sample& sample : m_samples) {
        if (sample.time >= line->origin && sample.powerRate) {
            sum += *sample.powerRate;
            ++count;
        }
    }
    if (count == 0 || sum == 0)
        return true;
    const double ratio = line->rate / (sum / count);
    return ratio >= 1.0 / kDistrust && ratio <= kDistrust;
}

// The longest time between two changes of charge among the readings kept, when the gauge
// moves in steps far smaller than the changes seen between its quiet times (a burst of small
// steps, then nothing); 0 for a gauge that moves steadily or a step at a time.
double TimeLeftEstimator::longestQuietBetweenChanges() const {
    double longest = 0;
    double shortest = 0;
    std::optional<Date> previous;
    for (const Sample& sample : m_samples) {
        if (!sample.changed)
            continue;
        if (previous) {
            const double quiet = secondsBetween(*previous, sample.time);
            longest = std::max(longest, quiet);
            shortest = shortest == 0 ? quiet : std::min(shortest, quiet);
        }
        previous = sample.time;
    }
    // Bursts: changes come poll after poll, then not for many polls.
    return longest >= kBurstQuietFactor * std::max(shortest, kPollSeconds) ? longest : 0.0;
}

double TimeLeftEstimator::targetRate(Date now) const {
    double target = m_measured.slow.value_or(0.0);
    // Quiet time of the charge that says nothing yet: a gauge that is refreshed in bursts (its
    // firmware writes a few minutes' worth at once, then nothing) is quiet that long all the
    // time; and a power reading that agrees with the charge is believed over a short stall.
    double allowedQuiet = longestQuietBetweenChanges();
    if (m_power.slow && powerAgrees(now)) {
        target = *m_power.slow;
        allowedQuiet = std::max(allowedQuiet, static_cast<double>(kCheckSpan.count()));
    }
    // A charge that stopped moving bounds the rate from above, more tightly as time goes on.
    const double sinceChange = secondsBetween(m_changeTime, now) - allowedQuiet;
    if (m_lastStep > 0 && target != 0 && sinceChange > 0) {
        const double steps = std::max(kStaleSteps, std::abs(target) * kStaleSeconds / m_lastStep);
        const double bound = steps * m_lastStep / sinceChange;
        if (std::abs(target) > bound)
            target = std::copysign(bound, target);
    }
    return target;
}

void TimeLeftEstimator::moveShownRate(double target, double secondsSincePreviousReading) {
    if (m_shownRate == 0 || target == 0 || (m_shownRate > 0) != (target > 0)) {
        m_shownRate = target;
        return;
    }
    const double most = std::pow(kMostMovePerPoll, std::min(1.0, secondsSincePreviousReading / kPollSeconds));
    m_shownRate *= std::clamp(target / m_shownRate, 1.0 / most, most);
}

TimeLeft TimeLeftEstimator::estimate() const {
    if (!m_started || m_flow == ChargeFlow::None)
        return {};
    if (!m_settled)
        return {TimeLeft::Kind::Estimating};
    double seconds;
    double longest;
    TimeLeft::Kind kind;
    if (m_flow == ChargeFlow::Discharging) {
        if (!(m_shownRate < 0))
            return {};
        seconds = m_fraction / -m_shownRate;
        longest = std::chrono::duration<double>(kLongestOnBattery).count();
        kind = TimeLeft::Kind::ToEmpty;
    } else {
        // A battery with a charge limit stops there; one already past it charges to full.
        double full = 1.0;
        if (m_chargeLimit && *m_chargeLimit > m_fraction && *m_chargeLimit < 1.0)
            full = *m_chargeLimit;
        if (!(m_shownRate > 0) || m_fraction >= full)
            return {};
        seconds = (full - m_fraction) / m_shownRate;
        longest = std::chrono::duration<double>(kLongestToFull).count();
        kind = TimeLeft::Kind::ToFull;
    }
    if (!(seconds >= 0) || seconds > longest)
        return {};
    return {kind, std::chrono::seconds(std::llround(seconds))};
}

void TimeLeftEstimator::addReading(const std::optional<BatteryReading>& reading, Date time) {
    addReading(chargeReadingOf(reading, time));
}

ChargeReading chargeReadingOf(const std::optional<BatteryReading>& reading, Date time) {
    ChargeReading charge{time};
    if (!reading || !reading->installed() || !std::isfinite(reading->chargeFraction))
        return charge;
    charge.fraction = std::clamp(static_cast<double>(reading->chargeFraction), 0.0, 1.0);
    // Plugged in and not charging (held at a limit, or paused) is no flow: no time to tell. A
    // battery forced to discharge runs down with the charger connected.
    if (reading->charging())
        charge.flow = ChargeFlow::Charging;
    else if (!reading->chargerConnected ||
             (reading->chargeBehaviour == ChargeBehaviour::ForceDischarge && reading->status == ChargeStatus::Discharging))
        charge.flow = ChargeFlow::Discharging;
    if (reading->chargeLimitPercent)
        charge.chargeLimit = static_cast<double>(*reading->chargeLimitPercent) / 100.0;
    const auto wattHours = [](std::optional<std::int64_t> milliwattHours) -> std::optional<double> {
        if (!milliwattHours)
            return std::nullopt;
        return static_cast<double>(*milliwattHours) / 1000.0;
    };
    charge.energyWh = wattHours(reading->energyMilliwattHours);
    charge.energyFullWh = wattHours(reading->energyFullMilliwattHours);
    if (reading->powerMilliwatts)
        charge.powerW = static_cast<double>(*reading->powerMilliwatts) / 1000.0;
    return charge;
}

} // namespace voltaro
