#pragma once

#include "PeripheralListener.h"
#include "PeripheralSource.h"
#include "battery/ReadingListener.h"

#include <vector>

namespace voltaro {

// The peripheral batteries from every source in one list. The kernel's are read along with
// the controller's own readings (the polls and the kernel's power-supply messages), so they
// add no timer and no wake-up; Bluetooth devices are pushed in as their daemon reports them.
// The listeners hear of the list only when it changed.
class PeripheralMonitor final : public ReadingListener {
public:
    PeripheralMonitor(PeripheralSource& kernel, std::vector<PeripheralListener*> listeners);

    void batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) override;
    // The Bluetooth devices with a battery, as now known.
    void bluetoothChanged(PeripheralList peripherals);

    const PeripheralList& peripherals() const { return m_merged; }

private:
    void publish();

    PeripheralSource& m_kernel;
    std::vector<PeripheralListener*> m_listeners;
    PeripheralList m_fromKernel;
    PeripheralList m_fromBluetooth;
    PeripheralList m_merged;
};

} // namespace voltaro
