#include "core/modCOE.h"

#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/clsMyCRC32.h"
#include "core/clsTableCols.h"
#include "core/modMain.h"
#include "platform/Connection.h"
#include "platform/DbError.h"
#include "platform/Recordset.h"

namespace {

const QString kCertKey = QStringLiteral("CERT_KEY");

// CS_BA rows filled in by the district carry the county office's district code in their key
// text, so the certificate is the same whoever keyed the row.
QString csBaDistrictText(const tv::Recordset& rs, const tv::FieldInfo& field)
{
    tv::Connection& c = tv::sharedConnection();
    const tv::Recordset charters = c.query(
        QStringLiteral("SELECT * FROM qor_leas WHERE county_id = ? AND school_district_id = ? AND lea_type = 4 "
                       "AND cs_ba_charter_fill_by_dist = -1"),
        {rs.value(QStringLiteral("county_id")), rs.value(QStringLiteral("school_district_id"))});
    if (charters.recordCount() < 1)
        return tv::certKeyValueText(rs.value(field.name), field);
    const tv::Recordset office = c.query(QStringLiteral("SELECT * FROM qor_leas WHERE county_id = ? AND lea_type = 2"),
                                         {clsGlobalParam::global().CountyID});
    if (office.recordCount() < 1)
        throw tv::DbError(QStringLiteral("County %1 has no county office in the LEA table, so the key of a CS_BA row "
                                         "filled in by its district cannot be made.")
                              .arg(clsGlobalParam::global().CountyID));
    return QString::number(office.value(QStringLiteral("school_district_id")).toLongLong());
}

QString keyText(const QString& table, const QStringList& columns, const tv::Recordset& rs)
{
    const bool csBa = table.compare(QLatin1String("CS_BA"), Qt::CaseInsensitive) == 0;
    QString text;
    for (const QString& column : columns) {
        if (column == kCertKey)
            continue;
        const int index = rs.fieldIndex(column);
        if (index < 0)
            throw tv::DbError(QStringLiteral("The column %1 of %2 is not in the records being keyed.").arg(column, table));
        const tv::FieldInfo& field = rs.field(index);
        if (csBa && column == QLatin1String("SCHOOL_DISTRICT_ID"))
            text += csBaDistrictText(rs, field);
        else
            text += tv::certKeyValueText(rs.value(index), field);
    }
    return text;
}

QStringList tableColumns(const QString& table)
{
    const QStringList columns = clsTableCols().getCols(table).toStringList();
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

qint32 twoTableGroupCertKey(clsGlobalParam& context, Recordset& records, const QString& mainTable,
                            const QString& secondTable, bool callerHoldsMain, bool countBoth)
{
    Connection& c = sharedConnection();
    const QString otherTable = callerHoldsMain ? secondTable : mainTable;
    const QString stored = c.canonicalTable(otherTable);
    if (stored.isEmpty())
        throw DbError(QStringLiteral("The table %1 does not exist.").arg(otherTable));
    Recordset other = c.query(QStringLiteral("SELECT * FROM %1 WHERE county_id = ? AND school_district_id = ? "
                                             "AND fiscal_year = ? AND period_id = ? AND SCHOOL_ID = ?")
                                  .arg(quoteIdentifier(stored)),
                              {context.CountyID, context.DistrictID, context.ReportYear, context.ReportPeriod,
                               context.SchoolId});

    int count = 0;
    qint32 callerKey = 0;
    if (records.recordCount() > 0) {
        callerKey = GetGroupCertKey(records, GetSortOrder(context, callerHoldsMain ? mainTable : secondTable));
        count = records.recordCount();
    }
    qint32 otherKey = 0;
    if (other.recordCount() > 0) {
        otherKey = GetGroupCertKey(other, GetSortOrder(context, otherTable));
        if (countBoth)
            count += other.recordCount();
    }
    const auto part = [](qint32 key) { return key == 0 ? QString() : QString::number(key); };
    const QString text = callerHoldsMain ? part(callerKey) + part(otherKey) : part(otherKey) + part(callerKey);
    context.NumRecord = static_cast<qint16>(count);
    return clsMyCRC32().GetCRC32(text);
}

} // namespace tv

QString fcnGetStringForCertKey(const QString& table, const tv::Recordset& rs)
{
    return keyText(table, tableColumns(table), rs);
}

void SetCertKeysInRs(const QString& table, tv::Recordset& rs, bool currentOnly)
{
    const clsMyCRC32 crc;
    const QStringList columns = tableColumns(table);
    const auto keyRow = [&] {
        rs.setValue(kCertKey, QVariant(static_cast<qlonglong>(crc.GetCRC32(keyText(table, columns, rs)))));
    };
    if (currentOnly) {
        keyRow();
        return;
    }
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        keyRow();
}

qint32 GetGroupCertKey(tv::Recordset& rs, const QString& sortOrder)
{
    if (rs.recordCount() < 1)
        return 0;
    QString sort = sortOrder;
    sort.remove(QStringLiteral("Order by"));
    rs.setSort(sort.trimmed());
    QString text;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QVariant key = rs.value(kCertKey);
        if (key.isValid() && !key.isNull())
            text += QString::number(key.toLongLong());
    }
    rs.setSort(QString());
    while (!rs.eof())
        rs.moveNext();
    return clsMyCRC32().GetCRC32(text);
}

qint32 getAttCsBgCoeGroupCertKey(clsGlobalParam& context, tv::Recordset& rs, bool mainTable)
{
    return tv::twoTableGroupCertKey(context, rs, QStringLiteral("AttCsBgCoe"), QStringLiteral("AttCsBgCoeAda"), mainTable,
                                    true);
}

qint32 getAttCoeAeCoeGroupCertKey(clsGlobalParam& context, tv::Recordset& rs, bool mainTable)
{
    return tv::twoTableGroupCertKey(context, rs, QStringLiteral("AttCoe"), QStringLiteral("AeCoe"), mainTable, true);
}

qint32 getSciCsGroupCertKey(clsGlobalParam& context, tv::Recordset& rs)
{
    return tv::twoTableGroupCertKey(context, rs, QStringLiteral("SciCs"), QStringLiteral("SciCsTrack"), true, false);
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
