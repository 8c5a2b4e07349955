/*
 * Drives the summary printing code and checks what it leaves behind: the page models of the
 * reports, the number of print jobs and the text in strPrintLog. Two tests call the field and
 * log-entry helpers directly and one calls the tax dialog; the others fill a test database, set a
 * logon and a period, and call mnuFile_Summary_Print_Click. The logon and period travel in the
 * global gGlobalParam, with a second context as the last argument, so both must be set before the
 * call. The printer and capture scopes must also exist by then. Because the globals outlive a
 * test, each fixture resets gGlobalParam and strPrintLog before and after its tests.
 */
#include "PrintingTestSupport.h"

#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "printing/SummaryReports.h"
#include "printing/frmTaxSummary.h"
#include "printing/RunTally.h"
#include "printing/mPrintForm.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace tv::printing;

namespace {

// The expected list has a fixed order: elementary field, high-school field, total field. The total
// comes back unchanged as the third entry, so a caller can read one summary line from the three
// names.
TEST(SummaryFields, EachFormGivesTheElementaryAndHighSchoolFieldsOfItsTotal)
{
    struct Case {
        // The column is given as form line, total field name and a one-letter kind. The kind is
        // case-sensitive: 's' turns SpDay into SpDayHigh, while 'S' turns ClassB2 into
        // ClassB2HIGH.
        SummaryColumn column;
        QStringList fields;
    };
    // The place of the marker depends on the kind and on the name. With 'p', REGSCHL_KINDER gets
    // ELEM_ in front, but NRES_KINDER and RES_KINDER get it after their own prefix, as in
    // NRES_ELEM_KINDER. With 'c' the letter goes before the last character (AdaClassK becomes
    // AdaClassEK), and with 'e' it goes at the end (AdaSpEdDayClassE).
    const Case cases[] = {
        {{"A-1", "REGSCHL_KINDER", 'p'}, {"ELEM_REGSCHL_KINDER", "HIGH_REGSCHL_KINDER", "REGSCHL_KINDER"}},
        {{"A-1", "NRES_KINDER", 'p'}, {"NRES_ELEM_KINDER", "NRES_HIGH_KINDER", "NRES_KINDER"}},
        {{"A-1", "RES_KINDER", 'p'}, {"RES_ELEM_KINDER", "RES_HIGH_KINDER", "RES_KINDER"}},
        {{"A-17", "SpDay", 's'}, {"SpDayElem", "SpDayHigh", "SpDay"}},
        {{"B-2", "ClassB2", 'S'}, {"ClassB2Elem", "ClassB2HIGH", "ClassB2"}},
        {{"A-2", "AdaClassK", 'c'}, {"AdaClassEK", "AdaClassHK", "AdaClassK"}},
        {{"A-12", "AdaSpEdDayClass", 'e'}, {"AdaSpEdDayClassE", "AdaSpEdDayClassH", "AdaSpEdDayClass"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(summaryFields(c.column), c.fields) << c.column.total;
}

// Checks the two sides of hasSummary: forms that only get a log entry, and forms that do have a
// summary. The entry's tab count belongs to the form number, not to the length of the title.
TEST(SummaryFields, FormsWithoutASummaryAreNotApplicableWithTheirTabs)
{
    struct Case {
        int formNo;
        int tabs;
        const char* message;
    };
    // Form 24 differs from the others by a blank after "Applicable", which the comparison keeps.
    // Form 43 stands in this list and form 45 in the one below, so swapping the two numbers fails
    // on both sides.
    const Case cases[] = {{24, 4, " - Not Applicable "}, {212, 1, " - Not Applicable"}, {111, 2, " - Not Applicable"},
                          {28, 3, " - Not Applicable"},  {48, 4, " - Not Applicable"},  {96, 5, " - Not Applicable"},
                          {26, 6, " - Not Applicable"},  {3, 5, " - Not Applicable"},   {43, 5, " - Not Applicable"}};
    for (const Case& c : cases) {
        EXPECT_FALSE(hasSummary(c.formNo));
        // The expected text is put together from the tab count. For form 212 with one tab it is
        // "\tForm\t - Not Applicable\r\n\r\n"; the two line ends separate it from the next entry
        // in the log.
        EXPECT_EQ(notApplicableEntry(c.formNo, "Form"),
                  "\tForm" + QString(c.tabs, '\t') + QLatin1String(c.message) + "\r\n\r\n")
            << c.formNo;
    }
    // The block grant is 45 in the catalogue; the list once named 43, the class-size penalty form.
    for (int formNo : {21, 22, 23, 25, 29, 30, 41, 45, 47, 50, 95})
        EXPECT_TRUE(hasSummary(formNo)) << formNo;
}

// Holds the attendance rows of two districts and a report context without a logon. A test sets
// LogonUserGroup (2 for a county office, 3 for a district, 4 for a charter school) and, for a
// district, its id and name before it prints.
class SummaryPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new TestDatabase per test matters because tests here change more than rows; one of
        // them drops a view.
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        // The copy is taken before a test sets its logon, so m_copy never holds the logon group,
        // district id or district name that a test puts in gGlobalParam later. A heading that
        // shows the district in these tests must therefore have read it from the global.
        m_copy = gGlobalParam;
        // District attendance of two districts for P-2, and one of them for P-1, in place of the sample's.
        m_db->connection().execute("DELETE FROM ATT_SD WHERE COUNTY_ID = 57 AND FISCAL_YEAR = 2003");
        // The parameters are the period, the district and six amounts, in the order of the
        // columns. SCHOOL_ID is fixed at 0, so these are rows of the district itself and not of a
        // school.
        const char* sql = "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                          "ELEM_REGSCHL_KINDER, HIGH_REGSCHL_KINDER, HIGH_REGSCHL_GRADE9TO12, SpEdSNF56836Elem, "
                          "ELEM_SUMMERSCHL_VESK_2TO6, ELEM_COMM_AFTER_8TH_HR) VALUES (2003, ?, 57, ?, 0, ?, ?, ?, ?, ?, ?)";
        // An empty QVariant is bound as NULL. This district has no high-school figures and the
        // other one has no SpEdSNF56836Elem, so the sums have to cope with NULL on either side.
        m_db->connection().execute(sql, {2, 72610, 120.5, QVariant(), QVariant(), 1.25, 300, 12});
        m_db->connection().execute(sql, {2, 72630, 80.25, 4.5, 910.75, QVariant(), 125, 7});
        // The P-1 row is a decoy. If the period were not filtered, kindergarten would add up to
        // 270.75 instead of 200.75, and the summer hours to 525 instead of 425.
        m_db->connection().execute(sql, {1, 72630, 70, 4, 900, QVariant(), 100, 5});
    }
    // Without this a later test that does not use the fixture would start with this test's logon
    // and log text.
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    // Passed as the last argument of the print call. It has the same county, year and period as
    // the global at the end of SetUp.
    clsGlobalParam m_copy;
    // Pages carry the print date and time, so the golden comparisons need a clock that stands
    // still for the life of the test.
    tvtest::FixedReportClock m_clock;
};

// A county office sees all its districts. The test follows one call through its outputs: five
// reports, five jobs and a single log entry.
TEST_F(SummaryPrintTest, ACountyOfficePrintsFiveSectionsGroupedByDistrictAndLogsOnce)
{
    gGlobalParam.LogonUserGroup = 2;
    // Both scopes are set up before the print call, because they can only count and keep what is
    // printed while they exist.
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    mnuFile_Summary_Print_Click("ATT_SD", "School District ADA Summary", "Attendance School District", m_copy);
    // No PrintRun is open here, so each report becomes a job of its own. With an open run the
    // reports share one job, as the test of the repeated block-grant summary shows.
    EXPECT_EQ(printer.jobs, 5);
    ASSERT_EQ(captured.runs.size(), 5u);
    EXPECT_EQ(strPrintLog, "\tAttendance School District\t\t\t\t - Report Printed\r\n\r\n");
    // The section number counts the reports from 1, while the page number starts again in each of
    // them. The loop index is 0-based, hence i + 1.
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(captured.runs[i].model.hasText(1, QStringLiteral("Section %1 Page 1 of 1").arg(i + 1))) << i;
    const tv::report::PageModel& first = captured.runs[0].model;
    // A group per district, the county from the first group, the sums of both districts.
    EXPECT_TRUE(first.hasText(1, "Larkspur Hollow Elementary"));
    EXPECT_TRUE(first.hasText(1, "Cedarbrook Joint Unified"));
    EXPECT_TRUE(first.hasText(1, "County: Tallyvane Sample"));
    // 200.75 is 120.5 of district 72610 plus 80.25 of district 72630, both for P-2.
    EXPECT_TRUE(first.hasText(1, "200.75"));
    EXPECT_TRUE(first.hasText(1, "Fiscal Year:  2003-04"));
    // The third report is checked separately below: 425 is 300 + 125, which also proves that the
    // P-1 row's 100 stayed out.
    tvtest::expectGolden(first, "summary_att_sd_county_office");
    // The renamed line C-5 reads the Low STAR Score column; hours print whole.
    EXPECT_TRUE(captured.runs[2].model.hasText(1, "425"));
}

// The same form and rows as for the county office, now with a district logon. The number of
// reports stays five; what changes is the row filter, the heading and the group header.
TEST_F(SummaryPrintTest, ADistrictPrintsItsOwnRowsWithoutGroupBands)
{
    gGlobalParam.LogonUserGroup = 3;
    gGlobalParam.DistrictID = 72630;
    // Set on the global only. m_copy was taken earlier and has no district name, so the heading
    // expected below comes from gGlobalParam for this form.
    gGlobalParam.DistrictName = "Cedarbrook Joint Unified";
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    mnuFile_Summary_Print_Click("ATT_SD", "School District ADA Summary", "Attendance School District", m_copy);
    ASSERT_EQ(captured.runs.size(), 5u);
    const tv::report::PageModel& first = captured.runs[0].model;
    EXPECT_TRUE(first.hasText(1, "District: Cedarbrook Joint Unified"));
    // Guards the district filter: the neighbour's row has the same county, year and period and
    // differs only in the district id.
    EXPECT_FALSE(first.hasText(1, "Larkspur Hollow Elementary"));
    EXPECT_TRUE(first.itemsOf(1, "Section6").empty()) << "the group header is hidden";
    tvtest::expectGolden(first, "summary_att_sd_district");
}

// Four ways to end without a printed page, told apart by the log entry alone. An unknown form name
// is the one case that adds no entry.
TEST_F(SummaryPrintTest, NoRowsUnbuiltBranchesAndScopelessLogonsAreLoggedNotPrinted)
{
    tvtest::PdfPrinterScope printer;
    struct Case {
        int logonGroup;
        // Goes into gGlobalParam only, while m_copy keeps period 2. The first case expects no
        // records for period 3, so the query has to take its period from the global.
        int period;
        const char* form;
        const char* entry;
    };
    // The number of tabs follows the form and not the outcome: ATT_SD has four both when there are
    // no records and when it is not applicable, and ATT_CS_BG_U has three.
    const Case cases[] = {
        {2, 3, "ATT_SD", "\tAttendance\t\t\t\t - No Records to Print\r\n\r\n"},
        // A form whose second source is missing prints none of its reports.
        {2, 2, "ATT_CS_BG_U", "\tAttendance\t\t\t - Attendance: no printed layout in this program\r\n\r\n"},
        // A charter logon's form is not applicable. The fault: it ran a query of no text.
        {4, 2, "ATT_SD", "\tAttendance\t\t\t\t - Not Applicable\r\n\r\n"},
        // A name no branch knows prints and logs nothing.
        {2, 2, "GATE", ""},
    };
    // Takes away the second of the two sources of the block-grant summary. The first one is still
    // readable, so this case shows that the sources are checked before the first report goes out.
    m_db->connection().execute("DROP VIEW ATT_CS_BG_U_SUMM_2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        strPrintLog.clear();
        gGlobalParam.LogonUserGroup = c.logonGroup;
        gGlobalParam.ReportPeriod = c.period;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Title", "Attendance", m_copy);
        EXPECT_EQ(strPrintLog, QLatin1String(c.entry));
    }
    // One printer scope spans the loop, so a single zero covers all four cases.
    EXPECT_EQ(printer.jobs, 0);
}

} // namespace

namespace {

// Opens the dialog through its static ask() and works it from inside a queued handler. No database
// or report context is needed.
TEST(TaxSummaryDialog, PrintNeedsAChoiceAndEveryOtherWayOutIsACancel)
{
    tvtest::PromptScope prompts;
    struct Case {
        const char* choose;  // "district", "coe" or ""
        const char* press;   // "print", "cancel" or "close"
        // This is the value of ask(), not the dialog's result code. The county office choice
        // closes the dialog as Accepted, which Qt defines as 1, and yet answers 0; 999 stands for
        // a cancel because 0 and 1 are both real choices.
        int answer;
        bool stillOpenAsked;  // "Please make a selection" came first
    };
    // A press of Print without a choice must leave the dialog open and show one message. The
    // handler then picks School District and prints again, so the case ends with 1 and not with
    // 999.
    const Case cases[] = {{"district", "print", 1, false},
                          {"coe", "print", 0, false},
                          {"", "print", 1, true},  // then School District and Print again
                          {"district", "cancel", 999, false},
                          {"coe", "close", 999, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.choose) + " " + c.press);
        // The prompt scope is shared by all cases, so the list of messages is emptied to make the
        // count below belong to this case alone.
        prompts->asked.clear();
        // The handler must be queued before ask(), which does not return until the dialog is
        // finished. Capturing the case by reference is sound because ask() runs within the same
        // pass of the loop.
        prompts->queueDialog([&c](QDialog& d) {
            // The queue hands over a plain QDialog. The cast holds because ask() opens a
            // frmTaxSummary and nothing else is queued here.
            auto& dialog = static_cast<frmTaxSummary&>(d);
            if (QLatin1String(c.choose) == QLatin1String("district"))
                dialog.optDistrict->setChecked(true);
            else if (QLatin1String(c.choose) == QLatin1String("coe"))
                dialog.optCOE->setChecked(true);
            if (QLatin1String(c.press) == QLatin1String("print")) {
                dialog.cmdView->click();
                // True only if the first press did not accept the dialog. The test has to be made
                // before the second press: without it the "coe" case would be switched to School
                // District and answer 1 instead of 0.
                if (dialog.isVisible() || dialog.result() != QDialog::Accepted) {
                    dialog.optDistrict->setChecked(true);
                    dialog.cmdView->click();
                }
            } else if (QLatin1String(c.press) == QLatin1String("cancel")) {
                dialog.cmdClose->click();
            } else {
                // Stands for leaving by the window itself rather than by a button; it has to give
                // the same 999 as the close button.
                dialog.reject();
            }
            return dialog.result();
        });
        EXPECT_EQ(frmTaxSummary::ask(), c.answer);
        // The message is expected for the case without a choice only. The text is read inside the
        // condition, since the list is empty in the other cases.
        EXPECT_EQ(prompts->asked.size(), c.stillOpenAsked ? 1 : 0);
        if (c.stillOpenAsked) {
            EXPECT_EQ(prompts->asked[0].text, "Please make a selection");
        }
    }
}

// Runs the same form twice: first cancelled in the dialog, then with the county office chosen. The
// log is not cleared in between, so the final comparison also proves that the cancel added
// nothing.
TEST_F(SummaryPrintTest, TheTaxSummaryAsksFirstAndACancelLogsNothing)
{
    gGlobalParam.LogonUserGroup = 2;
    tvtest::PromptScope prompts;
    // Queued before the print call, because the dialog opens inside it. The second call needs a
    // new handler of its own.
    prompts->queueDialog([](QDialog& d) {
        static_cast<frmTaxSummary&>(d).cmdClose->click();
        return d.result();
    });
    mnuFile_Summary_Print_Click("Tax", "Taxes", "Property Taxes", m_copy);
    // The answer stays in a global after the call. A cancel leaves 999 there, and the next call
    // must overwrite it, as the 0 further down shows.
    EXPECT_EQ(intTaxPrintChoice, 999);
    EXPECT_TRUE(strPrintLog.isEmpty());
    prompts->queueDialog([](QDialog& d) {
        auto& dialog = static_cast<frmTaxSummary&>(d);
        dialog.optCOE->setChecked(true);
        dialog.cmdView->click();
        return d.result();
    });
    // Needed from here on, since the first call ended at the dialog and this one really prints.
    tvtest::PdfPrinterScope printer;
    mnuFile_Summary_Print_Click("Tax", "Taxes", "Property Taxes", m_copy);
    EXPECT_EQ(intTaxPrintChoice, 0);
    EXPECT_EQ(strPrintLog, "\tProperty Taxes\t\t\t\t - Report Printed\r\n\r\n");
    // Put back by hand: the TearDown of this fixture does not touch intTaxPrintChoice, unlike the
    // one of the tax summary tests.
    intTaxPrintChoice = 0;
}

} // namespace

