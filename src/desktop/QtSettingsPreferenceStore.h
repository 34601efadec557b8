#pragma once

#include "support/Preferences.h"

#include <QSettings>

namespace voltaro {

// Preferences kept by QSettings: $XDG_CONFIG_HOME/Vesk/Voltaro.conf. The file is edited by
// hand as often as by the program: an integer reads as one only when its whole text is a
// decimal number, a boolean only as true, false, 1 or 0, and anything else reads as nothing
// (so the reader's default applies).
class QtSettingsPreferenceStore final : public PreferenceStore {
public:
    QtSettingsPreferenceStore();

    std::optional<bool> readBool(const std::string& key) const override;
    void writeBool(const std::string& key, bool value) override;
    std::optional<std::int64_t> readInteger(const std::string& key) const override;
    void writeInteger(const std::string& key, std::int64_t value) override;
    std::optional<std::string> readString(const std::string& key) const override;
    void writeString(const std::string& key, const std::string& value) override;

private:
    // Writes and syncs only a value that differs from the stored one.
    void write(const std::string& key, const QVariant& value);

    mutable QSettings m_settings;
};

} // namespace voltaro
