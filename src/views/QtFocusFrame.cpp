#include "QtFocusFrame.h"

#include <QPen>

#include <algorithm>

namespace voltaro {

void paintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, int width) {
    QPen pen(palette.color(QPalette::Highlight));
    pen.setWidth(std::max(1, width));
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // A pen is centred on the path: the path goes half a pen inside the edge.
    const int inset = pen.width() / 2;
    const int odd = pen.width() % 2;
    painter.drawRect(rect.adjusted(inset, inset, -inset - 1 + odd, -inset - 1 + odd));
}

} // namespace voltaro
