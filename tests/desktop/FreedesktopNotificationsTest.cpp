/*
 * Tests FreedesktopNotifications, which sends Notices to a desktop notification server over the
 * session bus and calls a fallback when none answers. The fixture starts a private bus and builds
 * a NotificationServer on the dbusmock template, whose recorded calls are parsed into NotifyCall.
 * make() builds the client with fallback and cancel callbacks that fill fallbacks and cancels. The
 * later tests use OwnNotificationServer instead: it can answer late, with id 0, with one id, or
 * never replacing, and it keeps `shown` as what would be on screen, so they can check how the
 * client keeps ids per NoticeSlot. The last test wires BatteryWarnings to the client to check that
 * Cancel stops a countdown and closes its notification.
 */
#include "desktop/FreedesktopNotifications.h"

#include "PrivateBus.h"
#include "QtTestSupport.h"
#include "testing/ManualTime.h"
#include "testing/ScriptedPowerActions.h"
#include "testing/ScriptedPowerService.h"
#include "testing/TestBatteries.h"
#include "warnings/BatteryWarnings.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <vector>

// The real thing against a private session bus with python3-dbusmock's notification_daemon
// template as the server: it answers Notify with a new id (or the one to replace), and
// CloseNotification with the NotificationClosed signal; GetMethodCalls shows each call.

namespace voltaro {
namespace {

// The name and path both servers here register under, and that the client calls.
const QString kServer = QStringLiteral("org.freedesktop.Notifications");
const QString kServerPath = QStringLiteral("/org/freedesktop/Notifications");

// One Notify call as the server received it.
struct NotifyCall {
    QString appName;
    // Zero asks for a new notification; any other value names the one to replace.
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    // The spec's -1 leaves expiry to the server and 0 asks it never to expire; the tests expect -1
    // for the low notice and 0 for the countdown.
    int expireTimeout = 0;
};

// Strips one QDBusVariant layer so recorded arguments and hint values compare as plain values;
// anything else is returned unchanged.
QVariant plain(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<QDBusVariant>() ? value.value<QDBusVariant>().variant() : value;
}

class NotificationServer : public DbusMockService {
public:
    explicit NotificationServer(const QString& busAddress)
        : DbusMockService(busAddress, kServer, kServerPath, QStringLiteral("notification_daemon"), false) {}

