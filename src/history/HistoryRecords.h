#pragma once

#include "HistorySample.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace voltaro {

// The bytes of the history's segment files (docs/history-format.md): a 16-byte header, then
// 16-byte slots. A sample fills one slot, a sleep two, a change of battery one; every record
// carries a CRC-32C, so a torn or garbled slot is skipped alone and the slots before and after
// it read as written.
inline constexpr std::size_t kHistorySlotBytes = 16;
inline constexpr std::size_t kHistoryHeaderBytes = 16;
inline constexpr std::uint32_t kHistoryFormatVersion = 1;
inline constexpr std::string_view kHistoryMagic = "VOLTHIST";

enum class HistoryRecordKind : std::uint8_t {
    Sample = 1,
    Sleep = 2,        // two slots
    Battery = 3,      // a battery with another model or serial number from this time on
    Continuation = 0xFE, // the second slot of a sleep
};

// A month of UTC time: the unit of a segment. Index = year * 12 + month - 1.
struct HistoryMonth {
    std::int64_t index = 0;

    static HistoryMonth of(std::int64_t secondsSince1970);
    std::int64_t start() const; // seconds since 1970 at the month's first second
    std::int64_t end() const;   // the next month's start
    // "2026-12.history"; parse() takes only such a name, with a year from 1970 to 9999.
    std::string fileName() const;
    static std::optional<HistoryMonth> parse(std::string_view fileName);

    auto operator<=>(const HistoryMonth&) const = default;
};

// The header of a segment of `month` written by this version.
std::string historyHeader(HistoryMonth month);
// What a file's first bytes say of it, as the segment of `month`.
enum class HistoryHeaderCheck { Readable, NewerVersion, NotHistory };
HistoryHeaderCheck checkHistoryHeader(std::string_view bytes, HistoryMonth month);

// One record's bytes for the segment of `month`; the sample's or sleep start's time must lie in
// that month. Energy and power are kept in hundredths (to 655.35), the percent saturated to 0..100.
std::string encodeSample(const HistorySample& sample, HistoryMonth month);
std::string encodeSleep(const HistorySleep& sleep, HistoryMonth month);
std::string encodeBattery(std::int64_t time, std::uint32_t identity, HistoryMonth month);

// A battery's identity as kept: a hash of its model and serial number.
std::uint32_t batteryIdentityHash(std::string_view modelAndSerial);

struct HistoryBatteryChange {
    std::int64_t time = 0;
    std::uint32_t identity = 0;
    bool operator==(const HistoryBatteryChange&) const = default;
};

// Reads the records of a segment's whole content (header included) in the order written.
// A file that is not history or comes from a newer version gives none. Slots that fail their
// checksum, do not end, or hold a time outside `month` are skipped.
struct HistoryRecordVisitor {
    std::function<void(const HistorySample&)> sample;
    std::function<void(const HistorySleep&)> sleep;
    std::function<void(const HistoryBatteryChange&)> battery;
    // Samples outside from <= time < to are passed over before their checksum is worked out.
    std::int64_t from = std::numeric_limits<std::int64_t>::min();
    std::int64_t to = std::numeric_limits<std::int64_t>::max();
};
void readHistorySegment(std::string_view bytes, HistoryMonth month, const HistoryRecordVisitor& visitor);

// CRC-32C (Castagnoli) of `bytes`.
std::uint32_t crc32c(std::string_view bytes);

} // namespace voltaro
