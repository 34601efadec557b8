/*
 * Keeps the History tab's span selector and sleep list in step with the graph view. Picking an
 * entry sets the graph's span; the graph's spanChanged signal sets the selector back and refills
 * the list, so a change may start on either side. An event filter on the graph refills the list
 * each time the graph is shown.
 */
#include "QtHistoryControls.h"

#include "views/GraphView.h"
#include "views/QtHistoryLabels.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>

#include <algorithm>

namespace voltaro {

QtHistoryControls::QtHistoryControls(QWidget& window, GraphView& graphView)
    : QObject(&window), m_graphView(graphView),
      m_selector(window.findChild<QComboBox*>(QStringLiteral("spanSelector"))),
      m_sleepList(window.findChild<QLabel*>(QStringLiteral("sleepList"))) {
    if (m_selector) {
        for (const HistorySpan span : kHistorySpans)
            m_selector->addItem(spanName(span), static_cast<int>(span));
        // findData gives -1 when the graph's span is not among the entries, which leaves the
        // selector with nothing selected.
        m_selector->setCurrentIndex(m_selector->findData(static_cast<int>(m_graphView.span())));
        // Connected only after filling and setting the index, so the index changes made while
        // filling never reach the graph.
        connect(m_selector, &QComboBox::currentIndexChanged, this, [this](int index) {
            m_graphView.setSpan(static_cast<HistorySpan>(m_selector->itemData(index).toInt()));
        });
    }
    connect(&m_graphView, &GraphView::spanChanged, this, [this] {
        if (m_selector)
            m_selector->setCurrentIndex(m_selector->findData(static_cast<int>(m_graphView.span())));
        refreshSleepList();
    });
    m_graphView.installEventFilter(this);
    refreshSleepList();
}

bool QtHistoryControls::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_graphView && event->type() == QEvent::Show)
        refreshSleepList();
    // The filter only watches: the event goes on to the graph as before.
    return QObject::eventFilter(watched, event);
}

void QtHistoryControls::refreshSleepList() {
    if (!m_sleepList)
        return;
    const auto range = m_graphView.spanRange();
    const HistorySource* source = m_graphView.historySource();
    std::vector<HistorySleep> sleeps;
    // Without a range or a source the list stays empty, and the label is hidden.
    if (range && source)
        sleeps = source->sleeps(range->first, range->second);
    if (sleeps.empty()) {
        m_sleepList->clear();
        m_sleepList->hide();
        return;
    }
    QStringList lines{QCoreApplication::translate("GraphView", "Last sleeps:")};
    // Takes entries from the back of what sleeps() returns, at most kListedSleeps: with 8 sleeps
    // the lines hold the eighth down to the fourth.
    const auto shown = std::min<std::size_t>(sleeps.size(), kListedSleeps);
    for (auto sleep = sleeps.rbegin(); sleep != sleeps.rbegin() + static_cast<std::ptrdiff_t>(shown); ++sleep)
        lines.append(sleepLine(*sleep));
    m_sleepList->setText(lines.join(QLatin1Char('\n')));
    m_sleepList->show();
}

} // namespace voltaro
