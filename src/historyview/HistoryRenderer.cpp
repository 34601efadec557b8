/*
 * Lays out and draws a longer span of history. historyLayoutOf splits the view into a power strip
 * at the bottom and a charge area above it, with one column per whole unit of plot width. draw
 * paints the background, then the sleep shading, the grid, the charge strokes and the power
 * strokes, and last the message, the cursor line and the readout. The data parts are drawn only
 * when the reduced columns match the layout's column count, so the caller must reduce the history
 * to columnCount() columns for anything but the grid and texts to show.
 */
#include "HistoryRenderer.h"

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

constexpr double kPowerShare = 0.25; // of the plot's height
constexpr double kPowerGap = 12.0;   // between the power and the charge
constexpr double kLeastChargeHeight = 20.0;
constexpr float kPowerScaleUnit = 5.0f;
constexpr double kLabelRoom = 60.0; // a tick label this close to the right edge is left out

std::string percentLabel(std::int32_t percent) {
    return std::to_string(percent) + "%";
}

} // namespace

std::size_t HistoryLayout::columnCount() const {
    // The negated comparisons also reject NaN. A layout too short for its charge area already has
    // a plot width of zero from historyLayoutOf.
    if (!(plotWidth >= 1.0f) || !(chargeHeight > 0.0))
        return 0;
    return static_cast<std::size_t>(plotWidth);
}

std::optional<std::size_t> HistoryLayout::columnAtX(double x) const {
    // Flooring first puts x = plotLeft + 3.9 in column 3. A NaN x fails the test below and gives
    // nothing.
    const double offset = std::floor(x - plotLeft);
    if (!(offset >= 0.0) || offset >= static_cast<double>(columnCount()))
        return std::nullopt;
    return static_cast<std::size_t>(offset);
}

HistoryLayout historyLayoutOf(const GraphBounds& bounds) {
    HistoryLayout layout;
    if (!std::isfinite(bounds.width) || !std::isfinite(bounds.height))
        return layout;
    // The floored width makes columnCount's truncation cover the plot exactly, one column per
    // unit.
    layout.plotWidth = std::floor(bounds.width - GraphRenderer::kLeftMargin - GraphRenderer::kRightMargin);
    const double plotHeight =
        static_cast<double>(bounds.height) - GraphRenderer::kBottomMargin - GraphRenderer::kTopMargin;
    // Example: a plot 200 high gets a power strip 50 high, and the charge area starts 50 + 12 = 62
    // above powerBottom.
    layout.powerHeight = std::trunc(plotHeight * kPowerShare);
    layout.chargeBottom = layout.powerBottom + layout.powerHeight + kPowerGap;
    layout.chargeHeight =
        static_cast<double>(bounds.height) - GraphRenderer::kTopMargin - layout.chargeBottom;
    // Zeroing both makes columnCount return 0, so draw stops after the background.
    if (layout.chargeHeight < kLeastChargeHeight) {
        layout.plotWidth = 0.0f;
        layout.chargeHeight = 0.0;
    }
    return layout;
}

float powerScaleOf(float highestPower) {
    // The negated test also sends NaN and negative values to 5 W. Example: 12.3 W gives ceil(2.46)
    // * 5 = 15 W, while exactly 10 W stays 10 W.
    if (!(highestPower > kPowerScaleUnit))
        return kPowerScaleUnit;
    return std::ceil(highestPower / kPowerScaleUnit) * kPowerScaleUnit;
}

