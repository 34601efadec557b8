/*
 * Keeps a record's keys and values as a vector of pairs searched front to back, so keys keep the
 * order they were first set in. Lookups cost one pass over the dozen or so keys a record holds.
 */
#include "BatteryRecord.h"

#include <algorithm>
#include <cassert>
#include <tuple>

namespace voltaro {

// Values go through set(), so a key given twice in the list keeps its first position and takes the
// later value.
BatteryRecord::BatteryRecord(std::initializer_list<std::pair<std::string_view, std::int64_t>> values) {
    for (const auto& [key, value] : values)
        set(key, value);
}

void BatteryRecord::set(std::string_view key, std::int64_t value) {
    // A record holds a dozen or so keys: room for them at once, instead of a regrowth every few.
    if (m_values.empty())
        m_values.reserve(kUsualKeys);
    for (auto& entry : m_values) {
        // Overwriting in place keeps the key at its first position in entries().
        if (entry.first == key) {
            entry.second = value;
            return;
        }
    }
    m_values.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
}

void BatteryRecord::add(std::string_view key, std::int64_t value) {
    // The assert checks only in builds without NDEBUG, so the caller must keep keys unique.
    assert(!this->value(key));
    if (m_values.empty())
        m_values.reserve(kUsualKeys);
    m_values.emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(value));
}

void BatteryRecord::remove(std::string_view key) {
    // Removes every entry with that key; a key that is not held changes nothing.
    std::erase_if(m_values, [key](const auto& entry) { return entry.first == key; });
}

std::optional<std::int64_t> BatteryRecord::value(std::string_view key) const {
    for (const auto& entry : m_values) {
        if (entry.first == key)
            return entry.second;
    }
    return std::nullopt;
}

} // namespace voltaro
