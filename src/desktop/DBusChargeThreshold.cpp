/*
 * Finds one UPower battery whose charge threshold can be switched and reports its state to a
 * single listener. follow() watches UPower's owner changes and its DeviceAdded and DeviceRemoved
 * signals, then starts a probe. A probe runs EnumerateDevices, then GetAll on each path in turn
 * until stateOf accepts one, which adopt() records. Each probe takes a new m_probe number, and any
 * answer carrying an older number is dropped, so only the newest search can adopt. refresh() and
 * enable() re-read the adopted device.
 */
#include "DBusChargeThreshold.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>

namespace voltaro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.UPower");
const QString kPath = QStringLiteral("/org/freedesktop/UPower");
const QString kDevice = QStringLiteral("org.freedesktop.UPower.Device");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
constexpr std::uint32_t kBatteryType = 2;

// Needs an exact type match: a uint where a bool is wanted answers none, just like a missing
// property, and no conversion is tried.
template <typename T> std::optional<T> valueOf(const QVariantMap& properties, const char* name) {
    const QVariant value = properties.value(QLatin1String(name));
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

DBusChargeThreshold::DBusChargeThreshold(QString busAddress) : m_connection(busAddress, "charge-threshold") {}

DBusChargeThreshold::~DBusChargeThreshold() {
    m_watcher.reset();
}

std::optional<ChargeThresholdState> DBusChargeThreshold::stateOf(const QVariantMap& properties) {
    // An optional compared with a value is false when it is none, so a missing or mistyped Type,
    // PowerSupply or ChargeThresholdSupported rejects the device.
    if (valueOf<uint>(properties, "Type") != kBatteryType || valueOf<bool>(properties, "PowerSupply") != true ||
        valueOf<bool>(properties, "ChargeThresholdSupported") != true)
        return std::nullopt;
    // Once a device is accepted, a missing enabled flag reads as off and a missing end threshold
    // reads as 0.
    return ChargeThresholdState{valueOf<bool>(properties, "ChargeThresholdEnabled").value_or(false),
                                valueOf<uint>(properties, "ChargeEndThreshold").value_or(0)};
}

void DBusChargeThreshold::follow(Listener listener) {
    m_listener = std::move(listener);
    // The listener is told first, with none before any device is found, so it hears at once even
    // when the bus is not connected and nothing more will follow.
    tell();
    if (!m_connection->isConnected())
        return;
    m_watcher = std::make_unique<QDBusServiceWatcher>(kService, *m_connection, QDBusServiceWatcher::WatchForOwnerChange);
    // Any owner change of UPower (start, stop or restart) drops the followed device and searches
    // again. If UPower is gone, the probe gets an error reply and adopts nothing.
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, this, [this] {
        if (!m_device.isEmpty())
            lose();
        probe();
    });
    for (const char* signal : {"DeviceAdded", "DeviceRemoved"})
        m_connection->connect(kService, kPath, kService, QString::fromLatin1(signal), this,
                              SLOT(devicesChanged(QDBusObjectPath)));
    probe();
}

void DBusChargeThreshold::devicesChanged(const QDBusObjectPath& path) {
    // A battery came or went: the one to follow may be another now.
    if (!m_device.isEmpty() && path.path() != m_device)
        return;
    // Reached only for the followed path, or when no device is followed.
    if (!m_device.isEmpty())
        lose();
    probe();
}

void DBusChargeThreshold::probe() {
    const std::uint64_t probe = ++m_probe;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kService, QStringLiteral("EnumerateDevices"));
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, probe](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        const QDBusMessage reply = done->reply();
        // An error, a timeout or a reply that is not an object-path array ends the search without
        // calling tell(), so the listener keeps the last state it heard.
        if (probe != m_probe || reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("ao"))
            return;
        QStringList paths;
        for (const QDBusObjectPath& path : qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().front()))
            paths << path.path();
        askDevice(paths, 0, probe);
    });
}

void DBusChargeThreshold::getAll(const QString& path, std::function<void(const std::optional<QVariantMap>&)> answer) {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, path, kProperties, QStringLiteral("GetAll"));
    call << kDevice;
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [answer = std::move(answer)](QDBusPendingCallWatcher* done) {
                done->deleteLater();
                const QDBusMessage reply = done->reply();
                if (reply.type() != QDBusMessage::ReplyMessage || reply.signature() != QLatin1String("a{sv}"))
                    return answer(std::nullopt);
                answer(qdbus_cast<QVariantMap>(reply.arguments().front()));
            });
}

void DBusChargeThreshold::askDevice(const QStringList& paths, int index, std::uint64_t probe) {
    // A hundred devices are asked one after the other, never all at once.
    if (index >= paths.size())
        return;
    // Example: with paths A, B and C where only B qualifies, A is asked and rejected, then B is
    // asked and adopted, and C is never asked. A newer probe stops the chain at its next answer.
    getAll(paths[index], [this, paths, index, probe](const std::optional<QVariantMap>& properties) {
        if (probe != m_probe)
            return;
        if (properties && stateOf(*properties))
            return adopt(paths[index], *properties);
        askDevice(paths, index + 1, probe);
    });
}

void DBusChargeThreshold::adopt(const QString& path, const QVariantMap& properties) {
    m_device = path;
    m_properties = properties;
    tell();
}

void DBusChargeThreshold::lose() {
    m_device.clear();
    m_properties.clear();
    tell();
}

void DBusChargeThreshold::refresh() {
    if (!m_connection->isConnected())
        return;
    if (m_device.isEmpty())
        return probe();
    // Refresh keeps the current probe number, so a search begun meanwhile makes this answer stale.
    const std::uint64_t probe = m_probe;
    getAll(m_device, [this, probe](const std::optional<QVariantMap>& properties) {
        if (probe != m_probe || m_device.isEmpty())
            return;
        if (!properties || !stateOf(*properties)) {
            lose();
            return this->probe();
        }
        // The listener is told only when the derived state changes; a change to another property,
        // such as the charge level, is stored silently.
        const std::optional<ChargeThresholdState> before = stateOf(m_properties);
        m_properties = *properties;
        if (stateOf(m_properties) != before)
            tell();
    });
}

void DBusChargeThreshold::tell() {
    if (m_listener)
        m_listener(m_device.isEmpty() ? std::nullopt : stateOf(m_properties));
}

void DBusChargeThreshold::enable(bool on, Done done) {
    if (m_device.isEmpty())
        return done(std::string("no battery with a charge threshold"));
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, m_device, kDevice, QStringLiteral("EnableChargeThreshold"));
    call << on;
    m_connection.callForRefusal(call, kTimeoutMs, this,
                                [this, done = std::move(done)](const std::optional<std::string>& refusal) {
                                    // refresh() only starts an asynchronous read, so done runs
                                    // before the listener hears the resulting state.
                                    refresh();
                                    done(refusal);
                                });
}

} // namespace voltaro
