/*
 * Serves one picture file as an icon whose pixels are decoded only when Qt first needs them.
 * QtPictureFile holds the path, the size from the file's header and the decoded pixmap, and the
 * engine and each of its clones share one such file. Size questions use the header size when it is
 * valid and decode the file otherwise. pixmap scales the decoded copy down and lets the style
 * restyle the non-Normal modes, and paint draws that pixmap centred in its rectangle.
 */
#include "QtPictureIconEngine.h"

#include <QApplication>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace voltaro {

// A failed read leaves the copy null, so every later call tries the file again.
const QPixmap& QtPictureFile::decoded() {
    if (m_decoded.isNull()) {
        // Read as one picture: a QIcon made from the path also looks for a second image in the
        // file, and the TIFF reader complains on the console that there is none.
        const QImage image = QImageReader(m_path).read();
        if (!image.isNull()) {
            m_decoded = QPixmap::fromImage(image);
            // The decoded size replaces the header's, so later size questions match the pixels.
            m_size = m_decoded.size();
        }
    }
    return m_decoded;
}

QSize QtPictureIconEngine::actualSize(const QSize& size, QIcon::Mode, QIcon::State) {
    // The header size answers without decoding; the file is read only when that size is unknown.
    QSize actual = m_picture->size();
    if (!actual.isValid())
        actual = m_picture->decoded().size();
    // Like Qt's own pixmap icons: never larger than asked for, never scaled up.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QPixmap QtPictureIconEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) {
    QPixmap picture = m_picture->decoded();
    if (picture.isNull() || size.isEmpty())
        return QPixmap();
    const QSize actual = actualSize(size, mode, state);
    // Ignoring the ratio here is harmless because actualSize has already kept it.
    if (picture.size() != actual)
        picture = picture.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (mode != QIcon::Normal) {
        if (const QStyle* style = QApplication::style()) {
            QStyleOption option;
            option.palette = QApplication::palette();
            picture = style->generatedIconPixmap(mode, picture, &option);
        }
    }
    return picture;
}

void QtPictureIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) {
    // The pixmap is asked for in device pixels: a 32x32 rect at ratio 2 requests 64x64, which is
    // then drawn back at 32x32.
    const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatio() : 1.0;
    QPixmap picture = pixmap(rect.size() * ratio, mode, state);
    if (picture.isNull())
        return;
    picture.setDevicePixelRatio(ratio);
    const QSize shown = picture.deviceIndependentSize().toSize();
    const QPoint corner(rect.x() + (rect.width() - shown.width()) / 2,
                        rect.y() + (rect.height() - shown.height()) / 2);
    painter->drawPixmap(corner, picture);
}

QList<QSize> QtPictureIconEngine::availableSizes(QIcon::Mode, QIcon::State) {
    QSize size = m_picture->size();
    if (!size.isValid())
        size = m_picture->decoded().size();
    return size.isValid() ? QList<QSize>{size} : QList<QSize>{};
}

QString QtPictureIconEngine::key() const {
    return QStringLiteral("VoltaroPicture");
}

QIconEngine* QtPictureIconEngine::clone() const {
    return new QtPictureIconEngine(m_picture);
}

bool QtPictureIconEngine::isNull() {
    return availableSizes(QIcon::Normal, QIcon::Off).isEmpty();
}

} // namespace voltaro
