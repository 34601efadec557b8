/*
 * Tests the Linux readers behind battery history. readBatteryIdentity names the laptop battery
 * from a power_supply directory, and readSleepMode reads the kernel's mem_sleep choice from the
 * file named in VOLTARO_MEM_SLEEP_FILE. Each test builds its own files under a fresh temporary
 * directory, which is removed afterwards along with the variable.
 */
#include "linux/HistoryPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <stdlib.h>

namespace voltaro {
namespace {

// A power_supply tree of the test's own, with a mem_sleep file beside it.
class HistoryPlatformTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing XXXXXX in place, so the string's own buffer is passed and
        // afterwards holds the new directory's path.
        std::string pattern = (std::filesystem::temp_directory_path() / "voltaro-platform-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
    }
    void TearDown() override {
        ::unsetenv("VOLTARO_MEM_SLEEP_FILE");
        std::filesystem::remove_all(m_root);
    }
    void write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(m_root + "/" + path).parent_path());
        // Writes text under the test root, making its folders first.
        std::ofstream(m_root + "/" + path) << text;
    }
    std::string m_root;
};

TEST_F(HistoryPlatformTest, TheLaptopBatterysModelAndSerialNameIt) {
    write("supplies/AC/type", "Mains\n");
    // A mouse's battery comes first by name, but is not the laptop's.
    write("supplies/9-hid-mouse/type", "Battery\n");
    // The Device scope marks the mouse's battery as not the system's, so BAT0 is used.
    write("supplies/9-hid-mouse/scope", "Device\n");
    write("supplies/9-hid-mouse/model_name", "Mouse\n");
    write("supplies/BAT0/type", "Battery\n");
    write("supplies/BAT0/model_name", "5B10W13975\n");
    write("supplies/BAT0/serial_number", " 1234\n");
    // Model and serial both appear with a newline between them, and the serial keeps its leading
    // space.
    EXPECT_EQ(readBatteryIdentity(m_root + "/supplies"), "5B10W13975\n 1234");

    std::filesystem::remove(m_root + "/supplies/BAT0/serial_number");
    // Without a serial, the model and the newline remain.
    EXPECT_EQ(readBatteryIdentity(m_root + "/supplies"), "5B10W13975\n");
    std::filesystem::remove(m_root + "/supplies/BAT0/model_name");
    // Without a model there is no identity.
    EXPECT_EQ(readBatteryIdentity(m_root + "/supplies"), std::nullopt);
    EXPECT_EQ(readBatteryIdentity(m_root + "/none"), std::nullopt);
}

TEST_F(HistoryPlatformTest, TheSleepModeIsTheKernelsChoice) {
    write("mem_sleep", "s2idle [deep]\n");
    ::setenv("VOLTARO_MEM_SLEEP_FILE", (m_root + "/mem_sleep").c_str(), 1);
    // The bracketed entry is the mode in use.
    EXPECT_EQ(readSleepMode(), SleepMode::Deep);
    write("mem_sleep", "[s2idle]\n");
    EXPECT_EQ(readSleepMode(), SleepMode::S2Idle);
    ::setenv("VOLTARO_MEM_SLEEP_FILE", (m_root + "/missing").c_str(), 1);
    // A file that cannot be read gives Unknown.
    EXPECT_EQ(readSleepMode(), SleepMode::Unknown);
}

} // namespace
} // namespace voltaro
