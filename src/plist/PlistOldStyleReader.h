#pragma once

#include "PlistValue.h"

#include <optional>
#include <string_view>

namespace voltaro {

// Reads the old-style text form of a property list:
//   dictionaries  { key = value; other = (a, b); }   (every pair ends with ";")
//   arrays        ( one, "two", <0a0b> )             (a comma after the last element is allowed)
//   strings       "quoted" or 'quoted', or unquoted words of ASCII letters, digits and _$+/:.-
//   data          <0fbd7774 11>                       (hex digits, white space anywhere between)
//   comments      /* ... */ and // to the end of the line, wherever white space may stand
// Quoted strings know the escapes \n \t \r \" \' \\ \a \b \f \v, \Uxxxx and \uxxxx (one to
// four hex digits; a surrogate pair is written as two such escapes) and octal \ooo (one to
// three digits, the code point of that value). Any other escaped character stands for itself.
// There are no numbers, booleans or dates: "12" is a string (its intValue reads 12).
//
// The strings-file form is a dictionary body without the braces ("key" = "value"; pairs up
// to the end); a pair written as `"key";` holds the key as its value, in either form. Text
// that holds only white space and comments is an empty dictionary.
//
// The bytes are UTF-8 (a byte-order mark is dropped) or UTF-16 with a byte-order mark. None
// when the text is not valid in its encoding (invalid UTF-8, unpaired surrogates, also through
// \U escapes), holds the character U+0000 (raw or escaped), is empty, does not parse, has
// anything but white space and comments after the root value, or nests or counts past the
// limits of PlistLimits.h.
std::optional<PlistValue> readOldStylePropertyList(std::string_view bytes);

} // namespace voltaro
