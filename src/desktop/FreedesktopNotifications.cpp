#include "FreedesktopNotifications.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QTimer>

#include <algorithm>
#include <limits>

namespace voltaro {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kApplicationName = QStringLiteral("Voltaro");
const QString kCancelKey = QStringLiteral("cancel");
// The button's text, for servers that show buttons.
QString cancelLabel() {
    return QCoreApplication::translate("Notifications", "Cancel");
}

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

uchar urgencyByte(NoticeUrgency urgency) {
    switch (urgency) {
    case NoticeUrgency::Low:
        return 0;
    case NoticeUrgency::Normal:
        break;
    case NoticeUrgency::Critical:
        return 2;
    }
    return 1;
}

} // namespace

FreedesktopNotifications::FreedesktopNotifications(Fallback fallback, std::function<void()> cancelChosen,
                                                   QString busAddress)
    : m_fallback(std::move(fallback)), m_cancelChosen(std::move(cancelChosen)),
      m_busAddress(std::move(busAddress)) {}

FreedesktopNotifications::~FreedesktopNotifications() {
    // Answers still on their way die with their watchers, children of this object.
    if (m_connection && !m_connectionName.isEmpty()) {
        m_connection.reset();
        QDBusConnection::disconnectFromBus(m_connectionName);
    }
}

bool FreedesktopNotifications::awaitingServer() const {
    return m_server == Server::Asking ||
           std::any_of(m_slots.begin(), m_slots.end(), [](const SlotState& slotState) { return slotState.sending; });
}

void FreedesktopNotifications::show(NoticeSlot slot, const Notice& notice) {
    SlotState& slotState = state(slot);
    slotState.closeWanted = false;
    if (slotState.unaddressable) {
        // The server's notification, which it gave no id for, may still be on screen: a new
        // one would stand beside it.
        fallBack(slot, notice);
        return;
    }
    if (m_server != Server::Present || slotState.sending) {
        // Sent when the server or the last Notify has answered; only the newest counts.
        slotState.waiting = notice;
        if (slotState.late)
            fallBack(slot, notice);
        if (m_server == Server::Unknown)
            askCapabilities();
        return;
    }
    send(slot, notice);
}

void FreedesktopNotifications::close(NoticeSlot slot) {
    SlotState& slotState = state(slot);
    slotState.waiting.reset();
    slotState.lastFallback.reset();
    // A notification without an id cannot be closed; the next notice may open one again.
    slotState.unaddressable = false;
    if (slotState.sending) {
        slotState.closeWanted = true;
        return;
    }
    if (slotState.id != 0)
        sendClose(std::exchange(slotState.id, 0));
}

void FreedesktopNotifications::askCapabilities() {
    if (!m_connection) {
        if (m_busAddress.isEmpty()) {
            m_connection = QDBusConnection::sessionBus();
        } else {
            static int connectionCount = 0;
            m_connectionName = QStringLiteral("voltaro-notifications-%1").arg(++connectionCount);
            m_connection = QDBusConnection::connectToBus(m_busAddress, m_connectionName);
        }
    }
    if (!m_connection->isConnected()) {
        serverGone();
        return;
    }
    m_server = Server::Asking;
    const QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                             QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this](QDBusPendingCallWatcher* finished) { capabilitiesAnswered(finished); });
}

void FreedesktopNotifications::capabilitiesAnswered(QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    const QDBusMessage reply = watcher->reply();
    if (reply.type() != QDBusMessage::ReplyMessage) {
        serverGone();
        return;
    }
    // A server that answers something other than a list of strings has no capability we use.
    m_capabilities.clear();
    if (reply.arguments().size() == 1 && reply.arguments().front().metaType() == QMetaType::fromType<QStringList>())
        m_capabilities = reply.arguments().front().toStringList();
    m_server = Server::Present;
    if (!m_signalsConnected) {
        m_signalsConnected = true;
        m_connection->connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"),
                              QStringLiteral("uu"), this, SLOT(notificationClosed(uint, uint)));
        m_connection->connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), QStringLiteral("us"),
                              this, SLOT(actionInvoked(uint, QString)));
    }
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        SlotState& slotState = m_slots[index];
        if (slotState.waiting && !slotState.sending)
            send(static_cast<NoticeSlot>(index), *std::exchange(slotState.waiting, std::nullopt));
    }
}

