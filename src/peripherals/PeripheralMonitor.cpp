/*
 * Keeps the latest kernel and Bluetooth peripheral lists, merges them whenever either is replaced,
 * and tells each listener only when the merged list differs from the one last sent.
 */
#include "PeripheralMonitor.h"

#include <utility>

namespace voltaro {

PeripheralMonitor::PeripheralMonitor(PeripheralSource& kernel, std::vector<PeripheralListener*> listeners)
    : m_kernel(kernel), m_listeners(std::move(listeners)) {}

void PeripheralMonitor::batteryRead(const std::optional<BatteryReading>&, const ReadingContext&) {
    m_kernel.readPeripherals(m_fromKernel);
    publish();
}

void PeripheralMonitor::bluetoothChanged(PeripheralList peripherals) {
    m_fromBluetooth = std::move(peripherals);
    publish();
}

void PeripheralMonitor::publish() {
    // Nothing to merge is the usual case: it costs no allocation.
    if (m_fromKernel.empty() && m_fromBluetooth.empty() && m_merged.empty())
        return;
    // Including m_merged in the test above makes sure a list that has just emptied is still merged
    // and published once.
    PeripheralList merged = mergedPeripherals(m_fromKernel, m_fromBluetooth);
    if (merged == m_merged)
        return;
    m_merged = std::move(merged);
    for (PeripheralListener* listener : m_listeners)
        listener->peripheralsChanged(m_merged);
}

} // namespace voltaro
