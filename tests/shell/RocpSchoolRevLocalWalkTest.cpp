#include "GridsTestSupport.h"
#include "platform/MaskNumBox.h"
#include "printing/SingleFormPrints.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/frmRocpSchoolRevLocal.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"

#include <QDir>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTest>

using namespace shelltest;

namespace {

void settle()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

// A picture of a window for a look by eye, when TV_SCREENSHOT_DIR names a folder.
void picture(QWidget& window, const char* name)
{
    const QString folder = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        window.grab().save(QDir(folder).filePath(QLatin1String(name) + QStringLiteral(".png")));
}

} // namespace

class RocpSchoolRevLocalWalk : public GridsTest {
protected:
    // Add New, answered with a district and a school of the district's own ROC/P.
    void addSchool(frmRocpSchoolRevLocal& screen, const QString& district, const QString& school)
    {
        prompts().queueDialog([district, school](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            dialog.show();
            settle();
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add->dcoRES_SCHOOL_DISTRICT_ID->findText(district));
            settle();
            add->dcoSCHOOL->setCurrentIndex(add->dcoSCHOOL->findText(school));
            picture(dialog, "add_record");
            add->cmdAddNew->click();
            return add->result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
    }

    // Types into a box as the user does, leaving it with Tab.
    static void type(frmRocpSchoolRevLocal& screen, const char* column, const char* text)
    {
        tv::MaskNumBox* box = screen.ctlRocpSchoolRevLocal_11->numberBox(QLatin1String(column));
        ASSERT_TRUE(box->isEnabled()) << column;
        box->setFocus();
        settle();
        tvtest::retype(box, QLatin1String(text));
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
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
    press(grids().leaGrid(), 0, -1);
    const int row = formRow(QStringLiteral("ROCPSCHOOLREVLOCAL"));
    ASSERT_GE(row, 0) << listedForms().join(", ").toStdString();

    bool walked = false;
    bool previewed = false;
    prompts().queueDialog([&](QDialog& dialog) {
        auto* screen = qobject_cast<frmRocpSchoolRevLocal*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        dialog.show();
        settle();
        picture(dialog, "opened_empty");
        EXPECT_EQ(screen->GParam.DistrictID, 72670);
        EXPECT_EQ(screen->rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));

        addSchool(*screen, QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Yarrow Flat High"));
        EXPECT_EQ(screen->ctlRocpSchoolRevLocal_11->lblSchoolName->text(), QStringLiteral("Yarrow Flat High"));
        type(*screen, "PriorYearConcurrentlyEnrolledAnnualROCP", "4.5");
        type(*screen, "TotalGrades9to12ADASmallHighSchool", "180.25");
        type(*screen, "ConcurrentlyEnrolledAnnualROCPADASmallHighSchool", "12.75");
        type(*screen, "NumberROCPCertifiedEmployeesSmallHighSchool", "1.5");
        type(*screen, "SDAllocatedROCPADA", "10");
        picture(dialog, "first_school_typed");
        save(*screen);

        addSchool(*screen, QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Quarry Creek High"));
        // The district's allocation comes with its second school.
        EXPECT_EQ(shown(*screen, "SDAllocatedROCPADA"), QStringLiteral("10.00"));
        type(*screen, "TotalGrades9to12ADASmallHighSchool", "96.5");
        save(*screen);

        addSchool(*screen, QStringLiteral("Zephyr Bend Unified"), QStringLiteral("Zephyr Bend High"));
        EXPECT_EQ(shown(*screen, "SDAllocatedROCPADA"), QStringLiteral("0.00"));
        type(*screen, "TotalGrades9to12ADASmallHighSchool", "140");
        type(*screen, "SDAllocatedROCPADA", "5");
        save(*screen);
        EXPECT_EQ(shown(*screen, "EstAnnualROCPADA"), QStringLiteral("15.00"));
        EXPECT_EQ(screen->rowPosition()->text().trimmed(), QStringLiteral("3 of 3"));
        picture(dialog, "saved_total");

        prompts().queueDialog([&](QDialog& preview) {
            previewed = qobject_cast<QPrintPreviewDialog*>(&preview) != nullptr;
            preview.resize(900, 900);
            preview.show();
            settle();
            picture(preview, "print_preview");
            return int(QDialog::Rejected);
        });
        screen->mnuFile_Print_Click();
        settle();
        walked = true;
        QTest::mouseClick(screen->cmdClose, Qt::LeftButton);
        settle();
        return dialog.result();
    });
    press(grids().formsGrid(), row, -1);
    EXPECT_TRUE(walked) << askedTexts().join('|').toStdString();
    EXPECT_TRUE(previewed) << askedTexts().join('|').toStdString();
    EXPECT_EQ(stored("SELECT EstAnnualROCPADA FROM RocpSchoolRevLocalAda WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 "
                     "AND SCHOOL_DISTRICT_ID = 72670 AND ROP = 57904"),
              QStringLiteral("15"));

    // Opened again: the three schools, the first with the ROC/P's total.
    QString position;
    QString total;
    prompts().queueDialog([&](QDialog& dialog) {
        auto* screen = qobject_cast<frmRocpSchoolRevLocal*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        dialog.show();
        settle();
        picture(dialog, "reopened");
        position = screen->rowPosition()->text().trimmed();
        total = shown(*screen, "EstAnnualROCPADA");
        return int(QDialog::Rejected);
    });
    press(grids().formsGrid(), formRow(QStringLiteral("ROCPSCHOOLREVLOCAL")), -1);
    EXPECT_EQ(position, QStringLiteral("1 of 3"));
    EXPECT_EQ(total, QStringLiteral("15.00"));
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}
