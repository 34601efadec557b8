/*
 * Opens and reads a datagram socket that carries kernel power-supply uevents: either the kernel's
 * netlink socket or a local Unix socket. Both open functions hand the descriptor to the
 * constructor, which turns on SO_PASSCRED and allocates the receive buffer; a socket that fails
 * this is invalid. drain calls receiveOne until the queue is empty or the per-drain cap is
 * reached. receiveOne keeps a datagram only if it arrived whole, came from the expected port and
 * user, and parses as a power-supply message.
 */
#include "NetlinkUeventSocket.h"

#include <cerrno>
#include <cstring>
#include <string_view>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace voltaro {

namespace {

// The kernel's multicast group of uevent messages (the udev daemon sends its own on group 2).
constexpr unsigned kKernelUeventGroup = 1;

std::string describeErrno(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool passCredentials(int fd) {
    const int on = 1;
    return ::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on) == 0;
}

} // namespace

NetlinkUeventSocket NetlinkUeventSocket::openKernel(std::string& error) {
    FileDescriptor fd(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT));
    if (!fd.isValid()) {
        error = describeErrno("socket");
        return NetlinkUeventSocket(FileDescriptor(), UeventSender::kernel());
    }
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = kKernelUeventGroup;
    if (::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = describeErrno("bind");
        return NetlinkUeventSocket(FileDescriptor(), UeventSender::kernel());
    }
    NetlinkUeventSocket socket(std::move(fd), UeventSender::kernel());
    // An invalid socket after a successful bind means the constructor could not turn on
    // SO_PASSCRED.
    if (!socket.isValid())
        error = describeErrno("SO_PASSCRED");
    return socket;
}

NetlinkUeventSocket NetlinkUeventSocket::openLocal(const std::string& path, std::string& error) {
    const UeventSender sameUser{false, ::getuid()};
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path needs room for a closing NUL, so a path of exactly sizeof sun_path bytes is
    // refused; address was zeroed, so the memcpy leaves that NUL in place.
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        error = "the socket path is empty or too long";
        return NetlinkUeventSocket(FileDescriptor(), sameUser);
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    FileDescriptor fd(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd.isValid()) {
        error = describeErrno("socket");
        return NetlinkUeventSocket(FileDescriptor(), sameUser);
    }
    // A socket file left by an earlier run is replaced; anything else at the path stays and
    // the bind fails.
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0 && S_ISSOCK(existing.st_mode))
        ::unlink(path.c_str());
    // The 0077 mask makes bind create the socket file with no group or other permissions; it is
    // restored at once because umask is process-wide.
    const mode_t previousMask = ::umask(0077);
    const int bound = ::bind(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(previousMask);
    if (bound != 0) {
        error = describeErrno("bind");
        return NetlinkUeventSocket(FileDescriptor(), sameUser);
    }
    NetlinkUeventSocket socket(std::move(fd), sameUser);
    if (!socket.isValid())
        error = describeErrno("SO_PASSCRED");
    return socket;
}

NetlinkUeventSocket::NetlinkUeventSocket(FileDescriptor socket, UeventSender sender)
    : m_socket(std::move(socket)), m_sender(sender) {
    // Without the senders' credentials no datagram could be trusted: such a socket is none.
    if (m_socket.isValid() && !passCredentials(m_socket.get()))
        m_socket = FileDescriptor();
    if (m_socket.isValid())
        m_buffer = std::make_unique<char[]>(kMaxUeventBytes);
}

UeventDrain NetlinkUeventSocket::drain(std::vector<PowerSupplyUevent>* messages) {
    UeventDrain result;
    if (!isValid())
        return result;
    // Every receive counts toward the cap, refused ones and overruns included, so a drain reads at
    // most kMaxDatagramsPerDrain times whatever the datagrams hold.
    for (std::size_t count = 0; count < kMaxDatagramsPerDrain; ++count) {
        const Receive received = receiveOne(messages);
        if (received == Receive::Empty)
            break;
        if (received == Receive::Datagram)
            ++result.accepted;
        else if (received == Receive::Refused)
            ++result.refused;
        else
            result.overrun = true;
    }
    return result;
}

NetlinkUeventSocket::Receive NetlinkUeventSocket::receiveOne(std::vector<PowerSupplyUevent>* messages) {
    iovec data{m_buffer.get(), kMaxUeventBytes};
    sockaddr_storage sender{};
    // Room for exactly one SCM_CREDENTIALS message, aligned for cmsghdr; anything more sets
    // MSG_CTRUNC and the datagram is refused below.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred))];
    msghdr message{};
    message.msg_name = &sender;
    message.msg_namelen = sizeof sender;
    message.msg_iov = &data;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;

    ssize_t length;
    // Each read is non-blocking; a read interrupted by a signal is retried.
    do
        length = ::recvmsg(m_socket.get(), &message, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    while (length < 0 && errno == EINTR);
    if (length < 0)
        return errno == ENOBUFS ? Receive::Overrun : Receive::Empty;

    // A datagram longer than the buffer arrives cut short: not a kernel message.
    if ((message.msg_flags & (MSG_TRUNC | MSG_CTRUNC)) != 0)
        return Receive::Refused;
    if (m_sender.kernelPortOnly) {
        const auto* netlink = reinterpret_cast<const sockaddr_nl*>(&sender);
        // The length is checked first, so nl_family and nl_pid are read only from a full netlink
        // address.
        if (message.msg_namelen < sizeof(sockaddr_nl) || netlink->nl_family != AF_NETLINK || netlink->nl_pid != 0)
            return Receive::Refused;
    }
    bool fromUser = false;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header != nullptr; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_CREDENTIALS &&
            header->cmsg_len == CMSG_LEN(sizeof(ucred))) {
            ucred credentials{};
            std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
            // The last credentials header decides; without one, fromUser stays false and the
            // datagram is refused. For the kernel socket the uid must be 0.
            fromUser = credentials.uid == m_sender.uid;
        }
    }
    if (!fromUser)
        return Receive::Refused;

    std::optional<PowerSupplyUevent> uevent =
        parsePowerSupplyUevent(std::string_view(m_buffer.get(), static_cast<std::size_t>(length)));
    if (!uevent)
        return Receive::Refused;
    // messages may be null; the datagram still counts as accepted.
    if (messages != nullptr)
        messages->push_back(std::move(*uevent));
    return Receive::Datagram;
}

} // namespace voltaro
