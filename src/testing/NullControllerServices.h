/*
 * Stub versions of the controller's surroundings whose methods return at once. Queries give fixed
 * answers: the main window is never visible, and the selected tab is always "log". Calls that take
 * a callback drop it without running it. The dock icon hands out fresh empty pictures.
 */
#pragma once

#include "app/Application.h"
#include "app/DockIcon.h"
#include "app/LogView.h"
#include "warnings/PowerActions.h"
#include "app/Printing.h"
#include "app/TabView.h"
#include "warnings/WarningNotifier.h"
#include "app/WelcomeWindow.h"

#include <memory>

namespace voltaro {

// Surroundings of the controller that do nothing and keep nothing, for benchmarks: whatever
// they cost is the controller's own cost.

class NullPicture final : public IconImage {};

class NullDockIcon final : public DockIcon {
public:
    // Each load makes a new picture, so handles from two loads never compare equal, even for the
    // same file name.
    IconHandle loadImage(std::string_view) override { return std::make_shared<NullPicture>(); }
    // The same handle every time, so showing the standard icon twice in a row is no change the
    // second time.
    IconHandle standardIcon() override { return m_standard; }
    // Like the real icon: only a change of picture goes further.
    void setApplicationIconImage(const IconHandle& image) override {
        // Handles compare as pointers, so this is a pointer check, never a comparison of picture
        // contents.
        if (image != m_current)
            m_current = image;
    }

private:
    IconHandle m_standard = std::make_shared<NullPicture>();
    IconHandle m_current;
};

class NullLogView final : public LogView {
public:
    void setUpUnwrappedLines() override {}
    void showText(const std::string&) override {}
    void textAppended() override {}
    void scrollToEnd() override {}
    void redisplayAll() override {}
};

class NullApplication final : public Application {
public:
    void runCriticalAlert(const std::string&, const std::string&, const std::string&) override {}
    void terminate() override {}
    void showMainWindow() override {}
    bool isMainWindowVisible() const override { return false; }
    // The call is dropped, not queued, so deferred work never runs.
    void performDeferred(std::function<void()>) override {}
    void log(std::string_view) override {}
};

class NullTabView final : public TabView {
public:
    std::string selectedTabIdentifier() const override { return "log"; }
};

class NullPrinting final : public Printing {
public:
    void printView(PrintView) override {}
};

class NullWelcomeWindow final : public WelcomeWindow {
public:
    void center() override {}
    void runModalSession() override {}
    void stopModal() override {}
    void close() override {}
};

class NullWarningNotifier final : public WarningNotifier {
public:
    void show(NoticeSlot, const Notice&) override {}
    void close(NoticeSlot) override {}
};

class NullPowerActions final : public PowerActions {
public:
    // Done is never called, so a caller waiting for the outcome never hears back.
    void perform(CriticalAction, Done) override {}
    // The answer callback is dropped as well, so no list of possible actions ever arrives.
    void possibleActions(Answer) override {}
};

} // namespace voltaro
