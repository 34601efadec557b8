#include "InfoDictionary.h"

#include "PlistReader.h"

#include <optional>

namespace voltaro {

namespace {

bool initialized = false;
std::optional<PlistDictionary> mainDictionary;
std::optional<PlistDictionary> localizedDictionary;

void bind(const ApplicationBundle* bundle) {
    mainDictionary.reset();
    localizedDictionary.reset();
    if (bundle == nullptr)
        return;
    mainDictionary = bundle->infoDictionary();
    if (const std::optional<std::string> path = bundle->pathForResource("InfoPlist", "strings"))
        localizedDictionary = dictionaryWithContentsOfFile(*path);
    if (!localizedDictionary)
        localizedDictionary = mainDictionary;
}

// The binding to the main bundle that runs once, before the class's first operation.
void initialize() {
    if (initialized)
        return;
    initialized = true;
    bind(ApplicationBundle::mainBundle());
}

PlistValue valueOrEmpty(const std::optional<PlistDictionary>& dictionary, std::string_view key) {
    initialize();
    if (dictionary) {
        if (const PlistValue* value = dictionary->find(key))
            return *value;
    }
    return PlistValue(std::string());
}

} // namespace

void InfoDictionary::useBundle(const ApplicationBundle& bundle) {
    initialize();
    bind(&bundle);
}

PlistValue InfoDictionary::executable() {
    return valueOrEmpty(mainDictionary, "CFBundleExecutable");
}

PlistValue InfoDictionary::identifier() {
    return valueOrEmpty(mainDictionary, "CFBundleIdentifier");
}

PlistValue InfoDictionary::version() {
    return valueOrEmpty(mainDictionary, "CFBundleVersion");
}

PlistValue InfoDictionary::localizedName() {
    return valueOrEmpty(localizedDictionary, "CFBundleName");
}

PlistValue InfoDictionary::localizedGetInfoString() {
    return valueOrEmpty(localizedDictionary, "CFBundleGetInfoString");
}

PlistValue InfoDictionary::localizedShortVersionString() {
    return valueOrEmpty(localizedDictionary, "CFBundleShortVersionString");
}

PlistValue InfoDictionary::localizedNSHumanReadableCopyright() {
    return valueOrEmpty(localizedDictionary, "NSHumanReadableCopyright");
}

void InfoDictionary::resetForTesting() {
    initialized = false;
    mainDictionary.reset();
    localizedDictionary.reset();
}

} // namespace voltaro
