/*
 * Keeps preferences in QSettings for organization "Vesk" and application "Voltaro", in the user
 * scope and the platform's native format. Each read gives a typed answer only when the stored type
 * or its text fits, and nullopt otherwise, so the caller's default applies. Each write skips a
 * value equal to the stored one and syncs right after setting it, so a change reaches storage at
 * once.
 */
#include "QtSettingsPreferenceStore.h"

namespace voltaro {

QtSettingsPreferenceStore::QtSettingsPreferenceStore()
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Vesk"),
                 QStringLiteral("Voltaro")) {}

std::optional<bool> QtSettingsPreferenceStore::readBool(const std::string& key) const {
    const QVariant value = m_settings.value(QString::fromStdString(key));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Any other type, such as a list, gives no answer. Text is trimmed and lower-cased first, so "
    // TRUE " reads as true.
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    // QSettings writes "true" and "false"; anything but those (or 1 and 0) is no answer.
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return std::nullopt;
}

void QtSettingsPreferenceStore::writeBool(const std::string& key, bool value) {
    const QString name = QString::fromStdString(key);
    if (m_settings.contains(name) && m_settings.value(name).toBool() == value)
        return;
    m_settings.setValue(name, value);
    m_settings.sync();
}

std::optional<std::int64_t> QtSettingsPreferenceStore::readInteger(const std::string& key) const {
    const QVariant value = m_settings.value(QString::fromStdString(key));
    // The file's values come back as text; a list ("1, 2") or a group is no number.
    if (value.typeId() != QMetaType::QString && value.typeId() != QMetaType::LongLong &&
        value.typeId() != QMetaType::Int)
        return std::nullopt;
    bool ok = false;
    // Int and LongLong values print as decimal text, so one parse covers all three types. Base 10
    // means " 42 " gives 42, while "0x2A" or "4.2" give nothing.
    const qlonglong number = value.toString().trimmed().toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return std::int64_t(number);
}

void QtSettingsPreferenceStore::writeInteger(const std::string& key, std::int64_t value) {
    write(key, QVariant::fromValue(qlonglong(value)));
}

std::optional<std::string> QtSettingsPreferenceStore::readString(const std::string& key) const {
    const QVariant value = m_settings.value(QString::fromStdString(key));
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString().toStdString();
}

void QtSettingsPreferenceStore::writeString(const std::string& key, const std::string& value) {
    write(key, QString::fromStdString(value));
}

void QtSettingsPreferenceStore::write(const std::string& key, const QVariant& value) {
    const QString name = QString::fromStdString(key);
    // Values are compared as text, so writing the integer 5 over a stored "5" changes nothing.
    if (m_settings.contains(name) && m_settings.value(name).toString() == value.toString())
        return;
    m_settings.setValue(name, value);
    m_settings.sync();
}

} // namespace voltaro
