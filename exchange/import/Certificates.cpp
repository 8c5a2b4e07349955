#include "exchange/import/Certificates.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ColumnValue.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"
#include "platform/ValueBinding.h"
#include "platform/VbFormat.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <optional>
#include <sqlite3.h>

namespace tv::import {

namespace {

// Feeds the text a stored value gives a row's key, as a row set's value of the field gives it.
// Numbers and texts of their column's own kind are read as they are stored; the rest (currency,
// dates, numbers held as text, blobs) as a row set reads them.
void addKeyText(clsMyCRC32::Running& crc, sqlite3_stmt* stmt, int i, int kind, sqlite3_value* value, const FieldInfo& field)
{
    switch (kind) {
    case SQLITE_NULL:
        return;
    case SQLITE_INTEGER: {
        const qint64 v = sqlite3_value_int64(value);
        if (field.type == FieldType::YesNo) {
            crc.add(int(v) != 0 ? u"True" : u"False");
            return;
        }
        if (field.type == FieldType::Double || field.type == FieldType::Currency)
            break;
        char digits[24];
        const qsizetype n = std::to_chars(digits, digits + sizeof digits, v).ptr - digits;
        crc.add(QLatin1StringView(digits, n));
        return;
    }
    case SQLITE_FLOAT: {
        if (field.type == FieldType::Integer || field.type == FieldType::YesNo || field.type == FieldType::Currency)
            break;
        QVarLengthArray<char, 64> text;
        vb::appendCStr(sqlite3_value_double(value), text);
        crc.add(QLatin1StringView(text.data(), text.size()));
        return;
    }
    case SQLITE_TEXT:
        if (field.type != FieldType::Text && field.type != FieldType::Memo)
            break;
        crc.add(QStringView(static_cast<const char16_t*>(sqlite3_value_text16(value)),
                            sqlite3_value_bytes16(value) / qsizetype(sizeof(char16_t))));
        return;
    default:
        break;
    }
    crc.add(certKeyValueText(readStoredValue(stmt, i, field.type), field));
}

} // namespace

RowRead::RowRead(Connection& c, const QString& sql) : m_db(c.handle()), m_sql(sql)
{
    if (const int rc = sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &m_stmt, nullptr); rc != SQLITE_OK)
        throw refusedStatement(QStringLiteral("The statement could not be prepared."), m_db, rc, sql);
}

RowRead::~RowRead() { sqlite3_finalize(m_stmt); }

bool RowRead::next()
{
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw statementFailure(rc, m_db, m_sql);
    return false;
}

RowKeyCheck::RowKeyCheck(Connection& working, Connection& file, const QString& fileTable, const QString& workingTable,
                         qint64 county)
    : m_working(working), m_table(fileTable), m_county(county)
{
    // The file's columns, named and typed as a row set of them names and types them.
    for (const ColumnInfo& col : file.columns(fileTable)) {
        FieldInfo field;
        field.name = col.name;
        field.declaredType = col.declaredType.toUpper();
        field.type = fieldTypeFromDeclared(field.declaredType);
        if (col.name.compare(QLatin1String("CERT_KEY"), Qt::CaseInsensitive) == 0)
            m_held = int(m_fields.size());
        m_fields.append(field);
        m_names << col.name;
    }
    // The file's table holds every column of its working table: one without keys keeps none.
    if (m_held < 0)
        return;
    m_keys = working.primaryKey(workingTable);
    m_plan = certKeyPlan(working, workingTable, m_fields);
}

