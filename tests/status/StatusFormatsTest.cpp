/*
 * Checks the status line that formatStatus writes for each built-in format and for parsed
 * templates, the kind, position and message of template parse errors, JSON string escaping, and
 * command-line option parsing. The fixture functions fill only the fields a case needs and leave
 * the rest at their defaults; StatusReadings{} stands for a machine without a battery. Each test
 * walks a table of cases and streams the case's name or layout with every failure, so one run
 * reports all mismatches.
 */
#include "status/JsonText.h"
#include "status/StatusFormats.h"
#include "status/StatusOptions.h"

#include <gtest/gtest.h>

#include <limits>

namespace voltaro {
namespace {

// timeToEmpty is in seconds: 7800 / 60 = 130 minutes, written as "2 h 10 min". Power and health
// are set, so JSON and templates show 12.5 and 92.
StatusReadings discharging() {
    StatusReadings readings;
    readings.percentage = 45;
    readings.state = StatusState::Discharging;
    readings.timeToEmpty = 7800;
    readings.powerWatts = 12.5;
    readings.healthPercent = 92;
    return readings;
}

// No time is known, so the text says "estimating time left" and {time_left} is empty. The Low
// warning adds the "warning" class for waybar and a colour for i3blocks and polybar.
StatusReadings lowAndEstimating() {
    StatusReadings readings;
    readings.percentage = 8;
    readings.state = StatusState::Discharging;
    readings.estimating = true;
    readings.warning = WarningLevel::Low;
    return readings;
}

// With the estimate unknown, JSON writes null for both times and for Estimating, and the text
// leaves out any time.
StatusReadings criticalFromTheKernel() {
    StatusReadings readings;
    readings.percentage = 4;
    readings.state = StatusState::Discharging;
    readings.estimateKnown = false;
    readings.warning = WarningLevel::Critical;
    return readings;
}

// 2700 seconds is 45 minutes to full.
StatusReadings charging() {
    StatusReadings readings;
    readings.percentage = 60;
    readings.state = StatusState::Charging;
    readings.timeToFull = 2700;
    return readings;
}

// A held battery has no time in either direction, so only the percentage and the charge-limit
// phrase appear.
StatusReadings held() {
    StatusReadings readings;
    readings.percentage = 80;
    readings.state = StatusState::Held;
    return readings;
}

// A mouse and a device of no known kind, with a name that needs escaping in JSON.
StatusReadings withPeripherals(StatusReadings readings) {
    // Each entry is an id, a kind, a name, a percentage and a flag. A mouse appears in tooltips
    // and templates as "Mouse (name)", while the Other kind appears under its name alone and as
    // "other" in JSON. The quote in the second name has to be escaped in JSON output.
    readings.peripherals = {
        {"serial:MX Master 3/4a2f", SupplyKind::Mouse, "MX Master 3", 40, false},
        {"mac:aa:bb:cc:dd:ee:ff", SupplyKind::Other, "Pen \"2\"", 100, true},
    };
    return readings;
}

// Every case pairs readings and a format with the exact line expected, so any extra or missing
// character fails.
TEST(StatusFormatsTest, EachFormatWritesItsExactLine) {
    struct Case {
        const char* name;
        StatusReadings readings;
        StatusFormat format;
        const char* line;
    };
    const Case cases[] = {
        {"text", discharging(), StatusFormat::Text, "45% discharging, 2 h 10 min left"},
        {"text to full", charging(), StatusFormat::Text, "60% charging, 45 min to full"},
        {"text estimating", lowAndEstimating(), StatusFormat::Text, "8% discharging, estimating time left"},
        {"text held", held(), StatusFormat::Text, "80% held at the charge limit"},
        {"text from the kernel", criticalFromTheKernel(), StatusFormat::Text, "4% discharging"},
        {"text without a battery", StatusReadings{}, StatusFormat::Text, "no battery"},
        {"json", discharging(), StatusFormat::Json,
         R"({"Percentage":45,"State":"discharging","TimeToEmpty":7800,"TimeToFull":0,"Estimating":false,)"
         R"("PowerWatts":12.5,"HealthPercent":92,"Warning":"none","IconName":"battery-good-symbolic","Peripherals":[]})"},
        {"json with peripherals", withPeripherals(held()), StatusFormat::Json,
         R"({"Percentage":80,"State":"held","TimeToEmpty":0,"TimeToFull":0,"Estimating":false,"PowerWatts":0,)"
         R"("HealthPercent":0,"Warning":"none","IconName":"battery-full-charging-symbolic","Peripherals":[)"
         R"({"id":"serial:MX Master 3/4a2f","name":"MX Master 3","kind":"mouse","percent":40},)"
         R"({"id":"mac:aa:bb:cc:dd:ee:ff","name":"Pen \"2\"","kind":"other","percent":100}]})"},
        {"json from the kernel", criticalFromTheKernel(), StatusFormat::Json,
         R"({"Percentage":4,"State":"discharging","TimeToEmpty":null,"TimeToFull":null,"Estimating":null,)"
         R"("PowerWatts":0,"HealthPercent":0,"Warning":"critical","IconName":"battery-empty-symbolic","Peripherals":[]})"},
        {"waybar", discharging(), StatusFormat::Waybar,
         R"({"text":"45% 2 h 10 min","alt":"discharging","tooltip":"45% discharging, 2 h 10 min left",)"
         R"("class":["discharging"],"percentage":45})"},
        {"waybar low", lowAndEstimating(), StatusFormat::Waybar,
         R"({"text":"8%","alt":"discharging","tooltip":"8% discharging, estimating time left",)"
         R"("class":["discharging","warning"],"percentage":8})"},
        {"waybar critical", criticalFromTheKernel(), StatusFormat::Waybar,
         R"({"text":"4%","alt":"discharging","tooltip":"4% discharging","class":["discharging","critical"],)"
         R"("percentage":4})"},
        {"waybar held", held(), StatusFormat::Waybar,
         R"({"text":"80%","alt":"held","tooltip":"80% held at the charge limit","class":["held"],"percentage":80})"},
        {"waybar with peripherals", withPeripherals(held()), StatusFormat::Waybar,
         R"({"text":"80%","alt":"held","tooltip":"80% held at the charge limit\nMouse (MX Master 3): 40%\nPen \"2\": 100%",)"
         R"("class":["held"],"percentage":80})"},
        {"waybar without a battery", StatusReadings{}, StatusFormat::Waybar,
         R"({"text":"no battery","alt":"no-battery","tooltip":"no battery","class":["no-battery"],"percentage":0})"},
        {"i3blocks", charging(), StatusFormat::I3blocks, R"({"full_text":"60% 45 min","short_text":"60%"})"},
        {"i3blocks low", lowAndEstimating(), StatusFormat::I3blocks,
         R"({"full_text":"8%","short_text":"8%","color":"#FFAE00"})"},
        {"i3blocks critical", criticalFromTheKernel(), StatusFormat::I3blocks,
         R"({"full_text":"4%","short_text":"4%","color":"#FF0000"})"},
        {"polybar", discharging(), StatusFormat::Polybar, "45% 2 h 10 min"},
        {"text, i3blocks and polybar leave the peripherals out", withPeripherals(held()), StatusFormat::Text,
         "80% held at the charge limit"},
        {"i3blocks with peripherals", withPeripherals(charging()), StatusFormat::I3blocks,
         R"({"full_text":"60% 45 min","short_text":"60%"})"},
        {"polybar with peripherals", withPeripherals(discharging()), StatusFormat::Polybar, "45% 2 h 10 min"},
        {"polybar low", lowAndEstimating(), StatusFormat::Polybar, "%{F#FFAE00}8%%{F-}"},
    };
    // Comparisons are on the whole line, so the order of JSON keys matters as well.
    for (const Case& c : cases)
        EXPECT_EQ(formatStatus(c.readings, c.format), c.line) << c.name;
}

