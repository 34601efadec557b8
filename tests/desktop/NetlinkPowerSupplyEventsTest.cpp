/*
 * Tests that the power-supply event listener calls its callback only for power_supply uevents, and
 * once for each batch of queued datagrams rather than once for each message. The first test hands
 * one end of a socket pair straight to the listener. The second lets listen() bind the Unix
 * datagram socket named by VOLTARO_POWER_EVENT_SOCKET, then points that variable at a path that
 * cannot be bound and checks that the error text names bind.
 */
#include "desktop/NetlinkPowerSupplyEvents.h"

#include "QtTestSupport.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace voltaro {
namespace {

// Builds a uevent in kernel framing: a "change@" header, then KEY=VALUE fields, each ended by a
// NUL byte, so the string holds embedded NULs and its size counts them all.
std::string acMessage() {
    const std::string path = "/devices/LNXSYSTM:00/LNXSYBUS:00/ACPI0003:00/power_supply/AC";
    std::string bytes;
    for (const std::string& field : {"change@" + path, std::string("ACTION=change"), "DEVPATH=" + path,
                                     std::string("SUBSYSTEM=power_supply"), std::string("POWER_SUPPLY_NAME=AC")})
        bytes += field + '\0';
    return bytes;
}

TEST(NetlinkPowerSupplyEventsTest, CallsOnceForTheMessagesWaitingAndNeverForOthers) {
    int fds[2];
    // A nonblocking datagram pair: fds[0] goes to the listener and fds[1] stays here for sending,
    // so each send arrives as one whole message.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, fds), 0);
    const FileDescriptor sender(fds[1]);
    int calls = 0;
    NetlinkPowerSupplyEvents events{NetlinkUeventSocket{FileDescriptor(fds[0]), UeventSender{false, ::getuid()}},
                               [&] { ++calls; }};
    const auto send = [&](const std::string& bytes) {
        ASSERT_EQ(::send(sender.get(), bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    };

    send("garbage");
    // The length is needed because the literal holds NULs: 18 + 11 + 22 + 14 bytes for the four
    // fields gives 65, every byte but the literal's own terminator.
    send(std::string("add@/devices/usb1\0ACTION=add\0DEVPATH=/devices/usb1\0SUBSYSTEM=usb\0", 65));
    // The condition never holds, so this runs events for the full 200 ms, long enough for a wrong
    // call to show up.
    processEventsUntil([] { return false; }, 200);
    EXPECT_EQ(calls, 0);

    // All three are queued before events run again, so the listener finds them behind a single
    // readiness notification.
    send(acMessage());
    send(acMessage());
    send(acMessage());
    ASSERT_TRUE(processEventsUntil([&] { return calls > 0; }));
    // The extra 100 ms gives any second call time to appear before the count is checked.
    processEventsUntil([] { return false; }, 100);
    EXPECT_EQ(calls, 1) << "one drain read all three";
}

TEST(NetlinkPowerSupplyEventsTest, ListensOnTheLocalStandInWhenToldAndSaysWhyWhenItCannot) {
    QTemporaryDir folder;
    // The variable is overwritten, not just set if absent, so a value already in the environment
    // cannot steer the test.
    const std::string path = folder.filePath(QStringLiteral("uevents")).toStdString();
    ::setenv("VOLTARO_POWER_EVENT_SOCKET", path.c_str(), 1);
    int calls = 0;
    std::string error;
    const std::unique_ptr<NetlinkPowerSupplyEvents> events = NetlinkPowerSupplyEvents::listen([&] { ++calls; }, error);
    ASSERT_NE(events, nullptr) << error;
    const FileDescriptor sender(::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // address was zero-filled and at most sizeof sun_path minus one bytes are copied, so the path
    // always keeps a closing NUL.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    const std::string message = acMessage();
    ASSERT_GT(::sendto(sender.get(), message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&address),
                       sizeof address),
              0);
    EXPECT_TRUE(processEventsUntil([&] { return calls == 1; }));

    ::setenv("VOLTARO_POWER_EVENT_SOCKET", (path + "/no-such-folder/uevents").c_str(), 1);
    // The folder named above does not exist under the temporary one, so binding there fails and
    // listen must return null with a reason.
    error.clear();
    EXPECT_EQ(NetlinkPowerSupplyEvents::listen([] {}, error), nullptr);
    EXPECT_NE(error.find("bind"), std::string::npos) << error;
    ::unsetenv("VOLTARO_POWER_EVENT_SOCKET");
}

} // namespace
} // namespace voltaro
