/*
 * Prints the placement reports into captured page models and compares texts, orientation and page
 * counts with what the sample database should give, and some whole models with golden files.
 * Printing is reached three ways: mPrintForm for one LEA's placements, mPrintRevReport for the
 * estimate layouts chosen by table key, and the data entry screen itself. The fixture supplies the
 * database, the recorded prompts and a stored status row, and its two helpers hand back the model
 * of the single run they expect. Tests that need other counties or an unsaved form change the
 * tables first and then print.
 */
#include "PlacementsTestSupport.h"

#include "core/clsDataAccess.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingTestSupport.h"
#include "printing/RevReports.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/rptSeNpsLci.h"
#include "platform/MaskNumBox.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace placementstest;

namespace {

const QString kGolden = QStringLiteral("tests/screens/selpa/golden");
// Looked for both ways: absent while the LEA lies in the AU's county, present once its county is
// changed.
const QString kOutsideNote = QStringLiteral(
    "This estimate does not include the revenue limit deduction since this LEA is outside the SELPA AU's county");

class PlacementReports : public ::testing::Test {
protected:
    // Declared first and therefore destroyed last, so the database outlives the prompts, the guard
    // and the clock below.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::FixedReportClock clock;

    void SetUp() override
    {
        // Runs before every test, so registering must bear repetition within one process. The row
        // stored next belongs to period 1 and LEA 72640; its certificate, 0x5EC0FFEE, is
        // 1589706734 in decimal, which still fits a signed 32-bit number, and the form shows it in
        // hex as 5EC0FFEE.
        registerSeNpsLciReports();
        // The sample's certificate number of the printed form.
        db.connection().execute(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                               "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, CERTIFICATE_NUMBER, "
                                               "NUM_RECORD, LAST_MODIFIED_DATE) VALUES (2003, 1, 57, 72640, 0, 101, "
                                               "?, 5, '2003-11-03T10:15:00')"),
                                {0x5EC0FFEE});
    }

    void TearDown() override
    {
        // A prompt raised during a print often explains a missing report, so the recorded prompts
        // are listed, but only for a test that has already failed.
        if (HasFailure())
            for (const auto& a : prompts.prompts().asked)
                ADD_FAILURE() << "asked: " << a.text.toStdString();
    }

    // The screen's print of Millrace's placements.
    const tv::report::PageModel& printForm(tvtest::CapturedReports& captured, bool summary)
    {
        // The same context goes into the global and into the argument, so code reading either one
        // sees the same LEA and certificate.
        clsGlobalParam g = placementContext(kMillrace);
        g.CertKey = 0x5EC0FFEE;
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("SeNpsLci"), summary);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and
        // cannot be used in a function that returns one. The count of one also means that each
        // call needs a fresh capture object.
        EXPECT_EQ(captured.runs.size(), 1u);
        // Static, so the reference stays valid after the return when nothing was captured.
        // Otherwise the result points into the caller's capture object and lives only as long as
        // that does.
        static const tv::report::PageModel none;
        return captured.runs.empty() ? none : captured.runs.front().model;
    }

    // The revenue and estimate print of one estimate layout.
    const tv::report::PageModel& printEstimate(tvtest::CapturedReports& captured, const char* table, long lea)
    {
        // Year, period 2 and county 57 are fixed; callers vary only the layout and the LEA. The
        // district name is built from the code, such as "District 72620", so that text in a golden
        // file comes from here and not from the database.
        tv::printing::PrintRequest r;
        r.reportYear = 2003;
        r.reportPeriod = 2;
        r.countyId = 57;
        r.countyName = QStringLiteral("Tallyvane Sample");
        r.leaCode = lea;
        r.districtId = lea;
        r.districtName = QStringLiteral("District %1").arg(lea);
        r.schoolId = 0;
        r.reportHeading = QStringLiteral("NPS/LCI Estimate");
        r.tableKey = QLatin1String(table);
        r.fiscalYearText = QStringLiteral("FY 2003-04");
        r.printAtOnce = true;
        tvtest::PdfPrinterScope printer;
        // The returned text is the outcome. On a mismatch the first recorded prompt is shown;
        // value(0) yields an empty entry instead of failing when there was none.
        EXPECT_EQ(tv::printing::mPrintRevReport(r), QStringLiteral("Report Printed"))
            << prompts->asked.value(0).text.toStdString();
        EXPECT_EQ(captured.runs.size(), 1u);
        static const tv::report::PageModel none;
        return captured.runs.empty() ? none : captured.runs.front().model;
    }
};

} // namespace

