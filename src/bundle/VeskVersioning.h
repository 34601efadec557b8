#pragma once

#include "ApplicationBundle.h"
#include "PlistValue.h"

#include <cstdint>
#include <optional>

namespace voltaro {

// The build information of a bundle: the property list "VeskVersionInfo" (no extension) right
// in its resource folder, never looked up per language. Never instantiated: the state belongs
// to the class and is bound to ApplicationBundle::mainBundle() just before the first operation
// (even when that is useBundle), read once per binding and kept until the next one. A program
// without a main bundle binds to nothing: no build information.
//
// Unlike InfoDictionary, nothing stands in for a missing value: the accessors answer none and
// buildNumber answers 0. Main thread only.
class VeskVersioning {
public:
    VeskVersioning() = delete;

    // Drops the data held so far and reads `bundle`'s build information (none when the file is
    // missing, does not parse or its root is not a dictionary).
    static void useBundle(const ApplicationBundle& bundle);

    // Whether the build information was read.
    static bool available();
    // The values as stored.
    static std::optional<PlistValue> productName();
    static std::optional<PlistValue> buildDate();
    static std::optional<PlistValue> buildUser();
    // "buildNumber" as a 32-bit integer (an integer, or a string of decimal digits); 0 when
    // missing.
    static std::int32_t buildNumber();

    // For tests only: back to unbound, as at process start, so the next operation binds to the
    // main bundle again.
    static void resetForTesting();
};

} // namespace voltaro
