// Draws Voltaro's battery pictures (window and tray icons) at build time, so the
// repository holds no binary artwork and every picture follows one geometry.
//
// Usage: voltaro_make_icons <resources-dir> [<hicolor-dir> <icon-name> <size>...]
//
// Writes the battery pictures and the application picture (TIFF, 128 px) into <resources-dir>;
// with the optional arguments also the application icon of each size as
// <hicolor-dir>/<size>x<size>/apps/<icon-name>.png, laid out as the desktop's icon theme expects.

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Everything is laid out on a 128-unit canvas and scaled to the output size.
constexpr qreal kCanvas = 128.0;
constexpr int kIconSize = 128; // all pictures are decoded and kept in memory: stay small
constexpr int kSmallestIconWithBolt = 32;
constexpr int kLevels = 8;

const QColor kOutline(0x1c, 0x1f, 0x24);
const QColor kInnerEdge(255, 255, 255, 235);
const QColor kGlass(255, 255, 255, 110); // empty part of the battery, readable on light and dark panels

// Horizontal battery, centred: the body plus the terminal nub on the right.
const QRectF kBody(7.0, 28.0, 102.0, 72.0);
constexpr qreal kBodyRadius = 13.0;
constexpr qreal kOutlineWidth = 8.0;
const QRectF kNub(109.0, 48.0, 12.0, 32.0);
// Charge area: inside the outline, the light edge and a small gap.
const QRectF kCell = kBody.adjusted(10.0, 10.0, -10.0, -10.0);
constexpr qreal kCellRadius = 5.0;

// Red when nearly empty, amber in the middle, green when nearly full.
QColor levelColour(int level) {
    static const std::array<QColor, kLevels + 1> colours = {
        QColor(0xd3, 0x2f, 0x2f), // level 0 draws no charge; kept for indexing
        QColor(0xe5, 0x39, 0x35), QColor(0xf4, 0x51, 0x1e), QColor(0xfb, 0x8c, 0x00),
        QColor(0xff, 0xb3, 0x00), QColor(0xc0, 0xca, 0x33), QColor(0x8b, 0xc3, 0x4a),
        QColor(0x4c, 0xaf, 0x50), QColor(0x2e, 0x9e, 0x44),
    };
    return colours.at(static_cast<std::size_t>(level));
}

