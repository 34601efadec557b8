/*
 * Centres a window on the primary screen's free area after sizing it.
 */
#include "QtWindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace voltaro {

void centerOnScreen(QWidget& window) {
    // Sizing comes first so the frame being centred has its final size. Without a primary screen,
    // the window is only resized.
    window.adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

} // namespace voltaro
