#include "BatteryWarnings.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

#include <algorithm>
#include <string_view>

namespace voltaro {

namespace {

// Every text a person reads, in one place, each a sentence with numbered placeholders.
constexpr TranslatableText kLowTitle = VOLTARO_TRANSLATABLE("BatteryWarnings", "Battery low");
constexpr TranslatableText kCriticalTitle = VOLTARO_TRANSLATABLE("BatteryWarnings", "Battery critically low");
//: %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kCharge = VOLTARO_TRANSLATABLE("BatteryWarnings", "Charge: %1%%");
//: %1: the charge ("Charge: 9%"), %2: the time left ("about 25 min left").
constexpr TranslatableText kChargeAndTimeLeft = VOLTARO_TRANSLATABLE("BatteryWarnings", "%1 — %2");
constexpr TranslatableText kPlugInNow = VOLTARO_TRANSLATABLE("BatteryWarnings", "Plug in the charger.");
constexpr TranslatableText kReminderTitle = VOLTARO_TRANSLATABLE("BatteryWarnings", "Battery charged");
//: %1: the charge in percent; "%%" is a percent sign.
constexpr TranslatableText kReminder =
    VOLTARO_TRANSLATABLE("BatteryWarnings", "Charged to %1%% — unplug to spare the battery");
//: %1: the system's own words, as it gives them.
constexpr TranslatableText kFailure = VOLTARO_TRANSLATABLE("BatteryWarnings", "The system refused: %1");

// What the countdown and a failure say, by action. The countdown's %1 is the seconds left.
struct ActionTexts {
    CriticalAction action;
    TranslatableText countdown;
    TranslatableText failureTitle;
};
constexpr ActionTexts kActionTexts[] = {
    {CriticalAction::Suspend,
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Suspending in %1 s — plug in the charger to cancel"),
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Could not suspend")},
    {CriticalAction::Hibernate,
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Hibernating in %1 s — plug in the charger to cancel"),
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Could not hibernate")},
    {CriticalAction::HybridSleep,
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Starting hybrid sleep in %1 s — plug in the charger to cancel"),
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Could not start hybrid sleep")},
    {CriticalAction::PowerOff,
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Powering off in %1 s — plug in the charger to cancel"),
     VOLTARO_TRANSLATABLE("BatteryWarnings", "Could not power off")},
};

const ActionTexts& textsOf(CriticalAction action) {
    for (const ActionTexts& texts : kActionTexts)
        if (texts.action == action)
            return texts;
    static constexpr ActionTexts kNone{CriticalAction::None, {"", ""}, {"", ""}};
    return kNone;
}

// The desktop's sound theme names these two for a battery that runs low.
constexpr const char* kLowSound = "battery-low";
constexpr const char* kCriticalSound = "battery-caution";
constexpr const char* kWarningCategory = "device.warning";
constexpr const char* kErrorCategory = "device.error";
constexpr const char* kDeviceCategory = "device";

} // namespace

std::chrono::seconds BatteryWarnings::countdownFromText(const char* text) {
    if (text == nullptr)
        return kCountdown;
    const std::string_view value(text);
    if (value.empty() || value.size() > 4 || value.find_first_not_of("0123456789") != std::string_view::npos)
        return kCountdown;
    int seconds = 0;
    for (const char digit : value)
        seconds = seconds * 10 + (digit - '0');
    return seconds >= 1 && seconds <= 3600 ? std::chrono::seconds(seconds) : kCountdown;
}

BatteryWarnings::BatteryWarnings(const WarningServices& services, const WarningSettings& settings,
                                 std::chrono::seconds countdown, TimeLeftText timeLeft)
    : m_services(services), m_settings(settings), m_countdown(std::max(countdown, std::chrono::seconds(1))),
      m_timeLeft(std::move(timeLeft)) {}

BatteryWarnings::~BatteryWarnings() = default;

void BatteryWarnings::batteryRead(const std::optional<BatteryReading>& reading, const ReadingContext& context) {
    switch (context.cause) {
    case ReadingCause::Poll:
    case ReadingCause::PowerSupplyEvent:
        if (reading)
            batteryPolled(*reading);
        break;
    case ReadingCause::Wake:
        systemDidWake();
        // Within this reading, not the next poll's: the machine may have woken for moments.
        if (reading)
            batteryPolled(*reading);
        break;
    case ReadingCause::Launch:
        break;
    }
}

void BatteryWarnings::batteryPolled(const BatteryReading& reading) {
    const std::optional<int> percentage = reading.combinedPercentage;
    if (!percentage) {
        // No battery (or none that reads): nothing to warn about; a battery put in later
        // starts afresh.
        closeBatteryNotice();
        closeReminder();
        m_lowNotified = m_criticalNotified = m_countdownCancelled = false;
        m_reminderArmed = true;
        return;
    }
    m_lastPercentage = *percentage;

    if (reading.chargerConnected) {
        closeBatteryNotice();
        m_lowNotified = m_criticalNotified = m_countdownCancelled = false;
        remindWhenCharged(*percentage);
        return;
    }
    if (*percentage > m_settings.criticalLevel)
        m_countdownCancelled = false;

    closeReminder();
    m_reminderArmed = true;
    if (m_criticalNotified && *percentage >= m_settings.criticalLevel + kRearmMargin)
        m_criticalNotified = false;
    if (m_lowNotified && *percentage >= m_settings.warningLevel + kRearmMargin)
        m_lowNotified = false;

    if (*percentage <= m_settings.criticalLevel && !m_criticalNotified) {
        // Reaching the critical level passes the warning level too: one notice, not two.
        m_criticalNotified = m_lowNotified = true;
        if (m_settings.criticalAction != CriticalAction::None && !countingDown() && !m_countdownCancelled)
            startCountdown();
        else
            showBatteryNotice(true, *percentage, true);
    } else if (*percentage <= m_settings.warningLevel && !m_lowNotified) {
        m_lowNotified = true;
        showBatteryNotice(false, *percentage, true);
    } else if (m_batteryNoticeShown && !m_noticeHasTimeLeft && !countingDown() && m_timeLeft && m_timeLeft()) {
        // The estimate has come since the notice: the same notice, now with the time left.
        showBatteryNotice(m_batteryNoticeCritical, m_lastPercentage, false);
    }
}

void BatteryWarnings::systemDidWake() {
    // The machine slept through part of the countdown: the person gets all of it again.
    if (countingDown()) {
        startCountdown();
        return;
    }
    // The machine may have slept through the critical action, or been put to sleep by the
    // person, at a charge that still warns: the next reading warns again, and counts down
    // again where it should.
    m_lowNotified = m_criticalNotified = false;
}

void BatteryWarnings::setSettings(const WarningSettings& settings) {
    const bool actionChanged = settings.criticalAction != m_settings.criticalAction;
    m_settings = settings;
    if (actionChanged && countingDown()) {
        stopCountdown();
        showBatteryNotice(true, m_lastPercentage, false);
    }
    if (!m_settings.chargeReminder)
        closeReminder();
}

void BatteryWarnings::cancelCountdown() {
    if (!countingDown())
        return;
    // Not every desktop closes a notice whose button was chosen, and one left on screen would
    // go on telling of a countdown that has stopped. The warning itself was given.
    m_countdownCancelled = true;
    closeBatteryNotice();
}

void BatteryWarnings::showBatteryNotice(bool critical, int percentage, bool withSound) {
    Notice notice;
    notice.title = translatedText(critical ? kCriticalTitle : kLowTitle);
    notice.body = fillTemplate(translatedText(kCharge), {localizedNumber(percentage)});
    m_noticeHasTimeLeft = false;
    if (m_timeLeft)
        if (const std::optional<std::string> timeLeft = m_timeLeft()) {
            notice.body = fillTemplate(translatedText(kChargeAndTimeLeft), {notice.body, *timeLeft});
            m_noticeHasTimeLeft = true;
        }
    if (countingDown()) {
        notice.body += '\n';
        notice.body += fillTemplate(translatedText(textsOf(m_settings.criticalAction).countdown),
                                    {localizedNumber(m_secondsLeft)});
        notice.cancelable = true;
    } else if (critical) {
        notice.body += '\n';
        notice.body += translatedText(kPlugInNow);
    }
    notice.urgency = critical ? NoticeUrgency::Critical : NoticeUrgency::Normal;
    notice.category = critical ? kErrorCategory : kWarningCategory;
    if (withSound)
        notice.soundName = critical ? kCriticalSound : kLowSound;
    m_services.notifier.show(NoticeSlot::Battery, notice);
    m_batteryNoticeShown = true;
    m_batteryNoticeCritical = critical;
}

void BatteryWarnings::startCountdown() {
    const bool restarted = countingDown();
    m_secondsLeft = static_cast<int>(m_countdown.count());
    scheduleCountdownStep();
    showBatteryNotice(true, m_lastPercentage, !restarted);
}

void BatteryWarnings::scheduleCountdownStep() {
    // The notice shows the seconds left in steps of ten, and each of the last ten.
    const int next = m_secondsLeft > 10 ? (m_secondsLeft - 1) / 10 * 10 : m_secondsLeft - 1;
    const std::chrono::seconds step(m_secondsLeft - next);
    m_countdownTimer = m_services.timerFactory.singleShotTimer(step, [this, next] {
        m_secondsLeft = next;
        countdownStep();
    });
    if (!m_countdownTimer) {
        // Without a timer there is no countdown to cancel: nothing is done behind the
        // person's back.
        m_secondsLeft = 0;
    }
}

void BatteryWarnings::countdownStep() {
    if (m_secondsLeft > 0) {
        scheduleCountdownStep();
        if (countingDown())
            showBatteryNotice(true, m_lastPercentage, false);
        return;
    }
    countdownEnded();
}

void BatteryWarnings::countdownEnded() {
    m_countdownTimer.reset();
    // The last poll may be 5 s old: the charger may be in by now.
    const std::optional<BatteryReading> reading = readBatteries(m_services.powerService);
    if (!reading) {
        // Nothing to go by: no action, and the notice stops counting.
        showBatteryNotice(true, m_lastPercentage, false);
        return;
    }
    const std::optional<int> percentage = reading->combinedPercentage;
    if (!percentage || !reading->onBattery()) {
        closeBatteryNotice(); // the charger is in, or no battery is left to warn about
        return;
    }
    m_lastPercentage = *percentage;
    showBatteryNotice(true, *percentage, false);
    if (*percentage > m_settings.criticalLevel)
        return;
    const CriticalAction action = m_settings.criticalAction;
    m_services.powerActions.perform(
        action, [this, action, alive = std::weak_ptr<int>(m_lifetime)](std::optional<std::string> failure) {
            if (!failure || alive.expired())
                return;
            Notice notice;
            notice.title = translatedText(textsOf(action).failureTitle);
            notice.body = fillTemplate(translatedText(kFailure), {*failure});
            notice.urgency = NoticeUrgency::Critical;
            notice.category = kErrorCategory;
            m_services.notifier.show(NoticeSlot::Failure, notice);
        });
}

void BatteryWarnings::stopCountdown() {
    if (m_countdownTimer) {
        m_countdownTimer->invalidate();
        m_countdownTimer.reset();
    }
    m_secondsLeft = 0;
}

void BatteryWarnings::closeBatteryNotice() {
    stopCountdown();
    if (!m_batteryNoticeShown)
        return;
    m_batteryNoticeShown = false;
    m_services.notifier.close(NoticeSlot::Battery);
}

void BatteryWarnings::remindWhenCharged(int percentage) {
    if (!m_settings.chargeReminder || !m_reminderArmed || percentage < m_settings.chargeReminderLevel)
        return;
    m_reminderArmed = false;
    Notice notice;
    notice.title = translatedText(kReminderTitle);
    notice.body = fillTemplate(translatedText(kReminder), {localizedNumber(percentage)});
    notice.urgency = NoticeUrgency::Normal;
    notice.category = kDeviceCategory;
    m_services.notifier.show(NoticeSlot::Reminder, notice);
    m_reminderShown = true;
}

void BatteryWarnings::closeReminder() {
    if (!m_reminderShown)
        return;
    m_reminderShown = false;
    m_services.notifier.close(NoticeSlot::Reminder);
}

} // namespace voltaro
