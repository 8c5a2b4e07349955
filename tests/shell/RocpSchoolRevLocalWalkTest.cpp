#include "WalkTestSupport.h"
#include "platform/MaskNumBox.h"
#include "printing/SingleFormPrints.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/frmRocpSchoolRevLocal.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace shelltest;
using tvtest::settle;

class RocpSchoolRevLocalWalk : public WalkTest {
protected:
    RocpSchoolRevLocalWalk() : WalkTest(QStringLiteral("rocpschool_")) {}

    // Add New, answered with a district and a school of the district's own ROC/P.
    void addSchool(frmRocpSchoolRevLocal& screen, const QString& district, const QString& school)
    {
        answerNext<frmNewRec>([this, district, school](frmNewRec& add) {
            add.dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add.dcoRES_SCHOOL_DISTRICT_ID->findText(district));
            settle();
            add.dcoSCHOOL->setCurrentIndex(add.dcoSCHOOL->findText(school));
            picture(add, "add_record");
            add.cmdAddNew->click();
            return add.result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
    }

    // Types into a box as the user does, leaving it with Tab.
    static void type(frmRocpSchoolRevLocal& screen, const char* column, const char* text)
    {
        tvtest::typeAndLeave(screen.ctlRocpSchoolRevLocal_11->numberBox(QLatin1String(column)), QLatin1String(text));
    }
    static void save(frmRocpSchoolRevLocal& screen)
    {
        QTest::mouseClick(screen.cmdRecalculate, Qt::LeftButton);
        settle();
    }
    static QString shown(frmRocpSchoolRevLocal& screen, const char* column)
    {
        return screen.ctlRocpSchoolRevLocal_11->numberBox(QLatin1String(column))->formattedText();
    }
};

// A new user of Yarrow Flat: opens form 96 from the grid on an empty period, adds two schools
// of the district and one of Zephyr Bend, types the figures and allocations, saves, sees the
// total summed, previews the print, closes and opens the form again.
TEST_F(RocpSchoolRevLocalWalk, ADistrictAddsItsSchoolsSavesPrintsAndFindsThemAgain)
{
    // The program's own print routines, whatever an earlier test put in their place.
    tv::printing::registerSingleFormPrints();
    ASSERT_NE(logOn("Morgan Ellery"), nullptr);
    choose("mnuLEA_SD_Revenue");

    bool previewed = false;
    const bool walked = openForm<frmRocpSchoolRevLocal>(
        QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("ROCPSCHOOLREVLOCAL"),
        [&](frmRocpSchoolRevLocal& screen) {
            picture(screen, "opened_empty");
            EXPECT_EQ(screen.GParam.DistrictID, 72670);
            EXPECT_EQ(screen.rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));

            addSchool(screen, QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Yarrow Flat High"));
            EXPECT_EQ(screen.ctlRocpSchoolRevLocal_11->lblSchoolName->text(), QStringLiteral("Yarrow Flat High"));
            type(screen, "PriorYearConcurrentlyEnrolledAnnualROCP", "4.5");
            type(screen, "TotalGrades9to12ADASmallHighSchool", "180.25");
            type(screen, "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "12.75");
            type(screen, "NumberROCPCertifiedEmployeesSmallHighSchool", "1.5");
            type(screen, "SDAllocatedROCPADA", "10");
            picture(screen, "first_school_typed");
            save(screen);

            addSchool(screen, QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Quarry Creek High"));
            // The district's allocation comes with its second school.
            EXPECT_EQ(shown(screen, "SDAllocatedROCPADA"), QStringLiteral("10.00"));
            type(screen, "TotalGrades9to12ADASmallHighSchool", "96.5");
            save(screen);

            addSchool(screen, QStringLiteral("Zephyr Bend Unified"), QStringLiteral("Zephyr Bend High"));
            EXPECT_EQ(shown(screen, "SDAllocatedROCPADA"), QStringLiteral("0.00"));
            type(screen, "TotalGrades9to12ADASmallHighSchool", "140");
            type(screen, "SDAllocatedROCPADA", "5");
            save(screen);
            EXPECT_EQ(shown(screen, "EstAnnualROCPADA"), QStringLiteral("15.00"));
            EXPECT_EQ(screen.rowPosition()->text().trimmed(), QStringLiteral("3 of 3"));
            picture(screen, "saved_total");

            previewed = preview([&screen] { screen.mnuFile_Print_Click(); }, "print_preview");
        });
    EXPECT_TRUE(walked) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(previewed) << askedTexts().join('|').toStdString();
    EXPECT_EQ(stored("SELECT EstAnnualROCPADA FROM RocpSchoolRevLocalAda WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 "
                     "AND SCHOOL_DISTRICT_ID = 72670 AND ROP = 57904"),
              QStringLiteral("15"));

    // Opened again: the three schools, the first with the ROC/P's total.
    QString position;
    QString total;
    answerNext<frmRocpSchoolRevLocal>([&](frmRocpSchoolRevLocal& screen) {
        picture(screen, "reopened");
        position = screen.rowPosition()->text().trimmed();
        total = shown(screen, "EstAnnualROCPADA");
        return int(QDialog::Rejected);
    });
    press(grids().formsGrid(), formRow(QStringLiteral("ROCPSCHOOLREVLOCAL")), -1);
    EXPECT_EQ(position, QStringLiteral("1 of 3"));
    EXPECT_EQ(total, QStringLiteral("15.00"));
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}
