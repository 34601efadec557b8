/*
 * Checks DBusPowerProfiles against both the installed power-profiles-daemon and a dbusmock
 * template on a private bus. RealDaemon launches the daemon with the private bus as its system
 * bus. Recorder registers with follow at construction and keeps every reported state, absent ones
 * included; its waitFor pumps the event loop until a predicate on the latest state holds. choose
 * calls setActiveProfile and pumps until its answer arrives. The tests cover discovery after
 * start, following, a polkit refusal, loss and restart of the daemon, both bus names,
 * PerformanceDegraded, readProperties on wrong types, and the time limit on a hanging call.
 */
#include "desktop/DBusPowerProfiles.h"

#include "PrivateBus.h"
#include "QtTestSupport.h"

#include <QDBusVariant>
#include <QProcess>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

// The power-profiles daemon on a private system bus: Debian's own daemon with its placeholder
// driver (two profiles) and python3-dbusmock's polkitd to allow or deny a change, and
// python3-dbusmock's power_profiles_daemon template (three profiles, PerformanceDegraded),
// under either of the daemon's names.

namespace voltaro {
namespace {

// The polkit action the mock authority is told to allow; an empty allowed list later makes the
// daemon refuse.
const QString kSwitchProfile = QStringLiteral("net.hadess.PowerProfiles.switch-profile");
const char* kDaemonProgram = "/usr/libexec/power-profiles-daemon";
// The answer to a choice the daemon took.
const std::optional<std::optional<std::string>> kTaken{std::optional<std::string>()};

// The real daemon, started on the bus.
class RealDaemon {
public:
    explicit RealDaemon(const QString& busAddress) {
        // Starting from the system environment and overriding DBUS_SYSTEM_BUS_ADDRESS makes the
        // daemon take the private bus for the system bus.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), busAddress);
        m_process.setProcessEnvironment(environment);
        // The daemon's stderr goes to the test's stderr, while stdout is discarded.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
    }
    // Stopping in the destructor ends the daemon even when an assertion leaves the test early.
    ~RealDaemon() { stop(); }
    bool start() {
        m_process.start(QString::fromLatin1(kDaemonProgram), {});
        // waitForStarted only says the process was launched, not that it owns its bus name, so the
        // tests wait for the client to report a state.
        return m_process.waitForStarted(5000);
    }
    void stop() {
        // Returns early when not running, so the test's stop and the destructor's can both run.
        if (m_process.state() == QProcess::NotRunning)
            return;
        m_process.terminate();
        // Waits up to 5 s for the process to exit after the terminate request.
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// What the client told, last first.
class Recorder {
public:
    explicit Recorder(DBusPowerProfiles& client) {
        // Registered at construction, so every report from then on, present or absent, lands in
        // states in order.
        client.follow([this](const std::optional<PowerProfilesState>& state) { states.push_back(state); });
    }
    std::optional<PowerProfilesState> last() const { return states.empty() ? std::nullopt : states.back(); }
    // Before any report last() is nullopt, so a predicate asking for an absent state holds at
    // once; the tests ask for one only after a state was seen.
    bool waitFor(const std::function<bool(const std::optional<PowerProfilesState>&)>& wanted) {
        return processEventsUntil([&] { return wanted(last()); });
    }
    bool waitForActive(const std::string& profile) {
        return waitFor([&](const auto& state) { return state && state->active == profile; });
    }
    std::vector<std::optional<PowerProfilesState>> states;
};

// The refusal of a choice, once answered.
std::optional<std::optional<std::string>> choose(DBusPowerProfiles& client, const std::string& profile) {
    // The outer optional is empty when no answer came before processEventsUntil gave up. The inner
    // one is empty when the daemon took the choice and holds text when it refused.
    std::optional<std::optional<std::string>> answer;
    client.setActiveProfile(profile, [&answer](const std::optional<std::string>& refusal) { answer = refusal; });
    processEventsUntil([&] { return answer.has_value(); });
    return answer;
}

class DBusPowerProfilesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test)"; }
    // The patched template (tests/data/dbusmock/power_profiles.py) under the name `name`
    // ("hadess" or "upower") chooses; nothing when it did not come up.
    std::unique_ptr<DbusMockService> startTemplate(const char* name, const QString& service, const QString& path) {
        // Set only around start(), so the mock launched there sees the name while later mocks or
        // processes do not inherit it.
        qputenv("VOLTARO_PPD_NAME", name);
        auto mock = std::make_unique<DbusMockService>(
            m_bus.address(), service, path, QStringLiteral(VOLTARO_TEST_DATA_DIR "/dbusmock/power_profiles.py"), true);
        const bool started = mock->start();
        qunsetenv("VOLTARO_PPD_NAME");
        return started ? std::move(mock) : nullptr;
    }
    PrivateBus m_bus;
};

TEST_F(DBusPowerProfilesTest, TheRealDaemonIsFoundLateFollowedAndAskedAndItsRefusalIsPassedOn) {
    ASSERT_TRUE(QFile::exists(QString::fromLatin1(kDaemonProgram)))
        << "no power-profiles-daemon (scripts/setup-debian test installs it)";
    DbusMockService polkit(m_bus.address(), QStringLiteral("org.freedesktop.PolicyKit1"),
                           QStringLiteral("/org/freedesktop/PolicyKit1/Authority"), QStringLiteral("polkitd"), true);
    ASSERT_TRUE(polkit.start()) << "cannot start python3-dbusmock's polkitd";
    // SetAllowed with the switch-profile action lets the daemon's authorization check pass.
    polkit.mockCall(QStringLiteral("SetAllowed"), {QStringList{kSwitchProfile}});

    DBusPowerProfiles client(m_bus.address());
    Recorder recorder(client);
    EXPECT_EQ(recorder.last(), std::nullopt) << "no daemon yet";

    RealDaemon daemon(m_bus.address());
    // Started after the client, so the client has to find the daemon when its name appears.
    ASSERT_TRUE(daemon.start());
    ASSERT_TRUE(recorder.waitFor([](const auto& state) { return state.has_value(); })) << "the daemon was not found";
    EXPECT_EQ(recorder.last()->profiles, (std::vector<std::string>{"power-saver", "balanced"}));
    EXPECT_EQ(recorder.last()->active, "balanced");
    EXPECT_EQ(recorder.last()->degraded, "");

    EXPECT_EQ(choose(client, "power-saver"), kTaken);
    EXPECT_TRUE(recorder.waitForActive("power-saver")) << "the change was not followed";

    polkit.mockCall(QStringLiteral("SetAllowed"), {QStringList{}});
    const std::optional<std::optional<std::string>> refused = choose(client, "balanced");
    // The refusal text carries the daemon's error, here the polkit denial, checked by its "Not
    // Authorized" text.
    ASSERT_TRUE(refused && *refused);
    EXPECT_NE((*refused)->find("Not Authorized"), std::string::npos) << **refused;
    // A refused choice leaves the followed active profile unchanged.
    EXPECT_EQ(recorder.last()->active, "power-saver");

    daemon.stop();
    EXPECT_TRUE(recorder.waitFor([](const auto& state) { return !state.has_value(); })) << "the daemon's end was missed";
    ASSERT_TRUE(choose(client, "balanced").value().has_value()) << "a choice without a daemon is refused";
    // The same QProcess is started again after stop to see that the client finds a daemon that
    // returns.
    ASSERT_TRUE(daemon.start());
    EXPECT_TRUE(recorder.waitFor([](const auto& state) { return state.has_value(); })) << "the restart was missed";
}

// The template gives a third profile and the reasons performance is limited; the newer name
// is used where the bus has it.
TEST_F(DBusPowerProfilesTest, FollowsPerformanceDegradedAndAThirdProfileUnderEitherName) {
    // Each pass builds its own mock and client and stops the mock at the end, so the second name
    // starts on a bus without the first.
    for (const char* name : {"hadess", "upower"}) {
        SCOPED_TRACE(name);
        const bool upower = std::string(name) == "upower";
        const QString service =
            upower ? QStringLiteral("org.freedesktop.UPower.PowerProfiles") : QStringLiteral("net.hadess.PowerProfiles");
        const QString path = upower ? QStringLiteral("/org/freedesktop/UPower/PowerProfiles")
                                    : QStringLiteral("/net/hadess/PowerProfiles");
        const std::unique_ptr<DbusMockService> mock = startTemplate(name, service, path);
        ASSERT_TRUE(mock);
        DBusPowerProfiles client(m_bus.address());
        Recorder recorder(client);
        ASSERT_TRUE(recorder.waitFor([](const auto& state) { return state.has_value(); }));
        EXPECT_EQ(recorder.last()->profiles, (std::vector<std::string>{"power-saver", "balanced", "performance"}));

        // Sets a property on the mock directly over the Properties interface, bypassing the
        // client, which must pick the change up on its own. The interface argument is the same
        // string as the service name.
        const auto set = [&](const char* property, const QString& value) {
            QDBusMessage call = QDBusMessage::createMethodCall(service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                               QStringLiteral("Set"));
            call << service << QString::fromLatin1(property) << QVariant::fromValue(QDBusVariant(value));
            ASSERT_EQ(mock->bus().call(call).type(), QDBusMessage::ReplyMessage);
        };
        set("PerformanceDegraded", QStringLiteral("lap-detected"));
        // Two different values in a row show that changes are followed, not just read once at
        // discovery.
        EXPECT_TRUE(recorder.waitFor([](const auto& state) { return state && state->degraded == "lap-detected"; }));
        set("PerformanceDegraded", QStringLiteral("high-operating-temperature"));
        EXPECT_TRUE(recorder.waitFor(
            [](const auto& state) { return state && state->degraded == "high-operating-temperature"; }));
        EXPECT_EQ(choose(client, "performance"), kTaken);
        EXPECT_TRUE(recorder.waitForActive("performance"));
        mock->stop();
        EXPECT_TRUE(recorder.waitFor([](const auto& state) { return !state.has_value(); }));
    }
}

// Properties of the wrong type read as absent; a hostile daemon's answers never stall the
// client: a method that never answers is given up after 2 s.
TEST_F(DBusPowerProfilesTest, NonsenseReadsAsAbsentAndSilenceIsGivenUp) {
    // Each field starts as "kept" to show which ones readProperties overwrites. Profiles given as
    // a string clears the list, and ActiveProfile given as the int 42 becomes empty.
    // PerformanceDegraded is not in the map and stays "kept", and the unknown key is ignored.
    PowerProfilesState state{{"kept"}, "kept", "kept"};
    DBusPowerProfiles::readProperties({{QStringLiteral("Profiles"), QStringLiteral("balanced")},
                                       {QStringLiteral("ActiveProfile"), 42},
                                       {QStringLiteral("Unknown"), QStringLiteral("x")}},
                                      state);
    EXPECT_EQ(state, (PowerProfilesState{{}, "", "kept"}));

    const std::unique_ptr<DbusMockService> mock =
        startTemplate("hadess", QStringLiteral("net.hadess.PowerProfiles"), QStringLiteral("/net/hadess/PowerProfiles"));
    ASSERT_TRUE(mock);
    DBusPowerProfiles client(m_bus.address());
    Recorder recorder(client);
    ASSERT_TRUE(recorder.waitFor([](const auto& state) { return state.has_value(); }));

    // A Set that hangs: the mock's Set is replaced by a method that sleeps past the limit.
    mock->mockCall(QStringLiteral("AddMethod"),
                  {QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"), QStringLiteral("ssv"),
                   QString(), QStringLiteral("__import__('time').sleep(10)")});
    // The AddMethod call above replaced Properties.Set with a method that sleeps 10 s, so the
    // client's answer must come from its own time limit.
    std::optional<std::optional<std::string>> answer;
    client.setActiveProfile("performance", [&answer](const std::optional<std::string>& refusal) { answer = refusal; });
    // An answer before 5 s is the time limit's, not the mock's.
    EXPECT_TRUE(processEventsUntil([&] { return answer.has_value(); }, 5000));
    // The timed-out call answers with refusal text, not as taken.
    EXPECT_TRUE(answer && *answer);
}

} // namespace
} // namespace voltaro
