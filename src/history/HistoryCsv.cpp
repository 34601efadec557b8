/*
 * Writes history samples as CSV rows of six fields: an ISO-8601 UTC time, the whole percentage,
 * energy and power with two decimals or left empty, a state word and a 0 or 1 charger flag.
 * Numbers go through to_chars, which ignores the locale, and isoUtcTime floors and clamps any
 * 64-bit second count before building the calendar date.
 */
#include "HistoryCsv.h"

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace voltaro {

namespace {

void appendNumber(std::string& out, std::int64_t value) {
    // 24 characters hold any 64-bit integer with its sign, which needs at most 20, so the
    // conversion cannot run out of room.
    std::array<char, 24> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    out.append(digits.data(), result.ptr);
}

// Two decimals, a dot whatever the locale; an unknown or unprintable value leaves the field empty.
void appendDecimal(std::string& out, const std::optional<float>& value) {
    if (!value || !std::isfinite(*value))
        return;
    std::array<char, 64> digits{};
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<double>(*value),
                                      std::chars_format::fixed, 2);
    if (result.ec == std::errc())
        out.append(digits.data(), result.ptr);
}

void appendTwoDigits(std::string& out, unsigned value) {
    // Only the last two digits are written, so 123 gives "23".
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

} // namespace

std::string isoUtcTime(std::int64_t secondsSince1970) {
    using namespace std::chrono;
    // Days and the seconds into the day, flooring so that times before 1970 stay in order.
    std::int64_t days = secondsSince1970 / 86400;
    // C++ division truncates toward zero, so -1 second gives days 0 and rest -1, which the step
    // below turns into days -1 and rest 86399, that is 1969-12-31T23:59:59Z.
    std::int64_t rest = secondsSince1970 % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Four-digit years, 0000 to 9999, as the format has them; beyond that, the nearest end.
    constexpr std::int64_t kFirstDay = -719528; // 0000-01-01
    constexpr std::int64_t kLastDay = 2932896;  // 9999-12-31
    // A time before year 0 prints as 0000-01-01T00:00:00Z, and one after year 9999 prints as
    // 9999-12-31T23:59:59Z.
    if (days < kFirstDay) {
        days = kFirstDay;
        rest = 0;
    } else if (days > kLastDay) {
        days = kLastDay;
        rest = 86399;
    }
    const year_month_day date{sys_days{std::chrono::days{days}}};
    std::string text;
    text.reserve(21);
    // After clamping, the year is 0 to 9999, so two two-digit halves always give four digits: 2026
    // becomes "20" then "26".
    const auto year = static_cast<unsigned>(static_cast<int>(date.year()));
    appendTwoDigits(text, year / 100);
    appendTwoDigits(text, year % 100);
    text.push_back('-');
    appendTwoDigits(text, static_cast<unsigned>(date.month()));
    text.push_back('-');
    appendTwoDigits(text, static_cast<unsigned>(date.day()));
    text.push_back('T');
    appendTwoDigits(text, static_cast<unsigned>(rest / 3600));
    text.push_back(':');
    appendTwoDigits(text, static_cast<unsigned>(rest / 60 % 60));
    text.push_back(':');
    appendTwoDigits(text, static_cast<unsigned>(rest % 60));
    text.push_back('Z');
    return text;
}

std::string_view historyStateName(const HistorySample& sample) {
    switch (sample.status) {
    case ChargeStatus::Discharging:
        return "discharging";
    case ChargeStatus::Charging:
        return "charging";
    case ChargeStatus::Full:
        return "full";
    case ChargeStatus::NotCharging:
        return "not-charging";
    case ChargeStatus::Unknown:
        break;
    }
    // An unknown status falls back on the charger flag: connected reads as not-charging, otherwise
    // as discharging.
    return sample.chargerConnected ? "not-charging" : "discharging";
}

void appendHistoryCsvRow(std::string& out, const HistorySample& sample) {
    out += isoUtcTime(sample.time);
    out.push_back(',');
    appendNumber(out, sample.percent);
    out.push_back(',');
    appendDecimal(out, sample.energyWattHours);
    out.push_back(',');
    appendDecimal(out, sample.powerWatts);
    out.push_back(',');
    out += historyStateName(sample);
    out.push_back(',');
    out.push_back(sample.chargerConnected ? '1' : '0');
    out.push_back('\n');
}

} // namespace voltaro
