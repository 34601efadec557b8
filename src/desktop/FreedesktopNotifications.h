#pragma once

#include "warnings/WarningNotifier.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QDBusPendingCallWatcher;

namespace voltaro {

// The warnings' notices as desktop notifications (org.freedesktop.Notifications on the
// session bus), each slot one notification that later notices replace (replaces_id).
//
// Nothing touches the bus before the first notice: the program that never warns never
// connects. The first notice asks the server for its capabilities, then connects to its
// NotificationClosed and ActionInvoked signals. Every call is asynchronous, so a server that
// hangs never holds up the program. Where no server answers (no session bus, no server, an
// error, no answer within 2 s), a notice goes to `fallback`, and the next notice asks the bus
// afresh; the fallback gets a slot's first notice and any of a new title, not each update of
// a countdown.
//
// Every notification's id is kept, however late the server answers: a Notify is never given
// up, and while it is unanswered the slot sends no other (its notices wait, the newest
// only, and go to the fallback once the answer is 2 s late). The id that comes is adopted,
// and the notification then updated with the newest notice or closed, so a slow server never
// piles up notifications. A server that answers id 0 gives nothing to update or close by:
// until the slot is closed, its notices go to the fallback rather than open a second
// notification. An id the server hands out again belongs to the slot it was last given to;
// a notification the server did not replace as asked is closed.
class FreedesktopNotifications final : public QObject, public WarningNotifier {
    Q_OBJECT

public:
    static constexpr int kCallTimeoutMs = 2000;
    using Fallback = std::function<void(const Notice&)>;

    // `cancelChosen` hears the Cancel button. `busAddress` empty: the session bus.
    FreedesktopNotifications(Fallback fallback, std::function<void()> cancelChosen,
                             QString busAddress = QString());
    ~FreedesktopNotifications() override;

    void show(NoticeSlot slot, const Notice& notice) override;
    void close(NoticeSlot slot) override;

    // Whether a bus connection was made; the server's capabilities once it answered.
    bool hasConnected() const { return m_connection.has_value(); }
    const QStringList& capabilities() const { return m_capabilities; }
    // Whether a call to the server is still unanswered.
    bool awaitingServer() const;

private slots:
    void notificationClosed(uint id, uint reason);
    void actionInvoked(uint id, const QString& actionKey);

private:
    enum class Server { Unknown, Asking, Present };
    struct SlotState {
        uint id = 0;                // the notification on screen, 0 for none
        bool sending = false;       // a Notify is on its way
        bool late = false;          // ... and its answer is overdue: its notice went to the fallback
        int sendCount = 0;          // tells a late answer's timer whose Notify it was started for
        bool unaddressable = false; // the server answered id 0: a notification may be on screen
        std::optional<Notice> waiting;
        bool closeWanted = false;
        std::optional<Notice> lastFallback;
    };

    SlotState& state(NoticeSlot slot) { return m_slots[static_cast<std::size_t>(slot)]; }
    void askCapabilities();
    void capabilitiesAnswered(QDBusPendingCallWatcher* watcher);
    void send(NoticeSlot slot, const Notice& notice);
    void notifyAnswered(NoticeSlot slot, const Notice& notice, uint replaced,
                        QDBusPendingCallWatcher* watcher);
    void notifyLate(NoticeSlot slot, const Notice& notice, int sendCount);
    void sendClose(uint id);
    void serverGone();
    void fallBack(NoticeSlot slot, const Notice& notice);

    Fallback m_fallback;
    std::function<void()> m_cancelChosen;
    QString m_busAddress;
    QString m_connectionName;
    std::optional<QDBusConnection> m_connection;
    Server m_server = Server::Unknown;
    QStringList m_capabilities;
    bool m_signalsConnected = false;
    std::array<SlotState, 4> m_slots;
};

} // namespace voltaro
