/*
 * Runs DBusChargeThreshold against a UPower mock on a private bus. SetUp starts the bus,
 * startUpower starts the mock with optional JSON parameters, and follow registers a callback that
 * appends every reported state, absent ones included, to `states`. waitFor and enable pump the Qt
 * event loop until the latest state matches or the client's answer arrives. The fixture tests
 * create the client before the mock, so the service must be found when it appears, while the table
 * test feeds stateOf property maps directly.
 */
#include "desktop/DBusChargeThreshold.h"

#include "PrivateBus.h"
#include "QtTestSupport.h"

#include <QDBusObjectPath>
#include <QDBusVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// UPower's charge threshold against python3-dbusmock's upower template on a private system
// bus, extended with a battery that has the threshold (tests/data/dbusmock).

namespace voltaro {
namespace {

const QString kUpower = QStringLiteral("org.freedesktop.UPower");
const QString kUpowerPath = QStringLiteral("/org/freedesktop/UPower");
// The path is joined at compile time from the test data directory macro and the file name.
const QString kTemplate = QStringLiteral(VOLTARO_TEST_DATA_DIR "/dbusmock/upower_charge_threshold.py");
// The answer to a switch UPower took.
const std::optional<std::optional<std::string>> kTaken{std::optional<std::string>()};

class DBusChargeThresholdTest : public ::testing::Test {
protected:
    // A failed assertion in SetUp ends the test before its body runs, so no test touches a bus
    // that is not there.
    void SetUp() override { ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test)"; }
    std::unique_ptr<DbusMockService> startUpower(const QString& parameters = QString()) {
        auto mock = std::make_unique<DbusMockService>(m_bus.address(), kUpower, kUpowerPath, kTemplate, true);
        // Hands back nullptr when the mock does not come up, so each caller asserts on the pointer
        // before using it.
        return mock->start(parameters) ? std::move(mock) : nullptr;
    }
    void follow(DBusChargeThreshold& client) {
        client.follow([this](const std::optional<ChargeThresholdState>& state) { states.push_back(state); });
    }
    // Gives nullopt both when nothing was reported and when the latest report was "no battery with
    // the threshold".
    std::optional<ChargeThresholdState> last() const { return states.empty() ? std::nullopt : states.back(); }
    bool waitFor(std::optional<ChargeThresholdState> wanted) {
        // The non-empty check keeps waitFor(std::nullopt) from passing before the client has
        // reported anything.
        return processEventsUntil([&] { return !states.empty() && last() == wanted; });
    }
    // The outer optional stays empty if the callback never ran before processEventsUntil gave up.
    // Otherwise it holds the refusal, which is empty when UPower took the switch; that is the
    // value kTaken compares against.
    std::optional<std::optional<std::string>> enable(DBusChargeThreshold& client, bool on) {
        std::optional<std::optional<std::string>> answer;
        client.enable(on, [&answer](const std::optional<std::string>& refusal) { answer = refusal; });
        processEventsUntil([&] { return answer.has_value(); });
        return answer;
    }

