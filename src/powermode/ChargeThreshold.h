#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace voltaro {

// The laptop battery's charge limit as the system's power daemon switches it: whether the
// limit is on, and where charging stops.
struct ChargeThresholdState {
    bool enabled = false;
    std::uint32_t endPercent = 0;

    bool operator==(const ChargeThresholdState&) const = default;
};

// The power daemon's switch of the charge limit, where it offers one.
class ChargeThreshold {
public:
    // Nothing when no battery's limit can be switched; else its state now.
    using Listener = std::function<void(const std::optional<ChargeThresholdState>& state)>;
    // Nothing when the daemon took it; else its refusal, in its own words.
    using Done = std::function<void(const std::optional<std::string>& refusal)>;

    virtual ~ChargeThreshold() = default;
    // Tells `listener` at once as far as known, then of every change it hears of.
    virtual void follow(Listener listener) = 0;
    // Reads the state again: the daemon tells every change of the battery, not just this
    // switch's, so it is read when it is about to be shown rather than followed.
    virtual void refresh() = 0;
    // Switches the limit, then reads the state again.
    virtual void enable(bool on, Done done) = 0;
};

} // namespace voltaro
