/*
 * Prints the log or the graph view onto a QPrinter. printView runs a print dialog on one printer
 * kept for the whole run, while printToPdf uses a fresh PDF printer; both end in printOn, which
 * picks printGraph or printLog. The graph is drawn by GraphView itself under a scale from points
 * to device dots. The log is laid out as fixed-width lines, one page's worth at a time, within any
 * page range chosen in the dialog.
 */
#include "QtPrinting.h"

#include "views/GraphView.h"
#include "views/QtLogTextView.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>

#include <algorithm>
#include <cmath>

namespace voltaro {

namespace {

// Points per inch, the unit of the graph's size.
constexpr qreal kPointsPerInch = 72.0;

QFont logFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setPointSizeF(QtPrinting::kLogFontPointSize);
    return font;
}

// The printable area in device units; the painter's origin is its top-left corner.
QSizeF printableSize(QPrinter& printer) {
    return printer.pageRect(QPrinter::DevicePixel).size();
}

} // namespace

QtPrinting::QtPrinting(QWidget* dialogParent, const QtLogTextView& logView, const GraphView& graphView)
    : m_dialogParent(dialogParent), m_logView(logView), m_graphView(graphView) {}

QtPrinting::~QtPrinting() = default;

// Settings chosen in the dialog carry over to the next print because the same printer is reused.
QPrinter& QtPrinting::sharedPrinter() {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void QtPrinting::printView(PrintView view) {
    QPrinter& printer = sharedPrinter();
    QPrintDialog dialog(&printer, m_dialogParent);
    dialog.setWindowTitle(view == PrintView::Log ? QCoreApplication::translate("Printing", "Print Log")
                                                 : QCoreApplication::translate("Printing", "Print Graph"));
    if (view == PrintView::Graph)
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false); // always one page
    // Nothing is printed when the dialog is cancelled.
    if (dialog.exec() != QDialog::Accepted)
        return;
    printOn(view, printer);
}

bool QtPrinting::printToPdf(PrintView view, const QString& path, int resolution) const {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(resolution);
    return printOn(view, printer);
}

bool QtPrinting::printOn(PrintView view, QPrinter& printer) const {
    switch (view) {
    case PrintView::Log:
        return printLog(printer);
    case PrintView::Graph:
        return printGraph(printer);
    }
    // Reached only for a value outside the two listed views.
    return false;
}

bool QtPrinting::printGraph(QPrinter& printer) const {
    QSizeF graphSize = m_graphView.size();
    // A side under one point in either direction counts as no size yet.
    if (graphSize.width() < 1.0 || graphSize.height() < 1.0)
        graphSize = kDefaultGraphSize;

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // One point of the graph is resolution / 72 device dots; then the whole graph is scaled,
    // keeping its proportions, to the largest size the printable area holds.
    const qreal dotsPerPoint = printer.resolution() / kPointsPerInch;
    const QSizeF page = printableSize(printer) / dotsPerPoint;
    // Example: a 560x360-point graph at 300 dpi on a printable area of 2400x3150 dots gives 300/72
    // ≈ 4.17 dots per point and a 576x756-point page; fit = min(1.029, 2.1) = 1.029, so the graph
    // fills the width.
    const qreal fit = std::min(page.width() / graphSize.width(), page.height() / graphSize.height());
    // Clipped to the printable area so nothing spills beyond it.
    painter.setClipRect(QRectF(QPointF(0, 0), printableSize(printer)));
    painter.scale(dotsPerPoint * fit, dotsPerPoint * fit);
    m_graphView.drawGraph(painter, graphSize);
    return painter.end();
}

int QtPrinting::logLinesPerPage(QPrinter& printer) {
    const QFontMetricsF metrics(logFont(), &printer);
    const qreal lines = std::floor(printableSize(printer).height() / metrics.lineSpacing());
    // Example: 3000 dots of height with 50-dot line spacing gives 60 lines; less than one line
    // still gives 1, so every page holds at least one line.
    return lines >= 1.0 ? static_cast<int>(std::min<qreal>(lines, 100000.0)) : 1;
}

bool QtPrinting::printLog(QPrinter& printer) const {
    // The view's lines, without the empty one after the last line end.
    qsizetype lineCount = m_logView.lineCount();
    // A single empty line is kept, since the trim needs more than one line.
    if (lineCount > 1 && m_logView.lineAt(lineCount - 1).isEmpty())
        --lineCount;

    const int perPage = logLinesPerPage(printer);
    // Rounds up, so 125 lines at 60 a page make 3 pages; no lines at all still make one page.
    const qsizetype pageCount = std::max<qsizetype>(1, (lineCount + perPage - 1) / perPage);
    qsizetype firstPage = 1;
    qsizetype lastPage = pageCount;
    // fromPage 0 means no range was chosen. A range from 2 to 5 over 3 pages prints pages 2 and 3,
    // and a toPage below fromPage is raised to it.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        firstPage = std::max<qsizetype>(1, printer.fromPage());
        lastPage = std::min<qsizetype>(pageCount, std::max(printer.fromPage(), printer.toPage()));
    }

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont font = logFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, &printer);
    const QSizeF page = printableSize(printer);
    painter.setClipRect(QRectF(QPointF(0, 0), page));
    // Enough characters to reach past the right edge: what lies beyond is never drawn, so a
    // very long line costs no more than a full one.
    const qreal narrowest = std::max<qreal>(1.0, metrics.horizontalAdvance(QLatin1Char('i')));
    // Example: a page 2400 dots wide with a 20-dot 'i' gives 121 characters per line.
    const qsizetype columns = static_cast<qsizetype>(std::ceil(page.width() / narrowest)) + 1;

    for (qsizetype pageNumber = firstPage; pageNumber <= lastPage; ++pageNumber) {
        // A new page is started only between pages; if the printer cannot start one, printing
        // stops there.
        if (pageNumber != firstPage && !printer.newPage())
            break;
        const qsizetype first = (pageNumber - 1) * perPage;
        const qsizetype end = std::min<qsizetype>(lineCount, first + perPage);
        for (qsizetype line = first; line < end; ++line) {
            // Each line's baseline is its row times the line spacing, plus the font's ascent.
            const qreal baseline = qreal(line - first) * metrics.lineSpacing() + metrics.ascent();
            painter.drawText(QPointF(0.0, baseline), m_logView.lineAt(line).left(columns));
        }
    }
    return painter.end();
}

} // namespace voltaro
