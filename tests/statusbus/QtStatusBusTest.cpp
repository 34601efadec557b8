/*
 * Runs QtStatusBus against a private bus daemon and reads it back through separate client
 * connections, as another program would. Each fixture test starts the daemon, connects a service
 * connection and publishes the status object under the status service name. It then drives the
 * object through show() while a Reader collects PropertiesChanged signals and calls GetAll, Get,
 * Set and Introspect. The tests check that only changed properties are signalled, that peripheral
 * lists sent by whichever connection holds the name are filtered on reading, that a name already
 * taken stays with its owner, and that wrong calls are refused. The last test exercises
 * statusReadingsFromProperties on its own, with no bus.
 */
#include "PrivateBus.h"
#include "QtTestSupport.h"
#include "statusbus/QtStatusBus.h"
#include "statusbus/StatusBusNames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

const QString kService = QString::fromLatin1(kStatusBusService);
const QString kPath = QString::fromLatin1(kStatusBusPath);
const QString kInterface = QString::fromLatin1(kStatusBusInterface);
// The standard properties interface, which carries GetAll, Get, Set and the PropertiesChanged
// signal.
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// Every field is nonzero except timeToFull and the warning, so each change later shows up as a
// distinct property in the signals.
StatusReadings discharging(int percentage) {
    StatusReadings readings;
    readings.percentage = percentage;
    readings.state = StatusState::Discharging;
    readings.timeToEmpty = 7800;
    readings.powerWatts = 9.5;
    readings.healthPercent = 88;
    return readings;
}

StatusReadings withPeripherals(StatusReadings readings, PeripheralList peripherals) {
    readings.peripherals = std::move(peripherals);
    return readings;
}

// What a follower holds after a PropertiesChanged: the properties it had, the changed ones replaced.
QVariantMap mergedInto(QVariantMap properties, const QVariantMap& changed) {
    // Entries in changed overwrite those with the same key: merging {Percentage: 44} into a map
    // holding 45 gives 44 and leaves the rest as it was.
    properties.insert(changed);
    return properties;
}

const PeripheralList kMouseAndHeadset{
    {"serial:MX Master 3/4a2f", SupplyKind::Mouse, "MX Master 3", 40, false},
    {"mac:aa:bb:cc:dd:ee:ff", SupplyKind::Headset, "WH-1000", 60, false},
};

// A reader on the bus: its own connection, counting the PropertiesChanged it hears.
class Reader : public QObject {
    Q_OBJECT

public:
    // Each reader opens its own named connection, so the service sees a separate peer. The
    // subscription matches only signals from the service name and the object path.
    Reader(const QString& address, const QString& name)
        : m_name(name), m_bus(QDBusConnection::connectToBus(address, name)) {
        m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(changed(QString, QVariantMap, QStringList)));
    }
    // Dropping the named connection lets the next test open another reader under the same name.
    ~Reader() override { QDBusConnection::disconnectFromBus(m_name); }

    // Builds a method call addressed to the status object, so any interface or method can be
    // tried, including wrong ones.
    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        message.setArguments(arguments);
        // The service answers from this thread: the call must let its event loop run.
        return m_bus.call(message, QDBus::BlockWithGui);
    }
    QVariantMap all() {
        const QDBusMessage reply = call(kProperties, QStringLiteral("GetAll"), {kInterface});
        // An error reply yields an empty map, so later lookups read as missing values.
        return reply.type() == QDBusMessage::ReplyMessage ? qdbus_cast<QVariantMap>(reply.arguments().value(0))
                                                          : QVariantMap();
    }
    // Every signal the service sent before this returns has been handled: the bus keeps a
    // sender's messages in order, and the reply to this call comes after them.
    void settle() {
        // A round trip whose reply the bus orders after every earlier signal from the service.
        // processEvents then delivers those signals to changed().
        all();
        QCoreApplication::processEvents();
    }

    QDBusConnection& bus() { return m_bus; }
    // Named with a trailing underscore because signals is a Qt keyword macro.
    std::vector<QVariantMap> signals_;
    std::vector<QString> interfaces;

private slots:
    // Records the interface and the changed map of each signal and ignores the invalidated names.
    void changed(const QString& interface, const QVariantMap& properties, const QStringList&) {
        interfaces.push_back(interface);
        signals_.push_back(properties);
    }

private:
    QString m_name;
    QDBusConnection m_bus;
};

class QtStatusBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_daemon.start());
        m_serviceBus = QDBusConnection::connectToBus(m_daemon.address(), QStringLiteral("status-service"));
        ASSERT_TRUE(m_serviceBus.isConnected());
    }
    // Disconnecting by name frees "status-service" for the next test's SetUp.
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("status-service")); }

    // Exports the object and takes the name, as a running Voltaro does.
    static void publish(QtStatusBus& statusBus) {
        QString problem;
        // The assertion sits inside a helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE
        // to stop their own test when publishing fails.
        ASSERT_TRUE(statusBus.publish(&problem)) << problem.toStdString();
    }

    PrivateBus m_daemon;
    // Starts as an unconnected handle until SetUp assigns the real connection.
    QDBusConnection m_serviceBus{QString()};
};

