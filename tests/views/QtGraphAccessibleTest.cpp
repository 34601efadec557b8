/*
 * Checks how the graph widget appears to assistive tools: a chart whose name comes from the main
 * window and whose description is the same text `describeHistory` builds. Change events for that
 * description are sent only once some client has read it. The widget takes focus through the Tab
 * key and, while focused, draws a frame in the palette's highlight colour.
 */
#include "views/QtGraphAccessible.h"

#include "AccessibleEvents.h"
#include "graph/GraphDescription.h"
#include "widgets/QtMainWindow.h"

#include <QHBoxLayout>
#include <QImage>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace voltaro {
namespace {

constexpr double kT0 = 700'000'000.0;

// Turns seconds after the reference date into a `Date`, casting the `double` duration to `Date`'s
// own tick type.
Date referencePlus(double seconds) {
    const auto sinceEpoch = std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + seconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

TEST(QtGraphAccessibleTest, IsAChartNamedByTheWindowAndDescribedAsItLooks) {
    QtMainWindow shell{QtBundle(QStringLiteral(VOLTARO_TEST_BUNDLE_DIR))};
    QString error;
    ASSERT_TRUE(shell.load(&error)) << error.toStdString();
    GraphView& graph = *shell.graphView();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&graph);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Chart);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Charge history"));
    EXPECT_EQ(accessible->text(QAccessible::Description), QStringLiteral("No charge recorded yet."));

    // Two samples 600 seconds apart give the "Last 10 minutes" span in the expected description.
    graph.history().addSampleWithTime(referencePlus(kT0), 0.8f, 12000, -900, 0, 0);
    graph.history().addSampleWithTime(referencePlus(kT0 + 600), 0.605f, 12000, 900, 1, 1);
    EXPECT_EQ(
        accessible->text(QAccessible::Description),
        QStringLiteral("Last 10 minutes: from 80% to 60%, highest 80%, lowest 60%, charging since 0:10."));
    // Comparing against `describeHistory` ties the accessible text to that function, not only to
    // one fixed string.
    EXPECT_EQ(accessible->text(QAccessible::Description),
              QString::fromStdString(describeHistory(graph.history())));
}

TEST(QtGraphAccessibleTest, TellsAClientThatReadTheDescriptionOfEveryChange) {
    GraphView graph;
    AccessibleEvents events(&graph);
    SampleHistory& history = graph.history();
    history.addSampleWithTime(referencePlus(kT0), 0.5f, 0, 0, 0, 0);
    // Events stay silent until the description has been read once.
    EXPECT_TRUE(events.take().empty()) << "no client has read the description";

    // This read makes later changes reported.
    QAccessible::queryAccessibleInterface(&graph)->text(QAccessible::Description);
    history.addSampleWithTime(referencePlus(kT0 + 30), 0.5f, 0, 0, 0, 0);
    history.setMaxSampleCount(2880);
    history.removeAllSamples();
    // Adding a sample, changing the sample limit and clearing each produce exactly one
    // `DescriptionChanged`.
    const std::vector<AccessibleEvent> changed(3, AccessibleEvent{QAccessible::DescriptionChanged});
    EXPECT_EQ(events.take(), changed);
}

TEST(QtGraphAccessibleTest, TheKeyboardReachesTheGraphAndItShowsFocus) {
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Before"), &window);
    auto* graph = new GraphView(&window);
    layout->addWidget(button);
    layout->addWidget(graph);
    window.resize(400, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(graph->focusPolicy(), Qt::TabFocus);

    const QColor highlight = graph->palette().color(QPalette::Highlight);
    // Pixel (0, 0) must differ from the highlight before focus, so the later match is caused by
    // focus.
    button->setFocus();
    EXPECT_NE(graph->grab().toImage().pixelColor(0, 0), highlight);
    QTest::keyClick(button, Qt::Key_Tab);
    ASSERT_TRUE(graph->hasFocus());
    const QImage focused = graph->grab().toImage();
    EXPECT_EQ(focused.pixelColor(0, 0), highlight);
    // The frame is two pixels wide: columns 0 and 1 take the highlight, column 2 does not.
    EXPECT_EQ(focused.pixelColor(1, focused.height() / 2), highlight);
    EXPECT_NE(focused.pixelColor(2, focused.height() / 2), highlight);
}

} // namespace
} // namespace voltaro
