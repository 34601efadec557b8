/*
 * Publishes StatusReadings on the session bus and reads them back from a peer's property map.
 * QtStatusBus holds the current readings, and the adaptor's getters derive each exported property
 * from them on every read. show() replaces the readings and sends PropertiesChanged with only the
 * properties whose exported values differ, and only once publish() has succeeded; the destructor
 * undoes publish() only then. statusReadingsFromProperties reverses propertiesOf by checking each
 * property's exact type, and the two streaming operators carry a peripheral as the "(sssu)"
 * structure in both directions.
 */
#include "QtStatusBus.h"

#include "StatusBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace voltaro {

namespace {

QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A property of `properties` of exactly the type `T` stands for, or nothing.
template <typename T> std::optional<T> typed(const QVariantMap& properties, const char* name) {
    // A missing key gives an invalid QVariant whose type matches no T, so absence and a wrong type
    // both end in nullopt; no conversion is tried, so an int sent as a string is refused.
    const QVariant value = properties.value(QLatin1String(name));
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

StatusBusPeripherals busPeripheralsOf(const PeripheralList& peripherals) {
    StatusBusPeripherals list;
    list.reserve(qsizetype(peripherals.size()));
    for (const PeripheralBattery& peripheral : peripherals)
        list.append({QString::fromStdString(peripheral.identity), QString::fromStdString(peripheral.name),
                     qtString(peripheralKindName(peripheral.kind)), uint(peripheral.percent)});
    return list;
}

// The peripherals a peer's property gives: in-process the list itself, from the bus a
// D-Bus argument that is read only when its signature is exactly the list's.
PeripheralList peripheralsOf(const QVariant& value) {
    StatusBusPeripherals list;
    // A map built in-process by propertiesOf holds the list itself, while one taken from the bus
    // holds an undecoded QDBusArgument.
    if (value.metaType() == QMetaType::fromType<StatusBusPeripherals>()) {
        list = value.value<StatusBusPeripherals>();
    } else if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        // An unexpected signature yields no peripherals instead of refusing the whole reading.
        if (argument.currentSignature() != QLatin1String("a(sssu)"))
            return {};
        argument.beginArray();
        // The cap bounds how many elements are decoded, however long the peer's array is.
        while (!argument.atEnd() && std::size_t(list.size()) < kMostPeripherals) {
            StatusBusPeripheral peripheral;
            argument >> peripheral;
            list.append(peripheral);
        }
        argument.endArray();
    }
    PeripheralList peripherals;
    for (const StatusBusPeripheral& peripheral : list) {
        // Both sources are filtered alike: nameless entries and percents above 100 are dropped,
        // and the cap applies again, which is the only cap on the in-process list. The charging
        // flag is always false because the bus does not carry it.
        if (peripheral.name.isEmpty() || peripheral.percent > 100 || peripherals.size() == kMostPeripherals)
            continue;
        peripherals.push_back({peripheral.identity.toStdString(), peripheralKindNamed(peripheral.kind.toStdString()),
                               peripheral.name.toStdString(), std::int32_t(peripheral.percent), false});
    }
    return peripherals;
}

} // namespace

// The field order here, in operator>> and in the "a(sssu)" signature checked in peripheralsOf must
// stay the same.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusBusPeripheral& peripheral) {
    argument.beginStructure();
    argument << peripheral.identity << peripheral.name << peripheral.kind << peripheral.percent;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusBusPeripheral& peripheral) {
    argument.beginStructure();
    argument >> peripheral.identity >> peripheral.name >> peripheral.kind >> peripheral.percent;
    argument.endStructure();
    return argument;
}

StatusBusAdaptor::StatusBusAdaptor(QtStatusBus& bus) : QDBusAbstractAdaptor(&bus), m_bus(bus) {}

// Each getter reads the bus object's readings at call time, so a Get that arrives after show()
// already sees the new values.
int StatusBusAdaptor::percentage() const { return m_bus.readings().percentage; }
QString StatusBusAdaptor::state() const { return qtString(stateName(m_bus.readings().state)); }
qlonglong StatusBusAdaptor::timeToEmpty() const { return m_bus.readings().timeToEmpty; }
qlonglong StatusBusAdaptor::timeToFull() const { return m_bus.readings().timeToFull; }
bool StatusBusAdaptor::estimating() const { return m_bus.readings().estimating; }
double StatusBusAdaptor::powerWatts() const { return m_bus.readings().powerWatts; }
int StatusBusAdaptor::healthPercent() const { return m_bus.readings().healthPercent; }
QString StatusBusAdaptor::warning() const { return qtString(warningName(m_bus.readings().warning)); }
QString StatusBusAdaptor::iconName() const { return qtString(iconNameOf(m_bus.readings())); }
StatusBusPeripherals StatusBusAdaptor::peripherals() const { return busPeripheralsOf(m_bus.readings().peripherals); }

// The adaptor is created with this object as its Qt parent and is deleted along with it.
QtStatusBus::QtStatusBus(QDBusConnection connection)
    : m_connection(std::move(connection)), m_adaptor(new StatusBusAdaptor(*this)) {
    // Before the object is exported: its introspection and replies need the type's signature.
    qDBusRegisterMetaType<StatusBusPeripheral>();
    qDBusRegisterMetaType<StatusBusPeripherals>();
}

