#include "shell/EntryBoxLimits.h"

#include "platform/MaskNumBox.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

#include <QLocale>
#include <cmath>
#include <memory>

namespace tv {

QHash<QString, EntryBoxLimit> entryBoxLimits(const QString& catalogueName)
{
    QHash<QString, EntryBoxLimit> limits;
    const EntryScreenDeclaration* declaration = entryScreenDeclaration(catalogueName);
    if (!declaration)
        return limits;
    for (const EntryPageEntry& entry : declaration->pages) {
        if (!entry.create)
            continue;
        const std::unique_ptr<EntryPage> page(entry.create(nullptr));
        if (!page)
            continue;
        // The boxes as the page made them, before any LEA's rules: a box designed disabled is
        // one the screen fills.
        for (const PageField& field : page->pageLayout().fields) {
            if (field.kind != FieldKind::Number || field.name.isEmpty())
                continue;
            const QString column = field.name.toUpper();
            if (limits.contains(column))
                continue;
            EntryBoxLimit limit{field.integerDigits, field.decimals, field.allowNegative, true};
            if (const MaskNumBox* box = page->numberBox(field.name)) {
                limit.integerDigits = box->integerDigits();
                limit.decimals = box->decimals();
                limit.allowNegative = box->allowNegative();
                limit.typed = box->isEnabled();
            } else {
                limit.typed = field.enabled && !field.tag.contains(QLatin1String("disabled"), Qt::CaseInsensitive);
            }
            limits.insert(column, limit);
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
