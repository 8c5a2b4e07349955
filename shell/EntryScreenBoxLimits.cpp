/*
 * Reads the limits of numeric boxes from the declared page layouts and keys them by upper-case
 * column name. An unknown screen name gives an empty result, and pages without a layout are passed
 * over.
 */
#include "shell/EntryScreenBoxLimits.h"

#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

namespace tv {

QHash<QString, EntryBoxLimit> screenBoxLimits(const QString& catalogueName)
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
            const QString column = field.name.toUpper();
            // The first page that declares a column decides; a later box of the same name changes
            // nothing.
            if (limits.contains(column))
                continue;
            // As the page makes the box, before any LEA's rules: a box designed disabled is one
            // the screen fills.
            bool typed = field.enabled;
            if (layout.tagDisables) {
                // One matching word is enough and typed never turns back to true: "x; Disabled"
                // gives false, "x;y" keeps field.enabled.
                for (const QString& word : field.tag.split(QLatin1Char(';')))
                    typed = typed && word.trimmed().compare(QLatin1String("disabled"), Qt::CaseInsensitive) != 0;
            }
            limits.insert(column, EntryBoxLimit{field.integerDigits, field.decimals, field.allowNegative, typed});
        }
    }
    return limits;
}

} // namespace tv