TEST_F(QtStatusBusTest, PublishesEveryPropertyAndItsIntrospection) {
    QtStatusBus statusBus(m_serviceBus);
    ASSERT_NO_FATAL_FAILURE(publish(statusBus));
    // Shown before the reader connects, so the reader sees these values only through GetAll.
    statusBus.show(withPeripherals(discharging(45), kMouseAndHeadset));

    Reader reader(m_daemon.address(), QStringLiteral("reader"));
    const QVariantMap properties = reader.all();
    EXPECT_EQ(properties.value(QStringLiteral("Percentage")), QVariant(45));
    EXPECT_EQ(properties.value(QStringLiteral("State")), QVariant(QStringLiteral("discharging")));
    // TimeToEmpty travels as a 64-bit integer and Percentage as a 32-bit one, matching the x and i
    // types checked in the introspection below.
    EXPECT_EQ(properties.value(QStringLiteral("TimeToEmpty")), QVariant(qlonglong(7800)));
    EXPECT_EQ(properties.value(QStringLiteral("TimeToFull")), QVariant(qlonglong(0)));
    EXPECT_EQ(properties.value(QStringLiteral("Estimating")), QVariant(false));
    EXPECT_EQ(properties.value(QStringLiteral("PowerWatts")), QVariant(9.5));
    EXPECT_EQ(properties.value(QStringLiteral("HealthPercent")), QVariant(88));
    EXPECT_EQ(properties.value(QStringLiteral("Warning")), QVariant(QStringLiteral("none")));
    EXPECT_EQ(properties.value(QStringLiteral("IconName")), QVariant(QStringLiteral("battery-good-symbolic")));
    // Parsing the GetAll map must give back exactly what was shown, peripherals included.
    EXPECT_EQ(statusReadingsFromProperties(properties), withPeripherals(discharging(45), kMouseAndHeadset))
        << "what a reader reads back";

    const QDBusMessage introspection =
        reader.call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {});
    const QString xml = introspection.arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<interface name=\"org.example.vesk.Voltaro.Battery1\">"))) << xml.toStdString();
    // Each property's name, D-Bus type signature and read-only access must appear in the
    // introspection XML.
    for (const char* property : {"name=\"Percentage\" type=\"i\" access=\"read\"", "name=\"State\" type=\"s\" access=\"read\"",
                                 "name=\"TimeToEmpty\" type=\"x\" access=\"read\"", "name=\"PowerWatts\" type=\"d\" access=\"read\"",
                                 "name=\"IconName\" type=\"s\" access=\"read\"",
                                 "name=\"Peripherals\" type=\"a(sssu)\" access=\"read\""})
        EXPECT_TRUE(xml.contains(QLatin1String(property))) << property;
}

TEST_F(QtStatusBusTest, SignalsOnlyTheValuesThatChanged) {
    QtStatusBus statusBus(m_serviceBus);
    ASSERT_NO_FATAL_FAILURE(publish(statusBus));
    Reader reader(m_daemon.address(), QStringLiteral("reader"));
    // Settling first makes sure the subscription is in place before the first show.
    reader.settle();

    statusBus.show(discharging(45));
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 1; }));
    EXPECT_EQ(reader.interfaces.at(0), kInterface);

    // A steady battery: the same readings, poll after poll, send nothing.
    for (int poll = 0; poll < 5; ++poll)
        statusBus.show(discharging(45));
    // Settling proves that no signal was sent, because any signal from the five repeated shows
    // would have arrived before it returns.
    reader.settle();
    EXPECT_EQ(reader.signals_.size(), 1u);

    // One point less: one signal, with the charge alone (the icon's level stays).
    statusBus.show(discharging(44));
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 2; }));
    // Only Percentage changes, from 45 to 44. The icon stays the same, so it is left out of the
    // signal.
    EXPECT_EQ(reader.signals_.at(1), (QVariantMap{{QStringLiteral("Percentage"), 44}}));

    // Plugged in: the state, the times and the icon change together, in one signal.
    StatusReadings plugged = discharging(44);
    plugged.state = StatusState::Charging;
    plugged.timeToEmpty = 0;
    plugged.estimating = true;
    statusBus.show(plugged);
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 3; }));
    // QVariantMap keys come out sorted. TimeToFull and Percentage did not change and are absent.
    EXPECT_EQ(reader.signals_.at(2).keys(),
              (QStringList{QStringLiteral("Estimating"), QStringLiteral("IconName"), QStringLiteral("State"),
                           QStringLiteral("TimeToEmpty")}));
    reader.settle();
    EXPECT_EQ(reader.signals_.size(), 3u);
}

