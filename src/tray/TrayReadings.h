#pragma once

#include "StatusDisplay.h"
#include "TimeLeftEstimator.h"
#include "battery/PowerService.h"
#include "battery/ReadingListener.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Keeps the tray's menu and tooltip current with every reading the controller acts on (each
// poll, each read after a kernel message, the launch and a wake), so a desktop that reads the
// menu before it ever opens it sees the whole menu as it is now. The lines are rebuilt only
// when something they show has changed: a steady battery costs the tray nothing per poll.
class TrayReadings final : public ReadingListener {
public:
    TrayReadings(PowerService& powerService, StatusDisplay& display);

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;

    // The menu's lines from a fresh reading, for a menu about to open.
    std::optional<std::vector<TrayLine>> freshMenu();

    // The time left as a phrase for a sentence (the battery warnings): "about 2 h 10 min left"
    // or "about 45 min to full"; nothing while there is no estimate yet (a warning then says
    // only what is known, and is updated when the estimate comes) and nothing when there is
    // nothing to tell.
    std::optional<std::string> timeLeftText() const;
    // The estimate as of the last reading.
    TimeLeft timeLeft() const { return m_estimator.estimate(); }

private:
    // What the lines show; equal values give equal lines.
    struct Shown {
        std::optional<BatteryReading> reading;
        std::int32_t runningMinutes = -1;
        TimeLeft timeLeft;

        bool operator==(const Shown&) const = default;
    };

    PowerService& m_powerService;
    StatusDisplay& m_display;
    TimeLeftEstimator m_estimator;
    std::int32_t m_runningTime = -1;
    std::optional<Shown> m_shown;
};

} // namespace voltaro