namespace {

// The residence-district and charter branches over the sample's rows: basic-aid choice rows of
// Cedarbrook (two districts of residence) and one more district added here, charter revenue-limit
// rows of Riverstone Academy (Larkspur Hollow) and Bright Meadow (Cedarbrook).
class ResidenceAndCharterSummaryTest : public ::testing::Test {
protected:
    // Sets county, year and period but no logon. A test calls logOnAs first and takes its copy of
    // the context afterwards, so that the copy holds the logon too.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        // The row carries the name of the district of residence but not that of its own district
        // 72650. The "Wrenfield Elementary" expected in the group header must therefore come from
        // elsewhere in the database.
        m_db->connection().execute(
            "INSERT INTO ATT_SD_BS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
            "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ELEM_REGSCHL_KINDER, ELEM_ADA_TOT, "
            "ELEM_GRADE1TO12_CUM_ADA) VALUES (2003, 2, 57, 72650, 0, 57, 72610, 'Tallyvane Sample', "
            "'Larkspur Hollow Elementary', 9.75, 9.75, 12)");
        // A second revenue-limit charter school beside the sample's Riverstone: Larch Hollow, with a
        // negative correction, non-resident pupils and a P-1 row.
        m_db->connection().execute(
            "INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay, "
            "ELEM_REGSCHL_KINDER, AdaClassEK, ELEM_REGSCHL_GRADE1TO3, HIGH_REGSCHL_GRADE9TO12, AdaClassH9to12, "
            "ELEM_SP_ED_SP_DAY_CLASS, HIGH_SP_ED_SP_DAY_CLASS, ELEM_ADA_TOT, HIGH_ADA_TOT, ClassTotElem, ClassTotHigh, "
            "ELEM_GRADE1TO12_CUM_ENROLL, HIGH_GRADE1TO12_CUM_ENROLL, NRES_ELEM_KINDER, NRES_HIGH_GRADE9TO12, "
            "NRES_ELEM_ADA_TOT, NRES_HIGH_ADA_TOT, ELEM_SUMMERSCHL_GRADEK12_CORE, HIGH_SUMMERSCHL_GRADEK12_CORE, "
            "ELEM_SUMMERSCHL_VESK_2TO6, ELEM_SUPPL_INS_HR_TOT, HIGH_SUPPL_INS_HR_TOT, NumberOfSchDayST, CHECKSBEAppWa, "
            "CERT_KEY) VALUES (2003, 2, 57, 72640, 5730177, '2003-08-25', 0, 15, NULL, 40.5, 210.25, 200, 3.5, -12.5, 59, "
            "197.75, 0, 200, 62, 230, 4.25, 18.5, 4.25, 18.5, 640, 1450, 96, 736, 1450, 0, 0, 0)");
        // In the P-2 row above the totals agree with the lines: 15 + 40.5 + 3.5 = 59 for
        // elementary and 210.25 - 12.5 = 197.75 for high school. This P-1 row has 14 where P-2 has
        // 15, so a "14.00" on a page would betray a missing period filter.
        m_db->connection().execute(
            "INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay, "
            "ELEM_REGSCHL_KINDER, HIGH_REGSCHL_GRADE9TO12, ELEM_ADA_TOT, HIGH_ADA_TOT, CERT_KEY) "
            "VALUES (2003, 1, 57, 72640, 5730177, '2003-08-25', 0, 14, 205, 14, 205, 0)");
    }
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    // Sets all five logon fields in one go. Arguments left out fall back to 0 or an empty name, so
    // a county office case does not inherit the district or school of the case before it.
    void logOnAs(int group, int district = 0, const QString& districtName = {}, int school = 0,
                 const QString& schoolName = {})
    {
        gGlobalParam.LogonUserGroup = group;
        gGlobalParam.DistrictID = district;
        gGlobalParam.DistrictName = districtName;
        gGlobalParam.SchoolId = school;
        gGlobalParam.SchoolName = schoolName;
    }
    // Collects the texts of one section of page 1 in the order the model gives them. A section
    // that is not drawn gives an empty list, which is how the tests express that there is no group
    // header.
    static QStringList textsIn(const tv::report::PageModel& model, const char* section)
    {
        QStringList out;
        for (const tv::report::DrawnItem* item : model.itemsOf(1, QLatin1String(section)))
            out << item->text;
        return out;
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::FixedReportClock m_clock;
};

// Runs one table of logons through three forms. The same rows have to come out with a different
// heading, filter and grouping, depending on who is logged on.
TEST_F(ResidenceAndCharterSummaryTest, EachBranchPrintsItsPassesForTheLogonsScope)
{
    struct Case {
        const char* name;
        const char* form;
        int group;
        int district;
        const char* districtName;
        int school;
        const char* schoolName;
        // Serves as the number of captured reports and as the number of jobs, since no print run
        // is open.
        int reports;
        const char* tabs;
        QStringList present;  // texts on the first report's page
        // Compared as the start of a text, not as a whole text. "District: " therefore rules out a
        // district line with whatever name follows it.
        QStringList absent;
        QStringList groupTexts;  // the first report's group headers, in order
    };
    // In the basic-aid groups a county office gets four texts per group: district id and name,
    // then residence county id and name. A district gets only the last two. The revenue-limit form
    // groups by chartering district for the county office and has no group header for a district
    // or a charter school.
    const Case cases[] = {
        {"basic-aid choice, county office", "ATT_SD_BS", 2, 0, "", 0, "", 3, "\t\t\t",
         {"County: Tallyvane Sample", "57", "Tallyvane Union High", "Millrace Valley Unified",
          "Larkspur Hollow Elementary", "Section 1 Page 1 of 1", "1,323.00"},
         {"District: Cedarbrook Joint Unified"},
         {"72630", "Cedarbrook Joint Unified", "57", "Tallyvane Sample", "72650", "Wrenfield Elementary", "57",
          "Tallyvane Sample"}},
        // A district keeps the residence county in its group header, not its own id and name.
        {"basic-aid choice, district", "ATT_SD_BS", 3, 72630, "Cedarbrook Joint Unified", 0, "", 3, "\t\t\t",
         {"District: Cedarbrook Joint Unified", "72630", "Tallyvane Union High", "1,323.00"},
         {"Wrenfield Elementary"},
         {"57", "Tallyvane Sample"}},
        {"revenue limit, county office", "ATT_CS_RL", 2, 0, "", 0, "", 6, "\t\t\t",
         {"County: Tallyvane Sample", "Riverstone Academy Charter", "Larch Hollow Charter", "5730029", "5730177",
          "37.50", "Section 1 Page 1 of 1"},
         {"District: ", "14.00"},
         {"72610", "Larkspur Hollow Elementary", "72640", "Millrace Valley Unified"}},
        {"revenue limit, district", "ATT_CS_RL", 3, 72640, "Millrace Valley Unified", 0, "", 6, "\t\t\t",
         {"District: Millrace Valley Unified", "72640", "Larch Hollow Charter", "15.00"},
         {"Riverstone Academy Charter", "37.50"},
         {}},
        // A charter school: the chartering district and the school in the heading, no school line.
        {"revenue limit, charter school", "ATT_CS_RL", 4, 72640, "Millrace Valley Unified", 5730177,
         "Larch Hollow Charter", 6, "\t\t\t",
         {"District: Millrace Valley Unified : Larch Hollow Charter", "5730177", "15.00"},
         {"Riverstone Academy Charter"},
         {}},
        // The block-grant summary's nine sections over the sample's Bright Meadow rows.
        {"block grant, district", "ATT_CS_BG_U", 3, 72630, "Cedarbrook Joint Unified", 0, "", 9, "\t\t\t",
         {"District: Cedarbrook Joint Unified", "72630", "Bright Meadow Charter", "12.50"},
         {},
         {}},
        {"block grant, charter school", "ATT_CS_BG_U", 4, 72630, "Cedarbrook Joint Unified", 5730011,
         "Bright Meadow Charter", 9, "\t\t\t",
         {"District: Cedarbrook Joint Unified : Bright Meadow Charter", "5730011", "12.50"},
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strPrintLog.clear();
        logOnAs(c.group, c.district, QLatin1String(c.districtName), c.school, QLatin1String(c.schoolName));
        // Taken after logOnAs, so the argument and the global agree here. The supplement test
        // below makes them differ on purpose.
        const clsGlobalParam copy = gGlobalParam;
        // Created anew for each case, so jobs and runs count from zero again.
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Summary", "Form", copy);
        EXPECT_EQ(printer.jobs, c.reports);
        // Stops the test if the count is wrong, because the lines below index into the runs.
        ASSERT_EQ(int(captured.runs.size()), c.reports);
        EXPECT_EQ(strPrintLog, QStringLiteral("\tForm%1 - Report Printed\r\n\r\n").arg(QLatin1String(c.tabs)));
        for (int i = 0; i < c.reports; ++i)
            EXPECT_TRUE(captured.runs[i].model.hasText(1, QStringLiteral("Section %1 Page 1 of 1").arg(i + 1))) << i;
        const tv::report::PageModel& first = captured.runs[0].model;
        for (const QString& t : c.present)
            EXPECT_TRUE(first.hasText(1, t)) << t.toStdString();
        // The outer loop takes a forbidden beginning, the inner one holds it against each text
        // drawn on page 1.
        for (const QString& t : c.absent)
            for (const QString& drawn : first.texts(1))
                EXPECT_FALSE(drawn.startsWith(t)) << t.toStdString();
        EXPECT_EQ(textsIn(first, "Section6"), c.groupTexts);
        // The school's name may still stand inside the longer heading "District: ... : Larch
        // Hollow Charter". contains() on a list compares whole texts, so only a line made of the
        // name alone would fail.
        if (c.group == 4) {
            EXPECT_FALSE(textsIn(first, "Section3").contains(QLatin1String(c.schoolName)));
        }
    }
}

// Compares whole pages where the table test above looks at single texts. Different passes are
// chosen so that a later section of a form is covered as well as the first.
TEST_F(ResidenceAndCharterSummaryTest, GoldenPagesOfTheResidenceAndCharterSummaries)
{
    struct Case {
        const char* form;
        int group;
        // Counts from 0 while the golden names count sections from 1: pass 2 is section3 and pass
        // 5 is section6.
        int report;  // 0-based pass
        const char* golden;
    };
    const Case cases[] = {{"ATT_SD_BS", 2, 2, "summary_att_sd_bs_county_office_section3"},
                          {"ATT_CS_RL", 2, 0, "summary_att_cs_rl_county_office"},
                          {"ATT_CS_RL", 4, 5, "summary_att_cs_rl_charter_section6"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Only the charter case needs a district and a school; the county office's scope is the
        // county set in SetUp.
        if (c.group == 4)
            logOnAs(4, 72640, "Millrace Valley Unified", 5730177, "Larch Hollow Charter");
        else
            logOnAs(c.group);
        const clsGlobalParam copy = gGlobalParam;
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Summary", "Form", copy);
        // Makes sure the wanted pass exists before it is used as an index. The exact number of
        // reports is checked in the table test.
        ASSERT_GT(int(captured.runs.size()), c.report);
        tvtest::expectGolden(captured.runs[c.report].model, QLatin1String(c.golden));
    }
}

// The attendance supplement of the sample's Cedarbrook rows and a second district's row: three
// reports, four tabs, and a district's heading from the main window's copy of the context.
TEST_F(ResidenceAndCharterSummaryTest, TheAttendanceSupplementPrintsThreeSections)
{
    // District 72660 is added so that the county office has a second group to print. A district
    // logon for 72630 must not show it.
    m_db->connection().execute(
        "INSERT INTO ATT_SD_SUPP (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, HIGH_REGSCHL_GRADE9TO12, HIGH_ADA_TOT, "
        "HIGH_GRADE1TO12_CUM_ADA) VALUES (2003, 2, 57, 72660, 0, 57, 72610, 'Tallyvane Sample', "
        "'Larkspur Hollow Elementary', 6.5, 6.5, 8)");
    struct Case {
        int group;
        QStringList groups;
        const char* district;  // the heading's district line, or nullptr
    };
    // The county office expects two groups of four texts, the district one group with the
    // residence county only. The suffix "(main window)" exists only in the copy, so finding it
    // proves where the heading was read.
    const Case cases[] = {
        {2, {"72630", "Cedarbrook Joint Unified", "57", "Tallyvane Sample", "72660", "Ridgeline Union High", "57",
             "Tallyvane Sample"},
         nullptr},
        {3, {"57", "Tallyvane Sample"}, "District: Cedarbrook Joint Unified (main window)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        strPrintLog.clear();
        // The district id is given for the county office too. Both districts are still expected in
        // that case, so the id must not narrow a county office's rows.
        logOnAs(c.group, 72630, "Cedarbrook Joint Unified");
        // Deliberately not const: the name is changed after copying, so the global and the
        // argument disagree in this one field.
        clsGlobalParam copy = gGlobalParam;
        copy.DistrictName = "Cedarbrook Joint Unified (main window)";
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click("ATT_SD_SUPP", "Supplement", "Form", copy);
        ASSERT_EQ(captured.runs.size(), 3u);
        EXPECT_EQ(strPrintLog, "\tForm\t\t\t\t - Report Printed\r\n\r\n");
        for (int i = 0; i < 3; ++i) {
            const tv::report::PageModel& page = captured.runs[i].model;
            EXPECT_TRUE(page.hasText(1, QStringLiteral("Section %1 Page 1 of 1").arg(i + 1)));
            EXPECT_EQ(textsIn(page, "Section6"), c.groups);
            // The county office case has a null pointer here and makes no claim about a district
            // line.
            if (c.district) {
                EXPECT_TRUE(page.hasText(1, QLatin1String(c.district)));
            }
        }
        if (c.group == 2)
            tvtest::expectGolden(captured.runs[2].model, "summary_att_sd_supp_county_office_section3");
    }
}

// The block-grant summary of two series in its print run, its second series unreadable once and
// tried again at the error box: the first series goes out once. The fault: the retry printed it
// again, 14 reports for 9.
TEST_F(ResidenceAndCharterSummaryTest, ASummaryTriedAgainPrintsItsFirstSeriesOnce)
{
    // The handler below uses this same connection to repair the view while the print call is still
    // waiting for an answer.
    tv::Connection& c = m_db->connection();
    // SQLite keeps the text that created a view in sqlite_master. It is saved for two uses: its
    // SELECT becomes part of the failing view, and the whole text restores the original on retry.
    const QString second = c.scalar("SELECT sql FROM sqlite_master WHERE name = 'ATT_CS_BG_U_SUMM_2'").toString();
    ASSERT_FALSE(second.isEmpty());
    // The same columns, and an error only when its rows are read: after the first series printed.
    const QString select = QString(second).remove(QRegularExpression("^CREATE VIEW\\s+\"?ATT_CS_BG_U_SUMM_2\"?\\s+AS\\s+",
                                                                     QRegularExpression::CaseInsensitiveOption));
    // If the pattern did not match, the text would come back unchanged, still with its CREATE
    // VIEW, and the statement below would not be valid SQL.
    ASSERT_NE(select, second);
    c.execute("DROP VIEW ATT_CS_BG_U_SUMM_2");
    // abs() of the smallest 64-bit integer has no positive counterpart, so SQLite raises an
    // integer overflow error when the condition is evaluated. Creating the view does not evaluate
    // it, and neither does a look at its columns. The number is written as a subtraction because
    // the literal 9223372036854775808 is too large for an integer and would be taken as a
    // floating-point value.
    c.execute("CREATE VIEW ATT_CS_BG_U_SUMM_2 AS SELECT * FROM (" + select +
              ") WHERE abs(-9223372036854775807 - 1) >= 0");
    logOnAs(2);
    tvtest::PromptScope prompts;
    int asked = 0;
    // The view must be whole again before Retry is returned, because the printing code reads it
    // once more right after the answer. Otherwise the same error would come up a second time.
    prompts->queue([&](const tv::PromptRequest& request) {
        ++asked;
        EXPECT_EQ(request.title, QLatin1String("Exception"));
        c.execute("DROP VIEW ATT_CS_BG_U_SUMM_2");
        c.execute(second);
        return tv::PromptButton::Retry;
    });
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // Declared outside the block because it has to be there from the first report until ending()
    // is asked for the closing message.
    tv::printing::RunTally tally;
    {
        // An open run gathers the reports of the call into one job. The block ends the run's life
        // before the printed file is examined.
        const std::unique_ptr<tv::report::PrintRun> run = tv::report::PrintRun::open("Summary Reports");
        mnuFile_Summary_Print_Click("ATT_CS_BG_U", "Block Grant", "Form", gGlobalParam);
        const tv::report::OutputResult finished = run->finish();
        EXPECT_TRUE(finished.ok) << finished.error.toStdString();
        EXPECT_EQ(tally.ending("Print Operation", finished), "Print Operation Completed.");
    }
    // One error and one retry. Together with the single log entry below this shows that the
    // repeated attempt is not logged as a second print.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(strPrintLog, "\tForm\t\t\t - Report Printed\r\n\r\n");
    QStringList printed;
    int pages = 0;
    // Names and page counts come from the captured models and serve as the independent measure for
    // the PDF at the end.
    for (const auto& run : captured.runs) {
        printed << run.model.reportName;
        pages += run.model.pageCount();
    }
    EXPECT_EQ(printed.size(), 9) << printed.join('|').toStdString();
    // removeDuplicates returns how many entries it took out, so 0 means nine different report
    // names. This has to come after the size check, as the call changes the list.
    EXPECT_EQ(printed.removeDuplicates(), 0) << "a report went out twice";
    ASSERT_EQ(printer.jobs, 1);
    // The job holds exactly the captured pages. A first series sent twice would show here as extra
    // pages, even if the names above were in order.
    EXPECT_EQ(tvtest::pdfPageCount(printer.file(1)), pages);
}

// The block-grant summary of the sample's Bright Meadow and Larch Hollow rows and Riverstone Academy's added here:
// nine reports from two sources, one log line; line A-4 prints its own total.
TEST_F(ResidenceAndCharterSummaryTest, TheBlockGrantSummaryPrintsNineSectionsFromTwoSources)
{
    // The eight parameters are TYPE, five grade amounts, RES_ELEM_ADA_TOT and the hours. The form
    // number is fixed at 45, the block-grant form that also counts as having a summary in the list
    // near the top.
    const char* sql = "INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                      "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO, Kinder1, G1to31, ClassG1to31, Kinder2, G1to32, "
                      "RES_ELEM_ADA_TOT, ELEM_SUPPL_INS_HR_TOT) VALUES (2003, 2, 57, 72610, 5730029, 57, 72610, ?, 45, ?, ?, "
                      "?, ?, ?, ?, ?)";
    // The total 29.5 is 6.5 + 20 + 1 + 2. The 18.25 is kept out of it and differs from the other
    // amounts in the row, so line A-4 shows at once if it reads the wrong field.
    m_db->connection().execute(sql, {1, 6.5, 20, 18.25, 1, 2, 29.5, QVariant()});
    m_db->connection().execute(sql, {11, 1.5, QVariant(), QVariant(), QVariant(), QVariant(), 1.5, QVariant()});
    // A row of another TYPE that holds hours and no attendance, so its other amounts are NULL.
    m_db->connection().execute(sql, {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), 310});
    logOnAs(2);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // The global itself is passed as the argument, so there is no difference between the two
    // contexts in this test.
    mnuFile_Summary_Print_Click("ATT_CS_BG_U", "Block Grant", "Form", gGlobalParam);
    ASSERT_EQ(captured.runs.size(), 9u);
    EXPECT_EQ(strPrintLog, "\tForm\t\t\t - Report Printed\r\n\r\n");
    for (int i = 0; i < 9; ++i) {
        const tv::report::PageModel& page = captured.runs[i].model;
        EXPECT_TRUE(page.hasText(1, QStringLiteral("Section %1 Page 1 of 1").arg(i + 1))) << i;
        // All nine reports must show the same three districts in the same order, although they are
        // read from two sources.
        EXPECT_EQ(textsIn(page, "Section6"),
                  (QStringList{"72610", "Larkspur Hollow Elementary", "72630", "Cedarbrook Joint Unified", "72640",
                               "Millrace Valley Unified"}))
            << i;
        EXPECT_FALSE(textsIn(page, "Sect65").contains("E")) << "the block-grant sums have no labels";
    }
    const tv::report::PageModel& first = captured.runs[0].model;
    const tv::report::DrawnItem* a4 = first.item(1, "txtAdaResClass1to3");
    // Stops here if the field is not on the page, since the next line dereferences the pointer.
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->text, "18.25") << "the total row must not repeat the high-school field";
    EXPECT_TRUE(first.hasText(1, "Riverstone Academy Charter"));
    // The extended-year special day class adds up its grade spans; the hours come from the second source.
    EXPECT_TRUE(captured.runs[1].model.hasText(1, "3.00"));
    EXPECT_TRUE(captured.runs[8].model.hasText(1, "1,510.00"));
    tvtest::expectGolden(first, "summary_att_cs_bg_u_county_office");
}

// Separates two outcomes that both print nothing: a scope that exists but has no rows, and a logon
// the form has no scope for.
TEST_F(ResidenceAndCharterSummaryTest, ScopesWithoutRowsOrWithoutASummaryAreLogged)
{
    struct Case {
        const char* form;
        int group;
        int period;
        const char* entry;
    };
    // Both forms log three tabs in either outcome, so only the wording at the end of the entry
    // tells the cases apart.
    const Case cases[] = {
        {"ATT_CS_RL", 2, 3, "\tForm\t\t\t - No Records to Print\r\n\r\n"},
        {"ATT_SD_BS", 2, 1, "\tForm\t\t\t - No Records to Print\r\n\r\n"},
        // The district forms have no scope for a charter school, the charter forms none for a SELPA.
        {"ATT_SD_BS", 4, 2, "\tForm\t\t\t - Not Applicable\r\n\r\n"},
        {"ATT_CS_RL", 5, 2, "\tForm\t\t\t - Not Applicable\r\n\r\n"},
    };
    // The county office's Annual scope of form 41 without rows (the sample has one charter school's).
    m_db->connection().execute("DELETE FROM ATT_CS_RL WHERE PERIOD_ID = 3");
    tvtest::PdfPrinterScope printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.group));
        strPrintLog.clear();
        // The district is passed for all four logons, the school id only for the charter school;
        // the others get 0, as at a real logon without a school.
        logOnAs(c.group, 72630, "Cedarbrook Joint Unified", c.group == 4 ? 5730011 : 0);
        // Set after logOnAs, which leaves the period alone, and before the call that reads it.
        gGlobalParam.ReportPeriod = c.period;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Summary", "Form", gGlobalParam);
        EXPECT_EQ(strPrintLog, QLatin1String(c.entry));
    }
    EXPECT_EQ(printer.jobs, 0);
}

} // namespace

