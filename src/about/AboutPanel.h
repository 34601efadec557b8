#pragma once

#include "AboutPanelOutlets.h"
#include "support/ConsoleLog.h"
#include "bundle/ProgramInformation.h"
#include "support/URLOpener.h"
#include "webupdate/WebUpdate.h"

#include <optional>

namespace voltaro {

// What the About panel talks to, handed in by the application shell.
struct AboutPanelServices {
    AboutPanelLoader& loader;
    ConsoleLog& console;
    SystemBeep& beep;
    URLOpener& opener;
    WebUpdate& webUpdate;
};

// The application's About window. The application shell makes one panel per run, at the
// first About. Its first successful show loads the interface description "AboutPanel" and
// fills it once from the program's information: the window title with the localized name,
// the short version, the copyright, the build line when there is build information, and the
// version history in its two styles. Later shows only bring the window forward. Its buttons
// write to the support address, open the web site and check for a new version. Main thread
// only.
class AboutPanel {
public:
    // The services and `program` must outlive the panel.
    AboutPanel(AboutPanelServices services, const ProgramInformation& program)
        : m_services(services), m_program(program) {}
    AboutPanel(const AboutPanel&) = delete;
    AboutPanel& operator=(const AboutPanel&) = delete;

    // Loads and fills the interface on the first successful call, then brings the window to
    // the front. When the interface cannot be loaded: the console line "AboutPanel: Failed to
    // load AboutPanel.nib" and a beep, nothing shown; the next show tries again.
    void show();
    // show, then disables the update button, for good: later shows (a load after a failed
    // one included) and finished checks leave it disabled.
    void showAndDisableWebUpdate();

    // The buttons' actions.
    // Opens "mailto:<support address>?subject=<short version>" (percent-escaped as a whole).
    void sendEMail();
    // Opens the maker's web site.
    void goToWebSite();
    // Runs the update check, which tells the user its outcome; beeps when it could not be
    // made. The update button is disabled while the check runs.
    void checkForUpdate();

    // Whether the interface is loaded.
    bool isLoaded() const { return m_outlets.has_value(); }

private:
    bool load();
    void fill();
    void updateButtonState();

    AboutPanelServices m_services;
    const ProgramInformation& m_program;
    std::optional<AboutPanelOutlets> m_outlets;
    bool m_webUpdateDisabled = false;
    bool m_checking = false;
};

} // namespace voltaro
