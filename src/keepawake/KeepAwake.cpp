/*
 * Drives the Keep Awake switch. setOn asks the SleepInhibitor for a hold and reports the state
 * through the Shown callback, and turnOff releases the hold. batteryRead turns the switch off,
 * with a notice, once a reading on battery is at or below the critical level. m_on is set before
 * the hold is answered, so the switch shows on at once and a later refusal turns it back off.
 */
#include "KeepAwake.h"

#include "support/Translation.h"

namespace voltaro {

namespace {

constexpr TranslatableText kReleasedTitle = VOLTARO_TRANSLATABLE("KeepAwake", "Keep Awake turned off");
//: The notice when the battery reaches the critical level while Keep Awake is on.
constexpr TranslatableText kReleasedBody = VOLTARO_TRANSLATABLE(
    "KeepAwake", "The battery is critically low: the computer may sleep again, so that the critical action and "
                 "closing the lid still work.");

} // namespace

KeepAwake::KeepAwake(SleepInhibitor& inhibitor, WarningNotifier& notifier, CriticalLevel criticalLevel, Shown shown)
    : m_inhibitor(inhibitor), m_notifier(notifier), m_criticalLevel(std::move(criticalLevel)),
      m_shown(std::move(shown)) {}

KeepAwake::~KeepAwake() {
    if (m_on)
        m_inhibitor.release();
}

void KeepAwake::setOn(bool on) {
    if (on == m_on)
        return;
    if (!on)
        return turnOff();
    m_on = true;
    m_shown(true);
    // The answer may come after this object is gone; the weak copy of m_lifetime expires with it,
    // so a late answer touches nothing, and !m_on ignores an answer that arrives after turnOff.
    m_inhibitor.acquire([this, alive = std::weak_ptr<int>(m_lifetime)](bool held) {
        if (alive.expired() || held || !m_on)
            return;
        m_on = false;
        m_shown(false);
    });
}

void KeepAwake::turnOff() {
    m_inhibitor.release();
    m_on = false;
    m_shown(false);
}

void KeepAwake::batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext&) {
    if (!m_on || !reading || !reading->onBattery() || !reading->combinedPercentage)
        return;
    // Equal counts as critical: with a level of 5, a reading of 5% turns it off and 6% does not.
    if (*reading->combinedPercentage > m_criticalLevel())
        return;
    turnOff();
    Notice notice;
    notice.title = translatedText(kReleasedTitle);
    notice.body = translatedText(kReleasedBody);
    notice.category = "device.warning";
    m_notifier.show(NoticeSlot::KeepAwake, notice);
}

} // namespace voltaro
