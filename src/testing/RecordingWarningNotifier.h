#pragma once

#include "warnings/WarningNotifier.h"

#include <map>
#include <string>
#include <vector>

namespace voltaro {

// Records what the warnings show and close, and keeps what is on screen per slot.
class RecordingWarningNotifier final : public WarningNotifier {
public:
    struct Event {
        enum Kind { Show, Close } kind;
        NoticeSlot slot;
        Notice notice; // for Show
    };

    void show(NoticeSlot slot, const Notice& notice) override {
        events.push_back({Event::Show, slot, notice});
        onScreen[slot] = notice;
    }
    void close(NoticeSlot slot) override {
        events.push_back({Event::Close, slot, {}});
        onScreen.erase(slot);
    }

    std::vector<Event> events;
    std::map<NoticeSlot, Notice> onScreen;
};

} // namespace voltaro
