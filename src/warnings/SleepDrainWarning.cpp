#include "SleepDrainWarning.h"

#include "WarningSettings.h"
#include "history/SleepDrain.h"
#include "support/TextTemplate.h"
#include "support/Translation.h"
#include "tray/TrayLines.h"

#include <chrono>
#include <cmath>

namespace voltaro {

namespace {

constexpr TranslatableText kTitle = VOLTARO_TRANSLATABLE("SleepDrainWarning", "Battery drained while asleep");
//: %1: the charge lost ("14%"), %2: how long the laptop slept ("7 h"), %3: the loss per hour
//: ("2.0%/h"), %4: the kernel's name of the sleep mode ("s2idle" or "deep"), as it is.
constexpr TranslatableText kDrainWithMode = VOLTARO_TRANSLATABLE(
    "SleepDrainWarning", "Lost %1 in %2 asleep (%3) — this laptop's sleep may be broken (%4)");
//: %1: the charge lost ("14%"), %2: how long the laptop slept ("7 h"), %3: the loss per hour ("2.0%/h").
constexpr TranslatableText kDrain =
    VOLTARO_TRANSLATABLE("SleepDrainWarning", "Lost %1 in %2 asleep (%3) — this laptop's sleep may be broken");

} // namespace

SleepDrainWarning::SleepDrainWarning(const Preferences& preferences, WarningNotifier& notifier)
    : m_preferences(preferences), m_notifier(notifier) {}

void SleepDrainWarning::sleepKept(const HistorySleep& sleep, bool justWoken) {
    if (!justWoken || !WarningSettings::read(m_preferences).sleepDrainWarning)
        return;
    const std::optional<SleepDrain> drain = sleepDrainOf(sleep);
    // The rate as shown, to a tenth: a notice never says "(2.0%/h)" of a drain it let pass, nor
    // is one withheld that would say it.
    if (!drain || std::round(drain->percentPerHour * 10.0) < kBrokenPercentPerHour * 10.0)
        return;
    const std::string lost = percentLostText(drain->percentLost);
    const std::string duration = durationText(std::chrono::seconds(drain->seconds));
    const std::string rate = percentPerHourText(drain->percentPerHour);
    Notice notice;
    notice.title = translatedText(kTitle);
    switch (sleep.mode) {
    case SleepMode::S2Idle:
        notice.body = fillTemplate(translatedText(kDrainWithMode), {lost, duration, rate, "s2idle"});
        break;
    case SleepMode::Deep:
        notice.body = fillTemplate(translatedText(kDrainWithMode), {lost, duration, rate, "deep"});
        break;
    case SleepMode::Unknown:
        notice.body = fillTemplate(translatedText(kDrain), {lost, duration, rate});
        break;
    }
    notice.category = "device.warning";
    m_notifier.show(NoticeSlot::Sleep, notice);
}

} // namespace voltaro
