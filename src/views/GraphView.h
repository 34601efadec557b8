#pragma once

#include "graph/SampleHistory.h"
#include "historyview/HistoryColumns.h"
#include "historyview/HistorySpan.h"

#include <QSizeF>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

class QPainter;

namespace voltaro {

// The "history" tab: owns the charge history and draws it. It paints only when the toolkit
// asks (after a change of the history, a resize or an expose); it has no timers of its own.
//
// The keyboard reaches it with Tab, so that a screen reader reads its name and the
// description QtGraphAccessible gives of it; it then shows the focus frame.
//
// Besides Since launch it shows the longer spans of the kept history, ending now: reduced to a
// column per unit of width when first painted at a size, and again only when the span's end
// moves into a new column, the size changes or the span does. Going back to Since launch lets
// the columns go. On those spans the pointer, or the Left, Right, Home and End keys, pick a
// column whose time, charge and power show above the plot.
class GraphView : public QWidget {
    Q_OBJECT

public:
    explicit GraphView(QWidget* parent = nullptr);

    // The kept history the longer spans read; null while there is none (they then say so).
    // Not owned.
    void setHistorySource(const HistorySource* source);
    const HistorySource* historySource() const { return m_source; }
    void setSpan(HistorySpan span);
    HistorySpan span() const { return m_span; }
    // Seconds since 1970 now; tests set a fixed clock.
    void setClock(std::function<std::int64_t()> now);
    // The times the span shown covers, from <= time < to; nothing at Since launch.
    std::optional<std::pair<std::int64_t, std::int64_t>> spanRange() const;

    // The columns of the longer span as drawn at the view's size; null at Since launch.
    const HistoryColumns* shownColumns() const;
    // The column the pointer or the keyboard picked, and what it shows ("13/12/2026 07:19: 45%,
    // 9.5 W"); empty when none is picked.
    std::optional<std::size_t> cursorColumn() const { return m_cursor; }
    QString readout() const;

    SampleHistory& history() { return m_history; }
    const SampleHistory& history() const { return m_history; }

    // Draws the whole graph for a view of `size` units with `painter`, whose origin is the
    // view's top-left corner: the screen and printing share this.
    void drawGraph(QPainter& painter, const QSizeF& size) const;

signals:
    void spanChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class QtGraphAccessible;

    void drawSpan(QPainter& painter, const QSizeF& size) const;
    // The columns for a view of `size`, reduced afresh when they are not those of the cache.
    const HistoryColumns* columnsFor(const QSizeF& size) const;
    void pickColumn(std::optional<std::size_t> column);

    const HistorySource* m_source = nullptr;
    HistorySpan m_span = HistorySpan::SinceLaunch;
    std::function<std::int64_t()> m_now;
    mutable std::optional<HistoryColumns> m_columns;
    mutable HistorySpan m_columnsSpan = HistorySpan::SinceLaunch; // the span m_columns is of
    std::optional<std::size_t> m_cursor;

    SampleHistory m_history;
    // Set once an accessibility client read the description: each change of the history then
    // tells it that the description changed.
    bool m_descriptionRead = false;
};

} // namespace voltaro
