#include "QtStatusBus.h"

#include "StatusBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace voltaro {

namespace {

QString qtString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A property of `properties` of exactly the type `T` stands for, or nothing.
template <typename T> std::optional<T> typed(const QVariantMap& properties, const char* name) {
    const QVariant value = properties.value(QLatin1String(name));
    if (value.metaType() != QMetaType::fromType<T>())
        return std::nullopt;
    return value.value<T>();
}

} // namespace

StatusBusAdaptor::StatusBusAdaptor(QtStatusBus& bus) : QDBusAbstractAdaptor(&bus), m_bus(bus) {}

int StatusBusAdaptor::percentage() const { return m_bus.readings().percentage; }
QString StatusBusAdaptor::state() const { return qtString(stateName(m_bus.readings().state)); }
qlonglong StatusBusAdaptor::timeToEmpty() const { return m_bus.readings().timeToEmpty; }
qlonglong StatusBusAdaptor::timeToFull() const { return m_bus.readings().timeToFull; }
bool StatusBusAdaptor::estimating() const { return m_bus.readings().estimating; }
double StatusBusAdaptor::powerWatts() const { return m_bus.readings().powerWatts; }
int StatusBusAdaptor::healthPercent() const { return m_bus.readings().healthPercent; }
QString StatusBusAdaptor::warning() const { return qtString(warningName(m_bus.readings().warning)); }
QString StatusBusAdaptor::iconName() const { return qtString(iconNameOf(m_bus.readings())); }

QtStatusBus::QtStatusBus(QDBusConnection connection)
    : m_connection(std::move(connection)), m_adaptor(new StatusBusAdaptor(*this)) {}

QtStatusBus::~QtStatusBus() {
    if (!m_published)
        return;
    m_connection.unregisterObject(QString::fromLatin1(kStatusBusPath));
    m_connection.interface()->unregisterService(QString::fromLatin1(kStatusBusService));
}

bool QtStatusBus::publish(QString* problem) {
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
    if (readings == m_readings)
        return;
    const QVariantMap before = propertiesOf(m_readings);
    const QVariantMap after = propertiesOf(readings);
    m_readings = readings;
    QVariantMap changed;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    if (!m_published || changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kStatusBusPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QString::fromLatin1(kStatusBusInterface) << changed << QStringList();
    m_connection.send(signal);
}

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
    if (!percentage || !state || !timeToEmpty || !timeToFull || !estimating || !powerWatts || !healthPercent || !warning)
        return std::nullopt;
    const std::optional<StatusState> stateValue = stateFromName(state->toStdString());
    const std::optional<WarningLevel> warningValue = warningFromName(warning->toStdString());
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
    return readings;
}

} // namespace voltaro
