/*
 * Tests the history graph. historyLayoutOf splits the given bounds into a power strip below a
 * charge strip, with one column per unit of width, and HistoryRenderer draws reduced columns on a
 * GraphCanvas. RecordingCanvas stands in for the canvas and keeps every line, fill and text with
 * the colour last set, so the tests can check where strokes and shades land. They check that the
 * charge line neither crosses a silence nor runs backwards in time, that sleeps are shaded, and
 * what is drawn with no history.
 */
#include "historyview/HistoryRenderer.h"

#include "testing/MemoryHistorySource.h"

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr std::int64_t kStart = 1'765'000'000;

// Records the strokes and fills with the colour they were made in.
class RecordingCanvas final : public GraphCanvas {
public:
    struct Line {
        GraphPoint from;
        GraphPoint to;
        GraphColor color;
    };
    // Only stores the colour; each later fill or stroke is recorded with it, starting from White.
    void setColor(GraphColor color) override { m_color = color; }
    // Width is not recorded; the tests only look at positions and colours.
    void setLineWidth(double) override {}
    void fillRect(const GraphRect& rect) override { fills.push_back({rect, m_color}); }
    void strokeLine(const GraphPoint& from, const GraphPoint& to) override {
        lines.push_back({from, to, m_color});
    }
    void drawText(std::string_view text, const GraphPoint&, const GraphTextAttributes&) override {
        texts.emplace_back(text);
    }

    // Returns the recorded lines drawn in one colour, in drawing order.
    std::vector<Line> linesIn(GraphColor color) const {
        std::vector<Line> found;
        for (const Line& line : lines)
            if (line.color == color)
                found.push_back(line);
        return found;
    }

    std::vector<Line> lines;
    std::vector<std::pair<GraphRect, GraphColor>> fills;
    std::vector<std::string> texts;

private:
    GraphColor m_color = GraphColor::White;
};

HistorySample onBattery(std::int64_t time, std::int32_t percent) {
    HistorySample sample;
    sample.time = time;
    sample.percent = percent;
    sample.status = ChargeStatus::Discharging;
    sample.powerWatts = 10.0f;
    return sample;
}

constexpr GraphBounds kBounds{0.0f, 0.0f, 148.0f, 236.0f}; // a plot of 100 columns

TEST(HistoryRendererTest, LayoutPutsTheChargeAboveThePowerWithAColumnPerUnit) {
    // With these bounds the plot spans x 40 to 140, one column per unit; the power strip is 50
    // high from y 20, then comes a 12 gap, and the charge strip reaches to 16 below the top at
    // 236.
    const HistoryLayout layout = historyLayoutOf(kBounds);
    EXPECT_EQ(layout.columnCount(), 100u);
    EXPECT_DOUBLE_EQ(layout.powerHeight, 50.0);
    EXPECT_DOUBLE_EQ(layout.chargeBottom, 20.0 + 50.0 + 12.0);
    EXPECT_DOUBLE_EQ(layout.chargeBottom + layout.chargeHeight, 236.0 - 16.0);
    // columnAtX is half-open over [40, 140): 40 maps to column 0 and 139.9 to column 99, while
    // 39.9 and 140 lie outside.
    EXPECT_EQ(layout.columnAtX(40.0), 0u);
    EXPECT_EQ(layout.columnAtX(139.9), 99u);
    EXPECT_FALSE(layout.columnAtX(39.9));
    EXPECT_FALSE(layout.columnAtX(140.0));
    EXPECT_EQ(historyLayoutOf({0, 0, 148, 60}).columnCount(), 0u); // no room for the charge
}

TEST(HistoryRendererTest, AGapIsNotBridgedAndSleepsAreShaded) {
    MemoryHistorySource source;
    // Two runs of samples with an hour of nothing between them, and a sleep in that hour.
    for (int i = 0; i < 40; ++i)
        source.add(onBattery(kStart + 30 * i, 80 - i / 4));
    for (int i = 0; i < 40; ++i)
        source.add(onBattery(kStart + 4800 + 30 * i, 60 - i / 4));
    HistorySleep sleep;
    sleep.start = kStart + 1500;
    sleep.end = kStart + 3000;
    source.addSleep(sleep);
    // 6000 s over 100 columns is 60 s a column, so the two runs fill columns 0 to 19 and 80 to 99,
    // and column c sits at x 40 + c.
    const HistoryColumns columns = reduceHistory(source, kStart, kStart + 6000, 100);
    RecordingCanvas canvas;
    HistoryDrawing drawing;
    drawing.columns = &columns;
    drawing.markSleeps = true;
    HistoryRenderer(canvas).draw(drawing, kBounds);

    // No red stroke spans the silence between 1200 s and 4800 s (columns 20 to 80).
    for (const auto& line : canvas.linesIn(GraphColor::Red)) {
        const double left = std::min(line.from.x, line.to.x);
        const double right = std::max(line.from.x, line.to.x);
        // Flags any red stroke that reaches from before column 25 to past column 75, well inside
        // the silence.
        EXPECT_FALSE(left < 40.0 + 25.0 && right > 40.0 + 75.0) << left << " to " << right;
    }
    // The sleep's shade covers 25 to 50 columns of the plot, over the charge's part.
    const auto shade = std::find_if(canvas.fills.begin(), canvas.fills.end(),
                                    [](const auto& fill) { return fill.second == GraphColor::Shade; });
    ASSERT_NE(shade, canvas.fills.end());
    // The sleep from 1500 s to 3000 s covers columns 25 to 50, which gives x 65 and width 25; its
    // y of 82 is the charge strip's bottom from the layout.
    EXPECT_DOUBLE_EQ(shade->first.x, 40.0 + 25.0);
    EXPECT_DOUBLE_EQ(shade->first.width, 25.0);
    EXPECT_DOUBLE_EQ(shade->first.y, 82.0);
}

TEST(HistoryRendererTest, NeverStrokesBackwardsInTime) {
    MemoryHistorySource source;
    for (int i = 0; i < 100; ++i)
        source.add(onBattery(kStart + 60 * i, 90 - i / 3));
    // Added after samples up to 5940 s, this one at 100 s is older than the one read before it.
    source.add(onBattery(kStart + 100, 5)); // a clock set back
    for (int i = 100; i < 150; ++i)
        source.add(onBattery(kStart + 60 * i, 60));
    // 10000 s over 100 columns is 100 s a column.
    const HistoryColumns columns = reduceHistory(source, kStart, kStart + 10000, 100);
    RecordingCanvas canvas;
    HistoryDrawing drawing;
    drawing.columns = &columns;
    HistoryRenderer(canvas).draw(drawing, kBounds);
    for (const auto& line : canvas.linesIn(GraphColor::Red))
        EXPECT_LE(line.from.x, line.to.x);
}

TEST(HistoryRendererTest, WithoutAHistoryDrawsTheGridAndTheMessageOnly) {
    RecordingCanvas canvas;
    // No columns are set, so only the grid and the message can be drawn.
    HistoryDrawing drawing;
    drawing.message = "No history kept yet";
    HistoryRenderer(canvas).draw(drawing, kBounds);
    EXPECT_TRUE(canvas.linesIn(GraphColor::Red).empty());
    EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), "No history kept yet"), canvas.texts.end());
    // The power scale is at least 5 W even with no power, and 12.3 W rises to a 15 W top.
    EXPECT_FLOAT_EQ(powerScaleOf(0.0f), 5.0f);
    EXPECT_FLOAT_EQ(powerScaleOf(12.3f), 15.0f);
}

} // namespace
} // namespace voltaro
