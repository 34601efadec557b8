/*
 * Turns StatusReadings into one output line for each format: translated plain text, a JSON object
 * of every reading, the JSON or markup that the Waybar, i3blocks and Polybar modules read, or a
 * user template filled in field by field. The formats share helpers: stateWord and duration feed
 * textLine, shortText and barText, and the bar formats colour or class the line by the warning
 * level. Text meant for people goes through translatedText and fillTemplate, while the JSON and
 * class names come from stateName and warningName and stay untranslated. Errors from parsing a
 * template are also turned into a single translated sentence here.
 */
#include "StatusFormats.h"

#include "JsonText.h"
#include "NameTable.h"
#include "support/TextTemplate.h"
#include "support/Translation.h"
#include "tray/TrayLines.h"

#include <array>
#include <utility>
#include <vector>

namespace voltaro {

namespace {

// The state as a status line says it.
constexpr std::array<std::pair<StatusState, TranslatableText>, 6> kStateWords{{
    {StatusState::Discharging, VOLTARO_TRANSLATABLE("StatusLine", "discharging")},
    {StatusState::Charging, VOLTARO_TRANSLATABLE("StatusLine", "charging")},
    {StatusState::Full, VOLTARO_TRANSLATABLE("StatusLine", "full")},
    //: Plugged in, and the battery is kept at its charge limit instead of charging on.
    {StatusState::Held, VOLTARO_TRANSLATABLE("StatusLine", "held at the charge limit")},
    {StatusState::NotCharging, VOLTARO_TRANSLATABLE("StatusLine", "not charging")},
    {StatusState::NoBattery, VOLTARO_TRANSLATABLE("StatusLine", "no battery")},
}};
//: A status bar's line. %1: the charge in percent; "%%" is a percent sign; %2: the state ("discharging").
constexpr TranslatableText kLine = VOLTARO_TRANSLATABLE("StatusLine", "%1%% %2");
//: A status bar's line. %1: the charge in percent; "%%" is a percent sign; %2: the state
//: ("discharging"); %3: the time left ("2 h 10 min left").
constexpr TranslatableText kLineWithTime = VOLTARO_TRANSLATABLE("StatusLine", "%1%% %2, %3");
//: %1: a duration ("2 h 10 min").
constexpr TranslatableText kLeft = VOLTARO_TRANSLATABLE("StatusLine", "%1 left");
//: %1: a duration ("45 min").
constexpr TranslatableText kToFull = VOLTARO_TRANSLATABLE("StatusLine", "%1 to full");
// textLine uses this only when there is no time to empty or to full and the estimate is still
// being formed.
constexpr TranslatableText kEstimating = VOLTARO_TRANSLATABLE("StatusLine", "estimating time left");
//: %1: the charge in percent; "%%" is a percent sign. The short text of a status bar.
constexpr TranslatableText kPercent = VOLTARO_TRANSLATABLE("StatusLine", "%1%%");

//: An error of "voltaro status --template". %1: the unknown field; %2: the known ones.
constexpr TranslatableText kUnknownField =
    VOLTARO_TRANSLATABLE("StatusLine", "--template: unknown field {%1}; the fields are %2");
//: An error of "voltaro status --template". %1: the position of the brace, counted from 1.
constexpr TranslatableText kOpenBrace =
    VOLTARO_TRANSLATABLE("StatusLine", "--template: the brace at position %1 is not closed (write {{ for a brace)");
//: An error of "voltaro status --template". %1: the position of the brace, counted from 1.
constexpr TranslatableText kStrayBrace =
    VOLTARO_TRANSLATABLE("StatusLine", "--template: the closing brace at position %1 has no opening brace (write }} for a brace)");

// warningColour returns these, and they are used both for the i3blocks color member and for the
// Polybar foreground tag.
constexpr std::string_view kLowColour = "#FFAE00";
constexpr std::string_view kCriticalColour = "#FF0000";

// Searches kStateWords in order and translates on each call, so the current language applies. A
// state missing from the table gives an empty string.
std::string stateWord(StatusState state) {
    for (const auto& [value, text] : kStateWords)
        if (value == state)
            return translatedText(text);
    return {};
}

// The time to empty or to full, "2 h 10 min"; nothing while estimating or unknown.
std::optional<std::string> duration(const StatusReadings& readings) {
    // Time to empty wins when both are positive. Zero or a negative count is treated as unknown,
    // so 0 seconds gives no duration at all.
    if (readings.timeToEmpty > 0)
        return durationText(std::chrono::seconds(readings.timeToEmpty));
    if (readings.timeToFull > 0)
        return durationText(std::chrono::seconds(readings.timeToFull));
    return std::nullopt;
}

std::string percentText(const StatusReadings& readings) {
    // The template is translated so the percent sign's place can differ by language; in English,
    // 45 gives "45%".
    return fillTemplate(translatedText(kPercent), {std::to_string(readings.percentage)});
}

std::string textLine(const StatusReadings& readings) {
    // With no battery the line is the state word alone, without any percentage.
    if (readings.state == StatusState::NoBattery)
        return stateWord(readings.state);
    const std::string percent = std::to_string(readings.percentage);
    const std::string state = stateWord(readings.state);
    std::optional<std::string> time;
    // This follows the same order as duration: empty first, then full, then estimating. The
    // *duration dereference holds because the same field was just checked to be positive. For
    // example, 45, discharging and 7800 s to empty give "45% discharging, 2 h 10 min left".
    if (readings.timeToEmpty > 0)
        time = fillTemplate(translatedText(kLeft), {*duration(readings)});
    else if (readings.timeToFull > 0)
        time = fillTemplate(translatedText(kToFull), {*duration(readings)});
    else if (readings.estimating)
        time = translatedText(kEstimating);
    // With no time the two-field template is used, giving "45% charging".
    if (!time)
        return fillTemplate(translatedText(kLine), {percent, state});
    return fillTemplate(translatedText(kLineWithTime), {percent, state, *time});
}

// What a bar shows: "45%", then the time when there is one ("45% 2 h 10 min").
std::string shortText(const StatusReadings& readings) {
    // This is only the percentage, or the state word when there is no battery; barText appends the
    // time.
    return readings.state == StatusState::NoBattery ? stateWord(readings.state) : percentText(readings);
}

std::string barText(const StatusReadings& readings) {
    // The time has no "left" or "to full" word. With 45% and 2700 s to full, this gives "45% 45
    // min".
    const std::optional<std::string> time = duration(readings);
    return time ? shortText(readings) + ' ' + *time : shortText(readings);
}

std::optional<std::string_view> warningColour(WarningLevel level) {
    // None falls through to nullopt, so no colour tag or color member is written.
    switch (level) {
    case WarningLevel::None:
        break;
    case WarningLevel::Low:
        return kLowColour;
    case WarningLevel::Critical:
        return kCriticalColour;
    }
    return std::nullopt;
}

std::vector<JsonObjectWriter> peripheralObjects(const StatusReadings& readings) {
    std::vector<JsonObjectWriter> objects;
    for (const PeripheralBattery& peripheral : readings.peripherals) {
        // emplace_back returns the new writer, so the members chain onto it in place. The percent
        // is widened to long long to select the integer overload.
        objects.emplace_back()
            .string("id", peripheral.identity)
            .string("name", peripheral.name)
            .string("kind", peripheralKindName(peripheral.kind))
            .number("percent", static_cast<long long>(peripheral.percent));
    }
    return objects;
}

// "Mouse (MX Master 3) 40%, Headset (WH-1000) 60%".
std::string peripheralsText(const StatusReadings& readings) {
    std::string text;
    for (const PeripheralBattery& peripheral : readings.peripherals) {
        if (!text.empty())
            text += ", ";
        // Each entry is the tray's label plus the translated percent. Entries are joined with ",
        // ", and with no peripherals the result is an empty string.
        text += TrayLines::peripheralLabel(peripheral) + ' ' +
                fillTemplate(translatedText(kPercent), {std::to_string(peripheral.percent)});
    }
    return text;
}

// The text line, then the tray's line of each peripheral.
std::string tooltipText(const StatusReadings& readings) {
    std::string text = textLine(readings);
    // Each peripheral goes on its own line after the text line. jsonString escapes these breaks as
    // \n in the Waybar JSON.
    for (const PeripheralBattery& peripheral : readings.peripherals)
        text += '\n' + TrayLines::peripheralLine(peripheral);
    return text;
}

std::string jsonLine(const StatusReadings& readings) {
    JsonObjectWriter json;
    json.number("Percentage", static_cast<long long>(readings.percentage)).string("State", stateName(readings.state));
    // Without an estimate, the three time members are written as null rather than 0, so a reader
    // can tell unknown apart from zero.
    if (readings.estimateKnown)
        json.number("TimeToEmpty", static_cast<long long>(readings.timeToEmpty))
            .number("TimeToFull", static_cast<long long>(readings.timeToFull))
            .boolean("Estimating", readings.estimating);
    else
        json.null("TimeToEmpty").null("TimeToFull").null("Estimating");
    // powerWatts goes through the double overload, so it is written as 12.5, and a non-finite
    // value is written as null.
    return json.number("PowerWatts", readings.powerWatts)
        .number("HealthPercent", static_cast<long long>(readings.healthPercent))
        .string("Warning", warningName(readings.warning))
        .string("IconName", iconNameOf(readings))
        .objects("Peripherals", peripheralObjects(readings))
        .text();
}

std::string waybarLine(const StatusReadings& readings) {
    // The first class is the state's name. A warning adds "warning" or "critical", so a Low
    // discharging reading gives ["discharging","warning"].
    std::vector<std::string_view> classes{stateName(readings.state)};
    if (readings.warning == WarningLevel::Low)
        classes.push_back("warning");
    else if (readings.warning == WarningLevel::Critical)
        classes.push_back("critical");
    // alt carries the untranslated state name, while text and tooltip are translated.
    return JsonObjectWriter()
        .string("text", barText(readings))
        .string("alt", stateName(readings.state))
        .string("tooltip", tooltipText(readings))
        .strings("class", classes)
        .number("percentage", static_cast<long long>(readings.percentage))
        .text();
}

std::string i3blocksLine(const StatusReadings& readings) {
    JsonObjectWriter json;
    json.string("full_text", barText(readings)).string("short_text", shortText(readings));
    // color is present only when the warning level has a colour.
    if (const std::optional<std::string_view> colour = warningColour(readings.warning))
        json.string("color", *colour);
    return json.text();
}

std::string polybarLine(const StatusReadings& readings) {
    const std::string text = barText(readings);
    // %{F...} opens a foreground colour and %{F-} resets it, so only this text is coloured.
    if (const std::optional<std::string_view> colour = warningColour(readings.warning))
        return "%{F" + std::string(*colour) + "}" + text + "%{F-}";
    return text;
}

std::string fieldText(const StatusReadings& readings, StatusField field) {
    // Seconds are written only when an estimate exists and is positive; otherwise the field is
    // empty rather than 0.
    const auto seconds = [&](std::int64_t value) {
        return readings.estimateKnown && value > 0 ? std::to_string(value) : std::string();
    };
    switch (field) {
    case StatusField::Percentage:
        return std::to_string(readings.percentage);
    case StatusField::State:
        return std::string(stateName(readings.state));
    case StatusField::TimeLeft:
        return duration(readings).value_or(std::string());
    case StatusField::TimeToEmpty:
        return seconds(readings.timeToEmpty);
    case StatusField::TimeToFull:
        return seconds(readings.timeToFull);
    case StatusField::Estimating:
        // Empty when there is no estimate, so a template can tell unknown apart from false.
        return readings.estimateKnown ? (readings.estimating ? "true" : "false") : "";
    case StatusField::Power:
        // Written with one decimal place through localizedDecimal. Zero or negative power gives an
        // empty field.
        return readings.powerWatts > 0 ? localizedDecimal(readings.powerWatts, 1) : std::string();
    case StatusField::Health:
        // statusReadingsOf stores 0 when health is unknown, so 0 gives an empty field here.
        return readings.healthPercent > 0 ? std::to_string(readings.healthPercent) : std::string();
    case StatusField::Warning:
        return std::string(warningName(readings.warning));
    case StatusField::Icon:
        return iconNameOf(readings);
    case StatusField::Text:
        return textLine(readings);
    case StatusField::Peripherals:
        return peripheralsText(readings);
    }
    // Reached only for a value outside the enumeration's named ones.
    return {};
}

} // namespace

std::optional<StatusFormat> statusFormatNamed(std::string_view name) {
    // The spellings must match exactly, so "JSON" in capitals is refused.
    constexpr std::array<std::pair<StatusFormat, std::string_view>, 5> kNames{{
        {StatusFormat::Text, "text"},
        {StatusFormat::Json, "json"},
        {StatusFormat::Waybar, "waybar"},
        {StatusFormat::I3blocks, "i3blocks"},
        {StatusFormat::Polybar, "polybar"},
    }};
    return valueNamedIn(kNames, name);
}

std::string formatStatus(const StatusReadings& readings, StatusFormat format) {
    switch (format) {
    case StatusFormat::Text:
        return textLine(readings);
    case StatusFormat::Json:
        return jsonLine(readings);
    case StatusFormat::Waybar:
        return waybarLine(readings);
    case StatusFormat::I3blocks:
        return i3blocksLine(readings);
    case StatusFormat::Polybar:
        return polybarLine(readings);
    }
    return {};
}

std::string formatStatus(const StatusReadings& readings, const StatusTemplate& layout) {
    std::string line;
    // Literal parts are copied as they are. Field parts become fieldText, which is empty when that
    // reading is unknown.
    for (const auto& part : layout.parts) {
        if (const auto* literal = std::get_if<std::string>(&part))
            line += *literal;
        else
            line += fieldText(readings, std::get<StatusField>(part));
    }
    // One reading, one line: a line break in the template would split it for the bar.
    for (char& c : line)
        if (c == '\n' || c == '\r')
            c = ' ';
    return line;
}

std::string statusTemplateErrorText(const StatusTemplateError& error) {
    // Positions are stored counting from 0 and reported counting from 1, so a brace at index 4 is
    // reported as position 5.
    const std::string position = std::to_string(error.position + 1);
    switch (error.kind) {
    case StatusTemplateError::Kind::UnknownField: {
        std::string known;
        // Lists every field in the form "{a}, {b}" by walking the enumeration's integer values
        // from 0 to Peripherals. This depends on the fields being numbered consecutively with
        // Peripherals last.
        for (int i = 0; i <= static_cast<int>(StatusField::Peripherals); ++i)
            known += (i == 0 ? "{" : ", {") + std::string(fieldName(static_cast<StatusField>(i))) + '}';
        return fillTemplate(translatedText(kUnknownField), {error.name, known});
    }
    case StatusTemplateError::Kind::OpenBrace:
        return fillTemplate(translatedText(kOpenBrace), {position});
    case StatusTemplateError::Kind::StrayClosingBrace:
        return fillTemplate(translatedText(kStrayBrace), {position});
    }
    return {};
}

} // namespace voltaro
