// Form 50, the charter basic aid supplement: its page, its rows stepped with the move buttons,
// the save, the block grant test of Check/Save, delete, and a refused write.
#include "core/SettingsStore.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/charter/ctlCS_BA_1.h"
#include "screens/charter/frmCS_BA.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/frmFormNote.h"
#include "shell/frmNewRec.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QPageLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Runs the event loop eight times rather than once, because handling one event can post another,
// such as a focus change followed by a repaint. The count is fixed, so a widget that keeps posting
// events can't hang a test. No time is waited for: work on a timer due later isn't seen by the
// checks that follow.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// The same number is written out in kKey and in the SQL of several tests, so they have to change
// together.
constexpr int kSchool = 5730011;
// WHERE fragment for the key this charter's rows have in both CS_BA and LEA_FORMS_STATUS, which
// share these column names. The period is fixed at 2, so rows of P-1 or Annual are never matched
// by a query built on it. The fragment is put into SQL with arg().
const char* const kKey = "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72630 "
                         "AND SCHOOL_ID = 5730011";

// Bright Meadow Charter of Cedarbrook Joint Unified as the main window hands it to form 50.
clsGlobalParam charterContext(int period = 2)
{
    // What isn't set below, such as the county and district ids, stays as the sample context has
    // it. The SQL of the tests counts on county 57 and district 72630.
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.SchoolId = kSchool;
    c.ReportPeriod = period;
    // Period 2 gives "P-2", period 3 gives "Annual".
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
    c.DistrictType = QStringLiteral("UNIFIED");
    c.SchoolName = QStringLiteral("Bright Meadow Charter");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.FormNo = 50;
    c.formname = QStringLiteral("CS_BA");
    c.FormDisplayName = QStringLiteral("Charter Basic Aid Supplement");
    c.FormDisplayTitle = QStringLiteral("Charter School Basic Aid Supplement");
    c.UserGroup = 4;
    c.LogonUserGroup = 4;
    // The exemption from the block grant test goes by this id, not by the charter's district.
    // 72630 isn't exempt by default, so with this context the test applies.
    c.LogonDistrictID = 72630;
    return c;
}

// Fixture for every test below. GoogleTest builds a new one for each test, so database, prompts
// and settings start fresh, while the globals that outlive a test are reset in SetUp and TearDown.
// A test seeds its rows first, then opens the form, then drives it through the helpers, which act
// on the form opened last.
class CsBaTest : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    // Message boxes and dialogs are answered from here, by a queued answer or a default. The texts
    // shown collect in asked until a test clears it.
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;
    // Removed with the fixture, so a setting saved by one test isn't there for the next.
    QTemporaryDir settingsDir;

    // The sample's form 50 rows are of P-1; the tests of P-2 bring their own.
    void SetUp() override
    {
        gPriorYearMode = false;
        gPeriodSetting = QStringLiteral("2");
        // Has to come before anything reads or saves a setting; the exempt district list of the
        // block grant test lives in this store.
        tv::SettingsStore::useFile(settingsDir.filePath(QStringLiteral("settings.ini")));
    }

    void TearDown() override
    {
        // The form goes while the database, the scripted prompts and the global context are still
        // there, and before the globals below change under it.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

    frmCS_BA& open(int period = 2) { return openAs(charterContext(period)); }

    // Opens form 50 for the given context and waits until it can take input. The reference
    // returned is good only until the next openAs() or TearDown, since both destroy the form.
    frmCS_BA& openAs(const clsGlobalParam& context)
    {
        // An earlier form of the same test is destroyed before the global context changes, so two
        // forms never exist side by side.
        m_form.reset();
        // The year is fixed at 2003, the year of the rows the tests add; only the period follows
        // the context.
        EXPECT_TRUE(ComponentStatus(2003, context.ReportPeriod));
        // The context goes in twice, as the global and as the constructor argument, and is set
        // before construction so that both already agree when the form is built.
        gGlobalParam = context;
        m_form = std::make_unique<frmCS_BA>(context);
        m_form->show();
        // QApplication::focusWidget() is null while no window of the application is active, so the
        // focus checks and the typing below need the window activated first.
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    // Adds a P-2 row for the charter; only the residence and the A-1 figure vary. The stored
    // district name is a filler that matches no district, so a real name on the page can't have
    // come from the row. Call it before open(), whose row count the tests read right away.
    void insertRow(int resCounty, int resDistrict, double ada)
    {
        db.connection().execute(
            "INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
            "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ADA_TOT, CERT_KEY) "
            "VALUES (2003, 2, 57, 72630, 5730011, ?, ?, 'Tallyvane Sample', 'as added', ?, 1)",
            {resCounty, resDistrict, ada});
    }

    // Form 50's status row with known values: certificate 5, two records, and one fixed moment for
    // both dates. The tests tell a rewritten status from an untouched one by comparing with these.
    // The count is 2 however many rows the test added.
    void insertStatus()
    {
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                                "LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, 72630, 5730011, 50, 2, 0, "
                                "0, '2003-11-01T08:00:00', '2003-11-01T08:00:00', 5)");
    }

    // Sends a real mouse press and release, so a disabled button does nothing, as it would for a
    // user. A dialog or question raised by the click is handled before this returns, so its answer
    // must be queued beforehand.
    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Add New, answering frmNewRec with the district of residence of that name in county 57
    // (cancelling it when the name is empty).
    void addRow(const QString& district)
    {
        // Queued before the click at the end, because the dialog opens and closes within that
        // click. The name is captured by value since the answer runs later.
        answers().queueDialog([district](QDialog& dialog) {
            // If some other dialog comes up, the cast gives null and that dialog is rejected, so
            // the test fails on its checks rather than on a null pointer.
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            // The county is chosen before the district is looked up in the second list.
            add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Tallyvane Sample")));
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            // findText() gives -1 for a name not in the list. The check below then reports the
            // name, and the test goes on with no district selected.
            const int index = picker->findText(district);
            EXPECT_GE(index, 0) << district.toStdString();
            picker->setCurrentIndex(index);
            add->cmdAddNew->click();
            // The dialog's own outcome is passed on: if Add refused the choice, the result isn't
            // Accepted and the form gets no new row.
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Types into a box as a user would. The first settle() lets whatever happens on entering the
    // field finish before the text is replaced; the one after Return lets the entry take effect
    // before the caller looks at buttons or saves.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = m_form->ctlCS_BA_11->numberBox(column);
        // ASSERT leaves only this helper, not the test that called it. With an unknown column the
        // failure is reported and the test carries on without the entry.
        ASSERT_NE(b, nullptr);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Return);
        settle();
    }

    QVariant scalar(const QString& sql) { return db.connection().scalar(sql); }
    QVariant stored(const QString& column, int resDistrict)
    {
        return scalar(QStringLiteral("SELECT %1 FROM CS_BA WHERE %2 AND RES_SCHOOL_DISTRICT_ID = %3")
                          .arg(column, QLatin1String(kKey))
                          .arg(resDistrict));
    }
    // Reads form 50's status only. The block grant's status is form 45's row, which the tests
    // write with their own SQL.
    QVariant status(const QString& column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE %2 AND FORM_NO = 50")
                          .arg(column, QLatin1String(kKey)));
    }
    QString label(const QString& name)
    {
        auto* l = qobject_cast<QLabel*>(m_form->ctlCS_BA_11->control(name));
        return l ? l->text() : QStringLiteral("<none>");
    }

    // Declared last, so it would be destroyed before the members above even without the reset in
    // TearDown.
    std::unique_ptr<frmCS_BA> m_form;
};

