#pragma once

#include "StatusReadings.h"
#include "StatusTemplate.h"

#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// How `voltaro status` writes the readings: one line each time.
enum class StatusFormat {
    Text,     // "45% discharging, 2 h 10 min left"
    Json,     // every property, keyed by its name on the bus
    Waybar,   // a custom module's JSON: text, alt, tooltip, class, percentage
    I3blocks, // a persistent block's JSON: full_text, short_text, color
    Polybar,  // text for a tailed custom/script module, coloured when low
};

// The format a --format value names ("text", "json", "waybar", "i3blocks", "polybar").
std::optional<StatusFormat> statusFormatNamed(std::string_view name);

// One line of output, without its line break.
std::string formatStatus(const StatusReadings& readings, StatusFormat format);
std::string formatStatus(const StatusReadings& readings, const StatusTemplate& layout);

// The error a refused --template gets, one sentence naming the field or the brace.
std::string statusTemplateErrorText(const StatusTemplateError& error);

} // namespace voltaro
