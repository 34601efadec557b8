#pragma once

#include "support/Preferences.h"

#include <map>

namespace voltaro {

// A store that keeps its values in memory, for tests. Each kind of value has a map of its
// own, so a key stored as one kind reads as nothing when asked for as another.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<bool> readBool(const std::string& key) const override { return find(m_values, key); }
    void writeBool(const std::string& key, bool value) override { m_values[key] = value; }
    std::optional<std::int64_t> readInteger(const std::string& key) const override {
        return find(m_integers, key);
    }
    void writeInteger(const std::string& key, std::int64_t value) override { m_integers[key] = value; }
    std::optional<std::string> readString(const std::string& key) const override { return find(m_strings, key); }
    void writeString(const std::string& key, const std::string& value) override { m_strings[key] = value; }

    const std::map<std::string, bool>& values() const { return m_values; }
    const std::map<std::string, std::int64_t>& integers() const { return m_integers; }
    const std::map<std::string, std::string>& strings() const { return m_strings; }

private:
    template <typename Value>
    static std::optional<Value> find(const std::map<std::string, Value>& values, const std::string& key) {
        auto found = values.find(key);
        if (found == values.end())
            return std::nullopt;
        return found->second;
    }

    std::map<std::string, bool> m_values;
    std::map<std::string, std::int64_t> m_integers;
    std::map<std::string, std::string> m_strings;
};

} // namespace voltaro