TEST_F(CsBaTest, RegisteredAndLaidOutWithOneAdaTab)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("CS_BA")));
    frmCS_BA& f = open();
    EXPECT_EQ(f.page(0)->objectName(), QStringLiteral("ctlCS_BA_11"));
    // The comparison depends on order as well as on names. The parentheses round the list are
    // needed because the macro would take the commas between the braces as argument separators.
    EXPECT_EQ(f.ctlCS_BA_11->columns(),
              (QStringList{"ADA_TOT", "ClassADA", "SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"}));
    EXPECT_EQ(f.ctlCS_BA_11->field(QStringLiteral("ClassADA"))->toolTip(),
              QStringLiteral("Classroom-based ADA reported in line A-1"));
    EXPECT_FALSE(f.mnuFile_ImportAscii->isVisible());
    EXPECT_FALSE(f.mnuFile_ExportAscii->isVisible());
    // No calculation: the save writes rows, keys and the status row only.
    EXPECT_TRUE(f.declaration().calculation.isEmpty());
    EXPECT_EQ(f.declaration().pages.first().helpContext, 77);
    tv::MaskNumBox* box = f.ctlCS_BA_11->numberBox(QStringLiteral("ExtyrADA"));
    // The box formats for display only: a negative shows in parentheses with two decimals, a large
    // figure with a thousands separator, while the value handed over is a plain number.
    f.ctlCS_BA_11->setValue(QStringLiteral("ExtyrADA"), -3);
    EXPECT_EQ(box->formattedText(), QStringLiteral("(3.00)"));
    f.ctlCS_BA_11->setValue(QStringLiteral("ExtyrADA"), 1234.5);
    EXPECT_EQ(box->formattedText(), QStringLiteral("1,234.50"));
}

// Opening empty: the reminder once, then how to begin; Add New adds a row named after the open
// district of that county and year, and Save stores the typed figures as numbers.
TEST_F(CsBaTest, AddNewTypeAndSave)
{
    frmCS_BA& f = open();
    // One message box on opening, the reminder first (the fault: two boxes in a row).
    ASSERT_EQ(answers().asked.size(), 1);
    // Both checks are on the same entry: the reminder opens the text and the hint about Add New
    // closes it, in one box.
    EXPECT_TRUE(answers().asked.at(0).text.startsWith(
        QStringLiteral("If you change any of the Attendance Charter School Block Grant data")));
    EXPECT_TRUE(answers().asked.at(0).text.endsWith(QStringLiteral("\r\n\r\nClick Add New to add a new record")));
    // The empty state has a space at either end, unlike "1 of 1"; the comparison is exact.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    // With no row there is nothing to delete, cancel, save or check, so Add New is the way on.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdDelete, f.cmdCancel, f.cmdRecalculate, f.cmdEditCheck})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f.cmdAddNew->isEnabled());

    addRow(QStringLiteral("Wrenfield Elementary"));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    // The new row's page takes the focus, so typing goes into A-1.
    EXPECT_EQ(QApplication::focusWidget(), f.ctlCS_BA_11->field(QStringLiteral("ADA_TOT")))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_EQ(label(QStringLiteral("LBLRESCOUNTYID")), QStringLiteral("57"));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Wrenfield Elementary"));
    // The text goes in with its separator and is read back below as 1234.5, so the comma must not
    // cut the number off at 1.
    type(QStringLiteral("SpEdRegADA"), QStringLiteral("1,234.50"));
    type(QStringLiteral("ExtyrADA"), QStringLiteral("-3"));
    // An unsaved entry locks Add New and the moves, so the row can't be left before it is saved or
    // cancelled.
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdMoveFirst->isEnabled());
    // On this form cmdRecalculate is the save button: its click writes the row and the status, and
    // no calculation is declared.
    click(f.cmdRecalculate);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("SpEdRegADA"), 72650).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ExtyrADA"), 72650).toDouble(), -3);
    EXPECT_EQ(stored(QStringLiteral("RES_SCHOOL_DISTRICT_NAME"), 72650).toString(), QStringLiteral("Wrenfield Elementary"));
    EXPECT_FALSE(stored(QStringLiteral("CERT_KEY"), 72650).isNull());
    EXPECT_FALSE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    // A plain save leaves the check date empty; the tests of cmdEditCheck below look for a date
    // after a check that ran.
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());

    // The check date of a checked form stays as it was on a Save.
    db.connection().execute(QStringLiteral("UPDATE LEA_FORMS_STATUS SET LAST_EDIT_CHECK_DATE = '2003-11-01T08:00:00' "
                                           "WHERE %1 AND FORM_NO = 50")
                                .arg(QLatin1String(kKey)));
    // The row exists by now, so this second save has to update it instead of adding another.
    type(QStringLiteral("ClassADA"), QStringLiteral("2"));
    click(f.cmdRecalculate);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ClassADA"), 72650).toDouble(), 2);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).toDateTime(), QDateTime(QDate(2003, 11, 1), QTime(8, 0)));
}

