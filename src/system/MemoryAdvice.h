#pragma once

#include <cstddef>

namespace voltaro {

// Tells the kernel that the fresh memory at `data` is about to be written whole (a long log
// read from its file, the index of its lines). Touching fresh memory one page at a time costs a
// page fault per 4 KiB, which for a log of years is most of what opening it costs; here the
// region is backed by huge pages where the kernel offers them and mapped in one call. Only
// advice: on a kernel without these features nothing changes. Small regions are left alone.
void prepareForBulkWrite(void* data, std::size_t bytes);

} // namespace voltaro
