#include "views/QtLogTextAccessible.h"

#include "AccessibleEvents.h"
#include "ShownLog.h"

#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace voltaro {
namespace {

QAccessibleInterface* accessibleOf(QtLogTextView& view) {
    return QAccessible::queryAccessibleInterface(&view);
}

QAccessibleTextInterface* textOf(QtLogTextView& view) {
    QAccessibleInterface* accessible = accessibleOf(view);
    return accessible ? accessible->textInterface() : nullptr;
}

// The whole text as the copy gives it (select all), leaving nothing selected.
QString copied(QtLogTextView& view) {
    view.selectAll();
    const QString text = view.selectedText();
    view.clearSelection();
    return text;
}

// Qt's own rules for characters, words, sentences and lines, run over a whole string: what the
// log's interface must answer, without decoding the whole log, for every offset. (Qt's routine
// for the unit at an offset never returns for a word or sentence at the end of a text that ends
// in one, nor for an offset in what starts a text before its first word: it is asked neither.)
class WholeText final : public QAccessibleTextInterface {
public:
    explicit WholeText(QString text) : m_text(std::move(text)) {}
    QString text(int start, int end) const override { return m_text.mid(start, end - start); }
    int characterCount() const override { return int(m_text.size()); }
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int*, int*) const override { return {}; }

private:
    QString m_text;
};

struct Unit {
    QString text;
    int start = -1;
    int end = -1;
    bool operator==(const Unit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Unit& unit) {
    return out << '"' << unit.text.toStdString() << "\" [" << unit.start << ", " << unit.end << ')';
}

// The unit before (-1), at (0) or after (1) the offset.
Unit unitNear(QAccessibleTextInterface& text, int direction, int offset, QAccessible::TextBoundaryType type) {
    Unit unit;
    unit.text = direction < 0   ? text.textBeforeOffset(offset, type, &unit.start, &unit.end)
                : direction > 0 ? text.textAfterOffset(offset, type, &unit.start, &unit.end)
                                : text.textAtOffset(offset, type, &unit.start, &unit.end);
    return unit;
}

// Where there is no unit, the log says so with both ends -1; Qt's own rule sometimes gives
// one end as 0 then.
Unit noneAsNone(const Unit& unit) {
    return unit.start < 0 || unit.end < 0 ? Unit{} : unit;
}

TEST(QtLogTextAccessibleTest, ReadsAsAReadOnlyMultiLineTextWithoutEditing) {
    auto log = shownView("one\rtwo\r");
    log->setAccessibleName(QStringLiteral("Event log"));
    QAccessibleInterface* accessible = accessibleOf(*log);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::EditableText);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Event log"));
    const QAccessible::State state = accessible->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_TRUE(state.multiLine);
    EXPECT_TRUE(state.selectableText);
    EXPECT_TRUE(state.focusable);
    EXPECT_FALSE(state.editable);
    EXPECT_NE(accessible->textInterface(), nullptr);
    EXPECT_EQ(accessible->editableTextInterface(), nullptr);
}

