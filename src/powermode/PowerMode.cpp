/*
 * Rebuilds the submenu from the latest daemon state and refusal, and passes it to the display only
 * when it differs from what was last shown. Each daemon callback holds a weak copy of m_lifetime,
 * so an answer arriving after this object is gone does nothing.
 */
#include "PowerMode.h"

namespace voltaro {

PowerMode::PowerMode(PowerProfiles& daemon, Display display) : m_daemon(daemon), m_display(std::move(display)) {
    m_daemon.follow([this, alive = std::weak_ptr<int>(m_lifetime)](const std::optional<PowerProfilesState>& state) {
        if (!alive.expired())
            stateChanged(state);
    });
}

void PowerMode::choose(const std::string& profile) {
    m_refusal.reset();
    show();
    m_daemon.setActiveProfile(profile, [this, alive = std::weak_ptr<int>(m_lifetime)](
                                           const std::optional<std::string>& refusal) {
        if (alive.expired() || !refusal)
            return;
        m_refusal = refusal;
        show();
    });
}

void PowerMode::stateChanged(const std::optional<PowerProfilesState>& state) {
    // A refusal stays through a repeated state with the same profile, but is dropped when the
    // active profile changes or the daemon comes or goes.
    if (!state || !m_state || state->active != m_state->active)
        m_refusal.reset();
    m_state = state;
    show();
}

void PowerMode::show() {
    std::optional<PowerModeMenu> menu = PowerModeMenu::of(m_state, m_refusal);
    if (m_shown && *m_shown == menu)
        return;
    m_display(menu);
    m_shown = std::move(menu);
}

} // namespace voltaro
