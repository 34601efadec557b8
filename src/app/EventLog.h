#pragma once

#include "Application.h"
#include "support/FileSystem.h"
#include "LogView.h"
#include "time/Date.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The event log: its text, kept here once and shown by the log view, and the log file, which
// mirrors the text while the program runs so that a hard end (power cut, crash, kill) loses
// nothing.
//
// The text holds the lines exactly as they were restored and appended: carriage-return line
// ends, bytes as they are, whatever they are. Between the restore and the end of the run every
// line is written through to the file: the lines of one pass of the event loop are appended
// together, right after it, and flushed to disk. A file that is not the one the log left
// (removed, replaced, cut short) or an append that fails makes the next write replace the file
// whole, as the save at the end does.
class EventLog {
public:
    static constexpr const char* kLogFilePath = "~/Library/Logs/Voltaro.log";

    // `application` runs the deferred writes; `view` shows the text from now on.
    EventLog(FileSystem& fileSystem, Application& application, LogView& view);

    // Reads the log file and shows it. The earlier runs' lines are followed by one carriage
    // return, which ends an unfinished last line or leaves an empty line between the runs.
    // False, with nothing shown, when there is no file to read (a first run). From now on
    // lines are written through.
    bool restore();

    // Appends one line, its line end included; it reaches the file from the event loop's next
    // pass, together with every other line appended before then.
    void append(std::string_view line);

    // Empties the log; the file keeps the old lines until its next write, which replaces it.
    void clear();

    // Writes what the file lacks now, without waiting for the event loop: before the machine
    // may go to sleep.
    void writeThrough();

    // Ends the writing through: later lines stay in memory until save().
    void stopWritingThrough() { m_writingThrough = false; }

    // Replaces the log file with the whole log, atomically; false when that failed, and the
    // old file then stays as it was.
    bool save();

    // The whole log.
    const std::string& text() const { return m_text; }

private:
    void postWrite();

    FileSystem& m_fileSystem;
    Application& m_application;
    LogView& m_view;
    std::string m_text;
    std::string m_filePath;
    // How many of the log's leading bytes the file is known to hold; none when it holds
    // something else (no file at launch, the log cleared) and must be replaced whole.
    std::optional<std::size_t> m_fileLength;
    bool m_writingThrough = false;
    bool m_writePosted = false;
};

// "YYYY-MM-DD hh:mm:ss" in the local time zone.
std::string formatLogTimestamp(Date date);

// A printf-style "%i" rendering that ignores the process locale.
std::string formatPercentMessage(std::string_view before, std::int32_t percentage, std::string_view after);

} // namespace voltaro
