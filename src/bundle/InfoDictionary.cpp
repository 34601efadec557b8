/*
 * Serves a bundle's Info.plist keys from m_main and the user-visible ones from m_localized. The
 * constructor reads both dictionaries, and each accessor then passes its key to valueOrEmpty on
 * one of them.
 */
#include "InfoDictionary.h"

#include "plist/PlistReader.h"

namespace voltaro {

namespace {

// Copies the stored value out. A dictionary that is none and a key that is absent both fall
// through to the empty string, so the caller cannot tell them apart.
PlistValue valueOrEmpty(const std::optional<PlistDictionary>& dictionary, std::string_view key) {
    if (dictionary) {
        if (const PlistValue* value = dictionary->find(key))
            return *value;
    }
    return PlistValue(std::string());
}

} // namespace

InfoDictionary::InfoDictionary(const ApplicationBundle& bundle) : m_main(bundle.infoDictionary()) {
    if (const std::optional<std::string> path = bundle.pathForResource("InfoPlist", "strings"))
        m_localized = dictionaryWithContentsOfFile(*path);
    // If the strings file parses but lacks CFBundleName, localizedName() answers the empty string,
    // not the Info.plist value, because the fallback applies only when nothing was read.
    if (!m_localized)
        m_localized = m_main;
}

PlistValue InfoDictionary::executable() const {
    return valueOrEmpty(m_main, "CFBundleExecutable");
}

PlistValue InfoDictionary::identifier() const {
    return valueOrEmpty(m_main, "CFBundleIdentifier");
}

PlistValue InfoDictionary::version() const {
    return valueOrEmpty(m_main, "CFBundleVersion");
}

PlistValue InfoDictionary::localizedName() const {
    return valueOrEmpty(m_localized, "CFBundleName");
}

PlistValue InfoDictionary::localizedGetInfoString() const {
    return valueOrEmpty(m_localized, "CFBundleGetInfoString");
}

PlistValue InfoDictionary::localizedShortVersionString() const {
    return valueOrEmpty(m_localized, "CFBundleShortVersionString");
}

PlistValue InfoDictionary::localizedNSHumanReadableCopyright() const {
    return valueOrEmpty(m_localized, "NSHumanReadableCopyright");
}

} // namespace voltaro
