/*
 * Drives the small-school attendance screen of one sample district through a real window and a
 * test database, then compares what is shown, asked and stored. A test prepares rows, calls
 * open(), types and clicks through the helpers, and reads results from the page, the recorded
 * prompts or SQL. The screen takes its period and context from globals, so these must be set
 * before open(). Answers to prompts and dialogs are queued before the click that raises them. The
 * tests assume period 2 of 2003 and the district's school 5730045 already in the sample.
 */
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/district/ctlBRL_SD_NSES_ADA_1.h"
#include "screens/district/frmBRL_SD_NSES_ADA.h"
#include "screens/district/frmBRL_SD_NSES_ADA_NewRec.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Both warnings are compared as whole strings, so the double spaces after the full stops count.
const QString kTeachersWarning = QStringLiteral(
    "Warning - The Number of FTE Certificated Teachers should be greater than 0 and less than or equal to 4.  You may "
    "enter more than 4, however, it will not increase the overall funding amounts.");
const QString kAdaWarning = QStringLiteral(
    "Warning - Elementary School ADA should be greater than 0 and less than or equal to 96.  You may enter more than "
    "96, however, it will not increase the overall funding amounts.");
// Expected in two places: on opening with no rows, and after the add dialog is cancelled while
// there are still none.
const QString kAddNewHint = QStringLiteral("Click Add New to add a new record");

// Runs several passes of the event loop, so that work queued by one handler also gets its turn
// before a test looks at the result.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// Starts from the sample district and overrides what this screen shows or looks up. The names,
// year and form name make up the window title, and form number 111 is also the key of the status
// row that status() reads.
clsGlobalParam context()
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
    c.DistrictType = QStringLiteral("UNIFIED");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 111;
    c.formname = QStringLiteral("BRL_SD_NSES_ADA");
    c.FormDisplayName = QStringLiteral("BRL_SD_NSES_ADA");
    return c;
}

