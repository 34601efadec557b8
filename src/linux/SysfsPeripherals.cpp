/*
 * Reads the sysfs attributes of a Device-scope power supply: a fixed description once, and its
 * charge on each poll. describePeripheral combines the supply's model, serial and manufacturer
 * with the input devices listed under its device folder: their names, and whether their capability
 * bitmaps show mouse axes or keyboard keys. readPeripheral turns capacity or capacity_level and
 * status into a PeripheralBattery that carries that description. Both read files relative to an
 * open directory descriptor for the supply.
 */
#include "SysfsPeripherals.h"

#include "InputCapabilities.h"
#include "SysfsAttributes.h"
#include "system/FileDescriptor.h"
#include "system/FileReading.h"

#include <array>
#include <cstdint>
#include <memory>

#include <dirent.h>
#include <fcntl.h>

namespace voltaro {

namespace {

// An input device's key bitmap runs to a few hundred characters.
constexpr std::size_t kMaxBitmapBytes = 1024;

// An input device beside a supply: what it can do, and its name.
struct InputDevice {
    bool mouse = false;
    bool keyboard = false;
    std::string name;
};

// An empty string stands for a missing, unreadable or over-long attribute, so callers test for
// emptiness rather than presence.
std::string attributeText(int dirFd, const char* name) {
    AttributeBuffer buffer;
    const std::optional<std::string_view> text = readAttribute(dirFd, name, buffer);
    return text ? std::string(*text) : std::string();
}

// The lowest word of a capability bitmap file; nothing when it is missing or too long.
std::optional<std::uint64_t> lowestBitmapWord(int dirFd, const std::string& path) {
    const FileDescriptor file = openForReading(path.c_str(), dirFd);
    if (!file.isValid())
        return std::nullopt;
    // One byte beyond kMaxBitmapBytes lets a read that fills it show the file is too long, and
    // such a file is refused.
    std::array<char, kMaxBitmapBytes + 1> buffer;
    const std::optional<std::size_t> length = readInto(file.get(), buffer, ReadEnd::AtShortRead);
    if (!length || *length > kMaxBitmapBytes)
        return std::nullopt;
    return lowestCapabilityWord(trimmed(std::string_view(buffer.data(), *length)));
}

struct DirCloser {
    void operator()(DIR* dir) const { ::closedir(dir); }
};

// The input devices under the supply's device ("device/input/inputN"), as the kernel's HID
// drivers place them beside the battery they report.
std::vector<InputDevice> siblingInputs(int dirFd) {
    std::vector<InputDevice> inputs;
    const int folder = ::openat(dirFd, "device/input", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return inputs;
    // On success fdopendir owns folder and closedir releases it; on failure folder is still open,
    // so FileDescriptor closes it here.
    const std::unique_ptr<DIR, DirCloser> listing(::fdopendir(folder));
    if (!listing) {
        FileDescriptor closing(folder);
        return inputs;
    }
    constexpr std::size_t kMostInputs = 8; // a receiver offers a few; more is not worth reading
    // Only kept "inputN" entries count toward the limit of eight; other entries in the folder do
    // not use it up.
    while (inputs.size() < kMostInputs) {
        const dirent* entry = ::readdir(listing.get());
        if (entry == nullptr)
            break;
        const std::string_view name = entry->d_name;
        if (!name.starts_with("input"))
            continue;
        const std::string base = std::string(name) + '/';
        InputDevice input;
        // A missing or over-long bitmap is read as the word 0.
        input.mouse = hasMouseAxes(lowestBitmapWord(::dirfd(listing.get()), base + "capabilities/rel").value_or(0));
        input.keyboard = hasKeyboardKeys(lowestBitmapWord(::dirfd(listing.get()), base + "capabilities/key").value_or(0));
        input.name = attributeText(::dirfd(listing.get()), (base + "name").c_str());
        inputs.push_back(std::move(input));
    }
    return inputs;
}

} // namespace

SysfsPeripheralDescription describePeripheral(int dirFd, std::string_view supplyName) {
    const std::string model = attributeText(dirFd, "model_name");
    SysfsPeripheralDescription description;
    description.identity = peripheralIdentity(model, attributeText(dirFd, "serial_number"),
                                              attributeText(dirFd, "manufacturer"), supplyName);
    const std::vector<InputDevice> inputs = siblingInputs(dirFd);
    bool keyboard = false;
    for (const InputDevice& input : inputs) {
        if (input.mouse)
            description.kind = SupplyKind::Mouse;
        keyboard = keyboard || input.keyboard;
        // readdir gives no sorted order, so the fallback name comes from whichever input is listed
        // first.
        if (description.name.empty())
            description.name = input.name;
    }
    // Keyboard applies only when no input was a mouse, so a device that offers both a mouse and
    // keys counts as a mouse.
    if (description.kind == SupplyKind::Other && keyboard)
        description.kind = SupplyKind::Keyboard;
    // The model overrides the input's name; the supply's own name is used only when both are
    // empty.
    if (!model.empty())
        description.name = model;
    if (description.name.empty())
        description.name = supplyName;
    return description;
}

std::optional<PeripheralBattery> readPeripheral(int dirFd, const SysfsPeripheralDescription& description) {
    std::optional<std::int32_t> percent;
    // A capacity outside 0 to 100, such as 150, falls through to capacity_level, just as a missing
    // one does.
    if (const std::optional<std::int64_t> capacity = readNumber(dirFd, "capacity");
        capacity && *capacity >= 0 && *capacity <= 100)
        percent = static_cast<std::int32_t>(*capacity);
    else {
        AttributeBuffer buffer;
        if (const std::optional<std::string_view> level = readAttribute(dirFd, "capacity_level", buffer))
            percent = percentOfCapacityLevel(*level);
    }
    if (!percent)
        return std::nullopt;
    AttributeBuffer buffer;
    const std::optional<std::string_view> status = readAttribute(dirFd, "status", buffer);
    // A missing status counts as not charging.
    const bool charging = status && (*status == "Charging" || *status == "Full");
    return PeripheralBattery{description.identity, description.kind, description.name, *percent, charging};
}

} // namespace voltaro
