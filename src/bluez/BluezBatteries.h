#pragma once

#include "peripherals/PeripheralBattery.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>

class QDBusMessage;
class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace voltaro {

// The batteries of Bluetooth devices as BlueZ reports them on the system bus: every object
// with org.bluez.Battery1, its Percentage, and the Alias, Icon and Address of its
// org.bluez.Device1. Read once with the object manager's GetManagedObjects when BlueZ is (or
// comes) on the bus, then followed through InterfacesAdded, InterfacesRemoved and
// PropertiesChanged: never polled.
//
// Every call is asynchronous and given up after kCallTimeoutMs, so a BlueZ that hangs holds
// up nothing. Values of the wrong type are ignored as if absent; a Percentage outside 0-100
// makes no battery.
class BluezBatteries final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCallTimeoutMs = 2000;
    using Changed = std::function<void(PeripheralList)>;

    // `busAddress` empty: the system bus. `changed` hears the whole list whenever it changed.
    BluezBatteries(Changed changed, QString busAddress = QString());
    ~BluezBatteries() override;

    // Connects and asks BlueZ for its objects; false without a bus.
    bool start();
    const PeripheralList& batteries() const { return m_batteries; }

private slots:
    void interfacesAdded(const QDBusMessage& message);
    void interfacesRemoved(const QDBusMessage& message);
    void propertiesChanged(const QDBusMessage& message);

private:
    struct Device {
        QVariantMap device;                 // org.bluez.Device1
        std::optional<std::int32_t> battery; // org.bluez.Battery1's Percentage, when valid
    };

    void requestObjects();
    void objectsAnswered(QDBusPendingCallWatcher* watcher);
    void setInterfaces(const QString& path, const QVariantMap& interfaces);
    void publish();

    Changed m_changed;
    QString m_busAddress;
    QString m_connectionName;
    std::unique_ptr<QDBusConnection> m_connection;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    std::map<QString, Device> m_devices;
    PeripheralList m_batteries;
    int m_request = 0; // answers to an older request are dropped
};

} // namespace voltaro
