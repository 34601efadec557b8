/*
 * Battery queries answered from a queue of scripted answers. Once the queue is drained, the last
 * answer taken repeats.
 */
#include "ScriptedPowerService.h"

namespace voltaro {

void ScriptedPowerService::setAnswer(std::optional<BatteryList> answer) {
    // Clearing first keeps an older queued answer from replacing this one on the next call.
    m_queue.clear();
    m_current = std::move(answer);
}

void ScriptedPowerService::queueAnswer(std::optional<BatteryList> answer) {
    m_queue.push_back(std::move(answer));
}

std::optional<BatteryList> ScriptedPowerService::copyBatteryInfo() {
    ++m_callCount;
    // An empty queue leaves m_current as it is, so the latest answer repeats.
    if (!m_queue.empty()) {
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
    }
    return m_current;
}

} // namespace voltaro
