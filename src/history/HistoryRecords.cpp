/*
 * Turns samples, sleeps and battery changes into fixed 16-byte slots of a month's segment file and
 * back, and maps times to the UTC months that name those files. Each encoder fills a zeroed slot
 * or slot pair, stores its time as an offset from the month's start, and seals it with a trailing
 * CRC-32C. readHistorySegment checks the header and walks the slots in file order. It hands each
 * record that passes its checksum and field checks to the visitor's callbacks. The calendar
 * helpers let HistoryMonth go from seconds to a month index and back without the C library's time
 * functions.
 */
#include "HistoryRecords.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace voltaro {

namespace {

// Days since 1970-01-01 of a civil date, and back (proleptic Gregorian calendar).
constexpr std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, so a leap day is the last day of its year and January and
    // February belong to the year before. Worked for 1970-01-01: year 1969, era 4, yearOfEra 369,
    // March-based dayOfYear 306, dayOfEra 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    // Floor division by 400, so years before 0 land in the era below rather than the one toward
    // zero; 146097 is the number of days in one 400-year cycle.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct Civil {
    std::int64_t year;
    std::int64_t month;
};

// The inverse of daysFromCivil. It shifts the count to the same March-based origin and splits it
// into 400-year eras. It then recovers the year of the era with the leap-day corrections, then the
// March-based month mp, which is turned back into 1..12 with January and February moved into the
// next year.
constexpr Civil civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month};
}

constexpr std::int64_t kSecondsPerDay = 86400;

// Little-endian writes into a string already sized for them; `at` must leave room for every byte
// written.
void putU16(std::string& out, std::size_t at, std::uint16_t value) {
    out[at] = static_cast<char>(value & 0xff);
    out[at + 1] = static_cast<char>(value >> 8);
}

void putU32(std::string& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xff);
}

std::uint8_t byteAt(std::string_view in, std::size_t at) {
    return static_cast<std::uint8_t>(in[at]);
}

std::uint16_t getU16(std::string_view in, std::size_t at) {
    return static_cast<std::uint16_t>(byteAt(in, at) | (byteAt(in, at + 1) << 8));
}

// Assembles from the highest byte down, so the bytes at at..at+3 are read as little-endian,
// matching putU32.
std::uint32_t getU32(std::string_view in, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | byteAt(in, at + static_cast<std::size_t>(i));
    return value;
}

// Hundredths of a watt-hour or watt; "none" for a value that is not a number.
std::optional<std::uint16_t> hundredths(std::optional<float> value) {
    if (!value || std::isnan(*value))
        return std::nullopt;
    // Rounded to the nearest hundredth and saturated: 47.126 Wh becomes 4713, read back as 47.13;
    // 700 Wh becomes 65535 and a negative value 0.
    const double scaled = std::round(static_cast<double>(*value) * 100.0);
    return static_cast<std::uint16_t>(std::clamp(scaled, 0.0, 65535.0));
}

float fromHundredths(std::uint16_t value) {
    return static_cast<float>(value) / 100.0f;
}

// Pinned inside the month so the offset always passes the decoders' range check: a time before the
// start is kept as 0, one at or after the end as the month's last second.
std::uint32_t offsetIn(HistoryMonth month, std::int64_t time) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(time - month.start(), 0, month.end() - month.start() - 1));
}

std::uint8_t clampedPercent(std::int32_t percent) {
    return static_cast<std::uint8_t>(std::clamp(percent, 0, 100));
}

// The last 4 bytes of each record hold the CRC-32C of all bytes before them; a sleep's two slots
// share one checksum, at the end of the second slot.
void sealRecord(std::string& record) {
    putU32(record, record.size() - 4, crc32c(std::string_view(record).substr(0, record.size() - 4)));
}

bool sealed(std::string_view record) {
    return crc32c(record.substr(0, record.size() - 4)) == getU32(record, record.size() - 4);
}

// Sample flag byte: bits 0-2 hold the charge status, bits 3-5 say whether a charger was connected
// and whether energy and power are present; any other bit set makes the slot unreadable.
constexpr std::uint8_t kFlagCharger = 1 << 3;
constexpr std::uint8_t kFlagEnergy = 1 << 4;
constexpr std::uint8_t kFlagPower = 1 << 5;
constexpr std::uint8_t kSampleFlags = 0x07 | kFlagCharger | kFlagEnergy | kFlagPower;

// Sleep flag byte: bits 0-1 hold the sleep mode, bits 2-4 mark which of the three energies are
// present.
constexpr std::uint8_t kFlagEnergyBefore = 1 << 2;
constexpr std::uint8_t kFlagEnergyAfter = 1 << 3;
constexpr std::uint8_t kFlagEnergyFull = 1 << 4;
constexpr std::uint8_t kSleepFlags = 0x03 | kFlagEnergyBefore | kFlagEnergyAfter | kFlagEnergyFull;