TEST(QtLogTextAccessibleTest, TextIsTheCopyAndItsUnitsFollowQtsRules) {
    const std::string texts[] = {
        "2026-12-11 05:56:03: --- Voltaro started\r"
        "2026-12-11 05:56:08: Charger connected. Battery charging (current charge = 57%)\r\r"
        "2026-12-12 08:00:00: --- Voltaro started\r",
        // Two bytes, four bytes (two UTF-16 code units), bytes that are not UTF-8, "\r\n" (an
        // empty line between), a line feed, no line end at the end.
        "caf\xc3\xa9 \xf0\x9f\x94\x8b full\rbad \xff\xfe byte\r\nlf\nend",
        "indented\r\ttab. Two sentences here.\r  spaces first\r",
        "",
        "one line without an end",
    };
    const QAccessible::TextBoundaryType types[] = {QAccessible::CharBoundary,      QAccessible::WordBoundary,
                                                   QAccessible::SentenceBoundary,  QAccessible::LineBoundary,
                                                   QAccessible::ParagraphBoundary, QAccessible::NoBoundary};
    for (const std::string& bytes : texts) {
        auto log = shownView(bytes);
        QAccessibleTextInterface* text = textOf(*log);
        ASSERT_NE(text, nullptr);
        const QString copy = copied(*log);
        ASSERT_EQ(text->characterCount(), copy.size()) << bytes;
        EXPECT_EQ(text->text(0, text->characterCount()), copy);
        EXPECT_EQ(text->text(-5, text->characterCount() + 5), copy);
        EXPECT_EQ(text->text(3, 1), QString());

        WholeText whole(copy);
        const int count = int(copy.size());
        for (int offset = -1; offset <= count + 1; ++offset) {
            for (const QAccessible::TextBoundaryType type : types) {
                for (const int direction : {-1, 0, 1}) {
                    // Nothing is at the end of the text (-1 stands for it): Qt's own rule for a
                    // word or sentence there would never end when the text ends in one.
                    const bool atEnd = direction == 0 && (offset == -1 || offset == count) &&
                                       type != QAccessible::LineBoundary &&
                                       type != QAccessible::ParagraphBoundary &&
                                       type != QAccessible::NoBoundary;
                    EXPECT_EQ(unitNear(*text, direction, offset, type),
                              atEnd ? Unit{} : noneAsNone(unitNear(whole, direction, offset, type)))
                        << bytes << " at " << offset << " type " << type << " direction " << direction;
                }
            }
        }
    }
}

TEST(QtLogTextAccessibleTest, EveryUnitIsFoundWhereQtsOwnRuleWouldNeverEnd) {
    // Offsets before the first word of a text and at its end, where Qt's own routine for the
    // unit at an offset loops for ever: every question gets an answer, within the text.
    const std::string texts[] = {"\r  spaced words. Two\r", "\r", "  x", "words at the end"};
    for (const std::string& bytes : texts) {
        auto log = shownView(bytes);
        QAccessibleTextInterface* text = textOf(*log);
        const int count = text->characterCount();
        for (int offset = -1; offset <= count + 1; ++offset) {
            for (const auto type :
                 {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary}) {
                for (const int direction : {-1, 0, 1}) {
                    const Unit unit = unitNear(*text, direction, offset, type);
                    if (unit.start < 0) {
                        EXPECT_EQ(unit, Unit{}) << bytes << " at " << offset;
                        continue;
                    }
                    EXPECT_LT(unit.start, unit.end) << bytes << " at " << offset;
                    EXPECT_LE(unit.end, count) << bytes << " at " << offset;
                    EXPECT_EQ(unit.text, text->text(unit.start, unit.end)) << bytes << " at " << offset;
                    if (direction == 0) {
                        EXPECT_LE(unit.start, offset) << bytes << " at " << offset;
                        EXPECT_LT(offset, unit.end) << bytes << " at " << offset;
                    }
                }
            }
        }
        EXPECT_EQ(unitNear(*text, 0, count, QAccessible::WordBoundary), Unit{}) << "nothing is at the end";
        EXPECT_EQ(unitNear(*text, 0, -1, QAccessible::SentenceBoundary), Unit{}) << "nothing is at the end";
    }
    auto spaced = shownView("\r  spaced words. Two\r");
    QAccessibleTextInterface* text = textOf(*spaced);
    EXPECT_EQ(unitNear(*text, 0, 0, QAccessible::WordBoundary), (Unit{"\n  ", 0, 3}));
    EXPECT_EQ(unitNear(*text, 0, 4, QAccessible::WordBoundary), (Unit{"spaced", 3, 9}));
    EXPECT_EQ(unitNear(*text, -1, 3, QAccessible::WordBoundary), (Unit{"\n  ", 0, 3}));
    EXPECT_EQ(unitNear(*text, 1, 4, QAccessible::WordBoundary), (Unit{" ", 9, 10}));
    EXPECT_EQ(unitNear(*text, 0, 12, QAccessible::SentenceBoundary), (Unit{"  spaced words. ", 1, 17}));
}

