#include "GridsTestSupport.h"
#include "ReportDialogSupport.h"

#include "../printing/PrintingTestSupport.h"
#include "core/PromptService.h"
#include "core/SettingsStore.h"
#include "core/Utilities.h"
#include "core/clsGlobalParam.h"
#include "printing/BlankReports.h"
#include "printing/PrintRoutines.h"
#include "printing/RevReports.h"
#include "printing/SingleFormPrints.h"
#include "printing/mPrintForm.h"
#include "shell/EntryScreenReportRun.h"
#include "shell/LaunchTargets.h"
#include "shell/frmRevReport.h"

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <optional>

// Every catalogue row in every mode: for each user group, each LEA list it can choose and each
// period, the forms its entry-screen grid lists print (one run, to PDF), preview and print blank;
// each report dialog's reports print, preview and print blank. Each ends in an outcome a user can
// read, never in an error box, and each run's log says what happened to every one of them.
namespace {

const QStringList kLeaLists = {"mnuLEA_COE_Attendance", "mnuLEA_COE_Revenue", "mnuLEA_SD_Attendance",
                               "mnuLEA_SD_Revenue",     "mnuLEA_Charter_Attendance", "mnuTAX_SD",
                               "mnuSELPA"};

QStringList errorBoxes(const tvtest::ScriptedPrompts& prompts)
{
    QStringList out;
    for (const auto& asked : prompts.asked)
        if (asked.title == QLatin1String("Exception"))
            out << asked.text;
    return out;
}

// The number a run's last line gives as not printed: 0 when it says "Completed.", -1 when it
// says something else, -2 when the log has no such line (the dialogs whose logs have no heading).
int notCompletedCount(const QString& log)
{
    if (log.endsWith(QLatin1String("Operation Completed.")) ||
        log.endsWith(QLatin1String("Operation Completed: nothing was printed.")))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Not Completed: (\\d+) report\\(s\\) could not be printed\\.$")).match(log);
    if (m.hasMatch())
        return m.captured(1).toInt();
    return log.contains(QLatin1String("Completed")) ? -1 : -2;
}

struct Logon {
    const char* contact;
    int group;
    const char* period;
};

std::string logonName(const testing::TestParamInfo<Logon>& info)
{
    std::string name = std::string(info.param.contact) + "_" + info.param.period;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// Other tests of this program replace routines and the run's target; the sweeps print through
// the program's own.
class OwnPrintsTest : public shelltest::RunLogTest {
protected:
    void SetUp() override
    {
        RunLogTest::SetUp();
        tv::printing::registerSingleFormPrints();
        tv::printing::registerRevReports();
        tv::registerLaunchTarget(QStringLiteral("PrintEntryScreenReports"), [](const tv::LaunchContext&) {
            tv::PrintEntryScreenReports(*frmMain::instance());
        });
    }
};

// Every text of every page a run put out stands whole: in its box, on the paper, clear of the rules.
void expectWhole(const tvtest::CapturedReports& captured)
{
    for (const auto& run : captured.runs) {
        const QStringList faults = tvtest::textsNotWhole(run.model);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    }
}

class EntryGridSweep : public OwnPrintsTest, public testing::WithParamInterface<Logon> {
protected:
    void SetUp() override
    {
        OwnPrintsTest::SetUp();
        // Names as long as a county's real ones, so that every heading shows them whole; the
        // charter schools print their charter numbers beside their codes.
        m_db->connection().execute("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = SCHOOL_DISTRICT_NAME || "
                                   "' of the Northern Foothills and River Valley Communities'");
        m_db->connection().execute("UPDATE qor_leas SET SCHOOL_NAME = SCHOOL_NAME || "
                                   "' Independent Study and Community Day Academy' WHERE SCHOOL_ID > 0");
    }

    // Shown and enabled, and so is every menu above it.
    static bool offered(QAction* a)
    {
        if (!a || !a->isVisible() || !a->isEnabled())
            return false;
        for (QObject* o : a->associatedObjects())
            if (auto* menu = qobject_cast<QMenu*>(o))
                if (menu->menuAction() && !menu->menuAction()->associatedObjects().isEmpty() &&
                    !qobject_cast<QMenuBar*>(menu->menuAction()->associatedObjects().value(0)) &&
                    !offered(menu->menuAction()))
                    return false;
        return true;
    }
    static bool offered(const QString& item) { return offered(frmMain::instance()->menus().item(item)); }

    // The Reports run of the marked forms for the marked LEA: each form's block names the LEA
    // with an outcome, and the last line holds true to them.
    void checkReportsRun(const QStringList& titles, tvtest::PdfPrinterScope& printer, tvtest::CapturedReports& captured)
    {
        m_logs.clear();
        captured.runs.clear();
        const int jobsBefore = printer.jobs;
        choose("mnuNew_Reports");
        ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
        const QString log = m_logs[0];
        SCOPED_TRACE(log.toStdString());
        int failures = 0;
        int printed = 0;
        for (const QString& title : titles) {
            const qsizetype at = log.indexOf(QStringLiteral("\r\n") + title + QStringLiteral("\r\n"));
            ASSERT_GE(at, 0) << "no block for " << title.toStdString();
            // The form's block: its LEA line and, for a form of three reports, a line for each.
            const QString block = log.mid(at + 2 + title.size() + 2).section(QStringLiteral("\r\n\r\n"), 0, 0);
            EXPECT_TRUE(block.startsWith(QLatin1String("\tLEA: "))) << title.toStdString() << ": " << block.toStdString();
            const int failed = int(block.count(QLatin1String("Print Failed")) + block.count(QLatin1String("no printed layout")));
            // "Printed = 0" under "No Records to Print" is the block grant form's count of nothing.
            const int done = int(block.count(QLatin1String("Number of Record(s) Printed =")) -
                                 block.count(QLatin1String("Number of Record(s) Printed = 0\r\n")) -
                                 (block.endsWith(QLatin1String("Number of Record(s) Printed = 0")) ? 1 : 0));
            failures += failed;
            printed += done;
            EXPECT_TRUE(failed + done > 0 || block.contains(QLatin1String("No Records to Print")) ||
                        block.contains(QLatin1String("Not Applicable")) || block.contains(QLatin1String("Nothing Printed")))
                << title.toStdString() << ": " << block.toStdString();
        }
        EXPECT_EQ(notCompletedCount(log), failures);
        if (printed > 0) {
            ASSERT_GT(printer.jobs, jobsBefore);
            EXPECT_GE(tvtest::pdfPageCount(printer.file(printer.jobs)), 1);
            ASSERT_FALSE(captured.runs.empty());
            for (const auto& run : captured.runs)
                EXPECT_GE(run.model.pageCount(), 1) << run.model.reportName.toStdString();
        }
        expectWhole(captured);
    }

    // The Blank Reports run: each marked form prints or is named under "Not Printed" with why.
    void checkBlankRun(const QStringList& titles, tvtest::CapturedReports& captured, const QStringList& forms)
    {
        m_logs.clear();
        captured.runs.clear();
        choose("mnuNew_BlankReports");
        ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
        const QString log = m_logs[0];
        SCOPED_TRACE(log.toStdString());
        const QString notPrinted = log.section(QStringLiteral("Not Printed\r\n\r\n"), 1);
        int expected = 0;
        int failures = 0;
        for (int i = 0; i < titles.size(); ++i) {
            EXPECT_TRUE(log.contains(QStringLiteral("\t") + titles[i] + QStringLiteral("\r\n")));
            const bool infant = forms[i].toUpper() == QLatin1String("INFANTFUNDING");
            const QStringList names = infant ? QStringList{"Infant Funding Allocation", "Infant Funding Transfer",
                                                           "Infant Funding Justification"}
                                             : QStringList{titles[i]};
            for (const QString& name : names) {
                const QRegularExpressionMatch said =
                    QRegularExpression(QStringLiteral(" ") + QRegularExpression::escape(name) + QStringLiteral("(?: - |: )(.*)\r\n"))
                        .match(notPrinted);
                if (!said.hasMatch()) {
                    ++expected;
                    continue;
                }
                const QString why = said.captured(1);
                // An entry screen's own form always has an empty form.
                EXPECT_NE(why, QLatin1String("no blank form")) << name.toStdString();
                // A log says what a user can act on, never how the program is made.
                EXPECT_FALSE(why.contains(QLatin1String("not implemented"))) << name.toStdString();
                if (why.startsWith(QLatin1String("Print Failed")) || why.contains(QLatin1String("no printed layout")))
                    ++failures;
                else
                    EXPECT_TRUE(why == QLatin1String("No Records to Print")) << name.toStdString() << ": " << why.toStdString();
            }
        }
        EXPECT_EQ(int(captured.runs.size()), expected);
        for (const auto& run : captured.runs) {
            EXPECT_GE(run.model.pageCount(), 1) << run.model.reportName.toStdString();
            // A blank form is one empty form: no page of it comes twice (its page number aside).
            const auto pageTexts = [&](int p) {
                QStringList texts = run.model.texts(p);
                texts.removeIf([](const QString& t) {
                    return QRegularExpression(QStringLiteral("^Page \\d+ of \\d+$")).match(t).hasMatch();
                });
                return texts;
            };
            for (int p = 2; p <= run.model.pageCount(); ++p)
                EXPECT_NE(pageTexts(p), pageTexts(p - 1))
                    << run.model.reportName.toStdString() << " prints page " << p - 1 << " twice";
        }
        expectWhole(captured);
        EXPECT_EQ(notCompletedCount(log), failures);
    }

    // The Summary run: each marked form's entry says it printed, had nothing, or does not apply.
    void checkSummaryRun(const QStringList& titles)
    {
        m_logs.clear();
        prompts().dialogsShown.clear();
        choose("mnuNew_SummaryPrint");
        if (m_logs.isEmpty()) {
            // Only a choice dialog that was cancelled keeps the log from showing.
            EXPECT_FALSE(prompts().dialogsShown.isEmpty()) << askedTexts().join('|').toStdString();
            return;
        }
        ASSERT_EQ(m_logs.size(), 1);
        const QString log = m_logs[0];
        SCOPED_TRACE(log.toStdString());
        int failures = 0;
        for (const QString& title : titles) {
            const QRegularExpressionMatch entry =
                QRegularExpression(QStringLiteral("\t") + QRegularExpression::escape(title) + QStringLiteral("\t+ - (.*)\r\n"))
                    .match(log);
            ASSERT_TRUE(entry.hasMatch()) << "no entry for " << title.toStdString();
            const QString outcome = entry.captured(1).trimmed();
            if (outcome.startsWith(QLatin1String("Print Failed")) || outcome.contains(QLatin1String("no printed layout")))
                ++failures;
            else
                EXPECT_TRUE(outcome == QLatin1String("Report Printed") || outcome == QLatin1String("Not Applicable") ||
                            outcome.startsWith(QLatin1String("No Records")))
                    << title.toStdString() << ": " << outcome.toStdString();
        }
        EXPECT_EQ(notCompletedCount(log), failures);
    }

    // The Blank Certification run: every letter holds its statement and shows every text whole;
    // a form without a statement for the LEA is named, not printed empty.
    void checkBlankCertification(tvtest::CapturedReports& captured)
    {
        if (!offered(QLatin1String("mnunew_BlankCert")))
            return;
        m_logs.clear();
        captured.runs.clear();
        choose("mnunew_BlankCert");
        if (m_logs.isEmpty())
            return;  // refused with a message: no marked form has a letter
        const QString log = m_logs[0];
        SCOPED_TRACE(log.toStdString());
        EXPECT_FALSE(log.contains(QLatin1String("Print Failed")));
        for (const auto& run : captured.runs)
            for (int p = 1; p <= run.model.pageCount(); ++p) {
                const tv::report::DrawnItem* statement = run.model.item(p, QStringLiteral("Text2"));
                EXPECT_TRUE(statement && !statement->text.trimmed().isEmpty())
                    << run.model.reportName.toStdString() << " page " << p << " has no statement";
            }
        expectWhole(captured);
    }

    // The preview a form's screen shows: its report, or a message saying why not.
    void checkPreviews(const QStringList& forms, tvtest::CapturedReports& captured)
    {
        const tv::Recordset& rs = grids().rsForm();
        for (const QString& form : forms) {
            SCOPED_TRACE(form.toStdString());
            int row = -1;
            for (int r = 0; r < rs.storedRowCount(); ++r)
                if (rs.storedValue(r, rs.fieldIndex("FORM_NAME")).toString() == form)
                    row = r;
            ASSERT_GE(row, 0);
            clsGlobalParam g = gGlobalParam;
            g.FormNo = rs.storedValue(row, rs.fieldIndex("FORM_NO")).toInt();
            g.formname = form;
            g.FormDisplayName = rs.storedValue(row, rs.fieldIndex("FORM_DISPLAY_NAME")).toString();
            g.FormDisplayTitle = rs.storedValue(row, rs.fieldIndex("FORM_TITLE1")).toString();
            const QString routine = QLatin1String(tv::entryReportRoutineOf(g.FormNo));
            // The tax screen prints the taxes its choice window names, each in turn here, as the
            // screen prints them; no other form asks.
            const bool tax = form == QLatin1String("Tax");
            for (const qint16 taxChoice : tax ? std::vector<qint16>{0, 1} : std::vector<qint16>{intTaxPrintChoice}) {
                SCOPED_TRACE(tax ? "taxes of choice " + std::to_string(taxChoice) : std::string());
                intTaxPrintChoice = taxChoice;
                std::optional<tv::printing::ScreenPrintScope> fromScreen;
                if (tax)
                    fromScreen.emplace();
                captured.runs.clear();
                prompts().asked.clear();
                bBatchPrint = false;
                if (routine == QLatin1String("mPrintForm")) {
                    // The screen's Print: a form never saved has nothing to print.
                    const QString modified = stored(
                        "SELECT LAST_MODIFIED_DATE FROM LEA_FORMS_STATUS WHERE fiscal_year = ? AND county_id = ? AND "
                        "school_district_id = ? AND period_id = ? AND school_id = ? AND form_no = ?",
                        {g.ReportYear, g.CountyID, g.DistrictID, g.ReportPeriod, g.SchoolId, g.FormNo});
                    if (modified.trimmed().isEmpty())
                        continue;
                    const qsizetype logged = strPrintLog.size();
                    mPrintForm(g, form, false);
                    // A saved form whose rows are gone says so only in the print log.
                    if (strPrintLog.mid(logged).contains(QLatin1String("No Records to Print")))
                        continue;
                } else {
                    const QStringList keys = g.FormNo == 102 ? QStringList{"INFANTFUNDINGALLOCATIONDATA", "INFANTFUNDINGTRANSFER",
                                                                           "INFANTFUNDINGJUSTIFICATION"}
                                                             : QStringList{form};
                    const QStringList routines = g.FormNo == 102 ? QStringList{"PrintInfantFundingAllocationData",
                                                                               "PrintInfantFundingTransfer",
                                                                               "PrintInfantFundingJustification"}
                                                                 : QStringList{routine};
                    PrintOrigin = QStringLiteral("FORM");
                    for (int i = 0; i < keys.size(); ++i) {
                        tv::printing::PrintRequest r;
                        r.countyId = g.CountyID;
                        r.countyName = g.CountyName;
                        r.districtId = g.DistrictID;
                        r.districtName = g.DistrictName;
                        r.schoolId = g.SchoolId;
                        r.schoolName = g.SchoolName;
                        r.reportYear = g.ReportYear;
                        r.reportPeriod = g.ReportPeriod;
                        r.fiscalYearText = QStringLiteral("Fiscal Year: ") + g.FiscalYearText.mid(2);
                        r.periodText = g.PeriodText;
                        r.formNo = g.FormNo;
                        r.formName = form;
                        r.tableKey = keys[i];
                        r.formDisplayName = g.FormDisplayName;
                        r.formDisplayTitle = g.FormDisplayTitle;
                        r.origin = QStringLiteral("FORM");
                        r.mode = 1;
                        r.context = &g;
                        tv::printing::callPrintRoutine(routines[i], r);
                    }
                    PrintOrigin.clear();
                }
                EXPECT_TRUE(errorBoxes(prompts()).isEmpty()) << errorBoxes(prompts()).join('|').toStdString();
                // With a printer, a form of several documents prints them straight away.
                for (const auto& run : captured.runs)
                    EXPECT_GE(run.model.pageCount(), 1) << run.model.reportName.toStdString();
                expectWhole(captured);
                EXPECT_TRUE(!captured.runs.empty() || !prompts().asked.isEmpty()) << "neither a preview nor a word on why not";
            }
            intTaxPrintChoice = 0;
        }
    }
};

TEST_P(EntryGridSweep, EveryListedFormPrintsPreviewsAndPrintsBlankOrSaysWhyNot)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = logOn(GetParam().contact);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(offered(QLatin1String(GetParam().period)));
    choose(GetParam().period);
    int reached = 0;
    QStringList lists;
    for (const QString& list : kLeaLists)
        if (offered(list))
            lists << list;
    // A group without a choice of LEA list works in the one it is shown.
    if (lists.isEmpty())
        lists << QString();
    for (const QString& list : lists) {
        SCOPED_TRACE(list.toStdString());
        if (!list.isEmpty())
            choose(list.toLatin1().constData());
        if (grids().leaModel().rowCount() == 0)
            continue;
        // The first LEA marked and current, every listed form marked.
        main->cmdSelection(3)->click();
        press(grids().leaGrid(), 0, grids().leaModel().column("SELECTED"));
        press(grids().leaGrid(), 0, -1);
        main->cmdSelection(0)->click();
        const QStringList forms = listedForms();
        if (forms.isEmpty())
            continue;
        QStringList titles;
        for (int r = 0; r < forms.size(); ++r)
            titles << grids().formsModel().cellText(r, FormsGridModel::FORM_DISPLAY_NAME);
        reached += int(forms.size());
        prompts().asked.clear();
        checkReportsRun(titles, printer, captured);
        checkBlankRun(titles, captured, forms);
        checkSummaryRun(titles);
        checkBlankCertification(captured);
        EXPECT_TRUE(errorBoxes(prompts()).isEmpty()) << errorBoxes(prompts()).join('|').toStdString();
        checkPreviews(forms, captured);
    }
    EXPECT_GT(reached, 0) << "the group reaches no form in this period";
}

INSTANTIATE_TEST_SUITE_P(EveryGroupAndPeriod, EntryGridSweep,
                         testing::Values(Logon{"Avery Lindqvist", 2, "mnuPeriod_P1"}, Logon{"Avery Lindqvist", 2, "mnuPeriod_P2"},
                                         Logon{"Avery Lindqvist", 2, "mnuPeriod_Annual"},
                                         Logon{"Jordan Okafor", 3, "mnuPeriod_P1"}, Logon{"Jordan Okafor", 3, "mnuPeriod_P2"},
                                         Logon{"Jordan Okafor", 3, "mnuPeriod_Annual"},
                                         Logon{"Morgan Tresslar", 4, "mnuPeriod_P2"}, Logon{"Sam Rowanbeck", 4, "mnuPeriod_P2"},
                                         Logon{"Casey Whitfield", 5, "mnuPeriod_P2"},
                                         Logon{"Casey Whitfield", 5, "mnuPeriod_Annual"},
                                         Logon{"Riley Castellanos", 7, "mnuPeriod_P2"}),
                         logonName);

// The report dialogs: every listed report printed in one run, previewed one by one and, were
// its catalogue row asked for blank, printed blank or answered "no blank form".
struct Dialog {
    const char* item;
    int group;
    int district;
};

class ReportDialogSweep : public ReportDialogFixture<testing::TestWithParam<Dialog>> {
protected:
    void SetUp() override
    {
        ReportDialogFixture::SetUp();
        tv::printing::registerSingleFormPrints();
        tv::printing::registerRevReports();
    }

