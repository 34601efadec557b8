/*
 * Checks that QtPainterCanvas draws the same pixels as stroking every line with QPainter, even
 * though it fills some lines as rectangles. StrokingCanvas hands colours, fills and text to a
 * QtPainterCanvas on the same painter, but strokes lines itself with a flat-cap pen and flips y so
 * that 0 is at the bottom. render draws a SampleHistory with GraphRenderer into a black image at a
 * given size and device pixel ratio. One test compares the two canvases' images over histories,
 * sizes and densities. The other checks pixelRectangleOf case by case.
 */
#include "views/QtPainterCanvas.h"

#include "graph/GraphRenderer.h"
#include "graph/ReferenceDate.h"
#include "graph/SampleHistory.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace voltaro {
namespace {

// Draws like QtPainterCanvas, except that every line is stroked by QPainter as asked.
class StrokingCanvas final : public GraphCanvas {
public:
    // Flat caps keep a stroke to exactly its length, the same extent a filled rectangle has.
    StrokingCanvas(QPainter& painter, double height)
        : m_painter(painter), m_height(height), m_text(painter, height) {
        m_pen.setCapStyle(Qt::FlatCap);
    }

    void setColor(GraphColor color) override {
        m_text.setColor(color);
        m_pen.setColor(QtPainterCanvas::qColorOf(color));
    }
    void setLineWidth(double width) override { m_pen.setWidthF(width); }
    void fillRect(const GraphRect& rect) override { m_text.fillRect(rect); }
    // Graph y grows upwards, so m_height - y turns it into painter coordinates, where y grows
    // downwards.
    void strokeLine(const GraphPoint& from, const GraphPoint& to) override {
        m_painter.setPen(m_pen);
        m_painter.drawLine(QPointF(from.x, m_height - from.y), QPointF(to.x, m_height - to.y));
    }
    void drawText(std::string_view text, const GraphPoint& at,
                  const GraphTextAttributes& attributes) override {
        m_text.drawText(text, at, attributes);
    }

private:
    QPainter& m_painter;
    double m_height;
    // Draws on the same painter, so fills and text come out exactly as QtPainterCanvas draws them.
    QtPainterCanvas m_text;
    QPen m_pen;
};

Date referencePlus(double seconds) {
    // Seconds after the reference date become a Date via double seconds since the Unix epoch, cast
    // to the Date's own duration.
    const auto sinceEpoch = std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + seconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

template <typename Canvas> QImage render(const SampleHistory& history, QSize size, qreal devicePixelRatio) {
    // The image holds size × ratio device pixels. With the ratio set on it, painting uses logical
    // units, so GraphRenderer lays out the same size at every density.
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);
    QPainter painter(&image);
    // The canvas gets the logical height for its y flip.
    Canvas canvas(painter, size.height());
    GraphRenderer(canvas).draw(history, {0.0f, 0.0f, float(size.width()), float(size.height())});
    // Painting ends before the image is returned, so every draw has reached it.
    painter.end();
    return image;
}

// The grid is filled as rectangles where its lines cover whole device pixels; that must give
// the very pixels the strokes give, at any size and density, and leave other lines stroked.
TEST(QtPainterCanvasTest, LinesFilledAsRectanglesGiveTheStrokesPixels) {
    SampleHistory empty;
    SampleHistory day; // 30 s apart, on battery, charging, then level on the charger
    // 2880 samples 30 s apart cover a day, and the sample limit is set to match.
    day.setMaxSampleCount(2880);
    for (int i = 0; i < 2880; ++i) {
        const bool connected = i >= 1200;
        // The charge falls from 1.0 by 0.0005 per sample to 0.4 at sample 1200. It then rises by
        // 0.001 per sample to 1.0 at sample 1800, and stays at 0.5 after that.
        const float charge = i < 1200 ? 1.0f - i * 0.0005f : i < 1800 ? 0.4f + (i - 1200) * 0.001f : 0.5f;
        day.addSampleWithTime(referencePlus(700'000'000.0 + 30.0 * i), charge, 0, 0, connected,
                              connected && i < 1800);
    }
    SampleHistory level; // horizontal segments of width 2 on whole rows: 20 + 0.5 * 264 = 152
    for (int i = 0; i <= 6; ++i)
        level.addSampleWithTime(referencePlus(700'000'000.0 + 100.0 * i), 0.5f, 0, 0, i % 2, 0);

    const struct {
        const char* name;
        const SampleHistory& history;
    } histories[] = {{"empty", empty}, {"a day", day}, {"level", level}};
    const QSize sizes[] = {{400, 300}, {150, 100}, {400, 150}, {1600, 1000}, {333, 217}};
    const qreal densities[] = {1.0, 2.0, 1.5};
    for (const auto& history : histories) {
        for (const QSize size : sizes) {
            for (const qreal density : densities) {
                SCOPED_TRACE(std::string(history.name) + " " + std::to_string(size.width()) + "x" +
                             std::to_string(size.height()) + " at " + std::to_string(density));
                // Images compare equal only if every pixel matches, so a single device pixel that
                // differs between filling and stroking fails the case.
                EXPECT_EQ(render<QtPainterCanvas>(history.history, size, density),
                          render<StrokingCanvas>(history.history, size, density));
            }
        }
    }
}

TEST(QtPainterCanvasTest, OnlyHorizontalAndVerticalLinesOnWholePixelsAreRectangles) {
    // The transform maps logical coordinates to device pixels. The cases give a line, a width and
    // that transform, and expect the logical rectangle back only when the line covers whole device
    // pixels.
    const QTransform identity;
    const QTransform doubled = QTransform::fromScale(2.0, 2.0);
    const QTransform halfAgain = QTransform::fromScale(1.5, 1.5);
    const QTransform turned = QTransform().rotate(30.0);
    struct Case {
        const char* name;
        QPointF start, end;
        double width;
        const QTransform& toDevice;
        std::optional<QRectF> area;
    };
    // For example, y = 279.5 with width 1 spans 279 to 280, one whole row, while y = 279 spans
    // half of two rows. At density 1.5, y = 279.5 maps to 419.25 ± 0.75, from 418.5 to 420, which
    // does not start on a pixel edge. At density 2 it spans 559 to 561, which is whole.
    const Case cases[] = {
        {"horizontal grid line", {40, 279.5}, {392, 279.5}, 1.0, identity, QRectF(40, 279, 352, 1)},
        {"drawn right to left", {392, 279.5}, {40, 279.5}, 1.0, identity, QRectF(40, 279, 352, 1)},
        {"vertical grid line", {40.5, 280}, {40.5, 16}, 1.0, identity, QRectF(40, 16, 1, 264)},
        {"width 2 on a whole row", {40, 148}, {100, 148}, 2.0, identity, QRectF(40, 147, 60, 2)},
        {"off the pixel centre", {40, 279}, {392, 279}, 1.0, identity, std::nullopt},
        {"fractional end", {40, 279.5}, {391.7, 279.5}, 1.0, identity, std::nullopt},
        {"slanted", {40, 279.5}, {392, 280.5}, 1.0, identity, std::nullopt},
        {"no length", {40.5, 279.5}, {40.5, 279.5}, 1.0, identity, std::nullopt},
        {"no width", {40, 279.5}, {392, 279.5}, 0.0, identity, std::nullopt},
        {"doubled density", {40, 279.5}, {392, 279.5}, 1.0, doubled, QRectF(40, 279, 352, 1)},
        {"density 1.5 puts it between pixels", {40, 279.5}, {392, 279.5}, 1.0, halfAgain, std::nullopt},
        {"rotated", {40, 279.5}, {392, 279.5}, 1.0, turned, std::nullopt},
        {"far beyond any device", {-1e30, 279.5}, {1e30, 279.5}, 1.0, identity, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtPainterCanvas::pixelRectangleOf(c.start, c.end, c.width, c.toDevice), c.area) << c.name;
}

} // namespace
} // namespace voltaro
