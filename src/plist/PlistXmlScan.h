#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// A decimal <integer> written with leading zeros. libplist reads such a number as octal
// ("0123" as 83, "089" as 0), so the reader hands it a copy with the zeros blanked out.
struct ZeroPaddedInteger {
    std::size_t textBegin = 0;   // the sign, or the first zero
    std::size_t digitsBegin = 0; // the first digit that stays
};

// What a scan that found nothing to refuse learnt on the way.
struct XmlScan {
    std::vector<ZeroPaddedInteger> zeroPaddedIntegers;
};

// A quick pass over an XML property list before libplist parses it. libplist's XML parser
// recurses once per nested element and would run out of stack on deep documents, and it
// lets through documents that are no property list, reading them as something else. The pass
// follows the markup libplist knows (elements, comments, CDATA sections, processing
// instructions and the DOCTYPE with its internal subset) and answers none when:
// - elements nest deeper than the depth limit, there are more elements than the value limit,
//   an end tag does not match its start tag, the text ends before every element is closed
//   (libplist itself takes a document that lacks its closing </plist>), or the markup is cut
//   off or of a kind libplist refuses anyway;
// - the document holds more than one value: a second element after the root, or a <plist>
//   holding two (libplist would keep the first and drop the rest);
// - a <key> stands anywhere but first in a pair of a <dict>, a <dict> holds a value without a
//   key or ends on a key without a value (libplist would drop the key, or read a <key> in an
//   <array> as a string), or a <plist> stands inside another element;
// - an <integer> is not an optional sign and decimal digits, or "0x" and hexadecimal digits,
//   or lies outside the signed 64-bit range;
// - a <real> is not an optional sign and a decimal number with an optional exponent, "inf",
//   "infinity" or "nan" (libplist would read a word as 0);
// - a <date> is not written "YYYY-MM-DDThh:mm:ssZ" (an optional fraction of a second after
//   the seconds);
// - an <integer>, <real> or <date> is empty or holds markup (a comment, a CDATA section).
// White space around the text of numbers and dates is fine. A document that passes is safe
// to parse and whole; libplist still refuses what else is wrong with it.
std::optional<XmlScan> scanXmlPropertyList(std::string_view xml);

// `xml` with the leading zeros of `integers` turned into spaces and their sign moved up to the
// first digit that stays ("-007" becomes "  -7"), which libplist reads as decimal. The text
// keeps its length, so every other offset into it stays the same.
std::string withoutLeadingZeros(std::string_view xml, const std::vector<ZeroPaddedInteger>& integers);

} // namespace voltaro
