#pragma once

#include "plist/PlistValue.h"
#include "support/URLString.h"

#include <optional>

namespace voltaro {

// Loads the resource at a URL and reads it as a property list.
class PropertyListLoader {
public:
    virtual ~PropertyListLoader() = default;
    // Returns after the load has ended. None when the load fails (no connection, an error
    // status, a time or size limit passed) or the content is not a property list with a
    // dictionary at its root.
    virtual std::optional<PlistDictionary> dictionaryWithContentsOfURL(const ParsedURL& url) = 0;
};

} // namespace voltaro
