#pragma once

#include <string_view>

namespace voltaro {

// A quick pass over an XML property list before libplist parses it, because libplist's XML
// parser recurses once per nested element and would run out of stack on deep documents.
// It follows the markup libplist knows (elements, comments, CDATA sections, processing
// instructions and the DOCTYPE with its internal subset) and answers false when elements nest
// deeper than the depth limit, there are more elements than the value limit, an end tag does
// not match its start tag, the text ends before every element is closed (libplist itself
// takes a document that lacks its closing </plist>), an <integer> lies outside the signed
// 64-bit range, a <date> is not written "YYYY-MM-DDThh:mm:ssZ", or the markup is cut off or
// of a kind libplist refuses anyway. True means only that parsing
// is safe and the document is whole, not that it is a valid property list.
bool xmlPropertyListWithinLimits(std::string_view xml);

} // namespace voltaro
