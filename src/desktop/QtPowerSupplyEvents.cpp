/*
 * Opens a uevent socket (the kernel's, or the local path in $VOLTARO_POWER_EVENT_SOCKET) and
 * watches its descriptor with a QSocketNotifier on the event loop. On each readable event the
 * socket is drained, and the callback runs once when messages were accepted or some were lost.
 */
#include "QtPowerSupplyEvents.h"

#include <cstdlib>

namespace voltaro {

// m_socket is declared before m_notifier and moved in first, so the notifier watches the moved
// socket's descriptor.
QtPowerSupplyEvents::QtPowerSupplyEvents(NetlinkUeventSocket socket, std::function<void()> messagesArrived)
    : m_socket(std::move(socket)), m_notifier(m_socket.descriptor(), QSocketNotifier::Read),
      m_messagesArrived(std::move(messagesArrived)) {
    QObject::connect(&m_notifier, &QSocketNotifier::activated, this, &QtPowerSupplyEvents::readable);
}

std::unique_ptr<QtPowerSupplyEvents> QtPowerSupplyEvents::listen(std::function<void()> messagesArrived,
                                                                 std::string& error) {
    const char* localPath = std::getenv("VOLTARO_POWER_EVENT_SOCKET");
    // An empty value counts as unset: the kernel socket is used.
    NetlinkUeventSocket socket = localPath != nullptr && *localPath != '\0'
                                     ? NetlinkUeventSocket::openLocal(localPath, error)
                                     : NetlinkUeventSocket::openKernel(error);
    if (!socket.isValid())
        return nullptr;
    return std::make_unique<QtPowerSupplyEvents>(std::move(socket), std::move(messagesArrived));
}

void QtPowerSupplyEvents::readable() {
    const UeventDrain drained = m_socket.drain();
    // One callback per readable event, not per message; an overrun counts because lost messages
    // may have been power-supply ones.
    if (drained.accepted > 0 || drained.overrun)
        m_messagesArrived();
}

} // namespace voltaro
