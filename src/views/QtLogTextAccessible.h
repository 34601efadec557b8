#pragma once

#include "QtLogTextView.h"

#include <QAccessibleTextInterface>
#include <QAccessibleWidget>

namespace voltaro {

// The log view as screen readers read it: a read-only multi-line text, role EditableText with
// the read-only and multi-line states and no editing interface. That is what Qt's own read-only
// text views say of themselves (AT-SPI role "text", state "read-only"): Orca reads such a text
// by lines as the caret moves, reads the line at the caret when it gets the keyboard, and says
// "read only". A StaticText would reach AT-SPI as a label, which Orca reads whole and cannot
// move through.
//
// The text is the lines as shown, "\n" between them, as a copy gives it, except that a NUL
// byte is handed out as U+FFFD, as bytes that are not UTF-8 are: D-Bus strings, which carry the
// text to AT-SPI clients, end at U+0000. Offsets count its characters (UTF-16 code units), so
// the one for one swap moves none. The lines' offsets are counted the first time a client
// needs one and extended as lines are appended, so asking for a line decodes only the lines
// around it; the whole text, which a 150,000-line log makes about 10 MB long, is decoded only
// when a client asks for all of it.
//
// Made by the factory (QtAccessibleFactory) when the view is first asked for (by a client, or
// by Qt itself when the keyboard moves to it); once a client has read the text, the view
// tells it of appended lines (a text insertion), a replaced text, and caret and selection
// moves through the static functions below.
class QtLogTextAccessible final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit QtLogTextAccessible(QtLogTextView* view);

    // Lines were appended to the view's text: tells a client that has read the text what came.
    static void textAppended(QtLogTextView& view);
    // The view shows a new text in place of one `oldCharacters` long.
    static void textReplaced(QtLogTextView& view, qsizetype oldCharacters);
    // The view's caret or selection moved from where `oldAnchor` and `oldCursor` say.
    static void selectionMoved(QtLogTextView& view, QtLogTextView::Position oldAnchor,
                               QtLogTextView::Position oldCursor);

    // QAccessibleInterface
    using QAccessibleWidget::text;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QtLogTextView* view() const;

    static qsizetype offsetOf(QtLogTextView& view, QtLogTextView::Position at);
    // The place at `offset`, clamped to the text.
    static QtLogTextView::Position positionOf(QtLogTextView& view, qsizetype offset);
    static QString textBetween(QtLogTextView& view, qsizetype from, qsizetype to);
    // The unit of `boundaryType` before (-1), at (0) or after (1) `offset`.
    QString textNear(int direction, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                     int* endOffset) const;
};

} // namespace voltaro
