#pragma once

#include "system/FileDescriptor.h"
#include "NetlinkUeventParser.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include <sys/types.h>

namespace voltaro {

// Whose datagrams a uevent socket takes. Anybody may send a datagram to a netlink socket's
// port; only the kernel's own messages (port id 0 in the sender's address) are about the
// machine's power supplies. The user is the one the kernel vouches for (SCM_CREDENTIALS).
struct UeventSender {
    bool kernelPortOnly = true;
    uid_t uid = 0;

    static UeventSender kernel() { return {true, 0}; }
};

// What one drain of a socket found.
struct UeventDrain {
    std::size_t accepted = 0; // power-supply messages of the trusted sender
    std::size_t refused = 0;  // datagrams ignored: another sender, subsystem, or no message at all
    // The receive queue overflowed and the kernel dropped messages: whatever they said is unknown.
    bool overrun = false;
};

// The kernel's uevent messages about power supplies, read without blocking from a datagram
// socket: the kernel's NETLINK_KOBJECT_UEVENT socket, or a local socket standing in for it.
class NetlinkUeventSocket {
public:
    // At most this many datagrams per drain, so a flood cannot hold the event loop; the
    // socket stays readable and the rest is read at the next drain.
    static constexpr std::size_t kMaxDatagramsPerDrain = 64;

    // The kernel's uevent socket, bound to its multicast group; invalid when it cannot be
    // opened (a sandbox, a container), with the reason in `error`.
    static NetlinkUeventSocket openKernel(std::string& error);
    // A local datagram socket bound at `path` (replacing a stale one), readable and writable
    // by this user only, taking datagrams of this user: a stand-in for the kernel's socket
    // that tests and benchmarks write messages to.
    static NetlinkUeventSocket openLocal(const std::string& path, std::string& error);

    // Takes over a datagram socket (a socket pair in tests) and asks it for the senders'
    // credentials.
    NetlinkUeventSocket(FileDescriptor socket, UeventSender sender);

    bool isValid() const { return m_socket.isValid(); }
    int descriptor() const { return m_socket.get(); }

    // Reads the datagrams waiting. The accepted messages are appended to `messages` when given.
    UeventDrain drain(std::vector<PowerSupplyUevent>* messages = nullptr);

private:
    enum class Receive { Datagram, Refused, Overrun, Empty };
    Receive receiveOne(std::vector<PowerSupplyUevent>* messages);

    FileDescriptor m_socket;
    UeventSender m_sender;
    std::unique_ptr<char[]> m_buffer;
};

} // namespace voltaro
