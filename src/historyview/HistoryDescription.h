#pragma once

#include "HistoryColumns.h"
#include "HistorySpan.h"

#include <string>

namespace voltaro {

// What a sighted reader sees in a longer span, as one sentence for a screen reader, in the
// user's language: "Last 7 days: from 85% to 42%, highest 100%, lowest 12%, 3 sleeps." Without
// any sample kept in the span: "Last 7 days: no history kept." Since launch has its own
// description (describeHistory).
std::string describeHistorySpan(HistorySpan span, const HistoryColumns& columns);

// The span's name as the description begins: "Last 7 days".
std::string spanDescriptionName(HistorySpan span);

} // namespace voltaro
