/*
 * Exercises the frmRevReport dialog against a test database: which LEAs and reports it lists for a
 * menu item and logon, and what its preview and print buttons do with a selection. The fixture
 * registers two recording print routines, so a print click can be followed through m_calls (the
 * requests made), m_logs (the text handed to the transfer status handler) and m_prompts (messages
 * and dialogs shown). Catalogue rows, settings and context changes are made before the dialog is
 * built; then come selecting, clicking and comparing. The routines, the status handler and the
 * settings file are shared beyond the fixture, so SetUp installs them and TearDown takes them out
 * again.
 */
#include "core/Utilities.h"
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "printing/PrintRoutines.h"
#include "printing/RunTally.h"
#include "printing/PrintingTestSupport.h"
#include "shell/frmRevReport.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using tv::printing::PrintRequest;

// The registered routines and the status handler capture this fixture's address, so none of them
// may stay installed once the fixture is gone. A test that registers a routine of its own under
// the same name relies on TearDown for that too.
class RevReportTest : public ::testing::Test {
protected:
    // The context is filled by hand instead of by a logon. It describes a county logon (group 2)
    // for county 57 and year 2003; tests of the district scope overwrite LogonUserGroup and
    // DistrictID before building a dialog.
    void SetUp() override
    {
        m_db = std::make_unique<tvtest::TestDatabase>();
        // Settings go to a file in the test's own temporary directory, so a value saved by one
        // test, such as FernhollowDistrictId, cannot reach another test.
        tv::SettingsStore::useFile(QDir(m_settings.path()).filePath("settings.ini"));
        // Installing a handler returns the one it replaces, which is kept because TearDown has to
        // put it back.
        m_previousStatus = tv::setTransferStatusHandler([this](const QString& log) { m_logs << log; });
        for (const char* routine : {"mPrintRevReport", "PrintInfantFundingAllocation"}) {
            const QString name = QLatin1String(routine);
            // The name is captured by value because the loop's string ends with its turn, while
            // the routine is called much later from a click.
            tv::printing::registerPrintRoutine(name, [this, name](const PrintRequest& r) {
                // One line per request, with the fields in a fixed order: routine, title, LEA,
                // school, variant. A district request reads "mPrintRevReport District Revenue
                // Limit X 72610 0 0"; a charter request has 0 for the LEA and the id in the
                // school's place.
                m_calls << QStringLiteral("%1 %2 %3 %4 %5").arg(name, r.reportTitle).arg(r.leaCode).arg(r.schoolId).arg(r.reportVariant);
                // The result text is optional for a caller, hence the test of the pointer. What is
                // written here comes back as the end of the LEA's line in the run's log.
                if (r.resultText)
                    *r.resultText = QStringLiteral("Report Printed");
            });
        }
        m_context.CountyID = 57;
        m_context.CountyName = "Tallyvane Sample";
        m_context.ReportYear = 2003;
        m_context.ReportPeriod = 2;
        m_context.PeriodText = "P-2";
        m_context.FiscalYearText = "FY 2003-04";
        m_context.LogonUserGroup = 2;
        m_context.DistrictID = 10577;
    }
    // Runs before the members are destroyed, so m_calls and m_logs still exist until nothing
    // refers to them any more.
    void TearDown() override
    {
        // An empty function replaces each recorder. The dialog treats a routine registered this
        // way as a report without a printed layout.
        for (const char* routine : {"mPrintRevReport", "PrintInfantFundingAllocation"})
            tv::printing::registerPrintRoutine(QLatin1String(routine), {});
        tv::setTransferStatusHandler(m_previousStatus);
        // Leaves the settings file before m_settings removes the directory that holds it.
        tv::SettingsStore::useFile(QString());
    }
    // Gives the list in row order with "*" after a selected item, so one comparison covers the
    // content, the order and the preselection together.
    static QStringList texts(QListWidget* list)
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text() + (list->item(i)->isSelected() ? "*" : "");
        return out;
    }
    // Makes the selection exactly the given one. A text that matches no item is passed over
    // silently, so a mistyped title shows up only later, as a missing call or an unexpected
    // message.
    static void select(QListWidget* list, const QStringList& startsWith)
    {
        // Clearing comes first because some lists open with a preselected item and some tests
        // reuse one dialog for several selections.
        for (int i = 0; i < list->count(); ++i)
            list->item(i)->setSelected(false);
        // The space added to an LEA id makes it match as a whole: "72650 " does not match "726501
        // Sixdigit Unified", which a bare prefix would. Rows are selected where they stand, so the
        // order of startsWith has no effect on the order of a run.
        for (const QString& start : startsWith)
            for (int i = 0; i < list->count(); ++i)
                // LEAs by their id, reports by their whole title.
                if (list->objectName() == "lstleas" ? list->item(i)->text().startsWith(start + " ")
                                                     : list->item(i)->text() == start)
                    list->item(i)->setSelected(true);
    }
    // Adds a catalogue row for the dialog to list; call it before building the dialog. The display
    // text is what select() looks for and what a print request carries as its title, while
    // FORM_TITLE1 gets " Report" added so that the two can be told apart.
    void addForm(int formNo, const char* name, const char* display, const char* schd)
    {
        m_db->connection().execute("INSERT INTO ZAV_VELK_FORMS (FORM_NO, FORM_NAME, FORM_DISPLAY_NAME, FORM_TITLE1, SCHD, COE, "
                                   "CHARTER, SELPA) VALUES (?, ?, ?, ?, ?, 'N', 'N', 'N')",
                                   {formNo, name, display, QString(display) + " Report", schd});
    }

    // Declared first and therefore destroyed last, after the prompt and printer scopes below.
    std::unique_ptr<tvtest::TestDatabase> m_db;
    tvtest::PromptScope m_prompts;
    // In force for every test of the fixture; tests about a missing printer put a NoPrinterScope
    // on top of it.
    tvtest::PdfPrinterScope m_printer;
    QTemporaryDir m_settings;
    clsGlobalParam m_context;
    // Requests in the order they were made, which is how the tests read the order of a run.
    QStringList m_calls;
    QStringList m_logs;
    tv::TransferStatusHandler m_previousStatus;
};

