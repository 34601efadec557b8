#include "Bundle.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace voltaro {

Bundle Bundle::mainBundle() {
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
            return Bundle(candidate);
    }
    return Bundle(QString());
}

QString Bundle::resourcePath() const {
    return m_bundlePath + QStringLiteral("/Resources");
}

QString Bundle::pathForResource(const QString& fileName) const {
    return resourcePath() + QLatin1Char('/') + fileName;
}

} // namespace voltaro
