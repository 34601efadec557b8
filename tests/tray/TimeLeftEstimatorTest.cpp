#include "tray/TimeLeftEstimator.h"

#include "testing/TestBatteries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

namespace voltaro {
namespace {

using std::chrono::seconds;

const Date kStart = Date(std::chrono::seconds(1796968563));
constexpr double kPoll = 5.0;
constexpr double kCapacityWh = 50.0;

// One poll of a synthetic battery: what the estimator reads, and the truth beside it.
struct TracePoint {
    double time; // seconds since the start
    ChargeReading reading;
    std::optional<double> trueSeconds; // remaining charge (or room) over the mean power now
};

// A battery of 50 Wh that starts at `startFraction` and is drawn from (negative watts) or
// charged (positive) at `watts(t)`, each 5 s poll off by up to ±`jitter` of it, for
// `duration` seconds. A charge limit stops the charging there ("Not charging"); `percentOnly`
// gives the charge in whole percent, as batteries with only a capacity file do; `reportsPower`
// gives the power of each poll and the energy when full, as batteries with power_now do.
// `burstPeriod` gives the charge as a gauge refreshed in bursts: at the start of each period it
// learns the charge, and catches up with it at four times the mean power, then holds.
struct Battery {
    double startFraction = 0.9;
    std::function<double(double)> watts = [](double) { return -10.0; };
    double jitter = 0.2;
    double duration = 3 * 3600;
    std::optional<double> chargeLimit;
    bool percentOnly = false;
    bool reportsPower = true;
    double burstPeriod = 0;
    unsigned seed = 1;
};

std::vector<TracePoint> traceOf(const Battery& battery) {
    std::mt19937 random(battery.seed);
    std::uniform_real_distribution<double> noise(-battery.jitter, battery.jitter);
    std::vector<TracePoint> trace;
    double energy = battery.startFraction * kCapacityWh;
    double gauge = energy;  // what a gauge refreshed in bursts shows
    double learned = energy; // the charge it last learned
    const double top = battery.chargeLimit.value_or(1.0) * kCapacityWh;
    for (double t = 0; t < battery.duration && energy > 0.02 * kCapacityWh; t += kPoll) {
        const double mean = battery.watts(t);
        const bool charging = mean > 0;
        const bool stopped = charging && energy >= top;
        ChargeReading reading{kStart + std::chrono::milliseconds(std::llround(t * 1000))};
        reading.flow = stopped ? ChargeFlow::None : charging ? ChargeFlow::Charging : ChargeFlow::Discharging;
        reading.fraction = energy / kCapacityWh;
        if (battery.burstPeriod > 0) {
            if (std::fmod(t, battery.burstPeriod) < kPoll)
                learned = energy;
            const double catchUp = 4 * std::abs(mean) * kPoll / 3600;
            gauge = learned < gauge ? std::max(learned, gauge - catchUp) : std::min(learned, gauge + catchUp);
            reading.fraction = std::floor(gauge / kCapacityWh * 5000) / 5000; // steps of 10 mWh
        }
        if (battery.percentOnly)
            reading.fraction = std::floor(reading.fraction * 100) / 100;
        reading.chargeLimit = battery.chargeLimit;
        const double watts = stopped ? 0.0 : mean * (1 + noise(random));
        if (battery.reportsPower) {
            reading.energyFullWh = kCapacityWh;
            reading.powerW = std::abs(watts);
        }
        std::optional<double> truth;
        if (!stopped)
            truth = (charging ? top - energy : energy) / std::abs(mean) * 3600;
        trace.push_back({t, reading, truth});
        energy = std::min(top, energy + watts * kPoll / 3600);
    }
    return trace;
}

// How an estimator did on a trace.
struct Accuracy {
    double worstError = 0;      // against the true time left, after the settling times
    double worstPollChange = 0; // between two polls, beyond the 5 s that passed
    int estimatingPolls = 0;    // polls that said "estimating"
    int wrongKinds = 0;         // an estimate of the wrong kind, or none where one was due
};

// Runs the estimator over the trace. Accuracy counts from 2 minutes after the start and after
// each time in `settling` (a change of load) while a minute or more is left (the text shows
// whole minutes); the poll-to-poll change counts while more than 10 minutes are left. A poll
// that says "estimating" after the first 2 minutes is counted apart.
Accuracy run(const std::vector<TracePoint>& trace, const std::vector<double>& settling = {},
             double settleSeconds = 120) {
    TimeLeftEstimator estimator;
    Accuracy accuracy;
    double previous = -1; // none
    for (const TracePoint& point : trace) {
        estimator.addReading(point.reading);
        const TimeLeft left = estimator.estimate();
        if (left.kind == TimeLeft::Kind::Estimating)
            ++accuracy.estimatingPolls;
        const bool settled = point.time >= 120 && std::none_of(settling.begin(), settling.end(), [&](double at) {
                                 return point.time >= at && point.time < at + settleSeconds;
                             });
        if (!point.trueSeconds) {
            if (left.kind != TimeLeft::Kind::Nothing)
                ++accuracy.wrongKinds;
            previous = -1;
            continue;
        }
        const TimeLeft::Kind due =
            point.reading.flow == ChargeFlow::Charging ? TimeLeft::Kind::ToFull : TimeLeft::Kind::ToEmpty;
        if (left.kind != due) {
            if (left.kind != TimeLeft::Kind::Estimating)
                ++accuracy.wrongKinds;
            previous = -1;
            continue;
        }
        const double estimate = static_cast<double>(left.duration.count());
        if (settled && *point.trueSeconds >= 60)
            accuracy.worstError = std::max(accuracy.worstError, std::abs(estimate - *point.trueSeconds) / *point.trueSeconds);
        if (previous > 0 && *point.trueSeconds > 600)
            accuracy.worstPollChange = std::max(accuracy.worstPollChange, std::abs(estimate - (previous - kPoll)) / previous);
        previous = estimate;
    }
    return accuracy;
}

TEST(TimeLeftEstimatorTest, SyntheticTracesStayWithin15PercentAndMoveLessThan10PercentAPoll) {
    const auto step = [](double before, double after) {
        return [=](double t) { return t < 1200 ? before : after; };
    };
    struct Case {
        const char* name;
        std::function<void(Battery&)> battery;
        std::vector<double> settling;
        // Polls of "estimating" at most: 2 minutes, or until the charge has moved twice.
        int mostEstimating = 24;
        // How long after each time in `settling` the estimate may be off.
        double settleSeconds = 120;
    };
    const Case cases[] = {
        {"steady 10 W", [](Battery&) {}, {}},
        {"idle 6 W, then 18 W from 20 min", [&](Battery& b) { b.watts = step(-6, -18); }, {1200}},
        {"18 W, then idle 6 W from 20 min", [&](Battery& b) { b.watts = step(-18, -6); }, {1200}},
        {"charging at 30 W to a limit of 80 %",
         [](Battery& b) {
             b.startFraction = 0.4;
             b.watts = [](double) { return 30.0; };
             b.chargeLimit = 0.8;
         },
         {}},
        {"charging at 25 W to full",
         [](Battery& b) {
             b.startFraction = 0.2;
             b.watts = [](double) { return 25.0; };
         },
         {}},
        {"whole percent, no power, 10 W (a percent in 3 min)",
         [](Battery& b) {
             b.percentOnly = true;
             b.reportsPower = false;
         },
         {},
         72},
        {"whole percent, no power, 4 W (a percent in 7.5 min)",
         [](Battery& b) {
             b.watts = [](double) { return -4.0; };
             b.percentOnly = true;
             b.reportsPower = false;
         },
         {},
         180},
        {"a gauge refreshed in bursts every 4 minutes and the power, steady 8 W",
         [](Battery& b) {
             b.watts = [](double) { return -8.0; };
             b.burstPeriod = 240;
         },
         {}},
        {"whole percent and the power, steady 6 W",
         [](Battery& b) {
             b.watts = [](double) { return -6.0; };
             b.percentOnly = true;
         },
         {}},
        // Without a power reading a new load shows within the 7 minutes the charge takes to
        // draw its new line.
        {"no power, idle 6 W, then 18 W from 20 min",
         [&](Battery& b) {
             b.watts = step(-6, -18);
             b.reportsPower = false;
         },
         {1200},
         24,
         420},
        {"no power, 18 W, then idle 6 W from 20 min",
         [&](Battery& b) {
             b.watts = step(-18, -6);
             b.reportsPower = false;
         },
         {1200},
         24,
         420},
    };
    for (const Case& c : cases) {
        Accuracy worst;
        for (unsigned seed = 1; seed <= 10; ++seed) {
            Battery battery;
            c.battery(battery);
            battery.seed = seed;
            const Accuracy accuracy = run(traceOf(battery), c.settling, c.settleSeconds);
            worst.worstError = std::max(worst.worstError, accuracy.worstError);
            worst.worstPollChange = std::max(worst.worstPollChange, accuracy.worstPollChange);
            worst.wrongKinds += accuracy.wrongKinds;
            EXPECT_GE(accuracy.estimatingPolls, 24) << c.name << ": less than 2 minutes of \"estimating\"";
            EXPECT_LE(accuracy.estimatingPolls, c.mostEstimating) << c.name;
        }
        EXPECT_LT(worst.worstError, 0.15) << c.name;
        EXPECT_LT(worst.worstPollChange, 0.10) << c.name;
        EXPECT_EQ(worst.wrongKinds, 0) << c.name;
        std::printf("[ accuracy ] %-40s worst error %4.1f %%, worst change between polls %4.1f %%\n", c.name,
                    100 * worst.worstError, 100 * worst.worstPollChange);
    }
}

// A few readings one poll apart, from the start.
class Readings {
public:
    void add(ChargeFlow flow, double fraction, std::optional<double> limit = std::nullopt) {
        m_estimator.addReading({kStart + seconds(m_time), flow, fraction, limit});
        m_time += 5;
    }
    // Readings every 5 s for `duration` seconds at `rate` (fraction per second).
    void run(ChargeFlow flow, double& fraction, double rate, int duration, std::optional<double> limit = std::nullopt) {
        for (int t = 0; t < duration; t += 5) {
            add(flow, fraction, limit);
            fraction += rate * 5;
        }
    }
    void skip(int duration) { m_time += duration; }
    TimeLeftEstimator& estimator() { return m_estimator; }
    TimeLeft::Kind kind() const { return m_estimator.estimate().kind; }

private:
    TimeLeftEstimator m_estimator;
    long long m_time = 0;
};

constexpr double kTenPercentAnHour = -0.1 / 3600;

TEST(TimeLeftEstimatorTest, EstimatesAgainForTwoMinutesAfterAChangeOfFlowAWakeOrAGap) {
    struct Case {
        const char* name;
        std::function<void(Readings&, double&)> change;
    };
    const Case cases[] = {
        {"plugged in, charging", [](Readings& r, double& f) { r.run(ChargeFlow::Charging, f, 0.0002, 5); }},
        {"woke up", [](Readings& r, double&) { r.estimator().restart(); }},
        {"11 minutes without a reading", [](Readings& r, double&) { r.skip(660); }},
        {"the clock went back", [](Readings& r, double&) { r.skip(-3600); }},
    };
    for (const Case& c : cases) {
        Readings readings;
        double fraction = 0.8;
        readings.run(ChargeFlow::Discharging, fraction, kTenPercentAnHour, 300);
        ASSERT_EQ(readings.kind(), TimeLeft::Kind::ToEmpty) << c.name;
        c.change(readings, fraction);
        const ChargeFlow flow = c.name[0] == 'p' ? ChargeFlow::Charging : ChargeFlow::Discharging;
        const double rate = flow == ChargeFlow::Charging ? 0.0002 : kTenPercentAnHour;
        readings.run(flow, fraction, rate, 115);
        EXPECT_EQ(readings.kind(), TimeLeft::Kind::Estimating) << c.name;
        readings.run(flow, fraction, rate, 10);
        EXPECT_NE(readings.kind(), TimeLeft::Kind::Estimating) << c.name;
    }
}

TEST(TimeLeftEstimatorTest, TellsNothingWithoutAFlowARateOrRoomToCharge) {
    struct Case {
        const char* name;
        std::function<void(Readings&)> readings;
        TimeLeft::Kind kind;
    };
    const Case cases[] = {
        {"never read", [](Readings&) {}, TimeLeft::Kind::Nothing},
        {"plugged in, not charging", [](Readings& r) { double f = 0.8; r.run(ChargeFlow::None, f, 0, 600); },
         TimeLeft::Kind::Nothing},
        {"a charge that does not move for 30 minutes",
         [](Readings& r) { double f = 0.8; r.run(ChargeFlow::Discharging, f, 0, 1810); }, TimeLeft::Kind::Nothing},
        {"one step in 30 minutes: still estimating until then",
         [](Readings& r) {
             double f = 0.8;
             r.run(ChargeFlow::Discharging, f, 0, 300);
             f = 0.79;
             r.run(ChargeFlow::Discharging, f, 0, 1495);
         },
         TimeLeft::Kind::Estimating},
        {"a charge rising on battery (a recalibration)",
         [](Readings& r) { double f = 0.5; r.run(ChargeFlow::Discharging, f, 0.0001, 300); }, TimeLeft::Kind::Nothing},
        {"more than 24 hours on battery at this rate",
         [](Readings& r) { double f = 0.9; r.run(ChargeFlow::Discharging, f, -0.03 / 3600, 300); },
         TimeLeft::Kind::Nothing},
        {"charging above its limit charges to full",
         [](Readings& r) { double f = 0.85; r.run(ChargeFlow::Charging, f, 0.0001, 300, 0.8); },
         TimeLeft::Kind::ToFull},
        {"charged to 100 % and still said to be charging",
         [](Readings& r) { double f = 0.98; r.run(ChargeFlow::Charging, f, 0.0002, 300); }, TimeLeft::Kind::Nothing},
    };
    for (const Case& c : cases) {
        Readings readings;
        c.readings(readings);
        EXPECT_EQ(readings.kind(), c.kind) << c.name;
    }
}

// Held at a limit or paused is no flow, hence no estimate; a battery forced to discharge with
// the charger connected runs down.
TEST(TimeLeftEstimatorTest, AHeldOrPausedChargeHasNoFlowAndAForcedDischargeRunsDown) {
    struct Case {
        const char* name;
        ChargeStatus status;
        std::int64_t behaviour;
        ChargeFlow flow;
    };
    const Case cases[] = {
        {"held at the limit", ChargeStatus::NotCharging, 0, ChargeFlow::None},
        {"paused", ChargeStatus::NotCharging, 1, ChargeFlow::None},
        {"forced to discharge", ChargeStatus::Discharging, 2, ChargeFlow::Discharging},
        {"told to discharge, but not yet doing it", ChargeStatus::NotCharging, 2, ChargeFlow::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BatteryRecord record = testBattery(Installed | Charger, 80, 100);
        record.set(kChargeStatusKey, static_cast<std::int64_t>(c.status));
        record.set(kChargeLimitKey, 80);
        record.set(kChargeBehaviourKey, c.behaviour);
        const BatteryReading reading(BatteryPowerInfo(record, std::nullopt));
        EXPECT_EQ(chargeReadingOf(reading, kStart).flow, c.flow);
    }
}

// A battery of 50 Wh drawn at 10 W for 20 minutes, reporting `watts` and `fullWh`: the
// estimate follows the power where it agrees with the charge, and the charge where not.
TEST(TimeLeftEstimatorTest, FollowsThePowerOnlyWhereTheChargeAgrees) {
    struct Case {
        const char* name;
        double watts;
        std::optional<double> fullWh;
        double expectedWatts; // what the estimate's rate must be
    };
    const Case cases[] = {
        {"the power, a fifth off the charge's slope", 12.0, 50.0, 12.0},
        {"milliwatts read as watts", 10000.0, 50.0, 10.0},
        {"a power stuck far below", 2.0, 50.0, 10.0},
        {"no energy when full to turn the power into charge", 30.0, std::nullopt, 10.0},
    };
    for (const Case& c : cases) {
        TimeLeftEstimator estimator;
        double energy = 45.0;
        for (int t = 0; t <= 1200; t += 5) {
            ChargeReading reading{kStart + seconds(t), ChargeFlow::Discharging, energy / kCapacityWh};
            reading.powerW = c.watts;
            reading.energyFullWh = c.fullWh;
            estimator.addReading(reading);
            energy -= 10.0 * 5 / 3600;
        }
        const TimeLeft left = estimator.estimate();
        ASSERT_EQ(left.kind, TimeLeft::Kind::ToEmpty) << c.name;
        EXPECT_NEAR(static_cast<double>(left.duration.count()), energy / c.expectedWatts * 3600,
                    0.03 * energy / c.expectedWatts * 3600)
            << c.name;
    }
}

TEST(TimeLeftEstimatorTest, AChargeThatStopsMovingLengthensTheEstimateGradually) {
    Readings readings;
    double fraction = 0.5;
    readings.run(ChargeFlow::Discharging, fraction, kTenPercentAnHour, 600);
    const std::chrono::seconds moving = readings.estimator().estimate().duration;
    EXPECT_NEAR(static_cast<double>(moving.count()), 0.5 / 0.1 * 3600, 0.05 * 5 * 3600);
    // The charge stops at one value: after a while the rate must be below what was seen.
    double previous = static_cast<double>(moving.count());
    for (int poll = 0; poll < 120; ++poll) {
        readings.add(ChargeFlow::Discharging, fraction);
        const TimeLeft left = readings.estimator().estimate();
        if (left.kind != TimeLeft::Kind::ToEmpty)
            break;
        const double now = static_cast<double>(left.duration.count());
        EXPECT_LT(std::abs(now - previous) / previous, 0.10) << "poll " << poll;
        previous = now;
    }
    EXPECT_GT(previous, 2.0 * static_cast<double>(moving.count()));
}

} // namespace
} // namespace voltaro
