#include "core/modCOE.h"

#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/clsTableCols.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/PreparedStatement.h"
#include "platform/Recordset.h"
#include "platform/ValueBinding.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <algorithm>
#include <charconv>

namespace {

const QString kCertKey = QStringLiteral("CERT_KEY");

// CS_BA rows filled in by the district carry the county office's district code in their key
// text, so the certificate is the same whoever keyed the row.
QString csBaDistrictText(tv::Connection& c, const QVariant& rowCounty, const QVariant& rowDistrict, const QVariant& value,
                         const tv::FieldInfo& field, qint64 county)
{
    const tv::Recordset charters = c.query(
        QStringLiteral("SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND lea_type = 4 "
                       "AND cs_ba_charter_fill_by_dist = -1"),
        {rowCounty, rowDistrict});
    if (charters.recordCount() < 1)
        return tv::certKeyValueText(value, field);
    const tv::Recordset office = c.query(QStringLiteral("SELECT * FROM qor_leas WHERE county_id = ? AND lea_type = 2"),
                                         {county});
    if (office.recordCount() < 1)
        throw tv::DbError(QStringLiteral("County %1 has no county office in the LEA table, so the key of a CS_BA row "
                                         "filled in by its district cannot be made.")
                              .arg(county));
    return QString::number(office.value(QStringLiteral("school_district_id")).toLongLong());
}

int fieldIndexIn(const QVector<tv::FieldInfo>& fields, const QString& name)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

tv::CertKeyPlan keyPlan(const QString& table, const QStringList& columns, const QVector<tv::FieldInfo>& fields)
{
    const bool csBa = table.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0;
    tv::CertKeyPlan plan;
    const int count = int(fields.size());
    const auto place = [&](const QString& column) {
        const int index = fieldIndexIn(fields, column);
        if (index < 0)
            throw tv::DbError(QStringLiteral("The column %1 of %2 is not in the records being keyed.").arg(column, table));
        return index;
    };
    for (qsizetype i = 0; i < columns.size(); ++i) {
        const QString& column = columns.at(i);
        if (column == kCertKey)
            continue;
        // Records read with a star hold the columns in the table's order, perhaps after others.
        const int guess = int(i + count - columns.size());
        const int index = guess >= 0 && guess < count && fields[guess].name == column ? guess : place(column);
        if (csBa && column == QLatin1String("SCHOOL_DISTRICT_ID"))
            plan.csBaDistrict = index;
        plan.fields.append(index);
    }
    if (plan.csBaDistrict >= 0) {
        plan.county = place(QStringLiteral("county_id"));
        plan.district = place(QStringLiteral("school_district_id"));
    }
    return plan;
}

// `county` is the logged-on county, whose office stands in a district-filled CS_BA row's key;
// `value(i)` gives the row's value of field i.
template <class Value>
QString keyText(tv::Connection& c, const tv::CertKeyPlan& plan, const QVector<tv::FieldInfo>& fields, const Value& value,
                qint64 county)
{
    QString text;
    for (const int index : plan.fields) {
        const tv::FieldInfo& field = fields[index];
        if (index == plan.csBaDistrict)
            text += csBaDistrictText(c, value(plan.county), value(plan.district), value(index), field, county);
        else
            text += tv::certKeyValueText(value(index), field);
    }
    return text;
}

QString keyText(tv::Connection& c, const tv::CertKeyPlan& plan, const tv::Recordset& rs, qint64 county)
{
    return keyText(c, plan, rs.fields(), [&rs](int index) { return rs.value(index); }, county);
}

QStringList tableColumns(tv::Connection& c, const QString& table)
{
    const QStringList columns = clsTableCols(&c).getCols(table).toStringList();
    if (columns.isEmpty())
        throw tv::DbError(QStringLiteral("The table %1 does not exist.").arg(table));
    return columns;
}

} // namespace