    tvtest::GlobalContextGuard m_guard;
};

TEST_P(ReportDialogSweep, EveryListedReportPrintsPreviewsAndPrintsBlankOrSaysWhyNot)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    const Dialog d = GetParam();
    const clsGlobalParam g = context(d.group, d.district);
    frmRevReport dialog(g, QLatin1String(d.item));
    ASSERT_GT(dialog.lstleas->count(), 0);
    ASSERT_GT(dialog.lstPrograms->count(), 0);
    dialog.lstleas->clearSelection();
    dialog.lstleas->item(0)->setSelected(true);
    for (int i = 0; i < dialog.lstPrograms->count(); ++i)
        dialog.lstPrograms->item(i)->setSelected(true);

    // Print: one run, one line per report, and a last line true to them.
    dialog.cmdPrint->click();
    ASSERT_EQ(m_logs.size(), 1) << "a run with a printed layout shows its log";
    const QString log = m_logs[0].trimmed();
    SCOPED_TRACE(log.toStdString());
    int failures = 0;
    for (const QString& line : log.split(QStringLiteral("\r\n")))
        if (line.startsWith(QLatin1String("\tLEA - "))) {
            const QString outcome = line.section(QStringLiteral("\t\t"), 1);
            if (outcome.contains(QLatin1String("Print Failed")) || outcome.contains(QLatin1String("no printed layout")))
                ++failures;
            else
                EXPECT_TRUE(outcome == QLatin1String("Report Printed") || outcome == QLatin1String("No Records to Print") ||
                            outcome == QLatin1String("Not Applicable"))
                    << outcome.toStdString();
        }
    if (notCompletedCount(log) != -2) {
        EXPECT_EQ(notCompletedCount(log), failures);
    }
    EXPECT_FALSE(log.contains(QLatin1String("Print Failed")));
    if (log.contains(QLatin1String("\t\tReport Printed"))) {
        ASSERT_GE(printer.jobs, 1);
        EXPECT_GE(tvtest::pdfPageCount(printer.file(printer.jobs)), 1);
    }
    expectWhole(captured);
    EXPECT_TRUE(errorBoxes(m_prompts.prompts()).isEmpty()) << errorBoxes(m_prompts.prompts()).join('|').toStdString();