    std::vector<QVariantList> calls(const QString& method) { return methodCalls(method); }
    std::vector<NotifyCall> notifyCalls() {
        std::vector<NotifyCall> result;
        // Each recorded call's arguments follow Notify's signature: app name, replaces id, icon,
        // summary, body, actions, hints and expire timeout. A call with any other count is
        // skipped.
        for (const QVariantList& arguments : calls(QStringLiteral("Notify"))) {
            if (arguments.size() != 8)
                continue;
            NotifyCall call;
            call.appName = plain(arguments[0]).toString();
            call.replacesId = plain(arguments[1]).toUInt();
            call.appIcon = plain(arguments[2]).toString();
            call.summary = plain(arguments[3]).toString();
            call.body = plain(arguments[4]).toString();
            // qdbus_cast demarshals the QDBusArgument the bus delivers into a string list or a
            // variant map.
            call.actions = qdbus_cast<QStringList>(plain(arguments[5]));
            call.hints = qdbus_cast<QVariantMap>(plain(arguments[6]));
            // Hint values are unwrapped one by one so a test can compare the map with plain
            // QVariants.
            for (QVariant& hint : call.hints)
                hint = plain(hint);
            call.expireTimeout = plain(arguments[7]).toInt();
            result.push_back(call);
        }
        return result;
    }
    // Wraps each argument in a QDBusVariant for the mock's EmitSignal, which builds the signal
    // from the given signature; the result is true only on a method-return reply.
    bool emitSignal(const QString& name, const QString& signature, const QVariantList& arguments) {
        QVariantList wrapped;
        for (const QVariant& argument : arguments)
            wrapped << QVariant::fromValue(QDBusVariant(argument));
        return mockCall(QStringLiteral("EmitSignal"), {kServer, name, signature, wrapped}).type() ==
               QDBusMessage::ReplyMessage;
    }
    // Replaces Notify by a method that runs `code` (Python) and answers with `outSignature`.
    bool replaceNotify(const QString& outSignature, const QString& code) {
        // The in-signature is Notify's own, so the client's calls keep reaching the replacement.
        return mockCall(QStringLiteral("AddMethod"), {kServer, QStringLiteral("Notify"),
                                                      QStringLiteral("susssasa{sv}i"), outSignature, code})
                   .type() == QDBusMessage::ReplyMessage;
    }
};

// kCountdown differs from kLow in title, urgency, category, sound and the last flag. The tests
// below expect its Notify to carry the Cancel action and an expire timeout of 0.
const Notice kLow{"Battery low", "Charge: 10%", NoticeUrgency::Normal, "device.warning", "battery-low", false};
const Notice kCountdown{"Battery critically low", "Charge: 5%\nHibernating in 60 s — plug in the charger to cancel",
                        NoticeUrgency::Critical, "device.error", "battery-caution", true};
// Same title and the next step's body, with no sound name; its Notify is expected to ask for
// suppress-sound instead.
const Notice kCountdownUpdate{"Battery critically low",
                              "Charge: 5%\nHibernating in 50 s — plug in the charger to cancel",
                              NoticeUrgency::Critical, "device.error", "", true};

class FreedesktopNotificationsTest : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(m_bus.start()) << "cannot start dbus-daemon (scripts/setup-debian test installs it)";
        // The server object exists from SetUp but runs only once a test calls startServer, so
        // tests can also run without it.
        m_server = std::make_unique<NotificationServer>(m_bus.address());
    }
    // The capabilities reach the template as one space-separated string inside its JSON
    // parameters.
    void startServer(const QString& capabilities = QStringLiteral("body actions")) {
        ASSERT_TRUE(m_server->start(QStringLiteral("{\"capabilities\": \"%1\"}").arg(capabilities)))
            << "cannot start python3-dbusmock's notification_daemon (scripts/setup-debian test)";
    }
    // An empty address means the fixture's bus; the fallback cases pass an address where no bus
    // listens.
    std::unique_ptr<FreedesktopNotifications> make(QString address = QString()) {
        return std::make_unique<FreedesktopNotifications>(
            [this](const Notice& notice) { fallbacks.push_back(notice); }, [this] { ++cancels; },
            address.isEmpty() ? m_bus.address() : address);
    }
    // Waits until the server has had `count` Notify calls and `notifications` its answers.
    bool waitForNotifyCalls(std::size_t count, const FreedesktopNotifications& notifications) {
        // Both conditions are needed. The server may have recorded the call before the client has
        // its answer, and a show made before the id is known could not name it as the one to
        // replace.
        return processEventsUntil(
            [&] { return m_server->notifyCalls().size() >= count && !notifications.awaitingServer(); });
    }

    PrivateBus m_bus;
    std::unique_ptr<NotificationServer> m_server;
    std::vector<Notice> fallbacks;
    int cancels = 0;
};

TEST_F(FreedesktopNotificationsTest, NothingTouchesTheBusBeforeTheFirstNotice) {
    startServer();
    auto notifications = make();
    // Closing a slot that was never shown must not connect, let alone ask for capabilities or send
    // CloseNotification.
    notifications->close(NoticeSlot::Battery);
    // One pass of the event loop gives any queued bus work the chance to run before the checks.
    QCoreApplication::processEvents();
    EXPECT_FALSE(notifications->hasConnected());
    EXPECT_TRUE(m_server->calls(QStringLiteral("GetCapabilities")).empty());
    EXPECT_TRUE(m_server->calls(QStringLiteral("CloseNotification")).empty());
}

