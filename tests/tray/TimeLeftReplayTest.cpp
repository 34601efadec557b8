#include "DischargeTraces.h"
#include "PreviousTimeLeftEstimator.h"
#include "tray/TimeLeftEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace voltaro {
namespace {

constexpr double kFirstCheckpoint = 600;
constexpr double kCheckpointEvery = 120;
constexpr double kSettling = 120;  // after a wake, every estimate but the naive one is settling
constexpr double kLeastLeft = 600; // closer to the end, a minute off is a large share
constexpr double kBigMove = 0.20;

// What one way of estimating showed at the checkpoints of a discharge.
struct Figures {
    std::vector<double> errors; // against the time really left; no estimate counts as 100 %
    int missing = 0;            // checkpoints without an estimate
    int moves = 0;              // pairs of checkpoints 2 minutes apart, both with an estimate
    int bigMoves = 0;           // of those, the ones that moved by more than 20 %

    void add(const Figures& other) {
        errors.insert(errors.end(), other.errors.begin(), other.errors.end());
        missing += other.missing;
        moves += other.moves;
        bigMoves += other.bigMoves;
    }
    double percentile(double share) const {
        if (errors.empty())
            return 0;
        std::vector<double> sorted = errors;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::max<std::size_t>(rank, 1) - 1];
    }
};

// A way of estimating: told each poll, asked at the checkpoints (seconds left, or nothing).
struct Way {
    std::function<void(const ReplayPoll&)> read;
    std::function<std::optional<double>()> secondsLeft;
};

template <typename Estimator> Way estimatorWay(Estimator& estimator) {
    return {[&](const ReplayPoll& poll) {
                if (poll.woke)
                    estimator.restart();
                estimator.addReading(poll.reading);
            },
            [&]() -> std::optional<double> {
                const TimeLeft left = estimator.estimate();
                if (left.kind != TimeLeft::Kind::ToEmpty)
                    return std::nullopt;
                return static_cast<double>(left.duration.count());
            }};
}

Way naiveWay(const ReplayPoll*& now) {
    return {[&](const ReplayPoll& poll) { now = &poll; },
            [&]() -> std::optional<double> {
                if (!now->naivePowerW || !now->reading.energyWh)
                    return std::nullopt;
                return *now->reading.energyWh / *now->naivePowerW * 3600;
            }};
}

// Feeds the discharge at 5 s steps and reads every 2 minutes of time on battery from minute
// 10 on, while 10 minutes or more are left and not within 2 minutes of a wake.
Figures replay(const RecordedDischarge& discharge, Way way) {
    Figures figures;
    double nextCheckpoint = kFirstCheckpoint;
    double lastWake = 0;
    double previous = -1; // none
    double previousAt = 0;
    for (const ReplayPoll& poll : discharge.polls) {
        if (poll.woke) {
            lastWake = poll.awake;
            previous = -1;
        }
        way.read(poll);
        if (poll.awake < nextCheckpoint)
            continue;
        while (nextCheckpoint <= poll.awake)
            nextCheckpoint += kCheckpointEvery;
        if (poll.awake - lastWake < kSettling && lastWake > 0)
            continue;
        if (poll.left < kLeastLeft)
            break;
        const std::optional<double> estimate = way.secondsLeft();
        if (!estimate) {
            figures.errors.push_back(1.0);
            ++figures.missing;
            previous = -1;
            continue;
        }
        figures.errors.push_back(std::abs(*estimate - poll.left) / poll.left);
        if (previous > 0) {
            const double expected = previous - (poll.awake - previousAt);
            ++figures.moves;
            if (std::abs(*estimate - expected) > kBigMove * previous)
                ++figures.bigMoves;
        }
        previous = *estimate;
        previousAt = poll.awake;
    }
    return figures;
}

void print(const char* name, const Figures& figures) {
    std::printf("    %-7s median %5.1f %%  90th %6.1f %%  moves > 20 %% %3d of %3d  no estimate %d\n", name,
                100 * figures.percentile(0.5), 100 * figures.percentile(0.9), figures.bigMoves, figures.moves,
                figures.missing);
}

// The seven real discharges, against the naive energy over power a status bar shows and
// against the estimator as it was before it read the power; the table goes to the output.
TEST(TimeLeftReplayTest, BeatsTheNaiveEstimateOnRealDischargesAndMovesLess) {
    const std::vector<RecordedDischarge> discharges =
        recordedDischarges(VOLTARO_TEST_DATA_DIR "/discharge-traces");
    ASSERT_EQ(discharges.size(), 7u);
    Figures ours;
    Figures naive;
    Figures before;
    for (const RecordedDischarge& discharge : discharges) {
        TimeLeftEstimator estimator;
        PreviousTimeLeftEstimator previous;
        const ReplayPoll* now = nullptr;
        const Figures o = replay(discharge, estimatorWay(estimator));
        const Figures n = replay(discharge, naiveWay(now));
        const Figures b = replay(discharge, estimatorWay(previous));
        std::printf("[ replay   ] %s: %zu checkpoints\n", discharge.name.c_str(), o.errors.size());
        print("ours", o);
        print("naive", n);
        print("before", b);
        ours.add(o);
        naive.add(n);
        before.add(b);
    }
    std::printf("[ replay   ] all seven: %zu checkpoints\n", ours.errors.size());
    print("ours", ours);
    print("naive", naive);
    print("before", before);
    EXPECT_LE(ours.percentile(0.5), 0.85 * naive.percentile(0.5));
    EXPECT_LE(ours.percentile(0.9), naive.percentile(0.9));
    EXPECT_LT(ours.bigMoves, naive.bigMoves);
}

} // namespace
} // namespace voltaro
