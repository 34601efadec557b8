#pragma once

#include "about/StyledText.h"

#include <QTextCharFormat>
#include <QTextCursor>

namespace voltaro {

// The character format of a style: its font through fontconfig (the family before the '-' of
// the font name, bold for a "-Bold" face, so "Helvetica" comes out as the installed face that
// fontconfig gives for it, such as Liberation Sans) at the style's point size, in its grey.
QTextCharFormat charFormatOf(TextStyle style);

// Inserts `text` at `cursor`, each run in its style's format; every '\r' starts a new paragraph.
void insertStyledText(QTextCursor& cursor, const StyledText& text);

} // namespace voltaro
