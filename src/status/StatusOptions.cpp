/*
 * Parses the arguments after "status" from left to right into StatusOptions. It stops at the first
 * wrong argument and returns a translated sentence with no options. Flags take no value, while
 * --format and --template take theirs either after "=" or as the next argument. A later occurrence
 * of either replaces an earlier one. The template is parsed here, so a bad one is refused along
 * with the other argument errors.
 */
#include "StatusOptions.h"

#include "support/TextTemplate.h"
#include "support/Translation.h"

#include <variant>

namespace voltaro {

namespace {

//: An error of "voltaro status". %1: the option as given.
constexpr TranslatableText kUnknownOption = VOLTARO_TRANSLATABLE("StatusLine", "unknown option %1");
//: An error of "voltaro status". %1: the option ("--format").
constexpr TranslatableText kMissingValue = VOLTARO_TRANSLATABLE("StatusLine", "%1 needs a value");
//: An error of "voltaro status". %1: the format asked for.
constexpr TranslatableText kUnknownFormat =
    VOLTARO_TRANSLATABLE("StatusLine", "unknown format %1; the formats are text, json, waybar, i3blocks and polybar");
//: The help of "voltaro status". Option names and format names stay as they are.
constexpr TranslatableText kHelp = VOLTARO_TRANSLATABLE(
    "StatusLine",
    "Usage: voltaro status [--follow] [--format text|json|waybar|i3blocks|polybar] [--template TEXT]\n"
    "\n"
    "Prints the battery's readings from the running Voltaro, or from the kernel when Voltaro\n"
    "is not running (without the time left).\n"
    "\n"
    "  --follow          print a line at start and one per change, until the reader goes away\n"
    "  --format NAME     text (default), json, waybar, i3blocks or polybar\n"
    "  --template TEXT   a line of your own, e.g. '{percentage}% {time_left}'; fields:\n"
    "                    {percentage} {state} {time_left} {time_to_empty} {time_to_full}\n"
    "                    {estimating} {power} {health} {warning} {icon} {text}\n");

} // namespace

StatusOptionsResult parseStatusOptions(const std::vector<std::string_view>& arguments) {
    StatusOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        std::optional<std::string_view> value;
        // Only arguments starting with "--" are split, at the first "=". "--template=a=b" gives
        // the value "a=b", while "-h=x" stays whole and is refused.
        if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
            value = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        }
        // A flag given with "=", such as "--follow=1", falls through and is refused as an unknown
        // option, because it is neither --format nor --template.
        if ((argument == "--follow" || argument == "--help" || argument == "-h") && !value) {
            (argument == "--follow" ? options.follow : options.help) = true;
            continue;
        }
        if (argument != "--format" && argument != "--template")
            return {std::nullopt, fillTemplate(translatedText(kUnknownOption), {arguments[i]})};
        if (!value) {
            // A value given on its own may start with "--". For example, "--format --follow" takes
            // "--follow" as the format name and refuses it as an unknown format.
            if (i + 1 == arguments.size())
                return {std::nullopt, fillTemplate(translatedText(kMissingValue), {argument})};
            // ++i consumes the value so the loop does not read it again as an option.
            value = arguments[++i];
        }
        if (argument == "--format") {
            const std::optional<StatusFormat> format = statusFormatNamed(*value);
            if (!format)
                return {std::nullopt, fillTemplate(translatedText(kUnknownFormat), {*value})};
            options.format = *format;
            continue;
        }
        // Only --template reaches this point.
        StatusTemplateResult parsed = parseStatusTemplate(*value);
        if (const auto* error = std::get_if<StatusTemplateError>(&parsed))
            return {std::nullopt, statusTemplateErrorText(*error)};
        // When both --template and --format are given, line() uses the template whatever their
        // order.
        options.layout = std::get<StatusTemplate>(std::move(parsed));
    }
    // An empty error marks success.
    return {options, {}};
}

std::string statusHelp() {
    // Translated on each call, so the language in use at that moment applies.
    return translatedText(kHelp);
}

} // namespace voltaro