TEST_F(FreedesktopNotificationsTest, NoticesGoOutWithTheirHintsAndReplaceTheSlotsNotification) {
    startServer();
    auto notifications = make();
    notifications->show(NoticeSlot::Battery, kLow);
    ASSERT_TRUE(waitForNotifyCalls(1, *notifications));
    // The update follows the countdown without waiting, yet the checks below still expect both to
    // carry the same replaces id.
    notifications->show(NoticeSlot::Battery, kCountdown);
    notifications->show(NoticeSlot::Battery, kCountdownUpdate);
    ASSERT_TRUE(waitForNotifyCalls(3, *notifications));
    notifications->show(NoticeSlot::Reminder, kLow);
    ASSERT_TRUE(waitForNotifyCalls(4, *notifications));

    const std::vector<NotifyCall> calls = m_server->notifyCalls();
    const NotifyCall& low = calls[0];
    EXPECT_EQ(low.appName, QStringLiteral("Voltaro"));
    EXPECT_EQ(low.replacesId, 0u);
    EXPECT_EQ(low.appIcon, QStringLiteral(VOLTARO_APP_ID));
    EXPECT_EQ(low.summary, QStringLiteral("Battery low"));
    EXPECT_EQ(low.body, QStringLiteral("Charge: 10%"));
    EXPECT_TRUE(low.actions.isEmpty());
    // Urgency goes out as a byte, 1 for normal and 2 for critical as the spec numbers them, and
    // desktop-entry carries the app id.
    EXPECT_EQ(low.hints,
              (QVariantMap{{QStringLiteral("urgency"), QVariant::fromValue(uchar(1))},
                           {QStringLiteral("category"), QStringLiteral("device.warning")},
                           {QStringLiteral("desktop-entry"), QStringLiteral(VOLTARO_APP_ID)},
                           {QStringLiteral("sound-name"), QStringLiteral("battery-low")}}));
    EXPECT_EQ(low.hints.value(QStringLiteral("urgency")).metaType(), QMetaType::fromType<uchar>());
    EXPECT_EQ(low.expireTimeout, -1);

    const NotifyCall& countdown = calls[1];
    EXPECT_NE(countdown.replacesId, 0u) << "the critical notice stacked on the low one";
    EXPECT_EQ(countdown.body, QString::fromUtf8(kCountdown.body.c_str()));
    EXPECT_EQ(countdown.actions, (QStringList{QStringLiteral("cancel"), QStringLiteral("Cancel")}));
    EXPECT_EQ(countdown.hints.value(QStringLiteral("urgency")).value<uchar>(), 2);
    EXPECT_EQ(countdown.hints.value(QStringLiteral("category")), QStringLiteral("device.error"));
    EXPECT_EQ(countdown.hints.value(QStringLiteral("sound-name")), QStringLiteral("battery-caution"));
    EXPECT_EQ(countdown.expireTimeout, 0);

    const NotifyCall& update = calls[2];
    // The update names the same id, so the countdown changes in place.
    EXPECT_EQ(update.replacesId, countdown.replacesId);
    EXPECT_FALSE(update.hints.contains(QStringLiteral("sound-name")));
    EXPECT_EQ(update.hints.value(QStringLiteral("suppress-sound")), true);

    // Another slot, another notification.
    EXPECT_EQ(calls[3].replacesId, 0u);
    // Four notices asked for capabilities only once, so the client keeps the answer.
    EXPECT_EQ(m_server->calls(QStringLiteral("GetCapabilities")).size(), 1u);
    EXPECT_TRUE(fallbacks.empty());
}

TEST_F(FreedesktopNotificationsTest, CapabilitiesDecideTheCancelButtonAndMarkup) {
    // The body holds markup characters. With body-markup advertised they must go out escaped as
    // entities, and without it unchanged. Cancel is offered only when actions is advertised.
    const Notice hostile{"Could not hibernate", "The system refused: <b>no</b> & <a href=x>", NoticeUrgency::Critical,
                         "device.error", "", true};
    const struct {
        QString capabilities;
        QStringList actions;
        QString body;
    } cases[] = {
        {QStringLiteral("body"), {}, QString::fromUtf8(hostile.body.c_str())},
        {QStringLiteral("body actions body-markup"),
         {QStringLiteral("cancel"), QStringLiteral("Cancel")},
         QStringLiteral("The system refused: &lt;b&gt;no&lt;/b&gt; &amp; &lt;a href=x&gt;")},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.capabilities.toStdString());
        // The server restarts per case so the client sees that case's capabilities; the first stop
        // comes before any start.
        m_server->stop();
        startServer(testCase.capabilities);
        auto notifications = make();
        notifications->show(NoticeSlot::Failure, hostile);
        ASSERT_TRUE(waitForNotifyCalls(1, *notifications));
        // The capabilities are reported in the order the server gave them.
        EXPECT_EQ(notifications->capabilities(), testCase.capabilities.split(QLatin1Char(' ')));
        const NotifyCall call = m_server->notifyCalls().front();
        EXPECT_EQ(call.actions, testCase.actions);
        EXPECT_EQ(call.body, testCase.body);
    }
}

