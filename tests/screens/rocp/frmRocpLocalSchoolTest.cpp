/*
 * Tests the local small high school ROC/P screen, which has form number 0 and keeps its rows in
 * RocpLocalSchool, and sets it beside the form 95 screen for the question asked at closing. The
 * tests open a screen through a maker function, type into its boxes, click a button and then read
 * the rows and the form's status row from the database. In period 1 the district has either the
 * sample's two rows or the two that twoOtherRows() puts in their place, so the expected positions
 * and counts rest on which set is there.
 */
#include "RocpSchoolTestSupport.h"

#include "core/AppInfo.h"
#include "core/EntryScreenGates.h"
#include "printing/PrintingTestSupport.h"
#include "screens/rocp/ctlRocpLocalSchool_1.h"
#include "screens/rocp/frmRocpLocalSchool.h"
#include "screens/rocp/frmRocpSchool.h"
#include "screens/ScreenRegistry.h"
#include "shell/EntryScreens.h"

#include <QLabel>

using namespace rocpschooltest;

namespace {

// The local screen has no form number of its own yet: its context names it with none.
constexpr int kNoFormNumber = 0;

RocpSchoolScreen* makeLocal(const clsGlobalParam& c)
{
    return new frmRocpLocalSchool(c);
}

RocpSchoolScreen* makeForm95(const clsGlobalParam& c)
{
    return new frmRocpSchool(c);
}

clsGlobalParam local(int userGroup, int period)
{
    clsGlobalParam c = context(userGroup, period, kNoFormNumber, QStringLiteral("ROCPLOCALSCHOOL"));
    c.FormDisplayName = QStringLiteral("Small High School ROC/P ADA/Service Allocation");
    return c;
}

class RocpLocalSchoolScreen : public SchoolScreenFixture {
protected:
    frmRocpLocalSchool& openLocal(int userGroup, int period)
    {
        // The cast holds because makeLocal creates no other type; with another maker here it would
        // be undefined.
        return static_cast<frmRocpLocalSchool&>(open(makeLocal, local(userGroup, period)));
    }
    // Two rows of made-up schools in P-1 in place of the sample's, so Ridgeback High can be added.
    void twoOtherRows()
    {
        db.connection().execute("DELETE FROM RocpLocalSchool WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72620");
        // Schools 1 and 2 get prior-year values of 10 and 20, so a later change to one of them can
        // be told apart.
        for (int school = 1; school <= 2; ++school)
            db.connection().execute(
                "INSERT INTO RocpLocalSchool (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                "ROP_DISTRICT, ROCPTYPE, ROPNAME, ROPDISTNAME, HIGHSCHOOL, PriorYearConcurrentlyEnrolledAnnualROCP, "
                "CERT_KEY) VALUES (2003, 1, 57, 72620, ?, 57902, 72620, 2, 'r', 'd', ?, ?, 0)",
                {school, QStringLiteral("School %1").arg(school), school * 10.0});
    }
    QVariant ridgeback(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM RocpLocalSchool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                     "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 5730052")
                          .arg(column));
    }
};

} // namespace

