/*
 * Tests GraphView by drawing fake history into a QImage and reading pixels at columns computed
 * from the view's own span range. The fixture fills a MemoryHistorySource with a sample every 30 s
 * over a week, leaving out one silent day and a six-hour sleep that is recorded separately, and
 * pins the view's clock. Tests check the drawn lines, the sleep shading, how often the source is
 * visited, keyboard and pointer column choice, and the accessible text.
 */
#include "views/GraphView.h"

#include "testing/MemoryHistorySource.h"
#include "views/QtGraphAccessible.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr std::int64_t kDay = 24 * 3600;
constexpr std::int64_t kNow = 1'796'774'400; // 2026-12-09 00:00:00 UTC
// The exact background and sleep-shade colours that the pixel checks compare against.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kShade = qRgb(230, 230, 230);

// A view of 548 x 300: 500 columns of 1209 s on the 7-day span; the charge from row 202 up
// (graph y 98) to row 16, the power below.
class GraphViewSpanTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Requests for Helvetica resolve to this loaded font, so the text is drawn the same on
        // every run.
        QFontDatabase::addApplicationFont(
            QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
        QFont::insertSubstitution(QStringLiteral("Helvetica"), QStringLiteral("Liberation Sans"));
    }

    GraphViewSpanTest() {
        view.resize(548, 300);
        // A fixed clock, so the span range always ends at kNow.
        view.setClock([] { return kNow; });
        // A week at 50% on battery drawing 10 W, every 30 s, but for a silence on the third day
        // and a sleep on the fifth.
        for (std::int64_t time = kNow - 7 * kDay; time < kNow; time += 30) {
            // The silent day runs from 5 to 4 days back; the sleep starts 3 days back and lasts 6
            // h.
            const bool silent = time >= kNow - 5 * kDay && time < kNow - 4 * kDay;
            const bool asleep = time >= kNow - 3 * kDay && time < kNow - 3 * kDay + 6 * 3600;
            if (silent || asleep)
                continue;
            HistorySample sample;
            sample.time = time;
            sample.percent = 50;
            sample.powerWatts = 10.0f;
            sample.status = ChargeStatus::Discharging;
            source.add(sample);
        }
        // The recorded sleep covers exactly the samples skipped as asleep.
        HistorySleep sleep;
        sleep.start = kNow - 3 * kDay;
        sleep.end = kNow - 3 * kDay + 6 * 3600;
        source.addSleep(sleep);
    }

    QImage render() const {
        QImage image(view.size(), QImage::Format_RGB32);
        // Filled black first, so any pixel the view leaves unpainted fails the white checks.
        image.fill(Qt::black);
        QPainter painter(&image);
        view.drawGraph(painter, view.size());
        return image;
    }

    // The pixel column that shows `time`.
    int columnOf(std::int64_t time) const {
        const auto range = view.spanRange();
        // A 40-pixel left margin, then 500 columns across the range. If the range spans exactly 7
        // days, a time one day in lands at 40 + 86400·500/604800 = 40 + 71 = 111.
        return 40 + static_cast<int>((time - range->first) * 500 / (range->second - range->first));
    }

    static int countIn(const QImage& image, int x, int fromRow, int toRow, QRgb color) {
        int count = 0;
        for (int y = fromRow; y < toRow; ++y)
            count += image.pixel(x, y) == color ? 1 : 0;
        return count;
    }
    // Pixels mostly red: the smooth line blends its edges into the background.
    static int countRedIn(const QImage& image, int x, int fromRow, int toRow) {
        int count = 0;
        for (int y = fromRow; y < toRow; ++y) {
            const QRgb pixel = image.pixel(x, y);
            // Thresholds loose enough to count the anti-aliased edges of the red lines.
            count += qRed(pixel) > 200 && qGreen(pixel) < 160 && qBlue(pixel) < 160 ? 1 : 0;
        }
        return count;
    }

    MemoryHistorySource source;
    GraphView view;
};

TEST_F(GraphViewSpanTest, SevenDaysDrawChargeAndPowerWithGapsAndSleepsShaded) {
    view.setHistorySource(&source);
    view.setSpan(HistorySpan::SevenDays);
    const QImage image = render();
    const int chargeTop = 16;
    const int chargeBottom = 300 - 98;
    // The power part starts 86 rows from the bottom and ends 20 rows from it.
    const int powerTop = 300 - 86;

    const int running = columnOf(kNow - 6 * kDay);
    EXPECT_GT(countRedIn(image, running, chargeTop, chargeBottom), 0);
    EXPECT_GT(countRedIn(image, running, powerTop, 300 - 20), 0);
    // Neither line bridges the silence, and the sleep is shaded instead.
    const int silent = columnOf(kNow - 4 * kDay - kDay / 2);
    // Mid-way through the silent day there is neither a red line nor shade.
    EXPECT_EQ(countRedIn(image, silent, 0, 300), 0);
    EXPECT_EQ(countIn(image, silent, chargeTop, chargeBottom, kShade), 0);
    const int asleep = columnOf(kNow - 3 * kDay + 3 * 3600);
    EXPECT_EQ(countRedIn(image, asleep, 0, 300), 0);
    // More than 100 of the 186 rows of the charge part are shaded during the sleep.
    EXPECT_GT(countIn(image, asleep, chargeTop, chargeBottom, kShade), 100);
    // The whole view is painted.
    EXPECT_EQ(image.pixel(0, 0), kWhite);
    EXPECT_EQ(image.pixel(547, 299), kWhite);
}

