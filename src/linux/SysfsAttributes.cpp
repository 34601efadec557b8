#include "SysfsAttributes.h"

#include "system/FileDescriptor.h"
#include "system/FileReading.h"

#include <limits>

namespace voltaro {

std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kWhitespace = " \t\n\r\f\v";
    const std::size_t first = text.find_first_not_of(kWhitespace);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kWhitespace);
    return text.substr(first, last - first + 1);
}

std::optional<std::string_view> readAttribute(int dirFd, const char* name, AttributeBuffer& buffer) {
    // No fstat() for a regular-file check, which would add a system call to every attribute of
    // every poll: a folder fails the read (EISDIR), a FIFO reads nothing without blocking, and
    // anything longer than an attribute is refused by its length.
    const FileDescriptor file = openForReading(name, dirFd);
    if (!file.isValid())
        return std::nullopt;
    const std::optional<std::size_t> length = readInto(file.get(), buffer, ReadEnd::AtShortRead);
    if (!length || *length > kMaxAttributeBytes)
        return std::nullopt;
    return trimmed(std::string_view(buffer.data(), *length));
}

std::optional<std::int64_t> parseNumber(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    const std::uint64_t limit =
        static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) + (negative ? 1 : 0);
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10)
            return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    // Unsigned negation then conversion is exact modular arithmetic in C++20, so INT64_MIN works.
    return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

std::optional<std::int64_t> readNumber(int dirFd, const char* name) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> text = readAttribute(dirFd, name, buffer);
    return text ? parseNumber(*text) : std::nullopt;
}

bool attributeIs(int dirFd, const char* name, std::string_view expected) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> text = readAttribute(dirFd, name, buffer);
    return text && *text == expected;
}

} // namespace voltaro
