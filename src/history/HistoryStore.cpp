/*
 * Keeps the battery history as one segment file per UTC month in a folder, appending records
 * through a single open descriptor and reading them back by listing and decoding the files. append
 * opens the month's segment on demand through openSegment. openSegment completes a torn header or
 * pads a torn slot so each new record starts on a slot boundary, and a change of month syncs and
 * closes the old segment. Unsynced records are tracked by the flush time of the oldest, and fail
 * logs only the first error of a run. The readers list the segment names, read each overlapping
 * month whole and pass its records to a visitor.
 */
#include "HistoryStore.h"

#include "system/FileReading.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace voltaro {

namespace {

// A segment holds about 90,000 samples (1.4 MB); one many times that big is no segment of
// ours and is not read.
constexpr std::size_t kLargestSegment = 64u << 20;
// Sleeps are kept in the month they started in; one that lasted longer than this is not looked for
// in the months before a span.
constexpr std::int64_t kLongestSleepLookedBack = 31 * 86400;

// Makes `path` and the folders above it that are missing.
bool makeFolders(const std::string& path) {
    // Starting the search at 1 skips a leading slash, so for /a/b the parts made are /a, then
    // /a/b. A part that already exists is accepted, and the final stat rejects a path whose last
    // part exists but is not a folder.
    for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
        if (slash == std::string::npos)
            break;
    }
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool writeAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // A partial write moves on past what was written; an interrupted call is retried, and a
        // write of zero bytes ends in failure rather than looping.
        const ssize_t written = ::write(file, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

HistoryStore::HistoryStore(std::string folder, ConsoleLog& console)
    : m_folder(std::move(folder)), m_console(console) {}

std::string HistoryStore::defaultFolder() {
    std::string state;
    // Only absolute paths are used: XDG_STATE_HOME, then HOME, then the password entry, then /.
    // With HOME=/home/u and no XDG_STATE_HOME the result is /home/u/.local/state/voltaro/history.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && xdg[0] == '/') {
        state = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || home[0] != '/') {
            const passwd* entry = ::getpwuid(::getuid());
            home = entry ? entry->pw_dir : "/";
        }
        state = std::string(home) + "/.local/state";
    }
    return state + "/voltaro/history";
}

void HistoryStore::appendSample(const HistorySample& sample) {
    append(sample.time, encodeSample(sample, HistoryMonth::of(sample.time)), sample.time);
}

void HistoryStore::appendSleep(const HistorySleep& sleep) {
    // A sleep is filed under its start's month, but its end is the flush time, so its age for
    // flushing counts from the wake.
    append(sleep.start, encodeSleep(sleep, HistoryMonth::of(sleep.start)), sleep.end);
}

void HistoryStore::appendBatteryChange(const HistoryBatteryChange& change) {
    append(change.time, encodeBattery(change.time, change.identity, HistoryMonth::of(change.time)), change.time);
}

void HistoryStore::append(std::int64_t time, std::string record, std::int64_t flushTime) {
    // Times before 1970 are dropped: parse refuses years before 1970, so such a segment would
    // never be listed again.
    if (time < 0)
        return;
    const HistoryMonth month = HistoryMonth::of(time);
    if (!m_file.isValid() || m_month != month) {
        // The old month's unsynced records are synced before its descriptor closes. lead, the
        // missing header bytes or a torn slot's padding, goes out in the same write as the record.
        sync();
        m_file = FileDescriptor();
        m_month.reset();
        std::string lead;
        if (!openSegment(month, lead))
            return;
        record.insert(0, lead);
    }
    if (!writeAll(m_file.get(), record)) {
        fail("The battery history could not be written to " + m_folder + "/" + month.fileName() + " (" +
             std::strerror(errno) + "); its samples are dropped");
        // Opened again at the next record, which then finds where a torn write ended.
        m_file = FileDescriptor();
        m_month.reset();
        return;
    }
    // A successful write ends a run of failures, so the next failure is logged again.
    m_failing = false;
    // The flush time of the first record since the last sync. With that at t, the sync comes with
    // the first record whose flush time reaches t + kFlushAge.
    if (!m_oldestUnflushed)
        m_oldestUnflushed = flushTime;
    // A clock set back flushes at once rather than wait for the old time to come round again.
    if (flushTime - *m_oldestUnflushed >= kFlushAge || flushTime < *m_oldestUnflushed)
        sync();
}

