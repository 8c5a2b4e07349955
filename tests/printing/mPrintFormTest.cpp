/*
 * Runs mPrintForm against a sample database and checks what comes out: the captured page model,
 * the prompts asked, the dialogs shown and the text added to strPrintLog. A test stores its rows,
 * adjusts the context from districtContext and the globals, queues the dialog answers it needs,
 * and only then calls mPrintForm. bBatchPrint decides between a preview dialog and direct printing
 * with a log line. The fixture registers the small report of makeAttendanceReport under rptATT_SD
 * for the length of a test. Globals, report factories and form hooks outlive a test, so they are
 * put back after use.
 */
#include "PrintingTestSupport.h"

#include "core/ErrorReport.h"
#include "platform/VbFormat.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "shell/modShell.h"
#include "printing/EntryReportLayout.h"
#include "printing/ReportRenderer.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QApplication>
#include <QScreen>
#include <gtest/gtest.h>

using namespace tv::report;

namespace {

// The top hex digit is zero, so a label that dropped leading zeros would read A1B2C3D and fail the
// heading checks.
constexpr qint32 kCertificate = 0x0A1B2C3D;

// A small district attendance report with the bands every entry-screen report carries.
std::unique_ptr<Report> makeAttendanceReport()
{
    auto r = std::make_unique<Report>("rptATT_SD");
    r->addSection(SectionKind::ReportHeader, "Section2", 0);
    addEntryReportHeading(*r);
    Section& d = r->addSection(SectionKind::Detail, "Section3", 600);
    d.addLabel("lblKinder", {0, 40, 5000, 220}, "Kindergarten").fixedPitch();
    // The format has two parts, the second for negative values: -1234.5 prints as (1,234.50), with
    // parentheses in place of the minus sign.
    d.addField("txtELEM_REGSCHL_KINDER", {6000, 40, 1900, 220}, "ELEM_REGSCHL_KINDER", "#,##0.00;(#,##0.00)").right();
    d.addField("txtELEM_SUMMERSCHL_HR_TOT", {6000, 300, 1900, 220}, "ELEM_SUMMERSCHL_HR_TOT", "#,##0;(#,##0)").right();
    addEntryReportFooter(*r);
    r->addSection(SectionKind::ReportFooter, "Sect65", 0);
    return r;
}

// Year 2003, period 2, county 57 and form 21 must agree with the keys in addAttendanceRow and
// addStatusRow; change one side alone and the print finds no rows or no certificate. SchoolId 0
// stands for the district itself, matching rows stored with school 0.
clsGlobalParam districtContext()
{
    clsGlobalParam g;
    g.formname = "ATT_SD";
    g.FormNo = 21;
    g.FormDisplayName = "ATT_SD";
    g.FormDisplayTitle = "School District ADA";
    g.CountyID = 57;
    g.CountyName = "Tallyvane Sample";
    g.DistrictID = 72610;
    g.DistrictName = "Larkspur Hollow Elementary";
    g.SchoolId = 0;
    g.ReportYear = 2003;
    g.ReportPeriod = 2;
    g.PeriodText = "P-2";
    g.FiscalYearText = "FY 2003-04";
    return g;
}

// Google Test builds a new fixture for each test, so the database, prompts and clock start afresh,
// while the globals and the report registration need SetUp and TearDown.
class PrintFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering returns the factory it replaces, which TearDown hands back. The lambda
        // builds a new report on each call, so captions filled in by one print cannot show up in
        // the next.
        m_previousFactory = registerReportDesigner("rptATT_SD", [] { return makeAttendanceReport(); });
        ModeText.clear();
        // A plain period number means no corrections; a value such as PY_P2 adds the Corrections
        // suffix to the product line.
        gPeriodSetting = "2";
        tv::setAbortHandler([] {});
        bBatchPrint = false;
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }
    // Runs even when a test stopped at a failed ASSERT or an exception, so a bBatchPrint left on,
    // or a second factory registered for rptATT_SD by the test, does not reach the next test.
    void TearDown() override
    {
        registerReportDesigner("rptATT_SD", m_previousFactory);
        ModeText.clear();
        gPeriodSetting.clear();
        bBatchPrint = false;
        strPrintLog.clear();
        gGlobalParam = clsGlobalParam();
    }

    // The CERT_KEY stored here is not what the heading prints: the certificate label is filled
    // from the LEA_FORMS_STATUS row and stays empty without one, whatever this column holds.
    void addAttendanceRow(int district, int school, double kinder, double hours)
    {
        db.connection().execute(
            "INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
            "ELEM_REGSCHL_KINDER, ELEM_SUMMERSCHL_HR_TOT, CERT_KEY) VALUES (2003, 2, 57, ?, ?, ?, ?, 12345)",
            {district, school, kinder, hours});
    }
    // OR REPLACE lets a test set the status of a form even if a row with the same unique key
    // exists already. The bound list follows the column order, so records comes before certificate
    // although the parameters are declared the other way round.
    void addStatusRow(int district, int school, int formNo, QVariant certificate, int records = 1)
    {
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, ?, ?, ?, ?, ?)",
            {district, school, formNo, records, certificate});
    }
    // The one page model that went out, or a failure.
    PageModel only(tvtest::CapturedReports& captured)
    {
        // An ASSERT cannot be used in a function that returns a value, and EXPECT carries on after
        // a failure. The throw below therefore keeps front() from being called on an empty list.
        // With two or more runs the test fails but still gets the first model.
        EXPECT_EQ(captured.runs.size(), 1u);
        if (captured.runs.empty())
            throw std::runtime_error("no report went out");
        return captured.runs.front().model;
    }

    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::FixedReportClock clock;
    ReportFactory m_previousFactory;
};

