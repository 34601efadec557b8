/*
 * Follows power-profiles-daemon under whichever of its two bus names answers first, in kDaemons
 * order, and reports its state to one listener. probe() sends GetAll to the first name and moves
 * to the second only on an error or a wrongly typed reply. adopt() stores the answer in m_state
 * and subscribes to PropertiesChanged, which then updates m_state in place. A watcher on both
 * names drops the daemon when its owner changes and probes again when a name gains an owner.
 * m_probe numbers each search, so a late answer from an older search is ignored.
 */
#include "DBusPowerProfiles.h"

#include "support/Translation.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <array>

namespace voltaro {

namespace {

// The interface name equals the service name: ask() and setActiveProfile() pass serviceOf() as the
// interface.
struct Daemon {
    const char* service;
    const char* path;
};
// The newer name first: a daemon with both answers the same on each.
constexpr std::array<Daemon, 2> kDaemons{{
    {"org.freedesktop.UPower.PowerProfiles", "/org/freedesktop/UPower/PowerProfiles"},
    {"net.hadess.PowerProfiles", "/net/hadess/PowerProfiles"},
}};
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

//: After "Power mode not changed: " in the Power Mode submenu.
constexpr TranslatableText kNoDaemon =
    VOLTARO_TRANSLATABLE("DBusPowerProfiles", "the power-profiles daemon is not running");

QString serviceOf(std::size_t daemon) {
    return QString::fromLatin1(kDaemons[daemon].service);
}
QString pathOf(std::size_t daemon) {
    return QString::fromLatin1(kDaemons[daemon].path);
}

// A non-string value, including a missing property's invalid variant, gives the empty string.
std::string stringOf(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<QString>() ? value.toString().toStdString() : std::string();
}

// The "Profile" of each dictionary of an aa{sv}; nothing for any other type.
std::vector<std::string> profilesOf(const QVariant& value) {
    std::vector<std::string> profiles;
    // D-Bus hands a nested array of dictionaries over as a QDBusArgument still to be read. An
    // entry without a string Profile adds an empty string, so the count is kept.
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return profiles;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("aa{sv}"))
        return profiles;
    argument.beginArray();
    while (!argument.atEnd()) {
        QVariantMap entry;
        argument >> entry;
        profiles.push_back(stringOf(entry.value(QStringLiteral("Profile"))));
    }
    argument.endArray();
    return profiles;
}

} // namespace

DBusPowerProfiles::DBusPowerProfiles(QString busAddress) : m_connection(busAddress, "power-profiles") {}

DBusPowerProfiles::~DBusPowerProfiles() {
    m_watcher.reset();
}

void DBusPowerProfiles::follow(Listener listener) {
    m_listener = std::move(listener);
    tell();
    if (!m_connection->isConnected())
        return;
    QStringList services;
    for (const Daemon& daemon : kDaemons)
        services << QString::fromLatin1(daemon.service);
    // The watcher starts with no service and then gets both names, so an owner change of either
    // reaches the lambda along with its name.
    m_watcher = std::make_unique<QDBusServiceWatcher>(QString(), *m_connection,
                                                      QDBusServiceWatcher::WatchForOwnerChange);
    m_watcher->setWatchedServices(services);
    connect(m_watcher.get(), &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString& service, const QString&, const QString& newOwner) {
                if (m_daemon && service == serviceOf(*m_daemon))
                    lose();
                // A restart works out whether it arrives as one signal or as two. If the name
                // first loses its owner, lose() runs and no probe starts (newOwner is empty); when
                // the new owner appears, nothing is followed, so probe() reads everything again.
                if (!m_daemon && !newOwner.isEmpty())
                    probe();
            });
    probe();
}

void DBusPowerProfiles::probe() {
    ask(0, ++m_probe);
}

