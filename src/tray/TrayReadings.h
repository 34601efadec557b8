#pragma once

#include "StatusDisplay.h"
#include "TimeLeftEstimator.h"
#include "battery/PowerService.h"
#include "battery/ReadingListener.h"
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
// The peripherals' lines come with the peripherals' list, which changes only when one of them
// does.
class TrayReadings final : public ReadingListener, public PeripheralListener {
public:
    TrayReadings(PowerService& powerService, StatusDisplay& display);

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;
    void peripheralsChanged(const PeripheralList& peripherals) override;

    // The menu's lines from a fresh reading, for a menu about to open.
    std::optional<std::vector<TrayLine>> freshMenu();

    // The time left as a phrase for a sentence (the battery warnings): "about 2 h 10 min left"
    // or "about 45 min to full"; nothing while there is no estimate yet (a warning then says
    // only what is known, and is updated when the estimate comes) and nothing when there is
    // nothing to tell.
    std::optional<std::string> timeLeftText() const;

    // Keep Awake was turned on or off: the tooltip says so.
    void setKeptAwake(bool on);

private:
    // What the lines show; equal values give equal lines.
    struct Shown {
        std::optional<BatteryReading> reading;
        std::int32_t runningMinutes = -1;
        TimeLeft timeLeft;
        bool keptAwake = false;
        PeripheralList peripherals;

        bool operator==(const Shown&) const = default;
    };

    void show(Shown shown);

    PowerService& m_powerService;
    StatusDisplay& m_display;
    TimeLeftEstimator m_estimator;
    std::int32_t m_runningTime = -1;
    PeripheralList m_peripherals;
    std::optional<Shown> m_shown;
    bool m_keptAwake = false;
};

} // namespace voltaro
