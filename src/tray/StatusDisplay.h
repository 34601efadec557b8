#pragma once

#include "TrayLine.h"

#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Where the readings show besides the icon: the tray's menu and tooltip.
class StatusDisplay {
public:
    virtual ~StatusDisplay() = default;
    // The menu's readings, in order; nothing without battery information. Each call replaces
    // the last ones.
    virtual void showReadings(const std::optional<std::vector<TrayLine>>& readings) = 0;
    virtual void showToolTip(const std::string& text) = 0;
};

} // namespace voltaro
