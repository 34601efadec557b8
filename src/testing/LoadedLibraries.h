#pragma once

#include <fstream>
#include <string>

namespace voltaro {

// Whether this process has mapped a file whose path holds `part`: for checks that a library
// is loaded only when first needed.
inline bool mapsLibrary(const std::string& part) {
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace voltaro