// Walks a table of menu item, group and district, and compares the whole list each time. Two
// county cases leave their list empty in the table and get it inside the loop; for mnuECPrep the
// empty list is itself the expected result.
TEST_F(RevReportTest, EachKindListsTheLeasOfItsLogonScope)
{
    struct Case {
        const char* item;
        int group;
        int district;
        QStringList leas;  // "*" marks a preselected item
        const char* caption;
    };
    // Preselection depends on the item and not just on the list's length: a lone county office and
    // a lone charter school come selected, while the lone district 72630 does not.
    const Case cases[] = {
        {"mnu_CtyLimits", 2, 10577, {"10577     Tallyvane Sample County Office of Education*"}, "County Revenue Limits - Reports"},
        // Every open district of the county by name (the sample grows); checked below for the four known.
        {"mnu_DstLimits", 2, 10577, {}, "District Revenue Limits - Reports"},
        {"mnu_DstLimits", 3, 72630, {"72630     Cedarbrook Joint Unified"}, "District Revenue Limits - Reports"},
        // Every open charter school of the county by name (the sample grows); checked below for the three known.
        {"mnu_CharterLmt", 2, 10577, {}, "Charter Revenue Limits - Reports"},
        {"mnu_CharterLmt", 3, 72610, {"5730029     Riverstone Academy Charter*"}, "Charter Revenue Limits - Reports"},
        // One item per ROC/P of the county, by the report year's name. The fault: 57902 came twice,
        // also under its 2002 name.
        {"mnu_ROCP", 2, 10577, {"57901     Tallyvane County ROP", "57902     Cedar Valley Joint ROP",
                                "57904     Yarrow Ridge Small Schools ROP"}, "ROCP - Reports"},
        // A district has no extraordinary cost pool scope: nothing, rather than every LEA of the state.
        {"mnuECPrep", 3, 72630, {}, "Extraordinary Cost Pool Report"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.item) + " group " + std::to_string(c.group));
        m_context.LogonUserGroup = c.group;
        m_context.DistrictID = c.district;
        // Built anew for each case, after the context has been changed, so that its lists belong
        // to this case's logon.
        frmRevReport dialog(m_context, QLatin1String(c.item));
        QStringList expected = c.leas;
        if (QLatin1String(c.item) == QLatin1String("mnu_DstLimits") && c.group == 2) {
            // The five spaces in the query are the list's own separator between id and name, so
            // rows compare as they are. The fiscal year condition matters: without it a district
            // renamed between years would be expected once under each name.
            const tv::Recordset rows = m_db->connection().query(
                "SELECT SCHOOL_DISTRICT_ID || '     ' || SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 3 "
                "AND STAT_TYPE = 'OPEN' AND COUNTY_ID = 57 AND FISCAL_YEAR = 2003 ORDER BY SCHOOL_DISTRICT_NAME");
            for (int r = 0; r < rows.storedRowCount(); ++r)
                expected << rows.storedValue(r, 0).toString();
            // Guards the comparison further down: if query and list were both empty they would be
            // equal, and the case would pass without having tested anything.
            for (const char* known : {"72630     Cedarbrook Joint Unified", "72610     Larkspur Hollow Elementary",
                                      "72640     Millrace Valley Unified", "72620     Tallyvane Union High"})
                EXPECT_TRUE(expected.contains(QLatin1String(known))) << known;
            // The fault: 72620 came twice, also under its 2002 name.
            EXPECT_EQ(texts(dialog.lstleas).filter(QRegularExpression(QStringLiteral("^72620 "))).size(), 1);
        }
        // Here the expected list is not computed on its own. Known schools, the order by name and
        // the number of preselected items are checked instead.
        if (QLatin1String(c.item) == QLatin1String("mnu_CharterLmt") && c.group == 2) {
            const QStringList listed = texts(dialog.lstleas);
            for (const char* known : {"5730011     Bright Meadow Charter*", "5730029     Riverstone Academy Charter",
                                      "5730037     Tallyvane County Community Charter"})
                EXPECT_TRUE(listed.contains(QLatin1String(known))) << known;
            QStringList byName = listed;
            // A charter id has seven digits and five spaces follow it, so mid(12) is the name:
            // "5730029     Riverstone Academy Charter" is compared as "Riverstone Academy
            // Charter".
            std::sort(byName.begin(), byName.end(), [](const QString& a, const QString& b) { return a.mid(12) < b.mid(12); });
            EXPECT_EQ(listed, byName);
            EXPECT_EQ(listed.filter(QStringLiteral("*")).size(), 1);
            // From here the general comparison holds by itself for this case; the checks above
            // carry the test.
            expected = listed;
        }
        // The table gives the ROC/Ps by id, the dialog by name. Sorted, 57902 (Cedar Valley) comes
        // first, then 57901 (Tallyvane County) and 57904 (Yarrow Ridge).
        if (QLatin1String(c.item) == QLatin1String("mnu_ROCP"))
            std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
                // Five digits and five spaces precede these names, so the cut is at 10 and not at
                // 12 as for the charter schools.
                return a.mid(10) < b.mid(10);
            });
        EXPECT_EQ(texts(dialog.lstleas), expected);
        // Only the start of the title is compared, so what may follow the county name for a
        // district logon is left open.
        EXPECT_TRUE(dialog.windowTitle().startsWith(QLatin1String(c.caption) + " \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample"));
    }
}

