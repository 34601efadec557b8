#pragma once

#include "app/LogView.h"
#include "QtLogLineOffsets.h"

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QMenu;
class QPainter;

namespace voltaro {

// The event log on screen. A log can hold years of lines, so this view reads the log bytes
// where the event log keeps them, keeps only an index of where each line starts, and lays out
// only the lines in sight when it paints: opening a long log costs one scan for line ends,
// appending a line costs a scan of that line.
//
// A carriage return ends a line; a line feed (found in restored files) breaks the line on
// screen too. After the last line end there is one more, empty line, as in a text editor.
// Bytes that are not UTF-8 show as U+FFFD. Lines never wrap.
//
// Read-only, but selectable character by character with the mouse and the keyboard, and
// copyable: the copied text has "\n" line ends.
//
// Screen readers read it as a read-only multi-line text (QtLogTextAccessible). Nothing of that
// is counted until an accessibility client first reads the text; from then on the arrow keys
// move a caret, as in a text editor, instead of scrolling, so that a reader hears the line
// they move to, and the view tells the client of new lines and of caret and selection moves.
class QtLogTextView : public QAbstractScrollArea, public LogView {
    Q_OBJECT

public:
    explicit QtLogTextView(QWidget* parent = nullptr);
    ~QtLogTextView() override;

    // LogView
    void setUpUnwrappedLines() override;
    void showText(const std::string& text) override;
    void textAppended() override;
    void scrollToEnd() override;
    void redisplayAll() override;

    // The log bytes shown.
    const std::string& text() const { return *m_text; }
    qsizetype lineCount() const { return qsizetype(m_lineStarts.size()); }
    // The line as shown: decoded, without its line end; empty outside the log.
    QString lineAt(qsizetype line) const;

    bool hasSelection() const { return m_anchor != m_cursor; }
    // The selection with "\n" between lines.
    QString selectedText() const;
    void selectAll();
    void clearSelection();
    // Puts the selected text on the clipboard.
    void copy() const;

    // The menu the view shows on a right click; the caller owns it.
    QMenu* createStandardContextMenu();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    friend class QtLogTextAccessible;

    // A place between two characters: the line and the offset in its decoded text.
    struct Position {
        qsizetype line = 0;
        qsizetype column = 0;
        friend bool operator==(const Position&, const Position&) = default;
        friend auto operator<=>(const Position&, const Position&) = default;
    };

    // Byte range of a line, without its line end.
    std::string_view lineBytes(qsizetype line) const;
    // The text from one place to a later one, with "\n" between lines, as a copy gives it.
    QString textBetween(Position from, Position to) const;
    // Indexes the line ends of the bytes appended since the last call, extending the line
    // starts.
    void indexNewBytes();
    struct FontMetrics {
        int lineHeight = 1;
        int ascent = 0;
        int charWidth = 1;
    };
    // The view font's measures, taken on first use: a monitor whose window stays hidden
    // never loads the font at all.
    const FontMetrics& metrics() const;
    // Sets the scroll bars from the text and the font; while the view is hidden this waits
    // for it to be shown.
    void updateScrollRanges();
    int linesInView() const;
    int firstVisibleLine() const;
    int lineTop(qsizetype line) const;
    // Repaints `line` and everything below it that is in view.
    void updateFromLine(qsizetype line);
    Position positionAt(QPoint viewportPoint) const;
    Position endOfLine(qsizetype line) const;
    // The one way the selection changes: repaints, and tells an accessibility client.
    void setSelection(Position anchor, Position cursor);
    // Moves the selection's moving end; with `extend` false, the anchor comes along.
    void moveCursor(Position to, bool extend);
    // Where the character after `at` is drawn, in the viewport; empty when it is out of sight.
    QRect characterRect(Position at) const;
    // The character offsets of the lines, counted on first use; updateLineOffsets() brings
    // them up to the lines appended since.
    QtLogLineOffsets& lineOffsets();
    void updateLineOffsets();
    void ensureLineVisible(qsizetype line);
    // Scrolls sideways, if need be, so that the place is in sight.
    void ensureColumnVisible(Position at);
    void paintFocusFrame();
    void paintCaret(QPainter& painter);

    // The text shown, owned by the event log; an empty one of our own until then.
    const std::string m_noText;
    const std::string* m_text = &m_noText;
    // How many of the text's bytes the line starts cover.
    std::size_t m_indexedBytes = 0;
    // Where each line starts in the text; never empty: an empty log is one empty line.
    std::vector<std::size_t> m_lineStarts{0};
    // The longest line in bytes, for the width estimate of the sideways scroll range.
    std::size_t m_longestLineBytes = 0;
    // The widest line measured while painting, in pixels.
    int m_widestPaintedLine = 0;
    bool m_rangeUpdatePending = false;

    mutable std::optional<FontMetrics> m_metrics;
    // The scroll ranges wait for the view to be shown.
    bool m_rangesStale = false;

    Position m_anchor;
    Position m_cursor;
    bool m_selecting = false;
    // Scrolls while a mouse selection is dragged above or below the view.
    QBasicTimer m_autoScrollTimer;
    int m_autoScrollStep = 0;
    QPoint m_lastDragPoint;

    // Made when an accessibility client first reads the text; none until then. Only such a
    // client asks for offsets (Qt itself makes the view's interface for focus changes, but
    // never reads its text), so this also says that one reads the view.
    std::optional<QtLogLineOffsets> m_lineOffsets;
};

} // namespace voltaro
