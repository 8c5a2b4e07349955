/*
 * Checks the revenue report routine against a sample database: which layout a title picks, which
 * rows a query reads, which captions the stages write and what the finished pages show. Small
 * helpers build a PrintRequest for a district, a charter school or the county office. Tests hand
 * it either to one stage, such as revReportQuery or writeDistrictHeader, or to mPrintRevReport,
 * which returns a result text. With a CapturedReports in scope a run is then read back as a
 * PageModel by page and control name, and some models are also compared with a golden. The fixture
 * resets the global parameters around each test, but a setting a test saves has to be removed by
 * that test.
 */
#include "PrintingTestSupport.h"

#include "core/ErrorReport.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "printing/RevReports.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "core/Utilities.h"
#include "platform/VbFormat.h"
#include "shell/frmRevReport.h"

#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace tv::printing;
using namespace tv::report;
using tv::Recordset;

namespace {

// Cedarbrook Joint Unified (72630) of the sample, 2003 P-2.
PrintRequest districtRequest(const QString& title, const QString& key)
{
    PrintRequest r;
    r.reportYear = 2003;
    r.reportPeriod = 2;
    r.countyId = 57;
    r.countyName = "Tallyvane Sample";
    r.leaCode = 72630;
    r.districtId = 72630;
    r.districtName = "Cedarbrook Joint Unified";
    // Zero stands for the district itself: the rows that storedCertificate looks up carry
    // SCHOOL_ID 0 too, and the query test expects that value back in the row.
    r.schoolId = 0;
    r.reportTitle = title;
    // Built once from the title passed in. A test that replaces reportTitle afterwards, as
    // titled() does, keeps the old heading, for example "x Report".
    r.reportHeading = title + " Report";
    r.tableKey = key;
    // The intensive algebra test expects this text on the page as "Fiscal Year:  2003-04", so the
    // leading FY does not reach the page as it stands.
    r.fiscalYearText = "FY 2003-04";
    r.printAtOnce = true;
    return r;
}

// The charter school Riverstone Academy (5730029, charter 602) as the charter list hands it.
PrintRequest charterRequest(const QString& title, const QString& key, int variant = 0)
{
    PrintRequest r = districtRequest(title, key);
    // A charter request names its school in schoolId and leaves both district codes at 0. The
    // in-lieu tax case further down is the exception: it has school 0 and carries the school's
    // code in leaCode.
    r.leaCode = 0;
    r.districtId = 0;
    r.schoolId = 5730029;
    r.districtName = "Riverstone Academy Charter";
    r.reportVariant = variant;
    return r;
}

// An absent control gives a text that names it instead of failing here, so the comparison in the
// calling test shows what was missing. It also keeps absent and empty apart: expecting "" for
// lblCertKey demands that the label is drawn with no text.
QString caption(const PageModel& model, int page, const QString& control)
{
    const DrawnItem* it = model.item(page, control);
    return it ? it->text : QStringLiteral("<missing %1>").arg(control);
}

// The control's text on the first page that draws it.
QString anyPage(const PageModel& model, const QString& control)
{
    // Pages count from 1 up to and including pageCount(). The first hit wins, so a value repeated
    // in later detail rows is not seen, and a model with no pages falls through to the missing
    // text.
    for (int page = 1; page <= model.pageCount(); ++page)
        if (const DrawnItem* it = model.item(page, control))
            return it->text;
    return QStringLiteral("<missing %1>").arg(control);
}

// The context a report dialog opens with for a logon of `group` at `district`, P-2 of 2003.
clsGlobalParam dialogContext(int group, int district)
{
    // County, year and period repeat those of districtRequest, so requests that start in a dialog
    // reach the same sample rows as those built by hand.
    clsGlobalParam g;
    g.CountyID = 57;
    g.CountyName = "Tallyvane Sample";
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    g.LogonUserGroup = group;
    g.DistrictID = district;
    return g;
}

// GoogleTest makes a new fixture object for each TEST_F: the members are constructed first and
// SetUp runs after them, so the tests can drop tables or overwrite rows through their own db
// member.
class RevReportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Runs once for each test, so within one process the registration has to stand being
        // repeated.
        registerRevReports();
        // The handler does nothing, so an abort that goes through it leaves the test process
        // running and the checks after the call still take place.
        tv::setAbortHandler([] {});
        gGlobalParam = clsGlobalParam();
        // This flag is global like gGlobalParam, so it is cleared as well; a value left by another
        // test would otherwise carry over.
        bPreviewShown = false;
    }
    // The reset is done on both sides: SetUp shields this test from earlier ones, and this shields
    // tests of other fixtures that run later in the same process.
    void TearDown() override { gGlobalParam = clsGlobalParam(); }

    // The key of Cedarbrook's P-2 row of a result table, as a report prints it.
    QString storedCertificate(const char* table)
    {
        // The expected number is read from the table and formatted with certificateNumberText, so
        // tests compare the page with the stored key instead of a number written out here. The
        // table name goes into the SQL text because a name cannot be bound as a parameter; callers
        // pass literals. SCHOOL_ID = 0 keeps school rows of the same district out.
        return tv::certificateNumberText(qint32(
            tv::sharedConnection()
                .scalar(QStringLiteral("SELECT CERT_KEY FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                       "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0")
                            .arg(QLatin1String(table)))
                .toLongLong()));
    }

    // Runs the query that revReportQuery builds for this request and layout, with its bound
    // parameters, and prints nothing. This lets a test check the rows apart from layout and
    // drawing. A key that revReportQuery refuses throws through to the caller.
    Recordset rowsOf(const PrintRequest& r, const QString& layout)
    {
        const RevReportQuery q = revReportQuery(r, layout);
        Recordset rows = db.connection().query(q.sql, q.params);
        // An empty set is not moved to a first row. Callers therefore assert recordCount() before
        // they read a value.
        if (rows.recordCount() > 0)
            rows.moveFirst();
        return rows;
    }

    // Members are constructed in this order and destroyed in reverse, so the database exists
    // before the prompt, clock and printer scopes start and is still there when they end.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::FixedReportClock clock;
    tvtest::PdfPrinterScope printer;
};

// The title match ignores case but does not trim. An empty layout can mean two things, and the
// output flag separates them: with false the table key may still choose a layout, with true the
// title was recognised but belongs to another district.
TEST_F(RevReportTest, LayoutIsChosenByTheUpperCasedTitleAsListed)
{
    // The Brimsol title is compared with this saved id: lea 72610 matches and gets its layout, lea
    // 72630 does not. No id is saved for Velloran, so its title gives no layout even though it is
    // still marked as district-only.
    tv::SettingsStore::save("BrimsolDistrictId", "72610");
    struct Case {
        const char* title;
        long lea;
        const char* layout;
        bool districtOnly;
    } cases[] = {
        {"gate calculation", 72630, "rptGateProcess", false},
        {"GATE CALCULATION ", 72630, "", false},  // a trailing blank falls to the key
        {"Class Size Penalty", 72630, "rptClassSizePenalty", false},
        {"(Direct-Funded) Charter School Remedial Program Funding", 0, "rptSuppIns4", false},
        {"ADA Adjustment Worksheet - Track - Revenue Limit", 0, "rptADATrack", false},
        {"Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only", 72610, "rptRevLtAdjBrimsol", true},
        {"Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only", 72630, "", true},
        {"Revenue Limit Adjustments - Federal Impact Aid Calculation - Velloran Only", 72630, "", true},  // no setting
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so the check below fails if the function
        // leaves its output argument untouched.
        bool districtOnly = !c.districtOnly;
        EXPECT_EQ(revReportLayoutForTitle(c.title, c.lea, &districtOnly), QLatin1String(c.layout)) << c.title;
        EXPECT_EQ(districtOnly, c.districtOnly) << c.title;
    }
    // Neither SetUp nor TearDown clears the settings store, so the id is removed here to keep it
    // out of later tests.
    tv::SettingsStore::remove("BrimsolDistrictId");
}

