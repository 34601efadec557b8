/*
 * Checks CreatePath against an in-memory file system that records each exists and mkdir call, so
 * each case compares both the boolean result and the exact call sequence. Levels are probed from
 * the top down and created parents first, and a failed mkdir ends the walk with false.
 * createAbsolutePath refuses empty and relative paths without touching the file system.
 * createPathForFile expands a leading tilde, creates the directory part, and answers "/" when
 * there is no directory part or creation fails.
 */
#include "support/CreatePath.h"

#include "testing/MemoryFileSystem.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using Calls = std::vector<std::string>;

TEST(CreatePathTest, DeletingTheLastComponent) {
    // A trailing slash drops only the empty last component, so "/a/b/" gives "/a/b". A single
    // top-level name has "/" as its parent when absolute and the empty string when relative.
    const std::pair<const char*, const char*> cases[] = {
        {"/a", "/"}, {"a", ""}, {"/a/b", "/a"}, {"a/b", "a"}, {"/a/b/", "/a/b"}, {"", ""},
    };
    for (const auto& [path, parent] : cases)
        EXPECT_EQ(deletingLastPathComponent(path), parent) << path;
}

TEST(CreatePathTest, CreatesMissingLevelsParentsFirst) {
    struct Case {
        const char* name;
        const char* path;
        bool result;
        Calls calls;
    };
    // An existing level gets only an exists probe, and a missing one gets an exists and then a
    // mkdir. "/home/file/y" ends after the failed mkdir of the plain file, so "/home/file/y"
    // itself is never probed.
    const Case cases[] = {
        {"empty path", "", true, {}},
        {"root", "/", true, {}},
        {"all there", "/home/user", true, {"exists /home", "exists /home/user"}},
        {"two levels missing",
         "/home/x/y",
         true,
         {"exists /home", "exists /home/x", "mkdir /home/x", "exists /home/x/y", "mkdir /home/x/y"}},
        {"a plain file on the way",
         "/home/file/y",
         false,
         {"exists /home", "exists /home/file", "mkdir /home/file"}},
        {"relative, two levels",
         "rel/sub",
         true,
         {"exists rel", "mkdir rel", "exists rel/sub", "mkdir rel/sub"}},
    };
    for (const Case& c : cases) {
        // A fresh file system per case keeps earlier calls out of the comparison; addFile leaves
        // no entry in calls(), as every expected list shows.
        MemoryFileSystem fileSystem;
        fileSystem.addFile("/home/file", "x");
        CreatePath paths(fileSystem);
        EXPECT_EQ(paths.createPath(c.path), c.result) << c.name;
        EXPECT_EQ(fileSystem.calls(), c.calls) << c.name;
    }
}

TEST(CreatePathTest, AbsolutePathsOnlyWithOneTrailingSlashIgnored) {
    struct Case {
        const char* path;
        bool result;
        Calls calls;
    };
    // "/home/user/" and "/home/user" give identical calls because one trailing slash is dropped.
    // Neither path needs a mkdir, since /home and /home/user already exist in a fresh file system.
    const Case cases[] = {
        {"", false, {}},
        {"relative/path", false, {}},
        {"/", true, {}},
        {"/home/user/", true, {"exists /home", "exists /home/user"}},
        {"/home/user", true, {"exists /home", "exists /home/user"}},
        // Two slashes keep one: the last level is "/home/user/" itself, a directory.
        {"/home/user//", true, {"exists /home", "exists /home/user", "exists /home/user/"}},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fileSystem;
        CreatePath paths(fileSystem);
        EXPECT_EQ(paths.createAbsolutePath(c.path), c.result) << c.path;
        EXPECT_EQ(fileSystem.calls(), c.calls) << c.path;
    }
}

TEST(CreatePathTest, PathForFileExpandsTheHomeOrAnswersRoot) {
    MemoryFileSystem fileSystem;
    CreatePath paths(fileSystem);
    EXPECT_EQ(paths.createPathForFile("~/Library/Logs/Voltaro.log"), "/home/user/Library/Logs/Voltaro.log");
    EXPECT_TRUE(fileSystem.hasDirectory("/home/user/Library"));
    EXPECT_TRUE(fileSystem.hasDirectory("/home/user/Library/Logs"));

    // A bare name has no directory to create, so it answers "/" just as the empty name does; an
    // absolute name comes back unchanged.
    EXPECT_EQ(paths.createPathForFile("Voltaro.log"), "/"); // no directory part
    EXPECT_EQ(paths.createPathForFile(""), "/");
    EXPECT_EQ(paths.createPathForFile("/srv/log.txt"), "/srv/log.txt");

    // Here /home/user/Library is a plain file, so Library/Logs cannot be created and the tilde
    // path collapses to "/".
    MemoryFileSystem blocked;
    blocked.addFile("/home/user/Library", "a plain file");
    CreatePath blockedPaths(blocked);
    EXPECT_EQ(blockedPaths.createPathForFile("~/Library/Logs/Voltaro.log"), "/");
}

TEST(CreatePathTest, OnlyALeadingTildeIsTheHome) {
    MemoryFileSystem fileSystem;
    CreatePath paths(fileSystem);
    EXPECT_EQ(paths.expandTildeInPath("~"), "/home/user");
    EXPECT_EQ(paths.expandTildeInPath("~/a"), "/home/user/a");
    // A tilde counts only at the very start, and only when it stands alone or is followed by "/".
    // A later tilde, or one that names another user, is kept as written.
    EXPECT_EQ(paths.expandTildeInPath("/a/~"), "/a/~");
    EXPECT_EQ(paths.expandTildeInPath("~other/a"), "~other/a");
}

} // namespace
} // namespace voltaro
