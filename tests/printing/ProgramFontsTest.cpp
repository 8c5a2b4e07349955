#include "PrintingTestSupport.h"

#include "platform/ProgramFonts.h"
#include "printing/ReportEngine.h"
#include "printing/ReportModel.h"
#include "shell/EntryPage.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

using namespace tv::report;

namespace {

// The family the font database really gives for what a drawn item asks.
QString drawnFamily(const FontSpec& resolved)
{
    return QFontInfo(ReportEngine::qfont(resolved)).family();
}

} // namespace

// A text block names a family itself, or inherits its report's default; either way it draws with
// one of the program's fonts, never with whatever the machine substitutes for the name.
TEST(ProgramFonts, EveryNamedOrInheritedFamilyDrawsWithAProgramFont)
{
    struct Case {
        const char* controlFamily;
        const char* reportDefault;
        QString expected;
    };
    const QString sans = tv::programSansFamily(), mono = tv::programMonoFamily(), serif = tv::programSerifFamily();
    const Case cases[] = {
        {"", "Courier New", mono},  // the entry-screen forms' labels
        {"", "Arial", sans},        // the GATE report's
        {"Arial", "Courier New", sans},
        {"MS Sans Serif", "", sans},
        {"Times New Roman", "", serif},
        {"", "Times New Roman", serif},
        {"Courier", "Arial", mono},
        {"Lucida Console", "", mono},
        {"A Family Nobody Has", "", sans},
    };
    for (const Case& c : cases) {
        Report r("rptFonts");
        r.defaultFont.family = QLatin1String(c.reportDefault);
        r.addSection(SectionKind::ReportHeader, "Section1", 400)
            .addLabel("lblText", {0, 0, 4000, 300}, "Adult Education ADA")
            .family(QLatin1String(c.controlFamily));
        const PageModel m = r.layout();
        const DrawnItem* it = m.item(1, "lblText");
        ASSERT_NE(it, nullptr);
        const QString where = QStringLiteral("%1 / %2").arg(QLatin1String(c.controlFamily), QLatin1String(c.reportDefault));
        EXPECT_EQ(drawnFamily(it->font).toStdString(), c.expected.toStdString()) << where.toStdString();
        // Measuring and painting use the same font: the height is the mapped family's.
        FontSpec mapped = it->font;
        mapped.family = c.expected;
        EXPECT_EQ(ReportEngine::textHeight(it->text, it->font, 1000, true),
                  ReportEngine::textHeight(it->text, mapped, 1000, true))
            << where.toStdString();
    }
}

TEST(ProgramFonts, TheShippedFontsAreRegisteredAndEntryPagesUseThem)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& family : {tv::programSansFamily(), tv::programMonoFamily(), tv::programSerifFamily()})
        EXPECT_TRUE(families.contains(family)) << family.toStdString();
    // Registering again adds nothing.
    EXPECT_TRUE(tv::registerProgramFonts(QString()).isEmpty());

    tv::PageLayout layout;
    layout.name = QStringLiteral("ctlFonts");
    layout.canvas = QSize(4000, 2000);
    tv::EntryPage page(layout);
    EXPECT_EQ(QFontInfo(page.font()).family().toStdString(), tv::programSansFamily().toStdString());
    EXPECT_DOUBLE_EQ(page.font().pointSizeF(), 8.25);
}