void FreedesktopNotifications::send(NoticeSlot slot, const Notice& notice) {
    SlotState& slotState = state(slot);
    QString body = fromUtf8(notice.body);
    // Servers that read markup would take a "<" in a message of the system's for a tag.
    if (m_capabilities.contains(QStringLiteral("body-markup")))
        body = body.toHtmlEscaped();
    QStringList actions;
    if (notice.cancelable && m_capabilities.contains(QStringLiteral("actions")))
        actions << kCancelKey << cancelLabel();
    QVariantMap hints;
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(urgencyByte(notice.urgency)));
    if (!notice.category.empty())
        hints.insert(QStringLiteral("category"), fromUtf8(notice.category));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral(VOLTARO_APP_ID));
    if (notice.soundName.empty())
        hints.insert(QStringLiteral("suppress-sound"), true);
    else
        hints.insert(QStringLiteral("sound-name"), fromUtf8(notice.soundName));
    // A critical notice stays until it is dismissed or closed; the others as the server likes.
    const int expireTimeout = notice.urgency == NoticeUrgency::Critical ? 0 : -1;

    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    call << kApplicationName << slotState.id << QStringLiteral(VOLTARO_APP_ID) << fromUtf8(notice.title) << body
         << actions << hints << expireTimeout;
    slotState.sending = true;
    slotState.late = false;
    const int sendCount = ++slotState.sendCount;
    // No time limit: the answer holds the id of what the server shows, however late it comes.
    // A server that quits answers at once with an error.
    auto* watcher =
        new QDBusPendingCallWatcher(m_connection->asyncCall(call, std::numeric_limits<int>::max()), this);
    const uint replaced = slotState.id;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, slot, notice, replaced](QDBusPendingCallWatcher* finished) {
                notifyAnswered(slot, notice, replaced, finished);
            });
    QTimer::singleShot(kCallTimeoutMs, this,
                       [this, slot, notice, sendCount] { notifyLate(slot, notice, sendCount); });
}

void FreedesktopNotifications::notifyLate(NoticeSlot slot, const Notice& notice, int sendCount) {
    SlotState& slotState = state(slot);
    if (!slotState.sending || slotState.sendCount != sendCount)
        return;
    // The person hears of it meanwhile; the notification is updated or closed when the id
    // comes.
    slotState.late = true;
    if (!slotState.closeWanted)
        fallBack(slot, slotState.waiting.value_or(notice));
}

void FreedesktopNotifications::notifyAnswered(NoticeSlot slot, const Notice& notice, uint replaced,
                                              QDBusPendingCallWatcher* watcher) {
    watcher->deleteLater();
    SlotState& slotState = state(slot);
    slotState.sending = false;
    slotState.late = false;
    const QDBusMessage reply = watcher->reply();
    const bool answered = reply.type() == QDBusMessage::ReplyMessage && reply.arguments().size() == 1 &&
                          reply.arguments().front().metaType() == QMetaType::fromType<uint>();
    if (!answered) {
        // No notification id: nothing on screen we could update or close.
        slotState.id = 0;
        const bool closeWanted = std::exchange(slotState.closeWanted, false);
        const std::optional<Notice> waiting = std::exchange(slotState.waiting, std::nullopt);
        serverGone();
        if (!closeWanted)
            fallBack(slot, waiting.value_or(notice));
        return;
    }
    const uint id = reply.arguments().front().toUInt();
    if (id == 0) {
        // No id to update or close by: the notification, if the server shows one, stays as it
        // is, and this slot opens no other beside it until it is closed.
        slotState.id = 0;
        if (std::exchange(slotState.closeWanted, false))
            return;
        slotState.unaddressable = true;
        if (slotState.waiting)
            fallBack(slot, *std::exchange(slotState.waiting, std::nullopt));
        return;
    }
    // An id given again is the server's one notification by that id: no other slot holds it
    // any more.
    for (SlotState& other : m_slots)
        if (&other != &slotState && other.id == id)
            other.id = 0;
    // A server that did not replace the notification as asked made a second one: the first
    // goes, unless another slot has been given its id since.
    if (replaced != 0 && replaced != id &&
        std::none_of(m_slots.begin(), m_slots.end(),
                     [&](const SlotState& other) { return &other != &slotState && other.id == replaced; }))
        sendClose(replaced);
    slotState.id = id;
    if (std::exchange(slotState.closeWanted, false)) {
        sendClose(std::exchange(slotState.id, 0));
        return;
    }
    if (slotState.waiting)
        send(slot, *std::exchange(slotState.waiting, std::nullopt));
}

void FreedesktopNotifications::sendClose(uint id) {
    if (m_server != Server::Present || id == 0)
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("CloseNotification"));
    call << id;
    auto* watcher = new QDBusPendingCallWatcher(m_connection->asyncCall(call, kCallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, watcher, &QObject::deleteLater);
}

void FreedesktopNotifications::serverGone() {
    // The next notice asks the bus again: a server may have come since.
    m_server = Server::Unknown;
    m_capabilities.clear();
    for (std::size_t index = 0; index < m_slots.size(); ++index) {
        SlotState& slotState = m_slots[index];
        slotState.id = 0;
        slotState.unaddressable = false;
        if (slotState.waiting && !slotState.sending)
            fallBack(static_cast<NoticeSlot>(index), *std::exchange(slotState.waiting, std::nullopt));
    }
}

void FreedesktopNotifications::fallBack(NoticeSlot slot, const Notice& notice) {
    SlotState& slotState = state(slot);
    if (slotState.lastFallback && slotState.lastFallback->title == notice.title)
        return;
    slotState.lastFallback = notice;
    if (m_fallback)
        m_fallback(notice);
}

void FreedesktopNotifications::notificationClosed(uint id, uint) {
    for (SlotState& slotState : m_slots)
        if (slotState.id == id && id != 0)
            slotState.id = 0;
}

void FreedesktopNotifications::actionInvoked(uint id, const QString& actionKey) {
    if (id != 0 && id == state(NoticeSlot::Battery).id && actionKey == kCancelKey && m_cancelChosen)
        m_cancelChosen();
}

} // namespace voltaro