TEST(QtLogTextAccessibleTest, NulBytesAreHandedOutAsReplacementCharactersInTheirPlaces) {
    // A block of NUL bytes, as ext4 leaves after a power cut, between an earlier run and this
    // one: D-Bus strings end at U+0000, so a client would hear nothing after it. Every NUL is
    // U+FFFD instead, one for one, so offsets are those of the text the view shows.
    const std::string nul(1, '\0');
    const std::string bytes = "2026-12-11 05:56:08: Charger connected\r" + nul + nul + nul + "\r2026-12-12 " + nul +
                              "08:00:00: --- Voltaro started\r";
    auto log = shownView(bytes);
    AccessibleEvents events(log.get());
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_NE(text, nullptr);
    const QString copy = copied(*log);
    ASSERT_EQ(copy.count(QChar(u'\0')), 4) << "the view shows the NUL bytes";
    QString expected = copy;
    expected.replace(QChar(u'\0'), QChar(QChar::ReplacementCharacter));
    ASSERT_EQ(text->characterCount(), copy.size());
    const QString whole = text->text(0, text->characterCount());
    EXPECT_EQ(whole, expected);
    EXPECT_FALSE(whole.contains(QChar(u'\0')));
    EXPECT_TRUE(whole.endsWith(QStringLiteral("--- Voltaro started\n"))) << "the lines after the NULs";
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::NoBoundary, &start, &end), expected);
    const int nuls = int(copy.indexOf(QChar(u'\0')));
    EXPECT_EQ(text->textAtOffset(nuls + 1, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("\ufffd\ufffd\ufffd\n"));
    EXPECT_EQ(start, nuls);
    EXPECT_EQ(end, nuls + 4);
    EXPECT_EQ(text->textAtOffset(nuls + 1, QAccessible::CharBoundary, &start, &end), QStringLiteral("\ufffd"));
    EXPECT_EQ(start, nuls + 1);
    EXPECT_EQ(text->textAfterOffset(nuls + 2, QAccessible::LineBoundary, &start, &end),
              QStringLiteral("2026-12-12 \ufffd08:00:00: --- Voltaro started\n"));
    // What an append tells a client comes the same way.
    events.take();
    log.append(nul + "appended\r");
    const std::vector<AccessibleEvent> told = events.take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.front(), (AccessibleEvent{QAccessible::TextInserted, int(copy.size()), -1,
                                             QStringLiteral("\ufffdappended\n"), ""}));
}

TEST(QtLogTextAccessibleTest, AnUnfinishedLineEndingInANulGrowsByWhatCame) {
    const std::string nul(1, '\0');
    auto growing = shownView("a\r" + nul);
    AccessibleEvents events(growing.get());
    ASSERT_EQ(textOf(*growing)->characterCount(), 3);
    growing.append(nul + "b\r");
    EXPECT_EQ(events.take(),
              (std::vector<AccessibleEvent>{{QAccessible::TextInserted, 3, -1, QStringLiteral("\ufffdb\n"), ""}}));
    EXPECT_EQ(textOf(*growing)->text(0, 7), QStringLiteral("a\n\ufffd\ufffdb\n"));
}

