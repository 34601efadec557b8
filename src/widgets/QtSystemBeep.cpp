/*
 * Plays the system alert sound through Qt for the SystemBeep interface.
 */
#include "QtSystemBeep.h"

#include <QApplication>

namespace voltaro {

void QtSystemBeep::beep() {
    QApplication::beep();
}

} // namespace voltaro