TEST_F(QtStatusBusTest, ThePeripheralsSignalOnlyWhenTheListChanges) {
    QtStatusBus statusBus(m_serviceBus);
    ASSERT_NO_FATAL_FAILURE(publish(statusBus));
    // The first readings are shown before the reader connects, so the first step's signal is the
    // first one the reader hears.
    statusBus.show(discharging(45));
    Reader reader(m_daemon.address(), QStringLiteral("reader"));
    reader.settle();

    PeripheralList mouseLower = kMouseAndHeadset;
    mouseLower[0].percent = 39;
    PeripheralList mouseCharging = mouseLower;
    mouseCharging[0].charging = true; // not on the bus: no change there
    struct Step {
        const char* name;
        PeripheralList peripherals;
        bool sends;
    };
    const Step steps[] = {
        {"a mouse and a headset appear", kMouseAndHeadset, true},
        {"the same list again", kMouseAndHeadset, false},
        {"the mouse loses a point", mouseLower, true},
        {"the mouse starts charging", mouseCharging, false},
        {"both go away", {}, true},
        {"still none", {}, false},
    };
    // Running count of the signals the reader should have heard after each step.
    std::size_t expected = 0;
    for (const Step& step : steps) {
        statusBus.show(withPeripherals(discharging(45), step.peripherals));
        reader.settle();
        expected += step.sends ? 1 : 0;
        ASSERT_EQ(reader.signals_.size(), expected) << step.name;
        if (!step.sends)
            continue;
        const QVariantMap& changed = reader.signals_.back();
        EXPECT_EQ(changed.keys(), QStringList{QStringLiteral("Peripherals")}) << step.name;
        // The signal is laid over the full property map of the readings shown before the steps,
        // which is the state a follower would hold.
        const std::optional<StatusReadings> merged = statusReadingsFromProperties(
            mergedInto(QtStatusBus::propertiesOf(discharging(45)), changed));
        ASSERT_TRUE(merged) << step.name;
        PeripheralList sent = step.peripherals;
        // charging is not carried on the bus, so the expected list has it false for every device.
        for (PeripheralBattery& peripheral : sent)
            peripheral.charging = false;
        EXPECT_EQ(merged->peripherals, sent) << step.name;
        // GetAll must agree with the merged state a follower holds.
        EXPECT_EQ(statusReadingsFromProperties(reader.all())->peripherals, sent) << step.name;
    }
}

// A program that holds the name and sends peripherals of other types or out of range: the
// laptop's readings still read, the bad devices are left out.
TEST_F(QtStatusBusTest, HostilePeripheralsAreLeftOut) {
    // Never published here: the status service name goes to another connection, and the reader's
    // subscription follows that connection.
    QtStatusBus registersTheTypes(m_serviceBus);
    const QString hostileName = QStringLiteral("hostile");
    QDBusConnection hostile = QDBusConnection::connectToBus(m_daemon.address(), hostileName);
    ASSERT_TRUE(hostile.registerService(kService));
    Reader reader(m_daemon.address(), QStringLiteral("reader"));

    StatusBusPeripherals tooMany;
    // A thousand entries with zero-padded ids id0000 to id0999, all named Pen, of kind other, at
    // 50 percent.
    for (uint i = 0; i < 1000; ++i)
        tooMany.append({QStringLiteral("id%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Pen"),
                        QStringLiteral("other"), 50});
    struct Case {
        const char* name;
        QVariant value;
        std::size_t kept;
        const char* firstName;
    };
    // Wrongly typed values keep nothing. Among the three typed entries, 101 percent and the empty
    // name are dropped, while the unknown kind tablet is kept as Other. A thousand valid entries
    // are cut to kMostPeripherals, keeping the first ones.
    const Case cases[] = {
        {"strings", QVariant(QStringList{QStringLiteral("mouse")}), 0, ""},
        {"a number", QVariant(7), 0, ""},
        {"variants", QVariant(QVariantList{QStringLiteral("id"), QStringLiteral("MX"), QStringLiteral("mouse"), 40u}), 0,
         ""},
        {"out of range and nameless",
         QVariant::fromValue(StatusBusPeripherals{{QStringLiteral("a"), QStringLiteral("Over"), QStringLiteral("mouse"), 101},
                                                  {QStringLiteral("b"), QString(), QStringLiteral("mouse"), 50},
                                                  {QStringLiteral("c"), QStringLiteral("Pad"), QStringLiteral("tablet"), 100}}),
         1, "Pad"},
        {"a thousand", QVariant::fromValue(tooMany), kMostPeripherals, "Pen"},
    };
    for (const Case& c : cases) {
        // Built by hand rather than through QtStatusBus, so any value can be placed under
        // Peripherals.
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kProperties, QStringLiteral("PropertiesChanged"));
        signal << kInterface << QVariantMap{{QStringLiteral("Peripherals"), c.value}} << QStringList();
        ASSERT_TRUE(hostile.send(signal));
    }
    // One signal is expected per case, in the order the cases were sent.
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == std::size(cases); }));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const std::optional<StatusReadings> readings = statusReadingsFromProperties(
            mergedInto(QtStatusBus::propertiesOf(discharging(45)), reader.signals_[i]));
        ASSERT_TRUE(readings) << c.name;
        EXPECT_EQ(readings->percentage, 45) << c.name;
        ASSERT_EQ(readings->peripherals.size(), c.kept) << c.name;
        if (c.kept > 0) {
            EXPECT_EQ(readings->peripherals[0].name, c.firstName) << c.name;
            EXPECT_EQ(readings->peripherals[0].kind, SupplyKind::Other) << c.name;
        }
    }
    QDBusConnection::disconnectFromBus(hostileName);
}

