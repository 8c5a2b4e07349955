#include "platform/Recordset.h"

#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/RecordsetInternal.h"

#include <algorithm>
#include <map>
#include <memory>

namespace tv {

using recordset::isNullValue;

namespace {

// What a write-back needs to know about its table, looked up once per write.
struct WritePlan {
    QString table;            // stored name, quoted
    QVector<int> fields;      // recordset fields that are columns of the table
    QStringList columns;      // their column names, quoted
    QStringList keyNames;     // key columns as stored, in key order
    QVector<int> keyFields;   // the field holding each key column, -1 when the recordset lacks it
};

} // namespace

void Recordset::writeRows(Connection& connection, const QVector<int>& rows)
{
    if (m_sourceTable.isEmpty())
        throw DbError(QStringLiteral("The recordset has no base table to write to."));
    const QString stored = connection.canonicalTable(m_sourceTable);
    if (stored.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist; its rows cannot be written back.").arg(m_sourceTable));
    const QVector<ColumnInfo> schema = connection.columns(stored);

    WritePlan plan;
    plan.table = quoteIdentifier(stored);
    QVector<bool> defaulted;  // per planned column: the table gives it a value when an insert leaves it out
    // Rows built in memory for a named table carry no origins: every field is a column of it.
    const bool inMemory = std::all_of(m_fields.begin(), m_fields.end(),
                                      [](const FieldInfo& f) { return f.baseTable.isEmpty(); });
    for (int i = 0; i < m_fields.size(); ++i) {
        const FieldInfo& f = m_fields[i];
        if (!inMemory && f.baseTable.compare(m_sourceTable, Qt::CaseInsensitive) != 0)
            continue;  // a joined column or an expression
        QString column = (inMemory || f.baseColumn.isEmpty()) ? f.name : f.baseColumn;
        bool hasDefault = false;
        for (const ColumnInfo& c : schema)
            if (c.name.compare(column, Qt::CaseInsensitive) == 0) {
                column = c.name;
                hasDefault = !c.defaultValue.isNull() && !c.defaultValue.toString().isEmpty();
            }
        defaulted << hasDefault;
        plan.fields << i;
        plan.columns << quoteIdentifier(column);
    }
    QVector<ColumnInfo> keys;
    for (const ColumnInfo& c : schema)
        if (c.primaryKeyPosition > 0)
            keys << c;
    if (keys.isEmpty())
        throw DbError(QStringLiteral("The table %1 has no primary key; its rows cannot be written back.")
                          .arg(m_sourceTable));
    std::sort(keys.begin(), keys.end(),
              [](const ColumnInfo& a, const ColumnInfo& b) { return a.primaryKeyPosition < b.primaryKeyPosition; });
    for (const ColumnInfo& key : keys) {
        int field = -1;
        for (int j = 0; j < plan.fields.size() && field < 0; ++j)
            if (plan.columns[j] == quoteIdentifier(key.name))
                field = plan.fields[j];
        plan.keyNames << key.name;
        plan.keyFields << field;
    }
    // A key column left empty by a write from outside is found as read, as any other value is.
    QStringList keyTerms;
    for (const QString& key : plan.keyNames)
        keyTerms << quoteIdentifier(key) + QStringLiteral(" IS ?");
    const QString keyWhere = keyTerms.join(QStringLiteral(" AND "));
    // Rows read before this transaction began may have been changed by anyone since: an update
    // or delete then also requires every column read to hold what was read, so that a row whose
    // other figures changed underneath is refused rather than completed from a stale copy. A row
    // read in this same transaction can only have been changed by this action itself.
    const bool guarded = !(m_readConnection == &connection && m_readTransaction != 0
                           && m_readTransaction == connection.currentTransaction());
    // The key terms already compare the key columns.
    QVector<int> compared;
    for (int j = 0; j < plan.fields.size(); ++j)
        if (!plan.keyFields.contains(plan.fields[j]))
            compared << j;
    // Each value as read is bound once, as parameter `first` onwards, and named twice.
    auto asReadTerms = [&](int first) {
        QString where = keyWhere;
        for (const int j : compared)
            where += QStringLiteral(" AND (%1 IS ?%2 OR tv_same_as_read(%1, ?%2, %3))")
                         .arg(plan.columns[j])
                         .arg(first++)
                         .arg(int(m_fields[plan.fields[j]].type));
        return where;
    };

    // One prepared statement per kind and column set; freed before the caller ends its transaction.
    std::map<QByteArray, std::unique_ptr<PreparedStatement>> statements;
    auto reportedRow = [&](int rowIndex) {
        const int position = int(m_view.indexOf(rowIndex)) + 1;
        return position > 0 ? position : rowIndex + 1;
    };

    QVariantList params;
    QByteArray shape;
    QVector<int> used;
    QVector<int> leftToDefault;
    for (const int rowIndex : rows) {
        Row& row = m_rows[rowIndex];
        if (row.state == RowState::Unchanged)
            continue;
        params.clear();
        used.clear();
        shape.clear();
        if (row.state == RowState::Added) {
            leftToDefault.clear();
            for (int j = 0; j < plan.fields.size(); ++j) {
                if (!isNullValue(row.values[plan.fields[j]]))
                    used << j;
                else if (defaulted[j])
                    leftToDefault << j;
            }
            shape += 'I';
        } else if (row.state == RowState::Modified) {
            for (int j = 0; j < plan.fields.size(); ++j) {
                if (plan.fields[j] >= row.touched.size() || !row.touched.testBit(plan.fields[j]))
                    continue;  // never set, so still as read
                const QVariant& now = row.values[plan.fields[j]];
                const QVariant& was = row.stored()[plan.fields[j]];
                if (!(now == was && isNullValue(now) == isNullValue(was)))
                    used << j;
            }
            if (used.isEmpty())
                continue;
            shape += 'U';
        } else {
            shape += 'D';
        }
        for (const int j : used) {
            shape.append(reinterpret_cast<const char*>(&j), sizeof j);
            params << row.values[plan.fields[j]];
        }
        // A key left empty does not tell rows apart: rows alike in every column then all match,
        // and the write takes one of them (any one that still holds what was read is the row meant,
        // as nothing tells them apart). Only a table with rowids lets a key column be empty.
        bool oneOfAlike = false;
        if (row.state != RowState::Added) {
            for (int k = 0; k < plan.keyFields.size(); ++k) {
                if (plan.keyFields[k] < 0)
                    throw DbError(QStringLiteral("The key column %1 of %2 is not in the recordset.")
                                      .arg(plan.keyNames[k], m_sourceTable),
                                  {}, {}, reportedRow(rowIndex));
                params << row.stored()[plan.keyFields[k]];
                oneOfAlike = oneOfAlike || isNullValue(row.stored()[plan.keyFields[k]]);
            }
            if (oneOfAlike)
                shape += 'R';
            if (guarded) {
                shape += 'G';
                for (const int j : compared)
                    params << row.stored()[plan.fields[j]];
            }
        }
        auto oneRow = [&](const QString& where) {
            return oneOfAlike ? QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 LIMIT 1)").arg(plan.table, where)
                              : where;
        };
        auto sqlText = [&] {
            QStringList names;
            for (const int j : used)
                names << plan.columns[j];
            switch (row.state) {
            case RowState::Added: {
                if (names.isEmpty())
                    return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(plan.table);
                const QStringList marks(names.size(), QStringLiteral("?"));
                return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(plan.table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
            }
            case RowState::Modified:
                return QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3")
                    .arg(plan.table, names.join(QStringLiteral(" = ?, ")),
                         oneRow(guarded ? asReadTerms(int(used.size() + plan.keyNames.size()) + 1) : keyWhere));
            default:
                return QStringLiteral("DELETE FROM %1 WHERE %2")
                    .arg(plan.table, oneRow(guarded ? asReadTerms(int(plan.keyNames.size()) + 1) : keyWhere));
            }
        };
        auto refused = [&](const QString& why, const QString& sql) {
            const int reported = reportedRow(rowIndex);
            return DbError(QStringLiteral("Record %1 of %2 was refused.").arg(reported).arg(m_sourceTable), why, sql,
                           reported);
        };
        int changed = 0;
        QString sql;
        try {
            auto found = statements.find(shape);
            if (found == statements.end())
                found = statements.emplace(shape, std::make_unique<PreparedStatement>(connection, sqlText())).first;
            sql = found->second->sql();
            changed = found->second->execute(params);
        } catch (const DbError& e) {
            if (e.kind() == DbError::Kind::InUse)
                throw;
            throw refused(e.databaseText(), e.sql());
        }
        // Nothing matched: another user or program changed or removed the row since it was read.
        if (changed != 1 && row.state != RowState::Added)
            throw DbError(rowChangedUnderneathText(), {}, sql, reportedRow(rowIndex), DbError::Kind::Conflict);
        if (changed != 1)
            throw refused(QStringLiteral("the row was not added"), sql);
        // The row holds what the table made of the columns it left out, so that a later write
        // finds it as read.
        if (row.state == RowState::Added && !leftToDefault.isEmpty()) {
            QStringList names;
            for (const int j : leftToDefault)
                names << plan.columns[j];
            const qint64 added = statements.find(shape)->second->lastInsertRowid();
            const Recordset made = connection.query(
                QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?").arg(names.join(QStringLiteral(", ")), plan.table),
                {added});
            for (int k = 0; k < leftToDefault.size() && made.storedRowCount() == 1; ++k)
                row.values[plan.fields[leftToDefault[k]]] = made.storedValue(0, k);
        }
    }
}

void Recordset::writeBack(Connection& connection)
{
    // Only changed rows are visited; deletes go first, so a row deleted and re-added with the
    // same key does not collide.
    if (m_pending.isEmpty())
        return;
    QVector<int> rows = m_pending;
    std::sort(rows.begin(), rows.end(), [this](int a, int b) {
        const bool aDeleted = m_rows[a].state == RowState::Deleted;
        const bool bDeleted = m_rows[b].state == RowState::Deleted;
        return aDeleted != bDeleted ? aDeleted : a < b;
    });
    Transaction tx(connection);
    writeRows(connection, rows);
    tx.commit();
    acceptChanges();
}

} // namespace tv
