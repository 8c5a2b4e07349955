#include "exchange/import/Certificates.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"
#include "platform/ValueBinding.h"
#include "platform/VbFormat.h"

#include <algorithm>
#include <charconv>
#include <sqlite3.h>

namespace tv::import {

namespace {

// A table's columns read with a statement of their own, for one pass over its rows.
class RowRead {
public:
    RowRead(Connection& c, const QString& sql)
    {
        if (sqlite3_prepare_v2(c.handle(), sql.toUtf8().constData(), -1, &m_stmt, nullptr) != SQLITE_OK)
            throw DbError(QStringLiteral("The statement could not be prepared."), QString::fromUtf8(sqlite3_errmsg(c.handle())),
                          sql);
        m_db = c.handle();
        m_sql = sql;
    }
    ~RowRead() { sqlite3_finalize(m_stmt); }
    RowRead(const RowRead&) = delete;
    RowRead& operator=(const RowRead&) = delete;

    bool next()
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DbError(QStringLiteral("The statement failed."), QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql);
        return false;
    }
    sqlite3_stmt* statement() const { return m_stmt; }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
};

// Feeds the text a stored value gives a row's key, as a row set's value of the field gives it.
// Numbers and texts of their column's own kind are read as they are stored; the rest (currency,
// dates, numbers held as text, blobs) as a row set reads them.
void addKeyText(clsMyCRC32::Running& crc, sqlite3_stmt* stmt, int i, const FieldInfo& field)
{
    switch (sqlite3_column_type(stmt, i)) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_column_int64(stmt, i);
        if (field.type == FieldType::YesNo) {
            crc.add(int(v) != 0 ? u"True" : u"False");
            return;
        }
        if (field.type == FieldType::Double || field.type == FieldType::Currency)
            break;
        char digits[24];
        char16_t text[24];
        const qsizetype n = std::to_chars(digits, digits + sizeof digits, v).ptr - digits;
        std::copy(digits, digits + n, text);
        crc.add(QStringView(text, n));
        return;
    }
    case SQLITE_FLOAT:
        if (field.type == FieldType::Integer || field.type == FieldType::YesNo || field.type == FieldType::Currency)
            break;
        crc.add(vb::CStr(QVariant(sqlite3_column_double(stmt, i))));
        return;
    case SQLITE_TEXT:
        if (field.type != FieldType::Text && field.type != FieldType::Memo)
            break;
        crc.add(QStringView(static_cast<const char16_t*>(sqlite3_column_text16(stmt, i)),
                            sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(char16_t))));
        return;
    default:
        break;
    }
    crc.add(certKeyValueText(readStoredValue(stmt, i, field.type), field));
}

} // namespace

void checkRowKeys(Connection& working, Connection& file, const QString& fileTable, const QString& workingTable,
                  qint64 county)
{
    // The file's columns, named and typed as a row set of them names and types them.
    QVector<FieldInfo> fields;
    QStringList names;
    for (const ColumnInfo& col : file.columns(fileTable)) {
        FieldInfo field;
        field.name = col.name;
        field.declaredType = col.declaredType.toUpper();
        field.type = fieldTypeFromDeclared(field.declaredType);
        fields.append(field);
        names << col.name;
    }
    const auto at = [&](const QString& name) {
        return int(std::find_if(fields.cbegin(), fields.cend(),
                                [&](const FieldInfo& f) { return f.name.compare(name, Qt::CaseInsensitive) == 0; })
                   - fields.cbegin());
    };
    const int held = at(QStringLiteral("CERT_KEY"));
    // The file's table holds every column of its working table: one without keys keeps none.
    if (held == fields.size())
        return;
    const QStringList keys = working.primaryKey(workingTable);
    const CertKeyPlan plan = certKeyPlan(working, workingTable, fields);
    RowRead read(file, QStringLiteral("SELECT %1 FROM %2").arg(keyList(names), quoteIdentifier(fileTable)));
    sqlite3_stmt* row = read.statement();
    const auto value = [&](int i) { return readStoredValue(row, i, fields[i].type); };
    while (read.next()) {
        qint32 made;
        if (plan.csBaDistrict >= 0) {
            // A district's CS_BA row takes its county office's code: the key is made as a row set's.
            QVariantList values;
            for (int i = 0; i < fields.size(); ++i)
                values << value(i);
            made = certKeyOfRow(working, plan, fields, values, county);
        } else {
            clsMyCRC32::Running crc;
            for (const int i : plan.fields)
                addKeyText(crc, row, i, fields[i]);
            made = crc.result();
        }
        const bool none = sqlite3_column_type(row, held) == SQLITE_NULL;
        const qint32 key = none ? 0 : qint32(value(held).toLongLong());
        if (!none && key == made)
            continue;
        QVariantList keyValues;
        for (const QString& k : keys)
            keyValues << (at(k) < fields.size() ? value(at(k)) : QVariant());
        throw Refusal(QStringLiteral("%1, row %2: the row's key is %3, but its values give %4")
                          .arg(fileTable, rowKeyText(keys, keyValues),
                               none ? QStringLiteral("empty") : certificateNumberText(key), certificateNumberText(made)));
    }
}