TEST(QtLogTextAccessibleTest, CountsAppendedLinesAsAFreshCountWould) {
    // Pieces cut through "\r\n" pairs and multi-byte characters too.
    const std::string restored = "2026-12-11 05:56:03: --- Voltaro started\rold\nstyle\r";
    const std::string appended = "caf\xc3\xa9 \xff\r\ncrlf\r\r" + std::string(120, 'w') + "\rno end";
    for (const std::size_t piece :
         {std::size_t(1), std::size_t(2), std::size_t(3), std::size_t(7), appended.size()}) {
        auto growing = shownView(restored);
        QAccessibleTextInterface* text = textOf(*growing);
        ASSERT_GT(text->characterCount(), 0); // counted before the appends
        for (std::size_t at = 0; at < appended.size(); at += piece) {
            growing.append(std::string_view(appended).substr(at, piece));
            auto fresh = shownView(*growing.text);
            ASSERT_EQ(text->characterCount(), textOf(*fresh)->characterCount()) << piece << " at " << at;
            ASSERT_EQ(text->text(0, text->characterCount()), copied(*fresh)) << piece << " at " << at;
        }
        Unit last;
        last.text = text->textAtOffset(-1, QAccessible::LineBoundary, &last.start, &last.end);
        EXPECT_EQ(last.text, QStringLiteral("no end"));
        EXPECT_EQ(last.end, text->characterCount());
    }
}

TEST(QtLogTextAccessibleTest, CountsAndTellsNothingAndKeepsTheKeysUntilAClientReadsTheText) {
    auto log = shownView(numberedLines(100), {300, 150});
    log->verticalScrollBar()->setValue(0);
    AccessibleEvents events(log.get());
    // Qt itself makes the interface when the keyboard comes to the view.
    log->setFocus();
    ASSERT_EQ(accessibleOf(*log)->role(), QAccessible::EditableText);
    log.append("appended\r");
    QTest::keyClick(log.get(), Qt::Key_Down);
    EXPECT_EQ(log->verticalScrollBar()->value(), 1) << "without a client the keys scroll";
    EXPECT_TRUE(events.take().empty());

    // A client reads the text: now the keys move the caret, and the client hears of it.
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_EQ(text->cursorPosition(), 0);
    log->verticalScrollBar()->setValue(0);
    QTest::keyClick(log.get(), Qt::Key_Down);
    EXPECT_EQ(log->verticalScrollBar()->value(), 0);
    EXPECT_EQ(text->cursorPosition(), 7); // after "line 0\n"
    EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{{QAccessible::TextCaretMoved, 7}}));
}

TEST(QtLogTextAccessibleTest, TellsWhatAnAppendChangedInTheTextAClientRead) {
    struct Case {
        const char* restored;
        const char* appended;
        AccessibleEvent told;
    };
    const Case cases[] = {
        // The usual append: a whole line after the last line end.
        {"a\rb\r", "c\r", {QAccessible::TextInserted, 4, -1, "c\n", ""}},
        {"a\rb\r", "c\rd\r", {QAccessible::TextInserted, 4, -1, "c\nd\n", ""}},
        // An unfinished last line that grows.
        {"a\rb", "c\r", {QAccessible::TextInserted, 3, -1, "c\n", ""}},
        // A character cut in two: what showed as U+FFFD becomes the character.
        {"caf\xc3",
         "\xa9\r",
         {QAccessible::TextUpdated, 0, -1, QStringLiteral("caf\u00e9\n"), QStringLiteral("caf\ufffd")}},
    };
    for (const Case& c : cases) {
        auto log = shownView(c.restored);
        AccessibleEvents events(log.get());
        ASSERT_GT(textOf(*log)->characterCount(), 0);
        log.append(c.appended);
        EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{c.told})) << c.restored;
    }
}