// Gives each test its own database, prompt recorder and open form. GoogleTest builds a new fixture
// object per test, so rows or triggers added by one test are not carried in these members to the
// next.
class NsesScreen : public ::testing::Test {
public:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        // Quail Hollow, the sample's second flagged school of Cedarbrook, with a P-1 row only.
        db.connection().execute("INSERT INTO BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, ELEM_ADA_GRADEK8, NumberOfTeacher, FundingModel) "
                                "VALUES (2003, 1, 57, 72630, 5730078, 40, 2, 1)");
        // Period 2 is the one that stored(), rows() and status() query; a test wanting another
        // setting changes it after SetUp and before open(). If the component check fails, the
        // assertion ends SetUp and GoogleTest skips the test body.
        gPeriodSetting = QStringLiteral("2");
        ASSERT_TRUE(ComponentStatus(2003, 2));
        gPriorYearMode = false;
    }

    void TearDown() override
    {
        // The form is destroyed before the globals are reset, so it never runs with an empty
        // period setting.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Replaces any earlier form, so a reference from a previous call dangles after the next one.
    // The old form goes before the prompt list is cleared; the list then holds only what the new
    // form raises while opening.
    frmBRL_SD_NSES_ADA& open()
    {
        m_form.reset();
        prompts->asked.clear();
        const clsGlobalParam c = context();
        // The same context goes to the global and to the constructor, so code reading either one
        // sees the same district and form.
        gGlobalParam = c;
        m_form = std::make_unique<frmBRL_SD_NSES_ADA>(c);
        m_form->show();
        m_form->activateWindow();
        // Key events and focus need an active window. The check is an EXPECT because GoogleTest's
        // ASSERT macros return without a value, which a function returning a reference cannot do.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    frmBRL_SD_NSES_ADA& form() { return *m_form; }
    // This and position() dereference the form unchecked, so open() must have been called first.
    ctlBRL_SD_NSES_ADA_1* page() { return m_form->ctlBRL_SD_NSES_ADA_11; }
    QString position() { return m_form->rowPosition()->text(); }

    void click(QPushButton* button)
    {
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }

    // Enters a value as a user would: focus, select the old text, delete it, type, then press
    // Return. The column name finds the box. The failed assertion leaves only this helper, and the
    // calling test goes on.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = page()->numberBox(column);
        ASSERT_NE(b, nullptr);
        b->setFocus();
        settle();
        b->selectAll();
        QTest::keyClick(b, Qt::Key_Delete);
        QTest::keyClicks(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    // Add New, picking the school of that name in the dialog (or cancelling it when empty).
    void addSchool(const QString& name)
    {
        // The handler is queued before the click because it has to act while the dialog is open.
        // It captures the name by value, so it does not depend on the argument's lifetime.
        prompts->queueDialog([name](QDialog& dialog) {
            auto* add = qobject_cast<frmBRL_SD_NSES_ADA_NewRec*>(&dialog);
            if (!add || name.isEmpty())
                return int(QDialog::Rejected);
            add->dcoSchool->setCurrentIndex(add->dcoSchool->findText(name));
            // Goes through the dialog's own button, so its checks run and its result, not one made
            // up here, is handed back.
            add->cmdAddnew->click();
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Queues the reply to the confirmation first, then clicks; the row affected is the one on
    // show.
    void deleteAnswering(tv::PromptButton answer)
    {
        prompts->queue(answer);
        click(m_form->cmdDelete);
    }

    // Texts in the order they were raised, so comparing the whole list checks order, wording and
    // the absence of extra prompts.
    QStringList messages()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        return texts;
    }
    // Looks for a fragment in any prompt since the list was last cleared; earlier prompts count
    // too.
    bool told(const QString& part)
    {
        return std::any_of(prompts.prompts().asked.begin(), prompts.prompts().asked.end(),
                           [&](const auto& a) { return a.text.contains(part); });
    }

    // Reads one column of a school's period 2 row, so the P-1 row added in SetUp is never picked
    // up. The column name is pasted into the SQL because a name cannot be a bound parameter; the
    // school is bound.
    QVariant stored(const QString& column, int school)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM BRL_SD_NSES_ADA WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                                                     "AND SCHOOL_ID = ?")
                                          .arg(column),
                                      {school});
    }
    // Counts saved rows of the district for period 2; a school added on screen but not yet saved
    // is not included.
    int rows()
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM BRL_SD_NSES_ADA WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                    "SCHOOL_DISTRICT_ID = 72630")
            .toInt();
    }
    // Reads the district's own status row, the one with school 0, which covers the form as a whole
    // and not a single school.
    QVariant status(const QString& column, int formNo = 111)
    {
        return db.connection().scalar(
            QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = "
                           "57 AND SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 AND FORM_NO = ?")
                .arg(column),
            {formNo});
    }

    // Form 21 of a sample district, its row and its status row, copied to Cedarbrook: Tallyvane
    // Union High's passed its edit check (ADA 1227.25), Millrace Valley's changed after its check.
    void attendanceOf(int sampleDistrict)
    {
        // Both tables go through the same copy, but only the status table is keyed by form number.
        // qstrcmp gives 0 for equal strings, so ATT_SD gets no extra condition and
        // LEA_FORMS_STATUS gets FORM_NO = 21.
        for (const char* table : {"ATT_SD", "LEA_FORMS_STATUS"}) {
            auto& c = db.connection();
            c.execute(QStringLiteral("CREATE TEMP TABLE copied AS SELECT * FROM %1 WHERE FISCAL_YEAR = 2003 AND "
                                     "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0%2")
                          .arg(QLatin1String(table),
                               QLatin1String(qstrcmp(table, "ATT_SD") ? " AND FORM_NO = 21" : "")),
                      {sampleDistrict});
            // Exactly one source row is required; with none, the copy would silently insert
            // nothing and the test would run without attendance data.
            ASSERT_EQ(c.scalar("SELECT COUNT(*) FROM copied").toInt(), 1) << table;
            // The district is changed in the temporary table, so the source district keeps its
            // row. The table is dropped at the end of each pass because the next one creates it
            // under the same name.
            c.execute("UPDATE copied SET SCHOOL_DISTRICT_ID = 72630");
            c.execute(QStringLiteral("INSERT INTO %1 SELECT * FROM copied").arg(QLatin1String(table)));
            c.execute("DROP TABLE copied");
        }
    }

