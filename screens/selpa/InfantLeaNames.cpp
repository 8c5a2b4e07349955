/*
 * Looks up an LEA's name from an id given as text and shows it beside that id. leaName does the
 * reading and keeps "not a number" (no value) apart from "no name" (an empty string); showLeaName
 * relies on that difference to decide whether the name label is touched.
 */
#include "screens/selpa/InfantLeaNames.h"

#include "core/clsDataAccess.h"

#include <QLabel>

namespace infant {

std::optional<QString> leaName(const QString& idText, int schoolId, LeaKind kind, int reportYear)
{
    const QString id = idText.trimmed();
    if (id.isEmpty())
        return QString();
    bool number = false;
    // Only whole numbers pass: " 12 " is read as 12 after trimming, while "12.5" and "12a" give no
    // value.
    const qlonglong district = id.toLongLong(&number);
    if (!number)
        return std::nullopt;
    const QString types = kind == LeaKind::SelpaUnit ? QStringLiteral("LEA_TYPE = 5")
                                                      : QStringLiteral("LEA_TYPE IN (3, 2, 5)");
    // The comparison in the ORDER BY is true for the report year, which sorts first. With report
    // year 5 and rows for years 4, 5 and 6, year 5 is taken; without it, year 6.
    const tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE ") + types +
            QStringLiteral(" AND STAT_TYPE = 'OPEN' AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                           "ORDER BY (FISCAL_YEAR = ?) DESC, FISCAL_YEAR DESC LIMIT 1"),
        {district, schoolId, reportYear});
    return rows.eof() ? QString() : rows.value(0).toString();
}

std::optional<QString> showLeaName(QLabel* idLabel, QLabel* nameLabel, const QString& idText, int schoolId,
                                   LeaKind kind, int reportYear)
{
    // Set before the look-up, so the id is shown even when reading the name fails.
    idLabel->setText(idText);
    try {
        const std::optional<QString> name = leaName(idText, schoolId, kind, reportYear);
        if (name)
            nameLabel->setText(*name);
        return name;
    } catch (const tv::DbError& e) {
        // Never the name of the row shown before: a new row would keep it.
        nameLabel->setText(QStringLiteral("The name could not be read: %1").arg(e.reasonText()));
        return QString();
    }
}

} // namespace infant