qint32 joinedCertificate(const QVector<qint32>& keys)
{
    QString text;
    for (qint32 key : keys)
        if (key != 0)
            text += QString::number(key);
    return clsMyCRC32().GetCRC32(text);
}

qint32 twoTableCertificate(Connection& working, const QString& schema, const QString& parentUpper, Recordset& rows,
                           int& count)
{
    count = 0;
    if (rows.recordCount() < 1)
        return joinedCertificate({});
    const clsGlobalParam context;
    rows.moveFirst();
    const QVariantList lea{rows.value(QStringLiteral("COUNTY_ID")), rows.value(QStringLiteral("SCHOOL_DISTRICT_ID")),
                           rows.value(QStringLiteral("FISCAL_YEAR")), rows.value(QStringLiteral("PERIOD_ID")),
                           rows.value(QStringLiteral("SCHOOL_ID"))};
    const int parents = rows.recordCount();
    QVector<qint32> keys{GetGroupCertKey(rows, GetSortOrder(context, working.canonicalTable(parentUpper), &working))};
    int children = 0;
    for (const ChildTable& child : childTables(parentUpper)) {
        const QString table = working.canonicalTable(child.table);
        if (table.isEmpty() || !schemaHolds(working, schema, child.table)) {
            keys << 0;
            continue;
        }
        Recordset childRows = working.query(QStringLiteral("SELECT * FROM %1.%2 WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                           "AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ?")
                                                .arg(schema, quoteIdentifier(child.table)),
                                            lea);
        children += childRows.recordCount();
        keys << GetGroupCertKey(childRows, GetSortOrder(context, table, &working));
    }
    if (parentUpper == QLatin1String("INFANTFUNDING"))
        count = children + 1;
    else if (parentUpper == QLatin1String("SCICS"))
        count = parents;
    else
        count = parents + children;
    return joinedCertificate(keys);
}

QHash<int, Certified> certificates(Connection& working, const QString& schema, const QVector<ImportRow>& rows, int first,
                                   int end)
{
    QHash<int, Certified> out;
    const ImportRow& head = rows[first];
    const QString table = QStringLiteral("%1.%2").arg(schema, quoteIdentifier(head.table));
    if (!childTables(head.upper).isEmpty()) {
        // Two-table forms, school by school: few rows each.
        for (int i = first; i < end; ++i) {
            const ImportRow& row = rows[i];
            Recordset parents = working.query(QStringLiteral("SELECT * FROM %1 WHERE COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? "
                                                             "AND FISCAL_YEAR = ? AND PERIOD_ID = ? AND SCHOOL_ID = ?")
                                                  .arg(table),
                                              {row.county, row.district, row.year, row.period, row.school});
            if (parents.recordCount() < 1)
                continue;
            Certified c;
            c.certificate = twoTableCertificate(working, schema, row.upper, parents, c.count);
            out.insert(i, c);
        }
        return out;
    }
    // The group's rows in one pass.
    const QStringList keys = working.primaryKey(head.table);
    const bool keyed = schemaHolds(working, schema, head.table, QStringLiteral("CERT_KEY"));
    // The rows come LEA by LEA, each as its key values and CERT_KEY.
    QVector<QVariant> lea;
    int count = 0;
    int current = -1;
    const auto certify = [&] {
        out.insert(current, {groupCertKey(lea, int(keys.size())), count});
        lea.clear();
        count = 0;
    };
    // In key order within an LEA, so that rows equal in every key come as a row set reads them.
    const QString keyColumns = keys.isEmpty() ? QString() : keyList(keys, QStringLiteral("r")) + QStringLiteral(", ");
    PreparedStatement read(working, QStringLiteral("SELECT l.idx, %1%2 FROM temp.tv_import_rows l JOIN %3 r ON %4 WHERE "
                                                   "l.idx >= ? AND l.idx < ? ORDER BY l.idx%5")
                                        .arg(keyColumns, keyed ? QStringLiteral("r.CERT_KEY") : QStringLiteral("NULL"), table,
                                             leaMatch(head.upper, QStringLiteral("r"), QStringLiteral("l")),
                                             keys.isEmpty() ? QString() : QStringLiteral(", ") + keyList(keys, QStringLiteral("r"))));
    read.forEachRow({first, end}, [&](const QVariantList& v) {
        if (const int idx = v[0].toInt(); idx != current) {
            if (current >= 0)
                certify();
            current = idx;
        }
        for (qsizetype i = 1; i < v.size(); ++i)
            lea.append(v[i]);
        ++count;
    });
    if (current >= 0)
        certify();
    return out;
}

} // namespace tv::import
