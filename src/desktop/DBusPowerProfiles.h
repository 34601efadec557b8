#pragma once

#include "OwnBusConnection.h"
#include "powermode/PowerProfiles.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

class QDBusServiceWatcher;

namespace voltaro {

// power-profiles-daemon on the system bus: org.freedesktop.UPower.PowerProfiles where the
// daemon offers it (0.20 and later), else net.hadess.PowerProfiles. Its properties are read
// once with GetAll and then followed through PropertiesChanged; a daemon that starts, stops
// or restarts is noticed through the bus's NameOwnerChanged. Nothing is polled. Every call is
// asynchronous and given up after 2 s; a property of the wrong type reads as absent.
class DBusPowerProfiles final : public QObject, public PowerProfiles {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 2000;

    // `busAddress` empty: the system bus ($DBUS_SYSTEM_BUS_ADDRESS, or the standard socket).
    explicit DBusPowerProfiles(QString busAddress = QString());
    ~DBusPowerProfiles() override;

    void follow(Listener listener) override;
    void setActiveProfile(const std::string& profile, Done done) override;

    // What a daemon's properties tell, over `state`: the properties given replace what they
    // describe, and a property of the wrong type reads as absent.
    static void readProperties(const QVariantMap& properties, PowerProfilesState& state);

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void probe();
    void ask(std::size_t daemon, std::uint64_t probe);
    void adopt(std::size_t daemon, const QVariantMap& properties);
    void lose();
    void tell();

    OwnBusConnection m_connection;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    Listener m_listener;
    // The daemon followed (an index of its names), and what it told.
    std::optional<std::size_t> m_daemon;
    PowerProfilesState m_state;
    // Counts probes: an answer to an older one is dropped.
    std::uint64_t m_probe = 0;
};

} // namespace voltaro
