/*
 * The update server's base address comes from an environment variable when that is set and not
 * empty, and from the built-in constant otherwise. The maker contact takes only its base address
 * from there.
 */
#include "webupdate/UpdateServer.h"

#include "support/MakerAddresses.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace voltaro {
namespace {

TEST(UpdateServerTest, TheEnvironmentOverridesTheBuiltInAddress) {
    EXPECT_EQ(updateBaseAddressFrom(nullptr), kUpdateBaseAddress);
    EXPECT_EQ(updateBaseAddressFrom(""), kUpdateBaseAddress);
    EXPECT_EQ(updateBaseAddressFrom("http://127.0.0.1:8000/u/"), "http://127.0.0.1:8000/u/");

    // The overwrite flag is 1, so any value already set is replaced.
    ASSERT_EQ(setenv(kUpdateBaseAddressVariable, "http://127.0.0.1:9/x/", 1), 0);
    EXPECT_EQ(updateBaseAddress(), "http://127.0.0.1:9/x/");
    // The program's contact takes the base address from there, the other two as built.
    const MakerContact contact = makerContact();
    EXPECT_EQ(contact.updateBaseAddress, "http://127.0.0.1:9/x/");
    EXPECT_EQ(contact.supportMailAddress, kSupportMailAddress);
    EXPECT_EQ(contact.webSiteAddress, kWebSiteAddress);
    // The variable is removed again so that later tests see the built-in address.
    ASSERT_EQ(unsetenv(kUpdateBaseAddressVariable), 0);
    EXPECT_EQ(updateBaseAddress(), kUpdateBaseAddress);
}

TEST(UpdateServerTest, TheBuiltInAddressIsAFolderOnAWebServer) {
    // A file name is appended to this address, so it must name a folder on an http or https
    // server.
    EXPECT_TRUE(kUpdateBaseAddress.starts_with("http://") || kUpdateBaseAddress.starts_with("https://"));
    EXPECT_TRUE(kUpdateBaseAddress.ends_with("/"));
}

} // namespace
} // namespace voltaro
