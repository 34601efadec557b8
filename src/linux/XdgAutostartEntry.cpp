/*
 * Builds and reads the desktop entry file that starts the program at login. autostartEntryText
 * writes the entry, quoting the program path through execLineArgument, whose output passes through
 * escapedValue last. Reading runs the other way: desktopEntryGroup collects the [Desktop Entry]
 * keys, autostartEntryState turns the owner key, Hidden and X-GNOME-Autostart-enabled into two
 * flags, and autostartChange compares those flags with the wanted choice to decide whether to
 * write, remove, leave or refuse the file.
 */
#include "XdgAutostartEntry.h"

namespace voltaro {

namespace {

constexpr std::string_view kBlank = " \t\r";
constexpr std::string_view kEntryGroup = "[Desktop Entry]";
// Characters that make an Exec argument need quotes.
constexpr std::string_view kReservedInExec = " \t\n\"'\\><~|&;$*?#()`";
// Characters escaped with a backslash inside a quoted Exec argument.
constexpr std::string_view kEscapedInQuotes = "\"`$\\";

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos)
        return {};
    // The last non-blank always exists once a first one does; for "  ab \r" first is 2 and last is
    // 3, giving "ab".
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// The file format's own escapes of a string value.
std::string escapedValue(std::string_view value) {
    std::string escaped;
    for (const char c : value) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// A boolean value as desktop launchers read it: "true" or "1", "false" or "0"; anything
// else is no answer.
std::optional<bool> booleanValue(std::string_view value) {
    if (value == "true" || value == "1")
        return true;
    if (value == "false" || value == "0")
        return false;
    return std::nullopt;
}

} // namespace

std::string execLineArgument(std::string_view argument) {
    // An empty argument is quoted too, so it still appears on the line as "" instead of vanishing.
    const bool quoted = argument.empty() || argument.find_first_of(kReservedInExec) != std::string_view::npos;
    std::string exec;
    if (quoted)
        exec += '"';
    for (const char c : argument) {
        if (quoted && kEscapedInQuotes.find(c) != std::string_view::npos)
            exec += '\\';
        exec += c;
        // A percent sign is doubled whether or not the argument is quoted: "50%" holds nothing
        // reserved and becomes 50%% without quotes.
        if (c == '%')
            exec += '%';
    }
    if (quoted)
        exec += '"';
    // The file's own escapes come after the Exec quoting: for a\b c the quoting gives "a\\b c",
    // and this step doubles each backslash again in the file.
    return escapedValue(exec);
}

std::string autostartEntryText(std::string_view programPath, std::string_view iconName) {
    std::string text;
    text += kEntryGroup;
    text += "\nType=Application\nName=Voltaro\nComment=Battery monitor\n";
    text += "Exec=" + execLineArgument(programPath) + "\n";
    text += "Icon=" + escapedValue(iconName) + "\n";
    text += "Terminal=false\nX-GNOME-Autostart-enabled=true\n";
    // This key is what autostartChange checks before it replaces or removes a file.
    text += std::string(kAutostartOwnerKey) + "=true\n";
    return text;
}

std::optional<DesktopEntryGroup> desktopEntryGroup(std::string_view text) {
    std::optional<DesktopEntryGroup> group;
    bool inEntryGroup = false;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        // A last line without a newline has end npos, so substr takes the rest and the loop stops.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == '#')
            continue;
        if (line.front() == '[') {
            // Only an exact trimmed "[Desktop Entry]" header opens the group; any other header
            // closes it, and a repeated header reopens the same map.
            inEntryGroup = line == kEntryGroup;
            if (inEntryGroup && !group)
                group.emplace();
            continue;
        }
        const std::size_t equals = line.find('=');
        // The group exists whenever inEntryGroup is true, because it is made at the header; lines
        // before any header or without "=" are dropped.
        if (inEntryGroup && equals != std::string_view::npos) // the last value of a key wins
            (*group)[std::string(trimmed(line.substr(0, equals)))] =
                std::string(trimmed(line.substr(equals + 1)));
    }
    return group;
}

AutostartEntryState autostartEntryState(const std::optional<std::string>& contents) {
    // No file, or a file without the group, gives both flags false.
    const std::optional<DesktopEntryGroup> group = contents ? desktopEntryGroup(*contents) : std::nullopt;
    if (!group)
        return {};
    const auto boolean = [&](std::string_view key) {
        const auto found = group->find(key);
        return found == group->end() ? std::nullopt : booleanValue(found->second);
    };
    // An absent or unreadable value is no answer, so "X-GNOME-Autostart-enabled=yes" still leaves
    // the entry enabled, and only a literal true or 1 owner value makes it ours.
    return {.isOurs = boolean(kAutostartOwnerKey) == true,
            .isEnabled = boolean("Hidden") != true && boolean("X-GNOME-Autostart-enabled") != false};
}

AutostartChange autostartChange(const std::optional<std::string>& contents, bool startAtLogin) {
    const AutostartEntryState state = autostartEntryState(contents);
    // A file that already matches is left alone, even a foreign one.
    if (state.isEnabled == startAtLogin)
        return AutostartChange::None;
    // Any existing file that is not ours is refused in both directions, including one with no
    // [Desktop Entry] group.
    if (contents && !state.isOurs)
        return AutostartChange::RefuseForeign;
    // With no file, turning off already matched above, so Remove is reached only for our own
    // enabled file.
    return startAtLogin ? AutostartChange::Write : AutostartChange::Remove;
}

} // namespace voltaro
