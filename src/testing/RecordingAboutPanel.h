#pragma once

#include "about/AboutPanelOutlets.h"

#include <string>
#include <vector>

namespace voltaro {

// Stand-ins for the About panel's window, outlets, loader and beep that write what they are
// told into one journal, in order ("window.center", "nameField=1.0", "updateButton.enabled=0"),
// so that a test reads the whole conversation at once.
class AboutPanelJournal {
public:
    void note(std::string entry) { m_entries.push_back(std::move(entry)); }
    const std::vector<std::string>& entries() const { return m_entries; }
    void clear() { m_entries.clear(); }

private:
    std::vector<std::string> m_entries;
};

class RecordingAboutWindow final : public AboutWindow {
public:
    explicit RecordingAboutWindow(AboutPanelJournal& journal) : m_journal(journal) {}
    void setExcludedFromWindowsMenu(bool excluded) override {
        m_journal.note("window.excludedFromWindowsMenu=" + std::to_string(excluded));
    }
    void removeMenu() override { m_journal.note("window.removeMenu"); }
    void center() override { m_journal.note("window.center"); }
    void setTitle(const std::string& title) override { m_journal.note("window.title=" + title); }
    void makeKeyAndOrderFront() override { m_journal.note("window.front"); }

private:
    AboutPanelJournal& m_journal;
};

class RecordingTextField final : public TextField {
public:
    RecordingTextField(AboutPanelJournal& journal, std::string name, std::string text)
        : m_journal(journal), m_name(std::move(name)), m_text(std::move(text)) {}
    void setStringValue(const std::string& text) override {
        m_text = text;
        m_journal.note(m_name + "=" + text);
    }
    const std::string& text() const { return m_text; }

private:
    AboutPanelJournal& m_journal;
    std::string m_name;
    std::string m_text;
};

// Holds its characters as one plain string, each run's text in turn.
class RecordingStyledTextView final : public StyledTextView {
public:
    RecordingStyledTextView(AboutPanelJournal& journal, std::string text)
        : m_journal(journal), m_text(std::move(text)) {}
    std::size_t length() const override { return m_text.size(); }
    void replaceCharactersInRange(std::size_t start, std::size_t count, const StyledText& text) override {
        m_text.replace(start, count, text.string());
        m_runs = text.runs;
        m_journal.note("historyView.replace(" + std::to_string(start) + "," + std::to_string(count) + ")");
    }
    const std::string& text() const { return m_text; }
    // The runs of the last replacement.
    const std::vector<StyledRun>& runs() const { return m_runs; }

private:
    AboutPanelJournal& m_journal;
    std::string m_text;
    std::vector<StyledRun> m_runs;
};

class RecordingButton final : public Button {
public:
    explicit RecordingButton(AboutPanelJournal& journal) : m_journal(journal) {}
    void setEnabled(bool enabled) override {
        m_enabled = enabled;
        m_journal.note("updateButton.enabled=" + std::to_string(enabled));
    }
    bool enabled() const { return m_enabled; }

private:
    AboutPanelJournal& m_journal;
    bool m_enabled = true;
};

class RecordingSystemBeep final : public SystemBeep {
public:
    explicit RecordingSystemBeep(AboutPanelJournal& journal) : m_journal(journal) {}
    void beep() override { m_journal.note("beep"); }

private:
    AboutPanelJournal& m_journal;
};

// Gives out one set of recording outlets, whose texts start as an interface description's
// placeholders would; fails while `setFailing(true)`.
class ScriptedAboutPanelLoader final : public AboutPanelLoader {
    // First, as the outlets below are made with it.
    AboutPanelJournal& m_journal;

public:
    explicit ScriptedAboutPanelLoader(AboutPanelJournal& journal) : m_journal(journal) {}

    std::optional<AboutPanelOutlets> loadNibNamed(std::string_view name, AboutPanel& owner) override {
        m_journal.note("load " + std::string(name));
        m_owner = &owner;
        if (m_failing)
            return std::nullopt;
        return AboutPanelOutlets{window, nameField, copyrightField, builtField, historyView, updateButton};
    }
    void setFailing(bool failing) { m_failing = failing; }
    // The owner of the last load.
    AboutPanel* owner() const { return m_owner; }

    RecordingAboutWindow window{m_journal};
    RecordingTextField nameField{m_journal, "nameField", "Version"};
    RecordingTextField copyrightField{m_journal, "copyrightField", "Copyright"};
    RecordingTextField builtField{m_journal, "builtField", "Build unknown"};
    RecordingStyledTextView historyView{m_journal, "No version history."};
    RecordingButton updateButton{m_journal};

private:
    bool m_failing = false;
    AboutPanel* m_owner = nullptr;
};

} // namespace voltaro
