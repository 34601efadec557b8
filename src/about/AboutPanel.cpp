#include "AboutPanel.h"

#include "BuildLine.h"
#include "VersionHistory.h"

namespace voltaro {

namespace {

// The interface description's name, also in the console line of a failed load.
constexpr std::string_view kNibName = "AboutPanel";

} // namespace

void AboutPanel::show() {
    if (!m_outlets) {
        if (!load())
            return;
        fill();
    }
    m_outlets->window.makeKeyAndOrderFront();
}

bool AboutPanel::load() {
    std::optional<AboutPanelOutlets> outlets = m_services.loader.loadNibNamed(kNibName, *this);
    if (!outlets) {
        m_services.console.log("AboutPanel: Failed to load " + std::string(kNibName) + ".nib");
        m_services.beep.beep();
        return false;
    }
    m_outlets.emplace(*outlets);
    return true;
}

void AboutPanel::fill() {
    const InfoDictionary& info = m_program.infoDictionary();
    AboutWindow& window = m_outlets->window;
    window.setExcludedFromWindowsMenu(true);
    window.removeMenu();
    window.center();
    window.setTitle(textForm(info.localizedName()));

    // The history replaces the whole of what the description put in the view; without a
    // history, that stays.
    if (const std::optional<StyledText> history =
            VersionHistory::getAttributedStringWithBundle(m_program.bundle())) {
        StyledTextView& view = m_outlets->historyView;
        view.replaceCharactersInRange(0, view.length(), *history);
    }

    m_outlets->nameField.setStringValue(textForm(info.localizedShortVersionString()));
    m_outlets->copyrightField.setStringValue(textForm(info.localizedNSHumanReadableCopyright()));
    const VeskVersioning& versioning = m_program.versioning();
    if (versioning.available())
        m_outlets->builtField.setStringValue(buildLine(versioning.buildNumber(), versioning.buildDate()));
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
    const std::string link = "mailto:" + m_program.supportMailAddress() +
                             "?subject=" + textForm(m_program.infoDictionary().localizedShortVersionString());
    if (const std::optional<ParsedURL> url = URL(link))
        m_services.opener.openURL(*url);
}

void AboutPanel::goToWebSite() {
    if (const std::optional<ParsedURL> url = URL(m_program.webSiteAddress()))
        m_services.opener.openURL(*url);
}

void AboutPanel::checkForUpdate() {
    // A check asked for while one runs is not made, as the update check itself refuses it.
    if (m_checking) {
        m_services.beep.beep();
        return;
    }
    // The check waits for the server in an event loop, where the button could be pressed
    // again: it stays disabled until the check is over.
    m_checking = true;
    updateButtonState();
    const bool ran = m_services.webUpdate.checkForNewVersion(false);
    m_checking = false;
    updateButtonState();
    if (!ran)
        m_services.beep.beep();
}

} // namespace voltaro
