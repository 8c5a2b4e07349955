#include "screens/selpa/InfantLeaNames.h"

#include "core/clsDataAccess.h"

#include <QLabel>

namespace infant {

std::optional<QString> showLeaName(QLabel* idLabel, QLabel* nameLabel, const QString& idText, int schoolId,
                                   LeaKind kind, int reportYear)
{
    idLabel->setText(idText);
    const QString id = idText.trimmed();
    if (id.isEmpty()) {
        nameLabel->clear();
        return QString();
    }
    bool number = false;
    const qlonglong district = id.toLongLong(&number);
    if (!number)
        return std::nullopt;
    const QString types = kind == LeaKind::SelpaUnit ? QStringLiteral("LEA_TYPE = 5")
                                                      : QStringLiteral("LEA_TYPE IN (3, 2, 5)");
    try {
        const tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT SCHOOL_DISTRICT_NAME FROM qor_leas WHERE ") + types +
                QStringLiteral(" AND STAT_TYPE = 'OPEN' AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                               "ORDER BY (FISCAL_YEAR = ?) DESC, FISCAL_YEAR DESC LIMIT 1"),
            {district, schoolId, reportYear});
        const QString name = rows.eof() ? QString() : rows.value(0).toString();
        nameLabel->setText(name);
        return name;
    } catch (const std::exception&) {
        // A failed look-up keeps the name shown; the header is only a help to the eye.
        return std::nullopt;
    }
}

} // namespace infant
