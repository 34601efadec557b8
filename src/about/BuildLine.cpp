/*
 * Joins the build number and the build date's text form, or "(null)" without a date, into one
 * line.
 */
#include "BuildLine.h"

namespace voltaro {

std::string buildLine(std::int32_t buildNumber, const std::optional<PlistValue>& buildDate) {
    return "Build " + std::to_string(buildNumber) + " [" + (buildDate ? textForm(*buildDate) : "(null)") +
           "]";
}

} // namespace voltaro
