#pragma once

#include "AlertPresenter.h"

#include <functional>

class QWidget;

namespace voltaro {

// Informational alerts as QMessageBox: the title heads the box (many desktops show no title
// on dialogs) and names its window, the message follows; both are plain text, whatever they
// hold. The first button is the default, the last answers Escape and the window's close
// button.
class QtAlertPresenter final : public AlertPresenter {
public:
    // `parent` gives the window to keep the alert above; without it, the active window.
    explicit QtAlertPresenter(std::function<QWidget*()> parent = {}) : m_parent(std::move(parent)) {}

    std::size_t runInformationalAlert(const InformationalAlert& alert) override;

private:
    std::function<QWidget*()> m_parent;
};

} // namespace voltaro
