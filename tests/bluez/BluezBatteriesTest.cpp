#include "bluez/BluezBatteries.h"

#include "PrivateBus.h"

#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVirtualObject>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

using Interfaces = QMap<QString, QVariantMap>;

class BluezBatteriesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The marshalling type for a{sa{sv}} must be registered before any InterfacesAdded signal
        // carrying an Interfaces map is built or read.
        qDBusRegisterMetaType<Interfaces>();
        ASSERT_TRUE(m_bus.start());
    }

    // BlueZ as python-dbusmock plays it, with one adapter.
    void startBluez() {
        m_bluez = std::make_unique<DbusMockService>(m_bus.address(), QStringLiteral("org.bluez"), QStringLiteral("/"),
                                                    QStringLiteral("bluez5"), true);
        ASSERT_TRUE(m_bluez->start());
        call(QStringLiteral("/"), QStringLiteral("org.bluez.Mock"), QStringLiteral("AddAdapter"),
             {QStringLiteral("hci0"), QStringLiteral("my-computer")});
    }
    // Sends a method call to org.bluez over the mock service's own connection, blocks for the
    // reply, and records a test failure when the reply is an error.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(QStringLiteral("org.bluez"), path, interface, method);
        message.setArguments(arguments);
        const QDBusMessage reply = m_bluez->bus().call(message);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
        return reply;
    }
    // A device; the template's devices have no battery: it is added here, silently.
    QString addDevice(const QString& address, const QString& alias, const QString& icon,
                      std::optional<uchar> percentage) {
        // The mock's AddDevice call answers with the new device's object path as its first
        // argument; every later mock call for that device goes to this path.
        const QString path = call(QStringLiteral("/"), QStringLiteral("org.bluez.Mock"), QStringLiteral("AddDevice"),
                                  {QStringLiteral("hci0"), address, alias})
                                 .arguments()
                                 .value(0)
                                 .toString();
        // The icon is what the watcher maps to a SupplyKind, for example audio-headset to Headset.
        mockOn(path, QStringLiteral("UpdateProperties"),
               {QStringLiteral("org.bluez.Device1"), QVariantMap{{QStringLiteral("Icon"), icon}}});
        // Adding the Battery1 interface through AddProperties, and not by emitting a signal, is
        // what keeps the addition silent.
        if (percentage)
            mockOn(path, QStringLiteral("AddProperties"),
                   {QStringLiteral("org.bluez.Battery1"),
                    QVariantMap{{QStringLiteral("Percentage"), QVariant::fromValue(*percentage)}}});
        return path;
    }
    void mockOn(const QString& path, const QString& method, const QVariantList& arguments) {
        call(path, QStringLiteral("org.freedesktop.DBus.Mock"), method, arguments);
    }
    // Polls the event loop for up to 5000 ms. It is false while no watcher exists, so an empty
    // expected list counts only once watch() has run.
    bool shows(const PeripheralList& expected) {
        return processEventsUntil([&] { return m_batteries && m_batteries->batteries() == expected; }, 5000);
    }
    // The counter is reset before construction so that it counts only the callbacks from this
    // watcher.
    void watch() {
        m_changes = 0;
        m_batteries = std::make_unique<BluezBatteries>([this](PeripheralList) { ++m_changes; }, m_bus.address());
        ASSERT_TRUE(m_batteries->start());
    }

    PrivateBus m_bus;
    std::unique_ptr<DbusMockService> m_bluez;
    std::unique_ptr<BluezBatteries> m_batteries;
    int m_changes = 0;
};

// Covers the initial scan, property changes, an added interface, device removal, and the service
// going away.
TEST_F(BluezBatteriesTest, FollowsBatteriesThroughTheObjectManagerAndPropertySignals) {
    startBluez();
    const QString headset =
        addDevice(QStringLiteral("11:22:33:44:55:66"), QStringLiteral("WH-1000XM4"), QStringLiteral("audio-headset"), 80);
    // The speaker has no Battery1, so it never shows; only devices with a battery are listed.
    addDevice(QStringLiteral("11:22:33:44:55:77"), QStringLiteral("Speaker"), QStringLiteral("audio-card"), std::nullopt);
    watch();
    // The identifier is "mac:" followed by the address in lower case, as the mouse entry below
    // shows for an upper-case address.
    ASSERT_TRUE(shows({{"mac:11:22:33:44:55:66", SupplyKind::Headset, "WH-1000XM4", 80, false}}));

    // Two property changes on two interfaces of the same device; the entry must take both the new
    // percentage and the new alias as its name.
    mockOn(headset, QStringLiteral("UpdateProperties"),
           {QStringLiteral("org.bluez.Battery1"), QVariantMap{{QStringLiteral("Percentage"), QVariant::fromValue(uchar(9))}}});
    mockOn(headset, QStringLiteral("UpdateProperties"),
           {QStringLiteral("org.bluez.Device1"), QVariantMap{{QStringLiteral("Alias"), QStringLiteral("Kopfhörer")}}});
    ASSERT_TRUE(shows({{"mac:11:22:33:44:55:66", SupplyKind::Headset, "Kopfhörer", 9, false}}));

    // A mouse comes, and its battery is announced by the object manager.
    const QString mouse =
        addDevice(QStringLiteral("AA:BB:CC:DD:EE:01"), QStringLiteral("MX Anywhere"), QStringLiteral("input-mouse"), std::nullopt);
    // The signal is emitted by hand because adding the device does not announce its battery.
    m_bluez->mockCall(QStringLiteral("EmitSignal"),
                      {QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("InterfacesAdded"),
                       QStringLiteral("oa{sa{sv}}"),
                       QVariantList{QVariant::fromValue(QDBusObjectPath(mouse)),
                                    QVariant::fromValue(Interfaces{
                                        {QStringLiteral("org.bluez.Battery1"),
                                         QVariantMap{{QStringLiteral("Percentage"), QVariant::fromValue(uchar(55))}}}})}});
    ASSERT_TRUE(shows({{"mac:11:22:33:44:55:66", SupplyKind::Headset, "Kopfhörer", 9, false},
                       {"mac:aa:bb:cc:dd:ee:01", SupplyKind::Mouse, "MX Anywhere", 55, false}}));

    // Removing the device through the adapter must drop its entry while leaving the mouse.
    call(QStringLiteral("/org/bluez/hci0"), QStringLiteral("org.bluez.Adapter1"), QStringLiteral("RemoveDevice"),
         {QVariant::fromValue(QDBusObjectPath(headset))});
    ASSERT_TRUE(shows({{"mac:aa:bb:cc:dd:ee:01", SupplyKind::Mouse, "MX Anywhere", 55, false}}));

    // BlueZ stops: nothing is left.
    m_bluez->stop();
    EXPECT_TRUE(shows({}));
}

