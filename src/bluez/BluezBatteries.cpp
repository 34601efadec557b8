/*
 * Follows Bluetooth batteries over D-Bus. An answer to GetManagedObjects fills m_devices, and the
 * InterfacesAdded, InterfacesRemoved and PropertiesChanged signals then edit it in place. Every
 * change ends in publish(), which builds the peripheral list from devices holding a valid
 * percentage and calls the callback only when that list differs from the last one. m_request
 * numbers each snapshot request, so a late answer, or one that arrives after BlueZ left the bus,
 * is dropped. Replies and signals are checked by their D-Bus signature before any argument is
 * read.
 */
#include "BluezBatteries.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QMetaType>

#include <utility>

namespace voltaro {

namespace {

const QString kService = QStringLiteral("org.bluez");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kDevice = QStringLiteral("org.bluez.Device1");
const QString kBattery = QStringLiteral("org.bluez.Battery1");
const QString kPercentage = QStringLiteral("Percentage");

// More objects than any machine has: a peer that keeps adding them is not followed further.
constexpr std::size_t kMostDevices = 256;

// A string property, or an empty one when it is absent or not a string.
QString stringOf(const QVariantMap& properties, const char* name) {
    const QVariant value = properties.value(QLatin1String(name));
    // The type must match exactly, with no conversion: an Alias sent as a number gives an empty
    // name.
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

// Percentage is a byte; anything else, or above 100, is no charge.
std::optional<std::int32_t> percentageOf(const QVariant& value) {
    if (value.metaType().id() != QMetaType::UChar)
        return std::nullopt;
    // A byte holds 0 to 255, so only 101 to 255 need rejecting here.
    const int percent = value.value<uchar>();
    if (percent > 100)
        return std::nullopt;
    return percent;
}

// An a{sv} argument as a map: nothing unless it has that signature.
std::optional<QVariantMap> propertyMapOf(const QVariant& argument) {
    // A map that Qt has already demarshalled arrives as a QVariantMap; otherwise it is a
    // QDBusArgument still to be read.
    if (argument.metaType().id() == QMetaType::QVariantMap)
        return argument.toMap();
    if (!argument.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto dbus = argument.value<QDBusArgument>();
    // The signature is checked before streaming, so an argument of another shape is never read as
    // a map.
    if (dbus.currentSignature() != QLatin1String("a{sv}"))
        return std::nullopt;
    QVariantMap map;
    dbus >> map;
    return map;
}

// An a{sa{sv}} argument: interface name to properties.
std::optional<QMap<QString, QVariantMap>> interfaceMapOf(const QVariant& argument) {
    if (!argument.canConvert<QDBusArgument>())
        return std::nullopt;
    const auto dbus = argument.value<QDBusArgument>();
    // The same check for the nested shape that InterfacesAdded carries.
    if (dbus.currentSignature() != QLatin1String("a{sa{sv}}"))
        return std::nullopt;
    QMap<QString, QVariantMap> map;
    dbus >> map;
    return map;
}

} // namespace

BluezBatteries::BluezBatteries(Changed changed, QString busAddress)
    : m_changed(std::move(changed)), m_busAddress(std::move(busAddress)) {}

BluezBatteries::~BluezBatteries() {
    // Only a named private connection, made for a given address, is dropped from the bus; the
    // system bus connection is left as it is. The watcher and the connection object go first.
    if (m_connection && !m_connectionName.isEmpty()) {
        m_watcher.reset();
        m_connection.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
}

bool BluezBatteries::start() {
    if (m_busAddress.isEmpty()) {
        m_connection = std::make_unique<QDBusConnection>(QDBusConnection::systemBus());
    } else {
        // The object's address in the name keeps two instances on the same bus address on separate
        // connections.
        m_connectionName = QStringLiteral("voltaro-bluez-%1").arg(reinterpret_cast<quintptr>(this));
        m_connection =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_busAddress, m_connectionName));
    }
    if (!m_connection->isConnected())
        return false;
    // Subscribed by the service's name, so only BlueZ's own signals arrive.
    m_connection->connect(kService, QString(), kObjectManager, QStringLiteral("InterfacesAdded"), this,
                          SLOT(interfacesAdded(QDBusMessage)));
    m_connection->connect(kService, QString(), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                          SLOT(interfacesRemoved(QDBusMessage)));
    // Only the two interfaces read: a scan's stream of other changes wakes nothing.
    for (const QString& interface : {kDevice, kBattery})
        m_connection->connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), {interface},
                              QString(), this, SLOT(propertiesChanged(QDBusMessage)));
    m_watcher = std::make_unique<QDBusServiceWatcher>(
        kService, *m_connection, QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration);
    // On each (re)registration a fresh snapshot is requested, and its answer replaces whatever was
    // known.
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceRegistered, this, [this] { requestObjects(); });
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // Bumping m_request drops any answer still pending from the BlueZ that left. The empty
        // list is then published, which calls back only if batteries were known.
        ++m_request;
        m_devices.clear();
        publish();
    });
    requestObjects();
    return true;
}

void BluezBatteries::requestObjects() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("GetManagedObjects"));
    // The watcher is parented to this object and deleted in its own handler.
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kCallTimeoutMs), this);
    // Example: request 1 is pending when BlueZ registers again and request 2 goes out; the answer
    // to 1 then finds m_request at 2 and is dropped.
    const int request = ++m_request;
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, request](QDBusPendingCallWatcher* finished) {
        // deleteLater, not delete, because the watcher is still emitting finished.
        finished->deleteLater();
        if (request == m_request)
            objectsAnswered(finished);
    });
}