    // Preview, one report at a time, and blank.
    for (int i = 0; i < dialog.lstPrograms->count(); ++i) {
        QListWidgetItem* program = dialog.lstPrograms->item(i);
        SCOPED_TRACE(program->text().toStdString());
        dialog.lstPrograms->clearSelection();
        program->setSelected(true);
        captured.runs.clear();
        m_prompts->asked.clear();
        dialog.cmdPrintPreview->click();
        EXPECT_TRUE(errorBoxes(m_prompts.prompts()).isEmpty()) << errorBoxes(m_prompts.prompts()).join('|').toStdString();
        int previews = 0;
        for (const auto& run : captured.runs)
            if (run.kind == tv::report::ReportOutput::Kind::Preview) {
                ++previews;
                EXPECT_GE(run.model.pageCount(), 1);
            }
        EXPECT_TRUE(previews > 0 || !m_prompts->asked.isEmpty()) << "neither a preview nor a word on why not";
        expectWhole(captured);

        const QString form = program->data(frmRevReport::KeyRole).toString();
        if (form.isEmpty())
            continue;
        m_prompts->asked.clear();
        tv::printing::BlankTurn turn;
        turn.formName = form;
        turn.formTitle = program->text();
        turn.lea = {57, dialog.lstleas->item(0)->data(frmRevReport::IdRole), 0, 57, QString()};
        turn.copy = &g;
        tv::printing::BlankOutcome outcome = tv::printing::BlankOutcome::PrintFailed;
        EXPECT_NO_THROW(outcome = tv::printing::printBlankForm(turn)) << form.toStdString();
        EXPECT_NE(outcome, tv::printing::BlankOutcome::PrintFailed) << form.toStdString();
        EXPECT_TRUE(errorBoxes(m_prompts.prompts()).isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, ReportDialogSweep,
                         testing::Values(Dialog{"mnu_CtyLimits", 2, 10577}, Dialog{"mnu_DstLimits", 3, 72630},
                                         Dialog{"mnu_DstLimits", 2, 10577}, Dialog{"mnu_CharterLmt", 2, 10577},
                                         Dialog{"mnu_ROCP", 2, 10577}, Dialog{"mnuAB602Report", 5, 57500},
                                         Dialog{"mnuNPSLCIEstimateReport", 2, 10577},
                                         Dialog{"mnuNPSLCIEstimateReport", 5, 57500}, Dialog{"mnuSNFPrintEstimate", 5, 57500},
                                         Dialog{"mnuECPrep", 2, 10577}, Dialog{"mnuInfantEntitlementReport", 2, 10577}),
                         [](const testing::TestParamInfo<Dialog>& info) {
                             return std::string(info.param.item) + "_" + std::to_string(info.param.group);
                         });

// Every run, with one report made to fail (its source broken in the test's copy) and one marked
// item that has nothing to print: the log names both and the run does not end "Completed."; with
// the same marks and nothing broken, it does. The fault: the Summary and Reports runs logged nothing
// for a form whose rows could not be read, Certification ended "Completed." over letters it could
// not print, and COE Certification left a form without the county office's statement out.
struct RunCase {
    const char* name;
    const char* contact;
    const char* period;   // menu item of the period, "" for the logon's
    const char* list;     // LEA list, "" for the logon's
    std::vector<std::pair<int, int>> leas;  // district, school
    QStringList forms;    // catalogue names marked in the entry-screen grid
    const char* command;  // menu item, or "dialog:<item>" for a report dialog's Print
    QStringList prepare;  // statements run once the marks are made
    QStringList breaks;   // statements that make one report fail
    const char* failed;   // pattern of the failed report's line
    const char* nothing;  // pattern of the line of the item with nothing to print
    const char* ending;   // the last line when it failed
};

class MarkingTest : public OwnPrintsTest {
protected:
    // Marks the LEA's row; the first one marked is made current too, as the user's click does.
    void markLea(int district, int school, bool current)
    {
        const int r = leaRowOf(district, school);
        if (r < 0) {
            ADD_FAILURE() << "no LEA " << district << "-" << school << " in the list";
            return;
        }
        press(grids().leaGrid(), r, grids().leaModel().column("SELECTED"));
        if (current)
            press(grids().leaGrid(), r, -1);
    }
};

class RunTallySweep : public MarkingTest, public testing::WithParamInterface<RunCase> {
protected:

    // A report dialog's reports for its first LEA: one that prints and one with nothing to print,
    // both selected; the first one's key names the table it reads.
    QString chooseDialogReports(frmRevReport& dialog)
    {
        dialog.lstleas->clearSelection();
        dialog.lstleas->item(0)->setSelected(true);
        QString printedKey;
        QListWidgetItem* printed = nullptr;
        QListWidgetItem* empty = nullptr;
        for (int i = 0; i < dialog.lstPrograms->count() && !(printed && empty); ++i) {
            QListWidgetItem* program = dialog.lstPrograms->item(i);
            dialog.lstPrograms->clearSelection();
            program->setSelected(true);
            m_logs.clear();
            dialog.cmdPrint->click();
            const QString log = m_logs.value(0);
            if (!printed && log.contains(QLatin1String("\t\tReport Printed")) &&
                !program->data(frmRevReport::KeyRole).toString().isEmpty()) {
                printed = program;
                printedKey = program->data(frmRevReport::KeyRole).toString();
            } else if (!empty && log.contains(QLatin1String("\t\tNo Records to Print"))) {
                empty = program;
            }
        }
        dialog.lstPrograms->clearSelection();
        if (!printed || !empty)
            return {};
        printed->setSelected(true);
        empty->setSelected(true);
        m_failedTitle = printed->text();
        m_emptyTitle = empty->text();
        return printedKey;
    }

    QString m_failedTitle, m_emptyTitle;
};

TEST_P(RunTallySweep, TheLogNamesTheFailedAndTheEmptyAndEndsAsTheyWere)
{
    const RunCase k = GetParam();
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = logOn(k.contact);
    ASSERT_NE(main, nullptr);
    if (*k.period)
        choose(k.period);
    if (*k.list)
        choose(k.list);
    main->cmdSelection(3)->click();
    for (std::size_t i = 0; i < k.leas.size(); ++i)
        markLea(k.leas[i].first, k.leas[i].second, i == 0);
    for (const QString& form : k.forms) {
        ASSERT_GE(formRow(form), 0) << form.toStdString() << " in " << listedForms().join('|').toStdString();
        press(grids().formsGrid(), formRow(form), 0);
    }
    for (const QString& statement : k.prepare)
        m_db->connection().execute(statement);
    prompts().setDefault(tv::PromptButton::Ignore);

    const QString command = QLatin1String(k.command);
    std::optional<clsGlobalParam> dialogContext;  // a dialog keeps the context it is given: it outlives the dialog
    std::unique_ptr<frmRevReport> dialog;
    QStringList breaks = k.breaks;
    QString failed = QLatin1String(k.failed);
    QString nothing = QLatin1String(k.nothing);
    if (command.startsWith(QLatin1String("dialog:"))) {
        dialogContext.emplace(tvtest::sampleReportContext(m_db->connection(), 2, 10577));
        dialog = std::make_unique<frmRevReport>(*dialogContext, command.mid(7));
        const QString key = chooseDialogReports(*dialog);
        ASSERT_FALSE(key.isEmpty()) << "the dialog has no printed and no empty report for its first LEA";
        breaks = {QStringLiteral("DROP TABLE %1").arg(key)};
        failed = QRegularExpression::escape(m_failedTitle) + failed;
        nothing = QRegularExpression::escape(m_emptyTitle) + nothing;
    }
    auto run = [&] {
        m_logs.clear();
        if (dialog)
            dialog->cmdPrint->click();
        else
            choose(k.command);
        EXPECT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
        return m_logs.value(0).trimmed();
    };

    const QString whole = run();
    EXPECT_TRUE(whole.contains(QRegularExpression(nothing))) << whole.toStdString();
    EXPECT_TRUE(whole.endsWith(QLatin1String("Completed.")) && !whole.contains(QLatin1String("Not Completed")))
        << whole.toStdString();

    for (const QString& statement : breaks)
        m_db->connection().execute(statement);
    const QString broken = run();
    EXPECT_TRUE(broken.contains(QRegularExpression(failed))) << broken.toStdString();
    EXPECT_TRUE(broken.contains(QRegularExpression(nothing))) << broken.toStdString();
    EXPECT_TRUE(broken.endsWith(QLatin1String(k.ending))) << broken.toStdString();
    EXPECT_TRUE(main->isEnabled());
}

// A report that failed and printed on the error box's Retry is no failure of the run.
TEST_F(RunTallySweep, AReportPrintedOnRetryEndsTheRunCompleted)
{
    tvtest::PdfPrinterScope printer;
    tvtest::CapturedReports captured;
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    choose("mnuLEA_SD_Attendance");
    main->cmdSelection(3)->click();
    markLea(72620, 0, true);
    ASSERT_GE(formRow("ATT_SD"), 0);
    press(grids().formsGrid(), formRow("ATT_SD"), 0);
    m_db->connection().execute("ALTER TABLE ATT_SD RENAME TO ATT_SD_AWAY");
    int asked = 0;
    prompts().setDefault(tv::PromptButton::Ignore);
    prompts().queue([&](const tv::PromptRequest&) {
        ++asked;
        m_db->connection().execute("ALTER TABLE ATT_SD_AWAY RENAME TO ATT_SD");
        return tv::PromptButton::Retry;
    });
    m_logs.clear();
    choose("mnuNew_Reports");
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString log = m_logs.value(0).trimmed();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(log.contains(QLatin1String("Print Failed"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QLatin1String(" Print Operation Completed."))) << log.toStdString();
}

// A run whose every marked form has nothing to print ends saying so, never a bare "Completed.".
struct NothingCase {
    const char* name;
    const char* period;
    int district;
    const char* form;
    const char* command;
    const char* line;  // what the log says of the form
};

class NothingPrintedRun : public MarkingTest, public testing::WithParamInterface<NothingCase> {};

TEST_P(NothingPrintedRun, EndsSayingNothingWasPrinted)
{
    const NothingCase k = GetParam();
    tvtest::PdfPrinterScope printer;
    frmMain* main = logOn("Avery Lindqvist");
    ASSERT_NE(main, nullptr);
    if (*k.period)
        choose(k.period);
    choose("mnuLEA_SD_Attendance");
    main->cmdSelection(3)->click();
    markLea(k.district, 0, true);
    ASSERT_GE(formRow(k.form), 0) << listedForms().join('|').toStdString();
    press(grids().formsGrid(), formRow(k.form), 0);
    m_logs.clear();
    choose(k.command);
    ASSERT_EQ(m_logs.size(), 1) << askedTexts().join('|').toStdString();
    const QString log = m_logs.value(0).trimmed();
    EXPECT_TRUE(log.contains(QLatin1String(k.line))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QLatin1String(" Print Operation Completed: nothing was printed."))) << log.toStdString();
    EXPECT_EQ(printer.jobs, 0);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEmptyRun, NothingPrintedRun,
    testing::Values(NothingCase{"Summary", "", 72620, "GATE", "mnuNew_SummaryPrint", " - Not Applicable"},
                    NothingCase{"CoeCertification", "mnuPeriod_P2", 72610, "SE_ROZER_ROCPH", "mnu_Coe_Certification",
                                "\tNot Printed: this form has no certification statement for the county office"}),
    [](const testing::TestParamInfo<NothingCase>& info) { return std::string(info.param.name); });

const QStringList kBreakAttSd = {"DROP TABLE ATT_SD"};
const QStringList kBreakTracks = {"DROP VIEW ScicsIncludeTrack",
                                  "CREATE VIEW ScicsIncludeTrack AS SELECT * FROM SciCs JOIN NoSuchTracks"};

INSTANTIATE_TEST_SUITE_P(
    EveryRun, RunTallySweep,
    testing::Values(
        RunCase{"Reports", "Avery Lindqvist", "", "mnuLEA_SD_Attendance", {{72620, 0}}, {"ATT_SD", "GATE"},
                "mnuNew_Reports", {}, kBreakAttSd, "Attendance School District\r\n\tLEA: 72620\t- Print Failed: .+\r\n",
                "Gifted and Talented Education\r\n\tLEA: 72620\t- No Records to Print\r\n",
                " Print Operation Not Completed: 1 report(s) could not be printed."},
        RunCase{"Summary", "Avery Lindqvist", "", "mnuLEA_SD_Attendance", {{72620, 0}}, {"ATT_SD", "ATT_SD_BS"},
                "mnuNew_SummaryPrint", {}, kBreakAttSd, "\tAttendance School District\t+ - Print Failed: .+\r\n",
                "\tCourt-Ordered Voluntary Pupil Transfer\t+ - No Records to Print\r\n",
                " Print Operation Not Completed: 1 report(s) could not be printed."},
        // The second school's LEA row is closed: its general forms have no row to print on.
        RunCase{"BlankReports", "Avery Lindqvist", "", "mnuLEA_Charter_Attendance", {{10577, 5730037}, {72610, 5730029}},
                {"SciCs", "ATT_CS_RL"}, "mnuNew_BlankReports",
                {"UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_ID = 5730029"}, kBreakTracks,
                "\t10577-5730037 Attendance COE Charter School - Revenue Limit - Print Failed: .+\r\n",
                "\t72610-5730029 Attendance Charter School - Revenue Limit - No Records to Print\r\n",
                "Print Operation Not Completed: 2 report(s) could not be printed."},
        RunCase{"Certification", "Avery Lindqvist", "mnuPeriod_P2", "mnuLEA_SD_Attendance", {{72620, 0}, {72650, 0}},
                {"HighRiskYouth"}, "mnuNew_Certification", {}, {"DROP TABLE VELK_FORM_GROUP_CERT"},
                "\tLEA: 72620 - Print Failed: .+\r\n", "\tLEA: 72650 - No Records to Print\r\n",
                "Print Operation Not Completed: 1 letter(s) could not be printed."},
        RunCase{"CoeCertification", "Avery Lindqvist", "mnuPeriod_P2", "mnuLEA_SD_Attendance", {{72610, 0}},
                {"HighRiskYouth", "SE_ROZER_ROCPH"}, "mnu_Coe_Certification", {}, {"DROP TABLE EXPORT_FILE_INFO"},
                "High-Risk Youth Education and Public Safety Program\r\n\tPrint Failed: .+\r\n",
                "Handicapped ROCP\r\n\tNot Printed: this form has no certification statement for the county office\r\n",
                " Print Operation Not Completed: 1 page(s) could not be printed."},
        RunCase{"RevenueReports", "Avery Lindqvist", "", "", {}, {}, "dialog:mnu_DstLimits", {}, {},
                "\r\n\tLEA - \\d+\t\tPrint Failed: .+\r\n", "\r\n\tLEA - \\d+\t\tNo Records to Print\r\n",
                "Operation Not Completed: 1 report(s) could not be printed."},
        RunCase{"CountyRevenueReports", "Avery Lindqvist", "", "", {}, {}, "dialog:mnu_CtyLimits", {}, {},
                "\r\n\tLEA - \\d+\t\tPrint Failed: .+\r\n", "\r\n\tLEA - \\d+\t\tNo Records to Print\r\n",
                "Operation Not Completed: 1 report(s) could not be printed."}),
    [](const testing::TestParamInfo<RunCase>& info) { return std::string(info.param.name); });

} // namespace
