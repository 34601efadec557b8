#pragma once

#include "ApplicationBundle.h"
#include "plist/PlistValue.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// The build information of a bundle: the property list "VeskVersionInfo" (no extension) right
// in its resource folder, never looked up per language. The file is read once, when the
// object is made, and kept. Made without a bundle, it holds no build information.
//
// Unlike InfoDictionary, nothing stands in for a missing value: the accessors answer none and
// buildNumber answers 0.
class VeskVersioning {
public:
    VeskVersioning() = default;
    // Reads `bundle`'s build information (none when the file is missing, does not parse or
    // its root is not a dictionary).
    explicit VeskVersioning(const ApplicationBundle& bundle);

    // Whether the build information was read.
    bool available() const { return m_versionInfo.has_value(); }
    // The values as stored.
    std::optional<PlistValue> productName() const;
    std::optional<PlistValue> buildDate() const;
    std::optional<PlistValue> buildUser() const;
    // "buildNumber" as a 32-bit integer (an integer, or a string of decimal digits); 0 when
    // missing.
    std::int32_t buildNumber() const;

private:
    std::optional<PlistValue> valueFor(std::string_view key) const;

    std::optional<PlistDictionary> m_versionInfo;
};

} // namespace voltaro