    PrivateBus m_bus;
    std::vector<std::optional<ChargeThresholdState>> states;
};

TEST_F(DBusChargeThresholdTest, FindsTheBatteryFollowsItAndSwitchesTheLimitThroughUpower) {
    DBusChargeThreshold client(m_bus.address());
    follow(client);
    // The mock starts after the client, so the first state must come from the client noticing
    // UPower appear.
    const std::unique_ptr<DbusMockService> upower = startUpower();
    ASSERT_TRUE(upower);
    EXPECT_TRUE(waitFor(ChargeThresholdState{false, 80})) << "UPower started later was not found";

    EXPECT_EQ(enable(client, true), kTaken);
    EXPECT_TRUE(waitFor(ChargeThresholdState{true, 80})) << "the switch was not followed";
    EXPECT_EQ(enable(client, false), kTaken);
    EXPECT_TRUE(waitFor(ChargeThresholdState{false, 80}));

    // A change made elsewhere shows at the next refresh (the menu opening).
    for (const auto& [name, value] : {std::pair{"ChargeThresholdEnabled", QVariant(true)},
                                      std::pair{"ChargeEndThreshold", QVariant::fromValue(60u)}}) {
        // Writes the properties straight on the mock through the Properties interface, bypassing
        // the client, so the client can only learn of them by asking again.
        QDBusMessage set = QDBusMessage::createMethodCall(
            kUpower, QStringLiteral("/org/freedesktop/UPower/devices/battery_BAT0"),
            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
        set << QStringLiteral("org.freedesktop.UPower.Device") << QString::fromLatin1(name)
            << QVariant::fromValue(QDBusVariant(value));
        const QDBusMessage reply = upower->bus().call(set);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    }
    client.refresh();
    EXPECT_TRUE(waitFor(ChargeThresholdState{true, 60}));

    // Stopping the mock must end in an absent state, not in the last one seen.
    upower->stop();
    EXPECT_TRUE(waitFor(std::nullopt)) << "UPower's end was missed";
}

TEST_F(DBusChargeThresholdTest, AnUnsupportedThresholdGivesNoSwitchAndARefusalIsPassedOn) {
    {
        // The block scope destroys this client and its mock before the second part starts its own.
        DBusChargeThreshold client(m_bus.address());
        follow(client);
        const std::unique_ptr<DbusMockService> upower = startUpower(QStringLiteral(R"({"ChargeThresholdSupported": false})"));
        ASSERT_TRUE(upower);
        // UPower answers, and then nothing is told but "no switch".
        processEventsUntil([] { return false; }, 500);
        EXPECT_EQ(last(), std::nullopt);
        // An answer came and it carries refusal text; value() requires that the callback ran.
        EXPECT_TRUE(enable(client, true).value().has_value());
    }
    // Clearing drops the first client's reports so last() reflects only the second client.
    states.clear();
    DBusChargeThreshold client(m_bus.address());
    follow(client);
    const std::unique_ptr<DbusMockService> upower =
        startUpower(QStringLiteral(R"({"RefuseEnable": "org.freedesktop.UPower.GeneralError"})"));
    ASSERT_TRUE(upower);
    ASSERT_TRUE(waitFor(ChargeThresholdState{false, 80}));
    // With RefuseEnable the mock answers the switch with that D-Bus error, and the client passes
    // it on as a refusal string while the reported state stays as before.
    const std::optional<std::optional<std::string>> refused = enable(client, true);
    ASSERT_TRUE(refused && *refused);
    EXPECT_EQ(last(), (ChargeThresholdState{false, 80}));
}

// Each case starts from a battery map that stateOf reads as {true, 60} and changes one key. A Type
// of the wrong kind, or a false ChargeThresholdSupported or PowerSupply, gives no state at all. A
// wrong-typed enabled flag or end threshold only falls back: an int 1 for the flag reads as off,
// and an int -5 for the end reads as 0.
TEST(DBusChargeThresholdStateTest, OnlyASupportedLaptopBatteryWithPropertiesOfTheRightTypesCounts) {
    const QVariantMap battery{{QStringLiteral("Type"), QVariant::fromValue(2u)},
                              {QStringLiteral("PowerSupply"), true},
                              {QStringLiteral("ChargeThresholdSupported"), true},
                              {QStringLiteral("ChargeThresholdEnabled"), true},
                              {QStringLiteral("ChargeEndThreshold"), QVariant::fromValue(60u)}};
    struct Case {
        const char* name;
        const char* key;
        QVariant value;
        std::optional<ChargeThresholdState> state;
    };
    const Case cases[] = {
        {"as UPower gives it", "Unused", QVariant(), ChargeThresholdState{true, 60}},
        {"a mouse", "Type", QVariant::fromValue(5u), std::nullopt},
        {"a type as a string", "Type", QStringLiteral("2"), std::nullopt},
        {"not supported", "ChargeThresholdSupported", false, std::nullopt},
        {"a peripheral's battery", "PowerSupply", false, std::nullopt},
        {"an enabled flag of the wrong type reads as off", "ChargeThresholdEnabled", 1, ChargeThresholdState{false, 60}},
        {"an end of the wrong type reads as unknown", "ChargeEndThreshold", -5, ChargeThresholdState{true, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap properties = battery;
        // An invalid value, as in the first case, leaves the base map unchanged.
        if (c.value.isValid())
            properties.insert(QString::fromLatin1(c.key), c.value);
        EXPECT_EQ(DBusChargeThreshold::stateOf(properties), c.state);
    }
}

} // namespace
} // namespace voltaro