// The add dialog refuses a missing county or district, the charter's own district and a district
// of residence the school already has, staying open each time; a district of another county then
// makes the new row, named after that county's open district.
TEST_F(CsBaTest, AddNewRefusalsThenARowOfAnotherCounty)
{
    // 72620 is Tallyvane Union High, the district the last refusal case picks to meet an existing
    // record.
    insertRow(57, 72620, 1);
    insertStatus();
    // County 58 gets its county office, so that the county list offers it.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE) VALUES (2003, 58, "
                            "'Harlow', 10587, 'Harlow County Office of Education', 0, 2, 'OPEN', 'COUNTY OFFICE')");
    frmCS_BA& f = open();
    // An empty county or district stands for no selection in that list.
    struct Case {
        const char* county;
        const char* district;
        const char* message;
    };
    // Each case gets past the refusals before it and meets the next one: no county, then no
    // district, then the charter's own district 72630, then the district already on file.
    const Case cases[] = {
        {"", "", "Please select County of Residence"},
        {"Tallyvane Sample", "", "Please select District of Residence"},
        {"Tallyvane Sample", "Cedarbrook Joint Unified",
         "The residence school district can not be the same as the attendance school district. Please select a "
         "different district of residence"},
        {"Tallyvane Sample", "Tallyvane Union High", "Record already exists for this selection"},
    };
    // Collected inside the dialog and compared after it has closed, so one failure prints the
    // whole sequence of messages.
    QStringList told;
    QStringList expected;
    // One queued answer covers all the attempts, because a refusal leaves the dialog open.
    // Capturing by reference works since the dialog runs within the click below, while these
    // locals still exist.
    answers().queueDialog([&](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        // Index -1 clears the selection. A name that isn't in the list gives -1 as well and so
        // acts like no choice.
        auto pick = [](tv::DataCombo* combo, const char* text) {
            combo->setCurrentIndex(*text ? combo->findText(QLatin1String(text)) : -1);
        };
        for (const Case& c : cases) {
            pick(add->dcoRES_COUNTY_ID, c.county);
            pick(add->dcoRES_SCHOOL_DISTRICT_ID, c.district);
            // The count before the click tells a new message from an old one; without it,
            // asked.last() would repeat the previous refusal when Add said nothing.
            const qsizetype before = answers().asked.size();
            add->cmdAddNew->click();
            told << (answers().asked.size() > before ? answers().asked.last().text : QStringLiteral("<accepted>"));
            expected << QLatin1String(c.message);
            // Keys are there once the dialog has taken a choice. The loop then stops, since a
            // further click would act on a dialog that is done; the "<accepted>" entry makes the
            // comparison fail.
            if (add->keys())
                return int(QDialog::Accepted);
        }
        pick(add->dcoRES_COUNTY_ID, "Harlow");
        pick(add->dcoRES_SCHOOL_DISTRICT_ID, "Quarry Bend Unified");
        add->cmdAddNew->click();
        return add->result();
    });
    click(f.cmdAddNew);
    EXPECT_EQ(told, expected);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    EXPECT_EQ(label(QStringLiteral("LBLRESCOUNTYID")), QStringLiteral("58"));
    EXPECT_EQ(label(QStringLiteral("LBLRESCOUNTYNAME")), QStringLiteral("Harlow"));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTID")), QStringLiteral("73010"));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Quarry Bend Unified"));
    type(QStringLiteral("ADA_TOT"), QStringLiteral("3.5"));
    click(f.cmdRecalculate);
    // One query checks three columns at once. In SQL a NULL in any part makes the whole text NULL,
    // so a missing name or figure fails the comparison too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RES_COUNTY_NAME || '/' || RES_SCHOOL_DISTRICT_NAME || '/' || ADA_TOT FROM "
                                    "CS_BA WHERE %1 AND RES_COUNTY_ID = 58 AND RES_SCHOOL_DISTRICT_ID = 73010")
                         .arg(QLatin1String(kKey)))
                  .toString(),
              QStringLiteral("Harlow/Quarry Bend Unified/3.5"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
}