bool allZero(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == 0; });
}

// Rejects a slot with unknown flag bits, a status past NotCharging, a percent over 100, a nonzero
// byte 3 or an offset outside the month; an absent energy or power must also be stored as zero.
std::optional<HistorySample> decodeSample(std::string_view slot, HistoryMonth month) {
    const std::uint8_t flags = byteAt(slot, 1);
    const std::uint8_t status = flags & 0x07;
    const std::uint32_t offset = getU32(slot, 4);
    if ((flags & ~kSampleFlags) != 0 || status > static_cast<std::uint8_t>(ChargeStatus::NotCharging) ||
        byteAt(slot, 2) > 100 || byteAt(slot, 3) != 0 || offset >= month.end() - month.start())
        return std::nullopt;
    HistorySample sample;
    sample.time = month.start() + offset;
    sample.percent = byteAt(slot, 2);
    sample.status = static_cast<ChargeStatus>(status);
    sample.chargerConnected = (flags & kFlagCharger) != 0;
    if (flags & kFlagEnergy)
        sample.energyWattHours = fromHundredths(getU16(slot, 8));
    else if (getU16(slot, 8) != 0)
        return std::nullopt;
    if (flags & kFlagPower)
        sample.powerWatts = fromHundredths(getU16(slot, 10));
    else if (getU16(slot, 10) != 0)
        return std::nullopt;
    return sample;
}

// Record layout: kind, flags, percent before and after, start offset, signed length, four zero
// bytes; then the continuation kind, a zero byte, the energies at 18, 20 and 22, four zero bytes
// and the checksum. Every reserved byte must be zero.
std::optional<HistorySleep> decodeSleep(std::string_view record, HistoryMonth month) {
    const std::uint8_t flags = byteAt(record, 1);
    const std::uint32_t offset = getU32(record, 4);
    // Read back as signed, so a stored 0xFFFFFFF6 gives -10: a wake ten seconds before the start.
    const auto length = static_cast<std::int32_t>(getU32(record, 8));
    if ((flags & ~kSleepFlags) != 0 || (flags & 0x03) > static_cast<std::uint8_t>(SleepMode::Deep) ||
        byteAt(record, 2) > 100 || byteAt(record, 3) > 100 || offset >= month.end() - month.start() ||
        !allZero(record.substr(12, 4)) || byteAt(record, 17) != 0 || !allZero(record.substr(24, 4)))
        return std::nullopt;
    HistorySleep sleep;
    sleep.start = month.start() + offset;
    sleep.end = sleep.start + length;
    sleep.percentBefore = byteAt(record, 2);
    sleep.percentAfter = byteAt(record, 3);
    sleep.mode = static_cast<SleepMode>(flags & 0x03);
    // A field whose flag is clear stays empty whatever its bytes hold.
    const auto energy = [&](std::uint8_t flag, std::size_t at) -> std::optional<float> {
        if (flags & flag)
            return fromHundredths(getU16(record, at));
        return std::nullopt;
    };
    sleep.energyWattHoursBefore = energy(kFlagEnergyBefore, 18);
    sleep.energyWattHoursAfter = energy(kFlagEnergyAfter, 20);
    sleep.energyFullWattHours = energy(kFlagEnergyFull, 22);
    return sleep;
}

} // namespace

HistoryMonth HistoryMonth::of(std::int64_t secondsSince1970) {
    // Floor division, so that times before 1970 fall in their own month too.
    std::int64_t days = secondsSince1970 / kSecondsPerDay;
    // C++ division truncates toward zero: for -1 it gives day 0, and the negative remainder moves
    // it to day -1, 1969-12-31, so the month index is 1969 * 12 + 11 = 23639.
    if (secondsSince1970 % kSecondsPerDay < 0)
        --days;
    const Civil civil = civilFromDays(days);
    // January 2026, for example, gives 2026 * 12 + 0 = 24312.
    return {civil.year * 12 + civil.month - 1};
}

std::int64_t HistoryMonth::start() const {
    // Floor division again, so a negative index still splits into a year and a month 0..11.
    const std::int64_t year = index >= 0 ? index / 12 : (index - 11) / 12;
    return daysFromCivil(year, index - year * 12 + 1, 1) * kSecondsPerDay;
}

std::int64_t HistoryMonth::end() const {
    return HistoryMonth{index + 1}.start();
}

