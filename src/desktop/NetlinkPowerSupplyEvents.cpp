/*
 * Opens a uevent socket (the kernel's, or a local one named by $VOLTARO_POWER_EVENT_SOCKET) and
 * puts its descriptor in a QSocketNotifier on the Qt event loop. Each readable event drains the
 * socket, and the callback runs once when the drain found messages or an overrun.
 */
#include "NetlinkPowerSupplyEvents.h"

#include <cstdlib>

namespace voltaro {

// m_notifier is built from m_socket's descriptor, so m_socket must be declared before m_notifier
// and moved in first.
NetlinkPowerSupplyEvents::NetlinkPowerSupplyEvents(NetlinkUeventSocket socket, std::function<void()> messagesArrived)
    : m_socket(std::move(socket)), m_notifier(m_socket.descriptor(), QSocketNotifier::Read),
      m_messagesArrived(std::move(messagesArrived)) {
    QObject::connect(&m_notifier, &QSocketNotifier::activated, this, &NetlinkPowerSupplyEvents::readable);
}

std::unique_ptr<NetlinkPowerSupplyEvents> NetlinkPowerSupplyEvents::listen(std::function<void()> messagesArrived,
                                                                 std::string& error) {
    const char* localPath = std::getenv("VOLTARO_POWER_EVENT_SOCKET");
    // An empty variable counts as unset, so the kernel socket is opened.
    NetlinkUeventSocket socket = localPath != nullptr && *localPath != '\0'
                                     ? NetlinkUeventSocket::openLocal(localPath, error)
                                     : NetlinkUeventSocket::openKernel(error);
    if (!socket.isValid())
        return nullptr;
    return std::make_unique<NetlinkPowerSupplyEvents>(std::move(socket), std::move(messagesArrived));
}

void NetlinkPowerSupplyEvents::readable() {
    const UeventDrain drained = m_socket.drain();
    // One call per readable event, however many messages were drained; an overrun counts too,
    // since the lost messages may have been power-supply ones.
    if (drained.accepted > 0 || drained.overrun)
        m_messagesArrived();
}

} // namespace voltaro
