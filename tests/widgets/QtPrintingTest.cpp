/*
 * Tests for printing the graph and the log. Each test renders the output PDF with the pdftoppm and
 * pdftotext command-line tools and checks the resulting pixels and text. pagesOf turns every page
 * into a 72-dpi image. extentOf scans an image for pixels that match a colour predicate and
 * records their count and horizontal span, and textOf extracts the text. The fixture fills a
 * GraphView with four samples and a fresh QtPrinting is built over both views for each print. The
 * tests cover the graph width across printer resolutions, the printed span, log pagination and
 * cut-off of long lines, an empty log, and an unwritable path.
 */
#include "widgets/QtPrinting.h"

#include "testing/MemoryHistorySource.h"
#include "views/GraphView.h"
#include "views/QtLogTextView.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace voltaro {
namespace {

// Adds the offset to the reference date in double seconds, then casts to Date's own tick.
Date referencePlus(double seconds) {
    const auto sinceEpoch = std::chrono::duration<double>(double(kReferenceDateUnixSeconds) + seconds);
    return Date(std::chrono::duration_cast<Date::duration>(sinceEpoch));
}

// Runs a poppler tool; its standard output.
QByteArray runTool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // Waits up to 60 s. A timeout, crash or non-zero exit adds a test failure and returns empty
    // output, so callers see no pages or no text instead of stopping.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed (poppler-utils installed?): "
                      << process.readAllStandardError().toStdString();
        return {};
    }
    return process.readAllStandardOutput();
}

// The pages of a PDF file as pictures at 72 dots per inch (one pixel per point), in order.
std::vector<QImage> pagesOf(const QString& pdf, const QTemporaryDir& work) {
    const QString prefix = work.filePath(QStringLiteral("page"));
    runTool(QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), pdf, prefix});
    // The files are sorted by name to keep them in page order.
    QStringList names = QDir(work.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    std::vector<QImage> pages;
    for (const QString& name : names)
        pages.emplace_back(work.filePath(name));
    return pages;
}

// With VOLTARO_PRINTED_PAGES set to a folder, the pages are kept there to be looked at.
void keepPages(const QString& name, const std::vector<QImage>& pages) {
    // Nothing is kept when the variable is unset or empty.
    const QString folder = qEnvironmentVariable("VOLTARO_PRINTED_PAGES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i].save(QStringLiteral("%1/%2-%3.png").arg(folder, name).arg(i + 1));
}

std::string textOf(const QString& pdf) {
    return runTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).toStdString();
}

// left and right stay -1 when no pixel matches; pixels counts the matches.
struct Extent {
    int left = -1;
    int right = -1;
    int pixels = 0;
};

// Where the pixels that `matches` picks lie across the page.
template <typename Predicate> Extent extentOf(const QImage& page, Predicate matches) {
    Extent extent;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            if (!matches(QColor(page.pixel(x, y))))
                continue;
            ++extent.pixels;
            // The first match sets left. After that left takes the minimum, since a later row can
            // start further left than earlier ones.
            extent.left = extent.left < 0 ? x : std::min(extent.left, x);
            extent.right = std::max(extent.right, x);
        }
    }
    return extent;
}

bool isRed(const QColor& c) {
    return c.red() > 200 && c.green() < 90 && c.blue() < 90;
}
bool isBlue(const QColor& c) {
    return c.blue() > 200 && c.red() < 90 && c.green() < 90;
}
bool isGreen(const QColor& c) {
    return c.green() > 200 && c.red() < 90 && c.blue() < 90;
}
// The grid's grey (170) and the labels' (128), anti-aliased a little either way.
bool isGrey(const QColor& c) {
    // Requiring equal channels keeps the coloured curves out of the grey count.
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 110 && c.red() <= 200;
}
bool isInk(const QColor& c) {
    // Any pixel that is not near-white counts as ink.
    return c.red() < 250 || c.green() < 250 || c.blue() < 250;
}

class QtPrintingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(work.isValid());
        // The view gets an on-screen size of its own; the print must still scale the drawing to
        // the page.
        graphView.resize(560, 360);
        // A red, a blue and a green stretch, climbing from 20 % to 90 %.
        SampleHistory& history = graphView.history();
        // The samples are an hour apart.
        history.addSampleWithTime(referencePlus(700'000'000.0), 0.2f, 12000, -900, 0, 0);
        history.addSampleWithTime(referencePlus(700'003'600.0), 0.4f, 12000, 900, 1, 1);
        history.addSampleWithTime(referencePlus(700'007'200.0), 0.9f, 12000, 0, 1, 0);
        history.addSampleWithTime(referencePlus(700'010'800.0), 0.9f, 12000, -900, 0, 0);
    }

    QtPrinting printing() { return QtPrinting(nullptr, logView, graphView); }

    QTemporaryDir work;
    QtLogTextView logView;
    GraphView graphView;
};

TEST_F(QtPrintingTest, GraphFillsThePageWidthAtAnyPrinterResolution) {
    std::vector<Extent> grids;
    // All three resolutions are rendered at 72 dpi, so their grid edges must agree within 2
    // pixels, which shows the layout does not depend on the printer's resolution.
    for (const int dpi : {150, 600, 1200}) {
        const QString pdf = work.filePath(QStringLiteral("graph-%1.pdf").arg(dpi));
        ASSERT_TRUE(printing().printToPdf(PrintView::Graph, pdf, dpi)) << dpi;
        QTemporaryDir pagesDir;
        const std::vector<QImage> pages = pagesOf(pdf, pagesDir);
        ASSERT_EQ(pages.size(), 1u) << dpi;
        const QImage& page = pages[0];
        EXPECT_GT(extentOf(page, isRed).pixels, 20) << dpi;
        EXPECT_GT(extentOf(page, isBlue).pixels, 20) << dpi;
        EXPECT_GT(extentOf(page, isGreen).pixels, 20) << dpi;
        const Extent grid = extentOf(page, isGrey);
        EXPECT_GT(grid.pixels, 500) << dpi;
        // Not a postage stamp: the drawing spans most of the page's width.
        const Extent ink = extentOf(page, isInk);
        // On an A4 page rendered 595 pixels wide, the ink must span more than 446 pixels.
        EXPECT_GT(ink.right - ink.left, page.width() * 3 / 4) << dpi << ": " << ink.left << ".." << ink.right;
        grids.push_back(grid);
        keepPages(QStringLiteral("graph-%1dpi").arg(dpi), pages);
    }
    for (const Extent& grid : grids) {
        EXPECT_NEAR(grid.left, grids[0].left, 2);
        EXPECT_NEAR(grid.right, grids[0].right, 2);
    }
}

TEST_F(QtPrintingTest, GraphPrintsTheSpanShown) {
    // Two days of charging only: blue, where Since launch has red and green too.
    MemoryHistorySource source;
    const std::int64_t now = 1'796'774'400;
    // One sample every 30 s for 40 hours before now, with the percentage rising from 0 to 99 for
    // the last sample: (144000 - 30) * 100 / 144000 truncates to 99.
    for (std::int64_t time = now - 40 * 3600; time < now; time += 30) {
        HistorySample sample;
        sample.time = time;
        sample.percent = static_cast<std::int32_t>((time - now + 40 * 3600) * 100 / (40 * 3600));
        sample.chargerConnected = true;
        sample.status = ChargeStatus::Charging;
        source.add(sample);
    }
    // A fixed clock makes the two-day span end at now, so it covers every sample added above.
    graphView.setClock([now] { return now; });
    graphView.setHistorySource(&source);
    graphView.setSpan(HistorySpan::TwoDays);
    const QString pdf = work.filePath(QStringLiteral("span.pdf"));
    ASSERT_TRUE(printing().printToPdf(PrintView::Graph, pdf, 150));
    QTemporaryDir pagesDir;
    const std::vector<QImage> pages = pagesOf(pdf, pagesDir);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_GT(extentOf(pages[0], isBlue).pixels, 20);
    EXPECT_EQ(extentOf(pages[0], isRed).pixels, 0);
    EXPECT_EQ(extentOf(pages[0], isGreen).pixels, 0);
}

