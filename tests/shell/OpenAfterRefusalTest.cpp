// The county office on the Annual district attendance list, whose LEA grid holds more rows than
// it shows and hides its second column: an LEA below the view, pressed as the walk presses it,
// is told why its screen cannot open, and an LEA above the view opens its screen after it.
#include "GridsTestSupport.h"

#include "support/UserSteps.h"

namespace {

class OpenAfterRefusalTest : public shelltest::GridsTest {
protected:
    void pressLeaThenForm(int district, const QString& form)
    {
        const int lea = leaRowOf(district, 0);
        ASSERT_GE(lea, 0) << district << " is not listed";
        pressRowSelector(grids().leaGrid(), lea);
        tvtest::settle();
        ASSERT_TRUE(grids().formsGrid().isEnabled()) << "the press on LEA " << district << " chose nothing";
        const int row = formRow(form);
        ASSERT_GE(row, 0) << form.toStdString() << " is not listed";
        pressRowSelector(grids().formsGrid(), row);
        tvtest::settle();
    }
};

TEST_F(OpenAfterRefusalTest, ALeaBelowTheViewSaysWhyAndTheNextLeaOpens)
{
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuPeriod_Annual");
    tvtest::settle();
    choose("mnuLEA_SD_Attendance");
    tvtest::settle();
    const GridView& leas = grids().leaGrid();
    ASSERT_TRUE(leas.isColumnHidden(1));
    const int below = leaRowOf(72680, 0);
    ASSERT_GT(leas.verticalHeader()->sectionViewportPosition(below), leas.verticalHeader()->viewport()->height())
        << "Zephyr Bend should be listed below the view";

    // Zephyr Bend is no basic aid district: no screen, and the user is told why.
    pressLeaThenForm(72680, QStringLiteral("ATT_SD_BS"));
    EXPECT_TRUE(prompts().dialogsShown.isEmpty()) << prompts().dialogsShown.join(' ').toStdString();
    EXPECT_EQ(askedTexts(), QStringList{"This entry screen is not applicable for Zephyr Bend Unified"});
    EXPECT_TRUE(frmMain::instance()->isEnabled());

    // Cedarbrook, now above the view, is one: its screen opens.
    prompts().asked.clear();
    pressLeaThenForm(72630, QStringLiteral("ATT_SD_BS"));
    EXPECT_EQ(prompts().dialogsShown, QStringList{"frmATT_SD_BS"});
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join(' ').toStdString();
}

} // namespace
