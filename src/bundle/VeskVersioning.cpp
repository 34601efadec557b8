#include "VeskVersioning.h"

#include "PlistReader.h"

namespace voltaro {

namespace {

bool initialized = false;
std::optional<PlistDictionary> versionDictionary;

void bind(const ApplicationBundle* bundle) {
    versionDictionary.reset();
    if (bundle == nullptr)
        return;
    // A bundle without a resource folder has no build information; an empty folder path must
    // not turn into a file name relative to the working directory.
    const std::string resources = bundle->resourcePath();
    if (resources.empty())
        return;
    versionDictionary = dictionaryWithContentsOfFile(resources + "/VeskVersionInfo");
}

// The binding to the main bundle that runs once, before the class's first operation.
void initialize() {
    if (initialized)
        return;
    initialized = true;
    bind(ApplicationBundle::mainBundle());
}

std::optional<PlistValue> valueFor(std::string_view key) {
    initialize();
    if (versionDictionary) {
        if (const PlistValue* value = versionDictionary->find(key))
            return *value;
    }
    return std::nullopt;
}

} // namespace

void VeskVersioning::useBundle(const ApplicationBundle& bundle) {
    initialize();
    bind(&bundle);
}

bool VeskVersioning::available() {
    initialize();
    return versionDictionary.has_value();
}

std::optional<PlistValue> VeskVersioning::productName() {
    return valueFor("productName");
}

std::optional<PlistValue> VeskVersioning::buildDate() {
    return valueFor("buildDate");
}

std::optional<PlistValue> VeskVersioning::buildUser() {
    return valueFor("buildUser");
}

std::int32_t VeskVersioning::buildNumber() {
    const std::optional<PlistValue> value = valueFor("buildNumber");
    return value ? value->intValue() : 0;
}

void VeskVersioning::resetForTesting() {
    initialized = false;
    versionDictionary.reset();
}

} // namespace voltaro
