#pragma once

#include "SleepInhibitor.h"
#include "battery/ReadingListener.h"
#include "warnings/WarningNotifier.h"

#include <functional>
#include <memory>

namespace voltaro {

// The tray's Keep Awake switch: while on, the system does not sleep when idle.
//
// Turning it on asks for the hold; a refusal turns it off again. It is let go when turned off
// and when the battery reaches the critical level on battery, with a notice saying so: the
// critical action and the closed lid must be able to put the machine to sleep. It starts off
// at every launch: nothing of it is stored.
class KeepAwake final : public ReadingListener {
public:
    // The critical level in percent, as the warnings' settings have it now.
    using CriticalLevel = std::function<int()>;
    // Whether the switch is on, each time that changes.
    using Shown = std::function<void(bool on)>;

    KeepAwake(SleepInhibitor& inhibitor, WarningNotifier& notifier, CriticalLevel criticalLevel, Shown shown);
    ~KeepAwake() override;

    void setOn(bool on);
    bool isOn() const { return m_on; }

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;

private:
    void turnOff();

    SleepInhibitor& m_inhibitor;
    WarningNotifier& m_notifier;
    CriticalLevel m_criticalLevel;
    Shown m_shown;
    bool m_on = false;
    // Answers of the inhibitor check this is still alive.
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace voltaro
