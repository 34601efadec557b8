#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace voltaro {

// Reading the kernel's sysfs attribute files: one small text file per value.

// Attribute files hold a word or a number. Reading at most this much keeps a stray huge file
// cheap; one spare byte in the buffer tells an over-long file (rejected) from a full one.
constexpr std::size_t kMaxAttributeBytes = 64;
using AttributeBuffer = std::array<char, kMaxAttributeBytes + 1>;

// The text without leading and trailing whitespace.
std::string_view trimmed(std::string_view text);

// The trimmed content of `name` inside the directory `dirFd`, as a view into `buffer`; nothing
// when the file is missing, unreadable, not a plain file or longer than kMaxAttributeBytes.
std::optional<std::string_view> readAttribute(int dirFd, const char* name, AttributeBuffer& buffer);

// An optional '-' and decimal digits, within 64 bits; anything else is no number.
std::optional<std::int64_t> parseNumber(std::string_view text);

// The number in `name`, or nothing when it is missing or not a number.
std::optional<std::int64_t> readNumber(int dirFd, const char* name);

// Whether `name` holds exactly `expected`.
bool attributeIs(int dirFd, const char* name, std::string_view expected);

} // namespace voltaro
