#pragma once

#include "URLString.h"

namespace voltaro {

// Hands a URL to the desktop, which opens it with the user's program for its scheme (the
// web browser for http, the mail program for mailto). Whether that worked is not reported.
class URLOpener {
public:
    virtual ~URLOpener() = default;
    virtual void openURL(const ParsedURL& url) = 0;
};

} // namespace voltaro
