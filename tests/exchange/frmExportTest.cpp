/*
 * Drives the certified-export window the way a user does, by ticking nodes in its two trees and
 * clicking Start, against a fresh test database. The fixture fills the global logon values and
 * stores one certified form before a test builds the window, because the window takes both from
 * there. Answers to dialogs are queued before the click, and the click returns once the run is
 * over, so prompts, log and export folder can be checked on the next line. One test also takes the
 * written file through an import into a second database.
 */
#include "exchange/frmExport.h"

#include "certification/frmQuestions.h"
#include "core/Utilities.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ExportCertified.h"
#include "exchange/ImportCertified.h"
#include "support/ExchangeSetUp.h"
#include "support/ExportScreenSteps.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Declaration order matters here: members are destroyed in reverse, so the context guard goes
// last, after the prompts and the database. Each test gets its own fixture object and therefore
// starts with an empty log list.
class FrmExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These globals have to be set before a test constructs frmExport from gGlobalParam. A
        // test that needs another district changes them first and builds the window afterwards.
        gGlobalParam.LogonUserGroup = 3;
        gGlobalParam.CountyID = 57;
        gGlobalParam.DistrictID = 72610;
        gGlobalParam.LogonDistrictID = 72610;
        gGlobalParam.SchoolId = 0;
        gGlobalParam.ReportYear = 2003;
        gGlobalParam.ReportPeriod = 2;
        gGlobalParam.PeriodText = "P-2";
        gGlobalParam.DistrictName = "Larkspur Hollow Elementary";
        gGlobalParam.Username = "Jordan Okafor";
        gGlobalParam.ReconciliationMode = false;
        gGlobalParam.ForecastingMode = false;
        gPeriodSetting = "P2";
        // The status row carries no errors and an edit check one hour after the last change (10:00
        // against 09:00). OR REPLACE lets the insert succeed even if the test database already
        // holds a row with this key.
        db.connection().execute(
            "INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
            "NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES "
            "(2003, 2, 57, 72610, 0, 21, 1, 0, '2003-11-04T10:00:00', '2003-11-04T09:00:00', 4660)");
        // Its row, keyed and certified as its save leaves them.
        db.connection().execute("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "ELEM_REGSCHL_KINDER) VALUES (2003, 2, 57, 72610, 0, 120)");
        // Runs after the insert, since it works on rows that are already in the table.
        tv::keyStoredRows(db.connection(), {"ATT_SD"});
        // The handler captures this fixture, so it must not outlive it. TearDown puts the previous
        // handler back before the members are destroyed.
        previousLog = tv::setTransferStatusHandler([this](const QString& log) { logs << log; });
    }
    void TearDown() override { tv::setTransferStatusHandler(previousLog); }

    // Lets a test name a node by the start of its key, such as "021:District:", so that the tests
    // don't depend on the position of a node in the tree.
    static void check(QTreeWidget* tree, const QString& keyStart, frmExport& f)
    {
        tvtest::tickExportNode(f, tree, keyStart);
    }

    tvtest::GlobalContextGuard context;
    tvtest::TestDatabase db;
    tvtest::PromptScope scope;
    // A reference into scope, which therefore has to be declared above it.
    tvtest::ScriptedPrompts& prompts = scope.prompts();
    QStringList logs;
    tv::TransferStatusHandler previousLog;
};

