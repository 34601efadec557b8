/*
 * Tests the read-only log view by giving it byte text through showIn or ShownLog and checking its
 * lines, selection, clipboard, scrolling and painted pixels. Each test builds its own view. Most
 * use shownView, whose pinned font makes character and line positions predictable. The tests then
 * drive the view with key and mouse events, or append bytes, and compare what it reports. The
 * helpers turn the view's lines into a vector, map a line and column to a viewport point, and send
 * mouse events to the viewport. Appended bytes must go into the owner string the view was shown,
 * followed by a call to textAppended.
 */
#include "views/QtLogTextView.h"

#include "ShownLog.h"

#include <QAction>
#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace voltaro {
namespace {

std::vector<QString> linesOf(const QtLogTextView& view) {
    std::vector<QString> lines;
    for (qsizetype i = 0; i < view.lineCount(); ++i)
        lines.push_back(view.lineAt(i));
    return lines;
}

// Where the boundary before `column` on `line` is, in the viewport, for the first lines in
// view: a quarter of a character right of the boundary, which any small margin still rounds
// to that boundary.
QPoint pointAt(qsizetype line, qsizetype column) {
    const QFontMetrics metrics(pinnedFont());
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    return QPoint(int(column) * charWidth + charWidth / 4,
                  int(line) * metrics.lineSpacing() + metrics.lineSpacing() / 2);
}

void sendMouse(QtLogTextView& view, QEvent::Type type, QPoint at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The position is in viewport coordinates, and the global position is mapped from it. The
    // event is sent synchronously to the viewport, where a scroll area takes its mouse input, so
    // the view has acted before the next check.
    QMouseEvent event(type, QPointF(at), QPointF(view.viewport()->mapToGlobal(at)), button, buttons,
                      modifiers);
    QCoreApplication::sendEvent(view.viewport(), &event);
}

void click(QtLogTextView& view, QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The press holds the left button and the release holds none. Both carry the same modifiers,
    // so a Shift click extends the selection and a plain click collapses it.
    sendMouse(view, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, modifiers);
    sendMouse(view, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, modifiers);
}

TEST(QtLogTextViewTest, SplitsLinesAtCarriageReturnsAndLineFeedsAndDecodesUtf8) {
    struct Case {
        std::string bytes;
        std::vector<QString> lines;
    };
    // A carriage return ends a line, and so does a lone line feed. "\r\n" counts as two ends with
    // an empty line between them. A text ending in a line end has one more, empty line, and an
    // empty text is a single empty line. An invalid byte decodes to U+FFFD.
    const Case cases[] = {
        {"a\rb\r", {"a", "b", ""}},
        {"a\rb", {"a", "b"}},
        {"", {""}},
        {"\r\r", {"", "", ""}},
        {"lf\ninside\r", {"lf", "inside", ""}},
        {"crlf\r\nnext", {"crlf", "", "next"}},
        {"caf\xc3\xa9\r", {QStringLiteral("caf\u00e9"), ""}},
        {"bad \xff byte\r", {QStringLiteral("bad \ufffd byte"), ""}},
    };
    for (const Case& c : cases) {
        std::string text;
        QtLogTextView view;
        // A fresh view and owner string per case, so no lines carry over between cases.
        showIn(view, text, c.bytes);
        // text() gives back the raw bytes as shown, not the decoded lines.
        EXPECT_EQ(view.text(), c.bytes);
        EXPECT_EQ(linesOf(view), c.lines) << c.bytes;
        // Indices outside 0..lineCount() - 1 give an empty QString rather than failing.
        EXPECT_EQ(view.lineAt(-1), QString());
        EXPECT_EQ(view.lineAt(view.lineCount()), QString());
    }
}

TEST(QtLogTextViewTest, AppendingInPiecesShowsTheSameAsSettingTheWholeText) {
    // Pieces cut through "\r\n" pairs and multi-byte characters too.
    const std::string restored = "2026-12-11 05:56:03: --- Voltaro started\rold\nstyle\r";
    // The appended part holds an invalid byte, a "\r\n" pair, an empty line, one long line and an
    // unterminated last line. A final line without an end must grow as later pieces arrive.
    const std::string appended = "caf\xc3\xa9 \xff\r\ncrlf\r\r" + std::string(120, 'w') + "\rno end";
    // Pieces of 1, 2, 3 and 7 bytes split the "\r\n" pair and the two-byte character across calls.
    // The last size appends everything at once.
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), appended.size()}) {
        std::string wholeText;
        QtLogTextView whole;
        whole.resize(300, 100);
        showIn(whole, wholeText, restored + appended);

        std::string piecesText;
        QtLogTextView pieces;
        pieces.resize(300, 100);
        showIn(pieces, piecesText, restored);
        for (std::size_t at = 0; at < appended.size(); at += piece) {
            // Each piece goes into the owner string before textAppended, because the view reads
            // the new bytes from the string it was shown.
            piecesText.append(std::string_view(appended).substr(at, piece));
            pieces.textAppended();
        }

        EXPECT_EQ(pieces.text(), whole.text()) << piece;
        EXPECT_EQ(linesOf(pieces), linesOf(whole)) << piece;
        // The scroll ranges must match too, so the line widths and counts kept up piece by piece
        // must agree with measuring the whole text at once.
        EXPECT_EQ(pieces.horizontalScrollBar()->maximum(), whole.horizontalScrollBar()->maximum()) << piece;
        EXPECT_EQ(pieces.verticalScrollBar()->maximum(), whole.verticalScrollBar()->maximum()) << piece;
    }
}

