#include "exchange/import/Certificates.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"

#include <algorithm>

namespace tv::import {

void checkRowKeys(Connection& file, const QString& fileTable, const QString& workingTable)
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
    const QStringList keys = sharedConnection().primaryKey(workingTable);
    const CertKeyPlan plan = certKeyPlan(workingTable, fields);
    PreparedStatement read(file, QStringLiteral("SELECT %1 FROM %2").arg(keyList(names), quoteIdentifier(fileTable)));
    read.forEachRow({}, [&](const QVariantList& row) {
        const QVariant key = row[held];
        const qint32 made = certKeyOfRow(plan, fields, row);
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
    QVector<qint32> keys{GetGroupCertKey(rows, GetSortOrder(context, working.canonicalTable(parentUpper)))};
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
        keys << GetGroupCertKey(childRows, GetSortOrder(context, table));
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
    struct Row {
        QVariantList key;
        QVariant cert;
    };
    // The rows come LEA by LEA; each LEA's are put in key order as a row set orders them.
    QVector<Row> lea;
    int current = -1;
    const auto certify = [&] {
        std::stable_sort(lea.begin(), lea.end(), [](const Row& a, const Row& b) {
            for (int k = 0; k < a.key.size(); ++k)
                if (const int cmp = compareValues(a.key[k], b.key[k]); cmp != 0)
                    return cmp < 0;
            return false;
        });
        clsMyCRC32::Running crc;
        for (const Row& r : lea)
            if (r.cert.isValid() && !r.cert.isNull())
                crc.add(QString::number(r.cert.toLongLong()));
        out.insert(current, {crc.result(), int(lea.size())});
        lea.clear();
    };
    PreparedStatement read(working, QStringLiteral("SELECT l.idx, %1%2 FROM temp.tv_import_rows l JOIN %3 r ON %4 WHERE "
                                                   "l.idx >= ? AND l.idx < ? ORDER BY l.idx")
                                        .arg(keyed ? QStringLiteral("r.CERT_KEY") : QStringLiteral("NULL"),
                                             keys.isEmpty() ? QString() : QStringLiteral(", ") + keyList(keys, QStringLiteral("r")),
                                             table, leaMatch(head.upper, QStringLiteral("r"), QStringLiteral("l"))));
    read.forEachRow({first, end}, [&](const QVariantList& v) {
        if (const int idx = v[0].toInt(); idx != current) {
            if (current >= 0)
                certify();
            current = idx;
        }
        lea.append({v.mid(2), v[1]});
    });
    if (current >= 0)
        certify();
    return out;
}

} // namespace tv::import
