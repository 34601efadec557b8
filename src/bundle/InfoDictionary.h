#pragma once

#include "ApplicationBundle.h"
#include "PlistValue.h"

namespace voltaro {

// The keys of a bundle's information dictionary (Info.plist), the user-visible ones in the
// user's language from the bundle's "InfoPlist.strings". Never instantiated: the state belongs
// to the class and is bound to ApplicationBundle::mainBundle() just before the first operation
// (even when that is useBundle), read once per binding and kept until the next one. A program
// without a main bundle binds to nothing, so every key answers the empty string.
//
// Values come back as stored (strings under these standard keys); a key that is missing
// answers the empty string, never none. Main thread only.
class InfoDictionary {
public:
    InfoDictionary() = delete;

    // Drops the data held so far and reads `bundle`'s: its information dictionary, and its
    // "InfoPlist" "strings" resource; when that resource cannot be read at all, a copy of the
    // information dictionary stands in for it as a whole (never key by key).
    static void useBundle(const ApplicationBundle& bundle);

    // From the information dictionary.
    static PlistValue executable();
    static PlistValue identifier();
    static PlistValue version();
    // From the localized strings.
    static PlistValue localizedName();
    static PlistValue localizedGetInfoString();
    static PlistValue localizedShortVersionString();
    static PlistValue localizedNSHumanReadableCopyright();

    // For tests only: back to unbound, as at process start, so the next operation binds to the
    // main bundle again.
    static void resetForTesting();
};

} // namespace voltaro
