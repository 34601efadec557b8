#pragma once

#include <QtGlobal>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace voltaro {

// Where each line of the log view starts in the text that accessibility clients read: the
// lines as the view shows them (UTF-16 code units as Qt counts them, bytes that are not UTF-8
// as U+FFFD) with "\n" between them, as a copy gives it. Lines are counted one by one, so the
// text is never decoded whole, and only the lines a change reached are counted again.
class QtLogLineOffsets {
public:
    using LineBytes = std::function<std::string_view(qsizetype line)>;

    // Brings the counts up to lines [0, lineCount), `lineBytes` giving each line's bytes without
    // its line end. Lines before the last one counted stay as they were; the last one may have
    // grown since, so it is counted again, and every line after it anew.
    void update(qsizetype lineCount, const LineBytes& lineBytes);

    qsizetype lineCount() const { return qsizetype(m_starts.size()); }
    qsizetype characterCount() const { return m_starts.empty() ? 0 : m_starts.back() + m_lastLength; }
    // The offset of the line's first character.
    qsizetype lineStart(qsizetype line) const { return m_starts[std::size_t(line)]; }
    // The line's characters, without the "\n" after it.
    qsizetype lineLength(qsizetype line) const;
    // The line that holds `offset`, which is clamped to the text: the "\n" after a line and the
    // place after the last character belong to the line they end.
    qsizetype lineOf(qsizetype offset) const;
    // How many bytes the last line had when it was counted.
    std::size_t lastLineBytes() const { return m_lastLineBytes; }

    // The characters the bytes decode to.
    static qsizetype decodedLength(std::string_view bytes);

private:
    std::vector<qsizetype> m_starts;
    qsizetype m_lastLength = 0;
    std::size_t m_lastLineBytes = 0;
};

} // namespace voltaro
