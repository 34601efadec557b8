#include "ChargeLimitSwitch.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

namespace voltaro {

namespace {

//: A check item of the tray menu. %1: where charging stops, in percent; "%%" is a percent sign.
constexpr TranslatableText kLimitCharge = VOLTARO_TRANSLATABLE("ChargeLimitSwitch", "Limit Charge to %1%%");

} // namespace

ChargeLimitSwitch::ChargeLimitSwitch(ChargeThreshold& daemon, Display display)
    : m_daemon(daemon), m_display(std::move(display)) {
    m_daemon.follow([this, alive = std::weak_ptr<int>(m_lifetime)](const std::optional<ChargeThresholdState>& state) {
        if (alive.expired())
            return;
        m_state = state;
        show();
    });
}

void ChargeLimitSwitch::choose(bool on) {
    // The item shows the daemon's state again until the daemon says it changed.
    m_shown.reset();
    show();
    m_daemon.enable(on, [](const std::optional<std::string>&) {});
}

void ChargeLimitSwitch::show() {
    std::optional<Item> item;
    if (m_state) {
        const std::uint32_t percent =
            m_state->endPercent > 0 && m_state->endPercent < 100 ? m_state->endPercent : kDefaultPercent;
        item = Item{fillTemplate(translatedText(kLimitCharge), {localizedNumber(percent)}), m_state->enabled};
    }
    if (m_shown && *m_shown == item)
        return;
    m_display(item);
    m_shown = std::move(item);
}

} // namespace voltaro
