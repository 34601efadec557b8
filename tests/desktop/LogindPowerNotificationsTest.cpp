#include "desktop/LogindPowerNotifications.h"

#include "FakeLogind.h"
#include "PrivateBus.h"
#include "QtTestSupport.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDir>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

// The real thing against a private bus: a dbus-daemon of the test's own stands in for the
// system bus, and python3-dbusmock's logind template for systemd-logind. Its Inhibit hands
// out one end of a pipe and lists the inhibitor until every copy of that end is closed, so
// ListInhibitors shows exactly what logind would wait for.

namespace voltaro {
namespace {

// Records every message; acknowledges it at once unless told to hold on.
class RecordingHandler final : public PowerNotificationHandler {
public:
    explicit RecordingHandler(LogindPowerNotifications& source) : m_source(source) {}
    void callback(PowerEvent event, std::uintptr_t messageArgument) override {
        types.push_back(event);
        arguments.push_back(messageArgument);
        if (acknowledge)
            m_source.allowPowerChange(messageArgument);
    }
    bool acknowledge = true;
    std::vector<PowerEvent> types;
    std::vector<std::uintptr_t> arguments;

private:
    LogindPowerNotifications& m_source;
};

class LogindPowerNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test installs it)";
        m_logind = std::make_unique<FakeLogind>(m_bus.address());
        ASSERT_TRUE(m_logind->start())
            << "cannot start python3-dbusmock's logind (scripts/setup-debian test)";
    }
    // Waits for the handler's n-th message.
    bool waitForMessages(const RecordingHandler& handler, std::size_t count) {
        return processEventsUntil([&] { return handler.types.size() >= count; });
    }

    PrivateBus m_bus;
    std::unique_ptr<FakeLogind> m_logind;
};

TEST_F(LogindPowerNotificationsTest, TheInhibitorIsReleasedForEachSleepAndTakenAgainAfterEachWake) {
    LogindPowerNotifications notifications(m_bus.address());
    RecordingHandler handler(notifications);
    ASSERT_TRUE(notifications.registerForSystemPower(handler));
    EXPECT_EQ(m_logind->heldByVoltaro(), 1) << "no delay inhibitor after registration";

    // Two rounds: the first inhibitor comes from the registration, the second from the wake.
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(m_logind->prepareForSleep(true));
        ASSERT_TRUE(waitForMessages(handler, 2 * round - 1));
        EXPECT_EQ(handler.types.back(), PowerEvent::SystemWillSleep);
        // A stray copy of the descriptor anywhere would keep logind waiting its full delay.
        EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 0; }, 1000))
            << "the inhibitor is still held after the sleep message was acknowledged";
        EXPECT_EQ(notifications.inhibitorDescriptor(), -1);

        ASSERT_TRUE(m_logind->prepareForSleep(false));
        ASSERT_TRUE(waitForMessages(handler, 2 * round));
        EXPECT_EQ(handler.types.back(), PowerEvent::SystemHasPoweredOn);
        EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 1; }))
            << "no new inhibitor after the wake";
    }
    EXPECT_EQ(m_logind->heldByVoltaro(), 1);
    // Each message its own argument.
    EXPECT_EQ(std::set<std::uintptr_t>(handler.arguments.begin(), handler.arguments.end()).size(), 4u);
}

