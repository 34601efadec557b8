/*
 * Resolves the update server's base address from the environment or the built-in default, and
 * packs it with the built-in mail and web-site addresses.
 */
#include "UpdateServer.h"

#include "support/MakerAddresses.h"

#include <cstdlib>

namespace voltaro {

std::string updateBaseAddressFrom(const char* environmentValue) {
    if (environmentValue != nullptr && *environmentValue != '\0')
        return environmentValue;
    return std::string(kUpdateBaseAddress);
}

std::string updateBaseAddress() {
    return updateBaseAddressFrom(std::getenv(kUpdateBaseAddressVariable));
}

MakerContact makerContact() {
    return {updateBaseAddress(), std::string(kSupportMailAddress), std::string(kWebSiteAddress)};
}

} // namespace voltaro
