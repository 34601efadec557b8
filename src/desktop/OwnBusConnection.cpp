/*
 * Opens a separately named D-Bus connection, to the system bus or to a given address, and closes
 * it by that name when the owner goes. callForRefusal sends one asynchronous call and reduces the
 * answer to nothing for a reply, or to the peer's error text, handed to a callback on the context
 * object's thread.
 */
#include "OwnBusConnection.h"

#include <QDBusPendingCallWatcher>

namespace voltaro {

namespace {

QString uniqueName(const char* purpose) {
    // One counter for every purpose in the process: the first "power-profiles" connection is
    // "voltaro-power-profiles-1", and the next connection of any purpose gets 2.
    static int count = 0;
    return QStringLiteral("voltaro-%1-%2").arg(QLatin1String(purpose)).arg(++count);
}

} // namespace

// m_name is declared before m_connection, so it is already set when connectToBus uses it. An empty
// address selects the system bus.
OwnBusConnection::OwnBusConnection(const QString& busAddress, const char* purpose)
    : m_name(uniqueName(purpose)),
      m_connection(busAddress.isEmpty() ? QDBusConnection::connectToBus(QDBusConnection::SystemBus, m_name)
                                        : QDBusConnection::connectToBus(busAddress, m_name)) {}

OwnBusConnection::~OwnBusConnection() {
    QDBusConnection::disconnectFromBus(m_name);
}

void OwnBusConnection::callForRefusal(const QDBusMessage& call, int timeoutMs, QObject* context,
                                      std::function<void(const std::optional<std::string>& refusal)> done) {
    // The watcher is a child of `context`, and the lambda is connected with `context` as receiver,
    // so neither outlives it.
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(call, timeoutMs), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [done = std::move(done)](QDBusPendingCallWatcher* finished) {
                         // deleteLater, not delete: the watcher is still emitting `finished` here.
                         finished->deleteLater();
                         const QDBusMessage reply = finished->reply();
                         if (reply.type() == QDBusMessage::ReplyMessage)
                             return done(std::nullopt);
                         // The error's message is preferred; when it is empty (as with some
                         // timeouts), the error's name stands in.
                         const QString message =
                             reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
                         done(message.toStdString());
                     });
}

} // namespace voltaro
