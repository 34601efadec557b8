#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace voltaro {

// An informational alert: a title, a message shown as plain text, and its buttons.
struct InformationalAlert {
    std::string title;
    std::string message;
    // Button titles, the default first; none gives one button with the platform's default
    // label ("OK").
    std::vector<std::string> buttons;

    friend bool operator==(const InformationalAlert&, const InformationalAlert&) = default;
};

// Shows alerts and waits for the person's answer.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    // Shows `alert` modally and returns the index of the chosen button in `alert.buttons`
    // (0, the default, for the single button of an alert without titles). An alert closed
    // without a button counts as its last button.
    virtual std::size_t runInformationalAlert(const InformationalAlert& alert) = 0;
};

} // namespace voltaro
