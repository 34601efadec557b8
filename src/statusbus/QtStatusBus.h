#pragma once

#include "status/StatusPublisher.h"

#include <QDBusAbstractAdaptor>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantMap>

namespace voltaro {

// One peripheral as the bus carries it, "(sssu)": identity, name, kind ("mouse", "keyboard",
// "headset", "other") and percent.
struct StatusBusPeripheral {
    QString identity;
    QString name;
    QString kind;
    uint percent = 0;

    bool operator==(const StatusBusPeripheral&) const = default;
};
using StatusBusPeripherals = QList<StatusBusPeripheral>;

QDBusArgument& operator<<(QDBusArgument& argument, const StatusBusPeripheral& peripheral);
const QDBusArgument& operator>>(const QDBusArgument& argument, StatusBusPeripheral& peripheral);

class QtStatusBus;

// The interface's read-only properties, as Qt exports them (and introspects them, the
// peripherals' type as registered with Qt's D-Bus types).
class StatusBusAdaptor final : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.example.vesk.Voltaro.Battery1")
    Q_PROPERTY(int Percentage READ percentage)
    Q_PROPERTY(QString State READ state)
    Q_PROPERTY(qlonglong TimeToEmpty READ timeToEmpty)
    Q_PROPERTY(qlonglong TimeToFull READ timeToFull)
    Q_PROPERTY(bool Estimating READ estimating)
    Q_PROPERTY(double PowerWatts READ powerWatts)
    Q_PROPERTY(int HealthPercent READ healthPercent)
    Q_PROPERTY(QString Warning READ warning)
    Q_PROPERTY(QString IconName READ iconName)
    Q_PROPERTY(voltaro::StatusBusPeripherals Peripherals READ peripherals)

public:
    explicit StatusBusAdaptor(QtStatusBus& bus);

    int percentage() const;
    QString state() const;
    qlonglong timeToEmpty() const;
    qlonglong timeToFull() const;
    bool estimating() const;
    double powerWatts() const;
    int healthPercent() const;
    QString warning() const;
    QString iconName() const;
    StatusBusPeripherals peripherals() const;

private:
    QtStatusBus& m_bus;
};

// The readings on the session bus: the object and its interface, the application id's name
// (taken only when free: a name held by another program or a second run stays theirs), and
// PropertiesChanged for exactly the properties whose value changed, so a steady battery sends
// nothing and wakes no reader.
class QtStatusBus final : public QObject, public StatusSink {
    Q_OBJECT

public:
    explicit QtStatusBus(QDBusConnection connection);
    ~QtStatusBus() override;

    // Exports the object and asks for the name; false with `problem` set when either fails
    // (the readings are then not published, and nothing else changes).
    bool publish(QString* problem);

    void show(const StatusReadings& readings) override;
    const StatusReadings& readings() const { return m_readings; }

    // The properties by their names on the bus.
    static QVariantMap propertiesOf(const StatusReadings& readings);

private:
    QDBusConnection m_connection;
    StatusBusAdaptor* m_adaptor; // owned by this object, as Qt's adaptors are
    StatusReadings m_readings;
    bool m_published = false;
};

// The readings a peer's properties give; nothing when one is missing or of another type (a
// program other than Voltaro holding the name). The peripherals are extra: missing (an older
// Voltaro) or not "a(sssu)", there are none; a device without a name or above 100% is left
// out, and at most kMostPeripherals are read.
std::optional<StatusReadings> statusReadingsFromProperties(const QVariantMap& properties);

} // namespace voltaro

Q_DECLARE_METATYPE(voltaro::StatusBusPeripheral)
