#pragma once

#include "StatusDisplay.h"
#include "TimeLeftEstimator.h"
#include "TrayLines.h"
#include "battery/PowerService.h"
#include "battery/ReadingListener.h"
#include "history/HistoryRecorder.h"
#include "peripherals/PeripheralListener.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Keeps the tray's menu and tooltip current with every reading the controller acts on (each
// poll, each read after a kernel message, the launch and a wake), so a desktop that reads the
// menu before it ever opens it sees the whole menu as it is now. The lines are rebuilt only
// when something they show has changed: a steady battery costs the tray nothing per poll.
//
// Beside the laptop's lines it shows the last sleep's cost (once a sleep of ten minutes or more
// was kept, at a wake or found in the history at launch) and the peripherals' batteries (whose
// list changes only when one of them does), and the tooltip says while Keep Awake is on.
class TrayReadings final : public ReadingListener, public PeripheralListener, public SleepListener {
public:
    TrayReadings(PowerService& powerService, StatusDisplay& display);

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;
    void peripheralsChanged(const PeripheralList& peripherals) override;
    void sleepKept(const HistorySleep& sleep, bool justWoken) override;

    // The menu's lines from a fresh reading, for a menu about to open.
    std::optional<std::vector<TrayLine>> freshMenu();

    // The time left as a phrase for a sentence (the battery warnings): "about 2 h 10 min left"
    // or "about 45 min to full"; nothing while there is no estimate yet (a warning then says
    // only what is known, and is updated when the estimate comes) and nothing when there is
    // nothing to tell.
    std::optional<std::string> timeLeftText() const;
    // The estimate as of the last reading.
    TimeLeft timeLeft() const { return m_estimator.estimate(); }

    // Keep Awake was turned on or off: the tooltip says so.
    void setKeptAwake(bool on);

private:
    // What the lines show; equal values give equal lines.
    struct Shown {
        std::optional<BatteryReading> reading;
        std::int32_t runningMinutes = -1;
        TimeLeft timeLeft;
        TrayExtras extras;

        bool operator==(const Shown&) const = default;
    };

    void show(Shown shown);
    // Shows the extras as they are now, once there is a reading to show them with.
    void extrasChanged();

    PowerService& m_powerService;
    StatusDisplay& m_display;
    TimeLeftEstimator m_estimator;
    std::int32_t m_runningTime = -1;
    TrayExtras m_extras;
    std::optional<Shown> m_shown;
};

} // namespace voltaro
