#include "EventLog.h"

#include <ctime>

#include "support/CreatePath.h"

namespace voltaro {

std::string formatLogTimestamp(Date date) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(date);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return std::string(text, length);
}

std::string formatPercentMessage(std::string_view before, std::int32_t percentage, std::string_view after) {
    std::string message(before);
    message += std::to_string(percentage);
    message += after;
    return message;
}

EventLog::EventLog(FileSystem& fileSystem, Application& application, LogView& view)
    : m_fileSystem(fileSystem), m_application(application), m_view(view) {
    m_view.showText(m_text);
}

bool EventLog::restore() {
    m_filePath = CreatePath(m_fileSystem).expandTildeInPath(kLogFilePath);
    m_writingThrough = true;
    std::optional<std::string> restored = m_fileSystem.contentsOfFile(m_filePath);
    if (!restored)
        return false;
    // The file holds the restored text; this run's lines go on after it, from the separator.
    m_fileLength = restored->size();
    // The text read is the log itself: it is neither copied here nor by the view, which shows
    // it where it is.
    m_text = std::move(*restored);
    m_text += '\r';
    m_view.showText(m_text);
    return true;
}

void EventLog::append(std::string_view line) {
    m_text += line;
    m_view.textAppended();
    postWrite();
}

void EventLog::clear() {
    // A fresh string, so that clearing a long log gives its memory back.
    std::string().swap(m_text);
    m_view.showText(m_text);
    m_fileLength.reset();
}

void EventLog::postWrite() {
    // One deferred write per burst of lines: a poll that logs three changes writes once, and
    // nothing is posted (nothing wakes) while no line is added.
    if (!m_writingThrough || m_writePosted)
        return;
    m_writePosted = true;
    m_application.performDeferred([this] {
        m_writePosted = false;
        writeThrough();
    });
}

void EventLog::writeThrough() {
    if (!m_writingThrough || m_fileLength == m_text.size())
        return;
    if (m_fileLength) {
        const std::string_view missing = std::string_view(m_text).substr(*m_fileLength);
        if (m_fileSystem.appendToFile(m_filePath, *m_fileLength, missing)) {
            m_fileLength = m_text.size();
            return;
        }
    }
    // The file is not the one we left (removed, replaced, cut short, the log cleared) or the
    // append failed: replace it whole, as the save at the end does. When that fails too the
    // file stays behind, the next line tries again, and the save at the end reports a failure.
    if (save())
        m_fileLength = m_text.size();
}

bool EventLog::save() {
    CreatePath paths(m_fileSystem);
    return m_fileSystem.writeFileAtomically(paths.createPathForFile(kLogFilePath), m_text);
}

} // namespace voltaro