void BluezBatteries::objectsAnswered(QDBusPendingCallWatcher* watcher) {
    // An error, a time-out or an answer of another shape tells nothing: what the signals told
    // since stays. A proper answer is the whole truth.
    const QDBusMessage reply = watcher->reply();
    if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("a{oa{sa{sv}}}")) {
        // Clearing only on a proper answer makes devices that BlueZ no longer lists disappear.
        m_devices.clear();
        const auto objects = reply.arguments().at(0).value<QDBusArgument>();
        objects.beginMap();
        while (!objects.atEnd()) {
            QDBusObjectPath path;
            QMap<QString, QVariantMap> interfaces;
            objects.beginMapEntry();
            objects >> path >> interfaces;
            objects.endMapEntry();
            QVariantMap asVariants;
            // The interface maps are wrapped as variants so that setInterfaces serves both the
            // snapshot and InterfacesAdded; each value still unwraps with toMap().
            for (auto it = interfaces.cbegin(); it != interfaces.cend(); ++it)
                asVariants.insert(it.key(), it.value());
            setInterfaces(path.path(), asVariants);
        }
        objects.endMap();
    }
    publish();
}

void BluezBatteries::setInterfaces(const QString& path, const QVariantMap& interfaces) {
    const bool hasDevice = interfaces.contains(kDevice);
    const bool hasBattery = interfaces.contains(kBattery);
    // Objects with neither interface are never stored.
    if (!hasDevice && !hasBattery)
        return;
    auto found = m_devices.find(path);
    if (found == m_devices.end()) {
        // Only new paths count against the cap; devices already known are still updated.
        if (m_devices.size() >= kMostDevices)
            return;
        found = m_devices.emplace(path, Device{}).first;
    }
    if (hasDevice)
        found->second.device = interfaces.value(kDevice).toMap();
    if (hasBattery)
        found->second.battery = percentageOf(interfaces.value(kBattery).toMap().value(kPercentage));
}

void BluezBatteries::interfacesAdded(const QDBusMessage& message) {
    const QVariantList arguments = message.arguments();
    // The signature is checked before at(1) is read, so a short argument list is never indexed.
    if (message.signature() != QLatin1String("oa{sa{sv}}"))
        return;
    const std::optional<QMap<QString, QVariantMap>> interfaces = interfaceMapOf(arguments.at(1));
    if (!interfaces)
        return;
    QVariantMap asVariants;
    for (auto it = interfaces->cbegin(); it != interfaces->cend(); ++it)
        asVariants.insert(it.key(), it.value());
    setInterfaces(arguments.at(0).value<QDBusObjectPath>().path(), asVariants);
    publish();
}

void BluezBatteries::interfacesRemoved(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("oas"))
        return;
    const QVariantList arguments = message.arguments();
    // A path that is not known is ignored, with no publish.
    const auto found = m_devices.find(arguments.at(0).value<QDBusObjectPath>().path());
    if (found == m_devices.end())
        return;
    // A battery goes with its device; a device without its battery stays known, for its name.
    const QStringList removed = arguments.at(1).toStringList();
    if (removed.contains(kDevice))
        m_devices.erase(found);
    else if (removed.contains(kBattery))
        found->second.battery.reset();
    publish();
}

void BluezBatteries::propertiesChanged(const QDBusMessage& message) {
    if (message.signature() != QLatin1String("sa{sv}as"))
        return;
    const QVariantList arguments = message.arguments();
    const QString interface = arguments.at(0).toString();
    if (interface != kDevice && interface != kBattery)
        return;
    // The signal's object path is the message's path; objects not known from a snapshot or
    // InterfacesAdded are ignored.
    const auto found = m_devices.find(message.path());
    const std::optional<QVariantMap> changed = propertyMapOf(arguments.at(1));
    if (found == m_devices.end() || !changed)
        return;
    Device& device = found->second;
    const QStringList invalidated = arguments.at(2).toStringList();
    if (interface == kBattery) {
        // A changed value wins over an invalidation of the same property; a changed value of the
        // wrong type clears the battery.
        if (changed->contains(kPercentage))
            device.battery = percentageOf(changed->value(kPercentage));
        else if (invalidated.contains(kPercentage))
            device.battery.reset();
    } else {
        // Changed keys overwrite and invalidated ones are removed, so an invalidated Alias falls
        // back to Name in publish().
        for (auto it = changed->cbegin(); it != changed->cend(); ++it)
            device.device.insert(it.key(), it.value());
        for (const QString& name : invalidated)
            device.device.remove(name);
    }
    publish();
}

void BluezBatteries::publish() {
    PeripheralList batteries;
    // m_devices is ordered by path, so the list keeps a stable order from one publish to the next.
    for (const auto& [path, device] : m_devices) {
        if (!device.battery)
            continue;
        const QString address = stringOf(device.device, "Address");
        QString name = stringOf(device.device, "Alias");
        if (name.isEmpty())
            name = stringOf(device.device, "Name");
        // Names fall back from Alias to Name, then the address, then the path's last part:
        // "/org/bluez/hci0/dev_01" gives "dev_01".
        if (name.isEmpty())
            name = address.isEmpty() ? path.section(QLatin1Char('/'), -1) : address;
        // The identity comes from the address when there is one, else "bluez:" plus the object
        // path.
        batteries.push_back({address.isEmpty() ? "bluez:" + path.toStdString() : bluetoothIdentity(address.toStdString()),
                             kindOfBluetoothIcon(stringOf(device.device, "Icon").toStdString()), name.toStdString(),
                             *device.battery, false});
        if (batteries.size() == kMostPeripherals)
            break;
    }
    // An unchanged list calls nobody, so a stream of signals that alter nothing visible stays
    // quiet.
    if (batteries == m_batteries)
        return;
    m_batteries = std::move(batteries);
    // The callback may be empty; the list is still kept for batteries().
    if (m_changed)
        m_changed(m_batteries);
}

} // namespace voltaro
