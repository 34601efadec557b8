#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace voltaro {

// Where stored preferences live between runs. A value that is missing, or stored as
// something that does not read as the kind asked for, reads as nothing.
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<bool> readBool(const std::string& key) const = 0;
    virtual void writeBool(const std::string& key, bool value) = 0;
    virtual std::optional<std::int64_t> readInteger(const std::string& key) const = 0;
    virtual void writeInteger(const std::string& key, std::int64_t value) = 0;
    virtual std::optional<std::string> readString(const std::string& key) const = 0;
    virtual void writeString(const std::string& key, const std::string& value) = 0;
};

// The user's preferences: a stored value wins over a registered default. Registered defaults
// live only in memory and are never written to the store. Integers and strings have no
// registered defaults: whoever reads them checks them and knows their defaults.
class Preferences {
public:
    explicit Preferences(PreferenceStore& store) : m_store(store) {}

    void registerDefault(const std::string& key, bool value) { m_defaults[key] = value; }
    bool boolForKey(const std::string& key) const;
    void setBool(const std::string& key, bool value) { m_store.writeBool(key, value); }

    std::optional<bool> storedBool(const std::string& key) const { return m_store.readBool(key); }
    std::optional<std::int64_t> storedInteger(const std::string& key) const { return m_store.readInteger(key); }
    void setInteger(const std::string& key, std::int64_t value) { m_store.writeInteger(key, value); }
    std::optional<std::string> storedString(const std::string& key) const { return m_store.readString(key); }
    void setString(const std::string& key, const std::string& value) { m_store.writeString(key, value); }

private:
    PreferenceStore& m_store;
    std::map<std::string, bool> m_defaults;
};

} // namespace voltaro