// District 72630 has no entries under either item, so the dialog must supply a message, and the
// wording has to name the report of the menu item that was chosen.
TEST_F(RevReportTest, AnEmptyLeaListIsToldForItsMenuItem)
{
    m_context.LogonUserGroup = 3;
    m_context.DistrictID = 72630;
    struct Case {
        const char* item;
        const char* message;
    };
    const Case cases[] = {{"mnuECPrep", "Since no Selpa is listed for this Logon, cannot Print Extraordinary Cost Pool report."},
                          {"mnuInfantEntitlementReport", "Since no Selpa is listed for this Logon, cannot Print Infant Entitlement report."}};
    for (const Case& c : cases) {
        frmRevReport dialog(m_context, QLatin1String(c.item));
        EXPECT_EQ(dialog.emptyListMessage(), QLatin1String(c.message));
    }
    // The counter-example: the same logon does have a district to list here, so there must be no
    // message.
    frmRevReport district(m_context, "mnu_DstLimits");
    EXPECT_TRUE(district.emptyListMessage().isEmpty());
}

// The catalogue row is renamed to lower case before the dialog is built. Finding it must ignore
// case, while the key stored with the item keeps the spelling "RevLtAdj" and is not copied from
// the row.
TEST_F(RevReportTest, FixedEntriesStandForTheirCatalogueRowsWithTheirKeysAsItemData)
{
    // The sample catalogue's RevLtAdj row, this one in lower case, and its SuppIns row.
    m_db->connection().execute("UPDATE ZAV_VELK_FORMS SET FORM_NAME = 'revltadj' WHERE upper(FORM_NAME) = 'REVLTADJ'");
    frmRevReport dialog(m_context, "mnu_DstLimits");
    QStringList titles;
    QStringList keys;
    for (int i = 0; i < dialog.lstPrograms->count(); ++i) {
        const QListWidgetItem* item = dialog.lstPrograms->item(i);
        // The roles are compared with exact case, so an item that took over the row's "revltadj"
        // would drop out and shorten the expected titles.
        if (item->data(frmRevReport::KeyRole).toString() == "RevLtAdj" || item->data(frmRevReport::KeyRole).toString() == "SuppIns") {
            titles << item->text();
            keys << item->data(frmRevReport::KeyRole).toString() + "|" + item->data(frmRevReport::HeadingRole).toString();
        }
    }
    // Several entries share a key, so the key alone cannot identify an entry; the heading stored
    // beside it does.
    EXPECT_EQ(titles, (QStringList{"Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only",
                                   "Revenue Limit Adjustments - Special Adjustment Calculation - Fernhollow Only",
                                   "Revenue Limit Adjustments - Federal Impact Aid Calculation - Velloran Only",
                                   "School District Core Academic Program Funding",
                                   "School District Pupil Promotion Retention for Grades 2-9",
                                   "School District Remedial Program Funding"}));
    EXPECT_EQ(keys[0], "RevLtAdj|Revenue Limit Adjustments - Special Adjustment Calculation - Brimsol Only");
}

