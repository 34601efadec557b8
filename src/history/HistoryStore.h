#pragma once

#include "HistoryRecords.h"
#include "HistorySource.h"
#include "support/ConsoleLog.h"
#include "system/FileDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// The battery history on disk: one segment file a month in a folder of its own, each written
// only at its end (docs/history-format.md).
//
// Every record goes to its file with one write() at once, nothing is buffered in the process,
// so a killed program loses nothing. The file is flushed to disk (fdatasync) when its oldest
// unflushed record is 4.5 minutes old, at the append that finds it so (a power cut loses at
// most 5 minutes of 30-second samples), and on sync(): no timer of its own wakes the program.
//
// A record that cannot be written (a full disk, a folder that cannot be made or written, a
// segment from a newer version) is dropped, and the first of a run of such failures writes
// one console line. Nothing else is told: the caller goes on as before.
class HistoryStore final : public HistorySource {
public:
    static constexpr std::int64_t kFlushAge = 270;

    HistoryStore(std::string folder, ConsoleLog& console);

    // $XDG_STATE_HOME/voltaro/history, or ~/.local/state/voltaro/history without it.
    static std::string defaultFolder();

    // Appends one record to the segment of the month its time falls in; times before 1970
    // are dropped.
    void appendSample(const HistorySample& sample);
    void appendSleep(const HistorySleep& sleep);
    void appendBatteryChange(const HistoryBatteryChange& change);
    // Flushes what was appended to disk.
    void sync();
    // Removes the segments whose month ended more than `keepSeconds` before `now`.
    void prune(std::int64_t now, std::int64_t keepSeconds);

    void visitSamples(std::int64_t from, std::int64_t to,
                      const std::function<void(const HistorySample&)>& visit) const override;
    std::vector<HistorySleep> sleeps(std::int64_t from, std::int64_t to) const override;
    // The changes of battery recorded with from <= time < to, oldest first.
    std::vector<HistoryBatteryChange> batteryChanges(std::int64_t from, std::int64_t to) const;

    const std::string& folder() const { return m_folder; }

private:
    void append(std::int64_t time, std::string record, std::int64_t flushTime);
    // Opens the month's segment for appending, writing its header when it is new; the bytes
    // that must go before the next record (the rest of a torn header, or zeros up to the next
    // whole slot after a torn record) are left in `lead`.
    bool openSegment(HistoryMonth month, std::string& lead);
    void fail(const std::string& what);
    // The months that have a segment in the folder, oldest first.
    std::vector<HistoryMonth> segmentMonths() const;
    void readSegments(std::int64_t from, std::int64_t to, const HistoryRecordVisitor& visitor) const;

    std::string m_folder;
    ConsoleLog& m_console;
    FileDescriptor m_file;
    std::optional<HistoryMonth> m_month;
    std::optional<std::int64_t> m_oldestUnflushed;
    bool m_failing = false;
};

} // namespace voltaro
