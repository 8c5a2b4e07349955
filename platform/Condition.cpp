/*
 * Turns a list of column comparisons into the text of a WHERE clause and the values to bind to it.
 * Column names are resolved against the connection's column list and quoted, since SQL cannot bind
 * an identifier; the values go out separately, in the order of their question marks.
 */
#include "platform/Condition.h"

#include "platform/Connection.h"

namespace tv {

namespace {

const char* operatorText(Condition::Op op)
{
    switch (op) {
    case Condition::Op::Equal: return "=";
    case Condition::Op::NotEqual: return "<>";
    case Condition::Op::Less: return "<";
    case Condition::Op::LessOrEqual: return "<=";
    case Condition::Op::Greater: return ">";
    case Condition::Op::GreaterOrEqual: return ">=";
    }
    return "=";
}

} // namespace

QString whereClause(const Connection& connection, const QString& table, const Conditions& terms,
                    QVariantList& params)
{
    if (terms.isEmpty())
        return {};
    const QVector<ColumnInfo> columns = connection.columns(table);
    if (columns.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist.").arg(table));
    QStringList parts;
    QVariantList values;
    for (const Condition& term : terms) {
        auto stored = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
            return c.name.compare(term.column, Qt::CaseInsensitive) == 0;
        });
        if (stored == columns.end())
            throw DbError(QStringLiteral("The table %1 has no column %2.").arg(table, term.column));
        const QString name = quoteIdentifier(stored->name);
        // A null term adds text but no value, so question marks and values stay in step: A = 5 and
        // B null give WHERE "A" = ? AND "B" IS NULL with one value.
        if (!term.value.isValid() || term.value.isNull()) {
            if (term.op == Condition::Op::Equal)
                parts << name + QStringLiteral(" IS NULL");
            else if (term.op == Condition::Op::NotEqual)
                parts << name + QStringLiteral(" IS NOT NULL");
            else
                throw DbError(QStringLiteral("The column %1 cannot be compared by order with Null.").arg(term.column));
            continue;
        }
        parts << name + QLatin1Char(' ') + QLatin1String(operatorText(term.op)) + QStringLiteral(" ?");
        values << term.value;
    }
    // Appended after every term has passed, so a throw leaves the caller's list as it was; values
    // already in it keep their place in front.
    params << values;
    return QStringLiteral(" WHERE ") + parts.join(QStringLiteral(" AND "));
}

} // namespace tv
