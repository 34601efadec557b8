#pragma once

#include <chrono>

namespace voltaro {

// A moment, as the system's wall clock gives it.
using Date = std::chrono::system_clock::time_point;

} // namespace voltaro
