#include "GraphView.h"

#include "graph/GraphRenderer.h"
#include "historyview/HistoryRenderer.h"
#include "QtAccessibleFactory.h"
#include "QtFocusFrame.h"
#include "QtGraphAccessible.h"
#include "QtHistoryLabels.h"
#include "QtPainterCanvas.h"

#include <QDateTime>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace voltaro {

namespace {

GraphBounds boundsOf(const QSizeF& size) {
    return {0.0f, 0.0f, static_cast<float>(size.width()), static_cast<float>(size.height())};
}

} // namespace

GraphView::GraphView(QWidget* parent)
    : QWidget(parent), m_now([] { return QDateTime::currentSecsSinceEpoch(); }) {
    installAccessibleFactory();
    // The view paints every pixel of itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::TabFocus);
    m_history.setRedrawRequest([this] {
        update();
        QtGraphAccessible::historyChanged(*this);
    });
}

void GraphView::setHistorySource(const HistorySource* source) {
    m_source = source;
    m_columns.reset();
    update();
}

void GraphView::setSpan(HistorySpan span) {
    if (span == m_span)
        return;
    m_span = span;
    m_cursor.reset();
    // Since launch draws from memory: the columns of a longer span go with it.
    m_columns.reset();
    setMouseTracking(span != HistorySpan::SinceLaunch);
    update();
    QtGraphAccessible::historyChanged(*this);
    emit spanChanged();
}

void GraphView::setClock(std::function<std::int64_t()> now) {
    m_now = std::move(now);
    m_columns.reset();
}

std::optional<std::pair<std::int64_t, std::int64_t>> GraphView::spanRange() const {
    if (m_span == HistorySpan::SinceLaunch)
        return std::nullopt;
    if (const HistoryColumns* columns = shownColumns(); columns)
        return std::pair{columns->from, columns->to};
    // No room to draw: the span ends with the present second.
    const std::int64_t to = m_now() + 1;
    return std::pair{to - secondsOf(m_span), to};
}

const HistoryColumns* GraphView::shownColumns() const {
    return m_span == HistorySpan::SinceLaunch ? nullptr : columnsFor(size());
}

const HistoryColumns* GraphView::columnsFor(const QSizeF& size) const {
    if (!m_source)
        return nullptr;
    const std::size_t count = historyLayoutOf(boundsOf(size)).columnCount();
    if (count == 0)
        return nullptr;
    // The span ends at the end of the column the present second falls into, so it moves a
    // whole column at a time and the columns are reduced again only then.
    const std::int64_t seconds = secondsOf(m_span);
    const std::int64_t columnSeconds = std::max<std::int64_t>(1, seconds / static_cast<std::int64_t>(count));
    const std::int64_t to = (m_now() / columnSeconds + 1) * columnSeconds;
    if (!m_columns || m_columnsSpan != m_span || m_columns->to != to || m_columns->columns.size() != count) {
        m_columns.reset(); // the old columns go before the new ones are made
        m_columns = reduceHistory(*m_source, to - seconds, to, count);
        m_columnsSpan = m_span;
    }
    return &*m_columns;
}

void GraphView::drawGraph(QPainter& painter, const QSizeF& size) const {
    if (m_span != HistorySpan::SinceLaunch) {
        drawSpan(painter, size);
        return;
    }
    QtPainterCanvas canvas(painter, size.height());
    GraphRenderer(canvas).draw(m_history, boundsOf(size));
}