TEST_F(LogindPowerNotificationsTest, OnlyTheAcknowledgementOfTheSleepMessageReleasesTheInhibitor) {
    LogindPowerNotifications notifications(m_bus.address());
    RecordingHandler handler(notifications);
    handler.acknowledge = false;
    ASSERT_TRUE(notifications.registerForSystemPower(handler));

    ASSERT_TRUE(m_logind->prepareForSleep(true));
    ASSERT_TRUE(waitForMessages(handler, 1));
    const int held = notifications.inhibitorDescriptor();
    ASSERT_GE(held, 0);
    // Unknown ids change nothing.
    notifications.allowPowerChange(handler.arguments[0] + 1000);
    notifications.allowPowerChange(0);
    EXPECT_EQ(notifications.inhibitorDescriptor(), held);
    EXPECT_EQ(m_logind->heldByVoltaro(), 1);

    notifications.allowPowerChange(handler.arguments[0]);
    EXPECT_EQ(notifications.inhibitorDescriptor(), -1);
    EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 0; }, 1000));

    // The wake, acknowledged twice: still one inhibitor, not two.
    ASSERT_TRUE(m_logind->prepareForSleep(false));
    ASSERT_TRUE(waitForMessages(handler, 2));
    notifications.allowPowerChange(handler.arguments[1]);
    notifications.allowPowerChange(handler.arguments[1]);
    ASSERT_TRUE(processEventsUntil([&] { return notifications.inhibitorDescriptor() >= 0; }));
    EXPECT_EQ(m_logind->heldByVoltaro(), 1);
    // A late acknowledgement of the old sleep message does not drop the new inhibitor.
    notifications.allowPowerChange(handler.arguments[0]);
    EXPECT_GE(notifications.inhibitorDescriptor(), 0);
}

TEST_F(LogindPowerNotificationsTest, RegistrationFailsWithoutABusOrWithoutLogind) {
    m_logind->stop();
    const struct {
        const char* name;
        QString address;
    } cases[] = {
        {"no bus at all", QStringLiteral("unix:path=/nonexistent/voltaro-test-bus")},
        {"a bus without logind", m_bus.address()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        LogindPowerNotifications notifications(testCase.address);
        RecordingHandler handler(notifications);
        EXPECT_FALSE(notifications.registerForSystemPower(handler));
        EXPECT_FALSE(notifications.isRegistered());
        EXPECT_EQ(notifications.inhibitorDescriptor(), -1);
        notifications.deregisterForSystemPower(); // harmless
    }
}

TEST_F(LogindPowerNotificationsTest, SignalsOfAnotherSignatureAreIgnored) {
    LogindPowerNotifications notifications(m_bus.address());
    RecordingHandler handler(notifications);
    ASSERT_TRUE(notifications.registerForSystemPower(handler));

    ASSERT_TRUE(m_logind->emitSignal(QStringLiteral("s"), {QStringLiteral("true")}));
    ASSERT_TRUE(m_logind->emitSignal(QStringLiteral("u"), {1u}));
    ASSERT_TRUE(m_logind->emitSignal(QStringLiteral("bb"), {true, true}));
    ASSERT_TRUE(m_logind->emitSignal(QString(), {}));
    // The bus keeps the order: once this one is here, the others were passed over.
    ASSERT_TRUE(m_logind->prepareForSleep(false));
    ASSERT_TRUE(waitForMessages(handler, 1));
    EXPECT_EQ(handler.types, std::vector<PowerEvent>{PowerEvent::SystemHasPoweredOn});
    EXPECT_EQ(m_logind->heldByVoltaro(), 1);
}

TEST_F(LogindPowerNotificationsTest, WithoutAnInhibitorSleepAndWakeStillArrive) {
    const struct {
        const char* name;
        QString outSignature;
        QString code;
    } cases[] = {
        {"Inhibit answers an error", QStringLiteral("h"),
         QStringLiteral("raise dbus.exceptions.DBusException('not now', "
                        "name='org.freedesktop.DBus.Error.AccessDenied')")},
        {"Inhibit answers a string", QStringLiteral("s"), QStringLiteral("ret = 'no descriptor'")},
        {"Inhibit answers nothing", QString(), QString()},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_TRUE(m_logind->replaceInhibit(testCase.outSignature, testCase.code));
        LogindPowerNotifications notifications(m_bus.address());
        RecordingHandler handler(notifications);
        ASSERT_TRUE(notifications.registerForSystemPower(handler));
        EXPECT_EQ(notifications.inhibitorDescriptor(), -1);

        ASSERT_TRUE(m_logind->prepareForSleep(true));
        ASSERT_TRUE(m_logind->prepareForSleep(false));
        ASSERT_TRUE(waitForMessages(handler, 2));
        EXPECT_EQ(handler.types,
                  (std::vector<PowerEvent>{PowerEvent::SystemWillSleep, PowerEvent::SystemHasPoweredOn}));
        // The wake tried again and got nothing either; the next sleep still comes through.
        ASSERT_TRUE(m_logind->prepareForSleep(true));
        ASSERT_TRUE(waitForMessages(handler, 3));
        EXPECT_EQ(notifications.inhibitorDescriptor(), -1);
        EXPECT_EQ(m_logind->heldByVoltaro(), 0);
    }
}

TEST_F(LogindPowerNotificationsTest, ALogindThatRestartsGetsANewInhibitor) {
    LogindPowerNotifications notifications(m_bus.address());
    RecordingHandler handler(notifications);
    ASSERT_TRUE(notifications.registerForSystemPower(handler));
    ASSERT_EQ(m_logind->heldByVoltaro(), 1);

    m_logind->stop();
    EXPECT_TRUE(processEventsUntil([&] { return notifications.inhibitorDescriptor() == -1; }))
        << "the gone logind's inhibitor is still held";
    ASSERT_TRUE(m_logind->start());
    EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 1; }))
        << "no inhibitor from the restarted logind";

    // And its signals arrive.
    ASSERT_TRUE(m_logind->prepareForSleep(true));
    ASSERT_TRUE(waitForMessages(handler, 1));
    EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 0; }, 1000));
}

