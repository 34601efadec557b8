#pragma once

#include "ApplicationBundle.h"
#include "plist/PlistValue.h"

#include <optional>

namespace voltaro {

// The keys of a bundle's information dictionary (Info.plist), the user-visible ones in the
// user's language from the bundle's "InfoPlist.strings". Both files are read once, when the
// object is made, and kept: later changes to the files are not seen. Made without a bundle,
// it holds nothing and every key answers the empty string.
//
// Values come back as stored (strings under these standard keys); a key that is missing
// answers the empty string, never none.
class InfoDictionary {
public:
    InfoDictionary() = default;
    // Reads `bundle`'s information dictionary and its "InfoPlist" "strings" resource; when
    // that resource cannot be read at all, a copy of the information dictionary stands in for
    // it as a whole (never key by key).
    explicit InfoDictionary(const ApplicationBundle& bundle);

    // From the information dictionary.
    PlistValue executable() const;
    PlistValue identifier() const;
    PlistValue version() const;
    // From the localized strings.
    PlistValue localizedName() const;
    PlistValue localizedGetInfoString() const;
    PlistValue localizedShortVersionString() const;
    PlistValue localizedNSHumanReadableCopyright() const;

    // The information dictionary as read, none when the bundle has none: for readers that
    // must tell a missing key from an empty one.
    const std::optional<PlistDictionary>& dictionary() const { return m_main; }

private:
    std::optional<PlistDictionary> m_main;
    std::optional<PlistDictionary> m_localized;
};

} // namespace voltaro
