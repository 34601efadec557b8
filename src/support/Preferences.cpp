/*
 * A bool preference reads its stored value first, then its registered default, else false.
 */
#include "Preferences.h"

namespace voltaro {

bool Preferences::boolForKey(const std::string& key) const {
    if (auto stored = m_store.readBool(key))
        return *stored;
    auto registered = m_defaults.find(key);
    return registered != m_defaults.end() && registered->second;
}

} // namespace voltaro