TEST_F(QtPrintingTest, LogLinesArePaginatedInOrderAndCutAtTheRightEdge) {
    std::string log;
    const int lineCount = 150;
    for (int line = 1; line <= lineCount; ++line) {
        char text[96];
        // The minute field cycles through line % 60, keeping every line the same width.
        std::snprintf(text, sizeof text, "2026-12-11 05:%02d:03: Line %03d, Battery stopped charging\r",
                      line % 60, line);
        log += text;
    }
    log += "Line 151 caf\xc3\xa9 \xff end\r";
    log += "Line 152 " + std::string(3000, 'x') + " TAIL\r";
    logView.showText(log);
    const int printedLines = lineCount + 2;

    for (const int dpi : {300, 1200}) {
        const QString pdf = work.filePath(QStringLiteral("log-%1.pdf").arg(dpi));
        // The printer is set up by hand so that logLinesPerPage sees the same page geometry that
        // printOn then uses.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setResolution(dpi);
        const int perPage = QtPrinting::logLinesPerPage(printer);
        // A 9-point font on an A4 or Letter page, whatever the resolution.
        EXPECT_GT(perPage, 50) << dpi;
        EXPECT_LT(perPage, 90) << dpi;
        ASSERT_TRUE(printing().printOn(PrintView::Log, printer)) << dpi;

        QTemporaryDir pagesDir;
        const std::vector<QImage> pages = pagesOf(pdf, pagesDir);
        // Ceiling division: for example, 152 lines at 70 per page gives 3 pages.
        EXPECT_EQ(int(pages.size()), (printedLines + perPage - 1) / perPage) << dpi;
        for (const QImage& page : pages)
            EXPECT_GT(extentOf(page, isInk).pixels, 100) << dpi;
        keepPages(QStringLiteral("log-%1dpi").arg(dpi), pages);

        const std::string text = textOf(pdf);
        std::size_t from = 0;
        for (int line = 1; line <= lineCount; ++line) {
            char wanted[32];
            std::snprintf(wanted, sizeof wanted, "Line %03d, Battery", line);
            const std::size_t at = text.find(wanted, from);
            ASSERT_NE(at, std::string::npos) << dpi << ": " << wanted << " missing or out of order";
            // Each search starts from the previous hit, so the lines are checked for order as well
            // as for presence.
            from = at;
        }
        EXPECT_NE(text.find("Line 151 caf\xc3\xa9 \xef\xbf\xbd end"), std::string::npos) << dpi;
        EXPECT_NE(text.find("Line 152 xxxx"), std::string::npos) << dpi;
        // The marker after 3000 characters must have been cut off at the right edge.
        EXPECT_EQ(text.find("TAIL"), std::string::npos) << dpi << ": the long line was not cut";
    }
}

TEST_F(QtPrintingTest, AnEmptyLogPrintsOneBlankPage) {
    const std::string empty;
    logView.showText(empty);
    const QString pdf = work.filePath(QStringLiteral("empty.pdf"));
    ASSERT_TRUE(printing().printToPdf(PrintView::Log, pdf));
    QTemporaryDir pagesDir;
    const std::vector<QImage> pages = pagesOf(pdf, pagesDir);
    ASSERT_EQ(pages.size(), 1u);
    // Exactly one page, with no ink on it at all.
    EXPECT_EQ(extentOf(pages[0], isInk).pixels, 0);
}

TEST_F(QtPrintingTest, AnUnwritableFileIsReportedAsAFailure) {
    // The parent folders do not exist, so writing fails and printToPdf reports false.
    EXPECT_FALSE(
        printing().printToPdf(PrintView::Graph, work.filePath(QStringLiteral("missing/dir/graph.pdf"))));
}

} // namespace
} // namespace voltaro
