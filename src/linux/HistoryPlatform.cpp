/*
 * Reads what the kept history needs from the system: the sleep mode from a sysfs file, and an
 * identity for the laptop battery from the attributes of the power-supply folders. Every read goes
 * through readRegularFile with a 4096-byte cap.
 */
#include "HistoryPlatform.h"

#include "history/HistoryKeeper.h"
#include "system/FileReading.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace voltaro {

namespace {

constexpr std::size_t kLongestAttribute = 4096;

std::string attribute(const std::string& folder, const char* name) {
    // A missing or unreadable attribute becomes an empty string; the trailing newline that sysfs
    // writes is trimmed, so comparisons like "Battery" match.
    std::string value = readRegularFile(folder + "/" + name, kLongestAttribute).value_or("");
    while (!value.empty() && (value.back() == '\n' || value.back() == ' '))
        value.pop_back();
    return value;
}

} // namespace

SleepMode readSleepMode() {
    const char* file = std::getenv("VOLTARO_MEM_SLEEP_FILE");
    const std::optional<std::string> text =
        readRegularFile(file && *file ? file : "/sys/power/mem_sleep", kLongestAttribute);
    return text ? sleepModeFromText(*text) : SleepMode::Unknown;
}

std::optional<std::string> readBatteryIdentity(const std::string& powerSupplyRoot) {
    std::vector<std::string> supplies;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(powerSupplyRoot, error), end; !error && entry != end;
         entry.increment(error))
        supplies.push_back(entry->path().string());
    // Sorting makes the choice stable: when BAT0 and BAT1 both qualify, BAT0 is taken.
    std::sort(supplies.begin(), supplies.end());
    for (const std::string& supply : supplies) {
        // A mouse or headset reports its own battery with scope "Device": not ours.
        if (attribute(supply, "type") != "Battery" || attribute(supply, "scope") == "Device")
            continue;
        const std::string model = attribute(supply, "model_name");
        const std::string serial = attribute(supply, "serial_number");
        // Only the first qualifying battery counts: when it has neither attribute, no later
        // battery is tried.
        if (model.empty() && serial.empty())
            return std::nullopt;
        return model + "\n" + serial;
    }
    return std::nullopt;
}

} // namespace voltaro