TEST(StatusFormatsTest, TemplatesFillTheirFields) {
    struct Case {
        const char* layout;
        StatusReadings readings;
        const char* line;
    };
    // "{{" and "}}" stand for literal braces, so "{{{state}}}" gives "{discharging}". A field with
    // no value is left empty, as with time, power and health while estimating. A newline in the
    // layout becomes a space, and an empty layout is valid and gives an empty line.
    const Case cases[] = {
        {"{percentage}% {time_left}", discharging(), "45% 2 h 10 min"},
        {"{percentage}% {time_left}", lowAndEstimating(), "8% "},
        {"{{{state}}} {warning}", lowAndEstimating(), "{discharging} low"},
        {"{power} W, {health}%", discharging(), "12.5 W, 92%"},
        {"[{power}|{health}]", lowAndEstimating(), "[|]"},
        {"{time_to_empty}|{time_to_full}|{estimating}", discharging(), "7800||false"},
        {"{time_to_empty}|{time_to_full}|{estimating}", criticalFromTheKernel(), "||"},
        {"{icon}", charging(), "battery-good-charging-symbolic"},
        {"{text}", held(), "80% held at the charge limit"},
        {"[{peripherals}]", withPeripherals(held()), "[Mouse (MX Master 3) 40%, Pen \"2\" 100%]"},
        {"[{peripherals}]", held(), "[]"},
        {"two\nlines", held(), "two lines"},
        {"", held(), ""},
    };
    for (const Case& c : cases) {
        // ASSERT stops the test at the first layout that fails to parse, since std::get would
        // otherwise throw.
        const StatusTemplateResult parsed = parseStatusTemplate(c.layout);
        ASSERT_TRUE(std::holds_alternative<StatusTemplate>(parsed)) << c.layout;
        EXPECT_EQ(formatStatus(c.readings, std::get<StatusTemplate>(parsed)), c.line) << c.layout;
    }
}

