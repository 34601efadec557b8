#pragma once

#include "time/Timer.h"
#include "PowerActions.h"
#include "battery/PowerService.h"
#include "battery/ReadingListener.h"
#include "WarningNotifier.h"
#include "WarningSettings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace voltaro {

// What the warnings talk to.
struct WarningServices {
    PowerService& powerService; // for the one reading right before the critical action
    TimerFactory& timerFactory; // for the countdown
    WarningNotifier& notifier;
    PowerActions& powerActions;
};

// Warns before the battery runs flat, from the controller's own readings: those of the polls
// and of the kernel's power-supply messages, so that watching the battery costs no read and no
// wake-up of its own, and a charger plugged in stops a countdown at once.
//
// While on battery, a charge at or below the warning level shows "Battery low", at or below
// the critical level "Battery critically low" in the same place (the critical one replaces
// the low one). Each level warns once per crossing: it is armed again only when the charger
// is plugged in (or the battery removed) or the charge has risen 3 points above it. Plugging
// the charger closes the warning. The charge is that of all installed batteries together, so
// one flat battery of two does not warn while the other is full.
//
// The warning tells the charge and, once there is an estimate, the time left ("Charge: 9% —
// about 25 min left"); a warning raised while the estimate is not ready says only the charge
// and is updated in place, silently, when the estimate comes.
//
// With a critical action set, the critical warning counts down (60 s); then the battery is
// read once more and the action taken only if it still runs on battery at or below the
// critical level. The charger, Cancel, or a change of the action stops the countdown; Cancel
// also closes the warning. A failed action is told in a notice of its own. There is never
// more than one countdown, and none while the charger is connected.
//
// A wake from sleep starts a running countdown over. Otherwise a wake arms both levels again
// and looks at the wake's reading at once: a machine that wakes on battery at or below the
// critical level (after the critical action, say) warns again and, with an action set,
// counts down again; below the warning level only, it warns again. After a Cancel there is
// no further countdown, wake or not, until the charge has been above the critical level or
// the charger plugged in; the warning itself still comes.
//
// With the reminder on, plugged in at or above the reminder level shows a reminder to unplug,
// once per charge; unplugging closes it.
class BatteryWarnings final : public ReadingListener {
public:
    static constexpr std::chrono::seconds kCountdown{60};
    static constexpr int kRearmMargin = 3;
    // The estimated time left ("about 2 h 10 min left"), or nothing while there is none.
    using TimeLeftText = std::function<std::optional<std::string>()>;

    // The countdown a setting asks for, in whole seconds from 1 to 3600; anything else (unset,
    // empty, not a plain number) gives the default 60 s.
    static std::chrono::seconds countdownFromText(const char* text);

    BatteryWarnings(const WarningServices& services, const WarningSettings& settings,
                    std::chrono::seconds countdown = kCountdown, TimeLeftText timeLeft = {});
    ~BatteryWarnings() override;

    // A reading the controller acted on: polls and power-supply messages are looked at, a wake
    // starts over and then looks at its reading; the launch's reading waits for the first
    // poll, right after it.
    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;
    // One reading of the battery.
    void batteryPolled(const BatteryReading& reading);
    // The system has woken up: a running countdown starts over, else both levels are armed
    // again for the next reading.
    void systemDidWake();

    // New settings take effect from the next poll; an action changed during the countdown
    // stops it.
    void setSettings(const WarningSettings& settings);
    const WarningSettings& settings() const { return m_settings; }
    // The person chose Cancel on the countdown: it stops and its notice closes.
    void cancelCountdown();

    bool countingDown() const { return m_countdownTimer != nullptr; }
    // Seconds the countdown shows now; 0 when none runs.
    int secondsLeft() const { return countingDown() ? m_secondsLeft : 0; }

private:
    void showBatteryNotice(bool critical, int percentage, bool withSound);
    void startCountdown();
    void scheduleCountdownStep();
    void countdownStep();
    void countdownEnded();
    void stopCountdown();
    void closeBatteryNotice();
    void remindWhenCharged(int percentage);
    void closeReminder();

    WarningServices m_services;
    WarningSettings m_settings;
    std::chrono::seconds m_countdown;
    TimeLeftText m_timeLeft;

    bool m_lowNotified = false;
    bool m_criticalNotified = false;
    // Cancel was chosen: no countdown until the charge has been above the critical level or
    // the charger plugged in.
    bool m_countdownCancelled = false;
    bool m_batteryNoticeShown = false;
    bool m_batteryNoticeCritical = false;
    // The notice on screen tells the time left; one that does not is updated when it comes.
    bool m_noticeHasTimeLeft = false;
    int m_lastPercentage = 0;
    bool m_reminderArmed = true;
    bool m_reminderShown = false;
    std::unique_ptr<Timer> m_countdownTimer;
    int m_secondsLeft = 0;
    // Callbacks from the power manager check this is still alive.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace voltaro
