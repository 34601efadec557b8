#pragma once

#include <QPainter>
#include <QPalette>
#include <QRect>

namespace voltaro {

// Draws the highlight frame of a view that has the keyboard, `width` pixels wide (at least
// one) just inside `rect`: views the keyboard works in show it whatever the style draws.
void paintFocusFrame(QPainter& painter, const QRect& rect, const QPalette& palette, int width);

} // namespace voltaro
