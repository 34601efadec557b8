#include "AboutPanel.h"

#include "BuildLine.h"
#include "InfoDictionary.h"
#include "VersionHistory.h"
#include "VeskVersioning.h"

#include <memory>

namespace voltaro {

namespace {

// The interface description's name, also in the console line of a failed load.
constexpr std::string_view kNibName = "AboutPanel";

std::unique_ptr<AboutPanel>& sharedPanel() {
    static std::unique_ptr<AboutPanel> panel;
    return panel;
}

std::optional<AboutPanelServices>& boundServices() {
    static std::optional<AboutPanelServices> services;
    return services;
}

} // namespace

void AboutPanel::useServices(std::optional<AboutPanelServices> services) {
    // A struct of references cannot be assigned; it is made anew in place.
    boundServices().reset();
    if (services)
        boundServices().emplace(*services);
    if (sharedPanel())
        sharedPanel()->m_outlets.reset();
}

AboutPanel& AboutPanel::sharedInstance() {
    std::unique_ptr<AboutPanel>& panel = sharedPanel();
    if (!panel)
        panel.reset(new AboutPanel());
    return *panel;
}

void AboutPanel::resetForTesting() {
    sharedPanel().reset();
    boundServices().reset();
}

void AboutPanel::show() {
    const std::optional<AboutPanelServices>& services = boundServices();
    if (!services)
        return;
    if (!m_outlets) {
        if (!load(*services))
            return;
        fill();
    }
    m_outlets->window.makeKeyAndOrderFront();
}

bool AboutPanel::load(const AboutPanelServices& services) {
    std::optional<AboutPanelOutlets> outlets = services.loader.loadNibNamed(kNibName, *this);
    if (!outlets) {
        services.console.log("AboutPanel: Failed to load " + std::string(kNibName) + ".nib");
        services.beep.beep();
        return false;
    }
    m_outlets.emplace(*outlets);
    return true;
}

void AboutPanel::fill() {
    AboutWindow& window = m_outlets->window;
    window.setExcludedFromWindowsMenu(true);
    window.removeMenu();
    window.center();
    window.setTitle(textForm(InfoDictionary::localizedName()));

    // The history replaces the whole of what the description put in the view; without a
    // history, that stays.
    if (const std::optional<StyledText> history = VersionHistory::getAttributedStringWithBundle(nullptr)) {
        StyledTextView& view = m_outlets->historyView;
        view.replaceCharactersInRange(0, view.length(), *history);
    }

    m_outlets->nameField.setStringValue(textForm(InfoDictionary::localizedShortVersionString()));
    m_outlets->copyrightField.setStringValue(textForm(InfoDictionary::localizedNSHumanReadableCopyright()));
    if (VeskVersioning::available())
        m_outlets->builtField.setStringValue(
            buildLine(VeskVersioning::buildNumber(), VeskVersioning::buildDate()));
    // Disabled for good before the description could be loaded.
    if (m_webUpdateDisabled)
        updateButtonState();
}

void AboutPanel::showAndDisableWebUpdate() {
    show();
    m_webUpdateDisabled = true;
    updateButtonState();
}

void AboutPanel::updateButtonState() {
    if (m_outlets)
        m_outlets->updateButton.setEnabled(!m_webUpdateDisabled && !m_checking);
}

void AboutPanel::sendEMail() {
    const std::optional<AboutPanelServices>& services = boundServices();
    if (!services)
        return;
    const std::string link = "mailto:" + services->supportMailAddress +
                             "?subject=" + textForm(InfoDictionary::localizedShortVersionString());
    if (const std::optional<ParsedURL> url = URL(link))
        services->opener.openURL(*url);
}

void AboutPanel::goToWebSite() {
    const std::optional<AboutPanelServices>& services = boundServices();
    if (!services)
        return;
    if (const std::optional<ParsedURL> url = URL(services->webSiteAddress))
        services->opener.openURL(*url);
}

void AboutPanel::checkForUpdate() {
    const std::optional<AboutPanelServices>& services = boundServices();
    if (!services)
        return;
    // A check asked for while one runs is not made, as the update check itself refuses it.
    if (m_checking) {
        services->beep.beep();
        return;
    }
    // The check waits for the server in an event loop, where the button could be pressed
    // again: it stays disabled until the check is over.
    m_checking = true;
    updateButtonState();
    const bool ran = services->webUpdate.checkForNewVersion(false);
    m_checking = false;
    updateButtonState();
    if (!ran)
        services->beep.beep();
}

} // namespace voltaro
