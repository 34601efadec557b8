/*
 * Implements the status command. It fetches the running instance's properties with one GetAll
 * call, turns them into readings and writes the formatted line. It falls back to the kernel's
 * reading when the name has no owner or the owner's answer cannot be read. While following,
 * PropertiesChanged deltas are merged into m_properties, the last full readable map, and any owner
 * change triggers a fresh GetAll. Every line goes through write(), which skips repeated lines and,
 * after the first failed write, stops writing for good.
 */
#include "QtStatusFollower.h"

#include "QtStatusBus.h"
#include "StandardError.h"
#include "StatusBusNames.h"
#include "desktop/QtSettingsPreferenceStore.h"
#include "linux/SysfsPowerService.h"
#include "support/TextTemplate.h"
#include "support/Translation.h"
#include "warnings/WarningSettings.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

#include <cerrno>

#include <unistd.h>

namespace voltaro {

namespace {

//: "voltaro status" on standard error. %1: the bus name; %2: what it answered.
constexpr TranslatableText kNotVoltaro = VOLTARO_TRANSLATABLE(
    "StatusLine", "voltaro status: %1 is held by a program that does not answer as Voltaro (%2); reading the kernel instead");
//: "voltaro status" on standard error, when a property of the running Voltaro has a wrong type.
constexpr TranslatableText kUnreadable = VOLTARO_TRANSLATABLE("StatusLine", "unreadable properties");

// Whole lines to standard output, unbuffered, so a bar sees each at once; false once the
// reader has gone (EPIPE: SIGPIPE is ignored while following).
bool writeLine(const std::string& line) {
    // The newline is appended before writing so each line goes out whole, with the loop carrying
    // on after short writes.
    const std::string text = line + '\n';
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t count = ::write(STDOUT_FILENO, text.data() + written, text.size() - written);
        // An interrupted call is retried; any other failure, or a write of zero bytes, counts as
        // the reader having gone.
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        written += std::size_t(count);
    }
    return true;
}

// The kernel's reading, the warnings' levels as the user set them, and no estimate.
StatusReadings kernelReadings() {
    // Built anew on each call, so every fallback reads the current sysfs values and the user's
    // current warning levels.
    SysfsPowerService service(SysfsPowerService::defaultRoot());
    QtSettingsPreferenceStore store;
    Preferences preferences(store);
    const WarningSettings settings = WarningSettings::read(preferences);
    return statusReadingsOf(readBatteries(service), std::nullopt, {settings.warningLevel, settings.criticalLevel});
}

} // namespace

QtStatusFollower::QtStatusFollower(QDBusConnection bus, StatusOptions options)
    : m_bus(std::move(bus)), m_options(std::move(options)) {}

bool QtStatusFollower::start() {
    // Without --follow or without a bus, only the single reading below is written.
    if (m_options.follow && m_bus.isConnected()) {
        // Listening starts before the first read, so a change between the two is not lost.
        m_watcher.setConnection(m_bus);
        m_watcher.setWatchMode(QDBusServiceWatcher::WatchForOwnerChange);
        m_watcher.addWatchedService(QString::fromLatin1(kStatusBusService));
        connect(&m_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this, &QtStatusFollower::ownerChanged);
        m_bus.connect(QString::fromLatin1(kStatusBusService), QString::fromLatin1(kStatusBusPath),
                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // Qt delivers Disconnected on this local path when the connection drops; it is passed
        // straight on as busLost.
        m_bus.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"),
                      QStringLiteral("org.freedesktop.DBus.Local"), QStringLiteral("Disconnected"), this,
                      SIGNAL(busLost()));
    }
    readAndWrite();
    return !m_closed;
}

void QtStatusFollower::readAndWrite() {
    // Cleared first so that no failure path below leaves stale properties for propertiesChanged to
    // merge into.
    m_properties.clear();
    const QString service = QString::fromLatin1(kStatusBusService);
    // A name with no owner, or no bus at all, is not an error: the kernel's reading is written
    // without any message.
    if (!m_bus.isConnected() || !m_bus.interface()->isServiceRegistered(service).value()) {
        write(kernelReadings());
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(service, QString::fromLatin1(kStatusBusPath),
                                                       QStringLiteral("org.freedesktop.DBus.Properties"),
                                                       QStringLiteral("GetAll"));
    call << QString::fromLatin1(kStatusBusInterface);
    // Waits at most 5000 ms; a timeout comes back as an error reply and takes the error path.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, 5000);
    std::optional<StatusReadings> readings;
    QString problem;
    if (reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1) {
        m_properties = qdbus_cast<QVariantMap>(reply.arguments().constFirst());
        readings = statusReadingsFromProperties(m_properties);
        if (!readings)
            problem = QString::fromStdString(translatedText(kUnreadable));
    } else {
        // A reply of the right type but with the wrong number of arguments has no error name, so
        // it is reported as "no answer".
        problem = reply.errorName().isEmpty() ? QStringLiteral("no answer") : reply.errorName();
    }
    if (!readings) {
        m_properties.clear();
        sayOnStandardError(fillTemplate(translatedText(kNotVoltaro), {kStatusBusService, problem.toStdString()}));
        readings = kernelReadings();
    }
    write(*readings);
}

void QtStatusFollower::write(const StatusReadings& readings) {
    if (m_closed)
        return;
    std::string line = m_options.line(readings);
    // Identical lines are skipped, for example a PowerWatts change the template does not show.
    // Because m_lastLine starts empty, the first line is always written, even when it is empty.
    if (line == m_lastLine)
        return;
    // m_lastLine is not updated on failure; m_closed blocks every later write.
    if (!writeLine(line)) {
        m_closed = true;
        emit outputClosed();
        return;
    }
    m_lastLine = std::move(line);
}

void QtStatusFollower::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
    // Changes of a peer we could not read are not merged into nothing.
    if (interface != QLatin1String(kStatusBusInterface) || m_properties.isEmpty())
        return;
    // The merge works on a copy, so a delta that makes the map unreadable is dropped and the last
    // readable map is kept.
    QVariantMap properties = m_properties;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it)
        properties.insert(it.key(), it.value());
    if (const std::optional<StatusReadings> readings = statusReadingsFromProperties(properties)) {
        m_properties = std::move(properties);
        write(*readings);
    }
}

// Any owner change, whether a start, an end or a handover, triggers a reread; with no owner now,
// the kernel's reading is written.
void QtStatusFollower::ownerChanged(const QString&, const QString&, const QString&) {
    readAndWrite();
}

} // namespace voltaro
