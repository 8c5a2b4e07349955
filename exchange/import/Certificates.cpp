#include "exchange/import/Certificates.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <algorithm>

namespace tv::import {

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
    if (held == fields.size())
        return;
    const QStringList keys = working.primaryKey(workingTable);
    const CertKeyPlan plan = certKeyPlan(working, workingTable, fields);
    PreparedStatement read(file, QStringLiteral("SELECT %1 FROM %2").arg(keyList(names), quoteIdentifier(fileTable)));
    read.forEachRow({}, [&](const QVariantList& row) {
        const QVariant key = row[held];
        const qint32 made = certKeyOfRow(working, plan, fields, row, county);
        if (!key.isNull() && qint32(key.toLongLong()) == made)
            return;
        QVariantList keyValues;
        for (const QString& k : keys)
            keyValues << row.value(at(k));
        throw Refusal(QStringLiteral("%1, row %2: the row's key is %3, but its values give %4")
                          .arg(fileTable, rowKeyText(keys, keyValues),
                               key.isNull() ? QStringLiteral("empty") : certificateNumberText(qint32(key.toLongLong())),
                               certificateNumberText(made)));
    });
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
