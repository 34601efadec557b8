#pragma once

#include <QIconEngine>
#include <QPixmap>
#include <QSize>
#include <QString>

#include <memory>

namespace voltaro {

// One picture file, decoded when something first asks for it; the decoded copy can be let go
// and is decoded again on the next request.
class QtPictureFile {
public:
    // `size` is the picture's size as its file's header gives it (invalid when unknown).
    QtPictureFile(QString path, QSize size) : m_path(std::move(path)), m_size(size) {}

    const QPixmap& decoded();
    void release() { m_decoded = QPixmap(); }
    bool isDecoded() const { return !m_decoded.isNull(); }
    QSize size() const { return m_size; }

private:
    QString m_path;
    QSize m_size;
    QPixmap m_decoded;
};

// An icon engine over one picture file. The QIcon made with it stays the same object for the
// whole run while its picture is decoded and let go as it is shown and hidden. Qt keys what it
// caches of an icon by the icon's or the pixmap's identity: a QIcon made afresh from the file
// at every change of picture leaves the cache a new entry each time, and the cache fills up
// (to its 10 MB) with copies nobody asks for again. This engine caches nothing itself and
// hands out pixmaps made from the one decoded copy.
class QtPictureIconEngine final : public QIconEngine {
public:
    explicit QtPictureIconEngine(std::shared_ptr<QtPictureFile> picture) : m_picture(std::move(picture)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;
    bool isNull() override;

private:
    std::shared_ptr<QtPictureFile> m_picture;
};

} // namespace voltaro
