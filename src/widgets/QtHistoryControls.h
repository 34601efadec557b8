#pragma once

#include <QObject>

class QComboBox;
class QLabel;
class QWidget;

namespace voltaro {

class GraphView;

// The History tab's controls around the graph (laid out in MainWindow.ui): the span selector
// above it, filled with the spans in order and set to the graph's span, and below it the list
// of the last sleeps with their drain, shown on the longer spans when there are sleeps to list.
// The list is read again when the span changes and whenever the graph comes into view (the
// window or the tab is shown), so sleeps since it was last seen are there.
class QtHistoryControls final : public QObject {
    Q_OBJECT

public:
    // The most recent sleeps the list shows, newest first.
    static constexpr int kListedSleeps = 5;

    // `window` holds "spanSelector" and "sleepList"; either may be missing (then it is left out).
    QtHistoryControls(QWidget& window, GraphView& graphView);

    // Lists the sleeps of the span shown again.
    void refreshSleepList();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GraphView& m_graphView;
    QComboBox* m_selector;
    QLabel* m_sleepList;
};

} // namespace voltaro
