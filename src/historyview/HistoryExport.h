#pragma once

#include "graph/SampleHistory.h"
#include "history/HistorySource.h"

#include <cstdint>
#include <string>

namespace voltaro {

// A record of the in-memory history as a kept sample: its time, its charge as the log writes it
// (whole, cut toward zero), charger and charging. The in-memory history holds neither energy
// nor power, so those stay empty; on the charger and not charging is "full" at 100%, else
// "not-charging".
HistorySample historySampleOf(const GraphSample& sample);

// The CSV of the in-memory history, header first, oldest record first.
std::string historyCsvOf(const SampleHistory& history);

// The CSV of the kept samples with from <= time < to, header first.
std::string historyCsvOf(const HistorySource& source, std::int64_t from, std::int64_t to);

// The file name File › Export History… proposes for a day given as "2026-12-13":
// "voltaro-history-2026-12-13.csv".
std::string historyExportFileName(const std::string& isoDate);

} // namespace voltaro