TEST_F(LogindPowerNotificationsTest, DeregistrationReleasesTheInhibitorAndStopsTheMessages) {
    LogindPowerNotifications leaving(m_bus.address());
    RecordingHandler leavingHandler(leaving);
    LogindPowerNotifications staying(m_bus.address());
    RecordingHandler stayingHandler(staying);
    ASSERT_TRUE(leaving.registerForSystemPower(leavingHandler));
    ASSERT_TRUE(staying.registerForSystemPower(stayingHandler));
    ASSERT_EQ(m_logind->heldByVoltaro(), 2);

    leaving.deregisterForSystemPower();
    EXPECT_FALSE(leaving.isRegistered());
    EXPECT_EQ(leaving.inhibitorDescriptor(), -1);
    EXPECT_TRUE(processEventsUntil([&] { return m_logind->heldByVoltaro() == 1; }, 1000));

    // The one still registered sees the signal; by then the other would have too.
    ASSERT_TRUE(m_logind->prepareForSleep(true));
    ASSERT_TRUE(waitForMessages(stayingHandler, 1));
    QCoreApplication::processEvents();
    EXPECT_TRUE(leavingHandler.types.empty());

    // Registering again works as the first time did.
    ASSERT_TRUE(leaving.registerForSystemPower(leavingHandler));
    ASSERT_TRUE(m_logind->prepareForSleep(false));
    ASSERT_TRUE(waitForMessages(leavingHandler, 1));
    EXPECT_EQ(leavingHandler.types, std::vector<PowerEvent>{PowerEvent::SystemHasPoweredOn});
}

TEST_F(LogindPowerNotificationsTest, ABusThatGoesAwayLeavesNothingOpen) {
    LogindPowerNotifications notifications(m_bus.address());
    RecordingHandler handler(notifications);
    ASSERT_TRUE(notifications.registerForSystemPower(handler));
    const int fd = notifications.inhibitorDescriptor();
    ASSERT_GE(fd, 0);
    const std::string pipe = descriptorTarget(fd);
    ASSERT_EQ(pipe.rfind("pipe:", 0), 0u) << pipe;

    // The bus library lets go of the answer's own copy once it is done with the message.
    ASSERT_TRUE(processEventsUntil([&] { return descriptorsOpenOn(pipe) == 1; }, 2000))
        << descriptorsOpenOn(pipe) << " descriptors on the inhibitor's pipe";

    m_bus.kill();
    EXPECT_TRUE(processEventsUntil([&] { return notifications.inhibitorDescriptor() == -1; }));
    EXPECT_EQ(descriptorsOpenOn(pipe), 0) << "the inhibitor's pipe is still open";

    // Nothing more arrives, acknowledging and leaving are harmless.
    notifications.allowPowerChange(1);
    notifications.deregisterForSystemPower();
    EXPECT_TRUE(handler.types.empty());
}

} // namespace
} // namespace voltaro
