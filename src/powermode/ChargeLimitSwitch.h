#pragma once

#include "ChargeThreshold.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace voltaro {

// The tray's "Limit Charge to 80%" check item, where the power daemon can switch the limit:
// checked as the daemon says (read again each time the menu opens), a click asks the daemon,
// and the check follows only the daemon's answer (a refusal leaves it as it was).
class ChargeLimitSwitch {
public:
    struct Item {
        std::string title;
        bool checked = false;
        bool operator==(const Item&) const = default;
    };
    // The item to show; nothing to hide it. Called only when it changed.
    using Display = std::function<void(const std::optional<Item>& item)>;

    // Where the daemon tells no usable limit.
    static constexpr std::uint32_t kDefaultPercent = 80;

    ChargeLimitSwitch(ChargeThreshold& daemon, Display display);

    // The person clicked the item, asking for the limit `on` or off.
    void choose(bool on);
    // The menu is about to open: the state is read again.
    void menuAboutToShow() { m_daemon.refresh(); }

private:
    void show();

    ChargeThreshold& m_daemon;
    Display m_display;
    std::optional<ChargeThresholdState> m_state;
    std::optional<std::optional<Item>> m_shown;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>(0);
};

} // namespace voltaro
