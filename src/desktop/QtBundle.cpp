/*
 * Finds the bundle directory from the executable's location, trying the build-tree layout and then
 * the installed one, and keeps the first that has a Resources directory. Resource paths are
 * converted with the local filename encoding both ways, and the language order comes from
 * QLocale's UI languages.
 */
#include "QtBundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace voltaro {

QtBundle QtBundle::locate() {
    // Before the application object exists (the command line is read first), the kernel
    // tells where the executable is.
    const QString executableDirectory =
        QCoreApplication::instance()
            ? QCoreApplication::applicationDirPath()
            : QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).absolutePath();
    const QStringList candidates{
        executableDirectory + QStringLiteral("/Voltaro.bundle"),
        QDir::cleanPath(executableDirectory + QStringLiteral("/../share/voltaro")),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate + QStringLiteral("/Resources")).isDir())
            return QtBundle(candidate);
    }
    // No candidate had Resources/: an empty path stands for "no bundle".
    return QtBundle(QString());
}

QtBundle::QtBundle(const QString& bundlePath)
    : DirectoryBundle(QFile::encodeName(bundlePath).toStdString(), &QtBundle::preferredLanguages) {}

QString QtBundle::pathForResource(const QString& fileName) const {
    // Built by joining strings only: the file is not checked for existence.
    return QFile::decodeName(resourcePath().c_str()) + QLatin1Char('/') + fileName;
}

std::vector<std::string> QtBundle::preferredLanguages() {
    std::vector<std::string> languages;
    for (const QString& language : QLocale::system().uiLanguages())
        languages.push_back(language.toStdString());
    return languages;
}

} // namespace voltaro
