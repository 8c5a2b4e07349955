// A form's status row through a whole cycle of screen actions, driven through the services a
// screen calls: save, a save that fails, check, correction, delete.
#include "core/clsDataAccess.h"
#include "core/clsMyAdoUtils.h"
#include "core/EditCheck.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "shell/CertKeys.h"
#include "shell/frmCORRECTION_REASON.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The one district row in ATT_SD and its row in LEA_FORMS_STATUS are taken through the cycle. Each
// test gets a new fixture, but within a test the saves share ctx, so a later step works with the
// key, count and time that the last completed save left there.
class FormStatusCycleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        gGlobalParam = ctx;
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // component.
        ASSERT_TRUE(ComponentStatus(2003, 2));
    }
    void TearDown() override
    {
        // Both are globals that outlive the fixture. The correction test sets them, and a value
        // left behind would reach the next test through SetPriorYearMode at the end of save().
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    tv::Connection& c() { return db.connection(); }
    // Queries anew on each call, so a test fetches again after every step. The form and district
    // are literals and have to agree with ctx, or no row is found.
    tv::Recordset statusRow() { return c().query("SELECT * FROM LEA_FORMS_STATUS WHERE FORM_NO = 21 AND SCHOOL_DISTRICT_ID = 72630"); }

    // What a screen's Save does: the row, its key, the status row, one transaction.
    void save(double kindergarten, bool failLate = false)
    {
        // Leaving the scope without commit(), as the failLate throw does, gives up everything
        // written since this line.
        tv::Transaction tx(c());
        clsDataAccess da;
        // Looks the row up by its whole key, with school 0 for the district itself. A second save
        // therefore finds the first one's row and changes it instead of adding another.
        tv::Recordset rs = da.GetRecordset("SELECT * FROM ATT_SD WHERE FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? "
                                           "AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?",
                                           {ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID, 0});
        if (rs.eof()) {
            rs.addNew();
            rs.setValue("FISCAL_YEAR", ctx.ReportYear);
            rs.setValue("PERIOD_ID", ctx.ReportPeriod);
            rs.setValue("COUNTY_ID", ctx.CountyID);
            rs.setValue("SCHOOL_DISTRICT_ID", ctx.DistrictID);
            rs.setValue("SCHOOL_ID", 0);
        }
        rs.setValue("ELEM_REGSCHL_KINDER", kindergarten);
        // The key goes into the record after the new value and before the submit, so value and key
        // are written together.
        SetCertKeysInRs("ATT_SD", rs, true);
        da.SubmitRecordset(rs);
        if (failLate)
            throw tv::DbError("Saving form 21 failed.", "database is locked");
        // UpdateCOEFormsStatus is handed only ctx, so the key, count and time must be in it first.
        // A failed save throws above this line and leaves ctx as the last good save set it.
        ctx.CertKey = GetGroupCertKey(rs, GetSortOrder(ctx, "ATT_SD"));
        ctx.NumRecord = 1;
        ctx.LastModifiedDate = QDateTime(QDate(2004, 2, 1), QTime(10, int(kindergarten) % 60));
        tv::UpdateCOEFormsStatus(ctx, false);
        tx.commit();
        tv::SetPriorYearMode();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    clsGlobalParam ctx = tvtest::sampleDistrictContext();
};

TEST_F(FormStatusCycleTest, SaveFailCheckDelete)
{
    save(10);
    tv::Recordset st = statusRow();
    ASSERT_EQ(st.recordCount(), 1);
    const QVariant savedKey = st.value("CERTIFICATE_NUMBER");
    EXPECT_EQ(st.value("NUM_RECORD").toInt(), 1);
    EXPECT_TRUE(st.value("LAST_EDIT_CHECK_DATE").isNull());

    // A save that fails after its row write leaves the row and the status row as they were.
    EXPECT_THROW(save(99, /*failLate=*/true), tv::DbError);
    // The 99 had already been submitted when the exception came, so reading 10 shows that the row
    // write was undone.
    EXPECT_EQ(c().scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630").toDouble(), 10.0);
    st = statusRow();
    EXPECT_EQ(st.value("CERTIFICATE_NUMBER"), savedKey);

    // Check/Save with a negative value: the findings land in Error_Log and the counts in the row.
    save(-4);
    tv::Recordset rows = c().query("SELECT * FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630");
    {
        tv::Transaction tx(c());
        // The findings and the counts taken from them share one transaction. Passing true to the
        // status update marks a check, where save() passes false and leaves LAST_EDIT_CHECK_DATE
        // null.
        EXPECT_FALSE(tv::Validate("ATT_SD", rows, ctx).passed);
        tv::UpdateCOEFormsStatus(ctx, true);
        tx.commit();
    }
    EXPECT_GE(c().scalar("SELECT count(*) FROM Error_Log WHERE ErrorType = 'E'").toInt(), 1);
    st = statusRow();
    EXPECT_GE(st.value("NUM_ERROR").toInt(), 1);
    EXPECT_FALSE(st.value("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(st.value("LAST_EDIT_CHECK_DATE"), st.value("LAST_MODIFIED_DATE"));

    // Delete: the rows, the notes and the status figures go; the status row stays, empty.
    c().execute("INSERT INTO VELK_FORM_NOTES VALUES (2003, 2, 57, 72630, 0, 'ATT_SD', 'note')");
    {
        tv::Transaction tx(c());
        c().execute("DELETE FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72630");
        tv::UpdateSetCOEFormsStatus(ctx, true);
        tv::VelkNotesDeletion(ctx.ReportYear, ctx.DistrictID, ctx.CountyID, 0, "ATT_SD", ctx.ReportPeriod);
        tx.commit();
    }
    st = statusRow();
    ASSERT_EQ(st.recordCount(), 1);
    EXPECT_TRUE(st.value("NUM_RECORD").isNull());
    EXPECT_TRUE(st.value("NUM_ERROR").isNull());
    // Counts the whole table, so the note inserted above must be the only one in the database.
    EXPECT_EQ(c().scalar("SELECT count(*) FROM VELK_FORM_NOTES").toInt(), 0);
}

TEST_F(FormStatusCycleTest, SaveInACorrectedPeriodAsksForTheReasonOnClose)
{
    // Must be set before save(), whose last call, SetPriorYearMode, is expected to turn
    // gPriorYearMode on from it.
    gPeriodSetting = "PY_P2";
    save(12);
    ASSERT_TRUE(gPriorYearMode);
    // Queued before the prompt is raised, since the answer has to be waiting when the dialog
    // appears. The first reason in the list is the one expected below as code 1.
    prompts->queueDialog([](QDialog& dlg) {
        auto& d = static_cast<frmCORRECTION_REASON&>(dlg);
        d.cboRCode->setCurrentIndex(0);
        d.txtnotes->setPlainText("Late attendance audit");
        d.cmdClose->click();
        return d.result();
    });
    // What the screen does on close.
    const tv::CorrectionAnswer answer =
        tv::PromptCorrectionReason(1, ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID, 0, ctx.FormNo, true);
    EXPECT_TRUE(answer.given);
    tv::RecordCorrectionReason(answer, ctx.ReportYear, ctx.ReportPeriod, ctx.CountyID, ctx.DistrictID, 0);
    gPriorYearMode = false;
    tv::Recordset st = statusRow();
    EXPECT_EQ(st.value("PY_FORMS_CORRECTED").toString(), "Yes");
    EXPECT_EQ(st.value("PY_REASON_CODE").toInt(), 1);
    // The correction marks the district's own entry in the LEA list as well as the form's status
    // row.
    EXPECT_EQ(c().scalar("SELECT PY_LEA_CORRECTED FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 "
                         "AND LEA_TYPE = 3")
                  .toString(),
              "Yes");
    EXPECT_EQ(prompts->dialogsShown.size(), 1);
}

} // namespace
