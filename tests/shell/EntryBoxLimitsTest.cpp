#include "core/EntryBoxLimits.h"

#include "platform/MaskNumBox.h"
#include "shell/EntryPage.h"
#include "shell/EntryScreenDeclaration.h"
#include "shell/EntryScreens.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using tv::EntryBoxLimit;

// The limits come from the screen's own boxes: form 21's typed boxes take seven digits and two
// decimals, the boxes it fills itself ten digits.
TEST(EntryBoxLimits, TheScreensBoxesGiveTheLimits)
{
    const QHash<QString, EntryBoxLimit> limits = tv::entryBoxLimits(QStringLiteral("att_sd"));
    ASSERT_TRUE(limits.contains(QStringLiteral("ELEM_REGSCHL_KINDER")));
    const EntryBoxLimit typed = limits.value(QStringLiteral("ELEM_REGSCHL_KINDER"));
    EXPECT_EQ(typed.integerDigits, 7);
    EXPECT_EQ(typed.decimals, 2);
    EXPECT_TRUE(typed.typed);
    const EntryBoxLimit filled = limits.value(QStringLiteral("HIGH_REGSCHL_KINDER"));
    EXPECT_EQ(filled.integerDigits, 10);
    EXPECT_FALSE(filled.typed);
    EXPECT_TRUE(tv::entryBoxLimits(QStringLiteral("NO_SUCH_FORM")).isEmpty());
}

// The table is read from the pages' declarations without making them; it must say what the
// boxes of the pages as made take (a page that changed a box's limits or enabling in its
// constructor would make the table wrong).
TEST(EntryBoxLimits, TheTableIsWhatTheBuiltPagesBoxesTake)
{
    int forms = 0;
    for (const QString& form : tv::registeredEntryScreens()) {
        const tv::EntryScreenDeclaration* declaration = tv::entryScreenDeclaration(form);
        if (!declaration)
            continue;
        ++forms;
        QHash<QString, EntryBoxLimit> built;
        for (const tv::EntryPageEntry& entry : declaration->pages) {
            ASSERT_TRUE(entry.page.layout) << form.toStdString() << " " << entry.instanceName.toStdString();
            const std::unique_ptr<tv::EntryPage> page(entry.page.create(nullptr));
            for (const tv::PageField& field : page->pageLayout().fields) {
                const QString column = field.name.toUpper();
                const tv::MaskNumBox* box = page->numberBox(field.name);
                if (field.kind != tv::FieldKind::Number || field.name.isEmpty() || built.contains(column) || !box)
                    continue;
                built.insert(column, {box->integerDigits(), box->decimals(), box->allowNegative(), box->isEnabled()});
            }
        }
        const QHash<QString, EntryBoxLimit> table = tv::entryBoxLimits(form);
        EXPECT_EQ(table.keys().size(), built.keys().size()) << form.toStdString();
        for (auto it = built.cbegin(); it != built.cend(); ++it) {
            const std::string where = (form + QLatin1Char('.') + it.key()).toStdString();
            ASSERT_TRUE(table.contains(it.key())) << where;
            const EntryBoxLimit& read = table[it.key()];
            EXPECT_EQ(read.integerDigits, it->integerDigits) << where;
            EXPECT_EQ(read.decimals, it->decimals) << where;
            EXPECT_EQ(read.allowNegative, it->allowNegative) << where;
            EXPECT_EQ(read.typed, it->typed) << where;
        }
    }
    EXPECT_GT(forms, 20);
}

} // namespace

namespace {

// A box keeps a typed figure as its format shows it: the decimals it rounds to (and that the
// imports hold a file's figures to) are those of its display format, on every screen. The fault:
// the small-school staff boxes showed whole numbers and kept two decimals.
TEST(EntryBoxLimits, EveryTypedBoxKeepsTheDecimalsItsFormatShows)
{
    QStringList disagree;
    for (const QString& form : tv::registeredEntryScreens()) {
        const tv::EntryScreenDeclaration* declaration = tv::entryScreenDeclaration(form);
        if (!declaration)
            continue;
        for (const tv::EntryPageEntry& entry : declaration->pages) {
            const std::unique_ptr<tv::EntryPage> page(entry.page.create(nullptr));
            for (const tv::PageField& field : page->pageLayout().fields) {
                const tv::MaskNumBox* box = page->numberBox(field.name);
                if (field.kind != tv::FieldKind::Number || !box || !box->isEnabled())
                    continue;
                if (box->decimals() != tv::MaskNumBox::formatDecimals(box->displayFormat()))
                    disagree << form + QLatin1Char('.') + field.name + QLatin1Char(' ') + box->displayFormat() +
                                    QLatin1Char(' ') + QString::number(box->decimals());
            }
        }
    }
    EXPECT_TRUE(disagree.isEmpty()) << disagree.join(QLatin1Char('\n')).toStdString();
}

} // namespace