// The saved id is 72610 and the request is for 72630, so the recognised title yields no layout and
// the routine stops there. Its empty answer differs from the text for a key that has no layout,
// which says so in words.
TEST_F(RevReportTest, DistrictOnlyTitleForAnotherDistrictPrintsNothing)
{
    tv::SettingsStore::save("FernhollowDistrictId", "72610");
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(districtRequest("REVENUE LIMIT ADJUSTMENTS - SPECIAL ADJUSTMENT CALCULATION - FERNHOLLOW ONLY",
                                              "SUPPINS")),
              "");
    EXPECT_TRUE(captured.runs.empty());
    tv::SettingsStore::remove("FernhollowDistrictId");
}

// One table key serves several layouts, and the line item names depend on the layout and on the
// kind of request together: rptSuppIns3 reads SI3-02 for the district but CP-02 for the charter
// with variant 4. The lower-case "suppins" shows that the key is matched without regard to case.
TEST_F(RevReportTest, QueryFamiliesReadTheirLineItemNames)
{
    struct Case {
        PrintRequest request;
        const char* layout;
        const char* lineItem2;
        bool charterRow;
    } cases[] = {
        {districtRequest("x", "SUPPINS"), "rptSuppIns1", "SI1-02", false},
        {districtRequest("x", "suppins"), "rptSuppIns2", "SI2-02", false},
        {districtRequest("x", "SUPPINS"), "rptSuppIns3", "SI3-02", false},
        {districtRequest("x", "SUPPINS"), "rptSuppIns4", "SI4-02", false},
        {charterRequest("x", "SUPPINS", 4), "rptChartSuppIns1", "CI-02", true},
        {charterRequest("x", "SUPPINS", 4), "rptChartSuppIns", "CC-02", true},
        {charterRequest("x", "SUPPINS", 4), "rptSuppIns3", "CP-02", true},
        {charterRequest("x", "SUPPINS", 4), "rptSuppIns4", "CR-02", true},
    };
    for (const Case& c : cases) {
        const RevReportQuery q = revReportQuery(c.request, c.layout);
        EXPECT_EQ(q.charterRow, c.charterRow) << c.layout;
        Recordset rows = rowsOf(c.request, c.layout);
        // ASSERT rather than EXPECT, because the next two lines read the current row and there is
        // none in an empty set.
        ASSERT_EQ(rows.recordCount(), 1) << c.layout << " variant " << c.request.reportVariant;
        EXPECT_EQ(rows.value("lineItem2").toString(), QLatin1String(c.lineItem2)) << c.layout;
        // A count of one would not reveal a row of the wrong school. The district requests expect
        // 0 here and the charter requests 5730029.
        EXPECT_EQ(rows.value("SCHOOL_ID").toLongLong(), c.request.schoolId) << c.layout;
    }
}

TEST_F(RevReportTest, AllowanceRowsComeInDescendingTypeAndPenaltiesIgnoreTheSchool)
{
    Recordset nshs = rowsOf(districtRequest("x", "BRLSDNSHS"), "rptBrlSdNshs");
    ASSERT_EQ(nshs.recordCount(), 2);  // the P-1 row of the district stays out
    QList<int> types;
    for (nshs.moveFirst(); !nshs.eof(); nshs.moveNext())
        types << nshs.value("type").toInt();
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    // The order matters as well as the content, since types is filled in the order the query
    // returns the rows.
    EXPECT_EQ(types, (QList<int>{2, 1}));

    PrintRequest penalty = districtRequest("Class Size Penalty", "G48ClsPenalty");
    // A school id is set on a district request on purpose: if the query filtered by it, the
    // district's row would not be found.
    penalty.schoolId = 5730045;
    Recordset rows = rowsOf(penalty, "rptClassSizePenalty");
    ASSERT_EQ(rows.recordCount(), 1);
    // The parts add up to 20858.2, the figure the golden page test finds on the last page as
    // 20,858.20 for the same district without a school.
    EXPECT_DOUBLE_EQ(rows.value("CLASSSIZEPENALTY").toDouble(), 11377.2 + 9481.0);
    EXPECT_EQ(rows.value("lineItem35").toString(), "CSP-35");
}

// The same refusal seen at two levels: revReportQuery throws a ReportError, while mPrintRevReport
// turns it into one prompt and an empty result. The first key names a table that does exist, so
// being present in the database is not enough to be accepted.
TEST_F(RevReportTest, KeyThatIsNoResultTableIsRefusedAndRunsNothing)
{
    EXPECT_THROW(revReportQuery(districtRequest("x", "qor_leas"), "rptClassSizePenalty"), ReportError);
    EXPECT_FALSE(isRevResultTable("LEA_FORMS_STATUS"));
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(districtRequest("Class Size Penalty", "qor_leas; drop table qor_leas")), "");
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.contains("not a result table")) << prompts->asked[0].text.toStdString();
    EXPECT_TRUE(captured.runs.empty());
    // The key above also held a second SQL statement after a semicolon. The table being there
    // afterwards shows that this text was not executed.
    EXPECT_TRUE(db.connection().tableExists("qor_leas"));

    EXPECT_TRUE(captured.runs.empty());
    // A key with no layout of its own says so in the result, for the run's log.
    EXPECT_EQ(mPrintRevReport(districtRequest("Some Listed Report", "DistMeals")),
              "Some Listed Report: no printed layout in this program");
    // Still the single prompt from the refused key: a key without a layout is answered in the
    // result text and asks nothing.
    EXPECT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(RevReportTest, AdaSummaryColumnsMatchHandComputedValues)
{
    const AdaSummaryQuery coe = BuildAdaSummaryQuery("adacoe");
    EXPECT_TRUE(coe.known);
    EXPECT_TRUE(coe.totals.startsWith("(AKinderADA+AG1to3ADA+AG4to6ADA+AG7to8ADA+AG9to12ADA) as ATOT, "));
    const AdaSummaryQuery csba = BuildAdaSummaryQuery("ADACSBA");
    EXPECT_TRUE(csba.known);
    // Known and empty are separate answers. ADACSBA is recognised but has nothing to compute, so
    // both texts are empty, whereas DISTREVLT below is not recognised at all.
    EXPECT_TRUE(csba.totals.isEmpty() && csba.ratios.isEmpty());
    EXPECT_FALSE(BuildAdaSummaryQuery("DISTREVLT").known);

    // Track C of the sample charter is empty; give it zero A columns so that DTOT2 divides by 0.
    db.connection().execute("UPDATE ADATrackRL SET AKinderADA2 = 0, AG1to3ADA2 = 0, AG4to6ADA2 = 0, AG7to8ADA2 = 0, "
                            "AG9to12ADA2 = 0, BKinderADA2 = 0, BG1to3ADA2 = 0, BG4to6ADA2 = 0, BG7to8ADA2 = 0, BG9to12ADA2 = 0");
    // The row gives ATOT 88.75 and BTOT 71, and DTOT is their ratio, 71 / 88.75 = 0.8. Track 2 was
    // zeroed above, so its ratio divides by zero and the query has to answer 0 for DTOT2 instead
    // of failing or giving no number.
    Recordset rows = rowsOf(charterRequest("x", "ADATRACKRL"), "rptADATrack");
    ASSERT_EQ(rows.recordCount(), 1);
    EXPECT_DOUBLE_EQ(rows.value("ATOT").toDouble(), 88.75);
    EXPECT_DOUBLE_EQ(rows.value("BTOT").toDouble(), 71.0);
    EXPECT_DOUBLE_EQ(rows.value("DTOT").toDouble(), 0.8);
    EXPECT_DOUBLE_EQ(rows.value("ATOT1").toDouble(), 44.375);
    // Compared with a tolerance because 43.4875 has no exact binary form, unlike 88.75, 71 and
    // 44.375 above.
    EXPECT_NEAR(rows.value("GTOT1").toDouble(), 43.4875, 1e-9);
    EXPECT_DOUBLE_EQ(rows.value("DTOT2").toDouble(), 0.0);
    EXPECT_TRUE(rows.value("DTOT3").isValid());
    // The computed columns come before the stored ones: thirty for a track table.
    const int stored = db.connection().columns("ADATrackRL").size();
    // The difference counts the computed columns alone, so the check holds when stored columns are
    // added to the table. Ratios lead and totals follow: DTOT is field 0 and ATOT is field 5.
    EXPECT_EQ(rows.fields().size() - stored, 30);
    EXPECT_EQ(rows.fields().at(0).name.toUpper(), "DTOT");  // the ratios over the totals' subquery
    EXPECT_EQ(rows.fields().at(5).name.toUpper(), "ATOT");
}

