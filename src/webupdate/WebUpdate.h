#pragma once

#include "AlertPresenter.h"
#include "support/ConsoleLog.h"
#include "bundle/ProgramInformation.h"
#include "PropertyListLoader.h"
#include "support/URLOpener.h"

#include <string>

namespace voltaro {

// What the update check talks to.
struct WebUpdateServices {
    ConsoleLog& console;
    PropertyListLoader& loader;
    AlertPresenter& alerts;
    URLOpener& opener;
};

// Asks the update server whether it publishes a version other than the running one, and if
// so offers to open its download address. The running program's information dictionary
// names the executable, and so the document "<update base address><executable>.xml", and the
// running version.
class WebUpdate {
public:
    // `program` must outlive the update check.
    WebUpdate(WebUpdateServices services, const ProgramInformation& program)
        : m_services(services), m_program(program) {}

    // Fetches the update document and compares its "applicationVersion" with the running
    // "CFBundleVersion" as plain strings: any difference, an older version included, is
    // offered ("Yes" opens the document's "applicationDownloadURL", when it is an http or
    // https address). With `quiet`, an equal version is not announced. Returns after the
    // alert is answered: true when the document was read, false when the check could not be
    // made (no information dictionary or executable name, no address, the document not
    // loaded or not a dictionary) or a check is already running.
    bool checkForNewVersion(bool quiet);

private:
    void offerDownload(const std::string& executable, const PlistDictionary& document);

    WebUpdateServices m_services;
    const ProgramInformation& m_program;
    // Set while a check runs: the load waits in an event loop, where a second request for a
    // check may arrive.
    bool m_checking = false;
};

} // namespace voltaro
