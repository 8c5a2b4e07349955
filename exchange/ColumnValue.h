#pragma once

#include "platform/Recordset.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <QVector>

namespace tv {
class Connection;
}

// A column of a table that a text file loads, and the reading of a file's text into the value the
// column stores. Shared by the imports that take comma-separated files (Get Latest, ASCII import).
namespace tv::exchange {

struct FileColumn {
    QString name;
    FieldType type = FieldType::Unknown;
    int size = 0;      // declared text length, 0 when none
    bool key = false;  // part of the primary key
};

// The declared length of "TEXT(50)", 0 when none is declared.
int declaredSize(const QString& declared);

// The table's columns in their ordinal order.
QVector<FileColumn> fileColumns(Connection& connection, const QString& table);

// The value as the column stores it; an invalid QVariant when the column cannot take it, with
// the reason in `why`. Numbers and dates are read in their invariant (US) forms, yes/no as
// True/False or a whole number.
QVariant columnValue(const QString& text, const FileColumn& column, QString* why);

// A plain figure ("-12.50": a sign, digits, a point between digits) read without the locale's
// parser, which costs a lookup of its own per value; false for any other text. The double is
// the one the C locale reads: both round the decimal text to the nearest.
bool readPlainFigure(QStringView text, double* out);

} // namespace tv::exchange
