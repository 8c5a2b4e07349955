/*
 * Flattens recorded prompts, query rows and single values into plain values a test can compare
 * directly.
 */
#include "support/TestTexts.h"

namespace tvtest {

QStringList askedTexts(const ScriptedPrompts& prompts)
{
    QStringList out;
    for (const auto& a : prompts.asked)
        out << a.text;
    return out;
}

QStringList rowTexts(tv::Connection& db, const QString& sql, const QVariantList& params)
{
    tv::Recordset rs = db.query(sql, params);
    QStringList rows;
    for (; !rs.eof(); rs.moveNext()) {
        // A null value leaves nothing after its equals sign, just as an empty text does.
        QStringList values;
        for (int i = 0; i < rs.fieldCount(); ++i)
            values << rs.field(i).name + QLatin1Char('=') + rs.value(i).toString();
        rows << values.join(QLatin1Char(' '));
    }
    return rows;
}

std::optional<double> storedNumber(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toDouble();
}

} // namespace tvtest