TEST_F(FreedesktopNotificationsTest, CloseAndTheServersSignals) {
    startServer();
    auto notifications = make();
    notifications->show(NoticeSlot::Battery, kCountdown);
    ASSERT_TRUE(waitForNotifyCalls(1, *notifications));
    notifications->show(NoticeSlot::Battery, kCountdownUpdate);
    ASSERT_TRUE(waitForNotifyCalls(2, *notifications));
    // The update's replaces id is the id the server gave the first Notify.
    const uint id = m_server->notifyCalls()[1].replacesId;
    ASSERT_NE(id, 0u);

    // Only Cancel on the battery notice cancels.
    ASSERT_TRUE(m_server->emitSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {id + 1, QStringLiteral("cancel")}));
    ASSERT_TRUE(m_server->emitSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {id, QStringLiteral("default")}));
    ASSERT_TRUE(m_server->emitSignal(QStringLiteral("ActionInvoked"), QStringLiteral("us"), {id, QStringLiteral("cancel")}));
    ASSERT_TRUE(processEventsUntil([&] { return cancels >= 1; }));
    // One more pass lets any further handling run before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(cancels, 1);

    notifications->close(NoticeSlot::Battery);
    ASSERT_TRUE(processEventsUntil([&] { return !m_server->calls(QStringLiteral("CloseNotification")).empty(); }));
    // CloseNotification's only argument is the id.
    EXPECT_EQ(plain(m_server->calls(QStringLiteral("CloseNotification")).front().front()).toUInt(), id);
    notifications->close(NoticeSlot::Battery); // nothing on screen: nothing sent
    notifications->close(NoticeSlot::Reminder);

    // A notice the person dismissed is not replaced: the next one is new. The mock hands out
    // ids 1, 2, ...: the battery notice had 1, the reminder gets 2.
    notifications->show(NoticeSlot::Reminder, kLow);
    ASSERT_TRUE(waitForNotifyCalls(3, *notifications));
    EXPECT_EQ(m_server->notifyCalls()[2].replacesId, 0u);
    // Reason 2 is the spec's "dismissed by the user", so the client must forget id 2 for the
    // reminder slot.
    ASSERT_TRUE(m_server->emitSignal(QStringLiteral("NotificationClosed"), QStringLiteral("uu"), {2u, 2u}));
    // Nothing shows the signal's arrival, so the loop runs 300 ms for it.
    processEventsUntil([] { return false; }, 300);
    notifications->show(NoticeSlot::Reminder, kLow);
    ASSERT_TRUE(waitForNotifyCalls(4, *notifications));
    EXPECT_EQ(m_server->notifyCalls()[3].replacesId, 0u);
    // Still the one explicit close: neither a dismissed notice nor an empty slot is closed again.
    EXPECT_EQ(m_server->calls(QStringLiteral("CloseNotification")).size(), 1u);
}

