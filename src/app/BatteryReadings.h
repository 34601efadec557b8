#pragma once

#include "AppController.h"
#include "Clock.h"
#include "PowerService.h"
#include "ReadingListener.h"
#include "StatusDisplay.h"
#include "TimeLeftEstimator.h"

#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Keeps the tray's menu and tooltip current with every reading the controller acts on (each
// poll, each read after a kernel message, the launch and a wake), so a desktop that reads the
// menu before it ever opens it sees the whole menu as it is now.
//
// The menu's readings are the controller's dock menu, unchanged, followed by the time left
// ("About 2 h 10 min left", "About 45 min to full", "Estimating time left…"), the power and
// the health, each only when there is something to tell. The tooltip is "Voltaro — 45%,
// about 2 h 10 min left", or less when less is known.
class BatteryReadings final : public ReadingListener {
public:
    BatteryReadings(AppController& controller, PowerService& powerService, Clock& clock, StatusDisplay& display);

    void batteryRead(const std::optional<BatteryPowerInfo>& snapshot, ReadingCause cause) override;

    // The menu's readings from a fresh snapshot, for a menu about to open.
    std::optional<std::vector<DockMenuItem>> freshMenu();

    // The time left as a phrase for a sentence (the battery warnings): "about 2 h 10 min left"
    // or "about 45 min to full"; nothing while there is no estimate yet (a warning then says
    // only what is known, and is updated when the estimate comes) and nothing when there is
    // nothing to tell (no battery, full, plugged in and not charging, no change of charge).
    std::optional<std::string> timeLeftText() const;

private:
    std::optional<std::vector<DockMenuItem>> menuFor(const std::optional<BatteryPowerInfo>& snapshot) const;
    std::string toolTipFor(const std::optional<BatteryPowerInfo>& snapshot) const;

    AppController& m_controller;
    PowerService& m_powerService;
    Clock& m_clock;
    StatusDisplay& m_display;
    TimeLeftEstimator m_estimator;
};

// "2 h 10 min", "45 min": to the nearest minute, at least one.
std::string durationText(std::chrono::seconds duration);

} // namespace voltaro
