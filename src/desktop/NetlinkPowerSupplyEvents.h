#pragma once

#include "linux/NetlinkUeventSocket.h"

#include <QObject>
#include <QSocketNotifier>

#include <functional>
#include <memory>
#include <string>

namespace voltaro {

// The kernel's power-supply messages on the Qt event loop: the socket sits in the loop's poll
// set, so nothing runs until the kernel writes to it. Each time it is readable the waiting
// datagrams are read; when one was a power-supply message of the kernel (or the kernel dropped
// messages for want of room, which may have been such), `messagesArrived` is called once.
class NetlinkPowerSupplyEvents final : public QObject {
    Q_OBJECT

public:
    NetlinkPowerSupplyEvents(NetlinkUeventSocket socket, std::function<void()> messagesArrived);

    // The kernel's socket, or, with $VOLTARO_POWER_EVENT_SOCKET set, a local socket at that
    // path that this user's programs write kernel messages to (tests, benchmarks). Null when
    // the socket cannot be opened, with the reason in `error`.
    static std::unique_ptr<NetlinkPowerSupplyEvents> listen(std::function<void()> messagesArrived, std::string& error);

    const NetlinkUeventSocket& socket() const { return m_socket; }

private:
    void readable();

    NetlinkUeventSocket m_socket;
    QSocketNotifier m_notifier;
    std::function<void()> m_messagesArrived;
};

} // namespace voltaro
