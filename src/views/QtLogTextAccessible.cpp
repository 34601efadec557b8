#include "QtLogTextAccessible.h"

#include <QAccessibleEvent>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <utility>

namespace voltaro {

namespace {

// Qt's accessibility counts in int; a log past two thousand million characters is read up
// to there.
int toInt(qsizetype value) {
    return int(std::clamp<qsizetype>(value, -1, INT_MAX));
}

// Where a character, word or sentence starts or ends, in a piece of text: the boundaries of
// Qt's text rules that start or end an item, and the text's two ends. The units below follow
// the rules of Qt's own text views, except that they always end: Qt's routine for the unit at
// an offset never returns when it has no item edge to walk back to (an offset in the spaces
// or empty lines that start a text) or starts at the text's end, so a client asking so would
// hang the program.
class ItemEdges {
public:
    ItemEdges(QTextBoundaryFinder::BoundaryType type, const QString& text)
        : m_finder(type, text), m_length(int(text.size())) {}

    // The last edge at or before `offset`; the start of the text when there is none.
    int atOrBefore(int offset) {
        m_finder.setPosition(offset);
        while (!isEdge() && m_finder.position() > 0)
            m_finder.toPreviousBoundary();
        return std::max(0, int(m_finder.position()));
    }
    // The last edge before `offset`; the start of the text when there is none.
    int before(int offset) {
        m_finder.setPosition(offset);
        while (m_finder.toPreviousBoundary() > 0 && !isEdge()) {
        }
        return std::max(0, int(m_finder.position()));
    }
    // The first edge after `offset`; the end of the text when there is none.
    int after(int offset) {
        m_finder.setPosition(offset);
        for (;;) {
            const qsizetype next = m_finder.toNextBoundary();
            if (next < 0 || next >= m_length)
                return m_length;
            if (isEdge())
                return int(next);
        }
    }
    int length() const { return m_length; }

private:
    bool isEdge() const {
        return m_finder.boundaryReasons() &
               (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    }

    QTextBoundaryFinder m_finder;
    int m_length;
};

// The unit before (-1), at (0) or after (1) `offset` in `text`, as [start, end); none (-1, -1)
// where there is none.
std::pair<int, int> unitNear(const QString& text, QTextBoundaryFinder::BoundaryType type, int direction,
                             int offset) {
    constexpr std::pair<int, int> none{-1, -1};
    ItemEdges edges(type, text);
    const int length = edges.length();
    if (offset < 0 || offset > length)
        return none;
    if (direction < 0) {
        const int end = offset > 0 ? edges.atOrBefore(offset) : 0;
        return end > 0 ? std::pair{edges.before(end), end} : none;
    }
    if (direction > 0) {
        const int start = offset < length ? edges.after(offset) : length;
        return start < length ? std::pair{start, edges.after(start)} : none;
    }
    // Nothing is at the end of the text.
    const int start = offset < length ? edges.atOrBefore(offset) : length;
    return start < length ? std::pair{start, edges.after(start)} : none;
}

// How many lines on either side of an offset's line the search for a character, word or
// sentence takes: the unit before or after it may lie beyond an empty line, as between two
// runs in the log.
constexpr qsizetype kExcerptReach = 2;

// The text as a client may be handed it: D-Bus strings, which AT-SPI carries the text in, end
// at U+0000, so a NUL byte in the log (ext4 leaves blocks of them after a power cut) would cut
// off everything after it. It is handed out as U+FFFD, as bytes that are not UTF-8 are: one
// character for one, so every offset stays right.
QString forClients(QString text) {
    return text.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
}

void post(QAccessibleEvent& event) {
    QAccessible::updateAccessibility(&event);
}

} // namespace

QtLogTextAccessible::QtLogTextAccessible(QtLogTextView* view)
    : QAccessibleWidget(view, QAccessible::EditableText) {}

QtLogTextView* QtLogTextAccessible::view() const {
    return static_cast<QtLogTextView*>(widget());
}

QAccessible::State QtLogTextAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

void* QtLogTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

qsizetype QtLogTextAccessible::offsetOf(QtLogTextView& view, QtLogTextView::Position at) {
    const QtLogLineOffsets& offsets = view.lineOffsets();
    const qsizetype line = std::clamp<qsizetype>(at.line, 0, offsets.lineCount() - 1);
    return offsets.lineStart(line) + std::clamp<qsizetype>(at.column, 0, offsets.lineLength(line));
}

QtLogTextView::Position QtLogTextAccessible::positionOf(QtLogTextView& view, qsizetype offset) {
    const QtLogLineOffsets& offsets = view.lineOffsets();
    offset = std::clamp<qsizetype>(offset, 0, offsets.characterCount());
    const qsizetype line = offsets.lineOf(offset);
    return {line, offset - offsets.lineStart(line)};
}

QString QtLogTextAccessible::textBetween(QtLogTextView& view, qsizetype from, qsizetype to) {
    if (from >= to)
        return {};
    return forClients(view.textBetween(positionOf(view, from), positionOf(view, to)));
}

void QtLogTextAccessible::textAppended(QtLogTextView& view) {
    // A client that never read the text has nothing to bring up to date; the offsets it asks
    // for later are counted then, appended lines included.
    if (!view.m_lineOffsets)
        return;
    QtLogLineOffsets& offsets = *view.m_lineOffsets;
    const qsizetype lastCounted = offsets.lineCount() - 1;
    const qsizetype changedFrom = offsets.lineStart(lastCounted);
    // The last line counted may have grown: what it held then is the start of its bytes now.
    const std::string_view held = view.lineBytes(lastCounted).substr(0, offsets.lastLineBytes());
    const QString before = forClients(QString::fromUtf8(held.data(), qsizetype(held.size())));
    view.updateLineOffsets();
    const QString after = textBetween(view, changedFrom, offsets.characterCount());
    if (after.startsWith(before)) {
        if (after.size() == before.size())
            return;
        QAccessibleTextInsertEvent event(&view, toInt(changedFrom + before.size()), after.mid(before.size()));
        post(event);
    } else {
        // Bytes that ended the text in the middle of a character were completed by the append.
        QAccessibleTextUpdateEvent event(&view, toInt(changedFrom), before, after);
        post(event);
    }
}

void QtLogTextAccessible::textReplaced(QtLogTextView& view, qsizetype oldCharacters) {
    const QString shown = textBetween(view, 0, view.lineOffsets().characterCount());
    // The old text is gone; as Qt's own text views do then, its length is told with spaces.
    const QString removed(oldCharacters, QLatin1Char(' '));
    if (!removed.isEmpty() && !shown.isEmpty()) {
        QAccessibleTextUpdateEvent event(&view, 0, removed, shown);
        post(event);
    } else if (!removed.isEmpty()) {
        QAccessibleTextRemoveEvent event(&view, 0, removed);
        post(event);
    } else if (!shown.isEmpty()) {
        QAccessibleTextInsertEvent event(&view, 0, shown);
        post(event);
    }
    QAccessibleTextCursorEvent caret(&view, toInt(offsetOf(view, view.m_cursor)));
    post(caret);
}

void QtLogTextAccessible::selectionMoved(QtLogTextView& view, QtLogTextView::Position oldAnchor,
                                         QtLogTextView::Position oldCursor) {
    // Nothing to tell a client that has not read the text.
    if (!view.m_lineOffsets)
        return;
    if (view.m_cursor != oldCursor) {
        QAccessibleTextCursorEvent event(&view, toInt(offsetOf(view, view.m_cursor)));
        post(event);
    }
    // A selection of nothing is none, wherever its ends are.
    using Range = std::pair<QtLogTextView::Position, QtLogTextView::Position>;
    const auto rangeOf = [](QtLogTextView::Position anchor, QtLogTextView::Position cursor) {
        return anchor == cursor ? Range{} : Range{std::min(anchor, cursor), std::max(anchor, cursor)};
    };
    const Range now = rangeOf(view.m_anchor, view.m_cursor);
    if (now != rangeOf(oldAnchor, oldCursor)) {
        const bool none = now.first == now.second;
        const qsizetype start = offsetOf(view, none ? view.m_cursor : now.first);
        const qsizetype end = none ? start : offsetOf(view, now.second);
        QAccessibleTextSelectionEvent event(&view, toInt(start), toInt(end));
        post(event);
    }
}

void QtLogTextAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = 0;
    QtLogTextView& shown = *view();
    if (selectionIndex != 0 || !shown.hasSelection())
        return;
    *startOffset = toInt(offsetOf(shown, std::min(shown.m_anchor, shown.m_cursor)));
    *endOffset = toInt(offsetOf(shown, std::max(shown.m_anchor, shown.m_cursor)));
}

int QtLogTextAccessible::selectionCount() const {
    return view()->hasSelection() ? 1 : 0;
}

void QtLogTextAccessible::addSelection(int startOffset, int endOffset) {
    // The view has one selection: a new one takes its place.
    setSelection(0, startOffset, endOffset);
}

void QtLogTextAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0)
        view()->clearSelection();
}

void QtLogTextAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0)
        return;
    QtLogTextView& shown = *view();
    shown.setSelection(positionOf(shown, startOffset), positionOf(shown, endOffset));
}

int QtLogTextAccessible::cursorPosition() const {
    return toInt(offsetOf(*view(), view()->m_cursor));
}

void QtLogTextAccessible::setCursorPosition(int position) {
    QtLogTextView& shown = *view();
    const QtLogTextView::Position at = positionOf(shown, position);
    shown.setSelection(at, at);
    shown.ensureLineVisible(at.line);
}

QString QtLogTextAccessible::text(int startOffset, int endOffset) const {
    QtLogTextView& shown = *view();
    const qsizetype count = shown.lineOffsets().characterCount();
    return textBetween(shown, std::clamp<qsizetype>(startOffset, 0, count),
                       std::clamp<qsizetype>(endOffset, 0, count));
}

int QtLogTextAccessible::characterCount() const {
    return toInt(view()->lineOffsets().characterCount());
}

QString QtLogTextAccessible::textNear(int direction, int offset, QAccessible::TextBoundaryType boundaryType,
                                      int* startOffset, int* endOffset) const {
    *startOffset = *endOffset = -1;
    QtLogTextView& shown = *view();
    const QtLogLineOffsets& offsets = shown.lineOffsets();
    const qsizetype count = offsets.characterCount();
    // -1 stands for the end of the text, as in Qt's own text views; an empty text has no units.
    const qsizetype at = offset == -1 ? count : offset;
    if (count == 0 || at < 0 || at > count)
        return {};
    const qsizetype line = offsets.lineOf(at);
    const qsizetype lastLine = offsets.lineCount() - 1;
    // A line's "\n" belongs to it; the last line has none.
    const auto lineEnd = [&](qsizetype l) {
        return offsets.lineStart(l) + offsets.lineLength(l) + (l < lastLine ? 1 : 0);
    };

    switch (boundaryType) {
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary: {
        const qsizetype wanted = line + direction;
        if (wanted < 0 || wanted > lastLine)
            return {};
        *startOffset = toInt(offsets.lineStart(wanted));
        *endOffset = toInt(lineEnd(wanted));
        return textBetween(shown, offsets.lineStart(wanted), lineEnd(wanted));
    }
    case QAccessible::NoBoundary:
        if (direction != 0)
            return {};
        *startOffset = 0;
        *endOffset = toInt(count);
        return textBetween(shown, 0, count);
    default: {
        // Characters, words and sentences never reach past a line end, so the lines around the
        // offset's give what the whole text would, without decoding it.
        const qsizetype from = offsets.lineStart(std::max<qsizetype>(0, line - kExcerptReach));
        const qsizetype to = lineEnd(std::min(lastLine, line + kExcerptReach));
        const QString excerpt = textBetween(shown, from, to);
        const QTextBoundaryFinder::BoundaryType type =
            boundaryType == QAccessible::WordBoundary       ? QTextBoundaryFinder::Word
            : boundaryType == QAccessible::SentenceBoundary ? QTextBoundaryFinder::Sentence
                                                            : QTextBoundaryFinder::Grapheme;
        const auto [start, end] = unitNear(excerpt, type, direction, toInt(at - from));
        if (start < 0)
            return {};
        *startOffset = toInt(from + start);
        *endOffset = toInt(from + end);
        return excerpt.mid(start, end - start);
    }
    }
}

