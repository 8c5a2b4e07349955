#include "exchange/ColumnValue.h"

#include "platform/Connection.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace tv::exchange {

int declaredSize(const QString& declared)
{
    static const QRegularExpression size(QStringLiteral("\\((\\d+)\\)"));
    const auto m = size.match(declared);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QVector<FileColumn> fileColumns(Connection& connection, const QString& table)
{
    QVector<FileColumn> out;
    for (const ColumnInfo& c : connection.columns(table))
        out.append({c.name, fieldTypeFromDeclared(c.declaredType), declaredSize(c.declaredType), c.primaryKeyPosition > 0});
    return out;
}

QVariant columnValue(const QString& text, const FileColumn& column, QString* why)
{
    const QString t = text.trimmed();
    switch (column.type) {
    case FieldType::Integer:
    case FieldType::YesNo: {
        if (column.type == FieldType::YesNo) {
            if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return qint64(-1);
            if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return qint64(0);
        }
        static const QRegularExpression whole(QStringLiteral("^[+-]?\\d{1,18}$"));
        if (whole.match(t).hasMatch())
            return t.toLongLong();
        *why = QStringLiteral("\"%1\" is not a whole number").arg(text);
        return {};
    }
    case FieldType::Double:
    case FieldType::Currency: {
        bool ok = false;
        const double d = QLocale::c().toDouble(t, &ok);
        if (ok && std::isfinite(d))
            return d;
        *why = QStringLiteral("\"%1\" is not a number").arg(text);
        return {};
    }
    case FieldType::Date: {
        QDateTime when = QDateTime::fromString(t, Qt::ISODate);
        for (const char* format : {"M/d/yyyy", "M/d/yyyy h:mm:ss AP", "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm AP"}) {
            if (when.isValid())
                break;
            when = QLocale::c().toDateTime(t, QLatin1String(format));
        }
        if (when.isValid())
            return isoDateText(when);
        *why = QStringLiteral("\"%1\" is not a date").arg(text);
        return {};
    }
    case FieldType::Blob:
        *why = QStringLiteral("the column takes no text");
        return {};
    default:
        if (column.size > 0 && text.size() > column.size) {
            *why = QStringLiteral("the value is longer than %1 characters").arg(column.size);
            return {};
        }
        return text;
    }
}

} // namespace tv::exchange