// Cancel after Add New goes back to the row shown, and the next save updates that row.
TEST_F(CsBaTest, CancelAfterAddNewThenSaveUpdatesTheCurrentRow)
{
    insertRow(57, 72620, 10);
    insertStatus();
    frmCS_BA& f = open();
    addRow(QStringLiteral("Wrenfield Elementary"));
    // The new row counts in the position text before it is saved, which is why it reads 2 while
    // the table still holds one row.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("2 of 2"));
    click(f.cmdCancel);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    type(QStringLiteral("ADA_TOT"), QStringLiteral("11"));
    click(f.cmdRecalculate);
    // One row in the table shows that the cancelled row wasn't inserted by this save; the 10
    // turned into 11 below shows that the update reached the original row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CS_BA WHERE %1").arg(QLatin1String(kKey))).toInt(), 1);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA_TOT"), 72620).toDouble(), 11);
}

// The position text and the move buttons at each place among the rows.
TEST_F(CsBaTest, NavigatorStates)
{
    // Three rows are the fewest that give a first, a middle and a last place.
    insertRow(57, 72620, 1);
    insertRow(57, 72650, 2);
    insertRow(57, 72610, 3);
    insertStatus();
    frmCS_BA& f = open();
    // The button is a pointer to member, so the table names it without a form; null stands for the
    // state right after opening. The two flags are the expected state of First and Previous, and
    // of Next and Last.
    struct Case {
        QPushButton* frmCS_BA::*move;
        const char* position;
        bool firstPrevious;
        bool nextLast;
    };
    // The cases are one walk and depend on their order: each move starts where the one before
    // ended, through 1, 2, 3, 2 and back to 1.
    const Case cases[] = {
        {nullptr, "1 of 3", false, true},
        {&frmCS_BA::cmdMoveNext, "2 of 3", true, true},
        {&frmCS_BA::cmdMoveLast, "3 of 3", true, false},
        {&frmCS_BA::cmdMovePrevious, "2 of 3", true, true},
        {&frmCS_BA::cmdMoveFirst, "1 of 3", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        if (c.move)
            click(f.*(c.move));
        EXPECT_EQ(f.rowPosition()->text(), QLatin1String(c.position));
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), c.firstPrevious);
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), c.firstPrevious);
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), c.nextLast);
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), c.nextLast);
        EXPECT_TRUE(f.cmdDelete->isEnabled());
    }
    // A change locks the moves, Add New and Delete until Save or Cancel.
    type(QStringLiteral("ADA_TOT"), QStringLiteral("4"));
    // The walk ended on row 1, where First and Previous are off anyway. Next and Last would be on
    // there, so they are the moves that show the lock.
    for (QPushButton* b : {f.cmdMoveNext, f.cmdMoveLast, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    click(f.cmdCancel);
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
}

// The only row is first and last at once, so neither pair of buttons has anywhere to go.
TEST_F(CsBaTest, OneOfOneDisablesEveryMove)
{
    insertRow(57, 72620, 1);
    frmCS_BA& f = open();
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// Annual: greyed and skipped; entering the page lands on A-3.
TEST_F(CsBaTest, AnnualGreysTheRegularLines)
{
    for (int period : {1, 2, 3}) {
        SCOPED_TRACE(period);
        // The page is used alone here, without form or rows: SetLEAType() gets all it needs from
        // the context.
        ctlCS_BA_1 page;
        clsGlobalParam c = charterContext(period);
        // The district type must make no difference, not even an empty one; only period 3 turns
        // off the two regular lines.
        for (const char* type : {"ELEMENTARY", "HIGH", "UNIFIED", ""}) {
            c.DistrictType = QLatin1String(type);
            page.SetLEAType(c);
            EXPECT_EQ(page.isFieldEnabled(QStringLiteral("ADA_TOT")), period != 3);
            EXPECT_EQ(page.isFieldEnabled(QStringLiteral("ClassADA")), period != 3);
            for (const char* column : {"SpEdRegADA", "ClassADASpEd", "ExtyrADA", "ClassADAExtYr"})
                EXPECT_TRUE(page.isFieldEnabled(QLatin1String(column))) << column;
        }
    }
    // Written out because insertRow() always writes period 2. The period setting below is changed
    // to match before the form opens.
    db.connection().execute("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 3, 57, 72630, 5730011, 57, 72620)");
    gPeriodSetting = QStringLiteral("3");
    frmCS_BA& f = open(3);
    // ADA_TOT and ClassADA come first in the column order but are greyed for Annual, so the first
    // field that can take the focus is the third, SpEdRegADA.
    ASSERT_TRUE(f.ctlCS_BA_11->focusFirstField());
    settle();
    EXPECT_EQ(QApplication::focusWidget(), f.ctlCS_BA_11->field(QStringLiteral("SpEdRegADA")));
}

// The block grant test of Check/Save, case by case: form 45's status beside its rows.
TEST_F(CsBaTest, BlockGrantPrerequisite)
{
    const QString nonResident = QStringLiteral(
        "Attendance Charter School Block Grant with non resident data has not passed the edit check process.\r\n"
        "Cannot process edit check(s) now.");
    const QString npsLci = QStringLiteral(
        "Attendance Charter School Block Grant with NPS/LCI ADA has not passed the edit check process.\r\n"
        "Cannot process edit check(s) now.");
    const QString noRows =
        QStringLiteral("No records in Attendance Charter School Block Grant.\r\nCannot process edit check(s) now.");
    // One situation of the block grant and the text expected for it. The four variants go into
    // form 45's status row, where a null one is stored as NULL; an empty refusal means that the
    // check may go ahead.
    struct Case {
        const char* name;
        const char* districtType;
        QList<int> types;          // the school's block grant rows; empty: none
        bool statusRow;
        QVariant numRecord;
        QVariant numError;
        QVariant checked;
        QVariant modified;
        QString refusal;
    };
    const QVariant none;
    // day1 is an hour before day2. Checked on day2 and changed on day1 is a check still valid; the
    // other way round, the check is out of date.
    const QVariant day1(QStringLiteral("2003-11-06T09:00:00"));
    const QVariant day2(QStringLiteral("2003-11-06T10:00:00"));
    // Read together, the cases give the order of the rule. No rows or no status row refuses first.
    // A record count of 0 then passes, even with 3 errors. After that a unified district, in any
    // letter case, needs a type 11 row and the others a type 1 row, with an error count of exactly
    // 0 and a check no earlier than the last change. A missing change date passes, a missing check
    // date doesn't.
    const Case cases[] = {
        {"no block grant rows", "UNIFIED", {}, true, 2, 0, day2, day1, noRows},
        {"no status row", "UNIFIED", {1, 11}, false, none, none, none, none, noRows},
        {"nothing counted passes", "UNIFIED", {1}, true, 0, 3, none, none, {}},
        {"unified, type 11 passed", "UNIFIED", {1, 11}, true, 2, 0, day2, day1, {}},
        {"unified, equal dates pass", "Unified", {11}, true, 1, 0, day1, day1, {}},
        {"unified without type 11", "UNIFIED", {1, 2}, true, 2, 0, day2, day1, nonResident},
        {"unified, errors", "UNIFIED", {11}, true, 1, 1, day2, day1, nonResident},
        {"unified, no error count", "UNIFIED", {11}, true, 1, none, day2, day1, nonResident},
        {"unified, never checked", "UNIFIED", {11}, true, 1, 0, none, day1, nonResident},
        {"unified, changed after the check", "UNIFIED", {11}, true, 1, 0, day1, day2, nonResident},
        {"unified, no change date", "UNIFIED", {11}, true, 1, 0, day1, none, {}},
        {"elementary, type 1 passed", "ELEMENTARY", {1, 11}, true, 2, 0, day2, day1, {}},
        {"elementary without type 1", "ELEMENTARY", {11}, true, 1, 0, day2, day1, npsLci},
        {"high, changed after the check", "HIGH", {1}, true, 1, 0, day1, day2, npsLci},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are cleared for each case. Otherwise rows of an earlier case, or a status
        // row before a case that has none, would decide the outcome.
        db.connection().execute("DELETE FROM ATT_CS_BG_U WHERE SCHOOL_ID = 5730011");
        db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_ID = 5730011 AND FORM_NO = 45");
        for (int type : c.types)
            db.connection().execute("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, FORM_NO) "
                                    "VALUES (2003, 2, 57, 72630, 5730011, 57, 72630, ?, 45)",
                                    {type});
        if (c.statusRow)
            db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                    "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, "
                                    "LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72630, 5730011, 45, "
                                    "?, ?, ?, ?)",
                                    {c.numRecord, c.numError, c.checked, c.modified});
        clsGlobalParam context = charterContext();
        context.DistrictType = QLatin1String(c.districtType);
        // Called without a form: the answer comes from the context and the two tables just filled.
        EXPECT_EQ(frmCS_BA::blockGrantRefusal(context), c.refusal);
    }
}

// The logon districts that skip the block grant test are a setting: 67041 by default.
TEST_F(CsBaTest, ExemptLogonDistrictsAreASetting)
{
    // With no block grant rows left the test would refuse every time, so an empty refusal can only
    // mean that it was skipped.
    db.connection().execute("DELETE FROM ATT_CS_BG_U WHERE SCHOOL_ID = 5730011");
    struct Case {
        const char* name;
        // No value means that the setting is removed and the built-in default holds; a present
        // value is saved and replaces the default, even when it lists no district.
        std::optional<QString> setting;
        int logon;
        bool skips;
    };
    // The listed case has a space after the comma, so the ids must be read without regard to it.
    // The last case shows that 67041 loses its exemption once a list of one's own is saved.
    const Case cases[] = {
        {"default, 67041", std::nullopt, 67041, true},
        {"default, another", std::nullopt, 72630, false},
        {"listed", QStringLiteral("12345, 72630"), 72630, true},
        {"emptied", QString(), 67041, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.setting)
            tv::SettingsStore::save(QLatin1String(frmCS_BA::kExemptSetting), *c.setting);
        else
            tv::SettingsStore::remove(QLatin1String(frmCS_BA::kExemptSetting));
        clsGlobalParam context = charterContext();
        context.LogonDistrictID = c.logon;
        EXPECT_EQ(frmCS_BA::blockGrantRefusal(context).isEmpty(), c.skips);
    }
}

// Check/Save refused: the rows are saved and the status row records the save without a check.
TEST_F(CsBaTest, CheckSaveRefusedSavesWithoutACheckDate)
{
    insertRow(57, 72620, 1);
    // Form 45 counted, its type 11 row changed after its check.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_ID = 5730011 AND FORM_NO = 45");
    // The check date lies a day before the change date, which makes the check out of date and
    // leads to the refusal for non resident data, as this is a unified district.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 72630, 5730011, 45, 3, 0, '2003-11-05T08:00:00', "
                            "'2003-11-06T08:00:00')");
    frmCS_BA& f = open();
    type(QStringLiteral("ADA_TOT"), QStringLiteral("5"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("with non resident data has not passed")));
    // The refusal stops the check, not the save: the typed 5 is stored although the box was shown.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA_TOT"), 72620).toDouble(), 5);
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
}