namespace {

// The tax summaries over the sample's property-tax rows of both types (county 57, P-2 2003) and
// miscellaneous-fund rows added here.
class TaxSummaryTest : public ::testing::Test {
protected:
    // The current district is the county office itself, 10577. Its own name is expected in the
    // heading even when the lines below it are those of the districts.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.DistrictID = 10577;
        gGlobalParam.DistrictName = "Tallyvane Sample County Office of Education";
        gGlobalParam.LogonUserGroup = 2;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        // Miscellaneous funds of three districts of residence in place of the sample's.
        m_db->connection().execute("DELETE FROM TaxMisc");
        // The parameters are the district of residence, two amounts, their total, and the name and
        // type of the district. The type is what the report groups by.
        const char* sql = "INSERT INTO TaxMisc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                          "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, RoyaltiesBonuses, FederalStateCountyLieuofTaxe, Total, "
                          "ResCountyName, ResSchoolDistName, ResDistrictType) VALUES (2003, 2, 57, 10577, 0, 57, ?, ?, ?, ?, "
                          "'Tallyvane Sample', ?, ?)";
        // The figures are chosen so that the sums can be followed by hand: ELEMENTARY gives 375 +
        // 100 = 475, and with the 1,750 of UNIFIED the grand total is 2,225. The -25 has to print
        // as "(25)".
        m_db->connection().execute(sql, {72630, 1500, 250, 1750, "Cedarbrook Joint Unified", "UNIFIED"});
        m_db->connection().execute(sql, {72610, 400, -25, 375, "Larkspur Hollow Elementary", "ELEMENTARY"});
        m_db->connection().execute(sql, {72650, 100, 0, 100, "Wrenfield Elementary", "ELEMENTARY"});
    }
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        // The choice made in the dialog would otherwise stay behind for the next test.
        intTaxPrintChoice = 0;
    }
    // Queues the answer to one dialog and must be called before the print call that opens it. True
    // picks School District, which ends as choice 1; false picks the county office, choice 0. The
    // flag is captured by value because the handler runs after this function has returned.
    static void choose(tvtest::PromptScope& prompts, bool district)
    {
        prompts->queueDialog([district](QDialog& d) {
            auto& dialog = static_cast<frmTaxSummary&>(d);
            (district ? dialog.optDistrict : dialog.optCOE)->setChecked(true);
            dialog.cmdView->click();
            return d.result();
        });
    }
    // The tax reports have their group headers in Section4, not in Section6 as in the attendance
    // summaries.
    static QStringList textsIn(const tv::report::PageModel& model, const char* section)
    {
        QStringList out;
        for (const tv::report::DrawnItem* item : model.itemsOf(1, QLatin1String(section)))
            out << item->text;
        return out;
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::FixedReportClock m_clock;
};

