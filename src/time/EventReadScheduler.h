#pragma once

#include "Timer.h"

#include <chrono>
#include <functional>
#include <memory>

namespace voltaro {

// Turns the kernel's power-supply messages into battery reads. The first message of a burst
// is read at once; messages within the next 250 ms fold into one read at its end (a bouncing
// plug sends dozens a second), and so on while the burst lasts. One more read follows 1 s
// after the last one, as some drivers announce a change before their status file shows it.
// Between messages no timer runs.
class EventReadScheduler {
public:
    static constexpr std::chrono::milliseconds kFoldWindow{250};
    static constexpr std::chrono::milliseconds kFollowUpDelay{1000};

    EventReadScheduler(TimerFactory& timers, std::function<void()> read);

    // One or more messages came.
    void messageArrived();

private:
    void readAndFold();
    void foldWindowEnded();
    void followUpDue();

    TimerFactory& m_timers;
    std::function<void()> m_read;
    std::unique_ptr<Timer> m_foldWindow;
    std::unique_ptr<Timer> m_followUp;
    bool m_messageWaiting = false;
};

} // namespace voltaro
