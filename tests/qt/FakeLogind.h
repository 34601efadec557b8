#pragma once

#include "PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>

#include <climits>
#include <string>
#include <vector>

#include <unistd.h>

// python3-dbusmock's logind template on a private bus, standing in for systemd-logind. Its
// Inhibit hands out one end of a pipe and lists the inhibitor until every copy of that end is
// closed, so ListInhibitors shows exactly what logind would honour.

namespace voltaro {

inline const QString kLogind = QStringLiteral("org.freedesktop.login1");
inline const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");

struct Inhibitor {
    QString what, who, mode;
};

// The mock logind on a private bus, and a connection of the test's own to drive it.
class FakeLogind {
public:
    explicit FakeLogind(const QString& busAddress)
        : m_mock(busAddress, kLogind, kLogindPath, QStringLiteral("logind"), true) {}

    bool start() { return m_mock.start(); }
    void stop() { m_mock.stop(); }
    bool onBus() { return m_mock.onBus(); }

    // PrepareForSleep with any signature, as logind (or something pretending) would send it.
    bool emitSignal(const QString& signature, const QVariantList& arguments) {
        QVariantList wrapped;
        for (const QVariant& argument : arguments)
            wrapped << QVariant::fromValue(QDBusVariant(argument));
        return call(QStringLiteral("EmitSignal"), {QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"), signature, wrapped});
    }
    bool prepareForSleep(bool start) { return emitSignal(QStringLiteral("b"), {start}); }

    // Replaces Inhibit by a method that runs `code` (Python) and answers with `outSignature`.
    bool replaceInhibit(const QString& outSignature, const QString& code) {
        return call(QStringLiteral("AddMethod"),
                    {QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("Inhibit"),
                     QStringLiteral("ssss"), outSignature, code});
    }

    std::vector<Inhibitor> inhibitors() {
        QDBusMessage reply = m_mock.bus().call(QDBusMessage::createMethodCall(
            kLogind, kLogindPath, QStringLiteral("org.freedesktop.login1.Manager"),
            QStringLiteral("ListInhibitors")));
        std::vector<Inhibitor> result;
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
            return result;
        const QDBusArgument list = reply.arguments().front().value<QDBusArgument>();
        list.beginArray();
        while (!list.atEnd()) {
            Inhibitor inhibitor;
            QString why;
            uint uid = 0, pid = 0;
            list.beginStructure();
            list >> inhibitor.what >> inhibitor.who >> why >> inhibitor.mode >> uid >> pid;
            list.endStructure();
            result.push_back(inhibitor);
        }
        list.endArray();
        return result;
    }
    // Voltaro's inhibitors of `what` in `mode` that logind would honour; by default the sleep
    // delay inhibitors it would wait for.
    int heldByVoltaro(const QString& what = QStringLiteral("sleep"), const QString& mode = QStringLiteral("delay")) {
        int count = 0;
        for (const Inhibitor& inhibitor : inhibitors())
            if (inhibitor.who == QStringLiteral("Voltaro") && inhibitor.what == what && inhibitor.mode == mode)
                ++count;
        return count;
    }

private:
    bool call(const QString& method, const QVariantList& arguments) {
        return m_mock.mockCall(method, arguments).type() == QDBusMessage::ReplyMessage;
    }

    DbusMockService m_mock;
};

// What descriptor `fd` of this process refers to ("pipe:[1234]"), empty when it is closed.
inline std::string descriptorTarget(int fd) {
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// How many of this process's descriptors refer to `target`.
inline int descriptorsOpenOn(const std::string& target) {
    int count = 0;
    for (const QString& name : QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System))
        if (descriptorTarget(name.toInt()) == target)
            ++count;
    return count;
}

} // namespace voltaro
