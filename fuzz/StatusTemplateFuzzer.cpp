// Fuzzes the parser of `voltaro status --template`: whatever the bytes, a template whose parts
// give back the text (fields in braces, braces doubled), or an error that points at a brace.
#include "status/StatusTemplate.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

std::string written(const voltaro::StatusTemplate& layout) {
    std::string text;
    for (const auto& part : layout.parts) {
        if (const auto* literal = std::get_if<std::string>(&part)) {
            for (const char c : *literal)
                text += (c == '{' || c == '}') ? std::string(2, c) : std::string(1, c);
        } else {
            text += '{' + std::string(voltaro::fieldName(std::get<voltaro::StatusField>(part))) + '}';
        }
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const voltaro::StatusTemplateResult result = voltaro::parseStatusTemplate(text);
    if (const auto* error = std::get_if<voltaro::StatusTemplateError>(&result)) {
        if (error->position >= size || (text[error->position] != '{' && text[error->position] != '}'))
            std::abort();
    } else if (written(std::get<voltaro::StatusTemplate>(result)) != text) {
        std::abort();
    }
    return 0;
}
