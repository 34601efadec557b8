/*
 * Turns a --template string into an ordered list of literal runs and fields, and gives each field
 * its written name; both directions use the one table kFields. Parsing is a single left-to-right
 * scan that gathers literal text until it meets a field. It stops at the first stray, unclosed or
 * unknown brace and reports where that brace is.
 */
#include "StatusTemplate.h"

#include "NameTable.h"

#include <array>
#include <optional>
#include <utility>

namespace voltaro {

namespace {

constexpr std::array<std::pair<StatusField, std::string_view>, 12> kFields{{
    {StatusField::Percentage, "percentage"},
    {StatusField::State, "state"},
    {StatusField::TimeLeft, "time_left"},
    {StatusField::TimeToEmpty, "time_to_empty"},
    {StatusField::TimeToFull, "time_to_full"},
    {StatusField::Estimating, "estimating"},
    {StatusField::Power, "power"},
    {StatusField::Health, "health"},
    {StatusField::Warning, "warning"},
    {StatusField::Icon, "icon"},
    {StatusField::Text, "text"},
    {StatusField::Peripherals, "peripherals"},
}};

} // namespace

std::string_view fieldName(StatusField field) {
    return nameIn(kFields, field);
}

StatusTemplateResult parseStatusTemplate(std::string_view text) {
    StatusTemplate parsed;
    std::string literal;
    // Pushes the pending literal only when it has text, so adjacent fields leave no empty parts
    // and an empty template parses to no parts at all.
    auto flush = [&] {
        if (!literal.empty())
            parsed.parts.emplace_back(std::exchange(literal, {}));
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                literal += '}';
                ++i;
                continue;
            }
            return StatusTemplateError{StatusTemplateError::Kind::StrayClosingBrace, {}, i};
        }
        if (c != '{') {
            literal += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            literal += '{';
            ++i;
            continue;
        }
        // The name runs up to the next brace of either kind; if a '{' comes first, or no brace
        // does, the opening brace is left open. Example: in "{per{cent}" the scan finds '{' at 4,
        // giving OpenBrace at 0 with the name "per".
        const std::size_t close = text.find_first_of("{}", i + 1);
        if (close == std::string_view::npos || text[close] == '{')
            return StatusTemplateError{StatusTemplateError::Kind::OpenBrace, std::string(text.substr(i + 1, close - i - 1)),
                                       i};
        const std::string_view name = text.substr(i + 1, close - i - 1);
        const std::optional<StatusField> field = valueNamedIn(kFields, name);
        if (!field)
            return StatusTemplateError{StatusTemplateError::Kind::UnknownField, std::string(name), i};
        flush();
        parsed.parts.emplace_back(*field);
        // Jumps to the closing brace; the loop's ++i then resumes just after it.
        i = close;
    }
    flush();
    return parsed;
}

} // namespace voltaro
