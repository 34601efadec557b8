#pragma once

#include "app/PowerNotifications.h"

#include <functional>
#include <vector>

namespace voltaro {

// Messages delivered by hand, for tests and demos; records what was acknowledged.
class ScriptedPowerNotifications final : public PowerNotifications {
public:
    explicit ScriptedPowerNotifications(bool registrationSucceeds = true)
        : m_registrationSucceeds(registrationSucceeds) {}

    bool registerForSystemPower(PowerNotificationHandler& handler) override {
        ++m_registrations;
        if (!m_registrationSucceeds)
            return false;
        m_handler = &handler;
        return true;
    }
    void allowPowerChange(std::uintptr_t messageArgument) override {
        if (m_acknowledgementObserver)
            m_acknowledgementObserver(messageArgument);
        m_acknowledged.push_back(messageArgument);
    }
    void deregisterForSystemPower() override {
        ++m_deregistrations;
        m_handler = nullptr;
    }

    // Sends one message to the registered handler; false when nobody is registered.
    bool deliver(PowerEvent event, std::uintptr_t messageArgument) {
        if (!m_handler)
            return false;
        m_handler->callback(event, messageArgument);
        return true;
    }

    const std::vector<std::uintptr_t>& acknowledged() const { return m_acknowledged; }
    // Called at each acknowledgement, at the moment the system would stop waiting for us.
    void setAcknowledgementObserver(std::function<void(std::uintptr_t)> observer) {
        m_acknowledgementObserver = std::move(observer);
    }
    int registrations() const { return m_registrations; }
    int deregistrations() const { return m_deregistrations; }

private:
    bool m_registrationSucceeds;
    PowerNotificationHandler* m_handler = nullptr;
    std::vector<std::uintptr_t> m_acknowledged;
    std::function<void(std::uintptr_t)> m_acknowledgementObserver;
    int m_registrations = 0;
    int m_deregistrations = 0;
};

} // namespace voltaro