TEST(QtLogTextAccessibleTest, TellsAClientThatReadTheTextOfAWholeNewText) {
    auto log = shownView("abc\rdef\r");
    AccessibleEvents events(log.get());
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_EQ(text->characterCount(), 8);
    QTest::keyClick(log.get(), Qt::Key_End, Qt::ControlModifier);
    events.take();

    // The log cleared: the old text is gone, so its length is told with spaces, as Qt's own
    // text views do; the caret goes back to the start.
    showIn(*log, *log.text, "");
    EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{{QAccessible::TextRemoved, 0, -1, "", "        "},
                                                           {QAccessible::TextCaretMoved, 0}}));
    EXPECT_EQ(text->characterCount(), 0);

    showIn(*log, *log.text, "x\r");
    EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{{QAccessible::TextInserted, 0, -1, "x\n", ""},
                                                           {QAccessible::TextCaretMoved, 0}}));
    showIn(*log, *log.text, "yz\r");
    EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{{QAccessible::TextUpdated, 0, -1, "yz\n", "  "},
                                                           {QAccessible::TextCaretMoved, 0}}));
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("yz\n"));
}

TEST(QtLogTextAccessibleTest, CaretAndSelectionFollowTheKeysAndTheClient) {
    auto log = shownView(numberedLines(100), {300, 150});
    QScrollBar* bar = log->verticalScrollBar();
    bar->setValue(0);
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_NE(text, nullptr);
    text->characterCount();
    AccessibleEvents events(log.get());
    // "line 0\n" to "line 9\n" are 7 characters each, "line 10\n" on 8.
    const auto lineStart = [](int line) { return line < 10 ? line * 7 : 70 + (line - 10) * 8; };

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int caret;
        int selectionStart; // -1: nothing selected
        int selectionEnd;
    };
    const Step steps[] = {
        {Qt::Key_Down, Qt::NoModifier, lineStart(1), -1, -1},
        {Qt::Key_End, Qt::NoModifier, lineStart(1) + 6, -1, -1},
        {Qt::Key_Left, Qt::ShiftModifier, lineStart(1) + 5, lineStart(1) + 5, lineStart(1) + 6},
        {Qt::Key_Up, Qt::ShiftModifier, 5, 5, lineStart(1) + 6},
        {Qt::Key_Right, Qt::NoModifier, 6, -1, -1},
        {Qt::Key_Right, Qt::NoModifier, lineStart(1), -1, -1},
        {Qt::Key_Home, Qt::NoModifier, lineStart(1), -1, -1},
        {Qt::Key_End, Qt::ControlModifier, text->characterCount(), -1, -1},
        {Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier, 0, 0, text->characterCount()},
    };
    for (const Step& step : steps) {
        QTest::keyClick(log.get(), step.key, step.modifiers);
        EXPECT_EQ(text->cursorPosition(), step.caret) << step.key;
        int start = -2;
        int end = -2;
        text->selection(0, &start, &end);
        EXPECT_EQ(text->selectionCount(), step.selectionStart < 0 ? 0 : 1) << step.key;
        if (step.selectionStart >= 0) {
            EXPECT_EQ(start, step.selectionStart) << step.key;
            EXPECT_EQ(end, step.selectionEnd) << step.key;
        }
        // The view follows the caret.
        const auto caretLine = text->text(0, step.caret).count(QLatin1Char('\n'));
        EXPECT_GE(caretLine, bar->value()) << step.key;
        EXPECT_LT(caretLine, bar->value() + bar->pageStep() + 1) << step.key;
    }
    const auto told = events.take();
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), (AccessibleEvent{QAccessible::TextCaretMoved, lineStart(1)}));
    EXPECT_EQ(told.back(), (AccessibleEvent{QAccessible::TextSelectionChanged, 0, text->characterCount()}));

    // A client moves the caret: the line comes into view, the selection goes.
    text->setCursorPosition(lineStart(50) + 2);
    EXPECT_EQ(text->cursorPosition(), lineStart(50) + 2);
    EXPECT_FALSE(log->hasSelection());
    EXPECT_LE(bar->value(), 50);
    EXPECT_GT(bar->value() + bar->pageStep(), 50);
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
              QStringLiteral("line 50\n"));
    EXPECT_EQ(events.take(), (std::vector<AccessibleEvent>{
                                 {QAccessible::TextCaretMoved, lineStart(50) + 2},
                                 {QAccessible::TextSelectionChanged, lineStart(50) + 2, lineStart(50) + 2}}));

    // ... and selects: what the view would copy.
    text->setSelection(0, lineStart(3) + 5, lineStart(5) + 4);
    EXPECT_EQ(log->selectedText(), QStringLiteral("3\nline 4\nline"));
    text->addSelection(lineStart(2), lineStart(3));
    EXPECT_EQ(log->selectedText(), QStringLiteral("line 2\n"));
    EXPECT_EQ(text->selectionCount(), 1);
    text->removeSelection(0);
    EXPECT_FALSE(log->hasSelection());
    text->selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);
}

