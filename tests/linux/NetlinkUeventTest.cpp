/*
 * Tests the reading of kernel uevents about power supplies. parsePowerSupplyUevent takes one
 * datagram: a header of action@devpath, then key=value fields that each end in a NUL. It returns
 * the action, device path and supply name only when the whole message is well formed, fits in
 * kMaxUeventBytes and comes from the power_supply subsystem. NetlinkUeventSocket wraps a
 * descriptor, checks each datagram's sender, parses it, and counts what it accepted and refused in
 * each drain. The socket tests use a local datagram pair, a real kernel netlink socket where the
 * system allows one, and a socket file made by openLocal.
 */
#include "linux/NetlinkUeventParser.h"
#include "linux/NetlinkUeventSocket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>

#include <linux/netlink.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace voltaro {
namespace {

using namespace std::string_literals;

// --- Messages as the kernel writes them ---------------------------------------------------

const std::string kAcPath = "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0A08:00/device:00/PNP0C09:00/ACPI0003:00/"
                            "power_supply/AC";
const std::string kBatteryPath = "/devices/LNXSYSTM:00/LNXSYBUS:00/PNP0C0A:00/power_supply/BAT0";

// "action@devpath\0" and then each field with its NUL.
std::string message(const std::string& header, std::initializer_list<std::string> fields) {
    // The header and each field end in their own NUL, as the kernel lays them out.
    std::string bytes = header + '\0';
    for (const std::string& field : fields)
        bytes += field + '\0';
    return bytes;
}

// A charger pulled: the message the ACPI AC driver sends.
const std::string kAcUnplugged =
    message("change@" + kAcPath, {"ACTION=change", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply",
                                  "POWER_SUPPLY_NAME=AC", "POWER_SUPPLY_TYPE=Mains", "POWER_SUPPLY_ONLINE=0",
                                  "SEQNUM=4563"});
// What the parser should return for kAcUnplugged: the action, the device path and the supply's
// name.
const PowerSupplyUevent kAcUnpluggedEvent{"change", kAcPath, "AC"};

const std::string kBatteryChange = message(
    "change@" + kBatteryPath,
    {"ACTION=change", "DEVPATH=" + kBatteryPath, "SUBSYSTEM=power_supply", "POWER_SUPPLY_NAME=BAT0",
     "POWER_SUPPLY_TYPE=Battery", "POWER_SUPPLY_STATUS=Discharging", "POWER_SUPPLY_PRESENT=1",
     "POWER_SUPPLY_TECHNOLOGY=Li-ion", "POWER_SUPPLY_CYCLE_COUNT=412", "POWER_SUPPLY_VOLTAGE_NOW=12000000",
     "POWER_SUPPLY_POWER_NOW=9800000", "POWER_SUPPLY_ENERGY_FULL_DESIGN=57000000",
     "POWER_SUPPLY_ENERGY_FULL=49590000", "POWER_SUPPLY_ENERGY_NOW=40000000", "POWER_SUPPLY_CAPACITY=80",
     "POWER_SUPPLY_MODEL_NAME=5B10W13975", "SEQNUM=4570"});

// A USB keyboard plugged in: another subsystem.
const std::string kUsbAdd =
    message("add@/devices/pci0000:00/0000:00:14.0/usb1/1-2",
            {"ACTION=add", "DEVPATH=/devices/pci0000:00/0000:00:14.0/usb1/1-2", "SUBSYSTEM=usb",
             "DEVTYPE=usb_device", "PRODUCT=46d/c31c/6400", "SEQNUM=4571"});

// The same message as the udev daemon passes it on: its own header, then binary fields.
const std::string kLibudevMessage = "libudev\0\xfe\xed\xca\xfe\x28\0\0\0"s + kAcUnplugged;

// A message that fills the limit exactly, through a long field of its own.
std::string fullMessage() {
    const std::string pad = "POWER_SUPPLY_MODEL_NAME=";
    // The padding length makes the total exactly kMaxUeventBytes: the message, then the padding
    // key, then the x's, then the closing NUL.
    return kAcUnplugged + pad + std::string(kMaxUeventBytes - kAcUnplugged.size() - pad.size() - 1, 'x') + '\0';
}

// --- The parser ---------------------------------------------------------------------------

TEST(NetlinkUeventParserTest, TakesOnlyWholeWellFormedPowerSupplyMessages) {
    const std::string full = fullMessage();
    ASSERT_EQ(full.size(), kMaxUeventBytes);

    struct Case {
        const char* name;
        std::string bytes;
        std::optional<PowerSupplyUevent> event;
    };
    // "One byte over" swaps the final NUL for 'y' and adds a NUL, giving kMaxUeventBytes + 1
    // bytes; "cut short in a field" drops the last 5 bytes, so the final field has no closing NUL;
    // a supply added without POWER_SUPPLY_NAME is still taken, with an empty name.
    const Case cases[] = {
        {"charger pulled", kAcUnplugged, kAcUnpluggedEvent},
        {"battery change", kBatteryChange, PowerSupplyUevent{"change", kBatteryPath, "BAT0"}},
        {"a supply added, without a name",
         message("add@/devices/usbc/power_supply/ucsi-source-psy-1",
                 {"ACTION=add", "DEVPATH=/devices/usbc/power_supply/ucsi-source-psy-1", "SUBSYSTEM=power_supply"}),
         PowerSupplyUevent{"add", "/devices/usbc/power_supply/ucsi-source-psy-1", ""}},
        {"exactly the limit", full, kAcUnpluggedEvent},
        {"one byte over the limit", full.substr(0, full.size() - 1) + "y\0"s, std::nullopt},
        {"another subsystem", kUsbAdd, std::nullopt},
        {"the udev daemon's format", kLibudevMessage, std::nullopt},
        {"cut short in a field", kAcUnplugged.substr(0, kAcUnplugged.size() - 5), std::nullopt},
        {"cut short after the header", message("change@" + kAcPath, {}), std::nullopt},
        {"empty", "", std::nullopt},
        {"a lone NUL", "\0"s, std::nullopt},
        {"garbage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0"s, std::nullopt},
        {"no subsystem", message("change@" + kAcPath, {"ACTION=change", "DEVPATH=" + kAcPath}), std::nullopt},
        {"action differs from the header",
         message("change@" + kAcPath, {"ACTION=add", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply"}),
         std::nullopt},
        {"path differs from the header",
         message("change@" + kAcPath, {"ACTION=change", "DEVPATH=/devices/other", "SUBSYSTEM=power_supply"}),
         std::nullopt},
        {"subsystem twice, the second another",
         message("change@" + kAcPath,
                 {"ACTION=change", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply", "SUBSYSTEM=usb"}),
         std::nullopt},
        {"a field without '='",
         message("change@" + kAcPath, {"ACTION=change", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply", "ONLINE"}),
         std::nullopt},
        {"an empty field",
         message("change@" + kAcPath, {"ACTION=change", "", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply"}),
         std::nullopt},
        {"an empty key",
         message("change@" + kAcPath, {"ACTION=change", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply", "=1"}),
         std::nullopt},
        {"an unknown action",
         message("explode@" + kAcPath, {"ACTION=explode", "DEVPATH=" + kAcPath, "SUBSYSTEM=power_supply"}),
         std::nullopt},
        {"a relative device path",
         message("change@devices/AC", {"ACTION=change", "DEVPATH=devices/AC", "SUBSYSTEM=power_supply"}),
         std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parsePowerSupplyUevent(c.bytes), c.event) << c.name;
}

TEST(NetlinkUeventParserTest, EveryFuzzSeedReadsWithoutHarm) {
    // Inputs that once troubled the parser stay here; each reads as a message or as none.
    int seeds = 0;
    // VOLTARO_TEST_DATA_DIR is a string literal joined to the folder name at compile time.
    for (const auto& entry : std::filesystem::directory_iterator(VOLTARO_TEST_DATA_DIR "/fuzz-seeds/uevent")) {
        std::ifstream file(entry.path(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
        const std::optional<PowerSupplyUevent> event = parsePowerSupplyUevent(bytes);
        if (event) {
            // Any message the parser accepts must carry a device path.
            EXPECT_FALSE(event->devicePath.empty()) << entry.path();
        }
        ++seeds;
    }
    // Keeps an empty seed folder from passing with no checks.
    EXPECT_GT(seeds, 0);
}

// --- The socket ---------------------------------------------------------------------------

// A datagram socket pair: the first end is the listener's, the second the sender's.
struct SocketPair {
    SocketPair() {
        int fds[2];
        // Nonblocking, so a drain on an empty socket returns instead of waiting; if the pair
        // cannot be made, both ends stay invalid.
        if (::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds) == 0) {
            listener = FileDescriptor(fds[0]);
            sender = FileDescriptor(fds[1]);
        }
    }
    void send(const std::string& bytes) const {
        // Each datagram must go out whole for the counts below to hold.
        ASSERT_EQ(::send(sender.get(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    }
    FileDescriptor listener;
    FileDescriptor sender;
};

// The sender these tests expect: not the kernel, with this process's user id, which is who sends
// over the pair.
const UeventSender kThisUser{false, ::getuid()};

TEST(NetlinkUeventSocketTest, TakesThePowerSupplyMessagesOfItsSenderAndIgnoresTheRest) {
    SocketPair pair;
    ASSERT_TRUE(pair.sender.isValid());
    NetlinkUeventSocket socket(std::move(pair.listener), kThisUser);
    ASSERT_TRUE(socket.isValid());
    pair.send(kUsbAdd);
    pair.send(kAcUnplugged);
    pair.send("\x01\x02garbage");
    pair.send(kLibudevMessage);
    // Oversized: it arrives cut short at the limit, where it would read as a whole message.
    pair.send(fullMessage() + "POWER_SUPPLY_ONLINE=1"s + '\0');
    pair.send(kBatteryChange);
    std::vector<PowerSupplyUevent> messages;
    const UeventDrain drained = socket.drain(&messages);
    // Only the AC and battery messages pass; the USB one, the garbage, the udev daemon's and the
    // oversized one are the four refused, and nothing was dropped, so overrun stays false.
    EXPECT_EQ(drained.accepted, 2u);
    EXPECT_EQ(drained.refused, 4u);
    EXPECT_FALSE(drained.overrun);
    EXPECT_EQ(messages, (std::vector<PowerSupplyUevent>{kAcUnpluggedEvent, {"change", kBatteryPath, "BAT0"}}));
    // Nothing waits now: a drain finds nothing and does not block.
    const UeventDrain empty = socket.drain();
    EXPECT_EQ(empty.accepted + empty.refused, 0u);
}

TEST(NetlinkUeventSocketTest, RefusesSendersThatAreNotTheTrustedOne) {
    struct Case {
        const char* name;
        UeventSender sender;
    };
    const Case cases[] = {
        // A local socket has no netlink address, let alone the kernel's port 0.
        {"not the kernel", UeventSender::kernel()},
        {"another user", UeventSender{false, ::getuid() + 1}},
    };
    for (const Case& c : cases) {
        SocketPair pair;
        // Each case's socket expects a sender the local pair cannot match, so its one message is
        // refused.
        NetlinkUeventSocket socket(std::move(pair.listener), c.sender);
        pair.send(kAcUnplugged);
        const UeventDrain drained = socket.drain();
        EXPECT_EQ(drained.accepted, 0u) << c.name;
        EXPECT_EQ(drained.refused, 1u) << c.name;
    }
}

TEST(NetlinkUeventSocketTest, ADrainReadsABoundedNumberAndLeavesTheRestForTheNext) {
    SocketPair pair;
    NetlinkUeventSocket socket(std::move(pair.listener), kThisUser);
    const std::size_t sent = NetlinkUeventSocket::kMaxDatagramsPerDrain + 6;
    for (std::size_t i = 0; i < sent; ++i)
        pair.send(kAcUnplugged);
    // The first drain stops at kMaxDatagramsPerDrain, and the 6 left stay queued for the second.
    EXPECT_EQ(socket.drain().accepted, NetlinkUeventSocket::kMaxDatagramsPerDrain);
    EXPECT_EQ(socket.drain().accepted, 6u);
}

TEST(NetlinkUeventSocketTest, AProcessPosingAsTheKernelOnItsSocketIsRefused) {
    std::string error;
    // Opening can fail where kernel uevents cannot be received, and the test is skipped then.
    NetlinkUeventSocket socket = NetlinkUeventSocket::openKernel(error);
    if (!socket.isValid())
        GTEST_SKIP() << "no kernel uevent socket here: " << error;
    sockaddr_nl own{};
    socklen_t length = sizeof own;
    // The socket's own netlink port id, which the forged send targets.
    ASSERT_EQ(::getsockname(socket.descriptor(), reinterpret_cast<sockaddr*>(&own), &length), 0);

    // Any process may send to a netlink socket's port, with a kernel message's very bytes
    // and, as root, as user 0; only its port id gives it away.
    const FileDescriptor forger(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_KOBJECT_UEVENT));
    ASSERT_TRUE(forger.isValid());
    sockaddr_nl target{};
    target.nl_family = AF_NETLINK;
    target.nl_pid = own.nl_pid;
    if (::sendto(forger.get(), kAcUnplugged.data(), kAcUnplugged.size(), 0, reinterpret_cast<sockaddr*>(&target),
                 sizeof target) < 0)
        GTEST_SKIP() << "this kernel lets no process send to the socket: " << std::strerror(errno);
    // The kernel's own messages about other devices may arrive too; none of them is ours.
    std::vector<PowerSupplyUevent> messages;
    UeventDrain drained;
    // The forged datagram arrives asynchronously, so drains are retried up to 100 times, 1 ms
    // apart, until one refuses something.
    for (int attempt = 0; attempt < 100 && drained.refused == 0; ++attempt) {
        drained = socket.drain(&messages);
        if (drained.refused == 0)
            ::usleep(1000);
    }
    EXPECT_GE(drained.refused, 1u);
    for (const PowerSupplyUevent& message : messages)
        EXPECT_NE(message, kAcUnpluggedEvent);
}

TEST(NetlinkUeventSocketTest, ALocalStandInIsPrivateReplacesAStaleSocketAndLeavesOtherFilesAlone) {
    // The process id in the folder name keeps concurrent runs apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("voltaro-uevent-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "events").string();
    std::string error;
    {
        // Closing this socket leaves its file at the path, and the next open must replace it.
        NetlinkUeventSocket stale = NetlinkUeventSocket::openLocal(path, error);
        ASSERT_TRUE(stale.isValid()) << error;
    }
    NetlinkUeventSocket socket = NetlinkUeventSocket::openLocal(path, error);
    ASSERT_TRUE(socket.isValid()) << "a socket file left behind blocks the next: " << error;
    struct stat status {};
    ASSERT_EQ(::lstat(path.c_str(), &status), 0);
    // The socket file must give no permissions to group or others.
    EXPECT_EQ(status.st_mode & 0077, 0u) << "others may write to the socket";

    const FileDescriptor sender(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The zeroed address and a copy of at most one byte less than the buffer leave a closing NUL.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_GT(::sendto(sender.get(), kAcUnplugged.data(), kAcUnplugged.size(), 0,
                       reinterpret_cast<sockaddr*>(&address), sizeof address),
              0);
    // A message sent to the path by the same user is accepted.
    EXPECT_EQ(socket.drain().accepted, 1u);

    const std::string plainFile = (folder / "file").string();
    std::ofstream(plainFile) << "keep";
    // openLocal refuses a path held by a regular file and leaves that file in place.
    EXPECT_FALSE(NetlinkUeventSocket::openLocal(plainFile, error).isValid());
    EXPECT_TRUE(std::filesystem::is_regular_file(plainFile));
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace voltaro
