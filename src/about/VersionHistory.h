#pragma once

#include "bundle/ApplicationBundle.h"
#include "StyledText.h"

#include <optional>

namespace voltaro {

// The version history of a bundle as styled text: the resource "VersionHistory" of type
// "plist" (looked up like every resource, so a localization may hold its own copy), whose
// root dictionary holds "history", an array of entries oldest first. Each entry, newest first,
// gives one heading run, "Version <version>\r" or "Version <version> (<name>)\r" whenever the
// entry has a "name" (even an empty one), and one body run, "> <feature>\r" per element of
// "features" followed by one more "\r". Values show in their text form; a line feed inside a
// value becomes a carriage return, so '\r' stays the text's only line end.
//
// Malformed content that the reader accepts:
// - an entry without "version" shows "unknown" in its place;
// - an entry that is not a dictionary is left out;
// - a "features" value that is not an array gives a body of one '\r';
// - a "history" value that is not an array counts as no history.
// Nothing is kept between calls.
class VersionHistory {
public:
    VersionHistory() = delete;

    // The history of `bundle`; none when the resource is missing or unreadable, has no
    // "history", or nothing to show.
    static std::optional<StyledText> getAttributedStringWithBundle(const ApplicationBundle& bundle);
};

} // namespace voltaro
