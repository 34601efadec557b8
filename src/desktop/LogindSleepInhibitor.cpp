/*
 * Holds a logind "block" inhibitor on sleep and idle, on the connection of
 * LogindPowerNotifications, for as long as the caller keeps it. acquire first drops any hold, then
 * asks asynchronously and tells `done` whether a descriptor was obtained. release closes the
 * descriptor. m_request numbers the requests, so an answer that arrives after a release or a newer
 * acquire is dropped without calling `done`.
 */
#include "LogindSleepInhibitor.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusUnixFileDescriptor>

namespace voltaro {

namespace {

QDBusMessage inhibitCall() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"));
    // "block" rather than "delay": sleep and idle are refused while the descriptor is open, not
    // merely postponed.
    call << QStringLiteral("sleep:idle") << QStringLiteral("Voltaro") << QStringLiteral("Kept awake from the tray menu")
         << QStringLiteral("block");
    return call;
}

} // namespace

LogindSleepInhibitor::LogindSleepInhibitor(const LogindPowerNotifications& logind) : m_logind(logind) {}

LogindSleepInhibitor::~LogindSleepInhibitor() = default;

void LogindSleepInhibitor::acquire(Done done) {
    release();
    const QDBusConnection* connection = m_logind.connection();
    if (connection == nullptr || !connection->isConnected())
        return done(false);
    // Taken after acquire's own release: at 2 it becomes 3. A later release makes 4, so the late
    // answer sees 3 ≠ 4 and is ignored.
    const std::uint64_t request = m_request;
    auto* watcher = new QDBusPendingCallWatcher(connection->asyncCall(inhibitCall(), kTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, request, done = std::move(done)](QDBusPendingCallWatcher* finished) {
                finished->deleteLater();
                // A descriptor left in the reply closes with it.
                QDBusMessage reply = finished->reply();
                if (request != m_request)
                    return;
                const QList<QVariant> arguments = reply.arguments();
                if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != 1 ||
                    arguments.front().metaType() != QMetaType::fromType<QDBusUnixFileDescriptor>())
                    return done(false);
                QDBusUnixFileDescriptor descriptor = arguments.front().value<QDBusUnixFileDescriptor>();
                if (!descriptor.isValid())
                    return done(false);
                // Copies of a QDBusUnixFileDescriptor share one descriptor: taking it out leaves
                // ours the only one, so closing it is what ends the hold.
                m_inhibitor = FileDescriptor(descriptor.takeFileDescriptor());
                done(true);
            });
}

void LogindSleepInhibitor::release() {
    ++m_request;
    m_inhibitor = FileDescriptor();
}

} // namespace voltaro