TEST_F(FreedesktopNotificationsTest, WithoutAWorkingServerNoticesFallBackAndNeverBlock) {
    // The cases are a bus address where nothing listens and a bus with no server. The rest are
    // servers whose Notify is replaced to raise an error, to answer a string instead of an id, or
    // to sleep 4 s before answering.
    const struct {
        const char* name;
        bool server;
        QString notifySignature;
        QString notifyCode;
        QString address;
    } cases[] = {
        {"no bus at all", false, {}, {}, QStringLiteral("unix:path=/nonexistent/voltaro-test-bus")},
        {"a bus without a server", false, {}, {}, {}},
        {"Notify answers an error", true, QStringLiteral("u"),
         QStringLiteral("raise dbus.exceptions.DBusException('full', name='org.freedesktop.DBus.Error.Failed')"), {}},
        {"Notify answers a string", true, QStringLiteral("s"), QStringLiteral("ret = 'garbage'"), {}},
        {"Notify hangs", true, QStringLiteral("u"), QStringLiteral("import time; time.sleep(4); ret = 7"), {}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Each case begins with the previous case's server stopped and no fallbacks.
        m_server->stop();
        fallbacks.clear();
        if (testCase.server) {
            startServer();
            ASSERT_TRUE(m_server->replaceNotify(testCase.notifySignature, testCase.notifyCode));
        }
        auto notifications = make(testCase.address);
        QElapsedTimer elapsed;
        elapsed.start();
        notifications->show(NoticeSlot::Battery, kCountdown);
        notifications->show(NoticeSlot::Battery, kCountdownUpdate);
        // Both shows must return at once, so a call is never waited for on the spot.
        EXPECT_LT(elapsed.elapsed(), 500) << "showing a notice waited for the server";
        ASSERT_TRUE(processEventsUntil([&] { return !fallbacks.empty(); }, 5000));
        // The fallback must come within the client's call timeout plus 1.5 s of slack.
        EXPECT_LE(elapsed.elapsed(), FreedesktopNotifications::kCallTimeoutMs + 1500);
        // Extra time in which a second fallback, if any, would arrive.
        processEventsUntil([] { return false; }, 300);
        // The countdown's update of the same notice is not shown a second time.
        ASSERT_EQ(fallbacks.size(), 1u);
        EXPECT_EQ(fallbacks.front().title, kCountdown.title);

        // The next notice asks again, and a new title gets through.
        notifications->show(NoticeSlot::Battery, kLow);
        ASSERT_TRUE(processEventsUntil([&] { return fallbacks.size() == 2; }, 5000));
        EXPECT_EQ(fallbacks.back(), kLow);
    }
}

TEST_F(FreedesktopNotificationsTest, AServerThatComesLaterIsUsed) {
    auto notifications = make();
    // No server yet, so the first notice goes to the fallback.
    notifications->show(NoticeSlot::Battery, kLow);
    ASSERT_TRUE(processEventsUntil([&] { return fallbacks.size() == 1; }));
    startServer();
    // Started after a failed attempt, the server is still asked for the next notice.
    notifications->show(NoticeSlot::Battery, kCountdown);
    ASSERT_TRUE(waitForNotifyCalls(1, *notifications));
    EXPECT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(m_server->notifyCalls().front().summary, QStringLiteral("Battery critically low"));
}

// --- A notification server of the test's own ------------------------------------------------
//
// Written here rather than taken from python3-dbusmock so that it can answer when and how the
// test says: late (after the caller's 2 s), with id 0, or with one id for everything; and so
// that it knows what it shows: a notification opens on Notify, whenever the answer goes out,
// and stays until CloseNotification (as servers keep critical ones).
class OwnNotificationServer final : public QDBusVirtualObject {
public:
    // Decides which id handleMessage answers to each Notify and when.
    enum class Answers {
        Promptly,      // a new id, or the one asked to be replaced
        Late,          // the same, answered `lateMs` after the call
        Zero,          // id 0, every notification a new one
        OneId,         // id 7 for every notification, one notification
        NeverReplaces, // a new id every time, replaces_id left aside
    };

    // Each instance gets its own connection name from the counter, since connecting under a name
    // already in use would hand back that existing connection.
    OwnNotificationServer(const QString& busAddress, Answers answers, int lateMs = 3000)
        : m_answers(answers), m_lateMs(lateMs), m_name(QStringLiteral("own-server-%1").arg(++s_servers)),
          m_bus(QDBusConnection::connectToBus(busAddress, m_name)) {}
    // Releasing the name and path and disconnecting lets the next test's server register again.
    ~OwnNotificationServer() override {
        m_bus.unregisterService(kServer);
        m_bus.unregisterObject(kServerPath);
        QDBusConnection::disconnectFromBus(m_name);
    }
    bool start() {
        // Connects, registers the object at the path, then claims the name; any failure makes
        // start false.
        return m_bus.isConnected() && m_bus.registerVirtualObject(kServerPath, this) &&
               m_bus.registerService(kServer);
    }

    QString introspect(const QString&) const override { return {}; }
    // Handles GetCapabilities, CloseNotification and Notify with eight arguments; anything else
    // returns false as not handled.
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const QString member = message.member();
        if (member == QLatin1String("GetCapabilities")) {
            // No body-markup, so the client sends bodies unescaped; actions lets it offer Cancel.
            connection.send(message.createReply(QVariant(QStringList{QStringLiteral("body"), QStringLiteral("actions")})));
            return true;
        }
        if (member == QLatin1String("CloseNotification")) {
            // A close is recorded, taken off screen and answered, then reported with
            // NotificationClosed reason 3, the spec's "closed by a CloseNotification call".
            const uint id = message.arguments().value(0).toUInt();
            closes.push_back(id);
            shown.erase(id);
            connection.send(message.createReply());
            QDBusMessage closed = QDBusMessage::createSignal(kServerPath, kServer, QStringLiteral("NotificationClosed"));
            closed << id << 3u;
            connection.send(closed);
            return true;
        }
        if (member != QLatin1String("Notify") || message.arguments().size() != 8)
            return false;
        const uint replaces = message.arguments().at(1).toUInt();
        const QString body = message.arguments().at(4).toString();
        // Every Notify is recorded when it arrives, even if its answer goes out later.
        notifies.push_back({replaces, body});
        uint id = 0;
        switch (m_answers) {
        case Answers::Promptly:
        case Answers::Late:
            // The asked id is kept only while it is on screen. For example, a first Notify with
            // replaces 0 gets 1, a next one replacing 1 keeps 1, and after CloseNotification(1) a
            // Notify replacing 1 gets 2.
            id = replaces != 0 && shown.count(replaces) ? replaces : ++m_lastId;
            shown[id] = body;
            break;
        case Answers::Zero:
            // Answers 0 while the notification appears under 1000 plus a count, e.g. 1001 for the
            // first, which the client cannot close.
            shown[1000 + ++m_lastId] = body; // on screen, under an id nobody knows
            break;
        case Answers::OneId:
            // Every Notify overwrites the single entry under 7.
            id = 7;
            shown[id] = body;
            break;
        case Answers::NeverReplaces:
            // replaces is ignored, so each Notify adds an entry and old ones stay until the client
            // closes them.
            id = ++m_lastId;
            shown[id] = body;
            break;
        }
        // The reply is built now, so a late answer still carries the id chosen at the call.
        const QDBusMessage reply = message.createReply(QVariant::fromValue(id));
        if (m_answers == Answers::Late) {
            ++m_unanswered;
            // m_unanswered counts replies still held back. The timer is tied to m_context, so a
            // pending reply is dropped when the server goes.
            QTimer::singleShot(m_lateMs, &m_context, [this, reply] {
                --m_unanswered;
                // Sent through m_bus because the connection argument is only a reference for the
                // duration of handleMessage.
                m_bus.send(reply);
            });
        } else {
            connection.send(reply);
        }
        return true;
    }
    // The person chooses the notification's Cancel.
    void chooseCancel(uint id) {
        // Sends ActionInvoked with the id and "cancel", as a server does when the person presses
        // Cancel.
        QDBusMessage invoked = QDBusMessage::createSignal(kServerPath, kServer, QStringLiteral("ActionInvoked"));
        invoked << id << QStringLiteral("cancel");
        m_bus.send(invoked);
    }
    // True while a late reply has not yet gone out.
    bool answering() const { return m_unanswered > 0; }

    struct Call {
        uint replaces;
        QString body;
    };
    std::vector<Call> notifies;
    std::vector<uint> closes;
    std::map<uint, QString> shown; // what is on screen, by id

private:
    // A counter shared by all instances, making each connection name distinct.
    static inline int s_servers = 0;
    Answers m_answers;
    int m_lateMs;
    QString m_name;
    QDBusConnection m_bus;
    uint m_lastId = 0;
    int m_unanswered = 0;
    QObject m_context; // late answers die with the server
};

