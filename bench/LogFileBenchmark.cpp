// The log file with a long log (150,000 lines, about 10 MB): reading it at launch, the safe
// save at quit (temporary file, flushed to disk, renamed over the old one), and the two ways
// of writing each line through while the program runs:
//
//   BM_AppendLineBesideBareWrite  1,000 lines appended to the long log by
//                                 PosixFileSystem::appendToFile (open, size check, write,
//                                 fdatasync, close), each beside a bare write + fdatasync of
//                                 the same bytes on a descriptor held open; the two take
//                                 turns, so both see the same disk. Per line: median, 99th
//                                 percentile and worst of each, and the ratio of the medians.
//   BM_ReplaceLogPerLine          the other way: the whole log replaced atomically for each
//                                 line (100 lines), with the same figures.
//
// Run on the disk that holds the user's home (here /tmp sits on it):
//   build-bench/bench/voltaro_logfile_benchmark
#include "linux/PosixFileSystem.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string longLog() {
    std::string log;
    for (int i = 0; i < 150000; ++i)
        log += "2026-12-11 05:56:03: Battery started charging (current charge = " + std::to_string(i % 100) +
               "%)\r";
    return log;
}

struct Folder {
    Folder() {
        char pattern[] = "/tmp/voltaro-logfile-bench-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string path;
};

void BM_ReadLogFile(benchmark::State& state) {
    Folder folder;
    voltaro::PosixFileSystem fileSystem;
    const std::string file = folder.path + "/Voltaro.log";
    const std::string log = longLog();
    fileSystem.writeFileAtomically(file, log);
    for (auto _ : state)
        benchmark::DoNotOptimize(fileSystem.contentsOfFile(file));
    state.counters["MB"] = double(log.size()) / 1e6;
}
BENCHMARK(BM_ReadLogFile)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaveLogFile(benchmark::State& state) {
    Folder folder;
    voltaro::PosixFileSystem fileSystem;
    const std::string file = folder.path + "/Voltaro.log";
    const std::string log = longLog();
    for (auto _ : state) {
        if (!fileSystem.writeFileAtomically(file, log))
            state.SkipWithError("save failed");
    }
    state.counters["MB"] = double(log.size()) / 1e6;
}
BENCHMARK(BM_SaveLogFile)->Unit(benchmark::kMillisecond)->Iterations(20);

using Clock = std::chrono::steady_clock;

std::string lineNumber(int i) {
    return "2026-12-11 05:56:03: Battery stopped charging (current charge = " + std::to_string(i % 100) +
           "%)\r";
}

double microseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::micro>(duration).count();
}

// Median, 99th percentile and worst of the per-line times, in microseconds, as counters named
// after `what`. The worst of a thousand is one disk stall; the 99th percentile shows the tail.
void report(benchmark::State& state, const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    state.counters[std::string(what) + "_median_us"] = times[times.size() / 2];
    state.counters[std::string(what) + "_p99_us"] = times[times.size() * 99 / 100];
    state.counters[std::string(what) + "_worst_us"] = times.back();
}

void BM_AppendLineBesideBareWrite(benchmark::State& state) {
    Folder folder;
    voltaro::PosixFileSystem fileSystem;
    const std::string log = longLog();
    const std::string file = folder.path + "/Voltaro.log";
    const std::string bareFile = folder.path + "/bare.log";
    fileSystem.writeFileAtomically(file, log);
    fileSystem.writeFileAtomically(bareFile, log);
    const int bare = ::open(bareFile.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    constexpr int kLines = 1000;
    std::vector<double> appended, bareWritten;
    for (auto _ : state) {
        std::size_t size = log.size();
        for (int i = 0; i < kLines; ++i) {
            const std::string line = lineNumber(i);
            const auto writer = [&] {
                const Clock::time_point start = Clock::now();
                if (!fileSystem.appendToFile(file, size, line))
                    state.SkipWithError("append failed");
                appended.push_back(microseconds(Clock::now() - start));
                size += line.size();
            };
            const auto plain = [&] {
                const Clock::time_point start = Clock::now();
                if (::write(bare, line.data(), line.size()) != static_cast<ssize_t>(line.size()) ||
                    ::fdatasync(bare) != 0)
                    state.SkipWithError("bare write failed");
                bareWritten.push_back(microseconds(Clock::now() - start));
            };
            if (i % 2 == 0) {
                writer();
                plain();
            } else {
                plain();
                writer();
            }
        }
    }
    ::close(bare);
    report(state, "append", appended);
    report(state, "bare", bareWritten);
    std::sort(appended.begin(), appended.end());
    std::sort(bareWritten.begin(), bareWritten.end());
    state.counters["median_ratio"] = appended[appended.size() / 2] / bareWritten[bareWritten.size() / 2];
}
BENCHMARK(BM_AppendLineBesideBareWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ReplaceLogPerLine(benchmark::State& state) {
    Folder folder;
    voltaro::PosixFileSystem fileSystem;
    std::string log = longLog();
    const std::string file = folder.path + "/Voltaro.log";
    fileSystem.writeFileAtomically(file, log);
    constexpr int kLines = 100;
    std::vector<double> replaced;
    for (auto _ : state) {
        for (int i = 0; i < kLines; ++i) {
            log += lineNumber(i);
            const Clock::time_point start = Clock::now();
            if (!fileSystem.writeFileAtomically(file, log))
                state.SkipWithError("save failed");
            replaced.push_back(microseconds(Clock::now() - start));
        }
    }
    report(state, "replace", replaced);
    state.counters["MB"] = double(log.size()) / 1e6;
}
BENCHMARK(BM_ReplaceLogPerLine)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
