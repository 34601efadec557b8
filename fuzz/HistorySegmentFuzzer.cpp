// Fuzzes the reader of the battery history's segment files: whatever the bytes, no more
// records than whole slots, every record inside the segment's month with its fields in range,
// and every sample one that its own bytes would be written as again.
#include "history/HistoryRecords.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

const voltaro::HistoryMonth kMonth{2026 * 12 + 11}; // December 2026, as the seeds' headers say

bool wattHoursInRange(const std::optional<float>& value) {
    return !value || (std::isfinite(*value) && *value >= 0 && *value <= 655.35f);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace voltaro;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::size_t slots = 0;
    const auto inMonth = [](std::int64_t time) { return time >= kMonth.start() && time < kMonth.end(); };
    HistoryRecordVisitor visitor;
    visitor.sample = [&](const HistorySample& sample) {
        ++slots;
        if (!inMonth(sample.time) || sample.percent < 0 || sample.percent > 100 ||
            static_cast<int>(sample.status) > 4 || !wattHoursInRange(sample.energyWattHours) ||
            !wattHoursInRange(sample.powerWatts))
            std::abort();
        std::size_t again = 0;
        readHistorySegment(historyHeader(kMonth) + encodeSample(sample, kMonth), kMonth,
                           {[&](const HistorySample& read) { again += read == sample ? 1 : 100; }, {}, {}});
        if (again != 1)
            std::abort();
    };
    visitor.sleep = [&](const HistorySleep& sleep) {
        slots += 2;
        if (!inMonth(sleep.start) || sleep.percentBefore > 100 || sleep.percentAfter > 100 ||
            !wattHoursInRange(sleep.energyWattHoursBefore) || !wattHoursInRange(sleep.energyWattHoursAfter) ||
            !wattHoursInRange(sleep.energyFullWattHours) || static_cast<int>(sleep.mode) > 2)
            std::abort();
    };
    visitor.battery = [&](const HistoryBatteryChange& change) {
        ++slots;
        if (!inMonth(change.time))
            std::abort();
    };
    readHistorySegment(bytes, kMonth, visitor);
    if (size < kHistoryHeaderBytes ? slots != 0 : slots > (size - kHistoryHeaderBytes) / kHistorySlotBytes)
        std::abort();
    return 0;
}
