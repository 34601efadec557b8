#pragma once

#include <cstdio>
#include <string>

namespace voltaro {

// One line of `voltaro status` on standard error, as it is: no time or process stamp, which
// the program's console lines carry.
inline void sayOnStandardError(const std::string& line) {
    std::fputs((line + '\n').c_str(), stderr);
}

} // namespace voltaro
