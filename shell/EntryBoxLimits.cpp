/*
 * Checks a figure given as text against the number box that a form's page would show for it. The
 * limits are first gathered from the page layouts of a declared screen, by column, and each text
 * is then held against its column's limit; an empty answer means the box takes it. An unknown
 * screen gives no limits at all.
 */
#include "shell/EntryBoxLimits.h"

#include "platform/MaskNumBox.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

#include <QLocale>
#include <cmath>

namespace tv {

QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName)
{
    QHash<QString, EntryBoxLimit> limits;
    const EntryScreenDeclaration* declaration = entryScreenDeclaration(catalogueName);
    if (!declaration)
        return limits;
    for (const EntryPageEntry& entry : declaration->pages) {
        if (!entry.page.layout)
            continue;
        const PageLayout layout = entry.page.layout();
        for (const PageField& field : layout.fields) {
            if (field.kind != FieldKind::Number || field.name.isEmpty())
                continue;
            // The keys are upper case, so a lookup must use the column's name in upper case. Where
            // a column stands on several pages, the first box declared sets the limit.
            const QString column = field.name.toUpper();
            if (limits.contains(column))
                continue;
            // As the page makes the box, before any LEA's rules: a box designed disabled is one
            // the screen fills.
            bool typed = field.enabled;
            if (layout.tagDisables) {
                for (const QString& word : field.tag.split(QLatin1Char(';')))
                    typed = typed && word.trimmed().compare(QLatin1String("disabled"), Qt::CaseInsensitive) != 0;
            }
            limits.insert(column, EntryBoxLimit{field.integerDigits, field.decimals, field.allowNegative, typed});
        }
    }
    return limits;
}

QString entryBoxRefusal(const EntryBoxLimit& limit, const QString& text)
{
    const QString t = text.trimmed();
    const auto parsed = MaskNumBox::parse(t);
    if (!parsed || !parsed->complete || !std::isfinite(parsed->value))
        return QStringLiteral("\"%1\" is not a figure the form's box takes").arg(text);
    // A negative zero such as "-0" passes even where negative figures are not allowed.
    if (parsed->negative && parsed->value != 0 && !limit.allowNegative)
        return QStringLiteral("\"%1\" is negative, and the form's box takes no negative figures").arg(text);
    QString digits = parsed->intPart;
    // Leading zeros do not count as digits, but one digit stays: "007" counts as one, and so does
    // "0".
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    if (digits.size() > limit.integerDigits)
        return QStringLiteral("\"%1\" has more than the %2 digits before the point the form's box takes")
            .arg(text)
            .arg(limit.integerDigits);
    // Only a box the user can type in limits the decimals. Closing zeros are dropped first: with
    // two decimals allowed, "1.500" passes as "1.5" and "1.255" is refused.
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