// A control that was not drawn gives a text naming it, so the comparison fails with a readable
// message instead of following a null pointer. It also keeps apart a label that is absent and one
// drawn with an empty caption.
QString caption(const PageModel& model, int page, const QString& control)
{
    const DrawnItem* it = model.item(page, control);
    return it ? it->text : QStringLiteral("<missing %1>").arg(control);
}

} // namespace

TEST_F(PrintFormTest, ScreenPrintPreviewsTheFormWithItsHeading)
{
    // The two figures go through both halves of the number formats: -1234.5 takes the negative
    // part with two decimals, 1234 the positive part with a thousands separator and none.
    addAttendanceRow(72610, 0, -1234.5, 1234);
    addStatusRow(72610, 0, 21, kCertificate);
    tvtest::CapturedReports captured;
    QSize windowSize;
    QString windowTitle;
    // The dialog opens and closes inside mPrintForm, so its size and title have to be read from
    // this callback. Returning Rejected closes the preview.
    prompts->queueDialog([&](QDialog& dialog) {
        windowSize = dialog.size();
        windowTitle = dialog.windowTitle();
        return int(QDialog::Rejected);
    });

    mPrintForm(districtContext(), "ATT_SD", false);

    EXPECT_TRUE(prompts->asked.isEmpty());
    ASSERT_EQ(prompts->dialogsShown, QStringList{ReportOutput::previewObjectName()});
    const PageModel model = only(captured);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Preview);
    EXPECT_EQ(model.page.orientation, QPageLayout::Portrait);
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 0A1B2C3D");
    EXPECT_EQ(model.item(1, "lblcertkey")->section, "Section1");
    EXPECT_EQ(caption(model, 1, "lblformname"), "School District ADA");
    EXPECT_EQ(caption(model, 1, "lblFiscalYear"), "Fiscal Year:  2003-04");
    EXPECT_EQ(caption(model, 1, "lblperiod"), "P-2");
    EXPECT_EQ(caption(model, 1, "lblCountyName"), "County: Tallyvane Sample");
    EXPECT_EQ(caption(model, 1, "lblDistrictName"), "District: Larkspur Hollow Elementary");
    EXPECT_EQ(caption(model, 1, "lblCountyID"), "57");
    EXPECT_EQ(caption(model, 1, "lblDistrictID"), "72610");
    // School 0 prints as a blank label, not as the digit 0.
    EXPECT_EQ(caption(model, 1, "lblSchoolID"), "");
    EXPECT_EQ(caption(model, 1, "lblVersion"), "2003-3.18");
    EXPECT_EQ(caption(model, 1, "Label4"), "Tallyvane");
    EXPECT_EQ(caption(model, 1, "Label1"), "Page 1 of 1");
    EXPECT_EQ(caption(model, 1, "txtELEM_REGSCHL_KINDER"), "(1,234.50)");
    EXPECT_EQ(caption(model, 1, "txtELEM_SUMMERSCHL_HR_TOT"), "1,234");
    // Opened readable: most of the screen, not the report's designed 740 x 520.
    EXPECT_GE(windowSize.width() * 10, QApplication::primaryScreen()->availableGeometry().width() * 8);
    // The title writes a blank before the colon in "County :" and "District :", where the heading
    // labels have none, so the two texts cannot share one expected string.
    EXPECT_EQ(windowTitle,
              "ATT_SD \\ Fiscal Year:  2003-04 \\ P-2 \\ County : Tallyvane Sample \\ District : Larkspur Hollow Elementary");
    // A preview that finds its rows leaves the log alone; the record count is written by the batch
    // run.
    EXPECT_TRUE(strPrintLog.isEmpty());
    // The golden comparison needs the fixture's fixed clock, as a date taken from the real one
    // would change the page from run to run.
    tvtest::expectGolden(model, "att_sd_district_heading");
}

