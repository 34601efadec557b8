#include "PeripheralWarnings.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

namespace voltaro {

namespace {

constexpr TranslatableText kMouseTitle = VOLTARO_TRANSLATABLE("PeripheralWarnings", "Mouse battery low");
constexpr TranslatableText kKeyboardTitle = VOLTARO_TRANSLATABLE("PeripheralWarnings", "Keyboard battery low");
constexpr TranslatableText kHeadsetTitle = VOLTARO_TRANSLATABLE("PeripheralWarnings", "Headset battery low");
//: A device of no known kind: not the laptop's battery.
constexpr TranslatableText kDeviceTitle = VOLTARO_TRANSLATABLE("PeripheralWarnings", "Device battery low");
//: %1: the device's name ("MX Master 3"); %2: its charge in percent; "%%" is a percent sign.
constexpr TranslatableText kBody = VOLTARO_TRANSLATABLE("PeripheralWarnings", "%1 has %2%% left");

constexpr const char* kWarningCategory = "device.warning";

TranslatableText titleOf(SupplyKind kind) {
    switch (kind) {
    case SupplyKind::Mouse:
        return kMouseTitle;
    case SupplyKind::Keyboard:
        return kKeyboardTitle;
    case SupplyKind::Headset:
        return kHeadsetTitle;
    case SupplyKind::LaptopBattery:
    case SupplyKind::Other:
        break;
    }
    return kDeviceTitle;
}

} // namespace

PeripheralWarnings::PeripheralWarnings(WarningNotifier& notifier, const WarningSettings& settings)
    : m_notifier(notifier), m_enabled(settings.peripheralWarnings) {}

void PeripheralWarnings::setSettings(const WarningSettings& settings) {
    m_enabled = settings.peripheralWarnings;
    if (!m_enabled)
        m_notifier.close(NoticeSlot::Peripheral);
}

void PeripheralWarnings::peripheralsChanged(const PeripheralList& peripherals) {
    for (const PeripheralBattery& peripheral : peripherals) {
        const auto warned = m_warned.find(peripheral.identity);
        if (warned != m_warned.end()) {
            if (peripheral.charging || peripheral.percent >= kLevel + kRearmMargin)
                m_warned.erase(warned);
            continue;
        }
        if (peripheral.charging || peripheral.percent > kLevel)
            continue;
        // Armed and at the level: one warning, also while the notices are off, so that turning
        // them on later does not bring up an old discharge.
        m_warned.insert(peripheral.identity);
        if (!m_enabled)
            continue;
        Notice notice;
        notice.title = translatedText(titleOf(peripheral.kind));
        notice.body = fillTemplate(translatedText(kBody), {peripheral.name, localizedNumber(peripheral.percent)});
        notice.category = kWarningCategory;
        m_notifier.show(NoticeSlot::Peripheral, notice);
    }
}

} // namespace voltaro
