/*
 * Reads and writes boolean preferences through one QSettings object, named in the constructor. A
 * key that was never written reads as nothing rather than as false.
 */
#include "QtSettingsPreferenceStore.h"

namespace voltaro {

QtSettingsPreferenceStore::QtSettingsPreferenceStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vesk"),
                 QStringLiteral("Voltaro")) {}

std::optional<bool> QtSettingsPreferenceStore::readBool(const std::string& key) const {
    const QString name = QString::fromStdString(key);
    if (!m_settings.contains(name))
        return std::nullopt;
    return m_settings.value(name).toBool();
}

void QtSettingsPreferenceStore::writeBool(const std::string& key, bool value) {
    const QString name = QString::fromStdString(key);
    // Writing a value that is already stored is skipped, so it causes no needless sync.
    if (m_settings.contains(name) && m_settings.value(name).toBool() == value)
        return;
    m_settings.setValue(name, value);
    m_settings.sync();
}

} // namespace voltaro
