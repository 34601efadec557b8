#include "QtPainterCanvas.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QTransform>

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// Device coordinates beyond this are left to the stroker, which clips them safely.
constexpr double kLargestFilledCoordinate = 1 << 24;

bool isWholeDeviceCoordinate(double value) {
    return std::abs(value) <= kLargestFilledCoordinate && value == std::floor(value);
}

} // namespace

QtPainterCanvas::QtPainterCanvas(QPainter& painter, double height) : m_painter(painter), m_height(height) {
    m_painter.setRenderHint(QPainter::Antialiasing, true);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    m_pen.setCapStyle(Qt::FlatCap);
    m_pen.setJoinStyle(Qt::MiterJoin);
    m_pen.setWidthF(1.0);
    m_pen.setColor(m_color);
}

QColor QtPainterCanvas::qColorOf(GraphColor color) {
    const GraphRgb rgb = rgbOf(color);
    return QColor::fromRgbF(static_cast<float>(rgb.red), static_cast<float>(rgb.green),
                            static_cast<float>(rgb.blue));
}

void QtPainterCanvas::setColor(GraphColor color) {
    // The charge line sets a colour for every record; most are the same as the one before,
    // so only a real change converts the colour and touches the pen.
    if (m_colorName == color)
        return;
    m_colorName = color;
    m_color = qColorOf(color);
    m_pen.setColor(m_color);
    m_penCurrent = false;
}

void QtPainterCanvas::setLineWidth(double width) {
    if (width == m_pen.widthF())
        return;
    m_pen.setWidthF(width);
    m_penCurrent = false;
}

void QtPainterCanvas::fillRect(const GraphRect& rect) {
    m_painter.fillRect(QRectF(rect.x, m_height - (rect.y + rect.height), rect.width, rect.height), m_color);
}

std::optional<QRectF> QtPainterCanvas::pixelRectangleOf(const QPointF& start, const QPointF& end, double width,
                                                       const QTransform& toDevice) {
    const double halfWidth = width / 2.0;
    if (!(halfWidth > 0.0) || toDevice.type() > QTransform::TxScale)
        return std::nullopt;
    QRectF area;
    if (start.y() == end.y() && start.x() != end.x()) {
        area = QRectF(QPointF(std::min(start.x(), end.x()), start.y() - halfWidth),
                      QPointF(std::max(start.x(), end.x()), start.y() + halfWidth));
    } else if (start.x() == end.x() && start.y() != end.y()) {
        area = QRectF(QPointF(start.x() - halfWidth, std::min(start.y(), end.y())),
                      QPointF(start.x() + halfWidth, std::max(start.y(), end.y())));
    } else {
        return std::nullopt;
    }
    const QRectF onDevice = toDevice.mapRect(area);
    if (!isWholeDeviceCoordinate(onDevice.left()) || !isWholeDeviceCoordinate(onDevice.right()) ||
        !isWholeDeviceCoordinate(onDevice.top()) || !isWholeDeviceCoordinate(onDevice.bottom()))
        return std::nullopt;
    return area;
}

void QtPainterCanvas::strokeLine(const GraphPoint& from, const GraphPoint& to) {
    const QPointF start(from.x, m_height - from.y);
    const QPointF end(to.x, m_height - to.y);
    // Most charge segments slant; they are stroked without a look at the transform.
    const bool horizontalOrVertical = (start.x() == end.x()) != (start.y() == end.y());
    if (horizontalOrVertical) {
        if (const std::optional<QRectF> area =
                pixelRectangleOf(start, end, m_pen.widthF(), m_painter.deviceTransform())) {
            m_painter.fillRect(*area, m_color);
            return;
        }
    }
    if (!m_penCurrent) {
        m_painter.setPen(m_pen);
        m_penCurrent = true;
    }
    m_painter.drawLine(start, end);
}

void QtPainterCanvas::drawText(std::string_view text, const GraphPoint& at,
                              const GraphTextAttributes& attributes) {
    if (attributes.font != m_font) {
        m_font = attributes.font;
        m_qFont = QFont(QString::fromStdString(m_font.family));
        // Pixel sizes are whole numbers in Qt; anything else would need point sizes, which
        // depend on the device's resolution.
        m_qFont.setPixelSize(qMax(1, qRound(m_font.size)));
        m_descent = QFontMetricsF(m_qFont, m_painter.device()).descent();
        m_fontCurrent = false;
    }
    // Setting a font makes the painter resolve it anew at the next text, so only a change does.
    if (!m_fontCurrent) {
        m_painter.setFont(m_qFont);
        m_fontCurrent = true;
    }
    if (m_textColorName != attributes.color) {
        m_textColorName = attributes.color;
        m_textPen = QPen(qColorOf(attributes.color));
    }
    m_painter.setPen(m_textPen);
    m_penCurrent = false;
    m_painter.drawText(QPointF(at.x, m_height - at.y - m_descent),
                       QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

} // namespace voltaro
