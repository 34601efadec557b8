/*
 * Takes the bracketed word of a charge_behaviour text, or the whole text when there is no bracket,
 * and maps it to a ChargeBehaviour.
 */
#include "ChargeBehaviourParser.h"

namespace voltaro {

std::optional<ChargeBehaviour> parseChargeBehaviour(std::string_view text) {
    std::string_view chosen = text;
    if (const std::size_t open = text.find('['); open != std::string_view::npos) {
        const std::size_t close = text.find(']', open);
        if (close == std::string_view::npos)
            return std::nullopt;
        // For "a [b] c", open is 2 and close is 4, giving the one character at 3.
        chosen = text.substr(open + 1, close - open - 1);
    }
    if (chosen == "auto")
        return ChargeBehaviour::Auto;
    if (chosen == "inhibit-charge")
        return ChargeBehaviour::InhibitCharge;
    if (chosen == "force-discharge")
        return ChargeBehaviour::ForceDischarge;
    return std::nullopt;
}

} // namespace voltaro
