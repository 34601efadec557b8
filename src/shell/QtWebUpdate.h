#pragma once

#include "Console.h"
#include "QtURLOpener.h"
#include "QtHttpPropertyListLoader.h"
#include "QtAlertPresenter.h"
#include "WebUpdate.h"

namespace voltaro {

// The update check on this system: lines on standard error, the document over HTTP from
// updateBaseAddress(), Qt alerts, the desktop's browser for the download. Nothing is loaded
// until the first check.
class QtWebUpdate {
public:
    explicit QtWebUpdate(std::vector<std::string> modulePaths = QtHttpPropertyListLoader::defaultModulePaths());

    // See WebUpdate::checkForNewVersion.
    bool checkForNewVersion(bool quiet) { return m_update.checkForNewVersion(quiet); }
    WebUpdate& webUpdate() { return m_update; }

private:
    StandardErrorConsole m_console;
    QtHttpPropertyListLoader m_loader;
    QtAlertPresenter m_alerts;
    QtURLOpener m_opener;
    WebUpdate m_update;
};

} // namespace voltaro
