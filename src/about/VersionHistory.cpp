/*
 * Builds the version history text from the bundle's VersionHistory plist by walking its "history"
 * array from last element to first. Each dictionary entry gives a heading run from heading() and a
 * body run from body(). Both helpers pass every value through textWithCarriageReturns, so the runs
 * use '\r' as their only line end. Any lookup that fails, and a history with no dictionary
 * entries, gives no text at all.
 */
#include "VersionHistory.h"

#include "plist/PlistReader.h"
#include "support/TextTemplate.h"
#include "support/Translation.h"

namespace voltaro {

namespace {

// A value's text form with each line feed (or CR LF pair) turned into one carriage return.
std::string textWithCarriageReturns(const PlistValue& value) {
    const std::string text = textForm(value);
    std::string result;
    result.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A line feed right after a carriage return is dropped, because the '\r' is already
        // copied. So "a\r\nb" and "a\nb" both become "a\rb", and a lone '\r' stays. The at == 0
        // test keeps text[at - 1] from reading before the start.
        if (text[at] != '\n')
            result += text[at];
        else if (at == 0 || text[at - 1] != '\r')
            result += '\r';
    }
    return result;
}

//: A heading of the version history. %1: the version.
constexpr TranslatableText kHeading = VOLTARO_TRANSLATABLE("VersionHistory", "Version %1");
//: A heading of the version history. %1: the version, %2: its name.
constexpr TranslatableText kNamedHeading = VOLTARO_TRANSLATABLE("VersionHistory", "Version %1 (%2)");
//: Stands for a version the history does not give.
constexpr TranslatableText kUnknownVersion = VOLTARO_TRANSLATABLE("VersionHistory", "unknown");

// A present "name" picks the two-field template, even when the name is empty. Without "version",
// the translated "unknown" takes its place.
std::string heading(const PlistDictionary& entry) {
    const PlistValue* version = entry.find("version");
    const std::string versionText =
        version != nullptr ? textWithCarriageReturns(*version) : translatedText(kUnknownVersion);
    std::string text;
    if (const PlistValue* name = entry.find("name"))
        text = fillTemplate(translatedText(kNamedHeading), {versionText, textWithCarriageReturns(*name)});
    else
        text = fillTemplate(translatedText(kHeading), {versionText});
    // Ends the heading line, so the body run starts on a line of its own.
    text += '\r';
    return text;
}

std::string body(const PlistDictionary& entry) {
    std::string text;
    // Without a "features" array, the loop is skipped and the body is just the closing '\r'.
    if (const PlistArray* features = entry.findArray("features")) {
        for (const PlistValue& feature : *features) {
            text += "> ";
            text += textWithCarriageReturns(feature);
            text += '\r';
        }
    }
    // Leaves a blank line after the features, separating this entry from the next heading.
    text += '\r';
    return text;
}

} // namespace

std::optional<StyledText> VersionHistory::getAttributedStringWithBundle(const ApplicationBundle& bundle) {
    const std::optional<std::string> path = bundle.pathForResource("VersionHistory", "plist");
    if (!path)
        return std::nullopt;
    const std::optional<PlistDictionary> resource = dictionaryWithContentsOfFile(*path);
    if (!resource)
        return std::nullopt;
    const PlistArray* history = resource->findArray("history");
    if (history == nullptr)
        return std::nullopt;

    StyledText result;
    // Reverse iteration puts the last array element, the newest entry, first in the text.
    for (auto entry = history->rbegin(); entry != history->rend(); ++entry) {
        const PlistDictionary* dictionary = entry->asDictionary();
        if (dictionary == nullptr)
            continue;
        result.runs.push_back({heading(*dictionary), TextStyle::Heading});
        result.runs.push_back({body(*dictionary), TextStyle::Body});
    }
    // Empty only when no element of "history" was a dictionary, including an empty array.
    if (result.runs.empty())
        return std::nullopt;
    return result;
}

} // namespace voltaro
