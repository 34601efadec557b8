#pragma once

#include "LogindPowerNotifications.h"
#include "warnings/PowerActions.h"

#include <QObject>

namespace voltaro {

// Suspend, Hibernate, HybridSleep and PowerOff through systemd-logind, on the system bus
// connection of the sleep and wake messages (none is made for this). Never interactive: a
// policy that would ask for a password refuses instead, and the refusal is the answer. The
// possible actions are those whose Can… method answers "yes" or "challenge". Every call is
// asynchronous with a time limit; without the connection the answers say so at once.
class LogindPowerActions final : public QObject, public PowerActions {
    Q_OBJECT

public:
    static constexpr int kQuestionTimeoutMs = 2000;
    static constexpr int kActionTimeoutMs = 5000;

    // `logind` must outlive this object.
    explicit LogindPowerActions(const LogindPowerNotifications& logind);

    void perform(CriticalAction action, Done done) override;
    void possibleActions(Answer answer) override;

private:
    const LogindPowerNotifications& m_logind;
};

} // namespace voltaro
