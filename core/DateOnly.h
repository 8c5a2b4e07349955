#pragma once

#include <QDate>
#include <QString>

// Date-only columns (a start date `Dater`, an approval date) are text columns that hold
// "yyyy-MM-dd" and nothing more; date-time columns are declared as dates and keep their time.
namespace tv {

// True for a text column that holds a day: the start and approval date columns.
bool isDateOnlyColumn(const QString& column, const QString& declaredType);

// The stored form of a day: "yyyy-MM-dd".
QString dayText(const QDate& day);

// Reads a day as stored or as older rows and files spell it: "yyyy-MM-dd", "MM/dd/yyyy" or
// "M/d/yyyy", and a date-time text at midnight. Invalid when the text is no such day.
QDate readDay(const QString& text);

// Texts that stand for no date at all: empty, blanks, the empty mask "__/__/____".
bool isNoDayText(const QString& text);

} // namespace tv