TEST(StatusFormatsTest, BadTemplatesNameTheFieldOrTheBrace) {
    struct Case {
        const char* layout;
        StatusTemplateError::Kind kind;
        const char* name;
        std::size_t position;
        const char* message;
    };
    using Kind = StatusTemplateError::Kind;
    // error.position counts from 0 while the message counts from 1: in "ab {c{state}" the brace at
    // index 3 is reported as position 4. The name of an open brace is the text after it up to the
    // next brace, here "c". Field names are case-sensitive, so "{Percentage}" is refused, and "{}"
    // is an unknown field with an empty name.
    const Case cases[] = {
        {"{percent}%", Kind::UnknownField, "percent", 0, "--template: unknown field {percent}; the fields are {percentage}, "},
        {"{}", Kind::UnknownField, "", 0, "--template: unknown field {};"},
        {"{Percentage}", Kind::UnknownField, "Percentage", 0, "unknown field {Percentage}"},
        {"{percentage", Kind::OpenBrace, "percentage", 0, "--template: the brace at position 1 is not closed"},
        {"ab {c{state}", Kind::OpenBrace, "c", 3, "the brace at position 4 is not closed"},
        {"50}", Kind::StrayClosingBrace, "", 2, "the closing brace at position 3 has no opening brace"},
    };
    for (const Case& c : cases) {
        const StatusTemplateResult parsed = parseStatusTemplate(c.layout);
        ASSERT_TRUE(std::holds_alternative<StatusTemplateError>(parsed)) << c.layout;
        const StatusTemplateError& error = std::get<StatusTemplateError>(parsed);
        EXPECT_EQ(error.kind, c.kind) << c.layout;
        EXPECT_EQ(error.name, c.name) << c.layout;
        EXPECT_EQ(error.position, c.position) << c.layout;
        // Only a part of the message is checked, so the full list of fields can change without
        // breaking this case.
        EXPECT_NE(statusTemplateErrorText(error).find(c.message), std::string::npos)
            << c.layout << ": " << statusTemplateErrorText(error);
    }
}

TEST(StatusFormatsTest, JsonStringsAreEscaped) {
    // Non-ASCII text passes through unescaped, while quote and backslash get a backslash.
    EXPECT_EQ(jsonString("plain – ünïcode"), "\"plain – ünïcode\"");
    EXPECT_EQ(jsonString("a\"b\\c"), R"("a\"b\\c")");
    EXPECT_EQ(jsonString("\n\t\r"), R"("\n\t\r")");
    EXPECT_EQ(jsonString(std::string_view("\x01\x1f\x7f\0", 4)), R"("\u0001\u001f\u007f\u0000")");
    // JSON has no infinity, so a non-finite number is written as null.
    EXPECT_EQ(JsonObjectWriter().number("x", 0.1).number("y", std::numeric_limits<double>::infinity()).text(), R"({"x":0.1,"y":null})");
}

TEST(StatusFormatsTest, OptionsAreReadOrRefusedWithTheirReason) {
    struct Case {
        std::vector<std::string_view> arguments;
        const char* error; // empty when accepted
    };
    // An empty error marks an accepted option list. --format and --template take their value
    // either as the next argument or after "=", while --follow takes none. A bad template is
    // refused by the option parser with the template's own reason.
    const Case cases[] = {
        {{}, ""},
        {{"--follow", "--format", "waybar"}, ""},
        {{"--format=i3blocks"}, ""},
        {{"--template", "{percentage}"}, ""},
        {{"--template={state}", "--follow"}, ""},
        {{"--format", "xml"}, "unknown format xml"},
        {{"--format"}, "--format needs a value"},
        {{"--follow=yes"}, "unknown option --follow=yes"},
        {{"-f"}, "unknown option -f"},
        {{"--template", "{nope}"}, "unknown field {nope}"},
    };
    for (const Case& c : cases) {
        const StatusOptionsResult result = parseStatusOptions(c.arguments);
        // error is a C string, so an empty one is recognised by its first character.
        if (*c.error == '\0') {
            EXPECT_TRUE(result.options.has_value()) << result.error;
        } else {
            EXPECT_FALSE(result.options.has_value());
            EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
        }
    }
    // Given both --format and --template, the line comes from the template alone: "{state}" gives
    // "held" for a held battery.
    const StatusOptionsResult both = parseStatusOptions({"--follow", "--format", "json", "--template", "{state}"});
    ASSERT_TRUE(both.options);
    EXPECT_TRUE(both.options->follow);
    EXPECT_EQ(both.options->line(held()), "held") << "a template wins over the format";
}

} // namespace
} // namespace voltaro
