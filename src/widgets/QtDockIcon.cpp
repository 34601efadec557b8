#include "QtDockIcon.h"

#include "QtPictureIconEngine.h"

#include <QApplication>
#include <QImageReader>

#include <utility>

namespace voltaro {

namespace {

// A picture file that is decoded when something first asks for it, and can let the decoded
// copy go again: a steady battery shows one of the twenty pictures, and the others need not
// sit decoded in memory. Its QIcon is made once and stays the same for the whole run, so
// whatever Qt keeps of an icon it has shown is found again when the picture comes back
// (see QtPictureIconEngine).
//
// With a theme name, the picture on show comes from the desktop's icon theme when the theme
// has it: installed, the application icon sits there drawn for every size a menu or title
// bar asks for. The file stays the fallback and the picture for everything else.
class QtIconImage final : public IconImage {
public:
    QtIconImage(QString path, QSize size, QString themeName = {})
        : m_file(std::make_shared<QtPictureFile>(std::move(path), size)),
          m_icon(new QtPictureIconEngine(m_file)), m_themeName(std::move(themeName)) {}

    const QIcon& icon() const { return m_icon; }
    // The icon to show: the theme's when it has one, else the file's. The theme is first
    // asked here, not before: reading the icon theme's index costs about 600 KB of memory
    // for the rest of the run, worth paying only when this picture is really shown.
    const QIcon& shownIcon() const {
        if (!m_themeName.isEmpty() && !m_themeLookedUp) {
            m_themeLookedUp = true;
            if (QIcon::hasThemeIcon(m_themeName))
                m_themeIcon = QIcon::fromTheme(m_themeName);
        }
        return m_themeIcon.isNull() ? icon() : m_themeIcon;
    }
    void releaseDecoded() const { m_file->release(); }

private:
    std::shared_ptr<QtPictureFile> m_file;
    QIcon m_icon;
    QString m_themeName;
    mutable QIcon m_themeIcon;
    mutable bool m_themeLookedUp = false;
};

// The picture at `path` when it exists and its format is one Qt reads; only its header is
// looked at now.
IconHandle loadIconFile(const QString& path, const QString& themeName = {}) {
    QImageReader reader(path);
    if (!reader.canRead())
        return nullptr;
    return std::make_shared<QtIconImage>(path, reader.size(), themeName);
}

} // namespace

QtDockIcon::QtDockIcon(QtBundle bundle) : m_bundle(std::move(bundle)) {}

void QtDockIcon::setTrayIcon(QSystemTrayIcon* trayIcon) {
    m_trayIcon = trayIcon;
    if (m_trayIcon && m_hasShownImage)
        m_trayIcon->setIcon(shownIconOf(m_currentImage ? m_currentImage : standardIcon()));
}

IconHandle QtDockIcon::loadImage(std::string_view fileName) {
    return loadIconFile(
        m_bundle.pathForResource(QString::fromUtf8(fileName.data(), qsizetype(fileName.size()))));
}

IconHandle QtDockIcon::standardIcon() {
    if (!m_standardIcon)
        m_standardIcon = loadIconFile(m_bundle.pathForResource(QStringLiteral("Voltaro.tif")),
                                      QStringLiteral(VOLTARO_APP_ID));
    return m_standardIcon;
}

QIcon QtDockIcon::iconOf(const IconHandle& image) {
    if (const auto* qtImage = dynamic_cast<const QtIconImage*>(image.get()))
        return qtImage->icon();
    return QIcon();
}

QIcon QtDockIcon::shownIconOf(const IconHandle& image) {
    if (const auto* qtImage = dynamic_cast<const QtIconImage*>(image.get()))
        return qtImage->shownIcon();
    return QIcon();
}

void QtDockIcon::setApplicationIconImage(const IconHandle& image) {
    if (m_hasShownImage && image == m_currentImage)
        return;
    const IconHandle previous = std::exchange(m_currentImage, image);
    m_hasShownImage = true;
    // A picture that failed to load shows the application's own icon rather than nothing.
    show(shownIconOf(image ? image : standardIcon()));
    // The toolkit holds what it shows; the picture it no longer shows need not stay decoded.
    if (const auto* shown = dynamic_cast<const QtIconImage*>(previous.get()))
        shown->releaseDecoded();
}

void QtDockIcon::show(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
    if (m_trayIcon)
        m_trayIcon->setIcon(icon);
}

} // namespace voltaro