TEST_F(PrintFormTest, ModesAndCorrectionsChangeTheProductLineAndHideTheCertificate)
{
    addAttendanceRow(72610, 0, 10, 20);
    addStatusRow(72610, 0, 21, kCertificate);
    struct Case {
        bool reconciliation;
        bool forecasting;
        QString modeText;
        bool corrections;
        QString productLine;
        bool certificateShown;
    };
    const Case cases[] = {
        {false, false, "", false, "Tallyvane", true},
        {false, false, "", true, "Tallyvane - Corrections", true},
        {true, false, "Reconciliation Mode", false, "Tallyvane - Reconciliation Mode", false},
        {true, false, "Reconciliation Mode", true, "Tallyvane - Reconciliation Mode - Corrections", false},
        {false, true, "Forecasting Mode 2004 - 05", false, "Tallyvane - Forecasting Mode 2004 - 05", false},
    };
    for (const Case& c : cases) {
        // The mode flags are read from gGlobalParam, not from the context handed to mPrintForm,
        // and ModeText supplies the wording. With reconciliation on and PY_P2 set, the line grows
        // to "Tallyvane - Reconciliation Mode - Corrections".
        gGlobalParam.ReconciliationMode = c.reconciliation;
        gGlobalParam.ForecastingMode = c.forecasting;
        ModeText = c.modeText;
        gPeriodSetting = c.corrections ? "PY_P2" : "2";
        // Declared inside the loop so that each case counts its own run; only() would fail on the
        // second case if the runs piled up.
        tvtest::CapturedReports captured;
        mPrintForm(districtContext(), "ATT_SD", false);
        const PageModel model = only(captured);
        EXPECT_EQ(caption(model, 1, "Label4"), c.productLine);
        // In either mode the label is not drawn at all, although the status row holds a
        // certificate. Corrections alone leave it in place.
        EXPECT_EQ(model.item(1, "lblcertkey") != nullptr, c.certificateShown) << c.productLine.toStdString();
    }
}

TEST_F(PrintFormTest, CharterSchoolHeadingShowsSchoolCodeCharterNumberAndFundingLine)
{
    addAttendanceRow(72630, 5730011, 5, 6);  // Bright Meadow Charter, directly funded, charter 601
    addStatusRow(72630, 5730011, 21, qint32(0x00ABCDEF));
    clsGlobalParam g = districtContext();
    // The context names the district and the school code but no SchoolName, so the charter's name
    // in the heading has to come from the stored data.
    g.DistrictID = 72630;
    g.DistrictName = "Cedarbrook Joint Unified";
    g.SchoolId = 5730011;
    tvtest::CapturedReports captured;
    mPrintForm(g, "ATT_SD", false);
    const PageModel model = only(captured);
    // The label joins the seven-digit school code, two blanks and the charter number padded to
    // four digits, so 601 becomes 0601.
    EXPECT_EQ(caption(model, 1, "lblSchoolID"), "5730011  0601");
    EXPECT_EQ(caption(model, 1, "lblDistrictName"), "District: Cedarbrook Joint Unified : Bright Meadow Charter");
    EXPECT_EQ(caption(model, 1, "lblformname"), "School District ADA\n Direct Funded Charter School -- Yes");
    EXPECT_EQ(caption(model, 1, "lblcertkey"), "Certificate Number: 00ABCDEF");
}

