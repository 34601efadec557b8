#pragma once

#include "WarningNotifier.h"
#include "WarningSettings.h"
#include "peripherals/PeripheralListener.h"

#include <string>
#include <unordered_set>

namespace voltaro {

// Warns when a mouse, keyboard or headset runs low: "Mouse battery low" with "MX Master 3 has
// 9% left", once per discharge when it falls to kLevel. A device is armed again when it
// charges or rises kRearmMargin points above the level. Devices are told apart by identity,
// so one that reconnects under a new kernel name is still the device that has been warned
// about. No sound and no critical action; one notice at a time, the latest device's. The
// preference turns the notices off.
class PeripheralWarnings final : public PeripheralListener {
public:
    static constexpr int kLevel = 10;
    static constexpr int kRearmMargin = 3;

    PeripheralWarnings(WarningNotifier& notifier, const WarningSettings& settings);

    void peripheralsChanged(const PeripheralList& peripherals) override;
    void setSettings(const WarningSettings& settings);

private:
    WarningNotifier& m_notifier;
    bool m_enabled;
    // Identities warned about and not armed again since.
    std::unordered_set<std::string> m_warned;
};

} // namespace voltaro
