#pragma once

#include "GraphView.h"

#include <QAccessibleWidget>

namespace voltaro {

// The charge graph as screen readers read it: a chart with the name the window gives it
// ("Charge history") and, as its description, what a sighted reader sees in it
// (describeHistory). The description is put into words when a client asks for it, never
// before; once one has, each change of the history tells it that the description changed.
// On a longer span the description is that span's (describeHistorySpan), and the column the
// pointer or the keys picked is read as the chart's value.
class QtGraphAccessible final : public QAccessibleWidget {
public:
    explicit QtGraphAccessible(GraphView* view);

    // The view's history changed: tells a client that read the description that it did.
    static void historyChanged(GraphView& view);
    // The column picked on a longer span changed: its readout is the chart's value.
    static void readoutChanged(GraphView& view);

    QString text(QAccessible::Text type) const override;

private:
    GraphView* view() const;
};

} // namespace voltaro
