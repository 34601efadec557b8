#pragma once

#include "AboutPanelOutlets.h"
#include "ConsoleLog.h"
#include "URLOpener.h"
#include "WebUpdate.h"

#include <optional>
#include <string>

namespace voltaro {

// What the About panel talks to, handed in by the application shell (or by a test).
struct AboutPanelServices {
    AboutPanelLoader& loader;
    ConsoleLog& console;
    SystemBeep& beep;
    URLOpener& opener;
    WebUpdate& webUpdate;
    // The maker's support mail address and web site (see MakerAddresses.h).
    std::string supportMailAddress;
    std::string webSiteAddress;
};

// The application's About window: one panel per run. Its first successful show loads the
// interface description "AboutPanel" and fills it once: the window title with the localized
// name, the short version, the copyright, the build line when there is build information,
// and the version history in its two styles. Later shows only bring the window forward.
// Its buttons write to the support address, open the web site and check for a new version.
// Main thread only.
class AboutPanel {
public:
    AboutPanel(const AboutPanel&) = delete;
    AboutPanel& operator=(const AboutPanel&) = delete;

    // What the panel talks to; set before the first show, kept until changed. With none, show
    // does nothing. An interface loaded through earlier services is forgotten, as its objects
    // belong to that loader: the next show loads it anew.
    static void useServices(std::optional<AboutPanelServices> services);
    // The one panel, made on the first call.
    static AboutPanel& sharedInstance();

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

    // For tests only: no panel and no services, as at process start.
    static void resetForTesting();

private:
    AboutPanel() = default;

    bool load(const AboutPanelServices& services);
    void fill();
    void updateButtonState();

    std::optional<AboutPanelOutlets> m_outlets;
    bool m_webUpdateDisabled = false;
    bool m_checking = false;
};

} // namespace voltaro