TEST_F(PlacementReports, TheReportHasAPagePerPlacementAndMarksUserAddedEntries)
{
    tvtest::CapturedReports captured;
    const tv::report::PageModel& m = printForm(captured, false);
    EXPECT_EQ(m.pages.size(), 5u);
    // Each text may stand on any page; the golden comparison is what pins its place.
    for (const char* text : {"Thistledown School (User Added)", "Harbor House (User Added)", "St. Anne's Home",
                             "[E.C. 56155-56163; 56836.16; 56836.20]", "Millrace Valley Unified", "NPA",
                             "18,250.50", "7,350", "Certificate Number: 5EC0FFEE"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // The SELPA district belongs to the county-wide print only.
    EXPECT_TRUE(m.pagesWithText(QStringLiteral("SELPA District")).isEmpty());
    tvtest::expectGoldenIn(m, kGolden, QStringLiteral("rptSeNpsLci"));
}

TEST_F(PlacementReports, TheSummaryListsEveryPlacementWithTotalsAndAnInstitutionWithoutCity)
{
    tvtest::CapturedReports captured;
    const tv::report::PageModel& m = printForm(captured, true);
    // Orientation tells the summary apart from the page-per-placement layout, since both come from
    // the same call and differ only in the flag.
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    for (const char* text : {"Summary NPS/LCI Data Entry Report", "TOTALS", "NPS-6161\rThistledown School (User Added)",
                             "8.25", "16", "26,275"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // An institution without a city still prints its name, address, state and zip code.
    EXPECT_FALSE(m.pagesWithText(QStringLiteral("St. Anne's Home\r12 Fern Lane\r\rAV  95502")).isEmpty());
    tvtest::expectGoldenIn(m, kGolden, QStringLiteral("rptSeNpsLciFormSummary"));
}

TEST_F(PlacementReports, TheEstimateCaptionsFollowTheLeaAndTheNoteItsCounty)
{
    struct Case {
        const char* golden;
        long lea;
        const char* caption;
        bool note;
    } cases[] = {
        {"rptSeNpsLciMainSummary_district", 72620,
         "Special Ed - Nonpublic, Nonsectarian Schools - [E.C. 56836.16] - Elementary", false},
        {"rptSeNpsLciMainSummary_office", 10577, "Non-Public Schools / Licensed Children's Institution - Elementary",
         false},
    };
    // The capture object is made anew in each pass, because printEstimate expects exactly one run
    // in it.
    for (const Case& c : cases) {
        tvtest::CapturedReports captured;
        const tv::report::PageModel& m = printEstimate(captured, "SeNpsLciEstimateReport", c.lea);
        EXPECT_FALSE(m.pagesWithText(QLatin1String(c.caption)).isEmpty()) << c.golden;
        // Compares two booleans: with note false the search must come back empty, with note true
        // it must not.
        EXPECT_EQ(m.pagesWithText(kOutsideNote).isEmpty(), !c.note) << c.golden;
        tvtest::expectGoldenIn(m, kGolden, QLatin1String(c.golden));
    }
    // An LEA of another county: the note on the deduction it does not get.
    db.connection().execute(QStringLiteral("UPDATE SeNpsLciEstimateReport SET COUNTY_ID = 58 WHERE SCHOOL_DISTRICT_ID = 72620"));
    // The LEA's own record moves to county 58 together with its estimate row, so the two tables
    // agree. This comes after the loop, whose 72620 case expects no note.
    db.connection().execute(QStringLiteral("UPDATE qor_leas SET COUNTY_ID = 58 WHERE SCHOOL_DISTRICT_ID = 72620 AND "
                                           "FISCAL_YEAR = 2003 AND SCHOOL_ID = 0"));
    tvtest::CapturedReports captured;
    const tv::report::PageModel& m = printEstimate(captured, "SeNpsLciEstimateReport", 72620);
    EXPECT_FALSE(m.pagesWithText(kOutsideNote).isEmpty());
}

TEST_F(PlacementReports, TheSelpaListTotalsItsLeasAndNotesThoseOfOtherCounties)
{
    {
        // The inner block ends this capture before the second print and fixes the total before the
        // extra LEA is added.
        tvtest::CapturedReports captured;
        const tv::report::PageModel& m = printEstimate(captured, "SeNpsLciEstimateReportSummary2", 57500);
        EXPECT_FALSE(m.pagesWithText(QStringLiteral("72,770.00")).isEmpty());
        EXPECT_TRUE(m.pagesWithText(QStringLiteral(
                        "This estimate does not include revenue limit deductions for LEAs outside your county")).isEmpty());
    }
    // The new row lies in county 58 while its au_COUNTY is 57, which brings out the note. Its
    // 1,250 raises the total from 72,770.00 to 74,020.00.
    db.connection().execute(QStringLiteral("INSERT INTO SeNpsLciEstimateReport (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                           "SCHOOL_DISTRICT_ID, SCHOOL_ID, DistrictName, SELPA_DISTRICTREGION, "
                                           "au_COUNTY, Total) VALUES (2003, 2, 58, 58110, 0, "
                                           "'Brindlemark Elementary', '0704', 57, 1250)"));
    tvtest::CapturedReports captured;
    const tv::report::PageModel& m = printEstimate(captured, "SeNpsLciEstimateReportSummary2", 57500);
    for (const char* text : {"Brindlemark Elementary", "Total SELPA Reimbursement", "74,020.00",
                             "This estimate does not include revenue limit deductions for LEAs outside your county"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, kGolden, QStringLiteral("rptSeNpsLciEstimateSummary2"));
}

TEST_F(PlacementReports, TheScreenPrintsOnlyWhatIsSaved)
{
    tvtest::BuiltComponentsScope components;
    // Removes the status row but not the placements, so the first print must be refused although
    // there is data.
    db.connection().execute(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 101"));
    gGlobalParam = placementContext(kMillrace);
    frmSeNpsLci f(gGlobalParam);
    tvtest::CapturedReports captured;
    f.printChoice(false);
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("No records to print")));
    QComboBox* types = f.kindList();
    types->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
    // test emits it itself.
    emit types->activated(0);
    f.cmdRecalculate->click();
    // Leaves an unsaved entry, the reason for the second refusal; Cancel below drops it so that
    // the last print can go through.
    tvtest::retype(f.ctlSeNpsLci_11->numberBox(QStringLiteral("ADA")), QStringLiteral("3"));
    f.printChoice(true);
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    // Both refusals must have captured nothing, which lets the same capture object serve the
    // successful print and its count of one.
    EXPECT_TRUE(captured.runs.empty());
    f.cmdCancel->click();
    f.printChoice(true);
    // ASSERT stops the test here, since front() on an empty list is undefined.
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().model.page.orientation, QPageLayout::Landscape);
    prompts->asked.clear();
}

// The counterpart of the form print, where "SELPA District" must not appear: here the layout of
// SeNpsLciReport has to show it.
TEST_F(PlacementReports, TheCountysPlacementsShowTheirSelpaDistrictAndTheEstimatesTotals)
{
    tvtest::CapturedReports captured;
    const tv::report::PageModel& m = printEstimate(captured, "SeNpsLciReport", 72630);
    ASSERT_GE(m.pageCount(), 1);
    for (const char* text : {"SELPA District", "Total NPS/NPA State Reimbursement", "A-16", "A-5", "NPS"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // The lines go from, and the caption is spelt right.
    for (const char* text : {"A-4", "Toal NPS/NPA State Reimbursement"})
        EXPECT_TRUE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
}
