#include "GridsTestSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/Utilities.h"
#include "shell/LeaGridModel.h"

namespace {

class CertificationRunTest : public shelltest::RunLogTest {
protected:
    void status(int district, const QVariant& records, const QVariant& checked, const QVariant& exported)
    {
        m_db->connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, LAST_EXPORT_DATE) "
            "VALUES (2003, ?, 57, ?, 0, 21, ?, 0, ?, '2003-10-02T00:00:00', ?)",
            {gGlobalParam.ReportPeriod, district, records, checked, exported});
    }
};

// The fault: File > Print > Certification without a printer asked for a PDF file first, wrote
// nothing into it because no LEA passed, and never said what was missing; then the log only
// repeated its failure line, and the message after it did not name the period. The log also
// ended "Print Operation Completed." over the letters it could not print.
TEST_F(CertificationRunTest, WhenNoLeaPassesNoFileIsAskedTheLogKeepsItsLinesAndTheMessageNamesWhatEachLacks)
{
    tvtest::NoPrinterScope noPrinter;
    tvtest::CapturedReports captured;
    ASSERT_NE(logOn("Avery Lindqvist"), nullptr);
    choose("mnuLEA_SD_Attendance");
    m_db->connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 21");
    status(72610, 3, "2003-10-03T00:00:00", QVariant());  // checked, never exported
    status(72640, 0, QVariant(), QVariant());             // saved empty
    markDistricts({72610, 72640, 72620});
    press(grids().leaGrid(), 0, -1);
    ASSERT_GE(formRow("ATT_SD"), 0) << listedForms().join('|').toStdString();
    press(grids().formsGrid(), formRow("ATT_SD"), 0);

    choose("mnuNew_Certification");

    EXPECT_TRUE(prompts().dialogsShown.isEmpty()) << prompts().dialogsShown.join('|').toStdString();
    EXPECT_TRUE(captured.runs.empty());
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString period = gGlobalParam.PeriodText + ", " + gGlobalParam.FiscalYearText;
    EXPECT_TRUE(m_logs[0].contains("\tLEA: 72610 - Print Failed due to Error(s) in Certification Process\r\n"
                                   "\t\tIts status for " + period + ": no export date.\r\n"))
        << m_logs[0].toStdString();
    EXPECT_TRUE(m_logs[0].contains("\tLEA: 72640 - Print Failed due to Error(s) in Certification Process\r\n"
                                   "\t\tIts status for " + period + ": no records, no edit check, no export date.\r\n"));
    // A form never saved has nothing to print: named, not counted as failed.
    EXPECT_TRUE(m_logs[0].contains("\tLEA: 72620 - No Records to Print\r\n")) << m_logs[0].toStdString();
    EXPECT_TRUE(m_logs[0].endsWith("Print Operation Not Completed: 2 letter(s) could not be printed."))
        << m_logs[0].toStdString();
    const QStringList asked = askedTexts();
    ASSERT_EQ(asked.size(), 1) << asked.join('|').toStdString();
    EXPECT_TRUE(asked[0].startsWith("No certification letter was printed for " + period + ".")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("LEA: 72610: no export date.")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("LEA: 72640: no records, no edit check, no export date.")) << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("LEA: 72620: nothing saved.")) << asked[0].toStdString();
    EXPECT_TRUE(frmMain::instance()->isEnabled());
}

} // namespace
