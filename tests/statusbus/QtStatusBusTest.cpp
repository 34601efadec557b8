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
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

StatusReadings discharging(int percentage) {
    StatusReadings readings;
    readings.percentage = percentage;
    readings.state = StatusState::Discharging;
    readings.timeToEmpty = 7800;
    readings.powerWatts = 9.5;
    readings.healthPercent = 88;
    return readings;
}

// A reader on the bus: its own connection, counting the PropertiesChanged it hears.
class Reader : public QObject {
    Q_OBJECT

public:
    Reader(const QString& address, const QString& name)
        : m_name(name), m_bus(QDBusConnection::connectToBus(address, name)) {
        m_bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
                      SLOT(changed(QString, QVariantMap, QStringList)));
    }
    ~Reader() override { QDBusConnection::disconnectFromBus(m_name); }

    QDBusMessage call(const QString& interface, const QString& method, const QVariantList& arguments) {
        QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
        message.setArguments(arguments);
        // The service answers from this thread: the call must let its event loop run.
        return m_bus.call(message, QDBus::BlockWithGui);
    }
    QVariantMap all() {
        const QDBusMessage reply = call(kProperties, QStringLiteral("GetAll"), {kInterface});
        return reply.type() == QDBusMessage::ReplyMessage ? qdbus_cast<QVariantMap>(reply.arguments().value(0))
                                                          : QVariantMap();
    }
    // Every signal the service sent before this returns has been handled: the bus keeps a
    // sender's messages in order, and the reply to this call comes after them.
    void settle() {
        all();
        QCoreApplication::processEvents();
    }

    QDBusConnection& bus() { return m_bus; }
    std::vector<QVariantMap> signals_;
    std::vector<QString> interfaces;

private slots:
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
    void TearDown() override { QDBusConnection::disconnectFromBus(QStringLiteral("status-service")); }

    PrivateBus m_daemon;
    QDBusConnection m_serviceBus{QString()};
};

TEST_F(QtStatusBusTest, PublishesEveryPropertyAndItsIntrospection) {
    QtStatusBus statusBus(m_serviceBus);
    QString problem;
    ASSERT_TRUE(statusBus.publish(&problem)) << problem.toStdString();
    statusBus.show(discharging(45));

    Reader reader(m_daemon.address(), QStringLiteral("reader"));
    const QVariantMap properties = reader.all();
    EXPECT_EQ(properties.value(QStringLiteral("Percentage")), QVariant(45));
    EXPECT_EQ(properties.value(QStringLiteral("State")), QVariant(QStringLiteral("discharging")));
    EXPECT_EQ(properties.value(QStringLiteral("TimeToEmpty")), QVariant(qlonglong(7800)));
    EXPECT_EQ(properties.value(QStringLiteral("TimeToFull")), QVariant(qlonglong(0)));
    EXPECT_EQ(properties.value(QStringLiteral("Estimating")), QVariant(false));
    EXPECT_EQ(properties.value(QStringLiteral("PowerWatts")), QVariant(9.5));
    EXPECT_EQ(properties.value(QStringLiteral("HealthPercent")), QVariant(88));
    EXPECT_EQ(properties.value(QStringLiteral("Warning")), QVariant(QStringLiteral("none")));
    EXPECT_EQ(properties.value(QStringLiteral("IconName")), QVariant(QStringLiteral("battery-good-symbolic")));
    EXPECT_EQ(statusReadingsFromProperties(properties), discharging(45)) << "what a reader reads back";

    const QDBusMessage introspection =
        reader.call(QStringLiteral("org.freedesktop.DBus.Introspectable"), QStringLiteral("Introspect"), {});
    const QString xml = introspection.arguments().value(0).toString();
    EXPECT_TRUE(xml.contains(QStringLiteral("<interface name=\"org.example.vesk.Voltaro.Battery1\">"))) << xml.toStdString();
    for (const char* property : {"name=\"Percentage\" type=\"i\" access=\"read\"", "name=\"State\" type=\"s\" access=\"read\"",
                                 "name=\"TimeToEmpty\" type=\"x\" access=\"read\"", "name=\"PowerWatts\" type=\"d\" access=\"read\"",
                                 "name=\"IconName\" type=\"s\" access=\"read\""})
        EXPECT_TRUE(xml.contains(QLatin1String(property))) << property;
}