Notice countdownAt(int seconds) {
    // Starts from kCountdownUpdate, so the step has no sound; e.g. countdownAt(15) says
    // "Hibernating in 15 s".
    Notice notice = kCountdownUpdate;
    notice.body = "Charge: 5%\nHibernating in " + std::to_string(seconds) + " s — plug in the charger to cancel";
    return notice;
}

// Waits `ms`, the event loop running.
void runFor(int ms) {
    // The predicate never holds, so the loop just runs for the whole time.
    processEventsUntil([] { return false; }, ms);
}

TEST_F(FreedesktopNotificationsTest, ALateServersIdIsAdoptedAndTheNotificationUpdatedOrClosed) {
    // Each Notify is answered 3 s late by default.
    OwnNotificationServer server(m_bus.address(), OwnNotificationServer::Answers::Late);
    ASSERT_TRUE(server.start());
    auto notifications = make();
    // A countdown of 15 s in steps, each answered 3 s late: one notification, whose last
    // update carries the newest step, however the answers and the steps cross.
    std::size_t mostShown = 0;
    notifications->show(NoticeSlot::Battery, countdownAt(15));
    // Steps go out at 0, 1, 2.5, 4 and 5.5 s while every answer takes 3 s, so the first id arrives
    // after the steps for 10 and 7 s were made. The expectations below require that no later
    // Notify asks for a new notification: steps made before the id came must wait for it and then
    // name it.
    for (const int seconds : {10, 7, 4, 1}) {
        runFor(seconds == 10 ? 1000 : 1500);
        // shown is sampled at each step to catch a second notification that was open only for a
        // while.
        mostShown = std::max(mostShown, server.shown.size());
        notifications->show(NoticeSlot::Battery, countdownAt(seconds));
    }
    ASSERT_TRUE(processEventsUntil([&] { return !notifications->awaitingServer() && !server.answering(); }, 15000));
    mostShown = std::max(mostShown, server.shown.size());
    EXPECT_EQ(mostShown, 1u) << "a second countdown notification while the first was open";
    ASSERT_EQ(server.shown.size(), 1u);
    const uint id = server.shown.begin()->first;
    EXPECT_EQ(server.shown.begin()->second, QString::fromUtf8(countdownAt(1).body.c_str())) << "not the newest step";
    ASSERT_GE(server.notifies.size(), 2u);
    EXPECT_EQ(server.notifies.front().replaces, 0u);
    for (std::size_t call = 1; call < server.notifies.size(); ++call)
        EXPECT_EQ(server.notifies[call].replaces, id) << "call " << call;
    // While the server was late, the person heard of it from the fallback, once.
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks.front().title, kCountdown.title);

    // Closed while the server has not yet answered: closed by the id that comes.
    notifications->close(NoticeSlot::Battery);
    ASSERT_TRUE(processEventsUntil([&] { return server.shown.empty(); }, 5000));
    // The close 100 ms later falls long before the 3 s answer, so the client must close by the id
    // once it comes.
    notifications->show(NoticeSlot::Battery, kLow);
    runFor(100);
    notifications->close(NoticeSlot::Battery);
    ASSERT_TRUE(processEventsUntil([&] { return !notifications->awaitingServer() && !server.answering(); }, 15000));
    runFor(200);
    EXPECT_TRUE(server.shown.empty()) << "the late notification stayed on screen";
    EXPECT_EQ(server.closes.size(), 2u);
    EXPECT_EQ(fallbacks.size(), 1u) << "a notice closed before its answer was overdue went to the fallback";
}

