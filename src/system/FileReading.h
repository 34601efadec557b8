#pragma once

#include "FileDescriptor.h"

#include <cstddef>
#include <limits>
#include <optional>
#include <span>
#include <string>

#include <fcntl.h>

namespace voltaro {

// Reading files that anybody could have put in the program's way. Every file is opened
// without blocking and without becoming a controlling terminal, so that a FIFO or a device
// in a file's place is turned away (or read once and found empty) instead of waited on, and
// every read carries on after a signal interrupted it.

// Opens `name` for reading: relative to the open folder `folder`, or to the working folder
// with AT_FDCWD (an absolute `name` ignores `folder`). An invalid descriptor on failure.
FileDescriptor openForReading(const char* name, int folder = AT_FDCWD);

// Reads `file` into `buffer` until the buffer is full or the file ends; the number of bytes
// read, none when a read fails (EISDIR for a folder, EAGAIN for a FIFO nobody writes to, EIO
// from a failing driver). A kernel attribute file hands over its whole value in one read, so
// with ReadEnd::AtShortRead the first read that fills less than it was offered ends the
// reading, which saves asking again only to hear "end of file".
enum class ReadEnd { AtEndOfFile, AtShortRead };
std::optional<std::size_t> readInto(int file, std::span<char> buffer, ReadEnd end = ReadEnd::AtEndOfFile);

// The whole content of the regular file at `path`: none when it cannot be opened or read, is
// not a regular file (a folder, a FIFO, a device: none of them is read), or holds more than
// `maximumBytes` (known from its size before reading, and checked again while reading, so a
// file that grows meanwhile is refused too). `spareRoom`, when given, says how much room to
// reserve behind content of a given size, for text that will be appended to it.
using SpareRoom = std::size_t (*)(std::size_t contentBytes);
std::optional<std::string> readRegularFile(const std::string& path,
                                           std::size_t maximumBytes = std::numeric_limits<std::size_t>::max() / 2,
                                           SpareRoom spareRoom = nullptr);

} // namespace voltaro
