#pragma once

#include "Preferences.h"

#include <map>

namespace voltaro {

// A store that keeps its values in memory, for tests.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::optional<bool> readBool(const std::string& key) const override {
        auto found = m_values.find(key);
        if (found == m_values.end())
            return std::nullopt;
        return found->second;
    }
    void writeBool(const std::string& key, bool value) override { m_values[key] = value; }
    const std::map<std::string, bool>& values() const { return m_values; }

private:
    std::map<std::string, bool> m_values;
};

} // namespace voltaro
