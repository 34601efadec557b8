#pragma once

#include "WarningNotifier.h"

#include <functional>
#include <string>

namespace voltaro {

// Where a notice goes when no notification server takes it: the tray's balloon where there is a
// tray to show one, else one console line ("Battery low: Charge: 9%"), so that a warning is
// never lost without a word.
class NoticeFallback {
public:
    // Shows the notice as a balloon; false when there is no tray to show it.
    using Balloon = std::function<bool(const Notice& notice)>;
    using ConsoleLine = std::function<void(const std::string& line)>;

    NoticeFallback(Balloon balloon, ConsoleLine console);

    void show(const Notice& notice) const;

    // The notice on one line: its title, a colon, and its body with line breaks as spaces.
    static std::string lineOf(const Notice& notice);

private:
    Balloon m_balloon;
    ConsoleLine m_console;
};

} // namespace voltaro