TEST_F(RevReportTest, AllowanceTotalsCaptions)
{
    // For 72630 the parts add up, 900 + 1,200 = 2,100 in GT, but the total follows GTC with 2,450.
    // For 72620 the three figures are all 1,200, so only the second case shows which one the total
    // takes.
    struct Case {
        long district;
        const char* pyElemAda;
        const char* fet;
        const char* fht;
        const char* gt;
        const char* gtc;
        const char* total;
    } cases[] = {
        {72620, "0.00", "0", "1,200", "1,200", "1,200", "1,200"},  // high-school rows only, equal years
        {72630, "85.00", "900", "1,200", "2,100", "2,450", "2,450"},
    };
    for (const Case& c : cases) {
        // A new report for each case, since SetNshsAllowanceTotals writes its captions into the
        // report it is given. The captions are read straight from section Sect65 without laying
        // out a page.
        auto report = GetReport("BRLSDNSHS");
        ASSERT_TRUE(report);
        SetNshsAllowanceTotals(*report, c.district, 2003, 2);
        auto at = [&](const char* name) { return report->control("Sect65", name).caption; };
        EXPECT_EQ(at("lblPyElemADA"), c.pyElemAda) << c.district;
        EXPECT_EQ(at("FET"), c.fet) << c.district;
        EXPECT_EQ(at("FHT"), c.fht) << c.district;
        EXPECT_EQ(at("GT"), c.gt) << c.district;
        EXPECT_EQ(at("GTC"), c.gtc) << c.district;
        EXPECT_EQ(at("TRTotal"), c.total) << c.district;
        EXPECT_EQ(at("lblDataId1"), "NS-07");
        EXPECT_EQ(at("lblDataId6"), "NS-12");
    }
}

TEST_F(RevReportTest, RevenueLimitAdaTotalsCountANullColumnAsZero)
{
    // The fault: a Null ADA column made the whole stage fail.
    Report report("rptBrlSdRlada");
    Section& s = report.addSection(SectionKind::Detail, "Section3", 300);
    for (const char* name : {"LABEL21", "LABEL42", "LABEL22", "LABEL23", "LABEL45"})
        s.addLabel(name, {0, 0, 100, 100}, "");
    Recordset rows = db.connection().query("select * from BrlSdRlada where school_district_id = 72630");
    rows.moveFirst();
    // Guards the precondition: if the sample row had a value in this column, the totals below
    // would prove nothing about Null.
    ASSERT_TRUE(rows.value("ExtAnnNonPubADA").isNull());
    SetRlAdaTotals(report, rows);
    EXPECT_EQ(report.control("Section3", "LABEL21").caption, "23.00");
    EXPECT_EQ(report.control("Section3", "LABEL42").caption, "2,423.50");
    // The captions build on each other: LABEL42 plus LABEL22 gives LABEL23, 2,423.50 + 152.65 =
    // 2,576.15, and LABEL45 is 10.00 above that.
    EXPECT_EQ(report.control("Section3", "LABEL22").caption, "152.65");
    EXPECT_EQ(report.control("Section3", "LABEL23").caption, "2,576.15");
    EXPECT_EQ(report.control("Section3", "LABEL45").caption, "2,586.15");
}

TEST_F(RevReportTest, HeaderCaptionStages)
{
    // GetReport takes a table key and returns null when no layout is registered under it, while
    // CreateReport takes the layout's own name. SUPPINS has several layouts, so the key alone
    // cannot choose one.
    auto report = GetReport("SUPPINS");  // no layout of its own under the key
    EXPECT_FALSE(report);
    auto layout = CreateReport("rptSuppIns3");
    ASSERT_TRUE(layout);
    PrintRequest r = districtRequest("x", "CS_BA");
    // A one-digit county shows the padding: 1 is printed as "01".
    r.countyId = 1;
    // A marker text, so that a label left alone can be told from one that was written.
    layout->control("Section1", "lblDistrictID").setCaption("layout");
    writeDistrictHeader(*layout, r, "CS_BA", {"Cedarbrook Joint Unified", 72630, 0});
    EXPECT_EQ(layout->control("Section1", "lblCountyID").caption, "01");
    EXPECT_EQ(layout->control("Section1", "lblCountyName").caption, "County: Tallyvane Sample");
    EXPECT_EQ(layout->control("Section1", "lblDistrictName").caption, "District: Cedarbrook Joint Unified");
    EXPECT_EQ(layout->control("Section1", "lblDistrictID").caption, "layout");  // the exemption keeps case
    r.tableKey = "cs_ba";
    // The upper-case key passed as an argument is the same in both calls and only r.tableKey
    // differs. The exemption for the district id therefore has to look at the request's own
    // spelling: "CS_BA" keeps the marker, "cs_ba" gets 72630.
    writeDistrictHeader(*layout, r, "CS_BA", {"Cedarbrook Joint Unified", 72630, 0});
    EXPECT_EQ(layout->control("Section1", "lblDistrictID").caption, "72630");

    // Charter number 12 of an open charter school, in the detail band.
    db.connection().execute("UPDATE qor_leas SET CHARTER_NO = 12 WHERE SCHOOL_ID = 5730029");
    writeCharterNumber(*layout, districtRequest("x", "CATBLKFUND"), "CATBLKFUND", {"", 72610, 5730029});
    EXPECT_EQ(layout->control("Section3", "lblCharterNumber").caption, "0012");
    // Cleared first, because the 0012 of the call before would otherwise remain and hide whether
    // the district call wrote anything.
    layout->control("Section3", "lblCharterNumber").setCaption("");
    writeCharterNumber(*layout, districtRequest("x", "SUPPINS"), "SUPPINS", {"", 72630, 0});  // a district
    EXPECT_EQ(layout->control("Section3", "lblCharterNumber").caption, "");
    // The county-program ADA keys write it in Section4, which this layout does not have.
    EXPECT_THROW(writeCharterNumber(*layout, districtRequest("x", "ADASCICS"), "ADASCICS", {"", 72610, 5730029}), ReportError);
}