private:
    // Null until open() is called. Declared last, so it is destroyed before the database and
    // prompt members above.
    std::unique_ptr<frmBRL_SD_NSES_ADA> m_form;
};

TEST_F(NsesScreen, OpensOnTheDistrictsSchoolWithTheReminderOnce)
{
    frmBRL_SD_NSES_ADA& f = open();
    // The outer window is 740 by 520; size() excludes the frame, so the frame's width and height
    // are taken off the expected value.
    EXPECT_EQ(f.size(), QSize(740, 520) - (f.frameGeometry().size() - f.geometry().size()));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("BRL_SD_NSES_ADA \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ "
                                              "Cedarbrook Joint Unified"));
    EXPECT_EQ(messages(), QStringList{QStringLiteral("If you change the Attendance School District data, \n"
                                                     "you must revalidate Necessary Small Elementary School - ADA")});
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->SCHOOL_ID(), QStringLiteral("5730045"));
    // Mended: the name was read from whichever year's row came first, so the 2002 name could show.
    EXPECT_EQ(page()->lblSchoolName->text(), QStringLiteral("Fox Run Elementary"));
    EXPECT_EQ(page()->NumberOfTeacher(), 5.0);
    EXPECT_DOUBLE_EQ(page()->ELEM_ADA_GRADEK8(), 88.4);
    // Showing the same form a second time must not repeat the reminder.
    f.hide();
    f.show();
    settle();
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(NsesScreen, EmptyScreenAsksForAddNewAndAddsARowWithFundingModelOne)
{
    // Leaves the P-1 row in place, so the screen must count only rows of its own period to come up
    // empty.
    db.connection().execute("DELETE FROM BRL_SD_NSES_ADA WHERE PERIOD_ID = 2");
    frmBRL_SD_NSES_ADA& f = open();
    // The revalidation reminder comes first and the hint second. The count is asserted because
    // at(1) needs two entries.
    ASSERT_EQ(messages().size(), 2);
    EXPECT_EQ(messages().at(1), kAddNewHint);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(page()->SCHOOL_ID(), QString());

    prompts->asked.clear();
    // An empty name cancels the dialog. With still no row to show, the hint is raised again.
    addSchool(QString());
    EXPECT_EQ(messages(), QStringList{kAddNewHint});

    addSchool(QStringLiteral("Quail Hollow Elementary"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->SCHOOL_ID(), QStringLiteral("5730078"));
    EXPECT_EQ(page()->lblSchoolName->text(), QStringLiteral("Quail Hollow Elementary"));
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("2"));
    type(QStringLiteral("ELEM_ADA_GRADEK8"), QStringLiteral("45.5"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("FundingModel"), 5730078).toInt(), 1);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ELEM_ADA_GRADEK8"), 5730078).toDouble(), 45.5);
    // Saving also writes the district's status row: one record, a modification date and a
    // certificate number, but no edit check date, since only a save has taken place.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    EXPECT_FALSE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
}

TEST_F(NsesScreen, AddNewThenCancelAddsNoRow)
{
    frmBRL_SD_NSES_ADA& f = open();
    addSchool(QStringLiteral("Quail Hollow Elementary"));
    // The unsaved school is already counted in the position, while adding another or moving away
    // is blocked until it is saved or cancelled.
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdMoveFirst->isEnabled());
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->SCHOOL_ID(), QStringLiteral("5730045"));
    EXPECT_EQ(rows(), 1);
}