// Undoes only a publish() that finished; a failed publish has already withdrawn the object itself.
QtStatusBus::~QtStatusBus() {
    if (!m_published)
        return;
    m_connection.unregisterObject(QString::fromLatin1(kStatusBusPath));
    m_connection.interface()->unregisterService(QString::fromLatin1(kStatusBusService));
}

bool QtStatusBus::publish(QString* problem) {
    // Every failure path writes through problem, so callers must pass a QString to receive the
    // reason.
    if (!m_connection.isConnected()) {
        *problem = QStringLiteral("no session bus");
        return false;
    }
    if (!m_connection.registerObject(QString::fromLatin1(kStatusBusPath), this, QDBusConnection::ExportAdaptors)) {
        *problem = QStringLiteral("cannot export %1").arg(QLatin1String(kStatusBusPath));
        return false;
    }
    // Not queued and not replaceable: whoever holds the name keeps it, and so do we.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply = m_connection.interface()->registerService(
        QString::fromLatin1(kStatusBusService), QDBusConnectionInterface::DontQueueService,
        QDBusConnectionInterface::DontAllowReplacement);
    // An invalid reply is a bus error, while a valid reply other than ServiceRegistered means the
    // name is owned elsewhere; either way the exported object is withdrawn so nothing stays half
    // published.
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        m_connection.unregisterObject(QString::fromLatin1(kStatusBusPath));
        *problem = reply.isValid() ? QStringLiteral("%1 is held by another program").arg(QLatin1String(kStatusBusService))
                                   : reply.error().message();
        return false;
    }
    m_published = true;
    return true;
}

void QtStatusBus::show(const StatusReadings& readings) {
    // Equal readings return at once. m_readings is updated below even while unpublished, so the
    // getters always answer with the latest values.
    if (readings == m_readings)
        return;
    const QVariantMap before = propertiesOf(m_readings);
    const QVariantMap after = propertiesOf(readings);
    m_readings = readings;
    QVariantMap changed;
    // Compares exported forms rather than struct fields. estimateKnown is not exported, so a
    // change in it alone sends nothing, and going from 45 to 46 percent sends only Percentage
    // unless the icon name changes too.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    if (!m_published || changed.isEmpty())
        return;
    // The standard Properties signal is built by hand from the interface name, the changed map and
    // an empty list of invalidated properties.
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kStatusBusPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kStatusBusInterface) << changed << QStringList();
    m_connection.send(signal);
}

// The keys and types here must match what statusReadingsFromProperties checks with typed<> (int,
// QString, qlonglong, bool, double); any other type would make followers refuse the reading.
QVariantMap QtStatusBus::propertiesOf(const StatusReadings& readings) {
    return {
        {QStringLiteral("Percentage"), int(readings.percentage)},
        {QStringLiteral("State"), qtString(stateName(readings.state))},
        {QStringLiteral("TimeToEmpty"), qlonglong(readings.timeToEmpty)},
        {QStringLiteral("TimeToFull"), qlonglong(readings.timeToFull)},
        {QStringLiteral("Estimating"), readings.estimating},
        {QStringLiteral("PowerWatts"), readings.powerWatts},
        {QStringLiteral("HealthPercent"), int(readings.healthPercent)},
        {QStringLiteral("Warning"), qtString(warningName(readings.warning))},
        {QStringLiteral("IconName"), qtString(iconNameOf(readings))},
        {QStringLiteral("Peripherals"), QVariant::fromValue(busPeripheralsOf(readings.peripherals))},
    };
}

std::optional<StatusReadings> statusReadingsFromProperties(const QVariantMap& properties) {
    const auto percentage = typed<int>(properties, "Percentage");
    const auto state = typed<QString>(properties, "State");
    const auto timeToEmpty = typed<qlonglong>(properties, "TimeToEmpty");
    const auto timeToFull = typed<qlonglong>(properties, "TimeToFull");
    const auto estimating = typed<bool>(properties, "Estimating");
    const auto powerWatts = typed<double>(properties, "PowerWatts");
    const auto healthPercent = typed<int>(properties, "HealthPercent");
    const auto warning = typed<QString>(properties, "Warning");
    // Peripherals are not among the required properties: a map without them still gives readings,
    // with an empty list, and estimateKnown keeps its default of true.
    if (!percentage || !state || !timeToEmpty || !timeToFull || !estimating || !powerWatts || !healthPercent || !warning)
        return std::nullopt;
    const std::optional<StatusState> stateValue = stateFromName(state->toStdString());
    const std::optional<WarningLevel> warningValue = warningFromName(warning->toStdString());
    // A string of the right type can still name no known state or warning, and that also refuses
    // the whole reading.
    if (!stateValue || !warningValue)
        return std::nullopt;
    StatusReadings readings;
    readings.percentage = *percentage;
    readings.state = *stateValue;
    readings.timeToEmpty = *timeToEmpty;
    readings.timeToFull = *timeToFull;
    readings.estimating = *estimating;
    readings.powerWatts = *powerWatts;
    readings.healthPercent = *healthPercent;
    readings.warning = *warningValue;
    readings.peripherals = peripheralsOf(properties.value(QStringLiteral("Peripherals")));
    return readings;
}

} // namespace voltaro
