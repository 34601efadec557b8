#include "PosixFileSystem.h"

#include "support/AppendRoom.h"
#include "support/CreatePath.h"
#include "system/FileDescriptor.h"
#include "system/FileReading.h"

#include <cerrno>
#include <cstdlib>
#include <limits>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

std::string PosixFileSystem::homeDirectory() const {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return home;
    if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr)
        return user->pw_dir;
    return "/";
}

bool PosixFileSystem::fileExistsAtPath(const std::string& path, bool& isDirectory) const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return false;
    isDirectory = S_ISDIR(status.st_mode);
    return true;
}

bool PosixFileSystem::createDirectoryAtPath(const std::string& path) {
    return ::mkdir(path.c_str(), 0777) == 0;
}

std::optional<std::string> PosixFileSystem::contentsOfFile(const std::string& path) const {
    // Room to grow: the restored log is appended to at once, and copying a long one again
    // for a few more bytes would cost as much as reading it.
    return readRegularFile(path, std::numeric_limits<std::size_t>::max() / 2,
                           [](std::size_t size) { return appendRoomFor(size); });
}

bool PosixFileSystem::writeFileAtomically(const std::string& path, const std::string& contents) {
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode))
        return false; // "/" or another directory: nothing can be written there
    // Built with append(): GCC 12 warns falsely (-Wrestrict) on literal-and-string sums here.
    std::string folder = deletingLastPathComponent(path);
    if (folder.empty())
        folder.assign(1, '.');
    const std::size_t slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty())
        return false;

    std::string temporary;
    temporary.append(folder).append("/.").append(name).append(".XXXXXX");
    FileDescriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
    if (!file.isValid())
        return false;
    // Keep the permissions of the file being replaced; a new one gets the usual 0644.
    const mode_t mode = exists ? (existing.st_mode & 07777) : 0644;
    bool ok = ::fchmod(file.get(), mode) == 0 && writeAll(file.get(), contents.data(), contents.size()) &&
              ::fsync(file.get()) == 0;
    ok = file.close() && ok;
    if (ok)
        ok = ::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        ::unlink(temporary.c_str());
        return false;
    }
    // Make the rename itself durable.
    if (const FileDescriptor folderFile(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        folderFile.isValid())
        ::fsync(folderFile.get());
    return true;
}

bool PosixFileSystem::appendToFile(const std::string& path, std::size_t expectedSize,
                                   std::string_view bytes) {
    // O_NONBLOCK: a FIFO put in the log's place must not hang the program; it is refused below.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.isValid())
        return false;
    struct stat status {};
    bool ok = ::fstat(file.get(), &status) == 0 && S_ISREG(status.st_mode) &&
              static_cast<std::size_t>(status.st_size) == expectedSize;
    if (ok && !(writeAll(file.get(), bytes.data(), bytes.size()) && ::fdatasync(file.get()) == 0)) {
        // A full disk may take part of the bytes: cut them off again, so the file stays a
        // whole log and the next append starts where this one did.
        [[maybe_unused]] const int cut = ::ftruncate(file.get(), static_cast<off_t>(expectedSize));
        ok = false;
    }
    ok = file.close() && ok;
    return ok;
}

} // namespace voltaro
