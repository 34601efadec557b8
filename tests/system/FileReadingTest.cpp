/*
 * Checks readRegularFile, openForReading, readInto and prepareForBulkWrite, using files made in a
 * fresh temporary folder for each test. readRegularFile returns the whole content of a regular
 * file. It returns nullopt for a FIFO, a folder, a missing or empty path, or a file above its size
 * limit. An optional callback sets how much spare capacity is kept behind the content. The fixture
 * deletes the folder and everything in it after each test.
 */
#include "system/FileReading.h"

#include "system/MemoryAdvice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {
namespace {

class FileReadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X's in place, which is why the pattern is a mutable std::string
        // passed through data().
        std::string pattern = (std::filesystem::temp_directory_path() / "voltaro-reading.XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = m_folder + "/" + name;
        // The temporary ofstream is flushed and closed at the end of this statement, so the file
        // is complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string path(const std::string& name) const { return m_folder + "/" + name; }

    std::string m_folder;
};

TEST_F(FileReadingTest, ReadsRegularFilesWholeAndRefusesEverythingElse) {
    // The length 23 is passed because the text holds a NUL; without it the string would end after
    // "log\rwith ".
    const std::string bytes("log\rwith \0 and \xff bytes\r", 23);
    const std::string file = write("file", bytes);
    const std::string empty = write("empty", "");
    // Mode 0600 lets only the owner read and write the FIFO.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(path("folder"));

    EXPECT_EQ(readRegularFile(file), bytes);
    // An empty regular file reads as an empty string, not as nullopt.
    EXPECT_EQ(readRegularFile(empty), std::string());
    // A FIFO nobody writes to would block a plain open and read for ever.
    EXPECT_EQ(readRegularFile(path("fifo")), std::nullopt);
    EXPECT_EQ(readRegularFile(path("folder")), std::nullopt);
    EXPECT_EQ(readRegularFile(path("missing")), std::nullopt);
    EXPECT_EQ(readRegularFile(""), std::nullopt);
}

TEST_F(FileReadingTest, AFileLongerThanTheLimitIsRefusedAndOneAtTheLimitIsRead) {
    const std::string file = write("file", std::string(100, 'x'));
    // The limit is inclusive: 100 bytes fail a limit of 99 and pass a limit of 100.
    EXPECT_EQ(readRegularFile(file, 99), std::nullopt);
    EXPECT_EQ(readRegularFile(file, 100), std::string(100, 'x'));
}

TEST_F(FileReadingTest, SpareRoomIsReservedBehindTheContent) {
    const std::string file = write("file", std::string(1000, 'x'));
    // The callback receives the content size of 1000 and returns 500 as the room to keep, so the
    // capacity must be at least 1500.
    const std::optional<std::string> content =
        readRegularFile(file, 4096, [](std::size_t size) { return size / 2; });
    ASSERT_TRUE(content);
    EXPECT_EQ(content->size(), 1000u);
    EXPECT_GE(content->capacity(), 1500u);
}

TEST_F(FileReadingTest, AttributeReadsStopAtTheFirstShortRead) {
    write("attribute", "Discharging\n");
    const FileDescriptor folder(::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const FileDescriptor descriptor = openForReading("attribute", folder.get());
    ASSERT_TRUE(descriptor.isValid());
    char buffer[64];
    // Twelve bytes fill less than the 64-byte buffer, so the short read ends reading at 12 bytes.
    EXPECT_EQ(readInto(descriptor.get(), buffer, ReadEnd::AtShortRead), 12u);
    EXPECT_EQ(std::string(buffer, 12), "Discharging\n");
    // A name that does not exist gives an invalid descriptor.
    EXPECT_EQ(openForReading("missing", AT_FDCWD).isValid(), false);
}

TEST(MemoryAdviceTest, AdvisingARegionKeepsWhatItHolds) {
    // The advice may only map memory in; memory that already holds bytes keeps them, whatever
    // its size and alignment.
    for (const std::size_t size : {std::size_t(100), std::size_t(1) << 20, (std::size_t(5) << 20) + 123}) {
        // The sizes are 100 bytes, 1 MiB and 5 MiB plus 123, so the last region is not a whole
        // number of pages.
        std::vector<char> region(size);
        for (std::size_t i = 0; i < size; ++i)
            region[i] = char(i * 7);
        prepareForBulkWrite(region.data(), region.size());
        bool same = true;
        for (std::size_t i = 0; i < size && same; ++i)
            same = region[i] == char(i * 7);
        EXPECT_TRUE(same) << size;
    }
}

} // namespace
} // namespace voltaro
