#include "NetlinkUeventParser.h"

#include <algorithm>
#include <array>

namespace voltaro {

namespace {

// The actions the kernel announces (enum kobject_action).
constexpr std::array<std::string_view, 8> kKernelActions = {
    "add", "remove", "change", "move", "online", "offline", "bind", "unbind",
};

constexpr std::string_view kPowerSupplySubsystem = "power_supply";

// The fields of a message, one NUL-ended field after the other.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : m_rest(bytes) {}
    bool atEnd() const { return m_rest.empty(); }
    // The next field without its NUL; the caller has checked that the message ends with one.
    std::string_view next() {
        const std::size_t end = m_rest.find('\0');
        const std::string_view field = m_rest.substr(0, end);
        m_rest.remove_prefix(end + 1);
        return field;
    }

private:
    std::string_view m_rest;
};

// Takes the value of a field that may appear once; false for a second one.
bool takeOnce(std::optional<std::string_view>& slot, std::string_view value) {
    if (slot)
        return false;
    slot = value;
    return true;
}

} // namespace

std::optional<PowerSupplyUevent> parsePowerSupplyUevent(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kMaxUeventBytes || bytes.back() != '\0')
        return std::nullopt;
    FieldReader fields(bytes);

    // "action@devpath"; the udev daemon's messages start with "libudev" and no "@".
    const std::string_view header = fields.next();
    const std::size_t at = header.find('@');
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view action = header.substr(0, at);
    const std::string_view devicePath = header.substr(at + 1);
    if (std::find(kKernelActions.begin(), kKernelActions.end(), action) == kKernelActions.end())
        return std::nullopt;
    if (devicePath.size() < 2 || devicePath.front() != '/')
        return std::nullopt;

    std::optional<std::string_view> actionField;
    std::optional<std::string_view> pathField;
    std::optional<std::string_view> subsystem;
    std::optional<std::string_view> supplyName;
    while (!fields.atEnd()) {
        const std::string_view field = fields.next();
        const std::size_t equals = field.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return std::nullopt;
        const std::string_view key = field.substr(0, equals);
        const std::string_view value = field.substr(equals + 1);
        bool fine = true;
        if (key == "ACTION")
            fine = takeOnce(actionField, value);
        else if (key == "DEVPATH")
            fine = takeOnce(pathField, value);
        else if (key == "SUBSYSTEM")
            fine = takeOnce(subsystem, value);
        else if (key == "POWER_SUPPLY_NAME")
            fine = takeOnce(supplyName, value);
        if (!fine)
            return std::nullopt;
    }
    if (actionField != action || pathField != devicePath || subsystem != kPowerSupplySubsystem)
        return std::nullopt;
    return PowerSupplyUevent{std::string(action), std::string(devicePath),
                             std::string(supplyName.value_or(std::string_view()))};
}

} // namespace voltaro