bool HistoryStore::openSegment(HistoryMonth month, std::string& lead) {
    const std::string path = m_folder + "/" + month.fileName();
    if (!makeFolders(m_folder)) {
        fail("The battery history folder " + m_folder + " could not be made (" + std::strerror(errno) +
             "); its samples are dropped");
        return false;
    }
    // O_APPEND puts every write at the current end. O_NONBLOCK keeps the open from hanging on a
    // FIFO at the path, which the check below then refuses.
    FileDescriptor file(::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0600));
    struct stat status {};
    if (!file.isValid() || ::fstat(file.get(), &status) != 0) {
        fail("The battery history could not be opened at " + path + " (" + std::strerror(errno) +
             "); its samples are dropped");
        return false;
    }
    if (S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode)) {
        fail("The battery history at " + path + " is not a file; its samples are dropped");
        return false;
    }
    const std::string header = historyHeader(month);
    const auto size = static_cast<std::size_t>(status.st_size);
    // Up to the first 16 bytes are read; a short read counts as a failure.
    std::string start(std::min(size, kHistoryHeaderBytes), '\0');
    if (!start.empty() && ::pread(file.get(), start.data(), start.size(), 0) != static_cast<ssize_t>(start.size())) {
        fail("The battery history could not be read at " + path + " (" + std::strerror(errno) +
             "); its samples are dropped");
        return false;
    }
    // An empty file matches too, since every string starts with the empty one, so the whole header
    // is written; with 5 matching bytes present, lead is header bytes 5 to 15.
    if (size < kHistoryHeaderBytes && std::string_view(header).starts_with(start)) {
        // New, or its header torn by a power cut: the header is completed.
        lead = header.substr(size);
    } else {
        switch (checkHistoryHeader(start, month)) {
        case HistoryHeaderCheck::NewerVersion:
            fail("The battery history at " + path +
                 " was written by a newer version of Voltaro; its samples are dropped");
            return false;
        case HistoryHeaderCheck::NotHistory:
            fail("The battery history at " + path + " is not a battery history; its samples are dropped");
            return false;
        case HistoryHeaderCheck::Readable:
            break;
        }
        // A record torn by a kill or a full disk is left as it is and skipped on reading: the
        // next record starts at the next whole slot.
        const std::size_t torn = (size - kHistoryHeaderBytes) % kHistorySlotBytes;
        if (torn != 0)
            lead.assign(kHistorySlotBytes - torn, '\0');
    }
    m_file = std::move(file);
    m_month = month;
    return true;
}

void HistoryStore::fail(const std::string& what) {
    // Only the first failure of a run is logged, so a folder that cannot be written does not
    // repeat its message at every sample.
    if (!m_failing)
        m_console.log(what);
    m_failing = true;
}

void HistoryStore::sync() {
    // fdatasync is skipped when nothing was written since the last sync; the pending mark is
    // cleared either way.
    if (m_file.isValid() && m_oldestUnflushed)
        ::fdatasync(m_file.get());
    m_oldestUnflushed.reset();
}

void HistoryStore::prune(std::int64_t now, std::int64_t keepSeconds) {
    for (const HistoryMonth month : segmentMonths()) {
        // Months come oldest first, so the loop stops at the first one ending after the cut-off,
        // and only months wholly before now - keepSeconds are deleted. With the cut-off on 10
        // March, February's segment (ending 1 March) goes and March's stays.
        if (month.end() > now - keepSeconds)
            break;
        // The open descriptor of a deleted month is closed, so the next record reopens the path
        // and writes a fresh header rather than appending to the unlinked file.
        if (m_month == month) {
            m_file = FileDescriptor();
            m_month.reset();
        }
        ::unlink((m_folder + "/" + month.fileName()).c_str());
    }
}

