#pragma once

#include <string>

namespace voltaro {

// One line of the tray's menu of live readings. The lines only inform: none has an action.
struct TrayLine {
    std::string title;
    bool isSeparator = false;

    bool operator==(const TrayLine&) const = default;
};

} // namespace voltaro
