#pragma once

#include <string>

namespace voltaro {

// Shows the event log. The event log keeps the text (bytes exactly as appended, carriage-return
// line ends); the view reads it where it is and keeps no copy.
class LogView {
public:
    virtual ~LogView() = default;
    // Lines are never wrapped; they scroll sideways instead.
    virtual void setUpUnwrappedLines() = 0;
    // From now on shows `text` (a restored or cleared log), which outlives the view's use of
    // it and changes only at its end, each change followed by textAppended(), or as a whole,
    // followed by showText() again.
    virtual void showText(const std::string& text) = 0;
    // The shown text has grown at its end.
    virtual void textAppended() = 0;
    virtual void scrollToEnd() = 0;
    virtual void redisplayAll() = 0;
};

} // namespace voltaro
