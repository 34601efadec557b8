#pragma once

#include "Console.h"
#include "DesktopURLOpener.h"
#include "HttpPropertyListLoader.h"
#include "QtAlertPresenter.h"
#include "WebUpdate.h"

namespace voltaro {

// The update check on this system: lines on standard error, the document over HTTP from
// updateBaseAddress(), Qt alerts, the desktop's browser for the download. Nothing is loaded
// until the first check.
class QtWebUpdate {
public:
    explicit QtWebUpdate(std::vector<std::string> modulePaths = HttpPropertyListLoader::defaultModulePaths());

    // See WebUpdate::checkForNewVersion.
    bool checkForNewVersion(bool quiet) { return m_update.checkForNewVersion(quiet); }
    WebUpdate& webUpdate() { return m_update; }

private:
    StandardErrorConsole m_console;
    HttpPropertyListLoader m_loader;
    QtAlertPresenter m_alerts;
    DesktopURLOpener m_opener;
    WebUpdate m_update;
};

} // namespace voltaro
