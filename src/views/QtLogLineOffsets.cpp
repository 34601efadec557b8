#include "QtLogLineOffsets.h"

#include <QString>

#include <algorithm>

namespace voltaro {

void QtLogLineOffsets::update(qsizetype lineCount, const LineBytes& lineBytes) {
    // Lines only grow at the end; a text that shrank (never given so) is counted afresh.
    if (m_starts.empty() || lineCount < this->lineCount()) {
        m_starts.assign(1, 0);
        // The first count sizes the index once; appends then grow it as a vector grows.
        m_starts.reserve(std::size_t(lineCount));
    }
    qsizetype line = this->lineCount() - 1;
    for (;;) {
        const std::string_view bytes = lineBytes(line);
        const qsizetype length = decodedLength(bytes);
        if (line + 1 >= lineCount) {
            m_lastLength = length;
            m_lastLineBytes = bytes.size();
            return;
        }
        m_starts.push_back(m_starts.back() + length + 1);
        ++line;
    }
}

qsizetype QtLogLineOffsets::lineLength(qsizetype line) const {
    const auto index = std::size_t(line);
    return index + 1 < m_starts.size() ? m_starts[index + 1] - 1 - m_starts[index] : m_lastLength;
}

qsizetype QtLogLineOffsets::lineOf(qsizetype offset) const {
    // The last line that starts at or before the offset.
    const auto after = std::upper_bound(m_starts.begin(), m_starts.end(), std::max<qsizetype>(offset, 0));
    return std::max<qsizetype>(0, qsizetype(after - m_starts.begin()) - 1);
}

qsizetype QtLogLineOffsets::decodedLength(std::string_view bytes) {
    // Log lines are nearly always plain ASCII, one character per byte: only other lines pay
    // for decoding, which gives exactly the characters the view shows.
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return qsizetype(bytes.size());
    return QString::fromUtf8(bytes.data(), qsizetype(bytes.size())).size();
}

} // namespace voltaro
