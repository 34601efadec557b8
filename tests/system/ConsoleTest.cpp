/*
 * Checks that formatConsoleLine puts a millisecond timestamp, the program name and the process id
 * before the message and ends it with a newline.
 */
#include "system/Console.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unistd.h>

namespace voltaro {
namespace {

// Whether `text` matches `shape`, where '9' stands for any digit and every other character
// for itself.
bool hasShape(const std::string& text, const std::string& shape) {
    if (text.size() != shape.size())
        return false;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        // The cast to unsigned char keeps isdigit defined for bytes above 127, which a plain char
        // may hold as negative values.
        const bool ok = shape[i] == '9' ? std::isdigit(static_cast<unsigned char>(text[i])) != 0 : text[i] == shape[i];
        if (!ok)
            return false;
    }
    return true;
}

TEST(ConsoleTest, LineCarriesTimestampProgramAndPid) {
    const std::string message = "Fatal error: Cannot create NSTimer instance!";
    const std::string line = formatConsoleLine(message);
    // The stamp is 24 characters including its trailing space and is compared digit by digit; the
    // rest of the line must match exactly.
    const std::string stamp = "9999-99-99 99:99:99.999 ";
    ASSERT_GT(line.size(), stamp.size());
    EXPECT_TRUE(hasShape(line.substr(0, stamp.size()), stamp)) << line;
    EXPECT_EQ(line.substr(stamp.size()),
              "Voltaro[" + std::to_string(static_cast<long>(getpid())) + "] " + message + "\n");
}

} // namespace
} // namespace voltaro