std::vector<HistoryMonth> HistoryStore::segmentMonths() const {
    std::vector<HistoryMonth> months;
    DIR* folder = ::opendir(m_folder.c_str());
    if (!folder)
        return months;
    while (const dirent* entry = ::readdir(folder)) {
        // Only names that parse accepts count, so other files in the folder are ignored; sorting
        // then puts the months oldest first.
        if (const std::optional<HistoryMonth> month = HistoryMonth::parse(entry->d_name))
            months.push_back(*month);
    }
    ::closedir(folder);
    std::sort(months.begin(), months.end());
    return months;
}

void HistoryStore::readSegments(std::int64_t from, std::int64_t to, const HistoryRecordVisitor& visitor) const {
    for (const HistoryMonth month : segmentMonths()) {
        // Only months overlapping [from, to) are read, each with kLargestSegment as the limit; a
        // file for which readRegularFile returns nothing is skipped.
        if (month.end() <= from || month.start() >= to)
            continue;
        if (const std::optional<std::string> bytes = readRegularFile(m_folder + "/" + month.fileName(), kLargestSegment))
            readHistorySegment(*bytes, month, visitor);
    }
}

void HistoryStore::visitSamples(std::int64_t from, std::int64_t to,
                                const std::function<void(const HistorySample&)>& visit) const {
    // One month at a time: a clock set back can have written a month's samples out of order,
    // which are put in order before they are handed over. Samples of equal time keep the
    // order they were written in.
    std::vector<HistorySample> samples;
    for (const HistoryMonth month : segmentMonths()) {
        if (month.end() <= from || month.start() >= to)
            continue;
        samples.clear();
        HistoryRecordVisitor visitor;
        visitor.from = from;
        visitor.to = to;
        visitor.sample = [&](const HistorySample& sample) { samples.push_back(sample); };
        if (const std::optional<std::string> bytes = readRegularFile(m_folder + "/" + month.fileName(), kLargestSegment))
            readHistorySegment(*bytes, month, visitor);
        const auto earlier = [](const HistorySample& a, const HistorySample& b) { return a.time < b.time; };
        // The check spares a sort in the usual case of a month written in time order.
        if (!std::is_sorted(samples.begin(), samples.end(), earlier))
            std::stable_sort(samples.begin(), samples.end(), earlier);
        for (const HistorySample& sample : samples)
            visit(sample);
    }
}

std::vector<HistorySleep> HistoryStore::sleeps(std::int64_t from, std::int64_t to) const {
    std::vector<HistorySleep> found;
    HistoryRecordVisitor visitor;
    visitor.sleep = [&](const HistorySleep& sleep) {
        // A sleep that ended exactly at from still counts.
        if (sleep.end >= from && sleep.start < to)
            found.push_back(sleep);
    };
    // Starting up to 31 days before from finds a sleep filed in an earlier month that ends inside
    // the span; the test keeps the subtraction from overflowing near the smallest int64_t.
    readSegments(from > INT64_MIN + kLongestSleepLookedBack ? from - kLongestSleepLookedBack : from, to, visitor);
    std::stable_sort(found.begin(), found.end(),
                     [](const HistorySleep& a, const HistorySleep& b) { return a.start < b.start; });
    return found;
}

std::vector<HistoryBatteryChange> HistoryStore::batteryChanges(std::int64_t from, std::int64_t to) const {
    std::vector<HistoryBatteryChange> found;
    HistoryRecordVisitor visitor;
    visitor.battery = [&](const HistoryBatteryChange& change) {
        if (change.time >= from && change.time < to)
            found.push_back(change);
    };
    readSegments(from, to, visitor);
    // Sorted across months by time, with equal times kept in reading order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return found;
}

} // namespace voltaro
