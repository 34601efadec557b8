#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

class QWidget;

namespace voltaro {

class GraphView;

// File › Export History…: the CSV of the span the History tab shows, written where the person
// chooses; a file that cannot be written is said so in a warning naming it and why.

// The CSV of the span `view` shows: the in-memory records at Since launch, the kept samples
// of the span otherwise (the header only while no history is kept).
QByteArray historyCsvShown(const GraphView& view);

// The file name proposed for an export made on `day`: "voltaro-history-2026-12-13.csv".
QString historyExportFileName(const QDate& day);

// Writes `csv` to `path` whole or not at all; on failure says why in `error`.
bool writeHistoryFile(const QString& path, const QByteArray& csv, QString* error);

// Asks where to save, then writes; a failure is shown over `parent`.
void exportHistory(QWidget* parent, const GraphView& view);

} // namespace voltaro