void DBusPowerProfiles::ask(std::size_t daemon, std::uint64_t probe) {
    QDBusMessage call = QDBusMessage::createMethodCall(serviceOf(daemon), pathOf(daemon), kProperties,
                                                       QStringLiteral("GetAll"));
    call << serviceOf(daemon);
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, daemon, probe](QDBusPendingCallWatcher* done) {
        done->deleteLater();
        // Also dropped when a daemon is already followed, so a second answer cannot replace the
        // adopted one.
        if (probe != m_probe || m_daemon)
            return;
        const QDBusMessage reply = done->reply();
        if (reply.type() == QDBusMessage::ReplyMessage && reply.signature() == QLatin1String("a{sv}"))
            return adopt(daemon, qdbus_cast<QVariantMap>(reply.arguments().front()));
        // After the last name fails, the search ends with nothing followed and without a tell().
        if (daemon + 1 < kDaemons.size())
            ask(daemon + 1, probe);
    });
}

void DBusPowerProfiles::adopt(std::size_t daemon, const QVariantMap& properties) {
    m_daemon = daemon;
    // The state starts empty, so a property absent from GetAll keeps no value from an earlier
    // daemon.
    m_state = PowerProfilesState{};
    readProperties(properties, m_state);
    m_connection->connect(serviceOf(daemon), pathOf(daemon), kProperties, QStringLiteral("PropertiesChanged"), this,
                          SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    tell();
}

void DBusPowerProfiles::lose() {
    m_connection->disconnect(serviceOf(*m_daemon), pathOf(*m_daemon), kProperties,
                             QStringLiteral("PropertiesChanged"), this,
                             SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_daemon.reset();
    // Taking a new number stops any ask() still in flight for the lost daemon from adopting it
    // again.
    ++m_probe;
    tell();
}

void DBusPowerProfiles::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                          const QStringList& invalidated) {
    if (!m_daemon || interface != serviceOf(*m_daemon))
        return;
    if (!invalidated.isEmpty()) {
        // Told only that something changed: read everything again.
        const std::size_t daemon = *m_daemon;
        // lose() tells the listener none. ask() then tries the same name under the new probe
        // number and, if that fails, only the names after it.
        lose();
        ask(daemon, m_probe);
        return;
    }
    const PowerProfilesState before = m_state;
    readProperties(changed, m_state);
    if (m_state != before)
        tell();
}

void DBusPowerProfiles::tell() {
    if (m_listener)
        m_listener(m_daemon ? std::optional<PowerProfilesState>(m_state) : std::nullopt);
}

void DBusPowerProfiles::setActiveProfile(const std::string& profile, Done done) {
    // Refused at once with the translated message when no daemon is followed or the bus is not
    // connected. m_state is left as it is; it changes only when the daemon reports the property.
    if (!m_daemon || !m_connection->isConnected())
        return done(translatedText(kNoDaemon));
    QDBusMessage call =
        QDBusMessage::createMethodCall(serviceOf(*m_daemon), pathOf(*m_daemon), kProperties, QStringLiteral("Set"));
    call << serviceOf(*m_daemon) << QStringLiteral("ActiveProfile")
         << QVariant::fromValue(QDBusVariant(QString::fromStdString(profile)));
    m_connection.callForRefusal(call, kTimeoutMs, this, std::move(done));
}

void DBusPowerProfiles::readProperties(const QVariantMap& properties, PowerProfilesState& state) {
    // Only keys present in the map are touched: a PropertiesChanged carrying just ActiveProfile
    // leaves profiles and degraded as they were.
    const auto given = [&properties](const char* name) { return properties.find(QLatin1String(name)); };
    if (const auto found = given("Profiles"); found != properties.end())
        state.profiles = profilesOf(*found);
    if (const auto found = given("ActiveProfile"); found != properties.end())
        state.active = stringOf(*found);
    if (const auto found = given("PerformanceDegraded"); found != properties.end())
        state.degraded = stringOf(*found);
}

} // namespace voltaro