// Year and month come from plain division, zero-padded to four and two digits; index 24312 gives
// 2026-01.history.
std::string HistoryMonth::fileName() const {
    char name[32];
    std::snprintf(name, sizeof name, "%04lld-%02lld.history", static_cast<long long>(index / 12),
                  static_cast<long long>(index % 12 + 1));
    return name;
}

std::optional<HistoryMonth> HistoryMonth::parse(std::string_view fileName) {
    constexpr std::string_view kSuffix = ".history";
    // Only four digits, a dash, two digits and the suffix pass. Four digits cap the year at 9999,
    // and years before 1970 are refused like months outside 1..12.
    if (fileName.size() != 7 + kSuffix.size() || !fileName.ends_with(kSuffix) || fileName[4] != '-')
        return std::nullopt;
    std::int64_t year = 0;
    std::int64_t month = 0;
    for (std::size_t i = 0; i < 7; ++i) {
        if (i == 4)
            continue;
        if (fileName[i] < '0' || fileName[i] > '9')
            return std::nullopt;
        std::int64_t& part = i < 4 ? year : month;
        part = part * 10 + (fileName[i] - '0');
    }
    if (year < 1970 || month < 1 || month > 12)
        return std::nullopt;
    return HistoryMonth{year * 12 + month - 1};
}

std::string historyHeader(HistoryMonth month) {
    // Header layout: the magic at 0, the format version at 8, the slot size at 10, the month index
    // at 12, zero up to byte 16.
    std::string header(kHistoryHeaderBytes, '\0');
    header.replace(0, kHistoryMagic.size(), kHistoryMagic);
    putU16(header, 8, static_cast<std::uint16_t>(kHistoryFormatVersion));
    putU16(header, 10, static_cast<std::uint16_t>(kHistorySlotBytes));
    putU32(header, 12, static_cast<std::uint32_t>(month.index));
    return header;
}

HistoryHeaderCheck checkHistoryHeader(std::string_view bytes, HistoryMonth month) {
    if (bytes.size() < kHistoryHeaderBytes || !bytes.starts_with(kHistoryMagic))
        return HistoryHeaderCheck::NotHistory;
    const std::uint16_t version = getU16(bytes, 8);
    // A newer version is reported before the other fields are compared, so a later format with
    // another slot size is still told apart from a foreign file; an older version falls through to
    // NotHistory.
    if (version > kHistoryFormatVersion)
        return HistoryHeaderCheck::NewerVersion;
    // The month is the one the file is named after: the records' times count from its start.
    if (version != kHistoryFormatVersion || getU16(bytes, 10) != kHistorySlotBytes ||
        getU32(bytes, 12) != static_cast<std::uint32_t>(month.index))
        return HistoryHeaderCheck::NotHistory;
    return HistoryHeaderCheck::Readable;
}

std::string encodeSample(const HistorySample& sample, HistoryMonth month) {
    std::string slot(kHistorySlotBytes, '\0');
    const std::optional<std::uint16_t> energy = hundredths(sample.energyWattHours);
    const std::optional<std::uint16_t> power = hundredths(sample.powerWatts);
    const auto status = static_cast<std::int32_t>(sample.status);
    // A status outside 0..4 is written as 0.
    std::uint8_t flags = static_cast<std::uint8_t>(status >= 0 && status <= 4 ? status : 0);
    if (sample.chargerConnected)
        flags |= kFlagCharger;
    if (energy)
        flags |= kFlagEnergy;
    if (power)
        flags |= kFlagPower;
    slot[0] = static_cast<char>(HistoryRecordKind::Sample);
    slot[1] = static_cast<char>(flags);
    slot[2] = static_cast<char>(clampedPercent(sample.percent));
    putU32(slot, 4, offsetIn(month, sample.time));
    putU16(slot, 8, energy.value_or(0));
    putU16(slot, 10, power.value_or(0));
    sealRecord(slot);
    return slot;
}

