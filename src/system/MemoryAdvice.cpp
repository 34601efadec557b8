#include "MemoryAdvice.h"

#include <cstdint>

#include <sys/mman.h>

// Linux 5.14 and later; older C libraries lack the name.
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace voltaro {

namespace {

// Below this a few dozen page faults cost less than the system calls.
constexpr std::size_t kLeastAdvisedBytes = 1024 * 1024;
constexpr std::uintptr_t kPageBytes = 4096;
constexpr std::uintptr_t kHugePageBytes = 2 * 1024 * 1024;

std::uintptr_t roundedUp(std::uintptr_t value, std::uintptr_t unit) {
    return (value + unit - 1) / unit * unit;
}

std::uintptr_t roundedDown(std::uintptr_t value, std::uintptr_t unit) {
    return value / unit * unit;
}

} // namespace

void prepareForBulkWrite(void* data, std::size_t bytes) {
    if (data == nullptr || bytes < kLeastAdvisedBytes)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t end = start + bytes;
    // Only whole huge pages inside the region can be huge; the advice never reaches memory
    // outside it, which the allocator may hand to others.
    const std::uintptr_t hugeStart = roundedUp(start, kHugePageBytes);
    const std::uintptr_t hugeEnd = roundedDown(end, kHugePageBytes);
    if (hugeEnd > hugeStart)
        ::madvise(reinterpret_cast<void*>(hugeStart), hugeEnd - hugeStart, MADV_HUGEPAGE);
    const std::uintptr_t pageStart = roundedUp(start, kPageBytes);
    const std::uintptr_t pageEnd = roundedDown(end, kPageBytes);
    if (pageEnd > pageStart)
        ::madvise(reinterpret_cast<void*>(pageStart), pageEnd - pageStart, MADV_POPULATE_WRITE);
}

} // namespace voltaro