// Covers both answers of the dialog and the one form that opens no dialog, with the heading,
// groups and totals that go with them.
TEST_F(TaxSummaryTest, EachTaxTypeAndTheMiscellaneousFundsPrintTheirReports)
{
    struct Case {
        const char* name;
        const char* form;
        // 1 is districts and 0 is county offices, the same values as ask() gives. With -1 no
        // handler is queued, because TaxMisc goes straight to printing.
        int choice;  // -1: no dialog
        int reports;
        const char* entry;
        const char* formName;
        QStringList groups;  // group header texts of the first report
        QStringList present;
        QStringList absent;
    };
    // The tab count again follows the form: four for Tax whatever the choice, two for TaxMisc. The
    // group texts are compared in order, with UNIFIED ahead of ELEMENTARY.
    const Case cases[] = {
        // Districts by district type in name order, a subtotal per type, the grand total.
        {"district taxes", "Tax", 1, 2, "\tTaxes\t\t\t\t - Report Printed\r\n\r\n", "Property Taxes - District",
         {"UNIFIED", "ELEMENTARY"},
         {"Larkspur Hollow Elementary", "Cedarbrook Joint Unified", "Sub Total", "Grand Total", "29,000", "9,000",
          "County: Tallyvane Sample", "District: Tallyvane Sample County Office of Education", "10577"},
         {"Ashgrove County Office of Education"}},
        // The county offices' taxes: no groups and no subtotals.
        {"county taxes", "Tax", 0, 2, "\tTaxes\t\t\t\t - Report Printed\r\n\r\n", "Property Taxes - County", {},
         {"Tallyvane Sample County Office of Education", "Grand Total", "200"},
         {"Sub Total", "Cedarbrook Joint Unified"}},
        {"miscellaneous funds", "TaxMisc", -1, 1, "\tTaxes\t\t - Report Printed\r\n\r\n", "Property Taxes",
         {"UNIFIED", "ELEMENTARY"},
         {"Larkspur Hollow Elementary", "Wrenfield Elementary", "(25)", "Sub Total", "475", "2,225"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strPrintLog.clear();
        // A new scope per case keeps an unused answer from reaching the dialog of the next case.
        tvtest::PromptScope prompts;
        if (c.choice >= 0)
            choose(prompts, c.choice == 1);
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Property Taxes", "Taxes", gGlobalParam);
        ASSERT_EQ(int(captured.runs.size()), c.reports);
        EXPECT_EQ(strPrintLog, QLatin1String(c.entry));
        const tv::report::PageModel& first = captured.runs[0].model;
        EXPECT_TRUE(first.hasText(1, QLatin1String(c.formName)));
        // For the county offices the expected list is empty, so a group header in that report
        // would fail here.
        EXPECT_EQ(textsIn(first, "Section4"), c.groups);
        for (const QString& t : c.present)
            EXPECT_TRUE(first.hasText(1, t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(first.hasText(1, t)) << t.toStdString();
        for (int i = 0; i < c.reports; ++i)
            EXPECT_TRUE(captured.runs[i].model.hasText(1, QStringLiteral("Section %1 Page 1 of 1").arg(i + 1)));
    }
}

TEST_F(TaxSummaryTest, GoldenPageOfTheSecondPropertyTaxReport)
{
    tvtest::PromptScope prompts;
    choose(prompts, true);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // The form name is given in capitals here and as "Tax" above, and both must reach the same
    // branch. The ROC/P and county-office allocation tests vary the spelling in the same way.
    mnuFile_Summary_Print_Click("TAX", "Property Taxes", "Taxes", gGlobalParam);
    ASSERT_EQ(captured.runs.size(), 2u);
    EXPECT_TRUE(captured.runs[1].model.hasText(1, "24,300"));
    tvtest::expectGolden(captured.runs[1].model, "summary_tax_district_section2");
}

// A tax form without rows writes seven tabs, unlike the four or two it writes after printing. The
// entry cannot simply reuse the tabs of the printed case.
TEST_F(TaxSummaryTest, APeriodOrTaxTypeWithoutRowsLogsSevenTabs)
{
    struct Case {
        const char* form;
        int period;
        const char* entry;
    };
    const Case cases[] = {{"Tax", 3, "\tTaxes\t\t\t\t\t\t\t - No Records to Print\r\n\r\n"},
                          {"TaxMisc", 3, "\tTaxes\t\t\t\t\t\t\t - No Records to Print\r\n\r\n"}};
    tvtest::PdfPrinterScope printer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        strPrintLog.clear();
        tvtest::PromptScope prompts;
        // An answer is queued only for the form that asks. With TaxMisc no dialog opens to take
        // it.
        if (QLatin1String(c.form) == QLatin1String("Tax"))
            choose(prompts, true);
        gGlobalParam.ReportPeriod = c.period;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Property Taxes", "Taxes", gGlobalParam);
        EXPECT_EQ(strPrintLog, QLatin1String(c.entry));
    }
    EXPECT_EQ(printer.jobs, 0);
}

} // namespace

namespace {

// The ROC/P summary over small high school rows of two districts, one of them with two ROC/Ps.
class RocpSummaryTest : public ::testing::Test {
protected:
    // Prepares three rows that overlap on purpose: one school belongs to two ROC/Ps, and one ROC/P
    // serves two districts.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        const char* sql = "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                          "ROP_DISTRICT, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
                          "TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, "
                          "NumberROCPCertifiedEmployeesSmallHighSchool) VALUES (2003, 2, 57, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // These rows in place of the sample's; inserted out of ROC/P order: the summary orders by ROC/P.
        m_db->connection().execute("DELETE FROM RocpSchool");
        // The same school as in the next row under another ROC/P. District 72620 therefore prints
        // it twice, and its grand total is 4.5 + 10.25 = 14.75.
        m_db->connection().execute(sql, {72620, 5730052, 57902, 72620, "Cedar Valley Joint ROP", "Tallyvane Union High",
                                         "Ridgeback High", 4.5, 180.25, 5, 2});
        m_db->connection().execute(sql, {72620, 5730052, 57901, 72620, "Tallyvane County ROP", "Tallyvane Union High",
                                         "Ridgeback High", 10.25, 180.25, 11, 3});
        // The only row of the other district. A whole-county summary adds its 2 and comes to
        // 16.75; the district's own summary must leave it out.
        m_db->connection().execute(sql, {72630, 5730060, 57901, 72630, "Tallyvane County ROP", "Cedarbrook Joint Unified",
                                         "Lantern Continuation High", 2, 95.5, 2.5, 1});
    }
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    static QStringList textsIn(const tv::report::PageModel& model, const char* section)
    {
        QStringList out;
        for (const tv::report::DrawnItem* item : model.itemsOf(1, QLatin1String(section)))
            out << item->text;
        return out;
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::FixedReportClock m_clock;
};

// Shows that the scope depends on two categories, the logon's and the user's, and that they can
// differ for a county office.
TEST_F(RocpSummaryTest, GroupsByRocpForTheLogonsDistrictOrTheWholeCounty)
{
    struct Case {
        const char* name;
        // Goes to LogonUserGroup, and the next field goes to UserGroup. With a logon of 2, user
        // category 3 opens the whole county and category 2 limits the rows to district 10577.
        int logon;
        int user;
        int district;
        const char* districtName;
        const char* entry;
        QStringList groups;
        QStringList present;
        QStringList absent;
    };
    // Each group gives four texts: ROC/P id and name, then district id and name. In the county
    // case 57901 appears twice, once per district, before 57902, although 57902 was inserted
    // first.
    const Case cases[] = {
        {"district", 3, 3, 72620, "Tallyvane Union High", "\tROC/P\t - Report Printed\r\n\r\n",
         {"57901", "Tallyvane County ROP", "72620", "Tallyvane Union High", "57902", "Cedar Valley Joint ROP", "72620",
          "Tallyvane Union High"},
         {"Ridgeback High", "5730052", "Sub Total", "Grand Total", "14.75", "District: Tallyvane Union High", "72620"},
         {"Lantern Continuation High"}},
        // A county office with the school-district category: every district of the county.
        {"county office, district category", 2, 3, 10577, "Tallyvane Sample County Office of Education",
         "\tROC/P\t - Report Printed\r\n\r\n",
         {"57901", "Tallyvane County ROP", "72620", "Tallyvane Union High", "57901", "Tallyvane County ROP", "72630",
          "Cedarbrook Joint Unified", "57902", "Cedar Valley Joint ROP", "72620", "Tallyvane Union High"},
         {"Lantern Continuation High", "16.75", "District: Tallyvane Sample County Office of Education"},
         {}},
        // With the county-office category only its own district's rows, here none.
        {"county office, county-office category", 2, 2, 10577, "Tallyvane Sample County Office of Education",
         "\tROC/P\t - No Records to Print\r\n\r\n", {}, {}, {}},
        {"charter school", 4, 4, 72630, "Cedarbrook Joint Unified", "\tROC/P\t - Not Applicable\r\n\r\n", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strPrintLog.clear();
        gGlobalParam.LogonUserGroup = c.logon;
        gGlobalParam.UserGroup = c.user;
        gGlobalParam.DistrictID = c.district;
        gGlobalParam.DistrictName = QLatin1String(c.districtName);
        const clsGlobalParam copy = gGlobalParam;
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click("ROCPSCHOOL", "ROC/P Summary", "ROC/P", copy);
        EXPECT_EQ(strPrintLog, QLatin1String(c.entry));
        // An empty group list doubles as the sign that nothing is printed. The loop then moves on,
        // because there is no first run to look at.
        ASSERT_EQ(captured.runs.size(), c.groups.isEmpty() ? 0u : 1u);
        if (c.groups.isEmpty())
            continue;
        const tv::report::PageModel& page = captured.runs[0].model;
        EXPECT_EQ(textsIn(page, "Section4"), c.groups);
        for (const QString& t : c.present)
            EXPECT_TRUE(page.hasText(1, t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(page.hasText(1, t)) << t.toStdString();
        EXPECT_TRUE(page.hasText(1, "Section 1 Page 1 of 1"));
    }
}

// The names in the global and in the copy differ only by the suffix. The heading must show the
// copy's name, while the rows are still those of district 72620.
TEST_F(RocpSummaryTest, GoldenPageOfADistrictsSummaryNamesTheMainWindowsDistrict)
{
    gGlobalParam.LogonUserGroup = 3;
    gGlobalParam.UserGroup = 3;
    gGlobalParam.DistrictID = 72620;
    gGlobalParam.DistrictName = "Tallyvane Union High";
    clsGlobalParam copy = gGlobalParam;
    copy.DistrictName = "Tallyvane Union High (main window)";
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    mnuFile_Summary_Print_Click("RocpSchool", "ROC/P Summary", "ROC/P", copy);
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_TRUE(captured.runs[0].model.hasText(1, "District: Tallyvane Union High (main window)"));
    tvtest::expectGolden(captured.runs[0].model, "summary_rocp_district");
}

// Checks the arithmetic of both levels of totals with four amounts per school, among them a
// negative one, a fraction and zeros.
TEST_F(RocpSummaryTest, TwoGroupsOfTwoSchoolsWithTheirSubTotalsAndTheGrandTotal)
{
    // Removes the three rows from SetUp, which would otherwise be added to the groups below.
    m_db->connection().execute("DELETE FROM RocpSchool");
    const char* sql = "INSERT INTO RocpSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                      "ROP_DISTRICT, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
                      "TotalGrades9to12ADASmallHighSchool, ConcurrentlyEnrolledAnnualROCPADASmallHighSchool, "
                      "NumberROCPCertifiedEmployeesSmallHighSchool) VALUES (2003, 2, 57, 72620, ?, ?, 72620, ?, "
                      "'Tallyvane Union High', ?, ?, ?, ?, ?)";
    // The first group adds up to 1.5 - 0.25 = 1.25, 100 + 50.5 = 150.50, 3 + 1 = 4.00 and 2 + 0.5
    // = 2.50.
    m_db->connection().execute(sql, {5730052, 57901, "Tallyvane County ROP", "Ridgeback High", 1.5, 100, 3, 2});
    m_db->connection().execute(sql, {5730060, 57901, "Tallyvane County ROP", "Lantern Continuation High", -0.25, 50.5,
                                     1, 0.5});
    // The second group gives 2.00, 1,020.00, 4.00 and 4.00. Its 1,000 is there to bring the
    // thousands separator into a subtotal.
    m_db->connection().execute(sql, {5730052, 57902, "Cedar Valley Joint ROP", "Ridgeback High", 2, 1000, 4, 1});
    m_db->connection().execute(sql, {5730060, 57902, "Cedar Valley Joint ROP", "Lantern Continuation High", 0, 20, 0, 3});
    gGlobalParam.LogonUserGroup = 3;
    gGlobalParam.UserGroup = 3;
    gGlobalParam.DistrictID = 72620;
    gGlobalParam.DistrictName = "Tallyvane Union High";
    const clsGlobalParam copy = gGlobalParam;
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    mnuFile_Summary_Print_Click("ROCPSCHOOL", "ROC/P Summary", "ROC/P", copy);
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& page = captured.runs[0].model;
    // The whole section is compared in order, so a subtotal that was not set back to zero between
    // the groups would show in the second half.
    EXPECT_EQ(textsIn(page, "Section5"),
              (QStringList{"Sub Total", "1.25", "150.50", "4.00", "2.50", "Sub Total", "2.00", "1,020.00", "4.00",
                           "4.00"}));
    // The sum of the two subtotals: 1.25 + 2.00, 150.50 + 1,020.00, 4.00 + 4.00 and 2.50 + 4.00.
    EXPECT_EQ(textsIn(page, "Sect65"), (QStringList{"Grand Total", "3.25", "1,170.50", "8.00", "6.50"}));
    // This report prints a negative amount with a minus sign, unlike the miscellaneous funds and
    // the charter basic aid, which put it in parentheses.
    EXPECT_TRUE(page.hasText(1, "-0.25"));
    EXPECT_TRUE(page.hasText(1, "State Department of Education - School Fiscal Services Division"));
    tvtest::expectGolden(page, "summary_rocp_two_groups");
}

} // namespace

namespace {

// The county-office allocation summaries over the county office's rows for two districts of
// residence (P-2) and one more for P-1, in place of the sample's.
class CoeAllocationSummaryTest : public ::testing::Test {
protected:
    // Fills two tables with the same rows, so that the plain form and its charter variant can be
    // held against the same expected first page.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        for (const char* table : {"AttCoeCcSe", "AttCoeCHCcSe"}) {
            m_db->connection().execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));  // the sample's
            // The table name is put into the text because SQL cannot bind a name as a parameter;
            // the values are bound as usual.
            const QString sql = QStringLiteral("INSERT INTO %1 (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                               "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ResCountyName, "
                                               "ResSchoolDistName, CountyCommunitySchoolsElemantary, "
                                               "CountyCommunitySchoolsHigh, TotalADAElementary, TotalADAHigh) "
                                               "VALUES (2003, ?, 57, 10577, 0, 57, ?, 'Tallyvane Sample', ?, ?, ?, ?, ?)")
                                    .arg(QLatin1String(table));
            m_db->connection().execute(sql, {2, 72630, "Cedarbrook Joint Unified", 12.5, 30.25, 12.5, 30.25});
            // No high-school amount for an elementary district. The column sums are then 12.5 + 4
            // = 16.50 and 30.25 + NULL, which must still print as 30.25.
            m_db->connection().execute(sql, {2, 72610, "Larkspur Hollow Elementary", 4, QVariant(), 4, 0});
            m_db->connection().execute(sql, {1, 72610, "Larkspur Hollow Elementary", 3, QVariant(), 3, 0});
        }
        // Given to the charter table only. These two amounts appear on the second report, which
        // the plain form does not have.
        m_db->connection().execute("UPDATE AttCoeCHCcSe SET ClassNPSLCIHighExtended = 1.5, ClassTotalADAHigh = 20 "
                                   "WHERE RES_SCHOOL_DISTRICT_ID = 72630");
    }
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    static QStringList textsIn(const tv::report::PageModel& model, const char* section)
    {
        QStringList out;
        for (const tv::report::DrawnItem* item : model.itemsOf(1, QLatin1String(section)))
            out << item->text;
        return out;
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::FixedReportClock m_clock;
};

// The rows belong to district 10577, yet the second case is logged on as district 72620 and must
// get the same ones. Only the name in the heading follows the logon.
TEST_F(CoeAllocationSummaryTest, TheCountysRowsByDistrictOfResidenceWhateverTheCurrentLea)
{
    struct Case {
        const char* form;
        int group;
        int district;
        const char* districtName;
        int reports;
        // For the form with one report the last report is also the first. Its 46.75 is 16.50 +
        // 30.25, elementary and high school together.
        QStringList secondPage;  // texts of the last report
    };
    const Case cases[] = {
        {"ATTCOECCSE", 2, 10577, "Tallyvane Sample County Office of Education", 1, {"A-8", "46.75"}},
        // The charter variant: lines on a second report, A-14 under its short name.
        {"ATTCOECHCCSE", 3, 72620, "Tallyvane Union High", 2, {"A-9", "A-16", "1.50", "20.00", "Section 2 Page 1 of 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        strPrintLog.clear();
        gGlobalParam.LogonUserGroup = c.group;
        gGlobalParam.DistrictID = c.district;
        gGlobalParam.DistrictName = QLatin1String(c.districtName);
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click(QLatin1String(c.form), "Allocation", "COE", gGlobalParam);
        // Guards the access to the first and last run further down.
        ASSERT_EQ(int(captured.runs.size()), c.reports);
        EXPECT_EQ(strPrintLog, "\tCOE\t\t - Report Printed\r\n\r\n");
        const tv::report::PageModel& first = captured.runs[0].model;
        // Groups come in the order of the district of residence, 72610 before 72630, although the
        // rows were inserted the other way round.
        EXPECT_EQ(textsIn(first, "Section6"),
                  (QStringList{"57", "Tallyvane Sample", "72610", "Larkspur Hollow Elementary", "57", "Tallyvane Sample",
                               "72630", "Cedarbrook Joint Unified"}));
        for (const char* t : {"A-1", "16.50", "30.25", "Grand Total", "Elementary", "High", "Section 1 Page 1 of 1"})
            EXPECT_TRUE(first.hasText(1, t)) << t;
        EXPECT_TRUE(first.hasText(1, QStringLiteral("District: %1").arg(QLatin1String(c.districtName))));
        // The P-1 row has 3 for the same district. Added in, it would turn 16.50 into 19.50;
        // listed by itself, it would show as 3.00.
        EXPECT_FALSE(first.hasText(1, "3.00")) << "the P-1 row";
        for (const QString& t : c.secondPage)
            EXPECT_TRUE(captured.runs.back().model.hasText(1, t)) << t.toStdString();
    }
}

// Prints one form with rows and then the other for a period without rows, within the same test.
TEST_F(CoeAllocationSummaryTest, GoldenPageAndAPeriodWithoutRows)
{
    gGlobalParam.LogonUserGroup = 2;
    gGlobalParam.DistrictID = 10577;
    gGlobalParam.DistrictName = "Tallyvane Sample County Office of Education";
    // Kept outside the inner block so that it counts the jobs of both calls. The total of 1 at the
    // end means the second call sent nothing.
    tvtest::PdfPrinterScope printer;
    {
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click("AttCoeCcSe", "Allocation", "COE", gGlobalParam);
        ASSERT_EQ(captured.runs.size(), 1u);
        tvtest::expectGolden(captured.runs[0].model, "summary_att_coe_cc_se");
    }
    // Removes the entry of the first print, so that the comparison below sees only the second
    // call.
    strPrintLog.clear();
    gGlobalParam.ReportPeriod = 3;
    mnuFile_Summary_Print_Click("AttCoeCHCcSe", "Allocation", "COE", gGlobalParam);
    EXPECT_EQ(strPrintLog, "\tCOE\t\t - No Records to Print\r\n\r\n");
    EXPECT_EQ(printer.jobs, 1);
}

} // namespace

namespace {

// The charter basic aid supplement of three charter schools of three districts, one of which fills
// the form for its charters itself, and a P-1 row of the same school.
class CharterBasicAidSummaryTest : public ::testing::Test {
protected:
    // Sets up rows whose visibility depends on the logon: several chartering districts, two
    // periods, and one district that the county office's summary leaves out.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        ModeText.clear();
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
        gGlobalParam.CountyID = 57;
        gGlobalParam.CountyName = "Tallyvane Sample";
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.FiscalYearText = "FY 2003-04";
        const char* sql = "INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
                          "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ADA_TOT, ClassADA, ExtyrADA) "
                          "VALUES (2003, ?, 57, ?, ?, 57, ?, 'Tallyvane Sample', ?, ?, ?, ?)";
        auto& c = m_db->connection();
        // School 5730011 has two P-2 rows, which add up to 10 + 5 = 15.00 and 8 + 5 = 13.00. With
        // its P-1 row of 4 the first sum would be 19.00, a number the charter case forbids.
        c.execute(sql, {2, 72630, 5730011, 72640, "Millrace Valley Unified", 10, 8, 1.25});
        c.execute(sql, {2, 72630, 5730011, 72620, "Tallyvane Union High", 5, 5, QVariant()});
        c.execute(sql, {1, 72630, 5730011, 72620, "Tallyvane Union High", 4, 4, QVariant()});
        // Here the county office is itself the chartering district, so its 2.50 belongs in the
        // county summary and not in that of district 72630.
        c.execute(sql, {2, 10577, 5730037, 72630, "Cedarbrook Joint Unified", 2.5, 0, QVariant()});
        // A valid row for the right period. It stays out of the county summary only because of the
        // district's flag set next, so its 7.75 on the page would mean that the flag was ignored.
        c.execute(sql, {2, 72610, 5730029, 72620, "Tallyvane Union High", 7.75, 7.75, QVariant()});
        // Larkspur Hollow fills the form for its charters itself.
        c.execute("UPDATE qor_leas SET CS_BA_CHARTER_FILL_BY_DIST = -1 WHERE SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 0");
    }
    void TearDown() override
    {
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }

    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::FixedReportClock m_clock;
};

// One form name leads to three different reports, depending on the logon. The test checks which
// one was taken and which rows and totals it shows.
TEST_F(CharterBasicAidSummaryTest, EachLogonGetsItsShapeOfTheRows)
{
    struct Case {
        const char* name;
        int group;
        int district;
        const char* districtName;
        int school;
        const char* schoolName;
        // The internal name of the report that the logon must lead to, compared with the start of
        // the page's text form.
        const char* report;
        QStringList present;
        QStringList absent;
    };
    const Case cases[] = {
        // Every chartering district but the one that fills the form itself, a line per district of
        // residence with its sums, and each district's total.
        {"county office", 2, 10577, "Tallyvane Sample County Office of Education", 0, "", "rptCSBACOUNTYSUMMARY_11",
         {"Cedarbrook Joint Unified", "Tallyvane Sample County Office of Education", "Millrace Valley Unified",
          "Total ADA and Classroom based ADA", "15.00", "13.00", "2.50", "Page 1 of 1"},
         {"Larkspur Hollow Elementary", "7.75", "District: Tallyvane Sample County Office of Education"}},
        // A district: its own rows, ending with its total; no county header or grand total.
        {"district", 3, 72630, "Cedarbrook Joint Unified", 0, "", "rptCS_BASUMMARY_11",
         {"District: Cedarbrook Joint Unified", "Millrace Valley Unified", "Total ADA and Classroom based ADA", "15.00"},
         {"Grand Total", "2.50"}},
        // A charter school: its rows of the report year and period only.
        {"charter school", 4, 72630, "Cedarbrook Joint Unified", 5730011, "Bright Meadow Charter",
         "rptCS_BACHARTERSUMMARY_11",
         {"District: Cedarbrook Joint Unified : Bright Meadow Charter", "5730011", "Tallyvane Union High", "15.00"},
         {"4.00", "19.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        strPrintLog.clear();
        gGlobalParam.LogonUserGroup = c.group;
        gGlobalParam.DistrictID = c.district;
        gGlobalParam.DistrictName = QLatin1String(c.districtName);
        gGlobalParam.SchoolId = c.school;
        gGlobalParam.SchoolName = QLatin1String(c.schoolName);
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click("CS_BA", "Charter Basic Aid", "Basic Aid", gGlobalParam);
        ASSERT_EQ(captured.runs.size(), 1u);
        EXPECT_EQ(strPrintLog, "\tBasic Aid\t\t\t\t - Report Printed\r\n\r\n");
        const tv::report::PageModel& page = captured.runs[0].model;
        // The blank after the name makes the match exact, so a report whose name merely begins the
        // same way does not pass.
        EXPECT_TRUE(page.toText().startsWith(QStringLiteral("report %1 ").arg(QLatin1String(c.report))))
            << page.toText().left(60).toStdString();
        for (const QString& t : c.present)
            EXPECT_TRUE(page.hasText(1, t)) << t.toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(page.hasText(1, t)) << t.toStdString();
        // Only the county office page is compared here. The pages of the other two logons have
        // their golden copies in the test with the negative line.
        if (c.group == 2)
            tvtest::expectGolden(page, "summary_cs_ba_county_office");
    }
}

// District 72650 has no rows in this table. The log still gets its entry with the form's four
// tabs, and no job starts.
TEST_F(CharterBasicAidSummaryTest, AScopeWithoutRowsPrintsNothing)
{
    gGlobalParam.LogonUserGroup = 3;
    gGlobalParam.DistrictID = 72650;
    tvtest::PdfPrinterScope printer;
    mnuFile_Summary_Print_Click("CS_BA", "Charter Basic Aid", "Basic Aid", gGlobalParam);
    EXPECT_EQ(strPrintLog, "\tBasic Aid\t\t\t\t - No Records to Print\r\n\r\n");
    EXPECT_EQ(printer.jobs, 0);
}

// A county of residence below 10 prints as "07" in every summary, a negative line and its sums in
// parentheses; the county office's and the charter's date and time are one blank apart.
TEST_F(CharterBasicAidSummaryTest, ResidenceCountyBelowTenAndNegativeLinesInEachSummary)
{
    // Adds a third line for the same school with a one-digit county and negative amounts. Its
    // values have to print as "07", "(3.00)" and "(1.50)".
    m_db->connection().execute(
        "INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ADA_TOT, ClassADA) "
        "VALUES (2003, 2, 57, 72630, 5730011, 7, 61754, 'Orrin Flats', 'Orrin Flats Unified', -3, -1.5)");
    struct Case {
        const char* name;
        int group;
        int district;
        int school;
        // The exact text with its blanks: two between date and time for the district, one for the
        // other two logons.
        const char* date;
        // A null pointer means that the page is not compared as a whole.
        const char* golden;
    };
    const Case cases[] = {
        {"county office", 2, 10577, 0, "1/15/2004 2:05:09 PM", nullptr},
        {"district", 3, 72630, 0, "1/15/2004  2:05:09 PM", "summary_cs_ba_district"},
        {"charter school", 4, 72630, 5730011, "1/15/2004 2:05:09 PM", "summary_cs_ba_charter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gGlobalParam.LogonUserGroup = c.group;
        gGlobalParam.DistrictID = c.district;
        gGlobalParam.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
        gGlobalParam.SchoolId = c.school;
        // The name goes with the id: without a school it is empty, so nothing of the charter case
        // is left in a later heading.
        gGlobalParam.SchoolName = c.school ? QStringLiteral("Bright Meadow Charter") : QString();
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mnuFile_Summary_Print_Click("CS_BA", "Charter Basic Aid", "Basic Aid", gGlobalParam);
        ASSERT_EQ(captured.runs.size(), 1u);
        const tv::report::PageModel& page = captured.runs[0].model;
        EXPECT_TRUE(page.toText().contains(QStringLiteral(" landscape ")));
        // A loop over texts that all three reports share; only the date comes from the case.
        for (const char* t : {"07", "Orrin Flats Unified", "(3.00)", "(1.50)", c.date})
            EXPECT_TRUE(page.hasText(1, QLatin1String(t))) << t;
        // Cedarbrook's total is 10 + 5 - 3; the charter's totals are per county of residence.
        EXPECT_TRUE(page.hasText(1, QLatin1String(c.school ? "15.00" : "12.00")));
        // Must be checked first, since the county office case has no golden name to pass on.
        if (c.golden)
            tvtest::expectGolden(page, QLatin1String(c.golden));
    }
}

} // namespace