// Check/Save after a passed block grant: the edit check runs and the status row takes its date;
// a negative figure is an error.
TEST_F(CsBaTest, CheckSaveAfterAPassedBlockGrantChecks)
{
    // A figure to type and whether the edit check must find errors in it.
    struct Case {
        const char* typed;
        bool errors;
    };
    for (const Case& c : {Case{"5", false}, Case{"-3", true}}) {
        SCOPED_TRACE(c.typed);
        db.connection().execute("DELETE FROM CS_BA WHERE SCHOOL_ID = 5730011");
        // Form 50's status goes along with form 45's, so the check date and error count read at
        // the end can't be left over from the first round.
        db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE SCHOOL_ID = 5730011 AND FORM_NO IN (45, 50)");
        insertRow(57, 72620, 1);
        // Check and change carry the same moment, which still counts as passed: a check is out of
        // date only when the change is later.
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE) "
                                "VALUES (2003, 2, 57, 72630, 5730011, 45, 3, 0, '2003-11-06T08:00:00', "
                                "'2003-11-06T08:00:00')");
        frmCS_BA& f = open();
        type(QStringLiteral("ExtyrADA"), QLatin1String(c.typed));
        // Drops the opening reminder, so the refusal looked for below can only come from this
        // click.
        answers().asked.clear();
        click(f.cmdEditCheck);
        EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot process edit check(s) now.")));
        EXPECT_FALSE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
        // Compared as a yes or no, so the test holds whatever number of findings a negative figure
        // produces.
        EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt() > 0, c.errors);
    }
}