namespace tv {

QString certKeyValueText(const QVariant& value, const FieldInfo& field)
{
    if (!value.isValid() || value.isNull())
        return {};
    switch (field.type) {
    case FieldType::YesNo:
        return vb::CStr(QVariant(value.toLongLong() != 0));
    case FieldType::Currency:
        return vb::CStr(QVariant(vb::RoundHalfUp(value.toDouble(), 4)));
    default:
        return vb::CStr(value);
    }
}

QString certificateNumberText(qint32 number)
{
    return QStringLiteral("%1").arg(static_cast<quint32>(number), 8, 16, QLatin1Char('0')).toUpper();
}

QString certificateOrder(const QStringList& keys, const QString& alias)
{
    // One compact key of each row, made once and compared as bytes (see OrderKey.h).
    QStringList columns;
    for (const QString& key : keys)
        columns << (alias.isEmpty() ? QString() : alias + QLatin1Char('.')) + quoteIdentifier(key);
    return QStringLiteral("tv_order_key(%1)").arg(columns.join(QStringLiteral(", ")));
}

void GroupCertificate::add(const QVariant& key)
{
    add(!key.isValid() || key.isNull() ? std::optional<qint64>() : key.toLongLong());
}

void GroupCertificate::add(std::optional<qint64> key)
{
    ++m_rows;
    if (!key)
        return;
    // The texts are fed one by one, never joined.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, *key).ptr;
    m_crc.add(QLatin1StringView(digits, end - digits));
}

qint32 GroupCertificate::result() const { return m_rows == 0 ? 0 : m_crc.result(); }

StoredGroupKey storedGroupCertKey(Connection& c, const QString& table, const QStringList& columns,
                                  const QVariantList& values, const QString& schema)
{
    const QString stored = c.canonicalTable(table);
    if (stored.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist.").arg(table));
    QStringList terms;
    for (const QString& column : columns)
        terms << quoteIdentifier(column) + QStringLiteral(" = ?");
    // The table's key order, as the rows have always been certified in; key columns the
    // selection holds at one value cannot place a row, so they are not sorted by.
    QStringList sortColumns;
    for (const QString& key : clsTableCols(&c).getPKeys(stored).toStringList())
        if (!columns.contains(key, Qt::CaseInsensitive))
            sortColumns << key;
    QString sql = QStringLiteral("SELECT %1 FROM %2.%3").arg(kCertKey, schema, quoteIdentifier(stored));
    if (!terms.isEmpty())
        sql += QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" AND "));
    if (!sortColumns.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + certificateOrder(sortColumns);
    // Made while the rows come: nothing is held of them, and SQLite's sorter moves to the disk
    // what does not fit in its memory, so a group of any size is certified in the same room.
    GroupCertificate certificate;
    PreparedStatement read(c, sql);
    // The key read as a row set reads its column, straight from the statement.
    std::optional<FieldType> type;
    read.forEachStep(values, [&](sqlite3_stmt* row) {
        if (!type) {
            const char* declared = sqlite3_column_decltype(row, 0);
            type = fieldTypeFromDeclared(declared ? QString::fromUtf8(declared) : QString());
        }
        certificate.add(readStoredInteger(row, 0, *type));
    });
    return {certificate.result(), certificate.rows()};
}

qint32 twoTableGroupCertKey(Connection& c, clsGlobalParam& context, const QString& mainTable,
                            const QString& secondTable, bool callerHoldsMain, bool countBoth)
{
    const auto lea = [&](const QString& table) {
        return storedGroupCertKey(c, table,
                                  {QStringLiteral("county_id"), QStringLiteral("school_district_id"),
                                   QStringLiteral("fiscal_year"), QStringLiteral("period_id"), QStringLiteral("SCHOOL_ID")},
                                  {context.CountyID, context.DistrictID, context.ReportYear, context.ReportPeriod,
                                   context.SchoolId});
    };
    const StoredGroupKey main = lea(mainTable);
    const StoredGroupKey second = lea(secondTable);
    const StoredGroupKey& own = callerHoldsMain ? main : second;
    const StoredGroupKey& other = callerHoldsMain ? second : main;
    const auto part = [](qint32 key) { return key == 0 ? QString() : QString::number(key); };
    context.NumRecord = static_cast<qint16>(own.rows + (countBoth ? other.rows : 0));
    return clsMyCRC32().GetCRC32(part(main.key) + part(second.key));
}

namespace {

// Forms kept in a parent table and child tables; their certificate joins the group keys of all.
struct FormFamily {
    QStringList children;
    bool countParent;    // the parent's rows are counted, else the form counts as one
    bool countChildren;
};

const QHash<QString, FormFamily>& formFamilies()
{
    static const QHash<QString, FormFamily> families{
        {QStringLiteral("ATTCSBGCOE"), {{QStringLiteral("AttCsBgCoeAda")}, true, true}},
        {QStringLiteral("ATTCOE"), {{QStringLiteral("AeCoe")}, true, true}},
        {QStringLiteral("SCICS"), {{QStringLiteral("SciCsTrack")}, true, false}},
        {QStringLiteral("INFANTFUNDING"),
         {{QStringLiteral("InfantFundingAllocation"), QStringLiteral("InfantFundingTransfer")}, false, true}},
    };
    return families;
}

const QStringList kLeaColumns{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                              QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID")};

bool hasLeaColumns(tv::Connection& c, const QString& table)
{
    const QStringList columns = tableColumns(c, table);
    return std::all_of(kLeaColumns.begin(), kLeaColumns.end(), [&](const QString& name) {
        return columns.contains(name, Qt::CaseInsensitive);
    });
}

tv::Recordset leaRows(tv::Connection& c, const QString& table, const QVariantList& lea)
{
    return c.query(QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND "
                                  "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?")
                       .arg(tv::quoteIdentifier(table)),
                   lea);
}

// The rows a status row of a form kept in one table may count, in the order they are tried: the
// LEA's own; on a district's row, those of all its schools (the screens that list a district's
// schools count them there); for GATE on a district's row, also the LEA's own rows with every
// school row of the county, as the county office's GATE counts them.
QList<tv::Recordset> countedRowChoices(tv::Connection& c, const QString& table, const QVariantList& lea)
{
    QList<tv::Recordset> choices{leaRows(c, table, lea)};
    if (lea.at(4).toLongLong() != 0)
        return choices;
    const QString from = QStringLiteral("SELECT * FROM %1 WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND ")
                             .arg(tv::quoteIdentifier(table));
    const QVariantList district{lea.at(0), lea.at(1), lea.at(2), lea.at(3)};
    choices << c.query(from + QStringLiteral("SCHOOL_DISTRICT_ID = ?"), district);
    if (table.compare(QLatin1String("Gate"), Qt::CaseInsensitive) == 0)
        choices << c.query(from + QStringLiteral("((SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0) OR SCHOOL_ID <> 0)"),
                           district);
    return choices;
}

qint32 groupKeyIn(tv::Connection& c, const QString& table, tv::Recordset& rows)
{
    return GetGroupCertKey(rows, GetSortOrder(clsGlobalParam(), table, &c));
}

} // namespace

QStringList formChildTables(const QString& table)
{
    return formFamilies().value(table.toUpper()).children;
}

void keyStoredRows(Connection& c, const QStringList& tables)
{
    const clsMyCRC32 crc;
    QSet<QString> only;
    for (const QString& table : tables)
        only.insert(table.toUpper());
    // The schema text names CERT_KEY in every table that has the column (and perhaps a few more).
    Recordset candidates = c.query(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE '%CERT_KEY%' ORDER BY rowid"));
    for (candidates.moveFirst(); !candidates.eof(); candidates.moveNext()) {
        const QString table = candidates.value(0).toString();
        if (!only.isEmpty() && !only.contains(table.toUpper()))
            continue;
        Recordset rows = c.query(QStringLiteral("SELECT rowid AS tv_row_id, * FROM %1").arg(quoteIdentifier(table)));
        // The star brings the table's columns in their order, after the row id.
        QStringList columns = rows.fieldNames();
        columns.removeFirst();
        if (rows.isEmpty() || !columns.contains(kCertKey))
            continue;
        const bool hasCounty = columns.contains(QStringLiteral("COUNTY_ID"), Qt::CaseInsensitive);
        const CertKeyPlan plan = keyPlan(table, columns, rows.fields());
        for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
            const qint64 county = hasCounty ? rows.value(QStringLiteral("COUNTY_ID")).toLongLong() : 0;
            qint64 key = 0;
            try {
                key = crc.GetCRC32(keyText(c, plan, rows, county));
            } catch (const DbError&) {
                continue;  // no key can be made (a district-filled CS_BA row of a county without an office)
            }
            const QVariant stored = rows.value(kCertKey);
            if (stored.isNull() || stored.toLongLong() != key)
                c.execute(QStringLiteral("UPDATE %1 SET CERT_KEY = ? WHERE rowid = ?").arg(quoteIdentifier(table)),
                          {key, rows.value(0)});
        }
    }

    if (c.canonicalTable(QStringLiteral("LEA_FORMS_STATUS")).isEmpty() ||
        c.canonicalTable(QStringLiteral("ZAV_VELK_FORMS")).isEmpty())
        return;
    Recordset status = c.query(QStringLiteral(
        "SELECT s.rowid, s.FISCAL_YEAR, s.PERIOD_ID, s.COUNTY_ID, s.SCHOOL_DISTRICT_ID, s.SCHOOL_ID, f.FORM_NAME, "
        "s.CERTIFICATE_NUMBER, s.NUM_RECORD FROM LEA_FORMS_STATUS s JOIN ZAV_VELK_FORMS f ON f.FORM_NO = s.FORM_NO"));
    for (status.moveFirst(); !status.eof(); status.moveNext()) {
        const QString table = c.canonicalTable(status.value(6).toString());
        if (table.isEmpty() || !hasLeaColumns(c, table))
            continue;
        const QVariantList lea{status.value(1), status.value(2), status.value(3), status.value(4), status.value(5)};
        const QVariant counted = status.value(8);
        qint32 certificate = 0;
        int count = 0;
        const auto family = formFamilies().constFind(table.toUpper());
        if (family == formFamilies().constEnd()) {
            // The first choice of rows that gives the status row's count; none says the form
            // covers other rows too.
            bool found = false;
            for (Recordset& rows : countedRowChoices(c, table, lea)) {
                if (rows.recordCount() < 1 || counted.isNull() || counted.toInt() != rows.recordCount())
                    continue;
                certificate = groupKeyIn(c, table, rows);
                count = rows.recordCount();
                found = true;
                break;
            }
            if (!found)
                continue;
        } else {
            Recordset rows = leaRows(c, table, lea);
            if (rows.recordCount() < 1)
                continue;  // a status row for rows the file does not hold
            QString text;
            const auto add = [&](qint32 key) {
                if (key != 0)
                    text += QString::number(key);
            };
            add(groupKeyIn(c, table, rows));
            count = family->countParent ? rows.recordCount() : 1;
            for (const QString& child : family->children) {
                const QString stored = c.canonicalTable(child);
                if (stored.isEmpty())
                    continue;
                Recordset childRows = leaRows(c, stored, lea);
                add(groupKeyIn(c, stored, childRows));
                if (family->countChildren)
                    count += childRows.recordCount();
            }
            certificate = crc.GetCRC32(text);
        }
        if (counted.isNull() || counted.toInt() != count)
            continue;
        if (status.value(7).isNull() || status.value(7).toLongLong() != certificate)
            c.execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE rowid = ?"),
                      {certificate, status.value(0)});
    }
}

} // namespace tv