// The signed number is printed by its 32 bits: -1 has all of them set and gives FFFFFFFF, while 26
// is 1A in hex and gets six leading zeros. Widening the value with its sign before formatting
// would give sixteen digits for the negative ones.
TEST_F(PrintFormTest, NegativeCertificateNumberPrintsAsEightHexDigits)
{
    EXPECT_EQ(tv::printing::certificateLabelText(-1), "Certificate Number: FFFFFFFF");
    EXPECT_EQ(tv::printing::certificateLabelText(qint32(0x80000000u)), "Certificate Number: 80000000");
    EXPECT_EQ(tv::printing::certificateLabelText(26), "Certificate Number: 0000001A");
}

// The label is still drawn here, only with no text; a hidden one would make caption() return its
// missing marker.
TEST_F(PrintFormTest, MissingStatusRowLeavesTheCertificateLabelEmpty)
{
    addAttendanceRow(72610, 0, 1, 2);
    tvtest::CapturedReports captured;
    mPrintForm(districtContext(), "ATT_SD", false);
    EXPECT_EQ(caption(only(captured), 1, "lblcertkey"), "");
}

TEST_F(PrintFormTest, LeaRowsOfOtherYearsAndKindsDoNotRepeatTheForm)
{
    // The fault: the LEA table was joined without year or kind, printing the form once per LEA row.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE) VALUES (2002, 57, 'Old', 72610, 'Old Name', 0, 3)");
    // This row has the right year but LEA type 5, so matching on the year alone would still let it
    // through. The row before it has the right type for a district but year 2002.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE) VALUES (2003, 57, 'Unit', 72610, 'As SELPA', 0, 5)");
    addAttendanceRow(72610, 0, 7, 8);
    tvtest::CapturedReports captured;
    mPrintForm(districtContext(), "ATT_SD", false);
    const PageModel model = only(captured);
    EXPECT_EQ(model.pagesWithText("7.00"), QList<int>{1});
    // The page check above cannot see a form repeated on the same page, so the drawn kindergarten
    // fields are counted as well. The pages list is indexed from 0, while item() and caption()
    // number pages from 1.
    int details = 0;
    for (const DrawnItem& it : model.pages[0].items)
        details += it.control == "txtELEM_REGSCHL_KINDER";
    EXPECT_EQ(details, 1);
    EXPECT_EQ(caption(model, 1, "lblDistrictName"), "District: Larkspur Hollow Elementary");
}

TEST_F(PrintFormTest, PrintRunPrintsDirectlyAndLogsTheCount)
{
    addAttendanceRow(72610, 0, 10, 20);
    addStatusRow(72610, 0, 21, kCertificate, 1);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    // Text already in the log shows that mPrintForm appends its count line and does not overwrite
    // what the run has written so far.
    strPrintLog = "\tLEA: 57-72610";
    bBatchPrint = true;
    mPrintForm(districtContext(), "ATT_SD", false);
    bBatchPrint = false;

    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, ReportOutput::Kind::Print);
    EXPECT_EQ(strPrintLog, "\tLEA: 57-72610\t- Number of Record(s) Printed = 1\r\n");
    QProcess text;
    // The "-" sends the extracted text to standard output. The pdftotext tool must be on the path;
    // without it waitForFinished returns false and the test stops there.
    text.start("pdftotext", {printer.file(1), "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains("Certificate Number: 0A1B2C3D"));
}

TEST_F(PrintFormTest, PrintRunWithoutPrinterSaysSoInsteadOfCountingRecords)
{
    // The fault: the count line claimed the records printed although nothing had.
    addAttendanceRow(72610, 0, 10, 20);
    // The status row says one record, yet the log must carry only the failure line, because the
    // comparison below is for the whole text.
    addStatusRow(72610, 0, 21, kCertificate, 1);
    tvtest::UnreachablePrinterScope unreachable;
    bBatchPrint = true;
    mPrintForm(districtContext(), "ATT_SD", false);
    bBatchPrint = false;
    // A batch run normally asks nothing, but a missing printer is reported on screen as well as in
    // the log.
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].text, noPrinterMessage());
    EXPECT_EQ(strPrintLog, "\t- Print Failed: No printer is installed.\r\n");
}

