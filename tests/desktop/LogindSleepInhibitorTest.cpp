/*
 * Tests the Keep Awake block on idle sleep against python3-dbusmock's logind on a private bus.
 * SetUp registers a LogindPowerNotifications first and builds the inhibitor on it, because the
 * inhibitor asks through that registration; unregistered, the answer is no at once. Holds are
 * counted in the fake logind by what and mode, and open descriptors in this process by their pipe
 * target, so a stray copy shows.
 */
#include "desktop/LogindSleepInhibitor.h"

#include "FakeLogind.h"
#include "PrivateBus.h"
#include "QtTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Keep Awake's inhibitor against python3-dbusmock's logind on a private system bus.

namespace voltaro {
namespace {

// What and mode of the hold, the filter for held().
const QString kWhat = QStringLiteral("sleep:idle");
const QString kMode = QStringLiteral("block");

struct IgnoringHandler final : PowerNotificationHandler {
    void callback(PowerEvent, std::uintptr_t) override {}
};

class LogindSleepInhibitorTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test installs it)";
        m_logind = std::make_unique<FakeLogind>(m_bus.address());
        ASSERT_TRUE(m_logind->start()) << "cannot start python3-dbusmock's logind (scripts/setup-debian test)";
        m_notifications = std::make_unique<LogindPowerNotifications>(m_bus.address());
        ASSERT_TRUE(m_notifications->registerForSystemPower(m_handler));
        m_inhibitor = std::make_unique<LogindSleepInhibitor>(*m_notifications);
    }
    // Asks for the hold and waits for the answer; nothing when none came.
    std::optional<bool> acquire(int deadlineMs = 10000) {
        std::optional<bool> answer;
        m_inhibitor->acquire([&answer](bool held) { answer = held; });
        // The deadline's own result is ignored: an empty optional is how a missing answer shows.
        processEventsUntil([&] { return answer.has_value(); }, deadlineMs);
        return answer;
    }
    int held() { return m_logind->heldByVoltaro(kWhat, kMode); }

    PrivateBus m_bus;
    std::unique_ptr<FakeLogind> m_logind;
    IgnoringHandler m_handler;
    std::unique_ptr<LogindPowerNotifications> m_notifications;
    std::unique_ptr<LogindSleepInhibitor> m_inhibitor;
};

TEST_F(LogindSleepInhibitorTest, TakesTheIdleSleepBlockAndClosesItsOnlyDescriptorOnRelease) {
    EXPECT_EQ(acquire(), true);
    EXPECT_EQ(held(), 1);
    const std::string target = descriptorTarget(m_inhibitor->descriptor());
    ASSERT_FALSE(target.empty());
    EXPECT_EQ(descriptorsOpenOn(target), 1) << "a stray copy would keep the machine awake";

    // The descriptor is closed before release returns; logind only notices after events are
    // processed, hence the wait below.
    m_inhibitor->release();
    EXPECT_EQ(m_inhibitor->descriptor(), -1);
    EXPECT_EQ(descriptorsOpenOn(target), 0);
    EXPECT_TRUE(processEventsUntil([&] { return held() == 0; }, 2000));

    // Going away lets go too.
    EXPECT_EQ(acquire(), true);
    // Destroying the inhibitor lets go of a hold it still has.
    m_inhibitor.reset();
    EXPECT_TRUE(processEventsUntil([&] { return held() == 0; }, 2000));
}

TEST_F(LogindSleepInhibitorTest, AnAnswerToARequestLetGoIsClosedAndNotReported) {
    bool firstAnswered = false;
    m_inhibitor->acquire([&](bool) { firstAnswered = true; });
    // Released before any answer came, so the answer that arrives later must be closed and its
    // callback never run.
    m_inhibitor->release();
    // The bus keeps the order: the first answer is in before the second.
    EXPECT_EQ(acquire(), true);
    EXPECT_FALSE(firstAnswered);
    // One hold, not two: the first request's descriptor was closed on arrival.
    EXPECT_TRUE(processEventsUntil([&] { return held() == 1; }, 2000)) << "the first descriptor stayed open";
}

TEST_F(LogindSleepInhibitorTest, ARefusalNonsenseOrSilenceIsNoHold) {
    const struct {
        const char* name;
        QString outSignature;
        QString code;
    } cases[] = {
        {"an error", QStringLiteral("h"),
         QStringLiteral("raise dbus.exceptions.DBusException('no', name='org.freedesktop.DBus.Error.AccessDenied')")},
        {"a string", QStringLiteral("s"), QStringLiteral("ret = 'no descriptor'")},
        {"nothing", QString(), QString()},
        // Far longer than the 2 s the call is given: an answer before 5 s is the time limit's.
        {"no answer in time", QStringLiteral("h"), QStringLiteral("__import__('time').sleep(10)")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        ASSERT_TRUE(m_logind->replaceInhibit(testCase.outSignature, testCase.code));
        // Each case must end in a real false within 5 s, not in no answer; with the 10 s sleep
        // that false can only come from the call's time limit.
        EXPECT_EQ(acquire(5000), false);
        EXPECT_EQ(m_inhibitor->descriptor(), -1);
    }
}

TEST(LogindSleepInhibitorWithoutLogindTest, WithoutTheConnectionTheAnswerIsNoAtOnce) {
    LogindPowerNotifications unregistered(QStringLiteral("unix:path=/nonexistent"));
    LogindSleepInhibitor inhibitor(unregistered);
    std::optional<bool> answer;
    inhibitor.acquire([&answer](bool held) { answer = held; });
    // Set before acquire returns, with no event processing: nothing goes onto the bus.
    EXPECT_EQ(answer, false);
}

} // namespace
} // namespace voltaro
