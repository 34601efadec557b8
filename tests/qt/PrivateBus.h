/*
 * Runs a dbus-daemon and python3-dbusmock templates as child processes for tests. PrivateBus
 * starts the daemon and reads the bus address it prints. DbusMockService takes that address, opens
 * its own named connection to it, and launches the mock with the matching bus variable so the mock
 * registers its service on the private bus. start and stop both spin the event loop until the
 * service name appears or disappears. mockCall is how tests drive the mock and read back the calls
 * it received.
 */
#pragma once

#include "QtTestSupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QVariantList>

#include <gtest/gtest.h>

#include <vector>

namespace voltaro {

// A dbus-daemon of our own, killed with the test.
class PrivateBus {
public:
    bool start() {
        // --print-address=1 writes the bus address to standard output, where it is read as the
        // first line.
        m_daemon.start(
            QStringLiteral("dbus-daemon"),
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        // The address arrives asynchronously, so the event loop runs until a whole line can be
        // read or the deadline passes.
        if (!m_daemon.waitForStarted(5000) || !processEventsUntil([&] { return m_daemon.canReadLine(); }))
            return false;
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
        // An empty address counts as failure.
        return !m_address.isEmpty();
    }
    ~PrivateBus() { kill(); }
    void kill() {
        // Kills the daemon, then waits up to five seconds for it to end.
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
    const QString& address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

// One of python3-dbusmock's templates on a private bus, with a connection of the test's own
// to drive it through the mock's interface and read the calls it received.
class DbusMockService {
public:
    DbusMockService(const QString& busAddress, QString service, QString path, QString templateName,
                    bool systemBus)
        : m_busAddress(busAddress), m_service(std::move(service)), m_path(std::move(path)),
          m_template(std::move(templateName)), m_systemBus(systemBus),
          m_connectionName(QStringLiteral("test-mock-%1").arg(++s_connections)),
          m_bus(QDBusConnection::connectToBus(busAddress, m_connectionName)) {}
    ~DbusMockService() {
        // stop runs before the connection is dropped because it polls onBus through that
        // connection.
        stop();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }

    // `parameters`: the template's parameters as a JSON object ("" for none).
    bool start(const QString& parameters = QString()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The mock connects to the bus named by this variable, so it lands on the private bus
        // instead of the real system or session bus.
        environment.insert(m_systemBus ? QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS")
                                       : QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                           m_busAddress);
        m_mock.setProcessEnvironment(environment);
        // The mock's standard error goes to the test's output; standard output stays with the
        // QProcess.
        m_mock.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList arguments{QStringLiteral("-m"), QStringLiteral("dbusmock"),
                              m_systemBus ? QStringLiteral("--system") : QStringLiteral("--session"),
                              QStringLiteral("--template"), m_template};
        if (!parameters.isEmpty())
            arguments << QStringLiteral("--parameters") << parameters;
        m_mock.start(QStringLiteral("/usr/bin/python3"), arguments);
        // A started process is not enough: start returns true only once the service name is
        // registered, so calls made right after it reach the mock.
        return m_mock.waitForStarted(5000) && processEventsUntil([&] { return onBus(); });
    }
    void stop() {
        if (m_mock.state() == QProcess::NotRunning)
            return;
        m_mock.terminate();
        m_mock.waitForFinished(5000);
        // Waits for the name to leave the bus so a later start on the same name does not find the
        // old instance.
        processEventsUntil([&] { return !onBus(); });
    }
    // A blocking query to the bus daemon; on an error reply, value() yields false.
    bool onBus() { return m_bus.interface()->isServiceRegistered(m_service).value(); }

    // A method of the mock's own interface (AddMethod, EmitSignal, GetCalls, ClearCalls, ...).
    QDBusMessage mockCall(const QString& method, const QVariantList& arguments = {}) {
        QDBusMessage message =
            QDBusMessage::createMethodCall(m_service, m_path, QStringLiteral("org.freedesktop.DBus.Mock"), method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bus.call(message);
        // An error reply fails the current test without ending it, and the reply is still returned
        // so callers can inspect it.
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply;
    }

    // The arguments of each call of `method` that the mock received, oldest first.
    std::vector<QVariantList> methodCalls(const QString& method) {
        const QDBusMessage reply = mockCall(QStringLiteral("GetMethodCalls"), {method});
        std::vector<QVariantList> result;
        // Each element is a (timestamp, arguments) structure; the timestamp is read only to move
        // past it.
        const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            qulonglong timestamp = 0;
            QVariantList arguments;
            list.beginStructure();
            list >> timestamp >> arguments;
            list.endStructure();
            result.push_back(arguments);
        }
        list.endArray();
        return result;
    }

    QDBusConnection& bus() { return m_bus; }

private:
    // Shared by all instances so connection names stay unique within the process.
    static inline int s_connections = 0;
    QString m_busAddress;
    QString m_service;
    QString m_path;
    QString m_template;
    bool m_systemBus;
    QString m_connectionName;
    QDBusConnection m_bus;
    QProcess m_mock;
};

} // namespace voltaro