TEST(QtLogTextViewTest, ReplacingTheTextForgetsTheOldLinesAndSelection) {
    std::string text;
    QtLogTextView view;
    view.resize(300, 100);
    showIn(view, text, numberedLines(200));
    view.selectAll();
    ASSERT_FALSE(view.selectedText().isEmpty());

    // Showing new text in the same view drops the 201 old lines and the selection. The empty text
    // still leaves one empty line.
    showIn(view, text, "");
    EXPECT_EQ(view.lineCount(), 1);
    EXPECT_EQ(view.lineAt(0), QString());
    EXPECT_FALSE(view.hasSelection());
    // A single line fits in the 100 px view, so there is nothing to scroll.
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 0);
}

TEST(QtLogTextViewTest, CopiesTheSelectionWithLineFeedsFromTheKeyboard) {
    // The expected strings show the two-byte sequence as ö and the invalid byte as U+FFFD. Copied
    // lines end in "\n" in place of "\r".
    auto view = shownView("zero\rone\rtw\xc3\xb6\rthree \xff\r");
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString selected;
    };
    // The selection starts where the view was last clicked: the start of the log.
    const Step steps[] = {
        {Qt::Key_Down, Qt::ShiftModifier, "zero\n"},
        {Qt::Key_Down, Qt::ShiftModifier, "zero\none\n"},
        {Qt::Key_End, Qt::ShiftModifier, QStringLiteral("zero\none\ntw\u00f6")},
        {Qt::Key_Left, Qt::ShiftModifier, "zero\none\ntw"},
        {Qt::Key_Up, Qt::ShiftModifier, "zero\non"},
        {Qt::Key_End, Qt::ShiftModifier | Qt::ControlModifier,
         QStringLiteral("zero\none\ntw\u00f6\nthree \ufffd\n")},
        {Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, ""},
        {Qt::Key_PageDown, Qt::ShiftModifier, QStringLiteral("zero\none\ntw\u00f6\nthree \ufffd\n")},
    };
    // The steps act in order on one selection, anchored at the start of the log. Shift+Down takes
    // a line with its end. Shift+End stops before the line end. Shift+Up keeps column 2, so "one"
    // is cut to "on". Ctrl+Shift+Home returns onto the anchor and empties the selection.
    for (const Step& step : steps) {
        QTest::keyClick(view.get(), step.key, step.modifiers);
        EXPECT_EQ(view->selectedText(), step.selected) << step.key;
    }

    // Clearing the clipboard first means the check sees only what Ctrl+C put there.
    QGuiApplication::clipboard()->clear();
    view->clearSelection();
    // Ctrl+A then Ctrl+C copies the whole log, including the "\n" for the last line end.
    QTest::keyClick(view.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("zero\none\ntw\u00f6\nthree \ufffd\n"));
}

TEST(QtLogTextViewTest, IsReadOnly) {
    auto view = shownView("log\r");
    QTest::keyClicks(view.get(), "typed");
    QTest::keyClick(view.get(), Qt::Key_Backspace);
    QTest::keyClick(view.get(), Qt::Key_Return);
    // Typed letters, Backspace and Return leave the bytes unchanged.
    EXPECT_EQ(view->text(), "log\r");
    // StrongFocus lets the view take focus by click and by Tab, which keyboard selection and
    // copying need.
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
}

