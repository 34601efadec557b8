#pragma once

#include "GraphView.h"

#include <QAccessibleWidget>

namespace voltaro {

// The charge graph as screen readers read it: a chart with the name the window gives it
// ("Charge history") and, as its description, what a sighted reader sees in it
// (describeHistory). The description is put into words when a client asks for it, never
// before; once one has, each change of the history tells it that the description changed.
class QtGraphAccessible final : public QAccessibleWidget {
public:
    explicit QtGraphAccessible(GraphView* view);

    // The view's history changed: tells a client that read the description that it did.
    static void historyChanged(GraphView& view);

    QString text(QAccessible::Text type) const override;

private:
    GraphView* view() const;
};

} // namespace voltaro
