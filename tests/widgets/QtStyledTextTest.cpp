/*
 * Checks that charFormatOf gives each TextStyle a Helvetica font of a fixed size and weight in
 * near-black, that the font resolves to an installed family, and that insertStyledText turns
 * carriage returns into paragraph breaks while keeping each run's format and its non-Latin-1
 * characters. Each test builds its own QTextDocument and cursor.
 */
#include "widgets/QtStyledText.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

TEST(QtStyledTextTest, StylesResolveToInstalledFontsAtTheirSizesInNearBlack) {
    struct Case {
        TextStyle style;
        double pointSize;
        bool bold;
    };
    // The family list is read once, before the loop. A requested family that resolves to nothing
    // installed fails with the resolved name printed.
    const QStringList installed = QFontDatabase::families();
    for (const Case& c : {Case{TextStyle::Heading, 14.0, true}, Case{TextStyle::Body, 12.0, false}}) {
        // The point size is the only field that tells the two cases apart, 14 for Heading and 12
        // for Body, so it labels any failure.
        SCOPED_TRACE(c.pointSize);
        const QTextCharFormat format = charFormatOf(c.style);
        const QFont font = format.font();
        EXPECT_EQ(font.family(), QStringLiteral("Helvetica"));
        EXPECT_EQ(font.pointSizeF(), c.pointSize);
        EXPECT_EQ(font.bold(), c.bold);
        EXPECT_FALSE(font.italic());

        // What fontconfig gives for "Helvetica" (Liberation Sans from fonts-liberation2 on Debian).
        const QFontInfo resolved(font);
        EXPECT_TRUE(installed.contains(resolved.family())) << resolved.family().toStdString();
        EXPECT_EQ(resolved.bold(), c.bold);
        // Rounded to whole pixels of the screen.
        EXPECT_NEAR(resolved.pointSizeF(), c.pointSize, 0.5);

        // Each channel is 0.1, so the text is near-black rather than pure black, and it is fully
        // opaque.
        EXPECT_EQ(format.foreground().color(), QColor::fromRgbF(0.1f, 0.1f, 0.1f, 1.0f));
        EXPECT_EQ(format.foreground().color().alphaF(), 1.0f);
    }
}

// Each '\r' ends a paragraph, so the four runs hold 1 + 3 + 1 + 2 = 7 breaks and the document gets
// 8 blocks. "\r\r" leaves an empty block between, and the text's final '\r' leaves one empty block
// after it.
TEST(QtStyledTextTest, EachCarriageReturnStartsAParagraphAndEachRunKeepsItsStyle) {
    const StyledText text{{
        {"Version 1.1 (Beta)\r", TextStyle::Heading},
        {"> Fix A\r> Fix B\r\r", TextStyle::Body},
        {"Version 1.0\r", TextStyle::Heading},
        {"> First release\r\r", TextStyle::Body},
    }};
    QTextDocument document;
    QTextCursor cursor(&document);
    insertStyledText(cursor, text);

    struct Paragraph {
        const char* text;
        double pointSize; // of the paragraph's characters, or of its format when it is empty
    };
    const Paragraph expected[] = {
        {"Version 1.1 (Beta)", 14.0}, {"> Fix A", 12.0},         {"> Fix B", 12.0}, {"", 12.0},
        {"Version 1.0", 14.0},        {"> First release", 12.0}, {"", 12.0},        {"", 12.0},
    };
    // Asserted rather than expected, so the walk by block.next() below cannot run past the last
    // block.
    ASSERT_EQ(document.blockCount(), int(std::size(expected)));
    QTextBlock block = document.begin();
    for (const Paragraph& paragraph : expected) {
        SCOPED_TRACE(paragraph.text);
        EXPECT_EQ(block.text(), QString::fromUtf8(paragraph.text));
        // An empty block has no fragments. Its size comes from the block's char format, which for
        // the trailing empty blocks is the Body run's 12 pt.
        if (block.text().isEmpty()) {
            EXPECT_EQ(block.charFormat().font().pointSizeF(), paragraph.pointSize);
        } else {
            int fragments = 0;
            for (auto it = block.begin(); !it.atEnd(); ++it, ++fragments) {
                EXPECT_EQ(it.fragment().charFormat().font().pointSizeF(), paragraph.pointSize);
                // Bold must go with the 14 pt Heading size only, so a Body run with a Heading
                // weight fails here.
                EXPECT_EQ(it.fragment().charFormat().font().bold(), paragraph.pointSize == 14.0);
            }
            // Exactly one fragment means the paragraph's text was not split into differently
            // formatted pieces.
            EXPECT_EQ(fragments, 1);
        }
        block = block.next();
    }
    EXPECT_FALSE(document.toPlainText().contains(QLatin1Char('\r')));
}

// 'ß', 'ö', the em dash and the check mark are multi-byte in UTF-8. A byte-wise decode would turn
// each into several characters, so the equality shows they arrive whole.
TEST(QtStyledTextTest, TextOutsideLatin1KeepsItsCharacters) {
    QTextDocument document;
    QTextCursor cursor(&document);
    insertStyledText(cursor, StyledText{{{"Größe — ✓\r", TextStyle::Body}}});
    EXPECT_EQ(document.firstBlock().text(), QStringLiteral("Größe — ✓"));
}

} // namespace
} // namespace voltaro
