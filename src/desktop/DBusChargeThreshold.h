#pragma once

#include "OwnBusConnection.h"
#include "powermode/ChargeThreshold.h"

#include <QDBusObjectPath>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QDBusServiceWatcher;

namespace voltaro {

// UPower's switch of the charge limit (1.90.5 and later) on the system bus: the first laptop
// battery among UPower's devices whose ChargeThresholdSupported is true. Its
// ChargeThresholdEnabled and ChargeEndThreshold are read when found, on refresh() and after a
// switch; not followed through PropertiesChanged, which UPower sends at every change of the
// charge and would wake an idle Voltaro. A device added or removed and UPower started or
// stopped are noticed through the bus's signals; nothing is polled. EnableChargeThreshold
// switches it. Every call is asynchronous and given up after 2 s; a property of the wrong
// type reads as absent.
class DBusChargeThreshold final : public QObject, public ChargeThreshold {
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 2000;

    // `busAddress` empty: the system bus.
    explicit DBusChargeThreshold(QString busAddress = QString());
    ~DBusChargeThreshold() override;

    void follow(Listener listener) override;
    void refresh() override;
    void enable(bool on, Done done) override;

    // The state a device's properties tell: nothing unless it is a laptop battery (Type 2 and
    // a power supply) whose threshold is supported.
    static std::optional<ChargeThresholdState> stateOf(const QVariantMap& properties);

private slots:
    void devicesChanged(const QDBusObjectPath& path);

private:
    void probe();
    void askDevice(const QStringList& paths, int index, std::uint64_t probe);
    // GetAll of one device; `answer` gets its properties, or nothing for any other answer.
    void getAll(const QString& path, std::function<void(const std::optional<QVariantMap>&)> answer);
    void adopt(const QString& path, const QVariantMap& properties);
    void lose();
    void tell();

    OwnBusConnection m_connection;
    std::unique_ptr<QDBusServiceWatcher> m_watcher;
    Listener m_listener;
    QString m_device; // the battery followed; empty for none
    QVariantMap m_properties;
    std::uint64_t m_probe = 0;
};

} // namespace voltaro
