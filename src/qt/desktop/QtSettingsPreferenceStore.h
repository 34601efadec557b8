/*
 * Declares the QSettings-backed PreferenceStore. One QSettings object, made in the constructor,
 * serves every read and write of boolean preferences.
 */
#pragma once

#include "Preferences.h"

#include <QSettings>

namespace voltaro {

// Preferences kept by QSettings: $XDG_CONFIG_HOME/Vesk/Voltaro.conf.
class QtSettingsPreferenceStore final : public PreferenceStore {
public:
    QtSettingsPreferenceStore();

    std::optional<bool> readBool(const std::string& key) const override;
    void writeBool(const std::string& key, bool value) override;

private:
    mutable QSettings m_settings;
};

} // namespace voltaro
