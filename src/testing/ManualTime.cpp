/*
 * Keeps one list of shared entries for repeating and single-shot timers, with due times measured
 * on the single clock value m_now. Each Timer handed out holds a shared_ptr to its entry plus a
 * pointer to that clock, so stopping, pausing or destroying it only changes flags on the entry.
 * advance() is the one place where entries are removed, once they are invalid and held by nothing
 * else. advance(), fire() and jump() move the clock, and nextDue() picks which entry fires next.
 */
#include "ManualTime.h"

#include <algorithm>
#include <optional>

namespace voltaro {

// One timer: when it falls due next, and what it does then.
struct ManualTime::Entry {
    std::chrono::milliseconds interval{0};
    std::function<void()> fire;
    Date due{};
    bool repeating = false;
    // Cleared when the timer is stopped or destroyed, or when a single shot has fired; an invalid
    // entry never fires again.
    bool valid = true;
    bool paused = false;
    // Keeps the order of timers due at the same moment: the one made first fires first.
    std::size_t order = 0;
};

namespace {

class ManualTimer final : public Timer {
public:
    // now points into the ManualTime, so the timer must not outlive it.
    ManualTimer(std::shared_ptr<ManualTime::Entry> entry, const Date* now) : m_entry(std::move(entry)), m_now(now) {}
    ~ManualTimer() override { m_entry->valid = false; }
    void invalidate() override { m_entry->valid = false; }
    void setPaused(bool paused) override {
        if (m_entry->paused && !paused)
            m_entry->due = *m_now + m_entry->interval; // resuming starts a whole new interval
        m_entry->paused = paused;
    }

private:
    std::shared_ptr<ManualTime::Entry> m_entry;
    const Date* m_now;
};

} // namespace

ManualTime::ManualTime(Date start) : m_now(start) {}

ManualTime::~ManualTime() = default;

std::unique_ptr<Timer> ManualTime::scheduledTimer(std::chrono::milliseconds interval, std::function<void()> tick) {
    if (m_failing)
        return nullptr;
    // The entry starts one interval ahead, so a repeating timer's first tick comes after a full
    // interval.
    auto entry = std::make_shared<Entry>(Entry{interval, std::move(tick), m_now + interval, true});
    // The order is the current entry count plus the single shots started so far: with three
    // entries listed and one single shot started, the new timer gets 4.
    entry->order = m_entries.size() + m_singleShotsStarted;
    m_entries.push_back(entry);
    return std::make_unique<ManualTimer>(std::move(entry), &m_now);
}

std::unique_ptr<Timer> ManualTime::singleShotTimer(std::chrono::milliseconds delay, std::function<void()> fire) {
    if (m_failing)
        return nullptr;
    auto entry = std::make_shared<Entry>(Entry{delay, std::move(fire), m_now + delay, false});
    entry->order = m_entries.size() + m_singleShotsStarted;
    ++m_singleShotsStarted;
    m_entries.push_back(entry);
    return std::make_unique<ManualTimer>(std::move(entry), &m_now);
}

std::shared_ptr<ManualTime::Entry> ManualTime::nextDue(Date end) const {
    std::shared_ptr<Entry> next;
    for (const std::shared_ptr<Entry>& entry : m_entries) {
        if (!entry->valid || entry->paused || entry->due > end)
            continue;
        // The earliest due time wins and ties go to the lower order; invalid and paused entries,
        // and those due after end, are passed over.
        if (!next || entry->due < next->due || (entry->due == next->due && entry->order < next->order))
            next = entry;
    }
    return next;
}

void ManualTime::advance(std::chrono::milliseconds by) {
    const Date end = m_now + by;
    while (const std::shared_ptr<Entry> entry = nextDue(end)) {
        // max keeps the clock from moving backwards if an entry's due time already lies behind it.
        m_now = std::max(m_now, entry->due);
        // The next tick counts from the moment this one fired: a 100 ms timer advanced by 250 ms
        // fires at 100 and 200 and is next due at 300.
        if (entry->repeating)
            entry->due = m_now + entry->interval;
        else
            entry->valid = false;
        const std::function<void()> fire = entry->fire; // the call may drop the timer
        fire();
        // Only entries that no Timer still holds are dropped; an invalid entry still owned by a
        // Timer stays, and nextDue skips it.
        std::erase_if(m_entries, [](const std::shared_ptr<Entry>& e) { return !e->valid && e.use_count() == 1; });
    }
    // The clock ends at end even when nothing fired.
    m_now = std::max(m_now, end);
}

void ManualTime::fire(int count) {
    for (int i = 0; i < count; ++i) {
        std::optional<Date> next;
        for (const std::shared_ptr<Entry>& entry : m_entries)
            if (entry->repeating && entry->valid && !entry->paused && (!next || entry->due < *next))
                next = entry->due;
        if (!next)
            return;
        // Each round advances to the earliest live repeating tick, firing any single shot due on
        // the way; with no such tick it stops early.
        advance(std::chrono::duration_cast<std::chrono::milliseconds>(*next - m_now));
    }
}

void ManualTime::jump(std::chrono::milliseconds by) {
    // All due times move by the same amount, so the distance to every timer's next tick stays the
    // same.
    m_now += by;
    for (const std::shared_ptr<Entry>& entry : m_entries)
        entry->due += by;
}

std::vector<std::chrono::milliseconds> ManualTime::repeatingIntervals() const {
    std::vector<std::chrono::milliseconds> intervals;
    for (const std::shared_ptr<Entry>& entry : m_entries)
        if (entry->repeating && entry->valid)
            intervals.push_back(entry->interval);
    return intervals;
}

std::size_t ManualTime::pendingSingleShots() const {
    return static_cast<std::size_t>(std::count_if(m_entries.begin(), m_entries.end(), [](const auto& entry) {
        return !entry->repeating && entry->valid;
    }));
}

} // namespace voltaro
