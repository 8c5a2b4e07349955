// The printed form 45: one report per kind of row, in the order resident, non-resident, hours,
// over Bright Meadow Charter's rows (the sample's P-2 rows and those of block_grant_rows.sql).
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/clsMyAdoUtils.h"
#include "core/modCOE.h"
#include "printing/BlankReports.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/charter/frmATT_CS_BG_U.h"
#include "screens/charter/rptATT_CS_BG_U.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

using tv::report::PageModel;

namespace {

// Starts from the sample district's context and overwrites what form 45 needs for one charter.
// Fields not set here, such as CountyID, keep the sample's values, so a test for another county
// must set them itself. Period 3 gives "Annual"; any other number goes into the text, so 2 gives
// "P-2".
clsGlobalParam brightMeadow(int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 72630;
    c.SchoolId = 5730011;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 45;
    c.formname = QStringLiteral("ATT_CS_BG_U");
    c.FormDisplayName = QStringLiteral("ATT_CS_BG_U");
    c.FormDisplayTitle = QStringLiteral("Attendance Charter School - Block Grant");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
    c.SchoolName = QStringLiteral("Bright Meadow Charter");
    c.DistrictType = QStringLiteral("UNIFIED");
    c.LogonUserGroup = 4;
    c.UserGroup = 4;
    return c;
}

// GoogleTest builds a new fixture for each test, so the rows one test deletes or updates are back
// for the next. Within one test the cases share the database, and there their order matters.
class BlockGrantReportTest : public ::testing::Test {
public:
    // The members are built before this body runs, so the database is ready when the script adds
    // its rows. The check is an EXPECT because a fatal ASSERT cannot be used in a constructor; if
    // the file does not open, the test fails but still goes on.
    BlockGrantReportTest()
    {
        QFile rows(tvtest::sourcePath(QStringLiteral("tests/screens/charter/block_grant_rows.sql")));
        EXPECT_TRUE(rows.open(QIODevice::ReadOnly));
        db.connection().executeScript(QString::fromUtf8(rows.readAll()));
        frmATT_CS_BG_U::registerScreen();
    }
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::FixedReportClock clock;

    // Pages count from 1, not 0. The search stops at the first page with the text, and a model
    // without pages gives false.
    static bool anywhere(const PageModel& m, const QString& text)
    {
        for (int page = 1; page <= m.pageCount(); ++page)
            if (m.hasText(page, text))
                return true;
        return false;
    }
};

} // namespace

