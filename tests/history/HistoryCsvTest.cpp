/*
 * Checks that appendHistoryCsvRow appends one CSV row per sample, identical under several C
 * locales, and that isoUtcTime gives a fixed ISO text for any second count. Each case pairs a
 * sample with the exact row expected. Missing, NaN or infinite values become empty fields, and
 * numbers keep two decimals (9.854 becomes 9.85). An unknown status is written from the charger
 * flag: not-charging when plugged in, discharging otherwise.
 */
#include "history/HistoryCsv.h"

#include <gtest/gtest.h>

#include <clocale>

namespace voltaro {
namespace {

TEST(HistoryCsvTest, RowsHaveOneFormatInEveryLocale) {
    struct Case {
        const char* name;
        HistorySample sample;
        const char* row;
    };
    const Case cases[] = {
        {"discharging with energy and power",
         {1'797'146'370, 45, 22.1f, 9.854f, ChargeStatus::Discharging, false},
         "2026-12-13T07:19:30Z,45,22.10,9.85,discharging,0\n"},
        {"charging, no power given", {1'797'146'370, 80, 40.0f, std::nullopt, ChargeStatus::Charging, true},
         "2026-12-13T07:19:30Z,80,40.00,,charging,1\n"},
        {"full, nothing but the charge", {0, 100, std::nullopt, std::nullopt, ChargeStatus::Full, true},
         "1970-01-01T00:00:00Z,100,,,full,1\n"},
        {"held at a limit", {951'782'400, 80, 41.5f, 0.0f, ChargeStatus::NotCharging, true},
         "2000-02-29T00:00:00Z,80,41.50,0.00,not-charging,1\n"},
        {"no status plugged in", {-1, 50, std::nullopt, std::nullopt, ChargeStatus::Unknown, true},
         "1969-12-31T23:59:59Z,50,,,not-charging,1\n"},
        {"an unprintable value is left empty",
         {60, 50, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
          ChargeStatus::Unknown, false},
         "1970-01-01T00:01:00Z,50,,,discharging,0\n"},
    };
    // In a locale whose decimal separator is a comma, 22.10 could print as 22,10 and split the
    // field in two, so every row must come out the same under all three locales.
    for (const char* locale : {"C", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        std::setlocale(LC_ALL, locale); // a locale that is not installed leaves "C": still a check
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " in " + locale);
            std::string row;
            appendHistoryCsvRow(row, c.sample);
            EXPECT_EQ(row, c.row);
        }
    }
    // Restores the C locale so later tests in the same process do not run under the last one set.
    std::setlocale(LC_ALL, "C");
}

TEST(HistoryCsvTest, AnyTimeGivesADefinedText) {
    // Second counts far beyond any calendar are clamped to the last second of year 9999 and the
    // first second of year 0000 rather than overflowing.
    EXPECT_EQ(isoUtcTime(std::numeric_limits<std::int64_t>::max()), "9999-12-31T23:59:59Z");
    EXPECT_EQ(isoUtcTime(std::numeric_limits<std::int64_t>::min()), "0000-01-01T00:00:00Z");
    EXPECT_EQ(isoUtcTime(4'102'444'800), "2100-01-01T00:00:00Z");
}

} // namespace
} // namespace voltaro
