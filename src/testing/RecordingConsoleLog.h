#pragma once

#include "support/ConsoleLog.h"

#include <string>
#include <vector>

namespace voltaro {

// A console that keeps its lines, for tests and for callers that show them elsewhere.
class RecordingConsoleLog final : public ConsoleLog {
public:
    void log(std::string_view message) override { m_lines.emplace_back(message); }
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

} // namespace voltaro
