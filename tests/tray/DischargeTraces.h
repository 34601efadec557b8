#pragma once

#include "tray/TimeLeftEstimator.h"

#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// One 5 s poll of a recorded discharge, as the estimator would have read it.
struct ReplayPoll {
    double awake = 0;      // seconds on battery since the start, suspends left out
    double left = 0;       // seconds on battery until the end of the record, where it died
    bool woke = false;     // the first poll after a suspend
    ChargeReading reading; // a 10 mWh gauge, and the power the system reported if it did
    // The power a status bar divides the energy by: the one reported, or where none was the
    // drop of energy between the last two lines of the log.
    std::optional<double> naivePowerW;
};

struct RecordedDischarge {
    std::string name;
    std::vector<ReplayPoll> polls;
};

// The real discharges in `folder` (tests/data/discharge-traces): each run of the test
// harness's JSON lines files, and each stretch of the energy log that runs for an hour or more
// down to 5 % or less. Whole percents are turned into energy along a straight line between
// the moments the percent changed; a pause of more than 150 s between lines is a suspend.
std::vector<RecordedDischarge> recordedDischarges(const std::string& folder);

} // namespace voltaro
