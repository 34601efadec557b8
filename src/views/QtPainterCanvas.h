#pragma once

#include "graph/GraphCanvas.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace voltaro {

// A GraphCanvas on a QPainter: the widget on screen, an image, or a printer page.
//
// The graph's coordinates have their origin at the bottom-left with y up; Qt's at the top-left
// with y down. The canvas flips every y as y_qt = height - y, by arithmetic rather than by a
// mirroring transform, so text stays upright. With a whole-number height the flip keeps the
// pixel grid: the graph's pixel row r (covering y in [r, r + 1]) is Qt's row height - 1 - r,
// and a 1-unit line at y = r + 0.5 covers exactly that row. On a printer, where the height may
// be fractional, positions move by that fraction.
//
// Text: the graph places a string by the lower-left corner of its line box. The box's bottom
// lies `descent` below the baseline, so the baseline Qt draws at is y_qt - descent.
//
// Lines have flat ends (Qt's default square ends would stick out by half the width).
// Antialiasing is on: the grid sits on pixel centres and stays sharp, the charge line is
// smooth. A horizontal or vertical line whose area is exactly whole device pixels (every grid
// line on screen) is filled as that rectangle: the same pixels, but Qt's antialiased line walk
// blends such a line one pixel at a time, which made the grid cost more than the whole charge
// line. Font sizes are in view units (pixels on screen), so the labels keep their size
// against the grid on any screen density; a family the system lacks is found by its own
// substitution (fontconfig's metric aliases).
class QtPainterCanvas final : public GraphCanvas {
public:
    // `height` is the height of the area drawn on, in the painter's units.
    QtPainterCanvas(QPainter& painter, double height);

    void setColor(GraphColor color) override;
    void setLineWidth(double width) override;
    void fillRect(const GraphRect& rect) override;
    void strokeLine(const GraphPoint& from, const GraphPoint& to) override;
    void drawText(std::string_view text, const GraphPoint& at,
                  const GraphTextAttributes& attributes) override;

    static QColor qColorOf(GraphColor color);

    // The area of a flat-ended line `width` wide from `start` to `end`, when the line is
    // horizontal or vertical and that area covers whole device pixels under `toDevice`; such
    // a line is filled as this rectangle. Nothing for any other line.
    static std::optional<QRectF> pixelRectangleOf(const QPointF& start, const QPointF& end, double width,
                                                  const QTransform& toDevice);

private:
    QPainter& m_painter;
    double m_height;
    std::optional<GraphColor> m_colorName; // what m_color was made from
    QColor m_color;
    QPen m_pen;
    bool m_penCurrent = false; // the painter holds m_pen
    GraphFont m_font;          // the family and size m_qFont was made for
    QFont m_qFont;
    bool m_fontCurrent = false; // the painter holds m_qFont
    double m_descent = 0.0;
    std::optional<GraphColor> m_textColorName; // what m_textPen was made from
    QPen m_textPen;
};

} // namespace voltaro