TEST_F(RocpLocalSchoolScreen, TheRegistryOpensItUnderItsNameThoughNoCatalogueRowOrGateOffersIt)
{
    registerAllScreens();
    // The name resolves to a screen, yet the list of offered names and the catalogue table must
    // not have it: being openable and being offered are separate.
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ROCPLOCALSCHOOL")));
    EXPECT_FALSE(tv::entryScreenNames().contains(QStringLiteral("ROCPLOCALSCHOOL")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZAV_VELK_FORMS WHERE UPPER(FORM_NAME) = 'ROCPLOCALSCHOOL'"))
                  .toInt(),
              0);
    clsGlobalParam c = local(3, 1);
    gGlobalParam = c;
    QString shown;
    QString position;
    QStringList names;
    answers().queueDialog([&](QDialog& dialog) {
        if (auto* screen = qobject_cast<frmRocpLocalSchool*>(&dialog)) {
            shown = screen->windowTitle();
            position = screen->rowPosition()->text();
            const RocpSchoolPage& p = *screen->schoolPage();
            names = {p.lblROPName->text(), p.lblSDName->text(), p.lblSchoolName->text()};
        }
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ROCPLOCALSCHOOL"), c));
    EXPECT_EQ(position, QStringLiteral("1 of 2"));
    EXPECT_EQ(names, (QStringList{"Cedar Valley Joint ROP", "Tallyvane Union High", "Ridgeback High"}));
    // Nothing is said on opening a screen with rows: no warning of its own.
    EXPECT_TRUE(answers().asked.isEmpty());
}

TEST_F(RocpLocalSchoolScreen, AddNewAsksForTheForm95ChoiceAndCancelThenSaveUpdatesTheRowShown)
{
    twoOtherRows();
    // The ROC/P has no type in the report year's row: the new row keeps 0.
    db.connection().execute("UPDATE qor_leas SET ROCP_TYPE = NULL WHERE LEA_TYPE = 6 AND SCHOOL_DISTRICT_ID = 57902 "
                            "AND FISCAL_YEAR = 2003");
    frmRocpLocalSchool& f = openLocal(3, 1);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    // Starts at -1, so a dialog that never opened cannot pass for one that showed form 95.
    int dialogForm = -1;
    answers().queueDialog(chooseSchool(QStringLiteral("Ridgeback High"), {}, &dialogForm));
    click(f.cmdAddNew);
    EXPECT_EQ(dialogForm, 95);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("3 of 3"));
    type(RocpSchoolPage::kGrades9to12, QStringLiteral("1234.50"));
    type(RocpSchoolPage::kCertificated, QStringLiteral("1.5"));
    // The box shows grouping and two decimals, while the table keeps the plain number 1234.5.
    EXPECT_EQ(f.ctlRocpLocalSchool_11->numberBox(RocpSchoolPage::kGrades9to12)->text().trimmed().toStdString(),
              "1,234.50");
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(QStringLiteral("RocpLocalSchool")), 3);
    EXPECT_EQ(ridgeback(QStringLiteral("ROP")).toInt(), 57902);
    EXPECT_EQ(ridgeback(QStringLiteral("ROP_DISTRICT")).toInt(), 72620);
    // The type comes from the ROC/P's own row, emptied above, and not from the context, whose
    // RocpType is 2.
    EXPECT_EQ(ridgeback(QStringLiteral("ROCPTYPE")).toInt(), 0);
    EXPECT_EQ(ridgeback(QStringLiteral("ROPNAME")).toString(), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_EQ(ridgeback(QStringLiteral("ROPDISTNAME")).toString(), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(ridgeback(QStringLiteral("HIGHSCHOOL")).toString(), QStringLiteral("Ridgeback High"));
    EXPECT_DOUBLE_EQ(ridgeback(RocpSchoolPage::kGrades9to12).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(ridgeback(RocpSchoolPage::kCertificated).toDouble(), 1.5);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 3);
    // A save alone is no edit check here, so the check date stays null.
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());

    // Another Add New, given up with Cancel: the saved row is back and a Save updates it.
    db.connection().execute("DELETE FROM RocpLocalSchool WHERE PERIOD_ID = 1 AND SCHOOL_ID = 5730052");
    twoOtherRows();
    f.close();
    settle();
    frmRocpLocalSchool& g = openLocal(3, 1);
    // Moves to row 2 so that Cancel has something to prove: it must come back to the row that was
    // left, not to the first.
    click(g.cmdMoveLast);
    answers().queueDialog(chooseSchool(QStringLiteral("Ridgeback High")));
    click(g.cmdAddNew);
    ASSERT_EQ(g.rowPosition()->text(), QStringLiteral("3 of 3"));
    click(g.cmdCancel);
    EXPECT_EQ(g.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(g.ctlRocpLocalSchool_11->lblSchool->text(), QStringLiteral("02"));
    type(RocpSchoolPage::kPriorYear, QStringLiteral("8"));
    click(g.cmdRecalculate);
    // Still two rows: the save changed school 2, from 20 to 8, and did not insert the row that was
    // cancelled.
    EXPECT_EQ(rowCount(QStringLiteral("RocpLocalSchool")), 2);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT PriorYearConcurrentlyEnrolledAnnualROCP FROM RocpLocalSchool WHERE "
                                           "PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 2"))
                         .toDouble(),
                     8);
}

TEST_F(RocpLocalSchoolScreen, BothScreensWaitForTheSameAttendanceForms)
{
    checkPrerequisites(makeLocal, kNoFormNumber, QStringLiteral("ROCPLOCALSCHOOL"), QStringLiteral("RocpLocalSchool"));
}

TEST_F(RocpLocalSchoolScreen, ARefusedWriteLeavesEverythingRunsNoCheckAndClosingKeepsTheScreen)
{
    RecordingCheckScope check;
    // The district's form 21 has passed: only the refused write stops the check.
    frmRocpLocalSchool& f = openLocal(3, 1);
    // Comes after openLocal(), since it takes the period and district from the context that
    // opening stores.
    setAttendanceStatus(21, {1, 0, QStringLiteral("2003-11-12T10:00:00"), QStringLiteral("2003-11-12T09:00:00")});
    const auto snapshot = [this](const char* sql) { return scalar(QLatin1String(sql)).toString().toStdString(); };
    // quote() turns a null into the word NULL; without it a null would make the joined value null
    // and group_concat would skip the row, hiding a change.
    const char* rowsSql = "SELECT group_concat(quote(CERT_KEY) || quote(PriorYearConcurrentlyEnrolledAnnualROCP), '|') "
                          "FROM RocpLocalSchool";
    // The count goes in front of the dates, so one row gives a text that begins with 1. With no
    // row group_concat is null, the whole becomes null and the snapshot is an empty string, which
    // still differs from that of a row written by mistake.
    const char* statusSql = "SELECT COUNT(*) || group_concat(quote(LAST_MODIFIED_DATE), '|') FROM LEA_FORMS_STATUS "
                            "WHERE FORM_NO = 0";
    const std::string rows = snapshot(rowsSql);
    const std::string statusRows = snapshot(statusSql);
    // SQLite runs the trigger ahead of each updated row and aborts the statement, so the save
    // fails with a text that can be looked for among the prompts.
    db.connection().execute("CREATE TRIGGER refuse_rows BEFORE UPDATE ON RocpLocalSchool BEGIN "
                            "SELECT RAISE(ABORT, 'rows refused'); END");
    type(RocpSchoolPage::kPriorYear, QStringLiteral("6"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("rows refused")));
    EXPECT_TRUE(checkCalls().isEmpty());
    EXPECT_EQ(snapshot(rowsSql), rows);
    EXPECT_EQ(snapshot(statusSql), statusRows);
    EXPECT_TRUE(f.bChanged);
    // The trigger is still there, so answering Yes meets the same refusal; the window must stay
    // open with the typed 6 in its box.
    answers().queue(tv::PromptButton::Yes);
    f.cmdClose_Click();
    settle();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(snapshot(statusSql), statusRows);
    EXPECT_EQ(f.ctlRocpLocalSchool_11->numberBox(RocpSchoolPage::kPriorYear)->text().trimmed(), QStringLiteral("6.00"));
}

