#pragma once

#include "StyledText.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

class AboutPanel;

// The About window itself.
class AboutWindow {
public:
    virtual ~AboutWindow() = default;
    // Keeps the window out of the lists of the application's windows that the desktop offers.
    virtual void setExcludedFromWindowsMenu(bool excluded) = 0;
    // Takes the window's own context menu away.
    virtual void removeMenu() = 0;
    // Places the window in the middle of the screen.
    virtual void center() = 0;
    virtual void setTitle(const std::string& title) = 0;
    // Shows the window in front of the others and gives it the keyboard.
    virtual void makeKeyAndOrderFront() = 0;
};

// A one-line text shown as plain text.
class TextField {
public:
    virtual ~TextField() = default;
    virtual void setStringValue(const std::string& text) = 0;
};

// A read-only view of styled text.
class StyledTextView {
public:
    virtual ~StyledTextView() = default;
    // The number of characters the view holds.
    virtual std::size_t length() const = 0;
    // Replaces `count` characters from `start` with `text`, runs and styles intact.
    virtual void replaceCharactersInRange(std::size_t start, std::size_t count, const StyledText& text) = 0;
};

class Button {
public:
    virtual ~Button() = default;
    virtual void setEnabled(bool enabled) = 0;
};

// The objects of the About panel's interface description, found by their names. The loader
// owns them and keeps them for the rest of the run.
struct AboutPanelOutlets {
    AboutWindow& window;
    TextField& nameField;
    TextField& copyrightField;
    TextField& builtField;
    StyledTextView& historyView;
    Button& updateButton;
};

// Loads an interface description and connects it to its owner: the outlets come back, and
// the description's controls send the owner's actions (sendEMail, goToWebSite,
// checkForUpdate).
class AboutPanelLoader {
public:
    virtual ~AboutPanelLoader() = default;
    // None when the description `name` is missing or broken, or lacks one of the outlets;
    // nothing of it is then kept.
    virtual std::optional<AboutPanelOutlets> loadNibNamed(std::string_view name, AboutPanel& owner) = 0;
};

// The system's alert sound.
class SystemBeep {
public:
    virtual ~SystemBeep() = default;
    virtual void beep() = 0;
};

} // namespace voltaro
