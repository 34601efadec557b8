#pragma once

#include "about/AboutPanel.h"
#include "system/Console.h"
#include "widgets/QtAboutPanelLoader.h"
#include "widgets/QtSystemBeep.h"
#include "desktop/QtURLOpener.h"
#include "UpdateCheckParts.h"

namespace voltaro {

// The About window's real parts on this system, wired together, with the one panel of the
// run: the program's information read from the bundle, the window from AboutPanel.ui, lines
// on standard error, the system beep, the desktop's programs for the mail and web-site links
// and the update check. The shell makes them at the first About, so a run that never shows
// the window reads none of the bundle's files and loads no module.
class AboutWindowParts {
public:
    // Reads the bundle's Info.plist, strings file and build information. `bundle` must outlive
    // the parts; `applicationIcon` is asked for when the window is built.
    AboutWindowParts(const QtBundle& bundle, MakerContact contact, std::function<QIcon()> applicationIcon,
                     std::vector<std::string> httpModulePaths = QtHttpPropertyListLoader::defaultModulePaths());
    AboutWindowParts(const QtBundle&& bundle, MakerContact contact, std::function<QIcon()> applicationIcon,
                     std::vector<std::string> httpModulePaths = {}) = delete;
    AboutWindowParts(const AboutWindowParts&) = delete;
    AboutWindowParts& operator=(const AboutWindowParts&) = delete;

    AboutPanel& panel() { return m_panel; }
    // The window, null until the panel's first successful show.
    QDialog* window() const { return m_loader.window(); }

private:
    ProgramInformation m_program;
    QtAboutPanelLoader m_loader;
    StandardErrorConsole m_console;
    QtSystemBeep m_beep;
    QtURLOpener m_opener;
    UpdateCheckParts m_updateCheck;
    // Last: it holds outlets that the loader owns.
    AboutPanel m_panel;
};

} // namespace voltaro
