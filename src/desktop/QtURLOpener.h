#pragma once

#include "support/URLOpener.h"

namespace voltaro {

// Opens URLs with the desktop's handler for their scheme (QDesktopServices).
class QtURLOpener final : public URLOpener {
public:
    void openURL(const ParsedURL& url) override;
};

} // namespace voltaro