// Out-of-range figures only warn. Each case checks the warnings, teachers before ADA, and then
// that the values were stored all the same.
TEST_F(NsesScreen, AdvisoryLimitsWarnInOrderAndTheSaveGoesOn)
{
    struct Case {
        const char* teachers;
        const char* ada;
        bool teachersWarn;
        bool adaWarn;
        double storedTeachers;
        double storedAda;
    };
    // Teachers are judged after rounding to a whole number: 0.4 becomes 0 and warns, 0.5 becomes 1
    // and passes, 4.5 becomes 5 and warns. ADA is stored with its decimals: 0.01 and 96.49 pass,
    // while 0, -1 and 96.5 warn.
    const Case cases[] = {
        {"1", "0.01", false, false, 1, 0.01},  {"4", "96.49", false, false, 4, 96.49},
        {"0", "50", true, false, 0, 50},       {"0.4", "50", true, false, 0, 50},
        // The teachers box keeps the whole number it shows.
        {"0.5", "50", false, false, 1, 50},    {"4.4", "50", false, false, 4, 50},
        {"4.5", "50", true, false, 5, 50},     {"2", "0", false, true, 2, 0},
        {"2", "-1", false, true, 2, -1},       {"2", "96.5", false, true, 2, 96.5},
        {"0", "0", true, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.teachers) + " / " + c.ada);
        frmBRL_SD_NSES_ADA& f = open();
        // Drops the reminder raised on opening, so the list holds just the warnings of this case.
        // Each case starts from the row the previous one saved.
        prompts->asked.clear();
        type(QStringLiteral("NumberOfTeacher"), QLatin1String(c.teachers));
        type(QStringLiteral("ELEM_ADA_GRADEK8"), QLatin1String(c.ada));
        click(f.cmdRecalculate);
        QStringList expected;
        if (c.teachersWarn)
            expected << kTeachersWarning;
        if (c.adaWarn)
            expected << kAdaWarning;
        EXPECT_EQ(messages(), expected);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("NumberOfTeacher"), 5730045).toDouble(), c.storedTeachers);
        EXPECT_DOUBLE_EQ(stored(QStringLiteral("ELEM_ADA_GRADEK8"), 5730045).toDouble(), c.storedAda);
        EXPECT_FALSE(f.bChanged);
    }
}

TEST_F(NsesScreen, TheAddDialogRefusesNothingChosenAndASchoolOfThisPeriod)
{
    // The dialog is built directly, without the screen, and reads the same context as argument and
    // global.
    clsGlobalParam c = context();
    gGlobalParam = c;
    frmBRL_SD_NSES_ADA_NewRec dialog(c);
    EXPECT_EQ(dialog.lblSchool->text(), QStringLiteral("Small Elementary School"));
    EXPECT_EQ(dialog.dcoSchool->entries(),
              (QStringList{QStringLiteral("Fox Run Elementary"), QStringLiteral("Quail Hollow Elementary")}));
    // A refused choice leaves CloseMode() false, so the same dialog can be used again for the next
    // attempt: nothing chosen, then a school with a period 2 row, then one without.
    dialog.cmdAddnew->click();
    EXPECT_TRUE(told(QStringLiteral("Please select an elementary school")));
    EXPECT_FALSE(dialog.CloseMode());
    dialog.dcoSchool->setCurrentIndex(dialog.dcoSchool->findText(QStringLiteral("Fox Run Elementary")));
    dialog.cmdAddnew->click();
    EXPECT_TRUE(told(QStringLiteral("Record already exists for this selection")));
    EXPECT_FALSE(dialog.CloseMode());
    // Quail Hollow has a row of P-1 only.
    dialog.dcoSchool->setCurrentIndex(dialog.dcoSchool->findText(QStringLiteral("Quail Hollow Elementary")));
    dialog.cmdAddnew->click();
    EXPECT_TRUE(dialog.CloseMode());
    EXPECT_EQ(dialog.SchoolId(), 5730078);

    // After a cancel the school number stays 0, which callers can tell from a real choice.
    frmBRL_SD_NSES_ADA_NewRec cancelled(c);
    cancelled.cmdCancel->click();
    EXPECT_FALSE(cancelled.CloseMode());
    EXPECT_EQ(cancelled.SchoolId(), 0);
}