TEST(QtLogTextViewTest, SelectsCharactersWithTheMouse) {
    auto view = shownView("zero\rone\rtwo\rthree\r");
    sendMouse(*view, QEvent::MouseButtonPress, pointAt(1, 1), Qt::LeftButton, Qt::LeftButton);
    sendMouse(*view, QEvent::MouseMove, pointAt(2, 3), Qt::NoButton, Qt::LeftButton);
    sendMouse(*view, QEvent::MouseButtonRelease, pointAt(2, 3), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(view->selectedText(), "ne\ntwo");

    click(*view, pointAt(3, 2), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedText(), "ne\ntwo\nth");

    // The right button leaves the selection alone, for the context menu.
    sendMouse(*view, QEvent::MouseButtonPress, pointAt(0, 0), Qt::RightButton, Qt::RightButton);
    sendMouse(*view, QEvent::MouseButtonRelease, pointAt(0, 0), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(view->selectedText(), "ne\ntwo\nth");

    // A plain click without a drag collapses the selection.
    click(*view, pointAt(0, 2));
    EXPECT_FALSE(view->hasSelection());

    sendMouse(*view, QEvent::MouseButtonDblClick, pointAt(3, 1), Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(view->selectedText(), "three");

    // Below the last line is the end of the log.
    click(*view, pointAt(1, 0));
    // Two pixels above the viewport's bottom edge is below every line of this short log, so the
    // Shift click extends the selection to the end, after the last line end.
    click(*view, QPoint(5, view->viewport()->height() - 2), Qt::ShiftModifier);
    EXPECT_EQ(view->selectedText(), "one\ntwo\nthree\n");
}

TEST(QtLogTextViewTest, ContextMenuCopiesAndSelectsAll) {
    auto view = shownView("first\rsecond\r");
    {
        // Each menu is created fresh and deleted at the end of its block. Its actions are found by
        // the object names "copy" and "selectAll", so the view must keep those names.
        std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
        auto* copy = menu->findChild<QAction*>(QStringLiteral("copy"));
        auto* selectAll = menu->findChild<QAction*>(QStringLiteral("selectAll"));
        ASSERT_NE(copy, nullptr);
        ASSERT_NE(selectAll, nullptr);
        EXPECT_FALSE(copy->isEnabled()); // nothing selected yet
        // Triggering the action selects in the view itself, which a menu created afterwards shows
        // as an enabled Copy.
        selectAll->trigger();
    }
    std::unique_ptr<QMenu> menu(view->createStandardContextMenu());
    auto* copy = menu->findChild<QAction*>(QStringLiteral("copy"));
    ASSERT_TRUE(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    // Copying from the menu joins and ends lines with "\n", as the keyboard copy does.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "first\nsecond\n");
}

TEST(QtLogTextViewTest, FollowsAppendsAtTheEndOnly) {
    auto view = shownView(numberedLines(100), {300, 150});
    QScrollBar* bar = view->verticalScrollBar();
    const int page = bar->pageStep();
    // The vertical bar counts in lines, so its maximum is the line count less the lines in a page.
    // For example, 101 lines and a page of 6 give 95.
    ASSERT_GT(page, 1);
    // 101 lines with the empty one after the last line end.
    EXPECT_EQ(bar->maximum(), 101 - page);

    view->scrollToEnd();
    EXPECT_EQ(bar->value(), bar->maximum());
    // Appending while at the end keeps the value on the maximum, which has grown by one line.
    view.append("appended\r");
    EXPECT_EQ(bar->maximum(), 102 - page);
    EXPECT_EQ(bar->value(), bar->maximum());

    // Shrinking and growing the window keeps the end in sight.
    view->resize(300, 100);
    EXPECT_EQ(bar->value(), bar->maximum());
    view->resize(300, 250);
    EXPECT_EQ(bar->value(), bar->maximum());

    // A reader who scrolled back stays where they are, also across hiding the window.
    bar->setValue(10);
    view.append("another\r");
    EXPECT_EQ(bar->value(), 10);
    // While the view is hidden, appended lines are still counted. After show, the maximum covers
    // both new lines while the value stays at 10.
    view->hide();
    view.append("while hidden\r");
    view->show();
    EXPECT_EQ(bar->value(), 10);
    // pageStep is read again because the resizes changed it.
    EXPECT_EQ(bar->maximum(), 104 - bar->pageStep());

    // A hidden view left at the end shows the end of what came while it was hidden.
    view->scrollToEnd();
    // Twenty lines added while hidden make 124 lines, and the bar must be at that end once the
    // view is shown.
    view->hide();
    for (int i = 0; i < 20; ++i)
        view.append("hidden " + std::to_string(i) + "\r");
    view->show();
    EXPECT_EQ(bar->maximum(), 124 - bar->pageStep());
    EXPECT_EQ(bar->value(), bar->maximum());
}

TEST(QtLogTextViewTest, ScrollsWithTheKeyboard) {
    auto view = shownView(numberedLines(100), {300, 150});
    QScrollBar* bar = view->verticalScrollBar();
    const int page = bar->pageStep();
    const int end = bar->maximum();
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int value;
    };
    // Without Shift these keys scroll rather than select. PageDown moves by one page step and Down
    // or Up by one line, from the value the previous step left.
    const Step steps[] = {
        {Qt::Key_End, Qt::NoModifier, end},       {Qt::Key_Home, Qt::NoModifier, 0},
        {Qt::Key_PageDown, Qt::NoModifier, page}, {Qt::Key_Down, Qt::NoModifier, page + 1},
        {Qt::Key_Up, Qt::NoModifier, page},       {Qt::Key_PageUp, Qt::NoModifier, 0},
        {Qt::Key_End, Qt::ControlModifier, end},  {Qt::Key_Home, Qt::ControlModifier, 0},
    };
    for (const Step& step : steps) {
        QTest::keyClick(view.get(), step.key, step.modifiers);
        EXPECT_EQ(bar->value(), step.value) << step.key;
    }

    // Extending a selection downwards past the view scrolls it along.
    for (int i = 0; i < page + 3; ++i)
        QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    // The last step leaves the caret at the start of the log, so page + 3 Shift+Downs put it on
    // line page + 3. The view scrolls just far enough to keep that line as the last one in the
    // page, which gives a value of page + 3 - page + 1 = 4.
    EXPECT_EQ(bar->value(), 4);
}

TEST(QtLogTextViewTest, ScrollsSidewaysInsteadOfWrapping) {
    const std::string longLine(500, 'x');
    // The longest line is the last, still open one.
    auto view = shownView("short\r" + longLine, {300, 150});
    // An unterminated last line counts as a line, so there is no third, empty one.
    EXPECT_EQ(view->lineCount(), 2);
    const int charWidth = QFontMetrics(pinnedFont()).horizontalAdvance(QLatin1Char('x'));
    // The range must reach at least the long line's width less the viewport's width, so the line's
    // end can be scrolled into view. The check is >= to allow for a margin.
    EXPECT_GE(view->horizontalScrollBar()->maximum(), 500 * charWidth - view->viewport()->width());

    // Tabs are wider than one character: the estimate falls short until the line is painted.
    auto tabs = shownView("\t\t\t\t\t\t\t\t\t\tx\r", {300, 150});
    EXPECT_EQ(tabs->horizontalScrollBar()->maximum(), 0);
    // Grabbing the viewport paints it. processEvents then lets any change queued by that paint
    // reach the scroll bar before the check.
    tabs->viewport()->grab();
    QCoreApplication::processEvents();
    EXPECT_GT(tabs->horizontalScrollBar()->maximum(), 300);
}

// Rows of the image with dark pixels, as runs [first, last].
std::vector<std::pair<int, int>> inkedRows(const QImage& image, int* inkRight) {
    std::vector<std::pair<int, int>> runs;
    for (int y = 0; y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width(); ++x) {
            // A pixel with a gray level under 128 counts as ink. The rightmost such x over all
            // rows goes to *inkRight, which the caller must set to a start value first.
            if (qGray(image.pixel(x, y)) < 128) {
                inked = true;
                *inkRight = std::max(*inkRight, x);
            }
        }
        // A row joins the last run only if it follows it directly. For example, inked rows 3, 4, 5
        // and 9 give [3, 5] and [9, 9].
        if (inked && !runs.empty() && runs.back().second == y - 1)
            runs.back().second = y;
        else if (inked)
            runs.emplace_back(y, y);
    }
    return runs;
}

TEST(QtLogTextViewTest, PaintsTextOnlyWhereLinesAreAndHighlightsTheSelection) {
    // Two lines of M with an empty line between them, then the empty line after the last line end.
    auto view = shownView("MMMM\r\rMMMMMMMM\r");
    const QFontMetrics metrics(pinnedFont());
    const int lineSpacing = metrics.lineSpacing();
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('M'));

    const QImage image = view->viewport()->grab().toImage();
    int inkRight = 0;
    const auto runs = inkedRows(image, &inkRight);
    ASSERT_EQ(runs.size(), 2u); // the empty line and the space below the log stay blank
    // The runs start two line spacings apart, because the empty line between them gets no ink.
    EXPECT_EQ(runs[1].first - runs[0].first, 2 * lineSpacing);
    EXPECT_LT(runs[0].first, lineSpacing); // the first line is at the top
    EXPECT_LE(runs[0].second - runs[0].first, lineSpacing);
    // The second line is eight characters wide, and nothing is right of it.
    EXPECT_GT(inkRight, 7 * charWidth);
    EXPECT_LT(inkRight, 8 * charWidth + 8);

    // The first line and its line end selected: highlighted to the right edge.
    QTest::keyClick(view.get(), Qt::Key_Down, Qt::ShiftModifier);
    const QImage selected = view->viewport()->grab().toImage();
    const QColor highlight = view->palette().color(QPalette::Highlight);
    // Two pixels in from the right edge, well past the four characters of the first line, so only
    // the line end's highlight can colour it.
    const int right = selected.width() - 2;
    EXPECT_EQ(selected.pixelColor(right, (runs[0].first + runs[0].second) / 2), highlight);
    EXPECT_NE(selected.pixelColor(right, (runs[1].first + runs[1].second) / 2), highlight);
}

} // namespace
} // namespace voltaro
