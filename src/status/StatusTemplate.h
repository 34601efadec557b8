#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace voltaro {

// The fields a --template may name, in braces: "{percentage}% {time_left}".
enum class StatusField {
    Percentage, // 45
    State,      // discharging, held, ...
    TimeLeft,   // "2 h 10 min", empty while estimating or unknown
    TimeToEmpty,
    TimeToFull,  // seconds, empty when there is none
    Estimating,  // "true" or "false"
    Power,       // watts, one decimal; empty when unknown
    Health,      // percent; empty when unknown
    Warning,     // none, low, critical
    Icon,        // the freedesktop icon name
    Text,        // the whole text line
    Peripherals, // "Mouse (MX Master 3) 40%, Headset (WH-1000) 60%"; empty without any
};

// A parsed template: literal text and fields in order. "{{" and "}}" stand for one brace.
struct StatusTemplate {
    std::vector<std::variant<std::string, StatusField>> parts;
};

// Why a template was refused: a field not in the list (`name` holds it), a brace left open or
// a closing brace without its opening one; `position` is the byte offset of the brace.
struct StatusTemplateError {
    enum class Kind { UnknownField, OpenBrace, StrayClosingBrace };
    Kind kind = Kind::UnknownField;
    std::string name;
    std::size_t position = 0;
};

using StatusTemplateResult = std::variant<StatusTemplate, StatusTemplateError>;

StatusTemplateResult parseStatusTemplate(std::string_view text);

// The name a template writes for a field ("time_left").
std::string_view fieldName(StatusField field);

} // namespace voltaro