TEST_F(QtStatusBusTest, ANameHeldByAnotherProgramStaysTheirs) {
    const QString otherName = QStringLiteral("other-program");
    QDBusConnection other = QDBusConnection::connectToBus(m_daemon.address(), otherName);
    // Another connection takes the service name before QtStatusBus tries to.
    ASSERT_TRUE(other.registerService(kService));

    QtStatusBus statusBus(m_serviceBus);
    QString problem;
    EXPECT_FALSE(statusBus.publish(&problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("held by another program"))) << problem.toStdString();
    // After the failed publish, the name must still belong to the other connection.
    EXPECT_EQ(other.interface()->serviceOwner(kService).value(), other.baseService());
    statusBus.show(discharging(45)); // unpublished: nothing is sent, nothing breaks
    QDBusConnection::disconnectFromBus(otherName);
}

TEST_F(QtStatusBusTest, WrongCallsGetErrorsAndChangeNothing) {
    QtStatusBus statusBus(m_serviceBus);
    ASSERT_NO_FATAL_FAILURE(publish(statusBus));
    statusBus.show(discharging(45));
    Reader reader(m_daemon.address(), QStringLiteral("reader"));

    struct Case {
        QString interface;
        QString method;
        QVariantList arguments;
    };
    // In turn: wrong argument types, an unknown property, writing a read-only property, GetAll
    // with no interface argument, and a method the interface does not have.
    const Case cases[] = {
        {kProperties, QStringLiteral("Get"), {42, true}},
        {kProperties, QStringLiteral("Get"), {kInterface, QStringLiteral("NoSuchProperty")}},
        {kProperties, QStringLiteral("Set"),
         {kInterface, QStringLiteral("Percentage"), QVariant::fromValue(QDBusVariant(100))}},
        {kProperties, QStringLiteral("GetAll"), {}},
        {kInterface, QStringLiteral("Refresh"), {}},
    };
    for (const Case& c : cases) {
        const QDBusMessage reply = reader.call(c.interface, c.method, c.arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ErrorMessage) << c.method.toStdString();
    }
    // Neither the stored readings nor what the bus reports may change after the refused calls.
    EXPECT_EQ(statusBus.readings(), discharging(45));
    EXPECT_EQ(reader.all().value(QStringLiteral("Percentage")), QVariant(45));
}

TEST(StatusPropertiesTest, APeerWithOtherTypesIsNotRead) {
    const QVariantMap good = QtStatusBus::propertiesOf(discharging(45));
    ASSERT_EQ(statusReadingsFromProperties(good), discharging(45));
    // Without Peripherals the map still reads, with an empty peripheral list.
    QVariantMap older = good;
    older.remove(QStringLiteral("Peripherals"));
    EXPECT_EQ(statusReadingsFromProperties(older), discharging(45)) << "a Voltaro from before the peripherals";
    struct Case {
        const char* name;
        QVariant value;
    };
    // Each case replaces one property: the percentage as text, the time as a 32-bit int instead of
    // 64-bit, an unknown state, a wrongly cased warning and an invalid variant.
    const Case cases[] = {
        {"Percentage", QVariant(QStringLiteral("45"))},
        {"TimeToEmpty", QVariant(7800)},
        {"State", QVariant(QStringLiteral("exploding"))},
        {"Warning", QVariant(QStringLiteral("LOW"))},
        {"PowerWatts", QVariant()},
    };
    for (const Case& c : cases) {
        QVariantMap properties = good;
        properties.insert(QLatin1String(c.name), c.value);
        // One bad property rejects the whole map rather than giving a partial reading.
        EXPECT_EQ(statusReadingsFromProperties(properties), std::nullopt) << c.name;
    }
}

} // namespace
} // namespace voltaro

#include "QtStatusBusTest.moc"
