#pragma once

#include "support/URLOpener.h"

#include <string>
#include <vector>

namespace voltaro {

// An opener that only notes the URLs it was given, in order.
class RecordingURLOpener final : public URLOpener {
public:
    void openURL(const ParsedURL& url) override { m_opened.push_back(url.text()); }
    const std::vector<std::string>& opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

} // namespace voltaro
