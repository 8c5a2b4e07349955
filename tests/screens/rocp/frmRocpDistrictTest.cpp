/*
 * Runs the ROC/P district screen, form 93, through its whole cycle against a test database: add a
 * pair, save it, print it, then delete down to none, reading the RocpDistrict rows and the form's
 * status row along the way. Two further tests open the screen by its registered name and print two
 * pairs straight from the table. Prompts and dialogs are answered from queued replies, so a reply
 * is queued before the click or call that raises the question.
 */
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/modReports.h"
#include "printing/mPrintForm.h"
#include "screens/ScreenRegistry.h"
#include "screens/rocp/ctlRocpDistrict_1.h"
#include "screens/rocp/frmRocpDistrict.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// The ROC/P district screen as a test opens it: form 93 of the high school district in P-2.
clsGlobalParam districtContext()
{
    clsGlobalParam c = tvtest::sampleFormContext(
        {72620, QStringLiteral("Tallyvane Union High"), 2, 93, QStringLiteral("RocpDistrict"),
         QStringLiteral("ROC/P ADA Allocated by District"),
         QStringLiteral("Estimated ROC/P ADA Allocated to Participating Districts")});
    c.RocpId = 57902;
    return c;
}

class RocpDistrictScreen : public tvtest::ScreenFixture<frmRocpDistrict> {
protected:
    frmRocpDistrict& open()
    {
        return openScreen(districtContext());
    }

    QVariant scalar(const QString& sql, const QVariantList& values = {}) { return db.connection().scalar(sql, values); }
    QVariant status(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0 AND FORM_NO = 93")
                          .arg(column));
    }
    // A row is one pair of ROC/P (ROP) and participating district (ROP_DISTRICT), so this counts
    // the pairs of the period.
    int rowCount()
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM RocpDistrict WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                     "SCHOOL_DISTRICT_ID = 72620"))
            .toInt();
    }
};

} // namespace

TEST_F(RocpDistrictScreen, AddSaveDeleteAndPrintAPair)
{
    open();
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_EQ(form().ctlRocpDistrict_11->lblSDName->text(), QStringLiteral("Cedarbrook Joint Unified"));
    // Saving is also checking on this form: Check/Save stays disabled, in the menu as well, and
    // the save through cmdRecalculate below sets the edit-check date itself.
    EXPECT_FALSE(form().cmdEditCheck->isEnabled());
    QAction* checkSave = form().menuItem(QStringLiteral("mnuFile_SaveAndCheck"));
    ASSERT_NE(checkSave, nullptr);
    EXPECT_TRUE(checkSave->isVisible());
    EXPECT_FALSE(checkSave->isEnabled());

    // The dialog offers the choices of form 94 although the screen's own form is 93.
    answers().queueDialog([](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        EXPECT_EQ(add->formNo(), 94);
        EXPECT_EQ(add->dcoRES_COUNTY_ID->text(), QStringLiteral("Cedar Valley Joint ROP"));
        tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
        // The district picks itself as participant, so the new row has 72620 in both
        // SCHOOL_DISTRICT_ID and ROP_DISTRICT, and the queries below can tell it from the
        // Cedarbrook row.
        const int index = picker->findText(QStringLiteral("Tallyvane Union High"));
        EXPECT_GE(index, 0) << picker->entries().join(", ").toStdString();
        picker->setCurrentIndex(index);
        add->cmdAddNew->click();
        return add->result();
    });
    click(form().cmdAddNew);
    // Stops the test if the add failed, since the sample's pair would then still be showing and
    // the entry below would go into it.
    ASSERT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    EXPECT_EQ(form().ctlRocpDistrict_11->lblROP->text(), QStringLiteral("57902"));
    tv::MaskNumBox* box = form().ctlRocpDistrict_11->numberBox(QStringLiteral("AllocatedADA"));
    box->setFocus();
    settle();
    // A negative amount is typed in parentheses: (12.50) must reach the table as -12.5.
    tvtest::retype(box, QStringLiteral("(12.50)"));
    QTest::keyClick(box, Qt::Key_Tab);
    settle();
    click(form().cmdRecalculate);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT AllocatedADA FROM RocpDistrict WHERE PERIOD_ID = 2 AND "
                                           "SCHOOL_DISTRICT_ID = 72620 AND ROP_DISTRICT = 72620"))
                         .toDouble(),
                     -12.5);
    // The district's name is stored with the pair, not only its number.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ROPDISTNAME FROM RocpDistrict WHERE PERIOD_ID = 2 AND "
                                    "SCHOOL_DISTRICT_ID = 72620 AND ROP_DISTRICT = 72620"))
                  .toString(),
              QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));

    // Print: one page per pair.
    tvtest::CapturedReports captured;
    ModeText.clear();
    form().mnuFile_Print_Click();
    settle();
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pageCount(), 2);
    // Each amount stands on just one page, which shows that no pair is repeated: (12.50) is the
    // new one, 14.50 the sample's.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("(12.50)")).size(), 1);
    EXPECT_EQ(m.pagesWithText(QStringLiteral("14.50")).size(), 1);

    // Delete the new pair: its time is recorded, the form stays checked.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = '2001-01-01T00:00:00', "
                            "LAST_EDIT_CHECK_DATE = '2001-01-01T00:00:00' WHERE FORM_NO = 93");
    // Delete acts on the pair in view, so the new one must still be showing.
    ASSERT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    // Both dates were set to 2001 above; a changed first date and its equality with the second
    // together prove that the delete wrote both.
    EXPECT_NE(status(QStringLiteral("LAST_MODIFIED_DATE")).toString(), QStringLiteral("2001-01-01T00:00:00"));
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));

    // The last one: the status row is emptied, the notes stay.
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72620, 0, 'RocpDistrict', 'n')");
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(form().rowPosition()->text().trimmed(), QStringLiteral("0 of 0"));
    // With no pairs left the date is cleared instead of stamped, unlike after the delete before.
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'RocpDistrict'")).toInt(), 1);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
}

