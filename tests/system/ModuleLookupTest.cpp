#include "system/ModuleLookup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace voltaro {
namespace {

using testing::AllOf;
using testing::Each;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

TEST(ModuleLookupTest, BesideTheExecutableFirstThenTheInstallationsFolder) {
    const std::vector<std::string> paths = modulePaths("voltaro_test.so");
    ASSERT_EQ(paths.size(), 3u);
    EXPECT_EQ(paths[0],
              (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "voltaro_test.so").string());
    // <libdir>/voltaro, found from the executable's folder and then the one built in.
    const std::vector installed(paths.begin() + 1, paths.end());
    EXPECT_THAT(installed,
                Each(AllOf(StartsWith("/"), EndsWith("/voltaro/voltaro_test.so"), Not(HasSubstr("/../")))));
}

TEST(ModuleLookupTest, TheFirstLibraryExportingTheSymbolIsTheModule) {
    // A missing file and a library without the symbol are passed over.
    EXPECT_NE(loadModuleSymbol({"/nonexistent/libz.so.1", "libm.so.6", "libz.so.1"}, "zlibVersion"), nullptr);
    EXPECT_EQ(loadModuleSymbol({"/nonexistent/libz.so.1", "libm.so.6"}, "zlibVersion"), nullptr);
    EXPECT_EQ(loadModuleSymbol({}, "zlibVersion"), nullptr);
}

} // namespace
} // namespace voltaro
