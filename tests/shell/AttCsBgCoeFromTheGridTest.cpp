// Form 49 as the county office reaches it: its charter school picked in the LEA grid, the form
// picked in the entry-screen grid.
#include "GridsTestSupport.h"

#include "screens/charter/AttCsRlPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/county/frmAttCsBgCoe.h"

#include <QDialog>
#include <QPushButton>

namespace {

class AttCsBgCoeFromTheGrid : public shelltest::GridsTest {};

TEST_F(AttCsBgCoeFromTheGrid, TheCountyOfficeOpensItForItsCharterSchool)
{
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_Charter_Attendance");
    const tv::Recordset& rs = grids().rsDist();
    // Stays -1 when no stored row has the school's id; the assertion below then ends the test
    // before -1 could be pressed as a row.
    int charter = -1;
    for (int r = 0; r < rs.storedRowCount(); ++r)
        if (rs.storedValue(r, rs.fieldIndex("SCHOOL_ID")).toInt() == 5730037)
            charter = r;
    ASSERT_GE(charter, 0);
    // The index found in the recordset is pressed as a grid row, so both must run in the same
    // order. The next line shows that the press made the school current.
    press(grids().leaGrid(), charter, -1);
    EXPECT_EQ(gGlobalParam.SchoolId, 5730037);
    const int form = formRow(QStringLiteral("AttCsBgCoe"));
    ASSERT_GE(form, 0) << listedForms().join(QLatin1Char(' ')).toStdString();

    bool opened = false;
    // Queued before the form is pressed, since it is called while the dialog is shown. If no
    // dialog comes, opened stays false and the check after the press fails.
    prompts().queueDialog([&](QDialog& dialog) {
        auto* screen = dynamic_cast<frmAttCsBgCoe*>(&dialog);
        EXPECT_NE(screen, nullptr) << dialog.metaObject()->className();
        // A failed EXPECT does not leave the lambda, so this return keeps the null pointer from
        // being used below.
        if (!screen)
            return int(QDialog::Rejected);
        opened = true;
        EXPECT_EQ(screen->GParam.DistrictID, 10577);
        EXPECT_EQ(screen->GParam.SchoolId, 5730037);
        EXPECT_TRUE(screen->windowTitle().endsWith(QStringLiteral("Tallyvane County Community Charter")))
            << screen->windowTitle().toStdString();
        EXPECT_FALSE(screen->bChanged);
        screen->cmdClose_Click();
        return int(QDialog::Accepted);
    });
    press(grids().formsGrid(), form, -1);
    EXPECT_TRUE(opened);
    // The main window's LEA is still the charter school.
    EXPECT_EQ(gGlobalParam.DistrictID, 10577);
    EXPECT_EQ(gGlobalParam.SchoolId, 5730037);
    logOut();
}

} // namespace
