/*
 * Recognises the columns that hold a bare day and converts between such a day and its text.
 * Reading accepts several spellings, writing gives only one, so a day read and written again ends
 * in the stored form.
 */
#include "core/DateOnly.h"

#include "platform/Recordset.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tv {

bool isDateOnlyColumn(const QString& column, const QString& declaredType)
{
    const QString c = column.toUpper();
    if (c != QLatin1String("DATER") && c != QLatin1String("DATERAPPROVED"))
        return false;
    const FieldType type = fieldTypeFromDeclared(declaredType);
    // A declared type that is not recognised counts as text; a column declared as a date does not.
    return type == FieldType::Text || type == FieldType::Memo || type == FieldType::Unknown;
}

QString dayText(const QDate& day)
{
    // An invalid date gives an empty text.
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

QDate readDay(const QString& text)
{
    const QString t = text.trimmed();
    static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    // Only a zero time is dropped: "2024-03-01 00:00:00.000" reads as 1 March, while "2024-03-01
    // 08:30" gives an invalid date.
    static const QRegularExpression midnight(QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[T ]00:00(:00(\\.0+)?)?$"));
    static const QRegularExpression us(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    if (iso.match(t).hasMatch())
        return QDate::fromString(t, Qt::ISODate);
    if (const auto m = midnight.match(t); m.hasMatch())
        return QDate::fromString(m.captured(1), Qt::ISODate);
    // The month comes first: "3/7/2024" is 7 March. "13/1/2024" fits the pattern but gives an
    // invalid date.
    if (const auto m = us.match(t); m.hasMatch())
        return QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
    return {};
}

bool isNoDayText(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char('_')).remove(QLatin1Char('/')).remove(QLatin1Char(' '));
    return t.trimmed().isEmpty();
}

} // namespace tv