std::string encodeSleep(const HistorySleep& sleep, HistoryMonth month) {
    std::string record(2 * kHistorySlotBytes, '\0');
    const std::optional<std::uint16_t> before = hundredths(sleep.energyWattHoursBefore);
    const std::optional<std::uint16_t> after = hundredths(sleep.energyWattHoursAfter);
    const std::optional<std::uint16_t> full = hundredths(sleep.energyFullWattHours);
    const auto mode = static_cast<std::uint8_t>(sleep.mode);
    std::uint8_t flags = mode <= static_cast<std::uint8_t>(SleepMode::Deep) ? mode : 0;
    if (before)
        flags |= kFlagEnergyBefore;
    if (after)
        flags |= kFlagEnergyAfter;
    if (full)
        flags |= kFlagEnergyFull;
    // The end is kept as the length, which a wake before the sleep (the clock set back) makes
    // negative; lengths beyond 68 years are cut there.
    const std::int64_t length =
        std::clamp<std::int64_t>(sleep.end - sleep.start, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max());
    record[0] = static_cast<char>(HistoryRecordKind::Sleep);
    record[1] = static_cast<char>(flags);
    record[2] = static_cast<char>(clampedPercent(sleep.percentBefore));
    record[3] = static_cast<char>(clampedPercent(sleep.percentAfter));
    putU32(record, 4, offsetIn(month, sleep.start));
    // Stored as the two's-complement bits of the clamped length; decodeSleep casts them back to
    // int32_t.
    putU32(record, 8, static_cast<std::uint32_t>(static_cast<std::int32_t>(length)));
    // Marks the second slot so that, met on its own, it is not read as a sample or sleep.
    record[16] = static_cast<char>(HistoryRecordKind::Continuation);
    putU16(record, 18, before.value_or(0));
    putU16(record, 20, after.value_or(0));
    putU16(record, 22, full.value_or(0));
    sealRecord(record);
    return record;
}

// Bytes 1..3 stay zero, which readHistorySegment requires of a battery slot.
std::string encodeBattery(std::int64_t time, std::uint32_t identity, HistoryMonth month) {
    std::string slot(kHistorySlotBytes, '\0');
    slot[0] = static_cast<char>(HistoryRecordKind::Battery);
    putU32(slot, 4, offsetIn(month, time));
    putU32(slot, 8, identity);
    sealRecord(slot);
    return slot;
}

// The same CRC-32C as the checksums, over the model and serial string as the caller joined them.
std::uint32_t batteryIdentityHash(std::string_view modelAndSerial) {
    return crc32c(modelAndSerial);
}

void readHistorySegment(std::string_view bytes, HistoryMonth month, const HistoryRecordVisitor& visitor) {
    if (checkHistoryHeader(bytes, month) != HistoryHeaderCheck::Readable)
        return;
    std::size_t at = kHistoryHeaderBytes;
    // at only moves by a slot or a slot pair already known to fit, so it never passes the end;
    // trailing bytes shorter than a slot are ignored.
    while (bytes.size() - at >= kHistorySlotBytes) {
        const std::string_view slot = bytes.substr(at, kHistorySlotBytes);
        const auto kind = static_cast<HistoryRecordKind>(byteAt(slot, 0));
        // A sleep needs both slots present and a matching checksum. If either fails, only its
        // first slot is skipped here, and the continuation slot is passed over on the next turn as
        // an unhandled kind.
        if (kind == HistoryRecordKind::Sleep && bytes.size() - at >= 2 * kHistorySlotBytes) {
            const std::string_view record = bytes.substr(at, 2 * kHistorySlotBytes);
            if (sealed(record)) {
                if (const std::optional<HistorySleep> sleep = decodeSleep(record, month); sleep && visitor.sleep)
                    visitor.sleep(*sleep);
                at += 2 * kHistorySlotBytes;
                continue;
            }
        } else if (kind == HistoryRecordKind::Sample) {
            // The time comes from the unchecked offset so samples outside the visitor's span cost
            // no checksum; a garbled slot is then dropped by this filter, the checksum or
            // decodeSample.
            const std::int64_t time = month.start() + getU32(slot, 4);
            if (visitor.sample && time >= visitor.from && time < visitor.to && sealed(slot)) {
                if (const std::optional<HistorySample> sample = decodeSample(slot, month))
                    visitor.sample(*sample);
            }
        } else if (kind == HistoryRecordKind::Battery && sealed(slot)) {
            const std::uint32_t offset = getU32(slot, 4);
            // Beyond its checksum, a battery slot is checked only for its zero bytes and offset;
            // the identity is passed on as stored.
            if (allZero(slot.substr(1, 3)) && offset < month.end() - month.start() && visitor.battery)
                visitor.battery({month.start() + offset, getU32(slot, 8)});
        }
        // Anything else (a torn or garbled slot, a sleep's second slot on its own) is skipped
        // alone: the next slot is read as if nothing had happened.
        at += kHistorySlotBytes;
    }
}

std::uint32_t crc32c(std::string_view bytes) {
    // Built once on the first call as a function-local static. Each entry is the CRC of one byte
    // value, worked out bit by bit with the bit-reflected polynomial.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> entries{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t value = i;
            for (int bit = 0; bit < 8; ++bit)
                value = (value & 1) ? (value >> 1) ^ 0x82F63B78u : value >> 1;
            entries[i] = value;
        }
        return entries;
    }();
    // Starts from all ones and inverts at the end; each byte is folded in through the table
    // against the low byte of the running value.
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes)
        crc = table[(crc ^ static_cast<std::uint8_t>(c)) & 0xff] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

} // namespace voltaro
