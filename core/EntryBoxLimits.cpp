#include "core/EntryBoxLimits.h"

#include "platform/MaskNumBox.h"

#include <QLocale>
#include <cmath>

namespace tv {

namespace {

EntryBoxLimitsSource& source()
{
    static EntryBoxLimitsSource installed;
    return installed;
}

} // namespace

void setEntryBoxLimitsSource(EntryBoxLimitsSource limits)
{
    source() = std::move(limits);
}

QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName)
{
    return source() ? source()(catalogueName) : QHash<QString, EntryBoxLimit>();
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
