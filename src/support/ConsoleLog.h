#pragma once

#include <string_view>

namespace voltaro {

// The system console: diagnostic lines for whoever reads the program's log.
class ConsoleLog {
public:
    virtual ~ConsoleLog() = default;
    // Writes one line; `message` holds no line end.
    virtual void log(std::string_view message) = 0;
};

} // namespace voltaro