TEST(QtLogTextAccessibleTest, CharacterRectsAndPointsAreThoseOfTheLinesInView) {
    auto log = shownView("zero\rone\r" + numberedLines(50), {300, 150});
    log->verticalScrollBar()->setValue(0);
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_NE(text, nullptr);
    const QFontMetrics metrics(pinnedFont());
    const int charWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    const QRect viewport(log->viewport()->mapToGlobal(QPoint(0, 0)), log->viewport()->size());

    // "n" of "one": the second character of the second line.
    const QRect n = text->characterRect(6);
    ASSERT_FALSE(n.isEmpty());
    EXPECT_TRUE(viewport.contains(n));
    EXPECT_EQ(n.width(), charWidth);
    EXPECT_EQ(n.height(), metrics.lineSpacing());
    EXPECT_EQ(text->characterRect(5).right() + 1, n.left());
    EXPECT_EQ(text->characterRect(0).bottom() + 1, n.top());
    // The line end takes one character's room after the last character.
    EXPECT_EQ(text->characterRect(8).left(), text->characterRect(7).right() + 1);
    EXPECT_EQ(text->characterRect(8).width(), charWidth);

    EXPECT_EQ(text->offsetAtPoint(n.topLeft() + QPoint(charWidth / 4, 2)), 6);
    EXPECT_EQ(text->offsetAtPoint(n.topLeft() + QPoint(3 * charWidth / 4, 2)), 7);
    EXPECT_EQ(text->offsetAtPoint(viewport.topLeft() - QPoint(5, 5)), -1);

    // Lines out of sight have no place on screen.
    int start = -1;
    int end = -1;
    text->textAtOffset(0, QAccessible::NoBoundary, &start, &end);
    EXPECT_TRUE(text->characterRect(end - 3).isEmpty());
    EXPECT_TRUE(text->characterRect(end + 1).isEmpty());
    text->scrollToSubstring(end - 3, end - 2);
    EXPECT_FALSE(text->characterRect(end - 3).isEmpty());
}

TEST(QtLogTextAccessibleTest, TheViewKeepsTheCaretInSightSideways) {
    const std::string wide(200, 'w');
    auto log = shownView("short\r" + wide + "\r", {300, 150});
    log->verticalScrollBar()->setValue(0);
    QAccessibleTextInterface* text = textOf(*log);
    ASSERT_EQ(text->characterCount(), 6 + 200 + 1);
    QScrollBar* bar = log->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const QRect viewport(log->viewport()->mapToGlobal(QPoint(0, 0)), log->viewport()->size());

    QTest::keyClick(log.get(), Qt::Key_Down);
    QTest::keyClick(log.get(), Qt::Key_End);
    EXPECT_EQ(text->cursorPosition(), 6 + 200);
    EXPECT_GT(bar->value(), 0);
    EXPECT_TRUE(viewport.contains(text->characterRect(6 + 199)));
    // The caret, at the line end, is the left edge of the room after the last character.
    EXPECT_TRUE(viewport.contains(text->characterRect(6 + 200).topLeft()));
    QTest::keyClick(log.get(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_TRUE(viewport.contains(text->characterRect(6)));
}

} // namespace
} // namespace voltaro