TEST_F(QtStatusBusTest, SignalsOnlyTheValuesThatChanged) {
    QtStatusBus statusBus(m_serviceBus);
    QString problem;
    ASSERT_TRUE(statusBus.publish(&problem)) << problem.toStdString();
    Reader reader(m_daemon.address(), QStringLiteral("reader"));
    reader.settle();

    statusBus.show(discharging(45));
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 1; }));
    EXPECT_EQ(reader.interfaces.at(0), kInterface);

    // A steady battery: the same readings, poll after poll, send nothing.
    for (int poll = 0; poll < 5; ++poll)
        statusBus.show(discharging(45));
    reader.settle();
    EXPECT_EQ(reader.signals_.size(), 1u);

    // One point less: one signal, with the charge alone (the icon's level stays).
    statusBus.show(discharging(44));
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 2; }));
    EXPECT_EQ(reader.signals_.at(1), (QVariantMap{{QStringLiteral("Percentage"), 44}}));

    // Plugged in: the state, the times and the icon change together, in one signal.
    StatusReadings plugged = discharging(44);
    plugged.state = StatusState::Charging;
    plugged.timeToEmpty = 0;
    plugged.estimating = true;
    statusBus.show(plugged);
    ASSERT_TRUE(processEventsUntil([&] { return reader.signals_.size() == 3; }));
    EXPECT_EQ(reader.signals_.at(2).keys(),
              (QStringList{QStringLiteral("Estimating"), QStringLiteral("IconName"), QStringLiteral("State"),
                           QStringLiteral("TimeToEmpty")}));
    reader.settle();
    EXPECT_EQ(reader.signals_.size(), 3u);
}

TEST_F(QtStatusBusTest, ANameHeldByAnotherProgramStaysTheirs) {
    const QString otherName = QStringLiteral("other-program");
    QDBusConnection other = QDBusConnection::connectToBus(m_daemon.address(), otherName);
    ASSERT_TRUE(other.registerService(kService));

    QtStatusBus statusBus(m_serviceBus);
    QString problem;
    EXPECT_FALSE(statusBus.publish(&problem));
    EXPECT_TRUE(problem.contains(QStringLiteral("held by another program"))) << problem.toStdString();
    EXPECT_EQ(other.interface()->serviceOwner(kService).value(), other.baseService());
    statusBus.show(discharging(45)); // unpublished: nothing is sent, nothing breaks
    QDBusConnection::disconnectFromBus(otherName);
}

TEST_F(QtStatusBusTest, WrongCallsGetErrorsAndChangeNothing) {
    QtStatusBus statusBus(m_serviceBus);
    QString problem;
    ASSERT_TRUE(statusBus.publish(&problem)) << problem.toStdString();
    statusBus.show(discharging(45));
    Reader reader(m_daemon.address(), QStringLiteral("reader"));

    struct Case {
        QString interface;
        QString method;
        QVariantList arguments;
    };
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
    EXPECT_EQ(statusBus.readings(), discharging(45));
    EXPECT_EQ(reader.all().value(QStringLiteral("Percentage")), QVariant(45));
}

TEST(StatusPropertiesTest, APeerWithOtherTypesIsNotRead) {
    const QVariantMap good = QtStatusBus::propertiesOf(discharging(45));
    ASSERT_EQ(statusReadingsFromProperties(good), discharging(45));
    struct Case {
        const char* name;
        QVariant value;
    };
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
        EXPECT_EQ(statusReadingsFromProperties(properties), std::nullopt) << c.name;
    }
}

} // namespace
} // namespace voltaro

#include "QtStatusBusTest.moc"