TEST_F(FreedesktopNotificationsTest, AServerThatAnswersZeroGetsNoSecondNotificationUntilTheSlotIsClosed) {
    OwnNotificationServer server(m_bus.address(), OwnNotificationServer::Answers::Zero);
    ASSERT_TRUE(server.start());
    auto notifications = make();
    // The first answer is id 0, which names nothing the client can replace.
    notifications->show(NoticeSlot::Battery, countdownAt(60));
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 1 && !notifications->awaitingServer(); }));
    for (const int seconds : {50, 40, 30, 20, 10})
        notifications->show(NoticeSlot::Battery, countdownAt(seconds));
    runFor(300);
    // Later steps must not open one notification each; the client holds them back.
    EXPECT_EQ(server.notifies.size(), 1u) << "the countdown opened a notification per step";
    EXPECT_EQ(server.shown.size(), 1u);
    // The person still hears of the warning, once.
    ASSERT_EQ(fallbacks.size(), 1u);
    EXPECT_EQ(fallbacks.front().title, kCountdown.title);

    // Closed: nothing to close by; a later warning is a notification again.
    notifications->close(NoticeSlot::Battery);
    runFor(200);
    // With no id there is nothing to send CloseNotification for.
    EXPECT_TRUE(server.closes.empty());
    notifications->show(NoticeSlot::Battery, kLow);
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 2 && !notifications->awaitingServer(); }));
    // After the close, the next notice is a new notification again.
    EXPECT_EQ(server.notifies.back().replaces, 0u);
}

TEST_F(FreedesktopNotificationsTest, AnIdGivenTwiceBelongsToTheSlotItWasLastGivenTo) {
    OwnNotificationServer server(m_bus.address(), OwnNotificationServer::Answers::OneId);
    ASSERT_TRUE(server.start());
    auto notifications = make();
    notifications->show(NoticeSlot::Battery, kCountdown);
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 1 && !notifications->awaitingServer(); }));
    // The server gives the Failure slot id 7 too, overwriting the countdown on screen.
    notifications->show(NoticeSlot::Failure, kLow);
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 2 && !notifications->awaitingServer(); }));
    EXPECT_EQ(server.notifies.back().replaces, 0u);
    // The server replaced the countdown by the failure: closing the battery slot must not
    // close the failure, and Cancel on id 7 is no longer the countdown's.
    server.chooseCancel(7);
    notifications->close(NoticeSlot::Battery);
    runFor(300);
    // The battery slot lost id 7 to the Failure slot, so closing it sends nothing and the Cancel
    // on 7 is not the countdown's.
    EXPECT_TRUE(server.closes.empty());
    EXPECT_EQ(cancels, 0);
    notifications->close(NoticeSlot::Failure);
    ASSERT_TRUE(processEventsUntil([&] { return server.closes.size() == 1; }));
    EXPECT_EQ(server.closes.front(), 7u);
    EXPECT_TRUE(server.shown.empty());

    // The same id for every update of one slot is the usual case: updated in place.
    notifications->show(NoticeSlot::Battery, countdownAt(60));
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 3 && !notifications->awaitingServer(); }));
    notifications->show(NoticeSlot::Battery, countdownAt(50));
    ASSERT_TRUE(processEventsUntil([&] { return server.notifies.size() == 4 && !notifications->awaitingServer(); }));
    // The slot's second step names the id 7 it was given.
    EXPECT_EQ(server.notifies.back().replaces, 7u);
    EXPECT_EQ(server.shown.size(), 1u);
    EXPECT_EQ(server.closes.size(), 1u);
}

