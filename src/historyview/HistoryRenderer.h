#pragma once

#include "HistoryAxis.h"
#include "HistoryColumns.h"
#include "graph/GraphRenderer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace voltaro {

// Where a longer span is drawn within the view (graph coordinates: origin bottom-left, y up).
// The charge takes the upper part of the plot, the power drawn on battery the lower quarter;
// the margins are those of the Since launch graph, so the tab keeps its look between spans.
struct HistoryLayout {
    float plotLeft = GraphRenderer::kLeftMargin;
    float plotWidth = 0.0f;
    double powerBottom = GraphRenderer::kBottomMargin;
    double powerHeight = 0.0;
    double chargeBottom = 0.0;
    double chargeHeight = 0.0;

    // One column per whole unit of the plot's width; 0 without room for a plot.
    std::size_t columnCount() const;
    // The middle of column `index`.
    double columnX(std::size_t index) const { return plotLeft + static_cast<double>(index) + 0.5; }
    // The column under x, nothing outside the plot.
    std::optional<std::size_t> columnAtX(double x) const;
};

HistoryLayout historyLayoutOf(const GraphBounds& bounds);

// The top of the power scale: the highest power rounded up to 5 W, at least 5 W.
float powerScaleOf(float highestPower);

// Everything a drawing of a longer span shows, its texts already in the user's language.
struct HistoryDrawing {
    const HistoryColumns* columns = nullptr; // nothing kept to draw: only the grid and `message`
    std::vector<HistoryTick> ticks;
    std::vector<std::string> tickLabels; // one per tick
    std::string powerLabel;              // the top of the power scale ("15 W")
    bool markSleeps = false;             // shades the time each sleep took
    std::string message;                 // shown over an empty plot ("No history kept yet")
    std::optional<std::size_t> cursor;   // the column under the pointer or the keyboard
    std::string readout;                 // what the cursor's column shows, in the top margin
};

// Draws a longer span: a white background, the percentage grid and the time axis in light
// grey, sleeps shaded, the charge as one min/max stroke per column joined to the column before
// unless a gap lies between them, each join coloured by its older end as in the Since launch
// graph, and below it the power drawn on battery in the same way.
class HistoryRenderer {
public:
    static constexpr double kPowerLineWidth = 1.0;

    explicit HistoryRenderer(GraphCanvas& canvas) : m_canvas(canvas) {}

    void draw(const HistoryDrawing& drawing, const GraphBounds& bounds) const;

private:
    void drawGrid(const HistoryDrawing& drawing, const HistoryLayout& layout, float width) const;
    void drawSleeps(const HistoryColumns& columns, const HistoryLayout& layout) const;
    void drawCharge(const HistoryColumns& columns, const HistoryLayout& layout) const;
    void drawPower(const HistoryColumns& columns, const HistoryLayout& layout, float scale) const;

    GraphCanvas& m_canvas;
};

} // namespace voltaro