QPen strokePen(const QColor& colour, qreal width) {
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Fills 'shape' with a dark rim first, so the symbol stays separate from whatever lies below it.
void drawOutlinedShape(QPainter& p, const QPainterPath& shape, const QBrush& fill, qreal rim) {
    p.strokePath(shape, strokePen(kOutline, rim * 2.0));
    p.fillPath(shape, fill);
}

void drawCharge(QPainter& p, int level) {
    if (level <= 0)
        return;
    const QColor base = levelColour(level);
    QRectF fill = kCell;
    fill.setWidth(kCell.width() * level / kLevels);

    // A vertical sheen reads as a lit cylinder and keeps the colour saturated.
    QLinearGradient sheen(kCell.topLeft(), kCell.bottomLeft());
    sheen.setColorAt(0.0, base.lighter(118));
    sheen.setColorAt(0.45, base);
    sheen.setColorAt(1.0, base.darker(110));

    QPainterPath cell;
    cell.addRoundedRect(kCell, kCellRadius, kCellRadius);
    p.save();
    p.setClipPath(cell);
    p.fillRect(fill, sheen);
    p.restore();
}

void drawBattery(QPainter& p, int level) {
    QPainterPath body;
    body.addRoundedRect(kBody, kBodyRadius, kBodyRadius);

    p.fillPath(body, kGlass);
    drawCharge(p, level);

    // The light inner edge makes the dark outline readable on dark panels.
    const qreal edgeInset = kOutlineWidth / 2.0 + 1.5;
    QPainterPath edge;
    edge.addRoundedRect(kBody.adjusted(edgeInset, edgeInset, -edgeInset, -edgeInset), kBodyRadius - edgeInset,
                        kBodyRadius - edgeInset);
    p.strokePath(edge, strokePen(kInnerEdge, 3.0));
    p.strokePath(body, strokePen(kOutline, kOutlineWidth));

    QPainterPath nub;
    nub.addRoundedRect(kNub.adjusted(-6.0, 0.0, 0.0, 0.0), 4.5, 4.5);
    p.fillPath(nub.subtracted(body), kOutline);
}

QPainterPath boltShape(const QPointF& centre, qreal scale) {
    const QPolygonF points = {
        {7.0, -33.0}, {-17.0, 5.0}, {-2.0, 5.0}, {-8.0, 33.0}, {17.0, -7.0}, {2.0, -7.0}, {7.0, -33.0},
    };
    QPainterPath path;
    path.addPolygon(points);
    path.closeSubpath();
    QTransform t;
    t.translate(centre.x(), centre.y());
    t.scale(scale, scale);
    return t.map(path);
}

void drawBolt(QPainter& p, const QPointF& centre, qreal scale) {
    const QPainterPath bolt = boltShape(centre, scale);
    QLinearGradient glow(bolt.boundingRect().topLeft(), bolt.boundingRect().bottomLeft());
    glow.setColorAt(0.0, QColor(0xff, 0xf5, 0x9d));
    glow.setColorAt(1.0, QColor(0xff, 0xd0, 0x1a));
    drawOutlinedShape(p, bolt, glow, 3.5);
}

void drawPlug(QPainter& p) {
    const QPointF c = kBody.center();
    auto part = [&c](qreal left, qreal top, qreal width, qreal height, qreal radius) {
        QPainterPath path;
        path.addRoundedRect(QRectF(c.x() + left, c.y() + top, width, height), radius, radius);
        return path;
    };
    // Prongs point at the terminal; the head narrows into the cord on the left.
    QPainterPath plug = part(-8.0, -17.0, 22.0, 34.0, 5.0);
    plug = plug.united(part(-17.0, -10.0, 12.0, 20.0, 3.0));
    plug = plug.united(part(-32.0, -4.5, 18.0, 9.0, 3.0));
    plug = plug.united(part(11.0, -13.0, 21.0, 7.0, 2.0));
    plug = plug.united(part(11.0, 6.0, 21.0, 7.0, 2.0));
    drawOutlinedShape(p, plug.simplified(), QColor(0xfa, 0xfa, 0xfa), 3.5);
}

void drawCrossOut(QPainter& p) {
    const QPointF from(20.0, 16.0);
    const QPointF to(108.0, 112.0);
    p.setPen(strokePen(kOutline, 20.0));
    p.drawLine(from, to);
    p.setPen(strokePen(QColor(0xe5, 0x39, 0x35), 12.0));
    p.drawLine(from, to);
}

// The nearest whole number to `ideal` that has the parity of `size`: a width of that parity
// centres on a `size`-pixel canvas with both edges on pixel boundaries.
qreal centredWidth(qreal ideal, int size) {
    const int parity = size % 2;
    return 2.0 * std::round((ideal - parity) / 2.0) + parity;
}

// The application icon for one pixel size. The menus and title bars show it at 16 to 48 px,
// where a scaled-down copy of the big picture turns into a blur. So the geometry is laid out on
// the 128-unit canvas and then fitted to the pixel grid of this size: the battery is centred
// on whole pixels, its white rim is a whole number of pixels wide, and below 32 px the bolt,
// which would be a smudge of a few pixels, is left out.
QImage renderAppIcon(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const qreal unit = size / kCanvas;
    auto pixels = [unit](qreal canvasLength) { return std::round(canvasLength * unit); };
    auto atLeastOne = [&pixels](qreal canvasLength) { return std::max(1.0, pixels(canvasLength)); };

    // Rounded badge with a diagonal gradient, a soft highlight over its top half, a dark edge.
    const QRectF badge(QPointF(pixels(6.0), pixels(6.0)), QPointF(size - pixels(6.0), size - pixels(6.0)));
    const qreal badgeRadius = 26.0 * unit;
    QPainterPath badgePath;
    badgePath.addRoundedRect(badge, badgeRadius, badgeRadius);
    QLinearGradient backdrop(badge.topLeft(), badge.bottomRight());
    backdrop.setColorAt(0.0, QColor(0x1f, 0xb5, 0x9a));
    backdrop.setColorAt(1.0, QColor(0x1c, 0x4f, 0x9c));
    p.fillPath(badgePath, backdrop);
    QLinearGradient gloss(badge.topLeft(), QPointF(badge.left(), badge.center().y()));
    gloss.setColorAt(0.0, QColor(255, 255, 255, 70));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillPath(badgePath, gloss);
    const qreal edge = atLeastOne(2.0);
    QPainterPath edgePath;
    edgePath.addRoundedRect(badge.adjusted(edge / 2, edge / 2, -edge / 2, -edge / 2), badgeRadius - edge / 2,
                            badgeRadius - edge / 2);
    p.strokePath(edgePath, QPen(QColor(0x10, 0x2a, 0x55, 200), edge));

    // Upright battery, white rim, about three quarters charged; the rim's outer edge spans
    // 55 x 87 units, the rim is 7 units wide, the cap 20 units wide on top.
    const qreal rim = atLeastOne(7.0);
    const qreal bodyWidth = centredWidth(55.0 * unit, size);
    const QRectF body(QPointF((size - bodyWidth) / 2.0, pixels(26.5)),
                      QPointF((size + bodyWidth) / 2.0, pixels(113.5)));
    const qreal capWidth = centredWidth(bodyWidth * 20.0 / 55.0, size);
    const QRectF cap(QPointF((size - capWidth) / 2.0, pixels(19.0)),
                     QPointF((size + capWidth) / 2.0, body.top() + 1.0));
    const qreal bodyRadius = 13.5 * unit;
    const QRectF inside = body.adjusted(rim, rim, -rim, -rim);
    const qreal insideRadius = std::max(0.0, bodyRadius - rim);

    QPainterPath bodyPath;
    bodyPath.addRoundedRect(body, bodyRadius, bodyRadius);
    QPainterPath insidePath;
    insidePath.addRoundedRect(inside, insideRadius, insideRadius);
    QPainterPath capPath;
    capPath.addRoundedRect(cap, 4.0 * unit, 4.0 * unit);
    p.fillPath(capPath.united(bodyPath).subtracted(insidePath), QColor(0xff, 0xff, 0xff));
    p.fillPath(insidePath, QColor(0x0b, 0x2a, 0x4a, 120));

    const qreal gap = std::floor(4.5 * unit);
    const QRectF cell = inside.adjusted(gap, gap, -gap, -gap);
    QRectF charge = cell;
    charge.setTop(cell.top() + std::round(cell.height() * 0.3));
    QLinearGradient green(charge.topLeft(), charge.topRight());
    green.setColorAt(0.0, QColor(0x9c, 0xe6, 0x5a));
    green.setColorAt(1.0, QColor(0x43, 0xb0, 0x47));
    QPainterPath cellPath;
    cellPath.addRoundedRect(cell, std::max(0.0, insideRadius - gap), std::max(0.0, insideRadius - gap));
    p.save();
    p.setClipPath(cellPath);
    p.fillRect(charge, green);
    p.restore();

    if (size >= kSmallestIconWithBolt) {
        p.scale(unit, unit);
        drawBolt(p, QPointF(kCanvas / 2.0, 72.0), 0.95);
    }
    p.end();
    return image;
}

QImage render(int size, const std::function<void(QPainter&)>& draw) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / kCanvas, size / kCanvas);
    draw(p);
    p.end();
    return image;
}

