/*
 * Turns styled text into Qt rich text. Each style's attributes become a character format with a
 * font and a grey colour. Each run is then inserted at a cursor in that format, and carriage
 * returns inside a run start new paragraphs.
 */
#include "QtStyledText.h"

#include <QColor>
#include <QFont>
#include <QString>

namespace voltaro {

namespace {

// Splits a name such as "Helvetica-BoldOblique" at its first '-'. The family is the part before
// it, or the whole name when there is no dash. The face after it only chooses bold and italic, so
// "Helvetica-Oblique" gives family Helvetica, italic and not bold, and a plain "Helvetica" gives
// neither.
QFont fontNamed(std::string_view name, double pointSize) {
    const std::size_t dash = name.find('-');
    const std::string_view family = name.substr(0, dash);
    const std::string_view face = dash == std::string_view::npos ? std::string_view() : name.substr(dash + 1);
    QFont font(QString::fromUtf8(family.data(), qsizetype(family.size())));
    font.setPointSizeF(pointSize);
    font.setBold(face.find("Bold") != std::string_view::npos);
    font.setItalic(face.find("Oblique") != std::string_view::npos ||
                   face.find("Italic") != std::string_view::npos);
    return font;
}

} // namespace

QTextCharFormat charFormatOf(TextStyle style) {
    const TextStyleAttributes attributes = attributesOf(style);
    QTextCharFormat format;
    format.setFont(fontNamed(attributes.fontName, attributes.pointSize));
    // The same level in red, green and blue gives a grey, and fromRgbF takes fractions. For
    // example, level 0.0 with alpha 1.0 is opaque black.
    format.setForeground(QColor::fromRgbF(attributes.whiteLevel, attributes.whiteLevel, attributes.whiteLevel,
                                          attributes.alpha));
    return format;
}

void insertStyledText(QTextCursor& cursor, const StyledText& text) {
    for (const StyledRun& run : text.runs) {
        const QTextCharFormat format = charFormatOf(run.style);
        std::size_t start = 0;
        while (true) {
            // Each '\r' ends a piece, so "ab\rcd" inserts "ab", then a new block, then "cd". A
            // trailing '\r' leaves an empty last piece, which inserts nothing because of the
            // length check.
            const std::size_t end = run.text.find('\r', start);
            const std::size_t length = (end == std::string::npos ? run.text.size() : end) - start;
            if (length > 0)
                cursor.insertText(QString::fromUtf8(run.text.data() + start, qsizetype(length)), format);
            if (end == std::string::npos)
                break;
            // The new paragraph's block is given the run's character format too.
            cursor.insertBlock(QTextBlockFormat(), format);
            start = end + 1;
        }
    }
}

} // namespace voltaro
