#pragma once

#include "WarningNotifier.h"
#include "history/HistoryRecorder.h"
#include "support/Preferences.h"

namespace voltaro {

// After a wake, a notice when the sleep (ten minutes or more) cost 2 % of the battery an hour
// or more: on a healthy laptop a night asleep costs a few percent, so such a drain points at a
// sleep that never reached its low-power state. Asked for by the "sleepDrainWarning"
// preference, on by default.
class SleepDrainWarning final : public SleepListener {
public:
    static constexpr double kBrokenPercentPerHour = 2.0;

    SleepDrainWarning(const Preferences& preferences, WarningNotifier& notifier);

    void sleepKept(const HistorySleep& sleep, bool justWoken) override;

private:
    const Preferences& m_preferences;
    WarningNotifier& m_notifier;
};

} // namespace voltaro
