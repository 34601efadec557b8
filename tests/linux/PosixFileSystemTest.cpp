/*
 * Exercises PosixFileSystem's whole-file atomic writes, reads and size-checked appends against a
 * real folder under /tmp that each test makes and removes. Failures that need a full or read-only
 * disk run in a forked child with its own mount namespace and a small tmpfs laid over that folder.
 * The child reports by exit code, and 77 means mounting was refused, which the test turns into a
 * skip. Checks look at the call's answer and at what is left on disk: the old bytes intact and, in
 * several cases, nothing but the target left in the folder.
 */
#include "linux/PosixFileSystem.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace voltaro {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/voltaro-fs-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        // Reads raw bytes with the standard library rather than contentsOfFile, so checks do not
        // lean on the reader under test; a missing file gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Names in `folder` other than the given file: temporary files left behind.
    static std::vector<std::string> strays(const std::string& folder, const std::string& keep) {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename() != keep)
                names.push_back(entry.path().filename());
        return names;
    }
    // Runs `scenario` in a child with its own mount table and `root` as a tmpfs of
    // `sizeKiB`; answers the child's exit status, or -1 when mounts are not allowed here.
    int inPrivateTmpfs(int sizeKiB, const std::function<int()>& scenario) {
        // The child runs the scenario and ends with _exit, so its mount namespace and the tmpfs in
        // it end with it, while the parent still sees root as the plain folder that TearDown
        // removes.
        const pid_t child = ::fork();
        if (child == 0) {
            // Making / recursively private in the new namespace keeps the tmpfs mount from
            // propagating back to the host; if either call fails, as it does without the
            // privilege, the child exits with 77.
            if (::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                ::_exit(77);
            const std::string options = "size=" + std::to_string(sizeKiB) + "k";
            if (::mount("tmpfs", root.c_str(), "tmpfs", 0, options.c_str()) != 0)
                ::_exit(77);
            ::_exit(scenario());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child ended by a signal answers -2, which is neither success nor the skip value, so
        // the caller's EXPECT_EQ fails.
        if (!WIFEXITED(status))
            return -2;
        return WEXITSTATUS(status) == 77 ? -1 : WEXITSTATUS(status);
    }

    std::string root;
    PosixFileSystem fileSystem;
};

TEST_F(PosixFileSystemTest, WritesAndReadsAnyBytes) {
    const std::string path = root + "/Voltaro.log";
    EXPECT_EQ(fileSystem.contentsOfFile(path), std::nullopt);
    // The explicit length keeps the embedded NUL; the CR, 0xff and 0xfe bytes check that nothing
    // is translated either way.
    const std::string bytes("a\rb\r\xff\xfe\n\0z\r", 10);
    ASSERT_TRUE(fileSystem.writeFileAtomically(path, bytes));
    EXPECT_EQ(fileSystem.contentsOfFile(path), bytes);
    // A shorter second write checks that no tail of the 10-byte content survives.
    ASSERT_TRUE(fileSystem.writeFileAtomically(path, "shorter"));
    EXPECT_EQ(read(path), "shorter");
    EXPECT_TRUE(strays(root, "Voltaro.log").empty());
    EXPECT_EQ(fileSystem.contentsOfFile(root), std::nullopt); // a directory is not a file
}

TEST_F(PosixFileSystemTest, KeepsThePermissionsOfTheFileItReplaces) {
    const std::string path = root + "/Voltaro.log";
    ASSERT_TRUE(fileSystem.writeFileAtomically(path, "one"));
    ::chmod(path.c_str(), 0600);
    ASSERT_TRUE(fileSystem.writeFileAtomically(path, "two"));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(PosixFileSystemTest, FailedWritesLeaveTheOldFileAndNoTemporaryFile) {
    // Where a directory stands, or in a folder that does not exist, nothing is written.
    EXPECT_FALSE(fileSystem.writeFileAtomically("/", "x"));
    EXPECT_FALSE(fileSystem.writeFileAtomically(root, "x"));
    EXPECT_FALSE(fileSystem.writeFileAtomically(root + "/Logs/Voltaro.log", "x"));
    // A plain file named Logs where the folder should be.
    std::ofstream(root + "/Logs") << "not a folder";
    EXPECT_FALSE(fileSystem.writeFileAtomically(root + "/Logs/Voltaro.log", "x"));
    EXPECT_EQ(read(root + "/Logs"), "not a folder");
    EXPECT_TRUE(strays(root, "Logs").empty());
}

TEST_F(PosixFileSystemTest, FullDiskKeepsTheOldLog) {
    // 64 KiB holds the 20 KiB old log but not the 100 KiB new one, so the second save runs out of
    // space partway. Codes 1 to 4 tell the parent which check failed, since an EXPECT in the child
    // would not reach the parent's report.
    const int result = inPrivateTmpfs(64, [&] {
        const std::string path = root + "/Voltaro.log";
        const std::string old(20 * 1024, 'o');
        if (!fileSystem.writeFileAtomically(path, old))
            return 1;
        if (fileSystem.writeFileAtomically(path, std::string(100 * 1024, 'n')))
            return 2; // did not fill the disk?
        if (read(path) != old)
            return 3;
        if (!strays(root, "Voltaro.log").empty())
            return 4;
        return 0;
    });
    if (result == -1)
        GTEST_SKIP() << "no permission to mount a private tmpfs here";
    EXPECT_EQ(result, 0);
}

TEST_F(PosixFileSystemTest, ReadOnlyFolderKeepsTheOldLog) {
    const int result = inPrivateTmpfs(1024, [&] {
        const std::string path = root + "/Voltaro.log";
        if (!fileSystem.writeFileAtomically(path, "old\r"))
            return 1;
        // Remounting read-only only after the first save makes the second one fail in a folder
        // that already holds the old log; a failed remount returns 77 and becomes a skip too.
        if (::mount(nullptr, root.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return 77;
        if (fileSystem.writeFileAtomically(path, "new\r"))
            return 2;
        return read(path) == "old\r" ? 0 : 3;
    });
    if (result == -1)
        GTEST_SKIP() << "no permission to mount a private tmpfs here";
    EXPECT_EQ(result, 0);
}

TEST_F(PosixFileSystemTest, KillDuringASaveLeavesTheOldOrTheNewFileNeverAMix) {
    const std::string path = root + "/Voltaro.log";
    // Large logs of different size and filling make any partial or mixed file visible in size or
    // content; delays of 0 to 40 ms try to land the kill at different points of a save.
    const std::string oldLog(8 * 1024 * 1024, 'o');
    const std::string newLog(9 * 1024 * 1024, 'n');
    ASSERT_TRUE(fileSystem.writeFileAtomically(path, oldLog));
    for (int delayMicroseconds : {0, 2000, 10000, 40000}) {
        const pid_t child = ::fork();
        if (child == 0) {
            for (;;)
                fileSystem.writeFileAtomically(path, newLog);
        }
        ::usleep(static_cast<useconds_t>(delayMicroseconds));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        const std::string now = read(path);
        EXPECT_TRUE(now == oldLog || now == newLog)
            << "after " << delayMicroseconds << " µs: " << now.size() << " bytes";
    }
}

TEST_F(PosixFileSystemTest, AppendsOnlyToTheRegularFileOfTheExpectedSize) {
    const std::string path = root + "/Voltaro.log";
    struct Case {
        const char* name;
        std::function<void()> arrange; // leaves `path` as the case wants it, "old\r" expected
        bool appended;
    };
    // Each case starts from the 4-byte "old\r" and appends with an expected size of 4; only a
    // regular file of exactly that size may get the line.
    const Case cases[] = {
        {"the file as we left it", [&] { std::ofstream(path) << "old\r"; }, true},
        {"removed", [&] { fs::remove(path); }, false},
        {"cut short", [&] { std::ofstream(path) << "ol"; }, false},
        {"grown by someone else", [&] { std::ofstream(path) << "old\rmore\r"; }, false},
        {"a directory in its place",
         [&] {
             fs::remove(path);
             fs::create_directory(path);
         },
         false},
        {"a FIFO in its place (no hang)",
         [&] {
             fs::remove(path);
             ::mkfifo(path.c_str(), 0600);
         },
         false},
        {"replaced by another file of that size: the new file is written",
         [&] {
             // Renaming a same-size file over the path shows the check looks at type and size, not
             // at whether it is the file seen before.
             std::ofstream(path + ".new") << "new\r";
             fs::rename(path + ".new", path);
         },
         true},
    };
    for (const Case& c : cases) {
        fs::remove_all(path);
        std::ofstream(path) << "old\r";
        c.arrange();
        const std::string before = fs::is_regular_file(path) ? read(path) : "";
        EXPECT_EQ(fileSystem.appendToFile(path, 4, "line\r"), c.appended) << c.name;
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(read(path), c.appended ? before + "line\r" : before) << c.name;
        }
        EXPECT_EQ(fs::exists(path), c.name != std::string("removed")) << c.name << ": never created";
    }
}

TEST_F(PosixFileSystemTest, AFullDiskCutsAFailedAppendBackAndTheNextOneCatchesUp) {
    const int result = inPrivateTmpfs(64, [&] {
        const std::string path = root + "/Voltaro.log";
        // Not a whole number of pages: the append fills the last page, then the disk is full.
        const std::string old(20 * 1024 + 100, 'o');
        if (!fileSystem.writeFileAtomically(path, old))
            return 1;
        // The filler takes the rest of the tmpfs in 4096-byte blocks, flushed one at a time, so
        // the loop stops at the first block that no longer fits.
        const std::string filler = root + "/filler";
        {
            std::ofstream out(filler, std::ios::binary);
            const std::string block(4096, 'f');
            while (out.write(block.data(), block.size()))
                out.flush();
        }
        const std::string line(8 * 1024, 'n');
        // Part of the 8 KiB line fits into the log's last page before space runs out; the append
        // must fail and cut the file back to old.size().
        if (fileSystem.appendToFile(path, old.size(), line))
            return 2; // the disk was not full?
        if (read(path) != old)
            return 3;
        ::unlink(filler.c_str());
        // The same expected size only matches again because the failed append left the file at
        // exactly old.size().
        if (!fileSystem.appendToFile(path, old.size(), line))
            return 4;
        return read(path) == old + line ? 0 : 5;
    });
    if (result == -1)
        GTEST_SKIP() << "no permission to mount a private tmpfs here";
    EXPECT_EQ(result, 0);
}

TEST_F(PosixFileSystemTest, AFileSizeLimitCutsAFailedAppendBack) {
    // The same halfway failure without a mount: the write stops at the process's size limit.
    const std::string path = root + "/Voltaro.log";
    std::ofstream(path) << "old\r";
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // With SIGXFSZ ignored, writing past the 10-byte limit fails instead of killing the child;
        // at most 6 of the 14 bytes fit after "old\r", so the append fails halfway. The exit code
        // is 1 only if the append answered true.
        const rlimit limit{10, 10};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::_exit(fileSystem.appendToFile(path, 4, "a longer line\r") ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the append reported success";
    EXPECT_EQ(read(path), "old\r");
}

} // namespace
} // namespace voltaro
