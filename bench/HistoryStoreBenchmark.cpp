// The battery history on disk:
//
//   BM_AppendSample       one sample appended as the poll does every 30 s (one write(); the
//                         flush to disk every 4.5 minutes of sample time included)
//   BM_VisitSamples/30    every sample of 30 days read back from disk through visitSamples,
//   BM_VisitSamples/365   and of a year (a simulated year of samples, one every 30 s)
//
// The simulated year's size on disk is printed as the counter "store_bytes" (and per sample).
// VOLTARO_HISTORY_BENCH_DAYS shortens the simulated year (the short run of the tests).
// Run on the disk that holds the user's home (here /tmp sits on it):
//   build/bench/voltaro_history_benchmark
#include "history/HistoryStore.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr std::int64_t kStart = 1765584000; // 2025-12-13 00:00:00 UTC
constexpr std::int64_t kDay = 86400;

class QuietConsole final : public voltaro::ConsoleLog {
public:
    void log(std::string_view) override {}
};

struct Folder {
    Folder() {
        char pattern[] = "/tmp/voltaro-history-bench-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

voltaro::HistorySample sampleAt(std::int64_t time) {
    const auto step = static_cast<int>(time / 30 % 100);
    return {time, 100 - step, 50.0f - 0.4f * static_cast<float>(step), 9.85f,
            voltaro::ChargeStatus::Discharging, false};
}

std::uintmax_t folderBytes(const std::string& path) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(path))
        bytes += entry.file_size();
    return bytes;
}

void BM_AppendSample(benchmark::State& state) {
    Folder folder;
    QuietConsole console;
    voltaro::HistoryStore store(folder.path, console);
    std::int64_t time = kStart;
    for (auto _ : state) {
        store.appendSample(sampleAt(time));
        time += 30;
    }
    store.sync();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AppendSample)->Unit(benchmark::kMicrosecond);

std::int64_t simulatedDays() {
    const char* days = std::getenv("VOLTARO_HISTORY_BENCH_DAYS");
    return days && std::atoi(days) > 0 ? std::atoi(days) : 365;
}

// A year of samples, written once for every run of the benchmark below: each month's segment
// in one go, with the bytes the store appends one by one (appending them would flush a million
// samples' worth of batches to disk first).
const std::string& simulatedYear() {
    static Folder folder;
    static const bool written = [] {
        std::map<std::int64_t, std::string> segments;
        for (std::int64_t time = kStart; time < kStart + simulatedDays() * kDay; time += 30) {
            const voltaro::HistoryMonth month = voltaro::HistoryMonth::of(time);
            std::string& bytes = segments[month.index];
            if (bytes.empty())
                bytes = voltaro::historyHeader(month);
            bytes += voltaro::encodeSample(sampleAt(time), month);
        }
        for (const auto& [index, bytes] : segments)
            std::ofstream(folder.path + "/" + voltaro::HistoryMonth{index}.fileName(), std::ios::binary) << bytes;
        return true;
    }();
    (void)written;
    return folder.path;
}

void BM_VisitSamples(benchmark::State& state) {
    const std::string& path = simulatedYear();
    QuietConsole console;
    const voltaro::HistoryStore store(path, console);
    const std::int64_t to = kStart + simulatedDays() * kDay;
    const std::int64_t from = to - state.range(0) * kDay;
    std::int64_t samples = 0;
    for (auto _ : state) {
        samples = 0;
        double sum = 0;
        store.visitSamples(from, to, [&](const voltaro::HistorySample& sample) {
            sum += sample.percent;
            ++samples;
        });
        benchmark::DoNotOptimize(sum);
    }
    const auto bytes = static_cast<double>(folderBytes(path));
    state.counters["samples"] = static_cast<double>(samples);
    state.counters["store_bytes"] = bytes;
    state.counters["bytes_per_sample"] = bytes / (static_cast<double>(simulatedDays()) * kDay / 30);
}
BENCHMARK(BM_VisitSamples)->Arg(30)->Arg(365)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
