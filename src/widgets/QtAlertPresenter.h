#pragma once

#include "webupdate/AlertPresenter.h"

namespace voltaro {

// Informational alerts as QMessageBox: the title heads the box (many desktops show no title
// on dialogs) and names its window, the message follows; both are plain text, whatever they
// hold. The first button is the default, the last answers Escape and the window's close
// button. The alert stays above the active window.
class QtAlertPresenter final : public AlertPresenter {
public:
    std::size_t runInformationalAlert(const InformationalAlert& alert) override;
};

} // namespace voltaro
