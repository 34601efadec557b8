#pragma once

#include "TimeLeftEstimator.h"
#include "TrayLine.h"
#include "battery/BatteryReading.h"
#include "peripherals/PeripheralBattery.h"
#include "history/SleepDrain.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// What the tray shows beside the laptop's battery.
struct TrayExtras {
    std::optional<SleepDrain> lastSleep; // the last sleep judged, after the laptop's readings
    PeripheralList peripherals;          // after a separator, one line each
    bool keptAwake = false;              // a line of the tooltip says so

    bool operator==(const TrayExtras&) const = default;
};

// Every line of the tray's menu and its tooltip, built in this one place.
//
// The menu starts with the dock lines: the time on battery (with a separator after it) while
// running on battery, then the charge, voltage and amperage, or "No Battery Installed!"; these
// keep one number format in every language. The readings follow: the time left ("About 2 h
// 10 min left", "About 45 min to full", "Estimating time left…", or in its place "Plugged in,
// held at 80%" while the charger holds the battery at its limit), the power, the health and
// the charge limit, each only when there is something to tell, and the last sleep's cost. A line
// whose data the kernel did not give, or gave garbled, is left out, never shown as 0. The
// peripherals' batteries come last, after a separator, one line each ("Mouse (MX Master 3): 40%").
class TrayLines {
public:
    // The tooltip names a peripheral below this charge.
    static constexpr std::int32_t kLowPeripheralPercent = 20;

    // The dock lines for a reading and the time on battery in seconds (-1 off battery);
    // nothing without battery information.
    static std::optional<std::vector<TrayLine>> dockLines(const std::optional<BatteryReading>& reading,
                                                          std::int32_t runningTime);
    // The dock lines, then the readings and the last sleep, then the peripherals.
    static std::optional<std::vector<TrayLine>> menuLines(const std::optional<BatteryReading>& reading,
                                                          std::int32_t runningTime, const TimeLeft& timeLeft,
                                                          const TrayExtras& extras = {});
    // "Voltaro — 45%, about 2 h 10 min left", or less when less is known; then a line for each
    // peripheral below kLowPeripheralPercent ("Mouse (MX Master 3): 9%"), and one while Keep
    // Awake is on.
    static std::string toolTip(const std::optional<BatteryReading>& reading, const TimeLeft& timeLeft,
                               const TrayExtras& extras = {});

    // "Mouse (MX Master 3)", or the name alone for a device of no known kind.
    static std::string peripheralLabel(const PeripheralBattery& peripheral);
    // "Mouse (MX Master 3): 40%".
    static std::string peripheralLine(const PeripheralBattery& peripheral);

    // The time left as a phrase for a sentence: "about 2 h 10 min left", "about 45 min to full"
    // or "estimating…"; nothing when there is nothing to tell.
    static std::optional<std::string> timeLeftPhrase(const TimeLeft& timeLeft);
    // "Power: 12.3 W": what the battery gives or takes.
    static std::optional<std::string> powerLine(const BatteryReading& reading);
    // "Health: 87% (412 cycles)", with the charge cycles where the kernel counts them.
    static std::optional<std::string> healthLine(const BatteryReading& reading);
    // "Charge limit: 80%", with where charging starts again where the kernel tells; nothing
    // without a limit below 100.
    static std::optional<std::string> chargeLimitLine(const BatteryReading& reading);
    // "Last sleep: 7 h 12 min, −4% (0.6%/h)": after the laptop's readings, once a sleep was judged.
    static std::string sleepLine(const SleepDrain& drain);
};

// A sleep's loss: "4%" from one percent up, "0.4%" below; a charge gained is negative.
std::string percentLostText(double percentLost);
// "0.6%/h", one decimal.
std::string percentPerHourText(double percentPerHour);

// "2 h 10 min", "45 min": to the nearest minute, at least one.
std::string durationText(std::chrono::seconds duration);

} // namespace voltaro
