#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The few file-system calls the program makes, behind an interface: what the logic writes
// and reads can be seen, and failed, in one place.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // The user's home directory ($HOME).
    virtual std::string homeDirectory() const = 0;
    // Whether something exists at `path`; when it does, `isDirectory` says whether it is a directory.
    virtual bool fileExistsAtPath(const std::string& path, bool& isDirectory) const = 0;
    // Creates one directory whose parent exists, with the default permissions.
    virtual bool createDirectoryAtPath(const std::string& path) = 0;
    // The whole file, byte for byte, or nothing when it does not exist or cannot be read.
    virtual std::optional<std::string> contentsOfFile(const std::string& path) const = 0;
    // Replaces the file by `contents` so that it is either the old file or the new one, never
    // a mix: a temporary file beside it, flushed to disk, then renamed over it. On failure
    // the old file stays as it was and no temporary file is left behind.
    virtual bool writeFileAtomically(const std::string& path, const std::string& contents) = 0;
    // Adds `bytes` at the end of the regular file at `path` and flushes them to disk, but only
    // when the file holds exactly `expectedSize` bytes before: the caller knows what it wrote
    // there, and a file that was removed, replaced or cut short by someone else is refused.
    // Never creates the file. A write that fails halfway is cut back to `expectedSize` bytes,
    // so a failed append adds nothing.
    virtual bool appendToFile(const std::string& path, std::size_t expectedSize, std::string_view bytes) = 0;
};

} // namespace voltaro