TEST_F(RocpLocalSchoolScreen, TheLastDeleteEmptiesTheStatusRowKeepsTheNotesAndPrintHasNoLayout)
{
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 1, 57, 72620, 0, 'RocpLocalSchool', 'n')");
    frmRocpLocalSchool& f = openLocal(3, 1);
    // Never saved: no status row, nothing to print.
    f.mnuFile_Print_Click();
    EXPECT_EQ(answers().asked.last().text, QStringLiteral("No records to print"));
    // An unsaved entry takes precedence: there is still no status row, yet the message is no
    // longer the one about missing records.
    type(RocpSchoolPage::kConcurrent, QStringLiteral("2"));
    f.mnuFile_Print_Click();
    EXPECT_EQ(answers().asked.last().text, QStringLiteral("Current record not saved and cannot be printed"));
    click(f.cmdRecalculate);
    tvtest::CapturedReports captured;
    f.mnuFile_Print_Click();
    EXPECT_TRUE(answers().asked.last().text.endsWith(QStringLiteral(" has no printed layout in this program.")))
        << answers().asked.last().text.toStdString();
    EXPECT_TRUE(captured.runs.empty());
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);

    // The sample has two rows, so the first delete must leave 1 and the second 0. One Yes is
    // queued per round for the question that the delete asks.
    for (int left = 1; left >= 0; --left) {
        answers().queue(tv::PromptButton::Yes);
        click(f.cmdDelete);
        EXPECT_EQ(rowCount(QStringLiteral("RocpLocalSchool")), left);
    }
    for (const char* column : {"NUM_RECORD", "CERTIFICATE_NUMBER", "LAST_MODIFIED_DATE"})
        EXPECT_TRUE(status(QLatin1String(column)).isNull()) << column;
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'RocpLocalSchool'")).toInt(),
              1);
    EXPECT_EQ(answers().asked.last().text, QStringLiteral("Click Add New to add a new record"));
}

TEST_F(RocpLocalSchoolScreen, InACorrectionPeriodOnlyForm95AsksForTheReasonAtClosing)
{
    // The reasons field is how often the correction dialog must be shown: once for form 95, not at
    // all for the local screen.
    struct Case {
        const char* name;
        Opener make;
        clsGlobalParam context;
        int reasons;
    };
    const Case cases[] = {{"form 95", makeForm95, context(3, 2, 95, QStringLiteral("RocpSchool")), 1},
                          {"local", makeLocal, local(3, 1), 0}};
    // A global setting, so its value is kept here and put back at the end for later tests.
    const QString savedSetting = gPeriodSetting;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPeriodSetting = QStringLiteral("PY_P2");
        // Cleared for each case so that the count is not carried over from form 95 to the local
        // screen.
        answers().dialogsShown.clear();
        RocpSchoolScreen& f = open(c.make, c.context);
        type(RocpSchoolPage::kConcurrent, QStringLiteral("3"));
        click(f.cmdRecalculate);
        f.cmdClose_Click();
        settle();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(answers().dialogsShown.count(QStringLiteral("frmCORRECTION_REASON")), c.reasons);
        closeForm();
    }
    gPeriodSetting = savedSetting;
}

TEST_F(RocpLocalSchoolScreen, HelpTopicFollowsTheUsersGroup)
{
    // A derived class may name a protected member of its base in this way, which is how helpTopic
    // is reached. The member pointer is then applied to the screen itself, and no Probe is ever
    // created.
    struct Probe : RocpSchoolScreen {
        static int topic(RocpSchoolScreen& s) { return (s.*(&Probe::helpTopic))(0); }
    };
    for (const auto& [group, topic] : {std::pair{2, 152}, std::pair{3, 67}, std::pair{1, 0}}) {
        // Groups 1 and 3 open the same district, so their different topics, 0 and 67, can only
        // come from the user group.
        openLocal(group, 1);
        EXPECT_EQ(Probe::topic(form()), topic) << group;
        closeForm();
    }
}
