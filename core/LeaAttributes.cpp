#include "core/LeaAttributes.h"

#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"

#include <QStringList>

namespace tv {

QString gradeCode(int grade)
{
    static const char* codes[] = {"K", "O", "T", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C"};
    if (grade >= 0 && grade <= 12)
        return QString::fromLatin1(codes[grade]);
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
    if (column.isEmpty())
        throw DbError(QStringLiteral("The LEA table has no column %1.").arg(flagColumn));
    QString sql = QStringLiteral("SELECT COUNT(*) FROM qor_leas WHERE STAT_TYPE = 'OPEN' AND %1 = -1 "
                                 "AND FISCAL_YEAR = ? AND SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ?")
                      .arg(quoteIdentifier(column));
    QVariantList params{context.ReportYear, context.DistrictID, context.CountyID};
    if (leaType > 0) {
        sql += QStringLiteral(" AND LEA_TYPE = ?");
        params << leaType;
    }
    return conn.scalar(sql, params).toLongLong() > 0;
}

} // namespace tv
