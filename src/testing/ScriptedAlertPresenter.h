#pragma once

#include "webupdate/AlertPresenter.h"

#include <vector>

namespace voltaro {

// Alerts answered by a script: every alert is recorded and answered with `answer`.
class ScriptedAlertPresenter final : public AlertPresenter {
public:
    explicit ScriptedAlertPresenter(std::size_t answer = 0) : m_answer(answer) {}

    std::size_t runInformationalAlert(const InformationalAlert& alert) override {
        m_shown.push_back(alert);
        return m_answer;
    }
    const std::vector<InformationalAlert>& shown() const { return m_shown; }

private:
    std::size_t m_answer;
    std::vector<InformationalAlert> m_shown;
};

} // namespace voltaro