QString QtLogTextAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                              int* startOffset, int* endOffset) const {
    return textNear(-1, offset, boundaryType, startOffset, endOffset);
}

QString QtLogTextAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                             int* startOffset, int* endOffset) const {
    return textNear(1, offset, boundaryType, startOffset, endOffset);
}

QString QtLogTextAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                          int* startOffset, int* endOffset) const {
    return textNear(0, offset, boundaryType, startOffset, endOffset);
}

QRect QtLogTextAccessible::characterRect(int offset) const {
    QtLogTextView& shown = *view();
    if (offset < 0 || offset > shown.lineOffsets().characterCount())
        return {};
    const QRect rect = shown.characterRect(positionOf(shown, offset));
    if (rect.isEmpty())
        return {};
    return QRect(shown.viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int QtLogTextAccessible::offsetAtPoint(const QPoint& point) const {
    QtLogTextView& shown = *view();
    const QPoint inViewport = shown.viewport()->mapFromGlobal(point);
    if (!shown.viewport()->rect().contains(inViewport))
        return -1;
    return toInt(offsetOf(shown, shown.positionAt(inViewport)));
}

void QtLogTextAccessible::scrollToSubstring(int startIndex, int /*endIndex*/) {
    QtLogTextView& shown = *view();
    shown.ensureLineVisible(positionOf(shown, startIndex).line);
}

QString QtLogTextAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One font and colour throughout: the whole text is one run without attributes.
    const int count = characterCount();
    const bool inText = offset >= 0 && offset <= count;
    *startOffset = inText ? 0 : -1;
    *endOffset = inText ? count : -1;
    return {};
}

} // namespace voltaro
