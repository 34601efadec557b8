#pragma once

#include "about/AboutPanelOutlets.h"
#include "desktop/QtBundle.h"

#include <QIcon>

#include <functional>
#include <memory>

class QDialog;

namespace voltaro {

// The About panel's interface on this system: "<name>.ui" from the bundle's resources, built
// with QUiLoader when first asked for and kept for the rest of the run. The outlets are found
// by object name: "window" (a dialog: Escape closes it), "nameField", "copyrightField" and
// "builtField" (labels, shown as plain text), "historyView" (a text view, read-only) and
// "updateButton". The buttons "mailButton", "webSiteButton" and "updateButton" send the
// owner's actions; the label "iconLabel" shows the application icon, drawn for the pixel
// ratio of the screen the window is on.
class QtAboutPanelLoader final : public AboutPanelLoader {
public:
    // `applicationIcon` gives the icon to show; it is asked for when the window is built.
    QtAboutPanelLoader(QtBundle bundle, std::function<QIcon()> applicationIcon);
    ~QtAboutPanelLoader() override;

    // A file that cannot be opened, does not parse or lacks an outlet gives none, and the
    // next call reads the file again. Once loaded, answers the same outlets.
    std::optional<AboutPanelOutlets> loadNibNamed(std::string_view name, AboutPanel& owner) override;

    // Null until loaded.
    QDialog* window() const;

private:
    struct Interface;

    QtBundle m_bundle;
    std::function<QIcon()> m_applicationIcon;
    std::unique_ptr<Interface> m_interface;
};

} // namespace voltaro
