/*
 * Drives a PeripheralMonitor with a scripted kernel source and two recording listeners. It checks
 * when the kernel source is read and when the listeners hear a new merged list.
 */
#include "peripherals/PeripheralMonitor.h"

#include "testing/ScriptedPeripheralSource.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

// Each batteryRead reads the kernel source once, and bluetoothChanged replaces the Bluetooth part.
// Listeners hear only a merged list that differs from the last one told, so the second read of the
// same mouse adds nothing.
TEST(PeripheralMonitorTest, ReadsTheKernelsAtEachReadingMergesBluetoothAndTellsOnlyChanges) {
    ScriptedPeripheralSource kernel;
    RecordingPeripheralListener first;
    RecordingPeripheralListener second;
    PeripheralMonitor monitor(kernel, {&first, &second});
    const PeripheralBattery mouse{"serial:M/1", SupplyKind::Mouse, "MX Master 3", 40, false};
    const PeripheralBattery headset{"mac:aa", SupplyKind::Headset, "WH-1000XM4", 80, false};

    // Nothing anywhere: read, nothing told.
    monitor.batteryRead(std::nullopt, {});
    // An empty result equals the empty starting list, so no listener is called.
    EXPECT_EQ(kernel.reads, 1);
    EXPECT_TRUE(first.lists.empty());

    kernel.answer = {mouse};
    monitor.batteryRead(std::nullopt, {});
    monitor.batteryRead(std::nullopt, {});
    monitor.bluetoothChanged({headset});
    EXPECT_EQ(first.lists, (std::vector<PeripheralList>{{mouse}, {mouse, headset}}));
    EXPECT_EQ(second.lists, first.lists);

    PeripheralBattery lower = mouse;
    lower.percent = 39;
    kernel.answer = {lower};
    monitor.batteryRead(std::nullopt, {});
    kernel.answer = {};
    monitor.bluetoothChanged({});
    monitor.batteryRead(std::nullopt, {});
    // The final empty list is told because it differs from the previous one, which held only the
    // lowered mouse.
    EXPECT_EQ(first.lists, (std::vector<PeripheralList>{{mouse}, {mouse, headset}, {lower, headset}, {lower}, {}}));
    EXPECT_TRUE(monitor.peripherals().empty());
}

} // namespace
} // namespace voltaro
