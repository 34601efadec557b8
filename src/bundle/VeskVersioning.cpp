#include "VeskVersioning.h"

#include "plist/PlistReader.h"

namespace voltaro {

VeskVersioning::VeskVersioning(const ApplicationBundle& bundle) {
    // A bundle without a resource folder has no build information; an empty folder path must
    // not turn into a file name relative to the working directory.
    const std::string resources = bundle.resourcePath();
    if (!resources.empty())
        m_versionInfo = dictionaryWithContentsOfFile(resources + "/VeskVersionInfo");
}

std::optional<PlistValue> VeskVersioning::valueFor(std::string_view key) const {
    if (m_versionInfo) {
        if (const PlistValue* value = m_versionInfo->find(key))
            return *value;
    }
    return std::nullopt;
}

std::optional<PlistValue> VeskVersioning::productName() const {
    return valueFor("productName");
}

std::optional<PlistValue> VeskVersioning::buildDate() const {
    return valueFor("buildDate");
}

std::optional<PlistValue> VeskVersioning::buildUser() const {
    return valueFor("buildUser");
}

std::int32_t VeskVersioning::buildNumber() const {
    const std::optional<PlistValue> value = valueFor("buildNumber");
    return value ? value->intValue() : 0;
}

} // namespace voltaro
