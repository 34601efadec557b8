/*
 * Opens and reads files that anybody could have placed. readRegularFile opens through
 * openForReading and checks with fstat on the open descriptor that the file is regular and within
 * the limit. It then reads one read at a time through readInto into the string it returns, growing
 * the string whenever a read fills it.
 */
#include "FileReading.h"

#include "MemoryAdvice.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {

FileDescriptor openForReading(const char* name, int folder) {
    // O_CLOEXEC keeps the descriptor out of programs this one starts. O_NONBLOCK keeps the open of
    // a FIFO from waiting for a writer.
    return FileDescriptor(::openat(folder, name, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
}

std::optional<std::size_t> readInto(int file, std::span<char> buffer, ReadEnd end) {
    std::size_t length = 0;
    while (length < buffer.size()) {
        const ssize_t count = ::read(file, buffer.data() + length, buffer.size() - length);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (count == 0)
            break;
        length += static_cast<std::size_t>(count);
        if (end == ReadEnd::AtShortRead)
            break;
    }
    return length;
}

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maximumBytes,
                                           SpareRoom spareRoom) {
    if (path.empty())
        return std::nullopt;
    const FileDescriptor file = openForReading(path.c_str());
    // The checks run on the descriptor already open, so the file examined is the file that is
    // read.
    struct stat status {};
    if (!file.isValid() || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size < 0 || static_cast<std::size_t>(status.st_size) > maximumBytes)
        return std::nullopt;
    // Read straight into the string that is handed back, one byte past the size found, so
    // that a file that grew since is noticed; the content is never copied again.
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string content;
    content.reserve(size + 1 + (spareRoom ? spareRoom(size) : 0));
    prepareForBulkWrite(content.data(), content.capacity());
    content.resize(size + 1);
    std::size_t filled = 0;
    while (true) {
        const std::optional<std::size_t> got =
            readInto(file.get(), std::span<char>(content).subspan(filled), ReadEnd::AtShortRead);
        if (!got)
            return std::nullopt;
        if (*got == 0)
            break;
        filled += *got;
        if (filled > maximumBytes)
            return std::nullopt;
        // A full buffer means the file holds more than its stat size. A file reporting size 0
        // starts with 1 byte of room; a read filling that byte grows the room to 4097.
        if (filled == content.size())
            content.resize(content.size() + std::max<std::size_t>(content.size() / 2, 4096));
    }
    content.resize(filled);
    return content;
}

} // namespace voltaro