QString RowKeyCheck::fault(sqlite3_stmt* row, int first, const int* kinds, sqlite3_value* const* values) const
{
    const auto value = [&](int i) { return readStoredValue(row, first + i, m_fields[i].type); };
    qint32 made;
    if (m_plan.csBaDistrict >= 0) {
        // A district's CS_BA row takes its county office's code: the key is made as a row set's.
        QVariantList values;
        for (int i = 0; i < m_fields.size(); ++i)
            values << value(i);
        made = certKeyOfRow(m_working, m_plan, m_fields, values, m_county);
    } else {
        clsMyCRC32::Running crc;
        for (const int i : m_plan.fields)
            addKeyText(crc, row, first + i, kinds[first + i], values[first + i], m_fields[i]);
        made = crc.result();
    }
    // A key is a whole number as stored: a double or a text that reads as the same number is
    // no key its values give, and is told as the file holds it.
    const int kind = kinds[first + m_held];
    const qint64 key = kind == SQLITE_INTEGER ? qint64(sqlite3_column_int64(row, first + m_held)) : 0;
    if (kind == SQLITE_INTEGER && key == made)
        return {};
    QVariantList keyValues;
    for (const QString& k : m_keys) {
        int at = 0;
        while (at < m_names.size() && m_names[at].compare(k, Qt::CaseInsensitive) != 0)
            ++at;
        keyValues << (at < m_names.size() ? value(at) : QVariant());
    }
    QString held;
    if (kind == SQLITE_NULL)
        held = QStringLiteral("empty");
    else if (kind == SQLITE_INTEGER)
        held = key == qint64(qint32(key)) ? certificateNumberText(qint32(key)) : QString::number(key);
    else if (kind == SQLITE_FLOAT)
        held = QLatin1Char('"') + exchange::exactFigureText(sqlite3_column_double(row, first + m_held)) + QLatin1Char('"');
    else
        held = QLatin1Char('"')
               + QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, first + m_held)),
                                   sqlite3_column_bytes(row, first + m_held))
               + QLatin1Char('"');
    return QStringLiteral("%1, row %2: the row's key is %3, but its values give %4")
        .arg(m_table, rowKeyText(m_keys, keyValues), held, certificateNumberText(made));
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
    // The group's rows in one pass, LEA by LEA, each LEA's in the order its certificate takes,
    // made while they come.
    const QStringList keys = working.primaryKey(head.table);
    const bool keyed = schemaHolds(working, schema, head.table, QStringLiteral("CERT_KEY"));
    const QString order = keys.isEmpty() ? QString() : QStringLiteral(", ") + certificateOrder(keys, QStringLiteral("r"));
    PreparedStatement read(working, QStringLiteral("SELECT l.idx, %1 FROM temp.tv_import_rows l JOIN %2 r ON %3 WHERE "
                                                   "l.idx >= ? AND l.idx < ? ORDER BY l.idx%4")
                                        .arg(keyed ? QStringLiteral("r.CERT_KEY") : QStringLiteral("NULL"), table,
                                             leaMatch(head.upper, QStringLiteral("r"), QStringLiteral("l")), order));
    GroupCertificate lea;
    int current = -1;
    const auto certify = [&] {
        out.insert(current, {lea.result(), lea.rows()});
        lea = GroupCertificate();
    };
    // Each row's key is read as a row set reads it, without a row of values made for it.
    std::optional<FieldType> keyType;
    read.forEachStep({first, end}, [&](sqlite3_stmt* row) {
        if (!keyType) {
            const char* declared = sqlite3_column_decltype(row, 1);
            keyType = fieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString());
        }
        if (const int idx = sqlite3_column_int(row, 0); idx != current) {
            if (current >= 0)
                certify();
            current = idx;
        }
        lea.add(readStoredInteger(row, 1, *keyType));
    });
    if (current >= 0)
        certify();
    return out;
}

void makeImportRowList(Connection& working)
{
    working.execute(QStringLiteral("DROP TABLE IF EXISTS temp.tv_import_rows"));
    working.execute(QStringLiteral("CREATE TEMP TABLE tv_import_rows (idx INTEGER PRIMARY KEY, grp TEXT, upper TEXT, "
                                   "county INTEGER, district INTEGER, school INTEGER, year INTEGER, period INTEGER, "
                                   "form_no INTEGER, gate_own INTEGER, has INTEGER)"));
}

} // namespace tv::import