TEST_F(RevReportTest, HighRiskYouthRatesComeFromTheReportYear)
{
    // The fault: the first row of the parameter table gave the rates, whatever its year.
    auto& c = db.connection();
    // The table is emptied and the 2002 row goes in first, so a query that took the first row
    // regardless of year would print nines in the captions below.
    c.execute("DELETE FROM Param");
    c.execute("INSERT INTO Param (FISCAL_YEAR, HRiskAcaPerHrFT, HRiskNonAcaPerHrFT, HRiskEnrCapFT, HRiskAcaPerHrTY, "
              "HRiskNonAcaPerHrTY, HRiskEnrCapTY) VALUES (2002, 9, 9, 9999, 9, 9, 9999)");
    c.execute("INSERT INTO Param (FISCAL_YEAR, HRiskAcaPerHrFT, HRiskNonAcaPerHrFT, HRiskEnrCapFT, HRiskAcaPerHrTY, "
              "HRiskNonAcaPerHrTY, HRiskEnrCapTY) VALUES (2003, 5.5, 3.25, 25000, 6, 4, 18000.4)");
    Report report("rptHighRiskYouthBP");
    Section& s = report.addSection(SectionKind::Detail, "Section3", 300);
    for (const char* name : {"LabelA3", "LabelA7", "LabelA11", "LabelB3", "LabelB7", "LabelB11"})
        s.addLabel(name, {0, 0, 100, 100}, "placeholder");
    writeHighRiskYouth(report, districtRequest("x", "HIGHRISKYOUTHBP"));
    // Rates appear without padding zeros, 5.5 as $5.5 and 3.25 as $3.25. The caps are grouped and
    // rounded to whole dollars, so 18000.4 becomes $18,000.
    EXPECT_EQ(report.control("Section3", "LabelA3").caption, "Funding for Supplemental Academic Hours (A-2 * $5.5)");
    EXPECT_EQ(report.control("Section3", "LabelA7").caption, "Funding for Non-academic Supervised Activity Hours (A-6 * $3.25)");
    EXPECT_EQ(report.control("Section3", "LabelA11").caption, "Program Cap (A-11 * $25,000)");
    EXPECT_EQ(report.control("Section3", "LabelB11").caption, "Program Cap (B-11 * $18,000)");
}

