#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <string>

namespace voltaro {

// A connection of one's own to the system bus (or to `busAddress` where given, as tests do),
// closed when this goes: the shared system-bus connection would stay for the whole process.
class OwnBusConnection {
public:
    // `purpose` names the connection ("power-profiles"); a number makes each name unique.
    OwnBusConnection(const QString& busAddress, const char* purpose);
    ~OwnBusConnection();
    OwnBusConnection(const OwnBusConnection&) = delete;
    OwnBusConnection& operator=(const OwnBusConnection&) = delete;

    QDBusConnection& operator*() { return m_connection; }
    QDBusConnection* operator->() { return &m_connection; }

    // Sends `call`, asynchronously and given up after `timeoutMs`; `done` gets nothing for a
    // reply, else the refusal in the peer's words. Nothing is told once `context` is gone.
    void callForRefusal(const QDBusMessage& call, int timeoutMs, QObject* context,
                        std::function<void(const std::optional<std::string>& refusal)> done);

private:
    QString m_name;
    QDBusConnection m_connection;
};

} // namespace voltaro
