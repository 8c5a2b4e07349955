#pragma once

#include "core/EntryBoxLimits.h"
#include "platform/Recordset.h"

#include <QHash>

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

// What a figure column's values are held to on every way in (the certified and the ASCII import
// alike): the limits of the form's box the figure is typed into; without a box, a whole number of
// 32 bits in a column of whole numbers or yes/no, any other figure short of 1e15 either way, as
// far as the program keeps figures.
struct FigureRule {
    bool boxed = false;
    EntryBoxLimit box;
    bool whole = false;
};

// The rule of each figure column of `table`, by upper-case column: the box of the table's own
// screen, else the box of that column on its form's screen (a child table's rows are entered on
// its parent's), else, for a decimal column of a child table, seven digits and two decimals, as
// the screens' grid boxes take. `formUpper` is the form's table in upper case; columns of other
// kinds are left out.
QHash<QString, FigureRule> figureRules(const QString& formUpper, const QString& table, const QVector<FileColumn>& columns);

// Whether the rule takes the figure as it is stored (a whole number or a double), and why not:
// `quoted` is the figure as the refusal quotes it (the text a file holds, or the stored value
// written exactly). Empty when it is taken.
bool figureTaken(const FigureRule& rule, qint64 whole);
bool figureTaken(const FigureRule& rule, double real);
QString figureRefusal(const FigureRule& rule, qint64 whole, const QString& quoted);
QString figureRefusal(const FigureRule& rule, double real, const QString& quoted);

// A stored figure written exactly as the refusals quote it: a whole number in all its digits, a
// double in its plain form up to 40 characters and otherwise in the shortest exponent form that
// reads back as it ("5e-324", "-0", "1.79e+308").
QString exactFigureText(const QVariant& value);

// A plain figure ("-12.50": a sign, digits, a point between digits) read without the locale's
// parser, which costs a lookup of its own per value; false for any other text. The double is
// the one the C locale reads: both round the decimal text to the nearest.
bool readPlainFigure(QStringView text, double* out);

} // namespace tv::exchange