// Deleting one of two schools updates the form's status; deleting the last one also clears its
// modification date and the note stored for the form.
TEST_F(NsesScreen, DeleteOneSchoolThenTheLast)
{
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, 'BRL_SD_NSES_ADA', 'x')");
    frmBRL_SD_NSES_ADA& f = open();
    addSchool(QStringLiteral("Quail Hollow Elementary"));
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("2"));
    type(QStringLiteral("ELEM_ADA_GRADEK8"), QStringLiteral("30"));
    click(f.cmdRecalculate);
    ASSERT_EQ(rows(), 2);
    // Kept to show that the certificate number changes when a row is removed.
    const QVariant twoRowsCertificate = status(QStringLiteral("CERTIFICATE_NUMBER"));

    deleteAnswering(tv::PromptButton::Yes);
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    EXPECT_NE(status(QStringLiteral("CERTIFICATE_NUMBER")), twoRowsCertificate);

    prompts->asked.clear();
    // This removes the last row, so the position goes back to the empty text and the status row
    // has no modification date.
    deleteAnswering(tv::PromptButton::Yes);
    EXPECT_EQ(rows(), 0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'BRL_SD_NSES_ADA'").toInt(), 0);
}

TEST_F(NsesScreen, ARefusedWriteLeavesEverythingAsItWas)
{
    frmBRL_SD_NSES_ADA& f = open();
    // A first save gives the status row a modification date to compare with. It must come before
    // the trigger, which would refuse this save too.
    click(f.cmdRecalculate);
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    // SQLite's RAISE(ABORT) makes every update of the table fail with this text, which the screen
    // is expected to show.
    db.connection().execute("CREATE TRIGGER refuse BEFORE UPDATE ON BRL_SD_NSES_ADA BEGIN "
                            "SELECT RAISE(ABORT, 'refused for the test'); END");
    prompts->asked.clear();
    prompts->queue(tv::PromptButton::Cancel);
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(told(QStringLiteral("refused for the test")));
    EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher"), 5730045).toDouble(), 5.0);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    // The typed 3 stays on screen and still counts as a change, while the database keeps 5, so the
    // entry is not lost.
    EXPECT_EQ(page()->NumberOfTeacher(), 3.0);
    EXPECT_TRUE(f.bChanged);
}

TEST_F(NsesScreen, TheEditCheckCountsAtMostOneErrorForTheForm)
{
    // Supplies an attendance form that passed its own edit check, so that form's state is settled
    // before this check runs.
    attendanceOf(72620);
    // One negative figure is put in the database before opening and the other is typed, which
    // gives two log entries but a form error count of 1.
    db.connection().execute("UPDATE BRL_SD_NSES_ADA SET NumberOfTeacher = -2 WHERE SCHOOL_ID = 5730045");
    frmBRL_SD_NSES_ADA& f = open();
    type(QStringLiteral("ELEM_ADA_GRADEK8"), QStringLiteral("-3"));
    click(f.cmdEditCheck);
    // The stand-in component finds both negative figures.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM Error_Log WHERE TableName = 'BRL_SD_NSES_ADA'").toInt(), 2);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 1);
    EXPECT_FALSE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
}