TEST_F(FreedesktopNotificationsTest, ANotificationTheServerDidNotReplaceIsClosed) {
    OwnNotificationServer server(m_bus.address(), OwnNotificationServer::Answers::NeverReplaces);
    ASSERT_TRUE(server.start());
    auto notifications = make();
    // Each step waits for its answer, so the client knows each new id before the next step.
    for (const int seconds : {60, 50, 40}) {
        notifications->show(NoticeSlot::Battery, countdownAt(seconds));
        ASSERT_TRUE(processEventsUntil([&] { return !notifications->awaitingServer(); }));
    }
    // The server opened three notifications; the client must close the two earlier ones, leaving
    // the one for 40 s.
    ASSERT_TRUE(processEventsUntil([&] { return server.closes.size() == 2; }));
    EXPECT_EQ(server.shown.size(), 1u);
    EXPECT_EQ(server.shown.begin()->second, QString::fromUtf8(countdownAt(40).body.c_str()));
}

// Cancel on a server that keeps the notification (as several do for critical urgency): the
// countdown stops and its notification is closed within a second.
TEST_F(FreedesktopNotificationsTest, CancelClosesTheCountdownsNotificationWithinASecond) {
    OwnNotificationServer server(m_bus.address(), OwnNotificationServer::Answers::Promptly);
    ASSERT_TRUE(server.start());
    ScriptedPowerService power;
    ManualTime timers;
    ScriptedPowerActions actions;
    // Declared before notifications so that the cancel callback, which captures by reference,
    // reaches the BatteryWarnings created after it.
    std::unique_ptr<BatteryWarnings> warnings;
    FreedesktopNotifications notifications([this](const Notice& notice) { fallbacks.push_back(notice); },
                                           [&] { warnings->cancelCountdown(); }, m_bus.address());
    WarningSettings settings;
    // Suspend makes the countdown's body say "Suspending".
    settings.criticalAction = CriticalAction::Suspend;
    warnings = std::make_unique<BatteryWarnings>(WarningServices{power, timers, notifications, actions}, settings);
    // A battery reading for which the warnings start a countdown, as the next assertion checks.
    const BatteryList battery{BatteryRecord{{"Flags", 4}, {"Current", 4 * 500000 + 1000}, {"Capacity", 50000000}}};
    power.setAnswer(battery);
    warnings->batteryPolled(readingOf(battery));
    ASSERT_TRUE(warnings->countingDown());
    // ManualTime moves the countdown 50 s without real waiting. The steps come faster than the
    // server answers, and the newest step's body is expected to say 10 s are left.
    timers.advance(std::chrono::seconds(50));
    // The steps came faster than the server's first answers: the newest goes out.
    ASSERT_TRUE(processEventsUntil([&] { return !server.notifies.empty() && !notifications.awaitingServer(); }));
    ASSERT_EQ(server.shown.size(), 1u);
    const uint id = server.shown.begin()->first;
    EXPECT_TRUE(server.shown.begin()->second.contains(QStringLiteral("Suspending in 10 s")));

    QElapsedTimer elapsed;
    elapsed.start();
    // The person's Cancel must stop the countdown and close its notification within a second, even
    // though this server keeps a notification until it is closed.
    server.chooseCancel(id);
    ASSERT_TRUE(processEventsUntil([&] { return server.shown.empty(); }, 5000)) << "the countdown stayed on screen";
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_FALSE(warnings->countingDown());
    EXPECT_EQ(server.closes, std::vector<uint>{id});
    // Running the clock past the countdown's end shows nothing was performed after the cancel.
    timers.advance(std::chrono::seconds(120));
    runFor(200);
    EXPECT_TRUE(actions.performed.empty());
    EXPECT_TRUE(server.shown.empty());
}

} // namespace
} // namespace voltaro