QString fcnGetStringForCertKey(tv::Connection& c, const QString& table, const tv::Recordset& rs, qint64 county)
{
    return keyText(c, keyPlan(table, tableColumns(c, table), rs.fields()), rs, county);
}

QVector<qint32> certKeysOfRows(tv::Connection& c, const QString& table, tv::Recordset& rs, qint64 county)
{
    QVector<qint32> keys;
    if (rs.recordCount() < 1)
        return keys;
    const clsMyCRC32 crc;
    const tv::CertKeyPlan plan = keyPlan(table, tableColumns(c, table), rs.fields());
    keys.reserve(rs.recordCount());
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keys.append(crc.GetCRC32(keyText(c, plan, rs, county)));
    return keys;
}

tv::CertKeyPlan certKeyPlan(tv::Connection& c, const QString& table, const QVector<tv::FieldInfo>& fields)
{
    return keyPlan(table, tableColumns(c, table), fields);
}

qint32 certKeyOfRow(tv::Connection& c, const tv::CertKeyPlan& plan, const QVector<tv::FieldInfo>& fields,
                    const QVariantList& row, qint64 county)
{
    static const clsMyCRC32 crc;
    static const QVariant none;
    const auto value = [&row](int index) -> const QVariant& { return index < row.size() ? row.at(index) : none; };
    return crc.GetCRC32(keyText(c, plan, fields, value, county));
}