TEST_F(GraphViewSpanTest, SinceLaunchIsUnchangedAfterALongerSpanAndLetsItsColumnsGo) {
    // A view with no source draws the since-launch graph that serves as the baseline.
    GraphView fresh;
    fresh.resize(548, 300);
    QImage before(fresh.size(), QImage::Format_RGB32);
    {
        QPainter painter(&before);
        fresh.drawGraph(painter, fresh.size());
    }
    view.setHistorySource(&source);
    view.setSpan(HistorySpan::ThirtyDays);
    // A longer span builds reduced columns.
    ASSERT_NE(view.shownColumns(), nullptr);
    render();
    view.setSpan(HistorySpan::SinceLaunch);
    // Going back to since launch drops those columns and draws exactly what a fresh view draws.
    EXPECT_EQ(view.shownColumns(), nullptr);
    EXPECT_EQ(render(), before);
}

TEST_F(GraphViewSpanTest, ReducesOnceUntilTheSpanMovesAColumn) {
    std::int64_t now = kNow;
    view.setClock([&now] { return now; });
    view.setHistorySource(&source);
    view.setSpan(HistorySpan::SevenDays);
    render();
    render();
    // Two renders at the same time read the source only once.
    EXPECT_EQ(source.visits, 1);
    now += 2000; // more than a column of 1209 s
    render();
    EXPECT_EQ(source.visits, 2);
}

TEST_F(GraphViewSpanTest, WithoutAKeptHistoryTheLongerSpansSaySo) {
    // No history source is set.
    view.setSpan(HistorySpan::TwoDays);
    const QImage image = render();
    // The message's grey text lies in the middle of the charge's part.
    int gray = 0;
    // Counts non-white pixels where the message text should fall.
    for (int x = 48; x < 200; ++x)
        for (int y = 90; y < 130; ++y)
            gray += qRed(image.pixel(x, y)) < 200 ? 1 : 0;
    EXPECT_GT(gray, 20);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("Last 2 days: no history kept."));
}

TEST_F(GraphViewSpanTest, KeysAndPointerPickAColumnAndReadItOut) {
    view.setHistorySource(&source);
    view.setSpan(HistorySpan::SevenDays);
    const auto press = [&](Qt::Key key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&view, &event);
    };
    press(Qt::Key_End);
    ASSERT_TRUE(view.cursorColumn());
    // End puts the cursor on the last column, which has a charge.
    const std::size_t last = *view.cursorColumn();
    EXPECT_TRUE(view.shownColumns()->columns[last].hasCharge);
    press(Qt::Key_Right); // already at the end
    EXPECT_EQ(view.cursorColumn(), last);
    press(Qt::Key_Home);
    // Home goes to column 0, whose readout ends with the week's constant 50% and 10 W.
    EXPECT_EQ(view.cursorColumn(), 0u);
    EXPECT_TRUE(view.readout().endsWith(QStringLiteral(": 50%, 10.0 W"))) << view.readout().toStdString();

    // Left from the far side of the sleep skips its empty columns.
    const auto afterSleep = view.shownColumns()->columnAt(kNow - 3 * kDay + 6 * 3600 + 60);
    const auto beforeSleep = view.shownColumns()->columnAt(kNow - 3 * kDay - 30);
    // 40 + column + 0.5 puts the pointer in the middle of the column just after the sleep.
    QMouseEvent move(QEvent::MouseMove, QPointF(40.0 + static_cast<double>(*afterSleep) + 0.5, 100.0),
                     QPointF(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
    EXPECT_EQ(view.cursorColumn(), afterSleep);
    press(Qt::Key_Left);
    // A single Left jumps over the sleep's empty columns to the one just before it.
    EXPECT_EQ(view.cursorColumn(), beforeSleep);

    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&view);
    EXPECT_EQ(accessible->text(QAccessible::Value), view.readout());
    // The summary runs over the whole span and counts the one recorded sleep.
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QStringLiteral("Last 7 days: from 50% to 50%, highest 50%, lowest 50%, 1 sleep."));
    press(Qt::Key_Escape);
    // Escape clears the cursor.
    EXPECT_FALSE(view.cursorColumn());
}

} // namespace
} // namespace voltaro