TEST(RocpDistrictRegistry, TheDistrictScreenOpensByItsNameAndTheLocalOneKeepsItsHost)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    registerAllScreens();
    clsGlobalParam g = districtContext();
    gGlobalParam = g;
    int openedForm = 0;
    QString position;
    // The handler runs while openEntryScreen() is showing the screen, so the values to test are
    // copied out there and compared after the call.
    prompts->queueDialog([&](QDialog& dialog) {
        if (auto* screen = qobject_cast<frmRocpDistrict*>(&dialog)) {
            openedForm = screen->GParam.FormNo;
            position = screen->rowPosition()->text().trimmed();
        }
        // Closes the screen so that the call can return; the call still gives true, which tells
        // that the screen was opened and not how it was left.
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ROCPDISTRICT"), g));
    EXPECT_EQ(openedForm, 93);
    EXPECT_FALSE(position.isEmpty());
    // The local small high school screen is built but, with no grid row, never opened from it.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("rocplocal")));
}

TEST(RocpDistrictReport, TwoPairsOnTwoPagesWithTheirFormats)
{
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::FixedReportClock clock;
    ModeText.clear();
    // Negative values test the number formats: -5 as the district's number and -12.5 as the amount
    // are expected as (5) and (12.50) on the page.
    db.connection().execute("INSERT INTO RocpDistrict (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME, AllocatedADA, CERT_KEY) VALUES "
                            "(2003, 2, 57, 72620, 0, 57901, -5, 'Tallyvane County ROP', 'Somewhere', -12.5, 0)");
    // The record count of 2 matches the sample's pair plus the one inserted. The certificate
    // number is written as 0x1A2B3C4D because it is printed in hex, so the same eight digits are
    // looked for below.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 72620, 0, 93, 2, ?, '2004-01-15T10:00:00')",
                            {0x1A2B3C4D});
    // Registers this screen alone, ahead of the lookups by name that follow.
    frmRocpDistrict::registerScreen();
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("ROCPDISTRICT"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptRocpDistrict"));
    tvtest::CapturedReports captured;
    const clsGlobalParam g = districtContext();
    // Set as well as passed to mPrintForm, so code that reads the global sees the same district
    // and period.
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("RocpDistrict"), false);
    // On failure the first prompt's text is shown; value(0) gives an empty entry when nothing was
    // asked, where an index would be out of range.
    ASSERT_EQ(captured.runs.size(), 1u) << prompts.prompts().asked.value(0).text.toStdString();
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pageCount(), 2);
    for (const char* text : {"(12.50)", "(5)", "14.50", "Page 2 of 2"})
        EXPECT_EQ(m.pagesWithText(QLatin1String(text)).size(), 1) << text;
    // The certificate number repeats on both pages, while each text above belongs to one page.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("Certificate Number: 1A2B3C4D")).size(), 2);
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/rocp/golden"), QStringLiteral("rptRocpDistrict"));
}