TEST_F(BlockGrantReportTest, EachKindPrintsItsOwnReportInOrder)
{
    // goldens runs parallel to reports: entry i belongs to report i, so both lists need the same
    // length. A text in shown may be on any report of the case, while one in absent is looked for
    // on the last report only.
    struct Case {
        int period;
        QStringList reports;
        QStringList goldens;  // per report, empty: none
        QStringList shown;
        QStringList absent;
    };
    // The order of the cases is part of the test: P-2 comes once before Annual and once after it,
    // so a question hidden for Annual and not brought back would fail the fourth case.
    const Case cases[] = {
        // Every line of the resident row filled, a negative and a Null; the hours row of P-1.
        {1, {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_33"}, {"rptATT_CS_BG_U_11_p1", ""}, {"(12.50)", "1,234", "1.25"}, {}},
        // The sample's three kinds: the hours row ceased operation ("Yes").
        {2,
         {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_22", "rptATT_CS_BG_U_33"},
         {"", "rptATT_CS_BG_U_22_p2", "rptATT_CS_BG_U_33_p2"},
         {"Did the charter school cease operation during the current fiscal year?", "Yes"},
         {}},
        // Annual: the question is gone, its room kept.
        {3, {"rptATT_CS_BG_U_33"}, {"rptATT_CS_BG_U_33_annual"}, {"TRACK C", "180"},
         {"Did the charter school cease operation during the current fiscal year?"}},
        // And back in P-2 after Annual, the question prints again.
        {2, {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_22", "rptATT_CS_BG_U_33"}, {"", "", ""},
         {"Did the charter school cease operation during the current fiscal year?"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.period);
        // Made anew for each case, so that the count and the indexes below refer to this case's
        // reports alone.
        tvtest::CapturedReports captured;
        // This text lives outside the test, so it is emptied to give each case the same start.
        ModeText.clear();
        const clsGlobalParam g = brightMeadow(c.period);
        // The context goes in twice, as the global and as the argument. Keep the two the same, or
        // code reading one would work on another period than code reading the other.
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
        // Fatal, because the loop indexes runs by the position in reports, and back() below needs
        // at least one run. The print log in the message tells what the printing reported instead.
        ASSERT_EQ(captured.runs.size(), size_t(c.reports.size())) << strPrintLog.toStdString();
        for (int i = 0; i < c.reports.size(); ++i) {
            const PageModel& m = captured.runs.at(i).model;
            EXPECT_EQ(m.reportName, c.reports.at(i));
            if (!c.goldens.at(i).isEmpty())
                tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), c.goldens.at(i));
        }
        // The last report is the hours report in each of these cases, and it is the one that
        // carries the cease question.
        const PageModel& last = captured.runs.back().model;
        for (const QString& text : c.shown) {
            bool found = false;
            for (const auto& run : captured.runs)
                found = found || anywhere(run.model, text);
            EXPECT_TRUE(found) << text.toStdString();
        }
        for (const QString& text : c.absent)
            EXPECT_FALSE(anywhere(last, text)) << text.toStdString();
    }
}

// The kinds are selected by TYPE, whose numbers do not follow the report names: TYPE 2 holds the
// hours rows and prints as rptATT_CS_BG_U_33, while TYPE 1 holds the resident rows and prints as
// rptATT_CS_BG_U_11.
TEST_F(BlockGrantReportTest, NoRowsOfAnyKindIsLoggedAndPrintsNothing)
{
    // log is the whole expected text, line ends included. With run set, a closing line with the
    // count is added: with no rows left, the screen case logs one line and the run case logs that
    // line and then the count 0.
    struct Case {
        const char* name;
        const char* kept;  // the kinds left in P-2
        bool run;
        QStringList reports;
        const char* log;
    };
    // Each case deletes more of P-2's rows.
    const Case cases[] = {
        // Without a resident row the other kinds still print, and nothing says "No Records".
        {"hours only, run", "(2)", true, {"rptATT_CS_BG_U_33"}, "\t- Number of Record(s) Printed = 1\r\n"},
        {"none, screen", "()", false, {}, "\t- No Records to Print\r\n"},
        {"none, run", "()", true, {}, "\t- No Records to Print\r\n\t- Number of Record(s) Printed = 0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is pasted into the statement: "(2)" deletes each P-2 row whose type is not 2.
        // SQLite accepts the empty list "()", for which NOT IN is true for every row, so nothing
        // of P-2 stays. Deleted rows do not come back between cases, so a case that needs more
        // rows must stand earlier.
        db.connection().execute(
            QStringLiteral("DELETE FROM ATT_CS_BG_U WHERE PERIOD_ID = 2 AND TYPE NOT IN %1").arg(QLatin1String(c.kept)));
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        // The prompts belong to the fixture and outlive a case, so questions of the case before
        // are dropped here. The log is emptied for the same reason, as it is compared whole below.
        prompts->asked.clear();
        strPrintLog.clear();
        // This flag is what separates the "run" cases from the "screen" case. It is global, so it
        // goes back to false right after the print, before any check.
        bBatchPrint = c.run;
        const clsGlobalParam g = brightMeadow(2);
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
        bBatchPrint = false;
        QStringList printed;
        for (const auto& run : captured.runs)
            printed << run.model.reportName;
        // Comparing the lists checks names, order and number at once; a report printed twice would
        // fail here.
        EXPECT_EQ(printed, c.reports);
        EXPECT_EQ(strPrintLog, QLatin1String(c.log));
        EXPECT_TRUE(prompts->asked.isEmpty());
    }
}

TEST_F(BlockGrantReportTest, TwoRowsOfAKindCountTheirPagesTogetherUnderTheNotDirectFundedLine)
{
    // A locally funded charter with resident rows of two residences.
    tv::Connection& c = db.connection();
    // The funding type decides the header's second line: with 'L' it ends in "No", which is
    // checked on each page below.
    c.execute("UPDATE qor_leas SET CharterFundingType = 'L' WHERE SCHOOL_ID = 5730011");
    // Copying through a temporary table carries over all columns without naming them. The copy
    // must get its own district of residence before it goes back, so that it stands as a second
    // residence beside the first row.
    c.execute("CREATE TEMP TABLE second_row AS SELECT * FROM ATT_CS_BG_U WHERE PERIOD_ID = 2 AND TYPE = 1");
    // No WHERE is needed, as the table holds only the copy. The 3.5 marks the second row: finding
    // "3.50" in the report shows that this row was printed too.
    c.execute("UPDATE second_row SET RES_SCHOOL_DISTRICT_ID = 72620, Kinder1 = 3.5");
    c.execute("INSERT INTO ATT_CS_BG_U SELECT * FROM second_row");
    tvtest::CapturedReports captured;
    const clsGlobalParam g = brightMeadow(2);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
    ASSERT_FALSE(captured.runs.empty()) << strPrintLog.toStdString();
    // Resident rows print first, so their report is the front one; the name check below guards
    // that assumption.
    const PageModel& m = captured.runs.front().model;
    ASSERT_EQ(m.reportName, QStringLiteral("rptATT_CS_BG_U_11"));
    // Each row starts a page of its own and runs on; the footer counts the pages of both.
    ASSERT_GE(m.pageCount(), 2);
    // The total is taken from the model itself. With two pages the footers must read "Page 1 of 2"
    // and "Page 2 of 2"; a count that began again with the second row would show "Page 1 of 1"
    // twice.
    const QString total = QString::number(m.pageCount());
    for (int page = 1; page <= m.pageCount(); ++page) {
        EXPECT_TRUE(m.hasText(page, QStringLiteral("Page %1 of %2").arg(page).arg(total))) << page;
        // The title and the funding line are one text, with a line break and a space between them.
        // Both characters belong to the text searched for.
        EXPECT_TRUE(m.hasText(page, QStringLiteral("Attendance Charter School - Block Grant\n Direct Funded Charter School -- No")))
            << page;
    }
    EXPECT_TRUE(anywhere(m, QStringLiteral("3.50")));
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), QStringLiteral("rptATT_CS_BG_U_11_two_rows"));
}

TEST_F(BlockGrantReportTest, AKToEightLinePrintsOnlyItsElementaryValue)
{
    // A high-school value stored on a kindergarten line has no box to print in.
    db.connection().execute("UPDATE ATT_CS_BG_U SET Kinder1 = 77.25, G9to121 = 88.5 WHERE PERIOD_ID = 2 AND TYPE = 1");
    tvtest::CapturedReports captured;
    const clsGlobalParam g = brightMeadow(2);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
    ASSERT_FALSE(captured.runs.empty());
    const PageModel& m = captured.runs.front().model;
    EXPECT_TRUE(anywhere(m, QStringLiteral("77.25")));
    EXPECT_TRUE(anywhere(m, QStringLiteral("88.50")));
    // Built directly, without printing, because only the design is wanted here: where the
    // kindergarten box and the high-school caption stand.
    rptATT_CS_BG_U_11 report;
    const auto* kinder = report.section(QStringLiteral("Section3")).findControl(QStringLiteral("txtKinder1"));
    const auto* high = report.section(QStringLiteral("Section3")).findControl(QStringLiteral("lblHighSchool"));
    ASSERT_NE(kinder, nullptr);
    ASSERT_NE(high, nullptr);
    // The box ends to the left of where the high-school caption begins, so it lies in the
    // elementary column. The pointers are checked first because findControl can give null.
    EXPECT_LT(kinder->geometry.right(), high->geometry.left());
}

// The form's Print goes straight to the printer, its reports as one job and no preview; without a
// printer its reports come out in one preview, from which they can be saved as PDF.
TEST_F(BlockGrantReportTest, PrintGoesToThePrinterAsOneJobOrWithoutOneToOnePreview)
{
    const clsGlobalParam g = brightMeadow(2);
    gGlobalParam = g;
    {
        // The inner block ends the life of this printer and this capture before the second half
        // sets up its state without a printer.
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
        EXPECT_EQ(captured.runs.size(), 3u);
        // Three reports but one job: had each report been sent on its own, the count would be 3.
        EXPECT_EQ(printer.jobs, 1);
        EXPECT_TRUE(prompts->dialogsShown.isEmpty());
        EXPECT_TRUE(prompts->asked.isEmpty());
    }
    tvtest::NoPrinterScope noPrinter;
    tvtest::CapturedReports captured;
    // Starts at -1, which no sum of page counts can equal, so the test fails if the preview does
    // not open or holds no preview widget.
    int previewPages = -1;
    // The answer must be queued before mPrintForm, since the dialog opens during that call. It
    // writes to previewPages by reference, which is why that variable is declared outside, and
    // closes the dialog with Rejected.
    prompts->queueDialog([&](QDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        // Has the preview paint its pages now, so that pageCount counts them and not an empty
        // preview.
        widget->updatePreview();
        previewPages = widget->pageCount();
        return int(QDialog::Rejected);
    });
    mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
    ASSERT_EQ(captured.runs.size(), 3u);
    // The preview must hold the pages of all three reports together; one that showed a single
    // report would have fewer.
    int pages = 0;
    for (const auto& run : captured.runs)
        pages += run.model.pageCount();
    EXPECT_EQ(prompts->dialogsShown, QStringList{tv::report::ReportOutput::previewObjectName()});
    EXPECT_EQ(previewPages, pages);
    EXPECT_TRUE(prompts->asked.isEmpty()) << "no printer message: the preview offers the PDF";
}

TEST_F(BlockGrantReportTest, AnElementaryDistrictsCharterGetsTheOnePieceBlankForm)
{
    // Both cases share this Bright Meadow context, so the only thing that differs between them is
    // t.lea. The choice between the two blank forms must therefore come from there.
    clsGlobalParam copy = brightMeadow(2);
    struct Case {
        int district;
        int school;
        const char* districtType;
        const char* report;
    };
    const Case cases[] = {{72610, 5730029, "ELEMENTARY", "rptATT_CS_BG_E"}, {72630, 5730045, "UNIFIED", "rptATT_CS_BG_U"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        tv::printing::BlankTurn t;
        t.formName = QStringLiteral("ATT_CS_BG_U");
        t.formTitle = QStringLiteral("Attendance Charter School - Block Grant");
        t.lea = {57, c.district, c.school, QVariant(), QLatin1String(c.districtType)};
        t.copy = &copy;
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        EXPECT_EQ(tv::printing::printBlankForm(t), tv::printing::BlankOutcome::Printed);
        ASSERT_EQ(captured.runs.size(), size_t(1));
        const PageModel& m = captured.runs.front().model;
        EXPECT_EQ(m.reportName, QLatin1String(c.report));
        // The remaining checks describe the one-piece form; the unified case ends with its report
        // name.
        if (QLatin1String(c.report) != QLatin1String("rptATT_CS_BG_E"))
            continue;
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), QStringLiteral("rptATT_CS_BG_E_blank"));
        // Every section in one piece: the cease question without an answer, its own line numbers,
        // the elementary and high captions.
        for (const char* text : {"Elementary and High School / NPS/LCI ADA", "Total Grades 7 - 8 ",
                                 "Did the charter school cease operation during the current fiscal year?",
                                 "Grades 2 - 6 Low VESK Score", "C-9",
                                 "Total Supplemental Instructional Hours (Sum of C-1 through C-6)", "D-12", "Grades 9 - 12"})
            EXPECT_TRUE(anywhere(m, QLatin1String(text))) << text;
        // The line numbers of this form have a gap: C-9 is expected above, but no C-7 may appear.
        EXPECT_FALSE(anywhere(m, QStringLiteral("C-7")));
        // The fault: section C's heading stood alone at the foot of page 2, its lines on page 3.
        const QList<int> heading = m.pagesWithText(
            QStringLiteral("Supplemental Instructional Hours - Summer School/Before School/After School/Saturday/Intersession"));
        // Exactly one page is required first, because two empty lists would also compare as equal
        // below. The heading and its first line then share a page if both lists are, say, [3]; [2]
        // against [3] fails.
        ASSERT_EQ(heading.size(), 1);
        EXPECT_EQ(m.pagesWithText(QStringLiteral("Grades K - 12 Core Instruction")), heading);
    }
    // The track ADA prints in whole numbers on the one-piece form only.
    rptATT_CS_BG_E onePiece;
    rptATT_CS_BG_U_33 hours;
    // The part after the semicolon is for negative values: -15 prints as "(15)" with this format
    // and as "(15.00)" with that of the hours report.
    EXPECT_EQ(onePiece.section(QStringLiteral("Section3")).findControl(QStringLiteral("txtCKADA"))->format,
              QStringLiteral("#,##0;(#,##0)"));
    EXPECT_EQ(hours.section(QStringLiteral("Section3")).findControl(QStringLiteral("txtCKADA"))->format,
              QStringLiteral("#,##0.00;(#,##0.00)"));
    EXPECT_EQ(onePiece.section(QStringLiteral("Section3")).findControl(QStringLiteral("txt200")), nullptr);
}

// The Harlow charters of the sample print their own rows under their own headers: Quarry Bend is
// funded directly ("-- Yes") and numbered by its P-1 status row; Brindlemark, of an elementary
// district, is funded locally ("-- No") and prints its Annual hours on tracks A and C.
TEST_F(BlockGrantReportTest, TheHarlowChartersPrintTheirRowsUnderTheirOwnHeaders)
{
    // header must stand on each page of each report of the case. A "%1" in shown is a gap for the
    // certificate number, which is read from the database while the test runs and not written into
    // the table.
    struct Case {
        const char* name;
        int district;
        int school;
        int period;
        const char* districtName;
        const char* schoolName;
        const char* districtType;
        QStringList reports;
        QStringList goldens;  // per report, empty: none
        QString header;
        QStringList shown;
    };
    const Case cases[] = {
        {"Quarry Bend, P-1", 73010, 5800019, 1, "Quarry Bend Unified", "Quarry Bend Charter", "UNIFIED",
         {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_33"}, {"rptATT_CS_BG_U_11_direct_funded", ""},
         QStringLiteral("Attendance Charter School - Block Grant\n Direct Funded Charter School -- Yes"),
         {"Certificate Number: %1", "15.75", "(15)", "345", "180", "08/18/2003"}},
        {"Brindlemark, Annual", 58110, 5800027, 3, "Brindlemark Elementary", "Brindlemark Charter Academy", "ELEMENTARY",
         {"rptATT_CS_BG_U_33"}, {"rptATT_CS_BG_U_33_not_direct_funded"},
         QStringLiteral("Attendance Charter School - Block Grant\n Direct Funded Charter School -- No"),
         {"Certificate Number: %1", "163", "165", "3.50", "2.25"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only county, district and school are replaced; form number, titles, fiscal year and user
        // group stay as brightMeadow sets them.
        clsGlobalParam g = brightMeadow(c.period);
        g.CountyID = 58;
        g.CountyName = QStringLiteral("Harlow");
        g.DistrictID = c.district;
        g.SchoolId = c.school;
        g.DistrictName = QLatin1String(c.districtName);
        g.SchoolName = QLatin1String(c.schoolName);
        g.DistrictType = QLatin1String(c.districtType);
        tvtest::CapturedReports captured;
        ModeText.clear();
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
        ASSERT_EQ(captured.runs.size(), size_t(c.reports.size())) << strPrintLog.toStdString();
        for (int i = 0; i < c.reports.size(); ++i) {
            const PageModel& m = captured.runs.at(i).model;
            EXPECT_EQ(m.reportName, c.reports.at(i));
            for (int page = 1; page <= m.pageCount(); ++page)
                EXPECT_TRUE(m.hasText(page, c.header)) << i << " page " << page;
            if (!c.goldens.at(i).isEmpty())
                tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), c.goldens.at(i));
        }
        // The number of the form's status row.
        const qint64 certificate =
            tv::sharedConnection()
                .scalar(QStringLiteral("SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                       "PERIOD_ID = ? AND COUNTY_ID = 58 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ? "
                                       "AND FORM_NO = 45"),
                        {c.period, c.district, c.school})
                .toLongLong();
        // Taken by value, because the gap is filled in the loop while the table of cases is const.
        // Texts without a gap skip arg, which would find nothing to replace.
        for (QString text : c.shown) {
            if (text.contains(QLatin1String("%1")))
                text = text.arg(tv::certificateNumberText(qint32(certificate)));
            bool found = false;
            for (const auto& run : captured.runs)
                found = found || anywhere(run.model, text);
            EXPECT_TRUE(found) << text.toStdString();
        }
    }
}

// A later report that throws sends nothing to the printer; the fallback's try prints each report
// once, in one job, and a fallback that throws too prints nothing.
TEST_F(BlockGrantReportTest, ALaterReportThatThrowsLeavesEachReportPrintedOnce)
{
    const clsGlobalParam g = brightMeadow(2);
    gGlobalParam = g;
    const QString hours = QStringLiteral("rptATT_CS_BG_U_33");
    // throws counts failures over both tries. With 1 only the first try fails and the fallback
    // succeeds; with 2 the fallback meets the second failure.
    struct Case {
        const char* name;
        int throws;  // how many times the hours report fails to be made
        int jobs;
        QStringList printed;
    } cases[] = {
        {"the fallback prints the form", 1, 1, {"rptATT_CS_BG_U_11", "rptATT_CS_BG_U_22", "rptATT_CS_BG_U_33"}},
        {"the fallback fails too", 2, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int left = c.throws;
        // Registering nullptr hands back the factory registered until now. It is kept for the
        // wrapper to call and to be put back at the end; an empty one would leave nothing to wrap,
        // so the test stops there.
        const tv::report::ReportFactory made = tv::report::registerReportDesigner(hours, nullptr);
        ASSERT_TRUE(made);
        // Traced with throws = 1: the first call sees 1 and throws, leaving 0; the second sees 0
        // and makes the real report. left is held by reference and ends with this pass of the
        // loop, so the wrapper must be unregistered before then; made is held by value.
        tv::report::registerReportDesigner(hours, [&left, made]() -> std::unique_ptr<tv::report::Report> {
            if (left-- > 0)
                throw std::runtime_error("The hours report is out of paper.");
            return made();
        });
        tvtest::PdfPrinterScope printer;
        tvtest::CapturedReports captured;
        // When both tries fail the exception reaches the caller. Catching it here lets the pass go
        // on to restore the factory.
        if (c.throws > 1)
            EXPECT_ANY_THROW(mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false));
        else
            mPrintForm(g, QStringLiteral("ATT_CS_BG_U"), false);
        // The registry is not part of the fixture, so the real factory goes back before the
        // checks; otherwise later prints would call the wrapper.
        tv::report::registerReportDesigner(hours, made);
        QStringList printed;
        for (const auto& run : captured.runs)
            printed << run.model.reportName;
        // The first try had already reached the hours report after the other two, yet each name
        // may appear only once. When the fallback fails as well, both sides are empty strings.
        EXPECT_EQ(printed.join(QStringLiteral(", ")).toStdString(), c.printed.join(QStringLiteral(", ")).toStdString());
        // One job means that the failed first try sent none of its own; after two failures there
        // must be none at all.
        EXPECT_EQ(printer.jobs, c.jobs);
    }
}