void HistoryRenderer::draw(const HistoryDrawing& drawing, const GraphBounds& bounds) const {
    const float w = bounds.width;
    const float h = bounds.height;
    if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0.0f) || !(h > 0.0f))
        return;
    m_canvas.setColor(GraphColor::White);
    m_canvas.fillRect({bounds.x, bounds.y, w, h});
    const HistoryLayout layout = historyLayoutOf(bounds);
    if (layout.columnCount() == 0)
        return;

    const GraphTextAttributes labels{{GraphRenderer::kLabelFontFamily, GraphRenderer::kLabelFontSize},
                                     GraphColor::Gray};
    // Columns reduced for another width are not drawn at all, since their indices would not line
    // up with this plot's columns.
    const bool drawsColumns = drawing.columns && drawing.columns->columns.size() == layout.columnCount();
    // Sleeps are drawn first so the grid and the lines lie over their shading.
    if (drawsColumns && drawing.markSleeps)
        drawSleeps(*drawing.columns, layout);
    drawGrid(drawing, layout, w);
    if (drawsColumns) {
        drawCharge(*drawing.columns, layout);
        drawPower(*drawing.columns, layout, powerScaleOf(drawing.columns->highestPower));
    }
    if (!drawing.message.empty())
        m_canvas.drawText(drawing.message,
                          {layout.plotLeft + 8.0, layout.chargeBottom + layout.chargeHeight / 2.0}, labels);
    // A cursor at or beyond the current column count, as after the view shrinks, draws no line.
    if (drawing.cursor && *drawing.cursor < layout.columnCount()) {
        const double x = layout.columnX(*drawing.cursor);
        m_canvas.setLineWidth(GraphRenderer::kGridLineWidth);
        m_canvas.setColor(GraphColor::Gray);
        m_canvas.strokeLine({x, layout.powerBottom}, {x, layout.chargeBottom + layout.chargeHeight});
    }
    if (!drawing.readout.empty())
        m_canvas.drawText(drawing.readout, {layout.plotLeft, h - GraphRenderer::kTopMargin + 1.0}, labels);
}

void HistoryRenderer::drawGrid(const HistoryDrawing& drawing, const HistoryLayout& layout,
                               float width) const {
    const GraphTextAttributes labels{{GraphRenderer::kLabelFontFamily, GraphRenderer::kLabelFontSize},
                                     GraphColor::Gray};
    m_canvas.setLineWidth(GraphRenderer::kGridLineWidth);
    m_canvas.setColor(GraphColor::LightGray);
    const double right = width - GraphRenderer::kRightMargin;

    // Percentages as the Since launch graph spaces them, over the charge's part of the plot.
    const std::int32_t step = GraphRenderer::percentageStep(static_cast<float>(layout.chargeHeight));
    for (std::int32_t percent = 0; percent <= 100; percent += step) {
        // The half-unit offset centres a one-unit line on a whole pixel row, so it does not blur
        // across two rows.
        const double y = layout.chargeBottom + std::trunc(layout.chargeHeight * percent / 100.0) + 0.5;
        m_canvas.strokeLine({layout.plotLeft, y}, {right, y});
        m_canvas.drawText(percentLabel(percent), {5.0, y - 8.0}, labels);
    }
    // The power's base and top.
    const double powerTop = layout.powerBottom + layout.powerHeight - 0.5;
    m_canvas.strokeLine({layout.plotLeft, layout.powerBottom + 0.5}, {right, layout.powerBottom + 0.5});
    m_canvas.strokeLine({layout.plotLeft, powerTop}, {right, powerTop});
    if (!drawing.powerLabel.empty())
        m_canvas.drawText(drawing.powerLabel, {2.0, powerTop - 8.0}, labels);

    if (!drawing.columns || drawing.columns->to <= drawing.columns->from)
        return;
    const double span = static_cast<double>(drawing.columns->to - drawing.columns->from);
    const double top = layout.chargeBottom + layout.chargeHeight;
    for (std::size_t i = 0; i < drawing.ticks.size(); ++i) {
        // Each tick is placed by its share of the span, so a tick at `to` lands on the plot's
        // right edge.
        const double offset = static_cast<double>(drawing.ticks[i].time - drawing.columns->from) / span;
        const double x = std::trunc(layout.plotLeft + offset * layout.plotWidth) + 0.5;
        m_canvas.strokeLine({x, layout.powerBottom}, {x, top});
        // A label too near the right edge is left out, and ticks beyond tickLabels draw only their
        // line.
        if (i < drawing.tickLabels.size() && x < right - kLabelRoom)
            m_canvas.drawText(drawing.tickLabels[i], {x + 3.0, 2.0}, labels);
    }
}