// The fault: a write the database refused was passed over and the status row written anyway.
TEST_F(CsBaTest, ARefusedWriteKeepsRowsStatusAndEntries)
{
    insertRow(57, 72620, 1);
    insertStatus();
    // Created after insertRow(), which would be refused itself otherwise. It stops inserts only,
    // so the write that fails is that of the new row; ABORT undoes the statement and hands its
    // text back as the database error.
    db.connection().execute("CREATE TRIGGER refuse_cs_ba BEFORE INSERT ON CS_BA BEGIN "
                            "SELECT RAISE(ABORT, 'CS_BA is read-only today'); END");
    frmCS_BA& f = open();
    addRow(QStringLiteral("Wrenfield Elementary"));
    type(QStringLiteral("SpEdRegADA"), QStringLiteral("7.25"));
    // Answers the failure message that the save below brings up; it must be set before the click.
    answers().setDefault(tv::PromptButton::Cancel);
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Saving form 50 failed. The database says: ")));
    // Rows and status stand or fall together: one row as before, and certificate 5 with the old
    // change date, just as insertStatus() wrote them.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CS_BA WHERE %1").arg(QLatin1String(kKey))).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 5);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")).toDateTime(), QDateTime(QDate(2003, 11, 1), QTime(8, 0)));
    // The entry stays on the page and the form still counts as changed, so the user can save again
    // without typing it anew.
    EXPECT_DOUBLE_EQ(f.ctlCS_BA_11->value(QStringLiteral("SpEdRegADA")), 7.25);
    EXPECT_TRUE(f.bChanged);
}

// Delete one of two rows: certificate, count and date rewritten; the last one: status emptied
// and the school's notes of the form gone.
TEST_F(CsBaTest, DeleteOneThenTheLast)
{
    insertRow(57, 72620, 1);
    insertRow(57, 72650, 2);
    insertStatus();
    // A note tied to the school and the form, not to a row: it has to survive the first delete and
    // go with the second.
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, 5730011, 'CS_BA', 'n')");
    frmCS_BA& f = open();
    // A default rather than a queued answer, because both deletes below may ask.
    answers().setDefault(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CS_BA WHERE %1").arg(QLatin1String(kKey))).toInt(), 1);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    // The exact time isn't known to the test, so it checks only that the date is no longer the one
    // insertStatus() wrote.
    EXPECT_NE(status(QStringLiteral("LAST_MODIFIED_DATE")).toDateTime(), QDateTime(QDate(2003, 11, 1), QTime(8, 0)));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 1"));
    EXPECT_EQ(scalar("SELECT count(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'CS_BA' AND SCHOOL_ID = 5730011").toInt(), 1);
    click(f.cmdDelete);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM CS_BA WHERE %1").arg(QLatin1String(kKey))).toInt(), 0);
    EXPECT_TRUE(status(QStringLiteral("NUM_RECORD")).isNull());
    EXPECT_TRUE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
    EXPECT_EQ(scalar("SELECT count(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'CS_BA' AND SCHOOL_ID = 5730011").toInt(), 0);
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
}

// The fault: the residence name was found by district code alone, in any county and year.
TEST_F(CsBaTest, ResidenceNameIsTheRowsCountysOfTheReportYear)
{
    // Two decoys with the same district code 72650: one in another county of the same year, one in
    // the same county a year earlier. Only a lookup by year, county and district together finds
    // Wrenfield Elementary.
    db.connection().execute(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, SCHOOL_ID, "
        "LEA_TYPE, STAT_TYPE) VALUES (2003, 7, 'Seventh', 72650, 'Elsewhere Unified', 0, 3, 'OPEN'), "
        "(2002, 57, 'Tallyvane Sample', 72650, 'Wrenfield Old Name', 0, 3, 'OPEN')");
    insertRow(57, 72650, 1);
    frmCS_BA& f = open();
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Wrenfield Elementary"));
    (void)f;
}