// Without a printer the run asks for a PDF file only when a page comes: a run whose reports
// print nothing asks for none, and its log still tells each report's outcome.
TEST_F(RevReportTest, WithoutAPrinterARunThatPrintsNothingAsksForNoFile)
{
    addForm(901, "DistRevLtX", "District Revenue Limit X", "S");
    // Overrides the fixture's printer for the rest of this test, so a page could go only to a file
    // that has to be asked for.
    tvtest::NoPrinterScope noPrinter;
    frmRevReport dialog(m_context, "mnu_DstLimits");
    select(dialog.lstleas, {"72610"});
    select(dialog.lstPrograms, {"District Revenue Limit X"});
    dialog.cmdPrint->click();
    EXPECT_TRUE(m_prompts->dialogsShown.isEmpty()) << m_prompts->dialogsShown.join('|').toStdString();
    // Shows that the routine did run; otherwise a run that never started would also ask for no
    // file.
    EXPECT_EQ(m_calls.size(), 1);
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].contains("\tLEA - 72610\t\tReport Printed\r\n")) << m_logs[0].toStdString();
    EXPECT_TRUE(dialog.isEnabled());
}

// The fault: Print Preview said "No records to print" for a report without a layout while Print
// asked for a PDF file and then logged that it has no layout.
TEST_F(RevReportTest, AReportWithoutALayoutSaysSoAlikeForPreviewAndPrintAndAsksForNoFile)
{
    addForm(901, "DistRevLtX", "District Revenue Limit X", "S");
    // Takes the recorder out again and leaves the report without a layout. The catalogue row
    // stays, so the report can still be selected.
    tv::printing::registerPrintRoutine(QStringLiteral("mPrintRevReport"), {});
    tvtest::NoPrinterScope noPrinter;
    frmRevReport dialog(m_context, "mnu_DstLimits");
    select(dialog.lstleas, {"72610"});
    select(dialog.lstPrograms, {"District Revenue Limit X"});
    // Both buttons work on the same selection and must give the same message. The messages are
    // cleared on each turn so that each button is counted separately.
    for (QPushButton* button : {dialog.cmdPrintPreview, dialog.cmdPrint}) {
        SCOPED_TRACE(button->text().toStdString());
        m_prompts->asked.clear();
        button->click();
        ASSERT_EQ(m_prompts->asked.size(), 1);
        EXPECT_EQ(m_prompts->asked[0].text, QStringLiteral("District Revenue Limit X: no printed layout in this program"));
        EXPECT_TRUE(m_prompts->dialogsShown.isEmpty()) << m_prompts->dialogsShown.join('|').toStdString();
        EXPECT_TRUE(dialog.isEnabled());
    }
    // Two clicks but one log: the preview reports by message alone, the print run by message and
    // log.
    ASSERT_EQ(m_logs.size(), 1) << "the print run's log, as after every run";
    EXPECT_TRUE(m_logs[0].contains("\tLEA - 72610\t\tDistrict Revenue Limit X: no printed layout in this program"))
        << m_logs[0].toStdString();
}