bool save(const QImage& image, const QString& path, const QByteArray& format) {
    QImageWriter writer(path, format);
    if (format == "tiff")
        writer.setCompression(1); // LZW
    if (!writer.write(image)) {
        std::fprintf(stderr, "voltaro_make_icons: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc < 5) {
        std::fprintf(stderr, "usage: %s <resources-dir> [<hicolor-dir> <icon-name> <size>...]\n", argv[0]);
        return 2;
    }
    // Runs on build machines without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "voltaro_make_icons: cannot create %s\n", argv[1]);
        return 1;
    }
    auto tiff = [&out](const QString& name, const std::function<void(QPainter&)>& draw) {
        return save(render(kIconSize, draw), out.filePath(name + QStringLiteral(".tif")), "tiff");
    };

    bool ok = true;
    for (int level = 0; level <= kLevels; ++level) {
        ok &= tiff(QStringLiteral("Single_%1").arg(level), [level](QPainter& p) { drawBattery(p, level); });
        ok &= tiff(QStringLiteral("Single_Charge_%1").arg(level), [level](QPainter& p) {
            drawBattery(p, level);
            drawBolt(p, kBody.center(), 1.15); // overlaps the rim: stays legible at tray size
        });
    }
    ok &= tiff(QStringLiteral("Single_Plugged"), [](QPainter& p) {
        drawBattery(p, kLevels);
        drawPlug(p);
    });
    ok &= tiff(QStringLiteral("Single_NoBattery"), [](QPainter& p) {
        drawBattery(p, 0);
        drawCrossOut(p);
    });
    ok &= save(renderAppIcon(kIconSize), out.filePath(QStringLiteral("Voltaro.tif")), "tiff");

    if (argc >= 5) {
        const QDir hicolor(QString::fromLocal8Bit(argv[2]));
        const QString iconName = QString::fromLocal8Bit(argv[3]);
        for (int i = 4; i < argc; ++i) {
            bool isNumber = false;
            const int size = QString::fromLocal8Bit(argv[i]).toInt(&isNumber);
            if (!isNumber || size < 1 || size > 1024) {
                std::fprintf(stderr, "voltaro_make_icons: bad icon size '%s'\n", argv[i]);
                return 2;
            }
            const QString folder = QStringLiteral("%1x%1/apps").arg(size);
            if (!hicolor.mkpath(folder)) {
                std::fprintf(stderr, "voltaro_make_icons: cannot create %s\n",
                             qPrintable(hicolor.filePath(folder)));
                return 1;
            }
            ok &=
                save(renderAppIcon(size),
                     hicolor.filePath(folder + QLatin1Char('/') + iconName + QStringLiteral(".png")), "png");
        }
    }
    return ok ? 0 : 1;
}
