#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVector>

namespace tv {

class Connection;

// One term of a WHERE clause: a column of the table compared with a bound value.
struct Condition {
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    QString column;
    QVariant value;
    Op op = Op::Equal;
};
using Conditions = QVector<Condition>;

// " WHERE a = ? AND b <> ?" for the terms joined by AND, or the empty text when there are none.
// Each column must be one of the table's (the stored name is quoted into the text); the values
// are appended to `params`. A null value is tested with IS NULL / IS NOT NULL, as '= ?' never
// matches it. Throws DbError for an unknown table or column, or a null compared by order.
QString whereClause(const Connection& connection, const QString& table, const Conditions& terms,
                    QVariantList& params);

} // namespace tv
