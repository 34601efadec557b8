#pragma once

#include "AboutPanel.h"
#include "Console.h"
#include "QtURLOpener.h"
#include "QtAboutPanelLoader.h"
#include "QtWebUpdate.h"

namespace voltaro {

// The system's alert sound (QApplication::beep).
class QtSystemBeep final : public SystemBeep {
public:
    void beep() override;
};

// The About panel on this system: its window from AboutPanel.ui, lines on standard error,
// the system beep, the desktop's programs for the mail and web-site links, and the update
// check over HTTP with the maker's addresses of MakerAddresses.h. Made by the first About,
// so a run that never shows it pays nothing; binds AboutPanel to these services for as long
// as it lives.
class QtAboutPanel {
public:
    QtAboutPanel(QtBundle bundle, std::function<QIcon()> applicationIcon);
    ~QtAboutPanel();
    QtAboutPanel(const QtAboutPanel&) = delete;
    QtAboutPanel& operator=(const QtAboutPanel&) = delete;

private:
    QtAboutPanelLoader m_loader;
    StandardErrorConsole m_console;
    QtSystemBeep m_beep;
    QtURLOpener m_opener;
    QtWebUpdate m_webUpdate;
};

} // namespace voltaro
