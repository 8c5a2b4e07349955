#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tv {
class Connection;
}

// The ASCII export of one form: the form's rows for the selected LEAs of one fiscal year and
// period, then the rows of its child tables, as comma-separated lines (CsvFile), each line the
// table name and one value per column; a header line before each block labels the columns from
// the form's layout rows in TABLE_INFO. The engine shows nothing: the menu command asks for the
// file and hands the log to the operation log window.
namespace tv::exchange {

struct AsciiExportLea {
    QString district;  // district code
    QString school;    // school code, seven digits ("0000000" for the district itself)
    QString county;    // county code
};

struct AsciiExportRun {
    QString displayName;  // FORM_DISPLAY_NAME
    QString formName;     // FORM_NAME: the table
    int formNo = 0;
    QVector<AsciiExportLea> leas;  // in selection order
    int year = 0;
    int period = 0;
    QString path;         // the file chosen
    QDateTime started;    // start of the run, for the log's time
    QDateTime finished;   // end of the run, for the log's date (now when invalid)
};

struct AsciiExportResult {
    bool ok = false;            // the run finished (with or without rows)
    bool rowsExported = false;  // the file was written
    QString log;                // the log text when ok
    QString error;              // what failed when not ok; no file is left then
};

// The file name proposed in the save dialog: the display name with "/" and '"' made blanks, and
// ".txt", the one kind of file the import dialog offers.
QString proposedAsciiFileName(const QString& displayName);
// The path chosen in the save dialog, with ".txt" added when it does not end so.
QString asciiExportPath(const QString& chosen);

// The characters of a typed file name that a file name cannot hold where exchange files travel
// (\ : * ? " < > | and control characters), each once, in the order typed; empty when none.
QString unfitFileNameCharacters(const QString& name);
// The name with each such character made a blank.
QString fittedFileName(const QString& name);

// Labels of the header line of `table`, one per column of `columns`, from the layout rows of
// form `formNo`.
QStringList asciiHeaderLabels(Connection& connection, int formNo, const QStringList& columns);

// Why the form is not exported as ASCII in the period ("form 30 travels as ASCII for the Annual
// period only"): its import takes the form's rows in other periods only. Empty when it is.
QString asciiExportRefusal(const QString& formName, int formNo, int period);

// Writes the file beside its final name and puts it in place when every row is written. With no
// row for any LEA, or a form refused in the period (asciiExportRefusal()), nothing is written and
// an existing file of that name stays as it was.
AsciiExportResult ExportAsciiFile(Connection& connection, const AsciiExportRun& run);

} // namespace tv::exchange
