#pragma once

#include "battery/BatteryReading.h"
#include "time/Date.h"

#include <chrono>
#include <deque>
#include <optional>

namespace voltaro {

// Which way the charge goes.
enum class ChargeFlow {
    None,        // no battery, full, plugged in and not charging, or unknown: no time to tell
    Discharging, // on battery
    Charging,
};

// One reading of the battery in use.
struct ChargeReading {
    Date time;
    ChargeFlow flow = ChargeFlow::None;
    double fraction = 0;                 // charge now against full, 0 to 1
    std::optional<double> chargeLimit{}; // the fraction where charging stops, when the battery has a limit
    // What the battery reports in energy, where it does: the energy now and when full, in Wh,
    // and the power flowing in or out, in W (no sign). Power is used only with the energy when
    // full, which turns it into a share of the charge per second.
    std::optional<double> energyWh{};
    std::optional<double> energyFullWh{};
    std::optional<double> powerW{};
};

// What the estimator can tell.
struct TimeLeft {
    enum class Kind {
        Nothing,    // no estimate: no flow, the rate is near zero, or the battery is full
        Estimating, // too soon after a start, a plug, an unplug or a wake
        ToEmpty,
        ToFull,
    };
    Kind kind = Kind::Nothing;
    std::chrono::seconds duration{0}; // for ToEmpty and ToFull

    bool operator==(const TimeLeft&) const = default;
};

// How long the battery lasts, or takes to charge, from two signals: the power the battery
// reports and the slope of its charge.
//
// The power leads where there is one: most batteries report it smoothly and it answers a
// change of load at once. What is shown follows an average of it over the last 20 minutes or
// so (an exponential average with a time constant of 20 minutes; until it has run that long,
// the plain mean since the start), because on real discharges the next hours look more like
// the last twenty minutes than like the last five: a busy minute or a short idle stretch
// passes. A second average with a time constant of 30 s tells a lasting change of load: when
// it is more than 1.6 times the slow one, or less than 1/1.6 of it, the slow one starts over
// from it, so a new load shows within a minute or two.
//
// The charge itself is the check, and the signal where no power is reported. Its slope is a
// least-squares line through the moments the charge changed: a gauge that moves in steps of
// a percent or of 10 mWh reads right at the moment of each step and only then, so a line
// through those moments is free of the step noise that a rate taken from one step to the next
// is full of. Without a power reading, the line through the changes of the last 5 minutes (at
// least the last four) is averaged as the power would be. With one, a line through the
// changes of the last 15 minutes that spans 8 minutes or more overrules a power that differs
// from it by more than three times (a reading in other units, stuck, or of something else).
// A charge that stops moving for several steps' time bounds the rate from above, more tightly
// as time goes on; but a power that agrees with the charge is believed over a stall of up to 8
// minutes, and a gauge refreshed in bursts (a few minutes' charge at once, then nothing) over
// stalls as long as the ones it has shown. What is shown moves at most 8 % per 5 s towards the rate, so the estimate
// never jumps from one poll to the next.
//
// After a start, a change of flow (plug, unplug, charging stopped), a wake, or a gap of more
// than 10 minutes between readings, the estimate is "estimating" for 2 minutes; then it
// starts from the power, or without one from the line through the changes of charge seen so
// far: while fewer than two have been seen it stays "estimating", for at most 30 minutes (a
// charge that moves less than twice in 30 minutes has a rate near zero). More than 24 hours
// on battery, or 48 to full, is no estimate: the rate is near zero.
class TimeLeftEstimator {
public:
    static constexpr std::chrono::seconds kTimeConstant{1200};
    static constexpr std::chrono::seconds kFastTimeConstant{30};
    static constexpr std::chrono::seconds kSettling{120};
    static constexpr std::chrono::seconds kLongestSettling{1800};
    static constexpr std::chrono::seconds kLongestGap{600};
    static constexpr std::chrono::hours kLongestOnBattery{24};
    static constexpr std::chrono::hours kLongestToFull{48};

    void addReading(const ChargeReading& reading);
    // A reading of the batteries at `time`; nothing when there was no battery information.
    void addReading(const std::optional<BatteryReading>& reading, Date time);
    // The machine woke up: what the rate was before says nothing about now.
    void restart();

    TimeLeft estimate() const;

private:
    // A reading kept for the slope: when, the charge, whether the charge had just changed,
    // and the power as a rate (share of full per second, signed like the flow), if any.
    struct Sample {
        Date time;
        double fraction;
        bool changed;
        std::optional<double> powerRate;
    };

    // A rate followed by a slow exponential average, and a fast one that tells a lasting change.
    struct Average {
        std::optional<double> slow;
        double fast = 0;
        double age = 0; // seconds followed since the start or the last new load
        void follow(double seconds, double rate);
    };
    // A line through changes of charge: its slope, its first change, how many, over how long.
    struct Line {
        double rate;
        Date origin;
        int changes;
        double span;
    };
    void startOver(const ChargeReading& reading);
    std::optional<Line> lineThroughChanges(Date now, std::chrono::seconds window, int fewest) const;
    double longestQuietBetweenChanges() const;
    bool powerAgrees(Date now) const;
    double targetRate(Date now) const;
    void moveShownRate(double target, double secondsSincePreviousReading);

    bool m_started = false;
    ChargeFlow m_flow = ChargeFlow::None;
    Date m_start{};
    Date m_lastTime{};
    double m_fraction = 0;
    std::optional<double> m_chargeLimit;

    // Readings of the last 30 minutes, oldest first; the last change of charge and its step.
    std::deque<Sample> m_samples;
    int m_changes = 0;
    Date m_changeTime{};
    double m_changeFraction = 0;
    double m_lastStep = 0;

    // Rates in fractions of full per second, negative while discharging.
    Average m_power;
    Date m_powerTime{}; // of the last reading with the power
    Average m_measured;
    bool m_settled = false;
    double m_shownRate = 0;
};

// What the estimate follows of a reading of the batteries: the charge of the battery in use,
// which way it flows, its charge limit, and its energy and power where the kernel gives them.
// No flow without a battery installed.
ChargeReading chargeReadingOf(const std::optional<BatteryReading>& reading, Date time);

} // namespace voltaro
