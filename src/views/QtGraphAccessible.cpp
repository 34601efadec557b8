/*
 * Gives the graph view its accessible interface as a chart. The description is put into words only
 * when a client asks for it, and that request sets the view's flag so that later history changes
 * send DescriptionChanged. Changes of the picked column are sent as value changes, and only while
 * accessibility is active.
 */
#include "QtGraphAccessible.h"

#include "graph/GraphDescription.h"
#include "historyview/HistoryDescription.h"

#include <QAccessibleEvent>

namespace voltaro {

QtGraphAccessible::QtGraphAccessible(GraphView* view) : QAccessibleWidget(view, QAccessible::Chart) {}

GraphView* QtGraphAccessible::view() const {
    // The constructor takes a GraphView, so the widget it wraps is one.
    return static_cast<GraphView*>(widget());
}

void QtGraphAccessible::historyChanged(GraphView& view) {
    // Qt makes the interface for focus changes too; only a client reads the description.
    if (!view.m_descriptionRead)
        return;
    QAccessibleEvent event(&view, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void QtGraphAccessible::readoutChanged(GraphView& view) {
    // The readout is only built when a client may be listening.
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(&view, view.readout());
    QAccessible::updateAccessibility(&event);
}

QString QtGraphAccessible::text(QAccessible::Text type) const {
    if (type == QAccessible::Description) {
        // The flag belongs to the view, reached through a pointer, so this const method can set
        // it.
        view()->m_descriptionRead = true;
        if (view()->span() != HistorySpan::SinceLaunch) {
            const HistoryColumns* columns = view()->shownColumns();
            return QString::fromStdString(
                describeHistorySpan(view()->span(), columns ? *columns : HistoryColumns{}));
        }
        return QString::fromStdString(
            describeHistory(view()->history(), GraphDescriptionWords::inUserLanguage()));
    }
    if (type == QAccessible::Value)
        return view()->readout();
    return QAccessibleWidget::text(type);
}

} // namespace voltaro
