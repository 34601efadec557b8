/*
 * Binds AboutPanel to this object's services for as long as it lives: the constructor hands them
 * over and the destructor withdraws them.
 */
#include "QtAboutPanel.h"

#include "MakerAddresses.h"

#include <QApplication>

namespace voltaro {

void QtSystemBeep::beep() {
    QApplication::beep();
}

QtAboutPanel::QtAboutPanel(QtBundle bundle, std::function<QIcon()> applicationIcon)
    : m_loader(std::move(bundle), std::move(applicationIcon)) {
    AboutPanel::useServices(AboutPanelServices{m_loader, m_console, m_beep, m_opener, m_webUpdate.webUpdate(),
                                               std::string(kSupportMailAddress),
                                               std::string(kWebSiteAddress)});
}

QtAboutPanel::~QtAboutPanel() {
    // With nullopt, AboutPanel no longer refers to the members about to be destroyed.
    AboutPanel::useServices(std::nullopt);
}

} // namespace voltaro