// A charter of county 58 as the main window hands it to form 50.
clsGlobalParam harlowCharter(int school, int district, const char* districtName, const char* districtType,
                             const char* schoolName)
{
    // Form, period and user group stay those of charterContext(); only county, school and district
    // are replaced.
    clsGlobalParam c = charterContext();
    c.CountyID = 58;
    c.CountyName = QStringLiteral("Harlow");
    c.SchoolId = school;
    c.DistrictID = district;
    c.DistrictName = QLatin1String(districtName);
    c.DistrictType = QLatin1String(districtType);
    c.SchoolName = QLatin1String(schoolName);
    // Follows the charter's district, as for a district that logs on for its own school, so the
    // default exemption doesn't apply to either sample charter.
    c.LogonDistrictID = district;
    return c;
}

// The sample: Quarry Bend Charter's two rows open at 1 of 2 and Check/Save checks them (its type 11
// block grant passed); Brindlemark Charter Academy, of an elementary district, is refused after
// its failed type 1 and saved without a check date.
TEST_F(CsBaTest, SampleChartersAndTheirBlockGrants)
{
    // Template with the school at %1 and a condition on the check date at %2. Counting rows keeps
    // a missing status row, which gives 0, apart from a row whose check date is NULL, which gives
    // 1 with IS NULL.
    const char* const checked = "SELECT COUNT(*) FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                "SCHOOL_ID = %1 AND FORM_NO = 50 AND LAST_EDIT_CHECK_DATE %2";
    frmCS_BA& unified = openAs(harlowCharter(5800019, 73010, "Quarry Bend Unified", "UNIFIED", "Quarry Bend Charter"));
    EXPECT_EQ(unified.rowPosition()->text(), QStringLiteral("1 of 2"));
    // In key order: the residence in county 57 first.
    EXPECT_EQ(label(QStringLiteral("LBLRESCOUNTYID")), QStringLiteral("57"));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(unified.ctlCS_BA_11->numberBox(QStringLiteral("ADA_TOT"))->formattedText(), QStringLiteral("4.75"));
    click(unified.cmdEditCheck);
    EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot process edit check(s) now.")));
    // A date later than the fixed one is asked for, instead of just any date, to show that this
    // click wrote it.
    EXPECT_EQ(scalar(QString::fromLatin1(checked).arg(5800019).arg("> '2003-11-10T09:30:00'")).toInt(), 1);

    // This destroys the first form, so the reference to it must not be used from here on. The
    // database stays the same.
    frmCS_BA& elementary = openAs(
        harlowCharter(5800027, 58110, "Brindlemark Elementary", "ELEMENTARY", "Brindlemark Charter Academy"));
    EXPECT_EQ(elementary.rowPosition()->text(), QStringLiteral(" 0 of 0 "));
    answers().queueDialog([](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Tallyvane Sample")));
        add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
            add->dcoRES_SCHOOL_DISTRICT_ID->findText(QStringLiteral("Larkspur Hollow Elementary")));
        add->cmdAddNew->click();
        return add->result();
    });
    click(elementary.cmdAddNew);
    type(QStringLiteral("ADA_TOT"), QStringLiteral("2"));
    // Leaves only the messages of the check itself for the comparison below.
    answers().asked.clear();
    click(elementary.cmdEditCheck);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("with NPS/LCI ADA has not passed")));
    EXPECT_EQ(scalar(QString::fromLatin1(checked).arg(5800027).arg("IS NULL")).toInt(), 1);
}