void GraphView::drawSpan(QPainter& painter, const QSizeF& size) const {
    const GraphBounds bounds = boundsOf(size);
    const HistoryLayout layout = historyLayoutOf(bounds);
    HistoryDrawing drawing;
    drawing.columns = columnsFor(size);
    drawing.markSleeps = marksSleeps(m_span);
    if (drawing.columns) {
        drawing.ticks = historyTicks(drawing.columns->from, drawing.columns->to, layout.plotWidth,
                                     utcOffsetAt(drawing.columns->from));
        for (const HistoryTick& tick : drawing.ticks)
            drawing.tickLabels.push_back(tickLabel(tick).toStdString());
        drawing.powerLabel = powerLabel(powerScaleOf(drawing.columns->highestPower)).toStdString();
        // The cursor belongs to the view's own size: a print leaves it out.
        if (size == QSizeF(this->size())) {
            drawing.cursor = m_cursor;
            drawing.readout = readout().toStdString();
        }
    } else {
        drawing.message = noHistoryText().toStdString();
    }
    QtPainterCanvas canvas(painter, size.height());
    HistoryRenderer(canvas).draw(drawing, bounds);
}

QString GraphView::readout() const {
    const HistoryColumns* columns = shownColumns();
    if (!m_cursor || !columns || *m_cursor >= columns->columns.size())
        return {};
    const HistoryColumn& column = columns->columns[*m_cursor];
    return column.hasCharge ? columnReadout(column) : emptyColumnReadout(columns->startOf(*m_cursor));
}

void GraphView::pickColumn(std::optional<std::size_t> column) {
    if (column == m_cursor)
        return;
    m_cursor = column;
    update();
    QtGraphAccessible::readoutChanged(*this);
}

void GraphView::paintEvent(QPaintEvent* /*event*/) {
    // The whole view every time, whatever part was exposed: the drawing is cheap and
    // keeps nothing between calls. On a high-density screen Qt scales the painter, so
    // view units stay logical pixels and lines on pixel centres stay sharp.
    QPainter painter(this);
    drawGraph(painter, size());
    if (hasFocus())
        paintFocusFrame(painter, rect(), palette(), 2);
}

void GraphView::mouseMoveEvent(QMouseEvent* event) {
    if (m_span != HistorySpan::SinceLaunch)
        pickColumn(historyLayoutOf(boundsOf(size())).columnAtX(event->position().x()));
    QWidget::mouseMoveEvent(event);
}

void GraphView::leaveEvent(QEvent* event) {
    pickColumn(std::nullopt);
    QWidget::leaveEvent(event);
}

void GraphView::resizeEvent(QResizeEvent* event) {
    m_cursor.reset();
    QWidget::resizeEvent(event);
}

void GraphView::keyPressEvent(QKeyEvent* event) {
    const HistoryColumns* columns = shownColumns();
    if (!columns || columns->columns.empty()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // The keys step over columns without a sample, so each press lands on a reading.
    const std::size_t count = columns->columns.size();
    const auto hasCharge = [&](std::size_t index) { return columns->columns[index].hasCharge; };
    const auto searchFrom = [&](std::ptrdiff_t start, std::ptrdiff_t step) -> std::optional<std::size_t> {
        for (std::ptrdiff_t index = start; index >= 0 && index < static_cast<std::ptrdiff_t>(count);
             index += step) {
            if (hasCharge(static_cast<std::size_t>(index)))
                return static_cast<std::size_t>(index);
        }
        return std::nullopt;
    };
    const auto last = static_cast<std::ptrdiff_t>(count) - 1;
    std::optional<std::size_t> picked;
    switch (event->key()) {
    case Qt::Key_Left:
        picked = m_cursor ? searchFrom(static_cast<std::ptrdiff_t>(*m_cursor) - 1, -1) : searchFrom(last, -1);
        break;
    case Qt::Key_Right:
        picked = m_cursor ? searchFrom(static_cast<std::ptrdiff_t>(*m_cursor) + 1, 1) : searchFrom(0, 1);
        break;
    case Qt::Key_Home:
        picked = searchFrom(0, 1);
        break;
    case Qt::Key_End:
        picked = searchFrom(last, -1);
        break;
    case Qt::Key_Escape:
        if (m_cursor) {
            pickColumn(std::nullopt);
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // At either end the cursor stays where it is.
    if (picked)
        pickColumn(picked);
}

} // namespace voltaro
