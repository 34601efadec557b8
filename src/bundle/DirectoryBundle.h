#pragma once

#include "ApplicationBundle.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// A bundle folder on disk: Info.plist at its root, Resources/ beside it with the resources and
// one <localization>.lproj folder per language. A resource is looked up in this order, and the
// first folder that holds the file wins:
//   1. the localization folders of the user's preferred languages, in the order given: each
//      language tag as its own folder first, then shortened a part at a time ("de-DE" looks in
//      de_DE.lproj, then de.lproj);
//   2. en.lproj;
//   3. the folder of the bundle's development region (CFBundleDevelopmentRegion in Info.plist);
//   4. Resources/ itself.
// So a localized copy always wins over the unlocalized one in Resources/. Nothing is read until
// a lookup needs it, and nothing is kept: each lookup sees the folder as it is.
class DirectoryBundle : public ApplicationBundle {
public:
    // The user's preferred languages as BCP 47 tags ("de-DE", "fr"), most preferred first; asked
    // on each lookup.
    using PreferredLanguages = std::function<std::vector<std::string>()>;

    DirectoryBundle(std::string bundlePath, PreferredLanguages preferredLanguages);

    std::optional<PlistDictionary> infoDictionary() const override;
    std::optional<std::string> pathForResource(std::string_view name, std::string_view type) const override;
    std::string resourcePath() const override;

    // The localization folders (without ".lproj") that the lookup tries for these preferred
    // languages before the development region, in order and without repeats. Tags that are not
    // plain letters, digits, '-' and '_' (and the "C" and "POSIX" locales) are left out.
    static std::vector<std::string> localizationFolders(const std::vector<std::string>& preferredLanguages);

private:
    std::string m_bundlePath;
    PreferredLanguages m_preferredLanguages;
};

} // namespace voltaro