// Quarry Bend Charter as its user would go through it: the reminder, a district of residence
// added and typed, Save, Check/Save past its passed block grant, the landscape print, a note, and
// after closing and reopening the row is there as typed.
TEST_F(CsBaTest, TheSampleCharterThroughItsWidgets)
{
    // Kept in a variable because the same context opens the form again at the end.
    const clsGlobalParam quarryBend =
        harlowCharter(5800019, 73010, "Quarry Bend Unified", "UNIFIED", "Quarry Bend Charter");
    frmCS_BA& f = openAs(quarryBend);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("you must revalidate Basic Aid Supplement Charter School")));
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("1 of 2"));
    addRow(QStringLiteral("Cedarbrook Joint Unified"));
    // An unsaved row is put last, whatever its key. After reopening, the same row stands second,
    // in key order.
    EXPECT_EQ(f.rowPosition()->text(), QStringLiteral("3 of 3"));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Cedarbrook Joint Unified"));
    type(QStringLiteral("ADA_TOT"), QStringLiteral("1,234.50"));
    type(QStringLiteral("ExtyrADA"), QStringLiteral("-3"));
    click(f.cmdRecalculate);
    // The status() and stored() helpers are bound to the other charter through kKey, so this test
    // has templates of its own, with the column at %1.
    const QString row = QStringLiteral("SELECT %1 FROM CS_BA WHERE SCHOOL_ID = 5800019 AND PERIOD_ID = 2 AND "
                                       "RES_SCHOOL_DISTRICT_ID = 72630");
    EXPECT_EQ(scalar(row.arg("ADA_TOT")).toDouble(), 1234.5);
    EXPECT_EQ(scalar(row.arg("ExtyrADA")).toDouble(), -3.0);
    answers().asked.clear();
    click(f.cmdEditCheck);
    EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot process edit check(s) now.")));
    const QString status50 = QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE SCHOOL_ID = 5800019 AND "
                                            "PERIOD_ID = 2 AND FORM_NO = 50");
    EXPECT_EQ(scalar(status50.arg("NUM_RECORD")).toInt(), 3);
    // The negative extended-year ADA is the edit check's finding.
    EXPECT_GT(scalar(status50.arg("NUM_ERROR")).toInt(), 0);
    EXPECT_FALSE(scalar(status50.arg("LAST_EDIT_CHECK_DATE")).isNull());
    {
        // The block limits the capture to this one print. It comes after the save, because an
        // unsaved entry would make Print refuse.
        tvtest::CapturedReports captured;
        f.mnuFile_Print_Click();
        settle();
        // ASSERT, not EXPECT: front() on an empty list below would be undefined behaviour.
        ASSERT_EQ(captured.runs.size(), 1u);
        EXPECT_EQ(captured.runs.front().model.page.orientation, QPageLayout::Landscape);
        EXPECT_TRUE(captured.runs.front().model.hasText(1, QStringLiteral("1,234.50")));
    }
    // Save and Close both have to be clicked in this one answer, since the note dialog stays in
    // control until it returns.
    answers().queueDialog([](QDialog& dialog) {
        auto* note = qobject_cast<frmFormNote*>(&dialog);
        if (!note)
            return int(QDialog::Rejected);
        note->txtformnote->setPlainText(QStringLiteral("Cedarbrook pupils counted from October."));
        note->cmdSave->click();
        note->cmdClose->click();
        return dialog.result();
    });
    f.menuItem(QStringLiteral("mnuNote_Add"))->trigger();
    settle();
    EXPECT_EQ(scalar("SELECT count(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'CS_BA' AND SCHOOL_ID = 5800019").toInt(), 1);
    // Everything is saved at this point, so closing has nothing to ask. The form object itself
    // lives on until openAs() below replaces it.
    f.close();
    settle();

    frmCS_BA& again = openAs(quarryBend);
    EXPECT_EQ(again.rowPosition()->text(), QStringLiteral("1 of 3"));
    // Rows come by county and district of residence: 72620 is first and the added 72630 follows
    // it, ahead of the row of the other county.
    click(again.button(QStringLiteral("cmdMoveNext")));
    EXPECT_EQ(label(QStringLiteral("LBLRESSCHOOLDISTNAME")), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(again.ctlCS_BA_11->numberBox(QStringLiteral("ADA_TOT"))->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(again.ctlCS_BA_11->numberBox(QStringLiteral("ExtyrADA"))->formattedText(), QStringLiteral("(3.00)"));
    // Loading and stepping through rows fill the same boxes as typing does, but must not mark the
    // form as changed.
    EXPECT_FALSE(again.bChanged);
}

// Print refusals, and closing with unsaved entries asks to save them.
TEST_F(CsBaTest, PrintRefusalsAndTheCloseQuestion)
{
    // Only the row is added, no status row, and Print says that there are no records. The test of
    // the printed form below seeds both.
    insertRow(57, 72620, 1);
    frmCS_BA& f = open();
    tvtest::CapturedReports captured;
    f.mnuFile_Print_Click();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("No records to print")));
    // The unsaved entry now brings the other refusal.
    type(QStringLiteral("ADA_TOT"), QStringLiteral("8"));
    f.mnuFile_Print_Click();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    // Neither refused print may have reached the printing code.
    EXPECT_TRUE(captured.runs.empty());
    // Answers the save question of the close below; it must be queued first, because the question
    // comes up within the click.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Do you want to save the data?")));
    // The Yes must lead to a full save, with both the row and the status count written before the
    // form is gone.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("ADA_TOT"), 72620).toDouble(), 8);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
}

// The printed form: one line per residence, county 7 as "07", a negative in parentheses, the
// sums at the end, landscape.
TEST_F(CsBaTest, PrintedFormHasALinePerResidenceAndTheSums)
{
    // Holds the report's clock still, so that the page can match the stored golden copy on any
    // day.
    tvtest::FixedReportClock clock;
    // The figures are chosen so that each sum can be told: regular ADA 1234.5 + 10 gives
    // "1,244.50", and extended-year ADA -3 + 4 gives "1.00", so the negative has to be subtracted.
    // County 7 shows the padding to two digits.
    db.connection().execute(
        "INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
        "RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME, ADA_TOT, ClassADA, SpEdRegADA, ClassADASpEd, "
        "ExtyrADA, ClassADAExtYr, CERT_KEY) VALUES "
        "(2003, 2, 57, 72630, 5730011, 7, 61234, 'Seventh County', 'Far Hills Unified', 1234.5, 1000, 2, 1, -3, 0, 1), "
        "(2003, 2, 57, 72630, 5730011, 57, 72650, 'Tallyvane Sample', 'Wrenfield Elementary', 10, 5, 0.25, 0, 4, 2, 2)");
    // Certificate and change date are fixed values, so nothing from this row varies between runs
    // of the golden comparison.
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) "
                            "VALUES (2003, 2, 57, 72630, 5730011, 50, 2, 195948557, '2004-01-15T10:00:00')");
    frmCS_BA& f = open();
    tvtest::CapturedReports captured;
    f.mnuFile_Print_Click();
    settle();
    ASSERT_EQ(captured.runs.size(), 1u);
    // Refers into captured, which therefore has to stay alive to the end of the test.
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.page.orientation, QPageLayout::Landscape);
    // Looked for one by one before the golden comparison, so a failure names the text that is
    // missing.
    for (const char* text : {"07", "Far Hills Unified", "61234", "1,234.50", "(3.00)", "1,244.50", "1.00",
                             "A-1 : Regular ADA Total"})
        EXPECT_TRUE(m.hasText(1, QLatin1String(text))) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/charter/golden"), QStringLiteral("rptCS_BA"));
}

} // namespace