TEST_F(NsesScreen, ClosingWithAPendingSchoolAsksAndSavesItOrStaysOpen)
{
    frmBRL_SD_NSES_ADA& f = open();
    addSchool(QStringLiteral("Quail Hollow Elementary"));
    prompts->asked.clear();
    // The empty boxes read 0: both warnings, then the school's row.
    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Do you want to save the data?"), kTeachersWarning, kAdaWarning}));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stored(QStringLiteral("FundingModel"), 5730078).toInt(), 1);
    EXPECT_EQ(rows(), 2);

    // From here f refers to a destroyed form; only again may be used.
    frmBRL_SD_NSES_ADA& again = open();
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
    // Created after the first close because it concerns updates: the second half changes an
    // existing row.
    db.connection().execute("CREATE TRIGGER refuse BEFORE UPDATE ON BRL_SD_NSES_ADA BEGIN "
                            "SELECT RAISE(ABORT, 'refused for the test'); END");
    // Two answers are needed in this order: Yes to saving, then Cancel to the error the refused
    // update raises. The form must then stay open with the typed value.
    prompts->queue(tv::PromptButton::Yes);
    prompts->queue(tv::PromptButton::Cancel);
    click(again.cmdClose);
    EXPECT_TRUE(again.isVisible());
    EXPECT_EQ(page()->NumberOfTeacher(), 3.0);
    EXPECT_EQ(stored(QStringLiteral("NumberOfTeacher"), 5730045).toDouble(), 5.0);
}

TEST_F(NsesScreen, MovesWaitWhileTheSchoolShownHoldsChanges)
{
    db.connection().execute("INSERT INTO BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, ELEM_ADA_GRADEK8, NumberOfTeacher, FundingModel) "
                            "VALUES (2003, 2, 57, 72630, 5730078, 30, 2, 0)");
    frmBRL_SD_NSES_ADA& f = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
    // An edit locks moving, adding and deleting; Cancel drops the edit and frees them, as the move
    // to the last row shows.
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    click(f.cmdCancel);
    click(f.cmdMoveLast);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(page()->lblSchoolName->text(), QStringLiteral("Quail Hollow Elementary"));
    EXPECT_EQ(page()->NumberOfTeacher(), 2.0);
    // A saved row keeps the funding model the funding screen gave it.
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("FundingModel"), 5730078).toInt(), 0);
}

// One dialog serves three form numbers, which decide its label, the message for no choice and the
// schools listed.
TEST_F(NsesScreen, TheAddDialogServesTheThreeSmallSchoolForms)
{
    struct Case {
        int formNo;
        const char* label;
        const char* noChoice;
        const char* school;  // a candidate of Cedarbrook or Tallyvane Union High
    };
    const Case cases[] = {
        {110, "School List", "Please select a continuation high school", "Lantern Continuation High"},
        {111, "Small Elementary School", "Please select an elementary school", "Quail Hollow Elementary"},
        {112, "Small High School", "Please select a high school", "Ridgeback High"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formNo);
        clsGlobalParam g = context();
        g.FormNo = c.formNo;
        // The high school expected for form 112 belongs to district 72620, so that case switches
        // district; the others stay with Cedarbrook.
        if (c.formNo == 112)
            g.DistrictID = 72620;
        gGlobalParam = g;
        prompts->asked.clear();
        frmBRL_SD_NSES_ADA_NewRec dialog(g);
        EXPECT_EQ(dialog.lblSchool->text(), QLatin1String(c.label));
        dialog.cmdAddnew->click();
        EXPECT_EQ(messages(), QStringList{QLatin1String(c.noChoice)});
        EXPECT_GE(dialog.dcoSchool->findText(QLatin1String(c.school)), 0)
            << dialog.dcoSchool->entries().join(", ").toStdString();
    }
}

TEST_F(NsesScreen, ACorrectionPeriodAsksTheReasonAtClose)
{
    // Must be set before open(), replacing the plain "2" from SetUp.
    gPeriodSetting = QStringLiteral("PY_P2");
    frmBRL_SD_NSES_ADA& f = open();
    type(QStringLiteral("NumberOfTeacher"), QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(gPriorYearMode);
    // Cleared after the save, so the count of 1 belongs to closing alone. Closing also switches
    // prior-year mode off again.
    prompts->dialogsShown.clear();
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(prompts->dialogsShown.count(QStringLiteral("frmCORRECTION_REASON")), 1);
    EXPECT_FALSE(gPriorYearMode);
}

} // namespace
