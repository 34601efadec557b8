#pragma once

#include "bundle/ProgramInformation.h"

#include <string>

namespace voltaro {

// The environment variable that points the update check at another server (tests do).
inline constexpr char kUpdateBaseAddressVariable[] = "VOLTARO_UPDATE_BASE_URL";

// The update server's base address: `environmentValue` when it is set and not empty, else
// the address the program was built with.
std::string updateBaseAddressFrom(const char* environmentValue);

// updateBaseAddressFrom the process's VOLTARO_UPDATE_BASE_URL.
std::string updateBaseAddress();

// Where this program reaches its maker: updateBaseAddress() and the support mail and web-site
// addresses it was built with (MakerAddresses.h).
MakerContact makerContact();

} // namespace voltaro
