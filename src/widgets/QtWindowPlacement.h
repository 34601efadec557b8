#pragma once

class QWidget;

namespace voltaro {

// Sizes `window` to its contents and moves it to the middle of the primary screen's free
// area. Wayland compositors place windows themselves and ignore this.
void centerOnScreen(QWidget& window);

} // namespace voltaro
