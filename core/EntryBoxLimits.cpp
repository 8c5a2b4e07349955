#include "core/EntryBoxLimits.h"

#include "platform/MaskNumBox.h"

#include <QLocale>
#include <cmath>

namespace tv {

namespace {

QHash<QString, EntryBoxLimitsReader>& readers()
{
    static QHash<QString, EntryBoxLimitsReader> byForm;
    return byForm;
}

} // namespace

void registerEntryBoxLimits(const QString& catalogueName, EntryBoxLimitsReader reader)
{
    const QString key = catalogueName.toUpper();
    if (reader)
        readers().insert(key, std::move(reader));
    else
        readers().remove(key);
}

QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName)
{
    const auto found = readers().constFind(catalogueName.toUpper());
    return found == readers().cend() ? QHash<QString, EntryBoxLimit>() : (*found)();
}

QString entryBoxRefusal(const EntryBoxLimit& limit, const QString& text)
{
    const QString t = text.trimmed();
    const auto parsed = MaskNumBox::parse(t);
    if (!parsed || !parsed->complete || !std::isfinite(parsed->value))
        return QStringLiteral("\"%1\" is not a figure the form's box takes").arg(text);
    if (parsed->negative && parsed->value != 0 && !limit.allowNegative)
        return QStringLiteral("\"%1\" is negative, and the form's box takes no negative figures").arg(text);
    QString digits = parsed->intPart;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > limit.integerDigits)
        return QStringLiteral("\"%1\" has more than the %2 digits before the point the form's box takes")
            .arg(text)
            .arg(limit.integerDigits);
    if (limit.typed) {
        QString decimals = parsed->decPart;
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        if (decimals.size() > limit.decimals)
            return QStringLiteral("\"%1\" has more than the %2 decimals the form's box takes")
                .arg(text)
                .arg(limit.decimals);
    }
    return {};
}

} // namespace tv