TEST_F(RevReportTest, ThePrintRunGoesReportByReportOverTheLeasAndLogsEachRequest)
{
    addForm(901, "DistRevLtX", "District Revenue Limit X", "S");
    addForm(902, "DistRevLtY", "District Revenue Limit Y", "S");
    frmRevReport dialog(m_context, "mnu_DstLimits");
    select(dialog.lstleas, {"72610", "72630"});
    select(dialog.lstPrograms, {"District Revenue Limit X", "District Revenue Limit Y"});
    dialog.cmdPrint->click();
    // Two reports and two LEAs make four requests, with the report as the outer loop. LEAs follow
    // the list, which is sorted by name, so Cedarbrook (72630) precedes Larkspur Hollow (72610)
    // although the test names them the other way round.
    EXPECT_EQ(m_calls, (QStringList{"mPrintRevReport District Revenue Limit X 72630 0 0",
                                    "mPrintRevReport District Revenue Limit X 72610 0 0",
                                    "mPrintRevReport District Revenue Limit Y 72630 0 0",
                                    "mPrintRevReport District Revenue Limit Y 72610 0 0"}));
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].startsWith("District Revenue Limits - Reports Printing.. Date & Time:  "));
    // The log is compared from its start and from its end because the time of the run stands
    // between the two.
    EXPECT_TRUE(m_logs[0].endsWith("\r\n\r\nDistrict Revenue Limit X\r\n\tLEA - 72630\t\tReport Printed\r\n"
                                   "\tLEA - 72610\t\tReport Printed\r\n\r\nDistrict Revenue Limit Y\r\n"
                                   "\tLEA - 72630\t\tReport Printed\r\n\tLEA - 72610\t\tReport Printed\r\n"
                                   // The test's stand-in routine puts no page out.
                                   "\r\n\r\nOperation Completed: nothing was printed.\r\n"))
        << m_logs[0].toStdString();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(dialog.lblStatus1->text().isEmpty());
}

// The fault: a print routine that let an exception out left the dialog disabled, with no log.
TEST_F(RevReportTest, ARoutineThatThrowsIsOneFailedLineAndTheDialogComesBack)
{
    addForm(901, "DistRevLtX", "District Revenue Limit X", "S");
    // Replaces the fixture's recorder under the same name. Only 72630 fails, and it is first in
    // the list, so the call for 72610 proves that the run continued.
    tv::printing::registerPrintRoutine(QStringLiteral("mPrintRevReport"), [this](const PrintRequest& r) {
        m_calls << QString::number(r.leaCode);
        if (r.leaCode == 72630) {
            // The failure is counted before the exception leaves. The log must still end with 1
            // failed report and not 2, and its line must carry the exception's text, not this one.
            tv::printing::countFailed(QStringLiteral("told before the throw"));
            throw std::runtime_error("the page model broke");
        }
        if (r.resultText)
            *r.resultText = QStringLiteral("Report Printed");
    });
    frmRevReport dialog(m_context, "mnu_DstLimits");
    select(dialog.lstleas, {"72610", "72630"});
    select(dialog.lstPrograms, {"District Revenue Limit X"});
    dialog.cmdPrint->click();
    EXPECT_EQ(m_calls, (QStringList{"72630", "72610"})) << "the run goes on after the failure";
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].endsWith("\r\n\r\nDistrict Revenue Limit X\r\n"
                                   "\tLEA - 72630\t\tPrint Failed: the page model broke\r\n"
                                   "\tLEA - 72610\t\tReport Printed\r\n"
                                   "\r\n\r\nOperation Not Completed: 1 report(s) could not be printed.\r\n"))
        << m_logs[0].toStdString();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(dialog.lblStatus1->text().isEmpty());

    // A preview says what failed instead of "No records to print".
    m_logs.clear();
    m_prompts->asked.clear();
    // Narrowed to one LEA because a preview refuses two, and that refusal would hide the message
    // wanted here.
    select(dialog.lstleas, {"72630"});
    dialog.cmdPrintPreview->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_EQ(m_prompts->asked[0].text,
              QStringLiteral("District Revenue Limit X, LEA - 72630: Print Failed: the page model broke"));
    EXPECT_TRUE(m_logs.isEmpty());
    EXPECT_TRUE(dialog.isEnabled());
}