void HistoryRenderer::drawSleeps(const HistoryColumns& columns, const HistoryLayout& layout) const {
    m_canvas.setColor(GraphColor::Shade);
    const double span = static_cast<double>(columns.to - columns.from);
    for (const HistorySleep& sleep : columns.sleeps) {
        // Clamping starts a sleep that began before the span at the left edge and ends one that
        // runs past the span at the right edge.
        const double start = std::clamp(static_cast<double>(sleep.start - columns.from) / span, 0.0, 1.0);
        const double end = std::clamp(static_cast<double>(sleep.end - columns.from) / span, 0.0, 1.0);
        // At least a unit wide, so a short sleep on a long span still shows.
        const double width = std::max((end - start) * layout.plotWidth, 1.0);
        m_canvas.fillRect(
            {layout.plotLeft + start * layout.plotWidth, layout.chargeBottom, width, layout.chargeHeight});
    }
}

void HistoryRenderer::drawCharge(const HistoryColumns& columns, const HistoryLayout& layout) const {
    const auto yOf = [&](std::int32_t percent) {
        return layout.chargeBottom + layout.chargeHeight * static_cast<double>(percent) / 100.0;
    };
    m_canvas.setLineWidth(GraphRenderer::kDataLineWidth);
    const HistoryColumn* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const HistoryColumn& column = columns.columns[i];
        if (!column.hasCharge)
            continue;
        const double x = layout.columnX(i);
        // The join comes from the last charged column, however many empty columns lie between, and
        // takes that older end's colour.
        if (previous && column.joinsPrevious) {
            m_canvas.setColor(previous->lastColor);
            m_canvas.strokeLine({layout.columnX(previousIndex), yOf(previous->lastPercent)},
                                {x, yOf(column.firstPercent)});
        }
        m_canvas.setColor(column.firstColor);
        // A column with a single charge value gets a one-unit horizontal tick unless a join
        // already reaches it, so a lone sample still shows.
        if (column.minPercent != column.maxPercent)
            m_canvas.strokeLine({x, yOf(column.minPercent)}, {x, yOf(column.maxPercent)});
        else if (!column.joinsPrevious)
            m_canvas.strokeLine({x - 0.5, yOf(column.minPercent)}, {x + 0.5, yOf(column.minPercent)});
        previous = &column;
        previousIndex = i;
    }
}

void HistoryRenderer::drawPower(const HistoryColumns& columns, const HistoryLayout& layout,
                                float scale) const {
    const auto yOf = [&](float watts) {
        // The clamp pins negative power to the strip's base and power above the scale to its top.
        const double share = std::clamp(static_cast<double>(watts / scale), 0.0, 1.0);
        return layout.powerBottom + layout.powerHeight * share;
    };
    m_canvas.setLineWidth(kPowerLineWidth);
    m_canvas.setColor(GraphColor::Red);
    const HistoryColumn* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < columns.columns.size(); ++i) {
        const HistoryColumn& column = columns.columns[i];
        if (!column.hasPower) {
            // The power line breaks wherever the charge line does, and on the charger.
            if (column.hasCharge)
                previous = nullptr;
            continue;
        }
        const double x = layout.columnX(i);
        // Power joins only adjacent columns, and runs from the previous column's highest value to
        // this one's.
        if (previous && column.joinsPrevious && previousIndex + 1 == i)
            m_canvas.strokeLine({layout.columnX(previousIndex), yOf(previous->maxPower)},
                                {x, yOf(column.maxPower)});
        // The half unit added at the top keeps a column whose lowest and highest power are equal
        // visible as a short stroke.
        m_canvas.strokeLine({x, yOf(column.minPower)}, {x, yOf(column.maxPower) + 0.5});
        previous = &column;
        previousIndex = i;
    }
}

} // namespace voltaro
