/*
 * Finds resource files in a bundle folder on disk. The preferred languages are turned into a list
 * of localization folders, and each <folder>.lproj is probed for the file, then the development
 * region's folder, then Resources/ itself. Language tags and the region are filtered to plain
 * characters before they become parts of a path. Info.plist is parsed again on each call that
 * needs it.
 */
#include "DirectoryBundle.h"

#include "plist/PlistReader.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace voltaro {

namespace {

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // With the error_code overload a missing or unreadable path gives false instead of throwing.
    return std::filesystem::is_regular_file(path, error);
}

// A language tag or folder name that can stand in a path: letters, digits, '-' and '_' only,
// so that no setting of LANGUAGE or of Info.plist can lead the lookup out of Resources/.
bool isPlainTag(std::string_view tag) {
    return !tag.empty() && std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_';
    });
}

// Keeps a folder at its first position, so a later language cannot move it.
void appendOnce(std::vector<std::string>& folders, std::string folder) {
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
        folders.push_back(std::move(folder));
}

} // namespace

DirectoryBundle::DirectoryBundle(std::string bundlePath, PreferredLanguages preferredLanguages)
    : m_bundlePath(std::move(bundlePath)), m_preferredLanguages(std::move(preferredLanguages)) {}

std::optional<PlistDictionary> DirectoryBundle::infoDictionary() const {
    if (m_bundlePath.empty())
        return std::nullopt;
    return dictionaryWithContentsOfFile(m_bundlePath + "/Info.plist");
}

std::string DirectoryBundle::resourcePath() const {
    return m_bundlePath.empty() ? std::string() : m_bundlePath + "/Resources";
}

std::vector<std::string>
DirectoryBundle::localizationFolders(const std::vector<std::string>& preferredLanguages) {
    std::vector<std::string> folders;
    for (const std::string& language : preferredLanguages) {
        // "C" and "POSIX" name no language, so they have no folder.
        if (!isPlainTag(language) || language == "C" || language == "POSIX")
            continue;
        std::string folder = language;
        // Tags use '-' and folder names '_': "de-DE" becomes "de_DE".
        std::replace(folder.begin(), folder.end(), '-', '_');
        // "zh_Hant_TW", then "zh_Hant", then "zh".
        while (true) {
            appendOnce(folders, folder);
            const std::size_t cut = folder.rfind('_');
            // Example: "zh_Hant_TW" cuts to "zh_Hant", then "zh", where no '_' is left. A '_' at
            // position 0 stops the loop, so no folder name is ever empty.
            if (cut == std::string::npos || cut == 0)
                break;
            folder.resize(cut);
        }
    }
    // en comes after every preferred language, or stays where an earlier language already placed
    // it.
    appendOnce(folders, "en");
    return folders;
}

std::optional<std::string> DirectoryBundle::pathForResource(std::string_view name,
                                                            std::string_view type) const {
    // Without a bundle path there is no resource folder to search.
    if (m_bundlePath.empty() || name.empty())
        return std::nullopt;
    std::string fileName(name);
    // Example: "Localizable" with type "strings" gives "Localizable.strings"; an empty type uses
    // the name as it is.
    if (!type.empty())
        fileName.append(".").append(type);
    const std::string resources = resourcePath();
    const auto inFolder = [&](const std::string& folder) -> std::optional<std::string> {
        std::string path = resources + "/" + folder + ".lproj/" + fileName;
        if (isRegularFile(path))
            return path;
        return std::nullopt;
    };

    const std::vector<std::string> folders =
        localizationFolders(m_preferredLanguages ? m_preferredLanguages() : std::vector<std::string>{});
    for (const std::string& folder : folders) {
        if (std::optional<std::string> path = inFolder(folder))
            return path;
    }
    // Info.plist is read only when the preferred folders do not hold the file.
    if (const std::optional<PlistDictionary> info = infoDictionary()) {
        const std::string* region = info->findString("CFBundleDevelopmentRegion");
        if (region != nullptr && isPlainTag(*region) &&
            std::find(folders.begin(), folders.end(), *region) == folders.end()) {
            if (std::optional<std::string> path = inFolder(*region))
                return path;
        }
    }
    // The unlocalized copy is the last resort, after every localization folder.
    std::string path = resources + "/" + fileName;
    if (isRegularFile(path))
        return path;
    return std::nullopt;
}

} // namespace voltaro