TEST_F(PrintFormTest, NoRowsLogsAndShowsNothing)
{
    struct Case {
        bool batch;
        int formNo;
        QString log;
    };
    // Form 101 in a batch run gets an extra line, indented by three tabs, ahead of the general
    // one. The same form in a preview gets the general line alone, as form 21 does both ways.
    const Case cases[] = {
        {false, 21, "\t- No Records to Print\r\n"},
        {true, 21, "\t- No Records to Print\r\n"},
        {true, 101, "\t\t\t- No Records to Print\r\n\t- No Records to Print\r\n"},
        {false, 101, "\t- No Records to Print\r\n"},
    };
    for (const Case& c : cases) {
        // mPrintForm appends to the log, so without clearing it each case would also see the lines
        // of the cases before.
        strPrintLog.clear();
        clsGlobalParam g = districtContext();
        g.FormNo = c.formNo;
        tvtest::CapturedReports captured;
        bBatchPrint = c.batch;
        mPrintForm(g, "ATT_SD", false);
        bBatchPrint = false;
        EXPECT_EQ(strPrintLog, c.log) << c.formNo;
        EXPECT_TRUE(captured.runs.empty());
    }
    EXPECT_TRUE(prompts->asked.isEmpty());
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
}

TEST_F(PrintFormTest, FormWithoutReportSaysItHasNoPrintedLayout)
{
    clsGlobalParam g = districtContext();
    g.formname = "AECOE";  // a known key whose report is not built
    tvtest::CapturedReports captured;
    mPrintForm(g, "AeCoe", false);
    ASSERT_EQ(prompts->asked.size(), 1);
    // The message is built from FormDisplayName, which is still ATT_SD here, and not from the
    // formname that was looked up.
    EXPECT_EQ(prompts->asked[0].text, g.FormDisplayName + " has no printed layout in this program.");
    EXPECT_EQ(prompts->asked[0].title, "Tallyvane");
    EXPECT_TRUE(captured.runs.empty());
    EXPECT_TRUE(strPrintLog.isEmpty());
}

TEST_F(PrintFormTest, TableNameOutsideTheSchemaIsRefusedBeforeAnySql)
{
    addAttendanceRow(72610, 0, 10, 20);
    tvtest::CapturedReports captured;
    // Ignore ends the error report without another attempt; Retry would run the print again and
    // need a further answer.
    prompts->queue(tv::PromptButton::Ignore);
    mPrintForm(districtContext(), "ATT_SD; DELETE FROM ATT_SD", false);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Exception");
    EXPECT_TRUE(prompts->asked[0].text.contains("Procedure: mPrintForm"));
    EXPECT_TRUE(prompts->asked[0].text.contains("Source: modMain"));
    EXPECT_TRUE(captured.runs.empty());
    // The stored row must survive: neither the SELECT nor the DELETE carried in the table name may
    // reach the database.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72610").toInt(), 1);
}

