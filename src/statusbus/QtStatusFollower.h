#pragma once

#include "status/StatusOptions.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QVariantMap>

#include <optional>
#include <string>

namespace voltaro {

// Reads the running instance's readings and writes them as lines, once or at every change.
// Following sleeps on the bus alone: PropertiesChanged from the instance, and the name's
// owner changing (the instance starting or ending); there is no timer. Without an instance the
// kernel's reading is written, without an estimate. A name held by a program that does not
// answer as Voltaro does is said on standard error, and the kernel's reading written instead.
class QtStatusFollower final : public QObject {
    Q_OBJECT

public:
    QtStatusFollower(QDBusConnection bus, StatusOptions options);

    // Writes the first line (and, following, starts listening); false when the reader of
    // standard output has gone.
    bool start();
    // Standard output was closed: there is no one left to write for.
    bool closed() const { return m_closed; }

signals:
    void outputClosed();
    // The session bus went away: there is nothing left to follow.
    void busLost();

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);
    void ownerChanged(const QString& name, const QString& oldOwner, const QString& newOwner);

private:
    // The instance's readings, or the kernel's; written when its line is new.
    void readAndWrite();
    void write(const StatusReadings& readings);

    QDBusConnection m_bus;
    StatusOptions m_options;
    QDBusServiceWatcher m_watcher;
    QVariantMap m_properties;
    std::optional<std::string> m_lastLine;
    bool m_closed = false;
};

} // namespace voltaro
