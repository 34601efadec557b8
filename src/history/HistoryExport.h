#pragma once

#include "HistorySource.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace voltaro {

// The start of a day given as "YYYY-MM-DD", in seconds since 1970 at 00:00 UTC: the day the
// exported times (written in UTC) carry. Nothing for any other text or a day that does not exist.
std::optional<std::int64_t> parseExportDay(std::string_view text);

// The samples with from <= time < to as CSV, header first, oldest first, handed to `write` in
// pieces of some kilobytes.
void exportHistoryCsv(const HistorySource& source, std::int64_t from, std::int64_t to,
                      const std::function<void(std::string_view)>& write);

} // namespace voltaro
