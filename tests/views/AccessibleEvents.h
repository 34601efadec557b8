#pragma once

// Records what widgets tell Qt's accessibility layer, as a client would receive it, while an
// AccessibleEvents object lives. Qt passes events on only while its accessibility is active,
// which a client's arrival makes it on a desktop; here the object makes it so (through Qt's
// platform layer, as Qt's own tests do) and puts it back as it was when it goes.

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <QAccessible>
#include <QAccessibleEvent>
#include <QObject>
#include <QString>

#include <ostream>
#include <utility>
#include <vector>

namespace voltaro {

struct AccessibleEvent {
    AccessibleEvent(QAccessible::Event type, int position = -1, int end = -1, QString inserted = {},
                    QString removed = {})
        : type(type), position(position), end(end), inserted(std::move(inserted)),
          removed(std::move(removed)) {}

    QAccessible::Event type;
    // Insertions, removals and updates: where; caret moves: the caret; selections: the start.
    int position;
    // Selections: the end.
    int end;
    QString inserted;
    QString removed;

    bool operator==(const AccessibleEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AccessibleEvent& event) {
    return out << "{event " << event.type << " at " << event.position << ", " << event.end << " inserted \""
               << event.inserted.toStdString() << "\" removed \"" << event.removed.toStdString() << "\"}";
}

class AccessibleEvents {
public:
    // Records the events of `object` only.
    explicit AccessibleEvents(const QObject* object) : m_object(object) {
        s_current = this;
        m_previous = QAccessible::installUpdateHandler(&record);
        m_wasActive = QAccessible::isActive();
        platformAccessibility()->setActive(true);
    }
    ~AccessibleEvents() {
        platformAccessibility()->setActive(m_wasActive);
        QAccessible::installUpdateHandler(m_previous);
        s_current = nullptr;
    }
    AccessibleEvents(const AccessibleEvents&) = delete;
    AccessibleEvents& operator=(const AccessibleEvents&) = delete;

    // The events recorded since the last call, leaving out focus and other events the
    // toolkit sends for every widget.
    std::vector<AccessibleEvent> take() {
        std::vector<AccessibleEvent> taken;
        taken.swap(m_events);
        return taken;
    }

private:
    static QPlatformAccessibility* platformAccessibility() {
        return QGuiApplicationPrivate::platformIntegration()->accessibility();
    }

    static void record(QAccessibleEvent* event) {
        if (!s_current || event->object() != s_current->m_object)
            return;
        AccessibleEvent seen{event->type()};
        switch (event->type()) {
        case QAccessible::TextInserted: {
            const auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            seen.position = inserted->changePosition();
            seen.inserted = inserted->textInserted();
            break;
        }
        case QAccessible::TextRemoved: {
            const auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            seen.position = removed->changePosition();
            seen.removed = removed->textRemoved();
            break;
        }
        case QAccessible::TextUpdated: {
            const auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            seen.position = updated->changePosition();
            seen.inserted = updated->textInserted();
            seen.removed = updated->textRemoved();
            break;
        }
        case QAccessible::TextCaretMoved:
            seen.position = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        case QAccessible::TextSelectionChanged: {
            const auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
            seen.position = selection->selectionStart();
            seen.end = selection->selectionEnd();
            break;
        }
        case QAccessible::DescriptionChanged:
            break;
        default:
            return;
        }
        s_current->m_events.push_back(seen);
    }

    inline static AccessibleEvents* s_current = nullptr;
    const QObject* m_object;
    QAccessible::UpdateHandler m_previous = nullptr;
    bool m_wasActive = false;
    std::vector<AccessibleEvent> m_events;
};

} // namespace voltaro