// Walks the whole path once: two refusals for missing selections, a cancelled set of questions,
// then a run that writes one file.
TEST_F(FrmExportTest, DistrictChecksItsLeaAndForm21AnswersTheQuestionsAndGetsTheFile)
{
    frmExport f(gGlobalParam);
    // The folder lies inside the test database's own folder and starts without files, so whatever
    // is found there later was written by this window.
    f.exportFolder = db.folder() + "/Export/";
    EXPECT_EQ(f.windowTitle(), "Export Certified");
    ASSERT_NE(f.leaTree().find("District(s)"), -1);
    EXPECT_EQ(f.leaTree().find("Charter School(s)") != -1, true) << "the district's charter schools";
    for (const auto& n : f.leaTree().nodes())
        EXPECT_EQ(n.image, "None");

    // With nothing ticked in either tree the LEA message comes first; the program message appears
    // only once an LEA is ticked.
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    ASSERT_EQ(prompts.asked.size(), 1);
    EXPECT_EQ(prompts.asked.last().text, "Select one or more LEA(s) and try again");

    check(f.tvwLEA, "002:District(s):", f);
    EXPECT_EQ(f.leaTree().image("District(s)"), "All");
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.last().text, "Select one or more program(s) and try again");
    check(f.tvwProgram, "021:District:", f);

    // Cancel in the questions ends the export before anything is marked.
    prompts.queueDialog([](QDialog& d) { d.reject(); return int(QDialog::Rejected); });
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_TRUE(QDir(f.exportFolder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(logs.isEmpty());

    // The answers must be queued before the click, because the questions open and close inside it.
    tvtest::answerCertificationQuestions(prompts);
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    // An assertion rather than an expectation, as logs[0] is read below. On failure the last
    // prompt usually tells why the run did not start.
    ASSERT_EQ(logs.size(), 1) << prompts.asked.last().text.toStdString();
    ASSERT_FALSE(f.lastFileName.isEmpty());
    EXPECT_TRUE(logs[0].contains("Certified Data FileName: " + QDir(f.exportFolder).filePath(f.lastFileName)));
    // The one exported record is the single ATT_SD row that SetUp stored.
    EXPECT_TRUE(logs[0].contains("\t\tLEA: 72610\t\t-- Number of Records Exported = 1\r\n"));
    // Hidden files are listed too, so a leftover working file beside the finished one would make
    // the comparison fail.
    EXPECT_EQ(QDir(f.exportFolder).entryList(QDir::Files | QDir::Hidden), QStringList{f.lastFileName});
    // The call is made for its effect: an exception thrown while opening the exported file fails
    // the test.
    ExchangeFile::open(QDir(f.exportFolder).filePath(f.lastFileName), db.folder() + "/opened.db", "WQX");
}

TEST_F(FrmExportTest, RefusalsInOrder)
{
    frmExport f(gGlobalParam);
    f.exportFolder = db.folder() + "/Export/";
    // Districts with only a charter form: unbalanced.
    check(f.tvwLEA, "002:District(s):", f);
    check(f.tvwProgram, "021:District:", f);
    const int charter = f.leaTree().find("Charter School(s)");
    ASSERT_NE(charter, -1);
    // Set on the tree item itself, found through the node index, so the District(s) group stays
    // ticked and both kinds are selected at once while only a district program is.
    f.itemOf(f.tvwLEA, charter)->setCheckState(0, Qt::Checked);
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_EQ(prompts.asked.last().text,
              "Make proper selections and try again.\r\n\r\nCharter School(s) are checked under LEA(s), but no form under "
              "Charter in Program(s): check one, or clear the Charter School(s).");

    // Outside the regular database nothing is exported.
    f.itemOf(f.tvwLEA, charter)->setCheckState(0, Qt::Unchecked);
    // The mode changes after the window was built, so this passes only if Start looks at the
    // current value at the click.
    gGlobalParam.ReconciliationMode = true;
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    EXPECT_TRUE(prompts.asked.last().text.startsWith("Certified data can be exported only from the regular database"));
    EXPECT_TRUE(prompts.dialogsShown.isEmpty()) << "no questions before the refusal";
}

void answerQuestions(tvtest::ScriptedPrompts& prompts, const QString& firstComment = {})
{
    tvtest::answerCertificationQuestions(prompts, firstComment);
}

// The district's own answers as an earlier version stored them keep its note home, and the line
// names the certification questions; answered there at the next Start, the note travels and a
// fresh installation takes the whole file.
TEST_F(FrmExportTest, AnAnswerTheImportWouldRefuseIsMendedInTheQuestionsTheNextStartAsks)
{
    // Its name and first comment are not UTF-8.
    db.connection().execute("INSERT OR REPLACE INTO VelkLeaNotes (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, TYPE, SCHOOL_DISTRICT_NAME, Qn1, Qn1Comments) VALUES (2003, 2, 57, 72610, 0, "
                            "'DISTRICT', CAST(X'4C61C328' AS TEXT), 1, CAST(X'C328' AS TEXT))");
    // Begins with a county logon and turns it into the district's own by setting both group fields
    // and both district numbers. The refusal text checked below is the one worded for that logon.
    ExportRun::Context ctx = tvtest::countyOfficeLogon(2003, 2);
    ctx.logonUserGroup = ctx.userGroup = 3;
    ctx.districtId = ctx.logonDistrictId = 72610;
    ExportRun::Request request;
    // Naming the LEA and the program directly leaves out the window and its questions, so the run
    // meets the stored answers as they are.
    request.leas = {{"72610", "0000000", "", "", "57", "NO", "3", "", "", "1"}};
    request.programs = {{"Attendance School District", "21", "ATT_SD", "3"}};
    request.partial = true;
    request.programExportType = 3;
    ExportRun alone(db.connection(), ctx, db.folder() + "/Alone", "WQX");
    alone.kdfLimits = {1, 8192};
    const ExportRun::Result held = alone.run(request);
    EXPECT_TRUE(held.log.contains("\t\tLEA: 72610\t\t-- Note Not Exported: ")) << held.log.toStdString();
    EXPECT_TRUE(held.log.contains("answer the certification questions it asks first")) << held.log.toStdString();
    EXPECT_FALSE(held.log.contains("Open the form")) << held.log.toStdString();
    // The ending counts the notes held back: one LEA was requested and its note stayed, hence 1.
    EXPECT_TRUE(held.log.endsWith("Export Operation Not Completed: 1 LEA note(s) not exported.")) << held.log.toStdString();

    // The finished file is copied to a folder of its own, so the import below depends neither on
    // the window nor on the first database's folder.
    QTemporaryDir kept;
    const QString file = QDir(kept.path()).filePath("sent");
    {
        frmExport f(gGlobalParam);
        f.exportFolder = db.folder() + "/Export/";
        check(f.tvwLEA, "002:District(s):", f);
        check(f.tvwProgram, "021:District:", f);
        answerQuestions(prompts, "Two long-term substitutes");
        QTest::mouseClick(f.cmdStart, Qt::LeftButton);
        ASSERT_EQ(logs.size(), 1) << prompts.asked.last().text.toStdString();
        // The stored answers were replaced by the ones given in the questions, so the same
        // district that was held back above now passes without a "Not Exported" line.
        EXPECT_FALSE(logs[0].contains("Not Exported")) << logs[0].toStdString();
        EXPECT_TRUE(logs[0].endsWith("\r\n\r\nExport Operation Completed.")) << logs[0].toStdString();
        ASSERT_FALSE(f.lastFileName.isEmpty());
        ASSERT_TRUE(QFile::copy(QDir(f.exportFolder).filePath(f.lastFileName), file));
    }

    // A fresh installation of the county office (the program's database from now on).
    tvtest::TestDatabase fresh;
    // Built with the same last argument as the export run above; the file is first validated and
    // then imported through this one object.
    ImportRun import(fresh.connection(), tvtest::countyOffice(2003, 2), "WQX");
    import.ask = [](const QString&, const QString&) { return 1; };
    ASSERT_TRUE(import.bDatabaseValid(file)) << import.refusal().toStdString();
    QString taken;
    // A fixed date and time keeps the import independent of the clock.
    ASSERT_TRUE(import.ImportCertified(taken, QDateTime(QDate(2003, 12, 2), QTime(14, 30)))) << import.refusal().toStdString();
    // Joining the three columns checks them in one comparison. In SQL a NULL operand makes the
    // whole concatenation NULL, so one missing value is enough to fail it.
    EXPECT_EQ(fresh.connection()
                  .scalar("SELECT SCHOOL_DISTRICT_NAME || ':' || Qn1 || ':' || Qn1Comments FROM VelkLeaNotes WHERE "
                          "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610 AND TYPE = 'DISTRICT'")
                  .toString(),
              "Larkspur Hollow Elementary:1:Two long-term substitutes");
    // The form's figure has to arrive along with the note: 120 is what SetUp stored in the first
    // database.
    EXPECT_EQ(fresh.connection()
                  .scalar("SELECT ELEM_REGSCHL_KINDER FROM ATT_SD WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                          "SCHOOL_DISTRICT_ID = 72610")
                  .toInt(),
              120);
}

// The window shows what the run's log says: a Start with nothing to write ends so.
TEST_F(FrmExportTest, AStartWithNothingToWriteSaysNothingWasExported)
{
    // Only the status row goes; the ATT_SD row with its figures stays. The run must still find
    // nothing to export, so the status row is what makes a form eligible.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 72610 AND FORM_NO = 21");
    frmExport f(gGlobalParam);
    f.exportFolder = db.folder() + "/Export/";
    check(f.tvwLEA, "002:District(s):", f);
    check(f.tvwProgram, "021:District:", f);
    answerQuestions(prompts);
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    ASSERT_EQ(logs.size(), 1) << prompts.asked.last().text.toStdString();
    EXPECT_TRUE(logs[0].endsWith("\t\tLEA: 72610\t\t-- No Records to Export.\r\n\r\n\r\nExport Operation Completed: "
                                 "nothing was exported."))
        << logs[0].toStdString();
    // An empty name and an empty folder together show that no file was created and then merely
    // left unreported.
    EXPECT_TRUE(f.lastFileName.isEmpty());
    EXPECT_TRUE(QDir(f.exportFolder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Jordan Okafor's only charter school, closed by a latest-data file with its forms 45 and 48
// checked: the screen keeps the Charter School(s) group, empty and tickable, and the run names
// both forms where they stay home. Before, the group was gone and the run said "Completed.".
TEST_F(FrmExportTest, TheGroupOfACharterSchoolTheListClosedStaysTickableAndTheRunNamesItsForms)
{
    gGlobalParam.DistrictID = gGlobalParam.LogonDistrictID = 72630;
    // An UPDATE, so both forms must already be in the test database. The edit check is dated a day
    // after the last change, with no errors, which leaves the closed school as the reason they
    // stay home.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, LAST_MODIFIED_DATE = '2003-11-21T09:00:00', "
                            "LAST_EDIT_CHECK_DATE = '2003-11-22T09:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 5730011 AND FORM_NO IN (45, 48)");
    // Done before the window is built, since the trees are already filled when the constructor
    // returns.
    db.connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = "
                            "72630 AND SCHOOL_ID = 5730011");
    frmExport f(gGlobalParam);
    f.exportFolder = db.folder() + "/Export/";
    const int group = f.leaTree().find("Charter School(s)");
    ASSERT_NE(group, -1) << "the group of the closed school";
    EXPECT_TRUE(f.leaTree().node(group).children.isEmpty());
    ASSERT_NE(f.programTree().find("Charter"), -1);
    check(f.tvwLEA, "Charter School(s)", f);
    check(f.tvwProgram, "Charter", f);
    EXPECT_EQ(f.leaTree().image("Charter School(s)"), "All");
    answerQuestions(prompts);
    QTest::mouseClick(f.cmdStart, Qt::LeftButton);
    ASSERT_EQ(logs.size(), 1) << prompts.asked.last().text.toStdString();
    const QString closed = "\t\tLEA: 72630-5730011\t-- Not Exported: the LEA list (as Get Latest brought it) closes this LEA";
    // One line for each of the two forms, 45 and 48, which also gives the 2 in the closing line.
    EXPECT_EQ(logs[0].count(closed), 2) << logs[0].toStdString();
    EXPECT_TRUE(logs[0].endsWith("Export Operation Not Completed: 2 group(s) not exported.")) << logs[0].toStdString();
    EXPECT_TRUE(f.lastFileName.isEmpty());
}

// A kind whose every LEA is closed and that has no forms to tick keeps no group.
TEST_F(FrmExportTest, AClosedKindWithNoFormsToTickKeepsNoGroup)
{
    gGlobalParam.DistrictID = gGlobalParam.LogonDistrictID = 72630;
    db.connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = "
                            "72630 AND SCHOOL_ID = 5730011");
    // This is the difference from the test before: the school is closed in both, but here the
    // charter forms leave the program tree as well, so the empty group would have nothing to pair
    // with.
    db.connection().execute("UPDATE ZAV_VELK_FORMS SET COE = 'N' WHERE CATEGORY = 'CA'");
    frmExport f(gGlobalParam);
    EXPECT_EQ(f.leaTree().find("Charter School(s)"), -1);
    EXPECT_EQ(f.programTree().find("Charter"), -1);
    // The district's own group is untouched, so the removal is limited to the closed kind.
    EXPECT_NE(f.leaTree().find("District(s)"), -1);
}

}  // namespace
