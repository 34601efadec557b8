/*
 * Runs LogindPowerActions against python3-dbusmock's logind template on a private dbus-daemon,
 * built on a registered LogindPowerNotifications whose connection it uses. SetUp starts only the
 * bus, so each test calls startLogind, optionally with template parameters, before asking
 * anything. The helpers pump the Qt event loop until the asynchronous callback answers, and the
 * mock's recorded method calls show what actually reached logind.
 */
#include "desktop/LogindPowerActions.h"

#include "PrivateBus.h"
#include "QtTestSupport.h"

#include <QDBusVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The critical action against python3-dbusmock's logind template on a private bus, through
// the connection of the sleep and wake messages.

namespace voltaro {
namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

// Acknowledges every power message at once, so the notifications' delay inhibitor is handed back
// without the test answering.
class IgnoringHandler final : public PowerNotificationHandler {
public:
    explicit IgnoringHandler(LogindPowerNotifications& source) : m_source(source) {}
    void callback(PowerEvent, std::uintptr_t messageArgument) override { m_source.allowPowerChange(messageArgument); }

private:
    LogindPowerNotifications& m_source;
};

class LogindPowerActionsTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test installs it)";
        m_logind = std::make_unique<DbusMockService>(m_bus.address(), kLogind, kLogindPath, QStringLiteral("logind"), true);
    }
    void startLogind(const QString& parameters = QString()) {
        ASSERT_TRUE(m_logind->start(parameters)) << "cannot start python3-dbusmock's logind (scripts/setup-debian test)";
        m_sleep = std::make_unique<LogindPowerNotifications>(m_bus.address());
        m_handler = std::make_unique<IgnoringHandler>(*m_sleep);
        ASSERT_TRUE(m_sleep->registerForSystemPower(*m_handler));
        // Registration comes first because the actions ask through it; once it is gone they answer
        // without calling logind, as the last test shows.
        m_actions = std::make_unique<LogindPowerActions>(*m_sleep);
    }
    std::vector<CriticalAction> possible() {
        std::optional<std::vector<CriticalAction>> answer;
        m_actions->possibleActions([&](std::vector<CriticalAction> actions) { answer = std::move(actions); });
        EXPECT_TRUE(processEventsUntil([&] { return answer.has_value(); }));
        // An answer that never came counts as nothing possible, after the failed expectation is
        // recorded.
        return answer.value_or(std::vector<CriticalAction>{});
    }
    // Performs `action`; the failure it answered, or "started".
    std::string perform(CriticalAction action) {
        // The outer optional marks that the callback ran, the inner one holds the failure; an
        // empty inner value, success, becomes "started".
        std::optional<std::optional<std::string>> done;
        m_actions->perform(action, [&](std::optional<std::string> failure) { done = std::move(failure); });
        EXPECT_TRUE(processEventsUntil([&] { return done.has_value(); }));
        return done && *done ? **done : std::string("started");
    }
    std::vector<QVariantList> calls(const QString& method) { return m_logind->methodCalls(method); }

    PrivateBus m_bus;
    std::unique_ptr<DbusMockService> m_logind;
    std::unique_ptr<LogindPowerNotifications> m_sleep;
    std::unique_ptr<IgnoringHandler> m_handler;
    std::unique_ptr<LogindPowerActions> m_actions;
};

// Only an exact "yes" or "challenge" counts: "YES", "", "no" and "na" leave the action out. Empty
// parameters keep the template's defaults, under which all four are possible.
TEST_F(LogindPowerActionsTest, OnlyWhatLogindSaysYesOrChallengeToIsPossible) {
    const struct {
        const char* parameters;
        std::vector<CriticalAction> expected;
    } cases[] = {
        {"", {CriticalAction::Suspend, CriticalAction::Hibernate, CriticalAction::HybridSleep, CriticalAction::PowerOff}},
        {R"({"CanSuspend": "challenge", "CanHibernate": "no", "CanHybridSleep": "na", "CanPowerOff": "yes"})",
         {CriticalAction::Suspend, CriticalAction::PowerOff}},
        {R"({"CanSuspend": "YES", "CanHibernate": "", "CanHybridSleep": "no", "CanPowerOff": "challenge"})",
         {CriticalAction::PowerOff}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.parameters);
        // The actions go before the notifications they were built on, and both before logind
        // restarts with this case's parameters.
        m_actions.reset();
        m_sleep.reset();
        m_logind->stop();
        startLogind(QString::fromLatin1(testCase.parameters));
        EXPECT_EQ(possible(), testCase.expected);
    }
}

TEST_F(LogindPowerActionsTest, EachActionCallsItsMethodWithoutInteraction) {
    startLogind();
    const struct {
        CriticalAction action;
        QString method;
    } cases[] = {
        {CriticalAction::Suspend, QStringLiteral("Suspend")},
        {CriticalAction::Hibernate, QStringLiteral("Hibernate")},
        {CriticalAction::HybridSleep, QStringLiteral("HybridSleep")},
        {CriticalAction::PowerOff, QStringLiteral("PowerOff")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.method.toStdString());
        EXPECT_EQ(perform(testCase.action), "started");
        const std::vector<QVariantList> received = calls(testCase.method);
        ASSERT_EQ(received.size(), 1u);
        ASSERT_EQ(received.front().size(), 1);
        // The one boolean is logind's interactive flag; false means no authentication prompt is
        // asked for.
        EXPECT_EQ(received.front().front().toBool(), false) << "the action asked to be interactive";
    }
    EXPECT_EQ(perform(CriticalAction::None), "started");
    EXPECT_TRUE(calls(QStringLiteral("Reboot")).empty());
}

TEST_F(LogindPowerActionsTest, ARefusalOrNoLogindIsTheAnswer) {
    startLogind();
    // The replacement Hibernate raises, and perform answers with the exception's message, not its
    // error name.
    ASSERT_EQ(m_logind->mockCall(QStringLiteral("AddMethod"),
                                 {kManager, QStringLiteral("Hibernate"), QStringLiteral("b"), QString(),
                                  QStringLiteral("raise dbus.exceptions.DBusException('Not while docked', "
                                                 "name='org.freedesktop.login1.OperationInProgress')")})
                  .type(),
              QDBusMessage::ReplyMessage);
    EXPECT_EQ(perform(CriticalAction::Hibernate), "Not while docked");

    // Without the sleep handling's connection nothing is asked and nothing is possible.
    m_sleep->deregisterForSystemPower();
    EXPECT_EQ(perform(CriticalAction::Suspend), "Voltaro has no connection to systemd-logind");
    EXPECT_TRUE(possible().empty());
    EXPECT_TRUE(calls(QStringLiteral("Suspend")).empty());
    EXPECT_TRUE(calls(QStringLiteral("CanSuspend")).empty());
}

} // namespace
} // namespace voltaro