TEST_F(RevReportTest, APreviewTakesOneLeaAndOneReport)
{
    addForm(901, "DistRevLtX", "District Revenue Limit X", "S");
    addForm(902, "DistRevLtY", "District Revenue Limit Y", "S");
    frmRevReport dialog(m_context, "mnu_DstLimits");
    struct Case {
        QStringList leas;
        QStringList reports;
        const char* message;
    };
    // Each of the first four selections breaks one rule and is stopped with its own message. The
    // last one is valid and reaches the routine, which puts out no page.
    const Case cases[] = {
        {{}, {"District Revenue Limit X"}, "Select an LEA and try again"},
        {{"72610", "72630"}, {"District Revenue Limit X"}, "Only one LEA can be selected for print preview. Try again"},
        {{"72610"}, {}, "Select a program and try again"},
        {{"72610"}, {"District Revenue Limit X", "District Revenue Limit Y"},
         "Only one program can be selected for print preview. Try again"},
        // The routine showed no window: nothing to print.
        {{"72610"}, {"District Revenue Limit X"}, "No records to print"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        m_prompts->asked.clear();
        select(dialog.lstleas, c.leas);
        select(dialog.lstPrograms, c.reports);
        dialog.cmdPrintPreview->click();
        ASSERT_EQ(m_prompts->asked.size(), 1);
        EXPECT_EQ(m_prompts->asked[0].text, QLatin1String(c.message));
        // The preview flag must be down again after a refusal as well as after a preview that ran,
        // or the next print click would start with it set.
        EXPECT_FALSE(dialog.bPreview);
    }
    // Of the five clicks only the last got as far as a print request.
    EXPECT_EQ(m_calls.size(), 1);
    EXPECT_TRUE(m_logs.isEmpty()) << "a preview shows no log";
}

TEST_F(RevReportTest, SingleLeaReportsAndSixDigitIdsRouteByTheirItemData)
{
    // A district whose id has six digits. The fault: the id was cut from the list text.
    m_db->connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                               "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE) "
                               "VALUES (2003, 57, 'Tallyvane Sample', 726501, 'Sixdigit Unified', 0, 3, 'OPEN')");
    addForm(902, "DistRevLtX", "District Revenue Limit X", "S");
    // Ties the Fernhollow entry to district 72610. It is saved before the dialog is built, in the
    // test's own settings file.
    tv::SettingsStore::save("FernhollowDistrictId", "72610");
    frmRevReport dialog(m_context, "mnu_DstLimits");
    select(dialog.lstleas, {"72610", "726501"});
    select(dialog.lstPrograms, {"Revenue Limit Adjustments - Special Adjustment Calculation - Fernhollow Only",
                                "District Revenue Limit X"});
    dialog.cmdPrint->click();
    // Three requests for two reports and two LEAs: the Fernhollow entry is sent for 72610 only.
    // The six digits of 726501 arrive whole, and the order is that of the report list, not of the
    // selection above.
    EXPECT_EQ(m_calls,
              (QStringList{"mPrintRevReport District Revenue Limit X 72610 0 0", "mPrintRevReport District Revenue Limit X 726501 0 0",
                           "mPrintRevReport Revenue Limit Adjustments - Special Adjustment Calculation - Fernhollow Only 72610 0 0"}));
    ASSERT_EQ(m_logs.size(), 1);
    // The LEA that was not sent still gets its line in the log, with "No Records to Print" as the
    // outcome.
    EXPECT_TRUE(m_logs[0].contains("Fernhollow Only\r\n\tLEA - 72610\t\tReport Printed\r\n\tLEA - 726501\t\tNo Records to Print\r\n"))
        << m_logs[0].toStdString();
    EXPECT_TRUE(m_logs[0].contains("\tLEA - 726501\t\tReport Printed\r\n"));
}

TEST_F(RevReportTest, CharterReportsGoWithTheSchoolAsTheLea)
{
    frmRevReport dialog(m_context, "mnu_CharterLmt");
    // Replaces the preselected 5730011, so exactly one request follows.
    select(dialog.lstleas, {"5730029"});
    select(dialog.lstPrograms, {"Charter School Block Grant Funding COE"});
    dialog.cmdPrint->click();
    // The charter's id travels as the school with LEA 0, yet the log line below shows the same id
    // after "LEA - ".
    EXPECT_EQ(m_calls, (QStringList{"mPrintRevReport Charter School Block Grant Funding COE 0 5730029 0"}));
    ASSERT_EQ(m_logs.size(), 1);
    EXPECT_TRUE(m_logs[0].contains("\tLEA - 5730029\t\tReport Printed\r\n"));
}

} // namespace
