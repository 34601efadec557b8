/*
 * Names the application for Qt before anything else is made, then runs the shell and returns its
 * status as the process's exit code.
 */
#include "ApplicationShell.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vesk"));
    QApplication::setApplicationName(QStringLiteral("Voltaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Voltaro"));
    QGuiApplication::setDesktopFileName(QStringLiteral(VOLTARO_APP_ID));

    voltaro::ApplicationShell shell;
    return shell.run();
}