TEST_F(RevReportTest, ZeroSingleTrackFactorHasNothingToPrint)
{
    auto& c = db.connection();
    // Has no WHERE clause, so the factor is 0 in every row and the answer does not depend on which
    // charter is asked for.
    c.execute("UPDATE WsCsBg SET SinglePenaltyFactor = 0");
    tvtest::CapturedReports captured;
    // Built in a lambda that is called at once, so the adjusted request can be const and serve
    // both prints unchanged. Only the stored factor differs between them.
    const PrintRequest r = [] {
        PrintRequest r = charterRequest("Charter School Block Grant Funding Unified - Single Track Adjustment", "WsCsBg");
        r.schoolId = 5730011;  // Bright Meadow, the unified block-grant charter of Cedarbrook
        return r;
    }();
    // The charter's row still exists, but a factor of 0 counts as nothing to print: the routine
    // answers with this text and no report is run.
    EXPECT_EQ(mPrintRevReport(r), "No Records to Print");
    EXPECT_TRUE(captured.runs.empty());

    c.execute("UPDATE WsCsBg SET SinglePenaltyFactor = 0.25, TotTax = 100, TotStAid = 200");
    EXPECT_EQ(mPrintRevReport(r), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    // Refers to an element inside captured.runs, so it is taken after the last print; a further
    // run could move the elements.
    const PageModel& m = captured.runs[0].model;
    EXPECT_EQ(caption(m, 1, "txtActinLieuPropTax"), "100.00");  // rebound to TotTax
    EXPECT_EQ(caption(m, 1, "txtTotStAidBG"), "200.00");
    EXPECT_EQ(caption(m, 1, "lblDistrictName"), "District: Cedarbrook Joint Unified");  // the charter's own district
    EXPECT_EQ(caption(m, 1, "lblDistrictID"), "72630");
    EXPECT_EQ(caption(m, 1, "lblCharterNumber"), "0601");
}

TEST_F(RevReportTest, FailedStepNeverReportsPrinted)
{
    // The fault: Ignore in the error box went on and the request could still answer "Report Printed".
    db.connection().execute("DROP TABLE HighRiskYouthBP");
    // Queued before the call because the prompt is answered while mPrintRevReport is still
    // running.
    prompts->queue(tv::PromptButton::Ignore);
    tvtest::CapturedReports captured;
    // Title and key do different work: the title picks the class size layout and the key names the
    // table to read. HIGHRISKYOUTHBP is an accepted result table, so the request passes the key
    // check and fails only when the dropped table is queried.
    const QString result = mPrintRevReport(districtRequest("Class Size Penalty", "HIGHRISKYOUTHBP"));
    EXPECT_TRUE(result.startsWith("Print Failed: ")) << result.toStdString();
    // Case is ignored since the message may carry the key as written in the request or the table's
    // own spelling.
    EXPECT_TRUE(result.contains("HighRiskYouthBP", Qt::CaseInsensitive)) << result.toStdString();
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(RevReportTest, IntensiveAlgebraReportPrintsItsLinesAndCertificate)
{
    tvtest::CapturedReports captured;
    QString logged;
    // The key is given in mixed case and the title in its listed form. SI1-21 further down shows
    // that this title leads to rptSuppIns1, whose district line names begin with SI1.
    PrintRequest r = districtRequest("School District Intensive Algebra Program Funding", "SuppIns");
    // The routine is called by name here, so its answer comes back through this pointer. The
    // string has to outlive the call, while the return value of callPrintRoutine is only checked
    // for truth.
    r.resultText = &logged;
    ASSERT_TRUE(callPrintRoutine("mPrintRevReport", r));
    EXPECT_EQ(logged, "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs[0].model;
    EXPECT_EQ(m.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(caption(m, 1, "lblCertKey"), "Certificate Number: " + storedCertificate("SuppIns"));
    EXPECT_EQ(caption(m, 1, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(caption(m, 1, "lblperiod"), "P-2");
    EXPECT_EQ(caption(m, 1, "lblformname"), "School District Intensive Algebra Program Funding Report");
    EXPECT_EQ(caption(m, 1, "txtTotCoreFundAdjD"), "20,797.56");
    EXPECT_EQ(caption(m, 1, "txtLineItem21"), "SI1-21");
    // Each doubled backslash is one character in the caption, which joins title, year, period,
    // county and district. The dialog test finds the same pattern in the preview's window title.
    EXPECT_EQ(m.caption, "School District Intensive Algebra Program Funding \\ 2003 \\ 2 \\ Tallyvane Sample \\ Cedarbrook Joint Unified");
    EXPECT_EQ(m.windowSize, QSize(740, 520));
    // Compares the whole model with the stored golden. The fixture's fixed report clock keeps a
    // printed date from changing the result from one day to the next.
    tvtest::expectGolden(m, "rev_supp_ins1");
}

TEST_F(RevReportTest, GoldenPagesOfPenaltyTrackAndAllowanceReports)
{
    tvtest::CapturedReports captured;
    // The text after the operator is evaluated only when the check fails, and the empty test is
    // needed because asked[0] does not exist when no prompt came up.
    EXPECT_EQ(mPrintRevReport(districtRequest("Class Size Penalty", "G48ClsPenalty")), "Report Printed")
        << (prompts->asked.isEmpty() ? std::string() : prompts->asked[0].text.toStdString());
    EXPECT_EQ(mPrintRevReport(charterRequest("ADA Adjustment Worksheet - Track - Revenue Limit", "ADATrackRL")), "Report Printed");
    EXPECT_EQ(mPrintRevReport(districtRequest("School District Necessary Small School Allowance", "BrlSdNshs")), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 3u);
    const PageModel& penalty = captured.runs[0].model;
    // The total is read from the last page, since the number of detail lines decides how many
    // pages come before it.
    EXPECT_EQ(caption(penalty, penalty.pageCount(), "txtCLASSSIZEPENALTY"), "20,858.20");
    EXPECT_EQ(caption(penalty, 1, "lblCertKey"), "");  // this report prints no certificate number
    const PageModel& track = captured.runs[1].model;
    // The ratio 0.8 that the column test computes from 71 / 88.75 is printed with three decimals.
    EXPECT_EQ(caption(track, 1, "txtDTot"), "0.800");
    EXPECT_EQ(caption(track, 1, "lblCharterNumber"), "0602");
    const PageModel& nshs = captured.runs[2].model;
    // The same 2,450 that AllowanceTotalsCaptions expects for district 72630, here after the whole
    // routine has run.
    EXPECT_EQ(caption(nshs, nshs.pageCount(), "TRTotal"), "2,450");
    tvtest::expectGolden(penalty, "rev_class_size_penalty");
    tvtest::expectGolden(track, "rev_ada_track");
    tvtest::expectGolden(nshs, "rev_brl_sd_nshs");
}

TEST_F(RevReportTest, BasicAidCalculationPrintsGroupedInLandscapeWithItsDataId)
{
    tvtest::CapturedReports captured;
    const PrintRequest r = districtRequest("Basic Aid Supplemental Charter School Calculation", "BasicAidSupplementCalculation");
    EXPECT_EQ(mPrintRevReport(r), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs[0].model;
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    EXPECT_EQ(caption(m, 1, "txtConstantFactor"), "0.70000");
    // The total and the data id stand on the last page. The basic aid supplemental funding report
    // shows the same 48,747.16 in EachTitledLayoutPrintsItsSampleRow.
    EXPECT_EQ(caption(m, m.pageCount(), "txtTotalRevenue"), "48,747.16");
    EXPECT_EQ(caption(m, m.pageCount(), "lblDataID"), "BAS-01");
    EXPECT_EQ(caption(m, 1, "lblCertKey"), "");
    tvtest::expectGolden(m, "rev_basic_aid_calculation");
}

// The sample district's own dialog: a preview of one report, then a print of two.
TEST_F(RevReportTest, DistrictDialogPreviewsAndPrintsThroughTheRoutine)
{
    clsGlobalParam g = dialogContext(3, 72630);
    QStringList logs;
    // The former handler is kept so it can be put back. The replacement holds a reference to the
    // local logs, so it must not stay installed after this function ends.
    const auto previous = tv::setTransferStatusHandler([&](const QString& log) { logs << log; });
    tvtest::CapturedReports captured;
    frmRevReport dialog(g, "mnu_DstLimits");
    // Sets the state of each item both ways, so a second call also clears the choice of the first
    // and the print below gets exactly its two titles.
    auto select = [&](const QStringList& titles) {
        for (int i = 0; i < dialog.lstPrograms->count(); ++i)
            dialog.lstPrograms->item(i)->setSelected(titles.contains(dialog.lstPrograms->item(i)->text()));
    };
    ASSERT_GE(dialog.lstleas->count(), 1);
    dialog.lstleas->item(0)->setSelected(true);

    QString title;
    // Queued before the click that opens the preview. The callback notes the window title while
    // the dialog exists, then closes it as rejected.
    prompts->queueDialog([&](QDialog& preview) {
        title = preview.windowTitle();
        return int(QDialog::Rejected);
    });
    select({"Class Size Penalty"});
    dialog.cmdPrintPreview->click();
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs[0].kind, ReportOutput::Kind::Preview);
    EXPECT_EQ(caption(captured.runs[0].model, 1, "txtLineItem1"), "CSP-01");
    EXPECT_EQ(title, "Class Size Penalty \\ 2003 \\ 2 \\ Tallyvane Sample \\ Cedarbrook Joint Unified");

    select({"Class Size Penalty", "School District Necessary Small School Allowance"});
    dialog.cmdPrint->click();
    // Put back before the checks that follow, because a failing ASSERT would leave the function at
    // once.
    tv::setTransferStatusHandler(previous);
    // Two reports from one click give a single status text, with a section for each title and a
    // line for the LEA under it.
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains("\r\nClass Size Penalty\r\n\tLEA - 72630\t\tReport Printed\r\n")) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].contains("\r\nSchool District Necessary Small School Allowance\r\n\tLEA - 72630\t\tReport Printed\r\n"))
        << logs[0].toStdString();
    // One preview and two prints: captured has been in scope since before the first click and
    // collects both kinds.
    EXPECT_EQ(captured.runs.size(), 3u);
}

// The fault: the catalogue of the sample had no rows for the two revenue limit track reports: no
// dialog listed them, although their result rows were there.
TEST_F(RevReportTest, CharterDialogListsAndPrintsTheRevenueLimitTrackReports)
{
    clsGlobalParam g = dialogContext(2, 10577);
    QStringList logs;
    const auto previous = tv::setTransferStatusHandler([&](const QString& log) { logs << log; });
    tvtest::CapturedReports captured;
    frmRevReport dialog(g, "mnu_CharterLmt");
    const QStringList titles{"Charter School Funding - Revenue Limit - Track",
                             "Charter School Categorical Funding - Revenue Limit - Track"};
    QStringList listed;
    for (int i = 0; i < dialog.lstPrograms->count(); ++i) {
        QListWidgetItem* item = dialog.lstPrograms->item(i);
        listed << item->text();
        item->setSelected(titles.contains(item->text()));
    }
    for (const QString& title : titles)
        EXPECT_TRUE(listed.contains(title)) << title.toStdString();
    bool found = false;
    for (int i = 0; i < dialog.lstleas->count(); ++i) {
        QListWidgetItem* item = dialog.lstleas->item(i);
        item->setSelected(item->text().startsWith("5730011"));  // Bright Meadow, whose track rows the sample holds
        // Reads the selection back instead of trusting the text match, so found is true only if
        // the list accepted the selection.
        found = found || item->isSelected();
    }
    // Without a selected charter the click would have nothing to print, and the later failures
    // would not point at the cause.
    ASSERT_TRUE(found);
    dialog.cmdPrint->click();
    tv::setTransferStatusHandler(previous);
    ASSERT_EQ(logs.size(), 1);
    for (const QString& title : titles)
        EXPECT_TRUE(logs[0].contains("\r\n" + title + "\r\n\tLEA - 5730011\t\tReport Printed\r\n")) << logs[0].toStdString();
    ASSERT_EQ(captured.runs.size(), 2u);
    // The categorical report runs first although it stands second in titles. That list serves only
    // to look titles up and does not set the order of the runs.
    EXPECT_EQ(anyPage(captured.runs[0].model, "lblformname"), "Charter School Categorical Funding - Revenue Limit - Track");
    EXPECT_EQ(anyPage(captured.runs[1].model, "lblformname"), "Charter School Funding - Revenue Limit - Track");
}

TEST_F(RevReportTest, EveryLayoutBuildsWithTheControlsTheRoutineWrites)
{
    // A layout that repeated a control name, or lacked one the routine writes, failed only at print time.
    for (const char* name : {"rptPers", "rptSuppIns1", "rptSuppIns2", "rptSuppIns3", "rptSuppIns4", "rptCtySuppIns1",
                             "rptCtySuppIns2", "rptCtySuppInsMbCourt", "rptGateProcess", "rptRevLtAdj", "rptRevLtAdjBrimsol",
                             "rptRevLtAdjFernhollow", "rptRevLtAdjVelloran", "rptClassSizePenalty",
                             "rptBasicAidSupplementFunding", "rptSingleTrackAdj", "rptChartSuppIns", "rptChartSuppIns1",
                             "rptBlkFundTrack", "rptCatBlkFundTrack", "rptADATrack", "rptBrlSdNshs",
                             "rptBasicAidSupplementCalculation", "rptTrackPenalty", "rptADACsBa", "rptHandicappedRocpProcess",
                             "rptBrlSdRlada", "rptHighRiskYouthBP"}) {
        std::unique_ptr<Report> report;
        // Two kinds of failure are kept apart: CreateReport may throw, or return null. Both end
        // the test, because the checks below dereference the report.
        ASSERT_NO_THROW(report = CreateReport(name)) << name;
        ASSERT_TRUE(report) << name;
        // control() throws for a name the section does not have, so calling it without using the
        // result is the presence check. findSection returns null instead, hence the different form
        // for Sect65.
        for (const char* control : {"lblformname", "LBLFISCALYEAR", "LBLPERIOD", "lblCertKey", "lblDistrictName", "lblCountyID",
                                    "lblCountyName", "lblDistrictID"})
            EXPECT_NO_THROW(report->control("Section1", control)) << name << " " << control;
        EXPECT_NO_THROW(report->control("Sec45", "label4")) << name;
        EXPECT_NO_THROW(report->control("Sec45", "lblVersion")) << name;
        EXPECT_NE(report->findSection("Sect65"), nullptr) << name;
    }
    for (const char* name : {"rptChartSuppIns", "rptChartSuppIns1", "rptSuppIns3", "rptSuppIns4"})
        for (const char* control : {"lblSName", "txtSid", "txtSName", "lblCharterNumber"})
            EXPECT_NO_THROW(CreateReport(name)->control("Section3", control)) << name << " " << control;
    EXPECT_NO_THROW(CreateReport("rptSuppIns3")->control("Section3", "Label10"));
    for (const char* name : {"rptSingleTrackAdj"})
        for (const char* control : {"txtActinLieuPropTax", "txtTotStAidBG"})
            EXPECT_NO_THROW(CreateReport(name)->control("Section3", control)) << name << " " << control;
    // The labels that SetRlAdaTotals writes, checked here in the real layout. The Null test adds
    // the same names to a report made by hand, so a renamed label has to change in both.
    for (const char* control : {"LABEL21", "LABEL42", "LABEL22", "LABEL23", "LABEL45"})
        EXPECT_NO_THROW(CreateReport("rptBrlSdRlada")->control("Section3", control)) << control;
    // Likewise the labels expected by the high risk youth tests, which writeHighRiskYouth fills
    // with the rates.
    for (const char* control : {"LabelA3", "LabelA7", "LabelA11", "LabelB3", "LabelB7", "LabelB11"})
        EXPECT_NO_THROW(CreateReport("rptHighRiskYouthBP")->control("Section3", control)) << control;
}

TEST_F(RevReportTest, Ab602HeaderNamesTheSelpaAndItsCode)
{
    // Only the first two characters of the region end up in the code: 0701 is printed as 07.
    db.connection().execute("UPDATE qor_leas SET SELPA_DISTRICTREGION = '0701' WHERE SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0");
    Report report("rptAB602");
    Section& s = report.addSection(SectionKind::PageHeader, "Section1", 300);
    for (const char* name : {"lblDistrictName", "lblSelpaName", "lblSelpaCode", "lblCountyID", "lblCountyName", "lblDistrictID"})
        s.addLabel(name, {0, 0, 100, 100}, "layout");
    writeDistrictHeader(report, districtRequest("AB 602", "AB602"), "AB602", {"Cedarbrook Joint Unified", 72630, 0});
    EXPECT_EQ(s.control("lblSelpaCode").caption, "SELPA Code : 07");
    EXPECT_EQ(s.control("lblSelpaName").caption, "SELPA Name : Tallyvane Sample SELPA");
    // For AB602 the district label takes the SELPA's name, not the district name handed in with
    // the call.
    EXPECT_EQ(s.control("lblDistrictName").caption, "District : Tallyvane Sample SELPA");
    // No LEA row: the three labels keep the layout's captions.
    for (const char* name : {"lblDistrictName", "lblSelpaName", "lblSelpaCode"})
        s.control(name).setCaption("layout");
    // District 99999 has no row to find the SELPA through, so the marker texts set just above have
    // to survive the call.
    writeDistrictHeader(report, districtRequest("AB 602", "AB602"), "AB602", {"", 99999, 0});
    EXPECT_EQ(s.control("lblSelpaCode").caption, "layout");
    EXPECT_EQ(s.control("lblDistrictName").caption, "layout");
}

// ---- the result tables of the sample county: rows and captions each family hands its report ----

// The county office of the sample (10577) as the county list hands it.
PrintRequest countyRequest(const QString& title, const QString& key)
{
    PrintRequest r = districtRequest(title, key);
    // Both codes move to the county office together, while schoolId stays 0 from districtRequest.
    r.leaCode = 10577;
    r.districtId = 10577;
    r.districtName = "Tallyvane Sample County Office of Education";
    return r;
}

// The title "x" is enough where the layout is passed to the query directly. Tests that print put a
// listed title in its place, since the title takes part in choosing the layout.
PrintRequest charterOf(long school, const QString& key)
{
    PrintRequest r = charterRequest("x", key);
    r.schoolId = school;
    return r;
}

TEST_F(RevReportTest, ResultTableFamiliesReadTheSampleRows)
{
    PrintRequest inLieu = charterOf(0, "INLIEUPROPTAX");
    inLieu.leaCode = 5730037;  // the charter list's code, read as the school
    PrintRequest otherCounty = districtRequest("x", "SeNpsLciEstimateReport");
    otherCounty.countyId = 99;  // the estimates ignore the county
    PrintRequest schoolOfDistrict = districtRequest("x", "BrlSdNschs");
    schoolOfDistrict.schoolId = 5730045;  // the district filter ignores the school
    struct Case {
        PrintRequest request;
        const char* layout;
        int rows;
        const char* column;  // a column of one of the rows, and its text there
        const char* value;
        // A school id alone does not decide this flag. schoolOfDistrict has one beside its
        // district code and expects false, and inLieu has only a leaCode and expects false too.
        bool charterRow;
    } cases[] = {
        {districtRequest("x", "RevLtAdj"), "rptRevLtAdj", 1, "lineItem5", "RL-05", false},
        {districtRequest("x", "PersSfty"), "rptPers", 1, "lineItem13", "PR-13", false},
        {districtRequest("x", "GateProcess"), "rptGateProcess", 1, "AdjustDistFunding", "20169.35", false},
        {countyRequest("x", "GateProcess"), "rptGateProcess", 1, "lineItem12", "GT-12", false},
        {districtRequest("x", "HandicappedRocpProcess"), "rptHandicappedRocpProcess", 1, "HRocpTot", "14040", false},
        {districtRequest("x", "BasicAidSupplementFunding"), "rptBasicAidSupplementFunding", 1, "lineItem8", "BF-08", false},
        {districtRequest("x", "HighRiskYouthBP"), "rptHighRiskYouthBP", 1, "lineItem26", "HY-26", false},
        {countyRequest("x", "CtySuppIns"), "rptCtySuppIns1", 1, "lineItem22", "C1-22", false},
        {countyRequest("x", "CtySuppIns"), "rptCtySuppIns2", 1, "lineItem5", "C2-05", false},
        {countyRequest("x", "CtySuppIns"), "rptCtySuppInsMbCourt", 1, "lineItem21", "CM-21", false},
        {schoolOfDistrict, "rptBrlSdNschs", 1, "school_name", "Lantern Continuation High", false},
        {districtRequest("x", "RocpAll"), "rptRocpAll", 1, "ROPNAME", "Cedar Valley Joint ROP", false},
        {districtRequest("x", "RocpAllSmall"), "rptRocpAllSmall", 1, "lineItem4", "RS-04", false},
        {districtRequest("x", "RocpAllSmallSchl"), "rptRocpAllSmallSchl", 1, "ROPSCHOOL", "Lantern Continuation High", false},
        {districtRequest("x", "SchA"), "rptSchA", 2, "ROPDISTNAME", "Cedarbrook Joint Unified", false},
        {charterOf(5730029, "BlkFundEHS"), "rptBlkFundEhs", 1, "lineItem18", "BLKS-18", true},
        {charterOf(5730037, "BlkFund"), "rptBlkFund", 1, "TotG9to12", "163579.5", true},
        {charterOf(5730011, "WsCsBg"), "rptWsCsBg", 1, "GKto3NR", "8", true},
        {charterOf(5730011, "CatBlkFund"), "rptCatBlkFund", 1, "lineItem1", "CTD-01", true},
        {charterOf(5730029, "CatBlkFundEhs"), "rptCatBlkFund", 1, "GKto3", "73.25", true},
        {charterOf(5730037, "CatBlkFundCoe"), "rptCatBlkFund", 1, "StTotCatBlkFund", "6688.5", true},
        {charterOf(5730029, "BlockGrantEHSTrack"), "rptBlkFundTrack", 1, "GrandTrackTax", "19.32", true},
        {charterOf(5730029, "CatBlkFundEhsTrack"), "rptCatBlkFundTrack", 1, "TrackB175Adj", "0", true},
        {charterOf(5730029, "ADAPenaltyFactorEHS"), "rptTrackPenalty", 1, "APenalty", "0.0184", true},
        {charterOf(5730011, "ADAPenaltyFactorBGU"), "rptTrackPenalty", 1, "SinglePenaltyFactor", "0.02", true},
        {charterOf(5730037, "ADABGCoeAllocation"), "rptADABGCoeAllocation", 2, "school_name", "Tallyvane County Community Charter", true},
        {charterOf(5730029, "AdaCsBa"), "rptADACsBa", 1, "Res_School_District_Name", "Cedarbrook Joint Unified", true},
        {charterOf(5730037, "ADAScics"), "rptADASciCs", 6, "AdaAdjustmentKey", "A-1", true},
        {charterOf(5730037, "ADAScicsN"), "rptADASciCs", 4, "AdaAdjustmentKey", "A-19", true},
        {inLieu, "rptInLieuPropTax", 2, "ADA", "30.5", false},
        {otherCounty, "rptSeNpsLciMainSummary", 1, "a12", "220", false},
        {districtRequest("x", "SeSNFEstimateReport"), "rptSeSNFMainSummary", 1, "a12", "220", false},
        {districtRequest("x", "SeNpsLciEstimateReportSummary2"), "rptSeNpsLciEstimateSummary2", 3, "coder", "01", false},
        {districtRequest("x", "SeNpsLciReport"), "rptSeNpsLciReport", 2, "NpsNpaTypeID1", "NPS", false},
    };
    for (const Case& c : cases) {
        const QString what = c.request.tableKey + " / " + c.layout;
        RevReportQuery q;
        // The query is built once here so that an exception is reported with the key and layout;
        // rowsOf below builds it again to run it.
        ASSERT_NO_THROW(q = revReportQuery(c.request, c.layout)) << what.toStdString();
        EXPECT_EQ(q.charterRow, c.charterRow) << what.toStdString();
        Recordset rows = rowsOf(c.request, c.layout);
        ASSERT_EQ(rows.recordCount(), c.rows) << what.toStdString();
        // The values of all the rows are collected and one match is enough, so tables with several
        // rows can be checked without relying on their order. A mismatch prints the whole list.
        QStringList values;
        for (rows.moveFirst(); !rows.eof(); rows.moveNext())
            values << vb::CStr(rows.value(c.column));
        EXPECT_TRUE(values.contains(QLatin1String(c.value))) << what.toStdString() << ": " << values.join(", ").toStdString();
    }
}

TEST_F(RevReportTest, AdaAllocationColumnsOfTheSampleWorksheets)
{
    struct Case {
        long school;
        const char* key;
        double atot, btot, dtot;
    } cases[] = {
        {5730029, "ADAEhs", 153.75, 140.0, 0.911},      // 140 / 153.75 = 0.9106
        {5730037, "ADACoe", 52.5, 0.0, 0.0},            // nothing classroom based
        {5730011, "ADABguR", 185.0, 169.0, 0.914},      // 169 / 185 = 0.9135
        {5730011, "ADARlR", 42.5, 40.0, 0.941},         // grade spans and special-education additions
        {5730037, "ADAAttCoeCHCsSe", 27.0, 13.5, 0.5},  // the elementary and high halves
    };
    for (const Case& c : cases) {
        Recordset rows = rowsOf(charterOf(c.school, c.key), "rptADA");
        ASSERT_GE(rows.recordCount(), 1) << c.key;
        // The totals are sums of stored figures and get a tolerance. DTOT is rounded to three
        // decimals, as 140 / 153.75 = 0.9106 giving 0.911 shows, so it can be compared exactly. A
        // BTOT of 0 over 52.5 simply gives 0.
        EXPECT_NEAR(rows.value("ATOT").toDouble(), c.atot, 1e-9) << c.key;
        EXPECT_NEAR(rows.value("BTOT").toDouble(), c.btot, 1e-9) << c.key;
        EXPECT_DOUBLE_EQ(rows.value("DTOT").toDouble(), c.dtot) << c.key;
    }
    // A worksheet with no computed columns hands its stored ones only.
    Recordset csba = rowsOf(charterOf(5730029, "ADACSBA"), "rptADACsBa");
    EXPECT_EQ(csba.fields().size(), db.connection().columns("AdaCsBa").size());
}

// The ratio comes back as text with three decimals: 14 / 20.5 = 0.6829 reads 0.683 and 4 / 7 =
// 0.5714 reads 0.571. A charter without ADA gives "0.000", while a key outside this family gives
// an empty text, so the two stay distinct.
TEST_F(RevReportTest, CountyProgramRatioOfTheSampleCharter)
{
    struct Case {
        const char* key;
        long school;
        const char* ratio;
    } cases[] = {
        {"ADAScics", 5730037, "0.683"},   // 14 of 20.5
        {"adascicsn", 5730037, "0.571"},  // the eight ROC/P and adult lines only: 4 of 7
        {"ADAScics", 5730029, "0.000"},   // no reported ADA: the query's own 0
        {"SchA", 5730037, ""},            // no ratio for another key
    };
    for (const Case& c : cases)
        EXPECT_EQ(adaScicsRatio(charterOf(c.school, c.key)), QLatin1String(c.ratio)) << c.key << " " << c.school;
}

TEST_F(RevReportTest, RevenueLimitAdaReportPrintsItsTotals)
{
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(districtRequest("School District Revenue Limit ADA", "BrlSdRlada")), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs[0].model;
    // These match the captions that SetRlAdaTotals gives on the hand-made report, so the whole
    // routine and the real layout leave the totals unchanged.
    EXPECT_EQ(caption(m, 1, "LABEL21"), "23.00");
    EXPECT_EQ(caption(m, 1, "LABEL45"), "2,586.15");
    EXPECT_EQ(caption(m, 1, "txtLineItem22"), "RA-22");
    tvtest::expectGolden(m, "rev_brl_sd_rlada");
}

// The sample's rates of its year give the results it stores: each funding line is its hours
// times the rate its caption prints.
TEST_F(RevReportTest, HighRiskYouthReportPrintsTheRatesOfItsYear)
{
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(districtRequest("High Risk Youth Education and Public Safety Program", "HighRiskYouthBP")),
              "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs[0].model;
    EXPECT_EQ(caption(m, 1, "LabelA3"), "Funding for Supplemental Academic Hours (A-2 * $5)");
    EXPECT_EQ(anyPage(m, "txtSuppAcademicHoursFT"), "1,200");
    // The printed hours times the printed rate: 1,200 * $5 = 6,000. In the same way 2,580 at $3 is
    // 860 hours, and a cap of 200,000 is eight times $25,000.
    EXPECT_EQ(anyPage(m, "txtFundingSuppAcademicHoursFT"), "6,000");
    EXPECT_EQ(anyPage(m, "LabelA7"), "Funding for Non-academic Supervised Activity Hours (A-6 * $3)");
    EXPECT_EQ(anyPage(m, "txtFundingNonAcademicSuppHoursFT"), "2,580");
    EXPECT_EQ(caption(m, 1, "LabelA11"), "Program Cap (A-11 * $25,000)");
    EXPECT_EQ(anyPage(m, "txtProgramCapFT"), "200,000");
    EXPECT_EQ(anyPage(m, "LabelB7"), "Funding for Non-academic Supervised Activity Hours (B-6 * $4)");
    EXPECT_EQ(anyPage(m, "txtTotalFundingTY"), "6,480");
    EXPECT_EQ(anyPage(m, "txtStudentYearsTY"), "5.00");
    EXPECT_EQ(caption(m, 1, "lblCertKey"), "Certificate Number: " + storedCertificate("HighRiskYouthBP"));
    tvtest::expectGolden(m, "rev_high_risk_youth");
}

TEST_F(RevReportTest, GoldenPagesOfPersGateTrackFundingAndCountyReading)
{
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(districtRequest("School District PERS", "PersSfty")), "Report Printed");
    EXPECT_EQ(mPrintRevReport(countyRequest("GATE Calculation", "GateProcess")), "Report Printed");
    PrintRequest track = charterOf(5730029, "BlockGrantEHSTrack");
    // Set before printing, because charterOf leaves the title at "x", which is not a listed report
    // title.
    track.reportTitle = "Charter School Block Grant Funding EHS - Track Adjustment";
    EXPECT_EQ(mPrintRevReport(track), "Report Printed");
    EXPECT_EQ(mPrintRevReport(countyRequest("County Elementary Intensive Reading Program Funding", "CtySuppIns")), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 4u);
    EXPECT_EQ(caption(captured.runs[0].model, 1, "txtPersTotPersAdj"), "85,573.80");
    EXPECT_EQ(caption(captured.runs[1].model, 1, "lblDistrictName"), "District: Tallyvane Sample County Office of Education");
    EXPECT_EQ(caption(captured.runs[2].model, 1, "lblCharterNumber"), "0602");
    tvtest::expectGolden(captured.runs[0].model, "rev_pers");
    tvtest::expectGolden(captured.runs[1].model, "rev_gate");
    tvtest::expectGolden(captured.runs[2].model, "rev_block_grant_track");
    // C1-22 is the name ResultTableFamiliesReadTheSampleRows gets from rptCtySuppIns1, so it shows
    // which of the layouts over CtySuppIns this title picked.
    EXPECT_EQ(caption(captured.runs[3].model, 1, "txtLineItem22"), "C1-22");
    tvtest::expectGolden(captured.runs[3].model, "rev_cty_supp_ins1");
}

TEST_F(RevReportTest, GateCalculationPrintsANineDecimalFactorAndWholeAllowances)
{
    // The fault: the factor printed with five decimals and the allowances with cents.
    db.connection().execute("UPDATE GateProcess SET GATEDeficitFactor = 0.987654321, AdjustDistFunding = -1234.6 "
                            "WHERE SCHOOL_DISTRICT_ID = 10577");
    tvtest::CapturedReports captured;
    EXPECT_EQ(mPrintRevReport(countyRequest("GATE Calculation", "GateProcess")), "Report Printed");
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs[0].model;
    EXPECT_EQ(caption(m, 1, "txtGATEDeficitFactor"), "0.987654321");
    // The value -1234.6 is rounded to whole dollars, grouped, and put in parentheses instead of
    // carrying a minus sign. ADA figures on the same page keep their two decimals, as 310.00 below
    // shows.
    EXPECT_EQ(caption(m, 1, "txtAdjustDistFunding"), "(1,235)");
    EXPECT_EQ(caption(m, 1, "txtPerADAAmt1999_00_times_TotalPYP2ADA"), "2,248");
    EXPECT_EQ(caption(m, 1, "txtPYP2ADA_District"), "310.00");
    EXPECT_EQ(caption(m, 1, "txtMinFundGuarantee"), "5,000");
    tvtest::expectGolden(m, "rev_gate_factor");
}

TEST_F(RevReportTest, EachTitledLayoutPrintsItsSampleRow)
{
    tv::SettingsStore::save("BrimsolDistrictId", "72610");
    PrintRequest brimsol = districtRequest("Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only", "RevLtAdj");
    // The lea has to equal the Brimsol id saved above, otherwise the title yields no layout and
    // the routine answers with an empty text.
    brimsol.leaCode = 72610;
    brimsol.districtName = "Larkspur Hollow Elementary";
    // Takes the request by value and returns the changed copy, so it can wrap charterOf directly
    // inside the table of cases.
    const auto titled = [](PrintRequest r, const char* title) {
        r.reportTitle = title;
        return r;
    };
    struct Case {
        PrintRequest request;
        const char* result;
        // A null control marks a request that is expected to print nothing; the loop then checks
        // that no run was captured and skips the page checks.
        const char* control;  // a value the page shows, and its text
        const char* text;
    } cases[] = {
        {districtRequest("School District Revenue Limit Adjustments", "RevLtAdj"), "Report Printed", "txtTotal", "15,900.00"},
        {brimsol, "Report Printed", "txtADDonBrimsol", "4,119.50"},
        {districtRequest("Handicapped ROCP Calculation", "HandicappedRocpProcess"), "Report Printed", "txtHRocpTot", "14,040.00"},
        {districtRequest("Basic Aid Supplemental Funding", "BasicAidSupplementFunding"), "Report Printed", "txtBasicAidCalcAmt",
         "48,747.16"},
        {countyRequest("County Elementary Intensive Reading Program Funding", "CtySuppIns"), "Report Printed",
         "txtTotCoreFundAdjc", "550.20"},
        {countyRequest("County Remedial Program Funding", "CtySuppIns"), "Report Printed", "txtTotRetnFund", "1,572.00"},
        {countyRequest("County Core Academic Program Funding - High School for the Arts", "CtySuppIns"), "Report Printed",
         "txtTotCoreFundAdjMbCourt", "2,043.60"},
        {titled(charterOf(5730029, "AdaCsBa"), "ADA Adjustment Worksheet - Basic Aid Supplemental"), "Report Printed", "txtFADA",
         "13.75"},
        {titled(charterOf(5730029, "CatBlkFundEhsTrack"), "Charter School Categorical Block Grant Funding EHS - Track Adjustment"),
         "Report Printed", "txtStTotCatBlkFund", "250.53"},
        {titled(charterOf(5730029, "ADAPenaltyFactorEHS"), "Charter School Days of Operation Adjustment Factor - Block Grant EHS"),
         "Report Printed", "txtAPenalty", "0.01840"},
        // The elementary and high school charter runs a single track without a shortfall: factor 0.
        {titled(charterOf(5730029, "BlkFundEHS"), "Charter School Block Grant Funding EHS - Single Track Adjustment"),
         "No Records to Print", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Created anew for each case, so one run is expected each time and runs[0] belongs to the
        // request just printed.
        tvtest::CapturedReports captured;
        const std::string what = c.request.reportTitle.toStdString();
        EXPECT_EQ(mPrintRevReport(c.request), QLatin1String(c.result))
            << what << (prompts->asked.isEmpty() ? std::string() : ": " + prompts->asked.back().text.toStdString());
        if (!c.control) {
            EXPECT_TRUE(captured.runs.empty()) << what;
            continue;
        }
        ASSERT_EQ(captured.runs.size(), 1u) << what;
        EXPECT_EQ(anyPage(captured.runs[0].model, c.control), QLatin1String(c.text)) << what;
    }
    // Covers the whole table: a prompt raised by a case that still returned its expected text is
    // noticed here. value(0) gives an empty entry on an empty list, so the message needs no guard.
    EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
    tv::SettingsStore::remove("BrimsolDistrictId");
}

} // namespace
