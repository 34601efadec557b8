/*
 * Reads at once on a first message, folds later ones into one read when the 250 ms window ends,
 * then reopens the window; every read also restarts one follow-up read 1 s later.
 */
#include "EventReadScheduler.h"

namespace voltaro {

EventReadScheduler::EventReadScheduler(TimerFactory& timers, std::function<void()> read)
    : m_timers(timers), m_read(std::move(read)) {}

void EventReadScheduler::messageArrived() {
    if (m_foldWindow) {
        m_messageWaiting = true;
        return;
    }
    readAndFold();
}

void EventReadScheduler::readAndFold() {
    m_messageWaiting = false;
    m_read();
    m_foldWindow = m_timers.singleShotTimer(kFoldWindow, [this] { foldWindowEnded(); });
    // Replacing the old timer destroys it, which stops it, so the follow-up always comes 1 s after
    // the latest read.
    m_followUp = m_timers.singleShotTimer(kFollowUpDelay, [this] { followUpDue(); });
}

void EventReadScheduler::foldWindowEnded() {
    m_foldWindow.reset();
    if (m_messageWaiting)
        readAndFold();
}

void EventReadScheduler::followUpDue() {
    m_followUp.reset();
    m_read();
}

} // namespace voltaro
