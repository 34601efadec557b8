#include "DischargeTraces.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <regex>

namespace voltaro {

namespace {

// The harness's runs are of one battery of about 47 Wh: their own watts add up to 46-48 Wh
// per 100 % of charge.
constexpr double kHarnessFullWh = 47.0;
constexpr double kGaugeStepWh = 0.01;
constexpr double kPollSeconds = 5.0;
constexpr double kLongestPause = 150.0;  // between lines, beyond it a suspend
constexpr double kNewDischarge = 1800.0; // in the energy log, beyond it another discharge

// One line of a record: when (Unix seconds), the energy, whether it is a point to draw the
// energy's line through, and the power reported.
struct Line {
    double time;
    double energyWh;
    bool knot;
    std::optional<double> watts;
    double fullWh;
};

// "2025-09-12T05:43:15.619660339Z" as Unix seconds.
double unixTime(const std::string& text) {
    std::tm tm{};
    tm.tm_year = std::stoi(text.substr(0, 4)) - 1900;
    tm.tm_mon = std::stoi(text.substr(5, 2)) - 1;
    tm.tm_mday = std::stoi(text.substr(8, 2));
    tm.tm_hour = std::stoi(text.substr(11, 2));
    tm.tm_min = std::stoi(text.substr(14, 2));
    tm.tm_sec = std::stoi(text.substr(17, 2));
    const double fraction = text.size() > 20 && text[19] == '.' ? std::stod("0" + text.substr(19, 10)) : 0.0;
    return static_cast<double>(timegm(&tm)) + fraction;
}

// The harness writes one JSON object a line; one run leaves a field empty, so a pattern
// reads the fields needed rather than a JSON parser.
std::vector<Line> harnessLines(const std::filesystem::path& file) {
    static const std::regex field(R"re("t": ?"([^"]+)".*"pct": ?([0-9.]+).*"watts": ?([0-9.]+))re");
    std::ifstream in(file);
    std::vector<Line> lines;
    std::string text;
    std::smatch match;
    double previousPercent = -1;
    while (std::getline(in, text)) {
        if (!std::regex_search(text, match, field))
            continue;
        const double percent = std::stod(match[2]);
        const double watts = std::stod(match[3]);
        const bool changed = previousPercent >= 0 && percent != previousPercent && !lines.empty() &&
                             unixTime(match[1]) - lines.back().time <= kLongestPause;
        lines.push_back({unixTime(match[1]), percent / 100.0 * kHarnessFullWh, changed,
                         watts > 0 ? std::optional(watts) : std::nullopt, kHarnessFullWh});
        previousPercent = percent;
    }
    return lines;
}

// The energy log: "unix time,status,energy_full (uWh),energy_now (uWh)"; its discharges that
// last an hour or more and end at 5 % or less.
std::vector<std::vector<Line>> energyLogDischarges(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::vector<Line>> stretches;
    std::string text;
    bool discharging = false;
    while (std::getline(in, text)) {
        long long time = 0;
        char status[32] = {};
        long long full = 0;
        long long now = 0;
        if (std::sscanf(text.c_str(), "%lld,%31[^,],%lld,%lld", &time, status, &full, &now) != 4 || full <= 0)
            continue;
        const bool onBattery = std::string(status) == "Discharging";
        const double t = static_cast<double>(time);
        if (onBattery && (!discharging || t - stretches.back().back().time > kNewDischarge))
            stretches.emplace_back();
        discharging = onBattery;
        if (onBattery)
            stretches.back().push_back(
                {t, static_cast<double>(now) / 1e6, true, std::nullopt, static_cast<double>(full) / 1e6});
    }
    std::erase_if(stretches, [](const std::vector<Line>& lines) {
        return lines.back().time - lines.front().time < 3600 ||
               lines.back().energyWh > 0.05 * lines.back().fullWh;
    });
    return stretches;
}

// The discharge polled every 5 s along a line through the knots. A run of lines between
// suspends is polled from its first knot: where the charge is in whole percents, that is the
// first change of percent, as it is unknown how far into its percent the charge was before.
RecordedDischarge replay(std::string name, std::vector<Line> lines) {
    RecordedDischarge discharge{std::move(name), {}};
    // Runs of lines without a suspend.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 0 || lines[i].time - lines[i - 1].time > kLongestPause)
            runs.emplace_back(i, i);
        runs.back().second = i;
    }
    const Date start = Date(std::chrono::seconds(1796968563));
    double awake = 0;
    for (const auto& [first, last] : runs) {
        const double runStart = lines[first].time;
        std::vector<std::size_t> knots;
        for (std::size_t i = first; i <= last; ++i) {
            if (lines[i].knot)
                knots.push_back(i);
        }
        std::size_t line = first; // the last line at or before the poll
        std::size_t k = 0;        // the last knot at or before the poll
        if (knots.empty()) {
            awake += lines[last].time - runStart;
            continue;
        }
        for (double t = lines[knots.front()].time; t <= lines[last].time; t += kPollSeconds) {
            while (line < last && lines[line + 1].time <= t)
                ++line;
            while (k + 1 < knots.size() && lines[knots[k + 1]].time <= t)
                ++k;
            const Line& from = lines[knots[k]];
            double energy = from.energyWh;
            if (k + 1 < knots.size()) {
                const Line& to = lines[knots[k + 1]];
                energy += (to.energyWh - from.energyWh) * (t - from.time) / (to.time - from.time);
            } else if (k > 0) {
                // After the last change the charge went on at the same pace, short of the
                // next percent, which was never logged.
                const Line& before = lines[knots[k - 1]];
                const double pace = (from.energyWh - before.energyWh) / (from.time - before.time);
                energy = std::max(from.energyWh + pace * (t - from.time),
                                  from.energyWh - from.fullWh / 100 + kGaugeStepWh);
            }
            const double gauge = std::floor(energy / kGaugeStepWh + 1e-9) * kGaugeStepWh;
            ReplayPoll poll;
            poll.awake = awake + (t - runStart);
            poll.woke = t == lines[knots.front()].time && first != 0;
            const double full = lines[line].fullWh;
            poll.reading = {start + std::chrono::milliseconds(std::llround((t - lines.front().time) * 1000)),
                            ChargeFlow::Discharging, gauge / full};
            poll.reading.energyWh = gauge;
            poll.reading.energyFullWh = full;
            poll.reading.powerW = lines[line].watts;
            poll.naivePowerW = lines[line].watts;
            if (!poll.naivePowerW && line > first && lines[line - 1].energyWh > lines[line].energyWh)
                poll.naivePowerW = (lines[line - 1].energyWh - lines[line].energyWh) * 3600 /
                                   (lines[line].time - lines[line - 1].time);
            discharge.polls.push_back(poll);
        }
        awake += lines[last].time - runStart;
    }
    for (ReplayPoll& poll : discharge.polls)
        poll.left = awake - poll.awake;
    return discharge;
}

} // namespace

std::vector<RecordedDischarge> recordedDischarges(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<RecordedDischarge> discharges;
    for (const std::filesystem::path& file : files) {
        const std::string name = file.stem().string();
        if (file.extension() == ".jsonl") {
            discharges.push_back(replay("batlab " + name.substr(7, 20), harnessLines(file)));
        } else if (file.extension() == ".log") {
            for (std::vector<Line>& lines : energyLogDischarges(file)) {
                const std::time_t began = static_cast<std::time_t>(lines.front().time);
                char when[32];
                std::strftime(when, sizeof when, "%Y-%m-%dT%H-%M", std::gmtime(&began));
                discharges.push_back(replay("simple-battery-log " + std::string(when), std::move(lines)));
            }
        }
    }
    return discharges;
}

} // namespace voltaro
