#include "ApplicationShell.h"
#include "desktop/QtBundle.h"
#include "desktop/QtCommandLine.h"
#include "desktop/QtTranslations.h"
#include "statusbus/StatusCommand.h"

#include <QApplication>

#include <cstring>

namespace {

QString programVersion() {
    const voltaro::QtBundle bundle = voltaro::QtBundle::locate();
    return voltaro::versionText(bundle.isValid() ? &bundle : nullptr);
}

} // namespace

int main(int argc, char* argv[]) {
    // The user's language before anything is said, --help included; in English nothing is
    // loaded or even looked for.
    const std::unique_ptr<voltaro::QtTranslations> translations = voltaro::QtTranslations::forUser();
    if (translations)
        translations->useForTexts();

    // `voltaro status` reads the readings for a status bar: no display, no window.
    if (argc > 1 && std::strcmp(argv[1], "status") == 0)
        return voltaro::runStatusCommand(argc, argv);

    // --help, --version and a wrong argument are answered before Qt connects to a display.
    if (const std::optional<int> exitStatus = voltaro::handleCommandLine(argc, argv, programVersion))
        return *exitStatus;

    QApplication application(argc, argv);
    if (translations)
        translations->installInApplication();
    QApplication::setOrganizationName(QStringLiteral("Vesk"));
    QApplication::setApplicationName(QStringLiteral("Voltaro"));
    QApplication::setApplicationDisplayName(QStringLiteral("Voltaro"));
    // Names the desktop entry, so that desktops (and Wayland compositors) find its icon and name.
    QApplication::setDesktopFileName(QStringLiteral(VOLTARO_APP_ID));

    voltaro::ApplicationShell shell;
    return shell.run();
}