TEST_F(PrintFormTest, MissingHeadingLabelShowsTheErrorReportAndPrintsNothing)
{
    addAttendanceRow(72610, 0, 10, 20);
    // Replaces the fixture's own factory, which is kept and registered again after the print.
    const ReportFactory previous = registerReportDesigner("rptATT_SD", [] {
        auto r = makeAttendanceReport();
        r->section("Sec45").controls().clear();  // no lblVersion, no label4
        return r;
    });
    tvtest::CapturedReports captured;
    prompts->queue(tv::PromptButton::Ignore);
    mPrintForm(districtContext(), "ATT_SD", false);
    registerReportDesigner("rptATT_SD", previous);
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(prompts->asked[0].title, "Exception");
    // The error text has to name the absent label, so that whoever reads it knows which control
    // the report lacks.
    EXPECT_TRUE(prompts->asked[0].text.contains("lblVersion"));
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(PrintFormTest, RetryInTheErrorReportRunsThePrintAgain)
{
    addAttendanceRow(72610, 0, 10, 20);
    int made = 0;
    // The first report built lacks the heading labels and the second is complete, so made ends at
    // 2 only if Retry starts again from building the report. The lambda holds made by reference
    // and must be unregistered before the test returns.
    const ReportFactory previous = registerReportDesigner("rptATT_SD", [&made] {
        auto r = makeAttendanceReport();
        if (++made == 1)
            r->section("Section1").controls().clear();
        return r;
    });
    tvtest::CapturedReports captured;
    prompts->queue(tv::PromptButton::Retry);
    mPrintForm(districtContext(), "ATT_SD", false);
    registerReportDesigner("rptATT_SD", previous);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(prompts->asked.size(), 1);
    EXPECT_EQ(captured.runs.size(), 1u);
}

TEST_F(PrintFormTest, FormHooksTakeTheirPlaces)
{
    addAttendanceRow(72610, 0, 10, 20);
    addStatusRow(72610, 0, 21, kCertificate, 1);
    // A choice dialog closed without a choice ends the print quietly.
    tv::printing::FormPrintHooks refusing;
    refusing.beforeReport = [](tv::printing::PrintJob&) { return false; };
    // Hook names are matched without regard to case: this lower-case key is found for formname
    // ATT_SD, and the registration under ATT_SD further down replaces it.
    tv::printing::registerFormPrintHooks("att_sd", refusing);
    {
        tvtest::CapturedReports captured;
        mPrintForm(districtContext(), "ATT_SD", false);
        EXPECT_TRUE(captured.runs.empty());
    }
    // A form's own count and figures.
    tv::printing::FormPrintHooks own;
    own.countText = [](tv::printing::PrintJob&) { return QStringLiteral("3"); };
    tv::printing::registerFormPrintHooks("ATT_SD", own);
    tv::printing::FormPrintHooks figures;
    // The figures hook is registered under the report's name, not the form's. It runs once the
    // report exists and before its pages are laid out, so a caption set here appears in the model.
    figures.figures = [](tv::printing::PrintJob& job) {
        job.report->control("Section3", "lblKinder").setCaption("Kindergarten (figured)");
    };
    tv::printing::registerFormPrintHooks("rptATT_SD", figures);
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    bBatchPrint = true;
    mPrintForm(districtContext(), "ATT_SD", false);
    bBatchPrint = false;
    // The hooks stay registered until removed and the fixture does not clear them, so later tests
    // would otherwise print with a count of 3.
    tv::printing::unregisterFormPrintHooks("ATT_SD");
    tv::printing::unregisterFormPrintHooks("rptATT_SD");
    EXPECT_EQ(caption(only(captured), 1, "lblKinder"), "Kindergarten (figured)");
    EXPECT_EQ(strPrintLog, "\t- Number of Record(s) Printed = 3\r\n");
}

TEST_F(PrintFormTest, CountyBasicAidSupplementPreviewsLandscape)
{
    // CS_BA is the one general form that prints landscape.
    db.connection().execute("DELETE FROM CS_BA");
    db.connection().execute("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ADA_TOT, CERT_KEY) "
                            "VALUES (2003, 2, 57, 72610, 0, 57, 72630, 5, 1)");
    // The detail controls are bound to ATT_SD columns, so they are cleared for CS_BA; the heading
    // and footer labels stay, as mPrintForm fills them.
    const ReportFactory previous = registerReportDesigner("rptCS_BA", [] {
        auto r = makeAttendanceReport();
        r->section("Section3").controls().clear();
        return r;
    });
    clsGlobalParam g = districtContext();
    // FormNo is still 21, which prints portrait for ATT_SD, so the landscape page cannot come from
    // the form number.
    g.formname = "CS_BA";
    tvtest::CapturedReports captured;
    mPrintForm(g, "CS_BA", false);
    registerReportDesigner("rptCS_BA", previous);
    EXPECT_EQ(only(captured).page.orientation, QPageLayout::Landscape);
    // The heading shows the reporting district 72610, not the residence district 72630 of the same
    // row.
    EXPECT_EQ(caption(only(captured), 1, "lblDistrictID"), "72610");
}
