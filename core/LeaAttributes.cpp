/*
 * Turns grades and district type text into the forms the rules compare, and reads an LEA's
 * attributes from its open qor_leas row of the report year. leaHasFlag() answers for one column
 * named by the caller, while readLeaAttributes() copies a fixed set into the context.
 */
#include "core/LeaAttributes.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "platform/Recordset.h"

#include <QStringList>

namespace tv {

namespace {

bool isEmptyValue(const QVariant& v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

} // namespace

QString gradeCode(int grade)
{
    static const char* codes[] = {"K", "O", "T", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
    if (grade >= 0 && grade <= 12)
        return QString::fromLatin1(codes[grade]);
    // A grade outside 0 to 12 can take more than one character: 13 gives "13", so a span of 11 to
    // 13 reads "BC13".
    return QString::number(grade);
}

QString gradeSpanCodes(int low, int high)
{
    QString codes;
    for (int grade = low; grade <= high; ++grade)
        codes += gradeCode(grade);
    return codes;
}

DistrictKind districtKind(const QString& districtType)
{
    const QString type = districtType.trimmed().toUpper();
    if (type.startsWith(QLatin1String("ELEM")))
        return DistrictKind::Elementary;
    if (type.startsWith(QLatin1String("HIGH")))
        return DistrictKind::High;
    return DistrictKind::Other;
}

bool leaHasFlag(const clsGlobalParam& context, const QString& flagColumn, int leaType, Connection* connection)
{
    Connection& conn = connection ? *connection : sharedConnection();
    QString column;
    for (const ColumnInfo& info : conn.columns(QStringLiteral("qor_leas"))) {
        if (info.name.compare(flagColumn, Qt::CaseInsensitive) == 0)
            column = info.name;
    }
    // A column name cannot be bound as a value and goes into the SQL text, so it is taken from the
    // table's own column list, never from the caller's spelling.
    if (column.isEmpty())
        throw DbError(QStringLiteral("The LEA table has no column %1.").arg(flagColumn));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND %1 = -1 "
                                 "AND FISCAL_YEAR = ? AND SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ?")
                      .arg(quoteIdentifier(column));
    QVariantList params{context.ReportYear, context.DistrictID, context.CountyID};
    // With leaType 0 the row's type is not looked at, and one matching row of the district, of
    // whatever type, is enough.
    if (leaType > 0) {
        sql += QStringLiteral(" AND LEA_TYPE = ?");
        params << leaType;
    }
    return conn.scalar(sql, params).toLongLong() > 0;
}

void readLeaAttributes(Connection& connection, clsGlobalParam& context)
{
    // The values are read by position below, so the order of these columns must match the indexes
    // 0 to 4.
    Recordset lea = connection.query(QStringLiteral("SELECT AllCharterDistrict, ROCP, ROCP_TYPE, ROCP_SMALL, ExceptionAttCoe "
                                                    "FROM qor_leas WHERE FISCAL_YEAR = ? AND LEA_TYPE IN (2, 3) "
                                                    "AND STAT_TYPE = 'OPEN' AND SCHOOL_DISTRICT_ID = ?"),
                                     {context.ReportYear, context.DistrictID});
    if (lea.eof())
        return;
    // The flags are not stored alike: this one is set by -1, SmallRocp by 1 and AttCoeBlockRocp by
    // any number but 0. A stored -1 therefore leaves SmallRocp false.
    context.AllCharterDistrict = !isEmptyValue(lea.value(0)) && lea.value(0).toInt() == -1;
    context.RocpId = isEmptyValue(lea.value(1)) ? 0 : lea.value(1).toInt();
    context.RocpType = isEmptyValue(lea.value(2)) ? 0 : lea.value(2).toInt();
    context.SmallRocp = !isEmptyValue(lea.value(3)) && lea.value(3).toInt() == 1;
    context.AttCoeBlockRocp = !isEmptyValue(lea.value(4)) && lea.value(4).toInt() != 0;
}

} // namespace tv
