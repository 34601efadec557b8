#pragma once

#include "StatusFormats.h"
#include "StatusTemplate.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace voltaro {

// What `voltaro status` is asked for.
struct StatusOptions {
    bool follow = false;
    bool help = false;
    StatusFormat format = StatusFormat::Text;
    std::optional<StatusTemplate> layout; // --template, which wins over --format

    // The line for `readings` in the format or template asked for.
    std::string line(const StatusReadings& readings) const {
        return layout ? formatStatus(readings, *layout) : formatStatus(readings, format);
    }
};

// The arguments after "status": --follow, --format NAME, --template TEXT (each value also
// after "="), --help. A wrong one gives the sentence that says what is wrong.
struct StatusOptionsResult {
    std::optional<StatusOptions> options;
    std::string error;
};
StatusOptionsResult parseStatusOptions(const std::vector<std::string_view>& arguments);

// The text `voltaro status --help` prints.
std::string statusHelp();

} // namespace voltaro
