#pragma once

#include "app/LogView.h"

#include <string>

namespace voltaro {

// A log view that keeps its own copy of what it was told to show, so that a test can compare
// it with the event log's text: a view that missed a change, or a text that changed anywhere
// but at its end, shows up as a difference (or in `rewrites`).
class RecordingLogView final : public LogView {
public:
    void setUpUnwrappedLines() override { unwrapped = true; }
    void showText(const std::string& text) override {
        m_text = &text;
        shown = text;
    }
    void textAppended() override {
        if (!m_text)
            return;
        if (m_text->compare(0, shown.size(), shown) != 0)
            ++rewrites;
        if (m_text->size() > shown.size())
            shown.append(*m_text, shown.size());
    }
    void scrollToEnd() override { ++scrolls; }
    void redisplayAll() override { ++redisplays; }

    bool unwrapped = false;
    std::string shown;
    // Appends after which the text no longer began with what had been shown.
    int rewrites = 0;
    int scrolls = 0;
    int redisplays = 0;

private:
    const std::string* m_text = nullptr;
};

} // namespace voltaro