// BlueZ's name held by a peer of the test's own: it answers nonsense, or nothing at all.
class HostilePeer final : public QDBusVirtualObject {
public:
    // With answers false, the peer claims every message but sends no reply, so callers wait until
    // their call time-out.
    explicit HostilePeer(bool answers) : m_answers(answers) {}
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (m_answers)
            connection.send(message.createReply(QVariantList{QStringLiteral("nonsense"), 42}));
        return true;
    }

private:
    bool m_answers;
};

TEST_F(BluezBatteriesTest, APeerAnsweringNonsenseOrNothingLeavesNoBatteryAndHoldsNothingUp) {
    for (const bool answers : {true, false}) {
        SCOPED_TRACE(answers ? "nonsense" : "silence");
        // Each iteration needs its own connection name, because the named connection is only
        // dropped with disconnectFromBus at the end of the iteration.
        const QString name = QStringLiteral("hostile-%1").arg(answers);
        {
            QDBusConnection peer = QDBusConnection::connectToBus(m_bus.address(), name);
            HostilePeer object(answers);
            // SubPath makes the object receive calls for every path under the root, and the name
            // claim makes the watcher direct its calls here.
            ASSERT_TRUE(peer.registerVirtualObject(QStringLiteral("/"), &object, QDBusConnection::SubPath));
            ASSERT_TRUE(peer.registerService(QStringLiteral("org.bluez")));

            QElapsedTimer elapsed;
            elapsed.start();
            watch();
            // start() must return before kCallTimeoutMs, so its calls to org.bluez cannot be
            // blocking ones.
            EXPECT_LT(elapsed.elapsed(), BluezBatteries::kCallTimeoutMs) << "start waited for the answer";

            // Signals of the wrong shape, a percentage of the wrong type or out of range.
            const auto emitSignal = [&](const QString& path, const QString& interface, const QString& member,
                                        const QVariantList& arguments) {
                QDBusMessage signal = QDBusMessage::createSignal(path, interface, member);
                signal.setArguments(arguments);
                peer.send(signal);
            };
            const QString device = QStringLiteral("/org/bluez/hci0/dev_11");
            emitSignal(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                       QStringLiteral("InterfacesAdded"), {QStringLiteral("not a path"), 3});
            // A string, a byte above 100, and a plain int each put a Percentage on Battery1 that
            // the watcher must ignore.
            for (const QVariant& percentage : {QVariant(QStringLiteral("80")), QVariant::fromValue(uchar(200)),
                                               QVariant(80)})
                emitSignal(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                           QStringLiteral("InterfacesAdded"),
                           {QVariant::fromValue(QDBusObjectPath(device)),
                            QVariant::fromValue(Interfaces{{QStringLiteral("org.bluez.Battery1"),
                                                            QVariantMap{{QStringLiteral("Percentage"), percentage}}}})});
            emitSignal(device, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"),
                       {QStringLiteral("org.bluez.Battery1"), QStringLiteral("garbage")});
            emitSignal(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                       QStringLiteral("InterfacesRemoved"), {QVariant::fromValue(QDBusObjectPath(device)), 7});
            // Past the call's time-out, nothing has come of it all.
            processEventsUntil([] { return false; }, BluezBatteries::kCallTimeoutMs + 500);
            EXPECT_TRUE(m_batteries->batteries().empty());
            EXPECT_EQ(m_changes, 0);
            // The peer's signals do arrive: a well-formed one after all that still counts.
            emitSignal(QStringLiteral("/"), QStringLiteral("org.freedesktop.DBus.ObjectManager"),
                       QStringLiteral("InterfacesAdded"),
                       {QVariant::fromValue(QDBusObjectPath(device)),
                        QVariant::fromValue(Interfaces{{QStringLiteral("org.bluez.Battery1"),
                                                        QVariantMap{{QStringLiteral("Percentage"),
                                                                     QVariant::fromValue(uchar(50))}}}})});
            // This device has no address property, so it is identified as "bluez:" plus its path,
            // named after the last path segment, and classed as Other.
            EXPECT_TRUE(shows({{"bluez:/org/bluez/hci0/dev_11", SupplyKind::Other, "dev_11", 50, false}}));
            // The watcher is destroyed before the peer gives up the name and the object, and the
            // object is unregistered before it goes out of scope with the block.
            m_batteries.reset();
            peer.unregisterService(QStringLiteral("org.bluez"));
            peer.unregisterObject(QStringLiteral("/"));
        }
        QDBusConnection::disconnectFromBus(name);
    }
}

} // namespace
} // namespace voltaro
