#pragma once

#include <cstddef>
#include <string>

namespace voltaro {

// The places a warning can take on screen. Each holds at most one notice: showing a notice
// in a slot replaces the one there, so an update never stacks a second notice.
enum class NoticeSlot {
    Battery,  // the low and critical warnings and the countdown before the critical action
    Reminder, // the full-charge reminder
    Failure,  // the critical action failed
    KeepAwake,  // Keep Awake let go at the critical level
    Peripheral, // a mouse's, keyboard's or headset's battery is low
    Sleep,      // a sleep that drained the battery fast
};
// One past the last slot: how many there are.
inline constexpr std::size_t kNoticeSlotCount = static_cast<std::size_t>(NoticeSlot::Sleep) + 1;

enum class NoticeUrgency { Low, Normal, Critical };

// One desktop notice: plain text, no markup.
struct Notice {
    std::string title;
    std::string body;
    NoticeUrgency urgency = NoticeUrgency::Normal;
    std::string category;  // the kind of event ("device.warning", "device.error")
    std::string soundName; // a sound of the desktop's sound theme; empty: a silent update
    bool cancelable = false; // offers a Cancel button where the desktop can show one

    bool operator==(const Notice&) const = default;
};

// Shows and withdraws the warnings' notices.
class WarningNotifier {
public:
    virtual ~WarningNotifier() = default;
    // Shows `notice` in `slot`, in place of the slot's notice when one is on screen.
    virtual void show(NoticeSlot slot, const Notice& notice) = 0;
    // Takes the slot's notice off the screen, if one is there.
    virtual void close(NoticeSlot slot) = 0;
};

} // namespace voltaro
