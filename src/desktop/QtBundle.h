#pragma once

#include "bundle/DirectoryBundle.h"

#include <QString>

namespace voltaro {

// The application's bundle: Info.plist and Resources/ with the pictures, .ui files, property
// lists and localizations, looked up in the order of the user's languages as Qt reads them
// (QLocale::system().uiLanguages(): LANGUAGE, LC_ALL, LC_MESSAGES, LANG). In the build tree it
// is Voltaro.bundle beside the executable; installed, share/voltaro.
class QtBundle : public DirectoryBundle {
public:
    // Looks beside the running executable, also before the application object exists; empty
    // paths when no bundle is found.
    static QtBundle locate();

    explicit QtBundle(const QString& bundlePath);

    bool isValid() const { return !resourcePath().empty(); }

    using DirectoryBundle::pathForResource;
    // The file of that name right in Resources/, whether it exists or not (pictures, .ui files).
    QString pathForResource(const QString& fileName) const;

    // The user's preferred languages, most preferred first.
    static std::vector<std::string> preferredLanguages();
};

} // namespace voltaro
