#pragma once

#include "system/Console.h"
#include "widgets/QtAlertPresenter.h"
#include "desktop/QtHttpPropertyListLoader.h"
#include "desktop/QtURLOpener.h"
#include "webupdate/WebUpdate.h"

namespace voltaro {

// The update check's real parts on this system, wired together: lines on standard error, the
// document over HTTP from the program's update base address, Qt alerts, the desktop's browser
// for the download. Made with the About window's parts at the first About; the HTTP module
// is loaded only by the first check.
class UpdateCheckParts {
public:
    // `program` must outlive the parts.
    explicit UpdateCheckParts(const ProgramInformation& program,
                              std::vector<std::string> modulePaths = QtHttpPropertyListLoader::defaultModulePaths());

    WebUpdate& webUpdate() { return m_update; }

private:
    StandardErrorConsole m_console;
    QtHttpPropertyListLoader m_loader;
    QtAlertPresenter m_alerts;
    QtURLOpener m_opener;
    WebUpdate m_update;
};

} // namespace voltaro
