#pragma once

#include "HistorySample.h"

#include <string>
#include <string_view>

namespace voltaro {

// The history as CSV, the same bytes in every locale:
//   time,charge_percent,energy_wh,power_w,state,charger
//   2026-12-13T07:19:30Z,45,22.10,9.85,discharging,0
// Energy and power have two decimals and are left empty where the kernel did not give them.
inline constexpr std::string_view kHistoryCsvHeader = "time,charge_percent,energy_wh,power_w,state,charger\n";

// Appends one row, ended by a newline.
void appendHistoryCsvRow(std::string& out, const HistorySample& sample);

// "2026-12-13T07:19:30Z" for seconds since 1970 in UTC; any 64-bit count gives a defined text.
std::string isoUtcTime(std::int64_t secondsSince1970);

// "discharging", "charging", "full" or "not-charging".
std::string_view historyStateName(const HistorySample& sample);

} // namespace voltaro