namespace {

// Keys the current row (currentOnly) or every row for which `due` holds.
template <class Due>
void keyRows(tv::Connection& c, const QString& table, tv::Recordset& rs, bool currentOnly, qint64 county, const Due& due)
{
    const clsMyCRC32 crc;
    const tv::CertKeyPlan plan = keyPlan(table, tableColumns(c, table), rs.fields());
    const int keyField = rs.fieldIndex(kCertKey);
    if (keyField < 0)
        throw tv::DbError(QStringLiteral("The records of %1 have no CERT_KEY column.").arg(table));
    const auto keyRow = [&] {
        const qlonglong key = crc.GetCRC32(keyText(c, plan, rs, county));
        // A row whose key is already right is left unchanged, so it is not written back again.
        const QVariant stored = rs.value(keyField);
        if (stored.isNull() || !stored.isValid() || stored.toLongLong() != key)
            rs.setValue(keyField, QVariant(key));
    };
    if (currentOnly) {
        keyRow();
        return;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        if (due())
            keyRow();
}

} // namespace

void SetCertKeysInRs(tv::Connection& c, const QString& table, tv::Recordset& rs, bool currentOnly, qint64 county)
{
    keyRows(c, table, rs, currentOnly, county, [] { return true; });
}

void SetCertKeysOfEditedRows(tv::Connection& c, const QString& table, tv::Recordset& rs, quint64 mark, qint64 county)
{
    // A CS_BA row's key text reads the LEA table, which may have changed under a row that did not.
    if (table.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0) {
        SetCertKeysInRs(c, table, rs, false, county);
        return;
    }
    // A calculation component edits rows with its own copy of the recordset code, whose stamps
    // are its own: the rows it changed are told by their changes not yet written.
    keyRows(c, table, rs, false, county,
            [&] { return rs.editedSince(mark) || rs.rowState() != tv::Recordset::RowState::Unchanged; });
}

qint32 GetGroupCertKey(tv::Recordset& rs, const QString& sortOrder, bool* tied)
{
    if (tied)
        *tied = false;
    if (rs.recordCount() < 1)
        return 0;
    QString sort = sortOrder;
    sort.remove(QStringLiteral("Order by"));
    // One ordering of the rows, read where they are stored: the view is not sorted and walked.
    const QVector<int> order = rs.certificateRows(sort.trimmed(), tied);
    const int keyField = rs.fieldIndex(kCertKey);
    if (keyField < 0)
        throw tv::DbError(QStringLiteral("The field %1 is not in the recordset.").arg(kCertKey));
    tv::GroupCertificate certificate;
    for (const int row : order)
        certificate.add(rs.storedValue(row, keyField));
    rs.setSort(QString());
    while (!rs.eof())
        rs.moveNext();
    return certificate.result();
}

qint32 getAttCsBgCoeGroupCertKey(tv::Connection& c, clsGlobalParam& context, bool mainTable)
{
    return tv::twoTableGroupCertKey(c, context, QStringLiteral("AttCsBgCoe"), QStringLiteral("AttCsBgCoeAda"),
                                    mainTable, true);
}

qint32 getAttCoeAeCoeGroupCertKey(tv::Connection& c, clsGlobalParam& context, bool mainTable)
{
    return tv::twoTableGroupCertKey(c, context, QStringLiteral("AttCoe"), QStringLiteral("AeCoe"), mainTable, true);
}

qint32 getSciCsGroupCertKey(tv::Connection& c, clsGlobalParam& context)
{
    return tv::twoTableGroupCertKey(c, context, QStringLiteral("SciCs"), QStringLiteral("SciCsTrack"), true, false);
}

QString GetCertKeyFormatted(QString& key)
{
    const QString trimmed = key.trimmed();
    if (trimmed.isEmpty())
        return key;
    if (trimmed.size() < 8)
        key = QString(8 - trimmed.size(), QLatin1Char('0')) + key;
    return key;
}
