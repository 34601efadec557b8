#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The XDG autostart entry that starts the program at login: a desktop entry file named
// after the application id in $XDG_CONFIG_HOME/autostart. The file is the only record of
// the choice, so it is read back each time the choice is shown: another tool may have
// removed it, disabled it or put its own file there.

// The key that marks an entry as one the program wrote itself.
inline constexpr std::string_view kAutostartOwnerKey = "X-Voltaro-Autostart";

// What the program writes: a desktop entry that runs `programPath` (an absolute path) and
// shows the icon named `iconName`.
std::string autostartEntryText(std::string_view programPath, std::string_view iconName);

// One argument of a desktop entry's Exec line, quoted and escaped so that a launcher gives
// the program exactly `argument` back: in double quotes (only when it holds a character the
// format reserves) with ", `, $ and \ escaped, % doubled, and the value escapes of the file
// format (\\, \n, \t, \r) applied last.
std::string execLineArgument(std::string_view argument);

// The keys and values of a desktop entry file's [Desktop Entry] group, none when the file
// has no such group (it is then no desktop entry at all). Blank space around the "=" is
// ignored, the last value of a key counts, and the values are kept as written (the keys
// read here hold no escapes).
using DesktopEntryGroup = std::map<std::string, std::string, std::less<>>;
std::optional<DesktopEntryGroup> desktopEntryGroup(std::string_view text);

// What an autostart file says.
struct AutostartEntryState {
    // The program wrote it (its owner key is "true"), so it may replace or remove it.
    bool isOurs = false;
    // A session starts it at login: a [Desktop Entry] group without "Hidden=true" and
    // without "X-GNOME-Autostart-enabled=false".
    bool isEnabled = false;
};
// `contents` is none when there is no file; an unreadable file counts as empty.
AutostartEntryState autostartEntryState(const std::optional<std::string>& contents);

// What a change of the Start at Login choice does to the file.
enum class AutostartChange {
    None,          // the file already says so
    Write,         // (re)write our entry
    Remove,        // remove our entry
    RefuseForeign, // another program's file is in the way: left as it is
};
AutostartChange autostartChange(const std::optional<std::string>& contents, bool startAtLogin);

} // namespace voltaro
