#pragma once

#include "plist/PlistValue.h"

#include <cstdint>
#include <optional>
#include <string>

namespace voltaro {

// "Build <number> [<date>]": the build line of the About window and of --version, the date in
// its text form ("(null)" when there is none).
std::string buildLine(std::int32_t buildNumber, const std::optional<PlistValue>& buildDate);

} // namespace voltaro
