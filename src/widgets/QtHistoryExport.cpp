/*
 * Builds the CSV of what the History tab shows, proposes a dated file name in the home folder, and
 * writes the file the person picks through QSaveFile. exportHistory ties these together in that
 * order: ask for a path, build the CSV, write, and warn over `parent` on failure.
 */
#include "QtHistoryExport.h"

#include "history/HistoryCsv.h"
#include "historyview/HistoryExport.h"
#include "views/GraphView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QSaveFile>

namespace voltaro {

QByteArray historyCsvShown(const GraphView& view) {
    std::string csv;
    // Since launch reads the view's in-memory records; any other span needs both a range and a
    // source.
    if (view.span() == HistorySpan::SinceLaunch)
        csv = historyCsvOf(view.history());
    else if (const auto range = view.spanRange(); range && view.historySource())
        csv = historyCsvOf(*view.historySource(), range->first, range->second);
    else
        csv = kHistoryCsvHeader;
    return QByteArray::fromStdString(csv);
}

QString historyExportFileName(const QDate& day) {
    // The day is written as an ISO date, 2026-12-13, and handed to the shared name builder.
    return QString::fromStdString(historyExportFileName(day.toString(Qt::ISODate).toStdString()));
}

bool writeHistoryFile(const QString& path, const QByteArray& csv, QString* error) {
    QSaveFile file(path);
    // The tests stop at the first failure: a failed open skips the write, a short write skips
    // commit, and an uncommitted QSaveFile leaves the target as it was. `error` must not be null.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

void exportHistory(QWidget* parent, const GraphView& view) {
    const QString title = QCoreApplication::translate("GraphView", "Export History");
    const QString path = QFileDialog::getSaveFileName(
        parent, title, QDir::home().filePath(historyExportFileName(QDate::currentDate())),
        QCoreApplication::translate("GraphView", "CSV files (*.csv)"));
    // An empty path means the dialog was cancelled; nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    if (!writeHistoryFile(path, historyCsvShown(view), &error))
        //: %1: the file's path, %2: why it could not be written.
        QMessageBox::warning(
            parent, title,
            QCoreApplication::translate("GraphView", "The history could not be saved to %1: %2")
                .arg(QDir::toNativeSeparators(path), error));
}

} // namespace voltaro
