/*
 * Drives the charter school attendance entry screen for form 47 through Qt clicks and key presses
 * against a sample database, then compares what the page shows with what the tables hold. A test
 * usually seeds rows and the form's status row by SQL, opens the screen, acts on it, and reads
 * back the data row, the status row and the log of prompts. Seeding comes before opening, because
 * the screen works on the rows it loaded. Answers to modal dialogs are queued before the click
 * that raises them. The later tests take the same rows on to printing, as captured page models
 * instead of paper, and the last one runs the whole path from the grid gate to a second opening.
 */
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/EntryScreenGates.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "CountyScreenSupport.h"
#include "platform/MaskNumBox.h"
#include "printing/BlankReports.h"
#include "printing/modReports.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "screens/county/ctlAttCoeCHCcSe_1.h"
#include "screens/county/frmAttCoeCHCcSe.h"
#include "screens/county/rptAttCoeCHCcSe.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/frmNewRec.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

using namespace tv::report;

namespace {

using tvtest::county::kCharter;
using tvtest::settle;

// The sample county office's charter school on form 47, as the main window hands it over; its
// counts are those of the status row the test puts in place.
clsGlobalParam charterContext(int period)
{
    const QString name = QStringLiteral("Attendance COE Charter Community School and Special Education");
    clsGlobalParam c = tvtest::county::charterContext(period, 47, QStringLiteral("AttCoeCHCcSe"), name, name);
    // These match the counts that seedStatus() puts in the status row, so a save that leaves the
    // last check's result alone must still show 2 errors and 1 warning afterwards.
    c.NumError = 2;
    c.NumWarning = 1;
    return c;
}

// Fixture for the tests below. Its database helpers pin fiscal year 2003, the charter school and
// form 47 or its table, leaving mainly period, column and district to vary. Period 1 starts with
// two sample rows, districts 72620 and 72640, and period 2 with none; the expected positions and
// counts in the tests build on that.
class AttCoeCHCcSeScreen : public tvtest::county::CountyScreen<frmAttCoeCHCcSe, 1, &frmAttCoeCHCcSe::ctlAttCoeCHCcSe_11> {
protected:
    tvtest::BuiltComponentsScope components;

    void TearDown() override
    {
        // The base goes first, then the two component names are emptied. They are globals, so a
        // "Missing." name set by one test would otherwise carry over into the next.
        CountyScreen::TearDown();
        gCalculateClassName.clear();
        gValidateClassName.clear();
    }

    // Replaces the current form with a newly loaded one and returns it. The reference holds until
    // the next open(), which destroys that form; a test that opens twice must take the new
    // reference or go through form().
    frmAttCoeCHCcSe& open(int period = 1)
    {
        m_form.reset();
        // Runs before the screen opens. Tests that put in a missing component name therefore do so
        // after open(), so that their name is the one in force at the click.
        EXPECT_TRUE(ComponentStatus(2003, period));
        return openScreen(charterContext(period));
    }

    // Add New, answering the add-record dialog with the district of residence of that name
    // (empty: Cancel), the county of residence first.
    void addRow(const QString& district) { CountyScreen::addRow(district, tvtest::county::County::Pick); }

    QString residenceLine(const char* name) { return label(name); }

    int rowCount(int period = 1) { return tvtest::county::charterRows(db, QStringLiteral("AttCoeCHCcSe"), period); }

    // Looks the row up by district of residence without its county, so it cannot tell apart two
    // rows that share a district code under different counties.
    QVariant stored(const QString& column, int district, int period = 1)
    {
        return tvtest::county::charterStored(db, QStringLiteral("AttCoeCHCcSe"), column, district, period);
    }

    // Writes the keys and one High School figure straight into the table. Residence names, totals
    // and CERT_KEY are not set, since no save runs. A form that is already open does not take the
    // row in; seed first, then open().
    void seedRow(int county, int district, double communityHigh, int period = 1)
    {
        db.connection().execute("INSERT INTO AttCoeCHCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, CountyCommunitySchoolsHigh) VALUES "
                                "(2003, ?, 57, 10577, ?, ?, ?, ?)",
                                {period, kCharter, county, district, communityHigh});
    }

    // Form 47's status row as the main window keeps it: checked with two errors and a warning.
    void seedStatus(int period = 1) { tvtest::county::seedCharterStatus(db, 47, 2, 2, 1, period); }

    QVariant status(const QString& column, int period = 1)
    {
        return tvtest::county::formStatus(db, column, kCharter, 47, period);
    }

    // Counts the notes of period 1 only, whatever period a test has opened.
    int notes()
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE Fiscal_Year = 2003 AND Period_ID = 1 AND "
                    "School_District_ID = 10577 AND SCHOOL_ID = ? AND FOrm_Name = 'AttCoeCHCcSe'",
                    {kCharter})
            .toInt();
    }

    // Adds three triggers, refuse_INSERT, refuse_UPDATE and refuse_DELETE, that abort any write to
    // the attendance table with a known message. Reads still work, so the screen opens normally,
    // and the status table is not covered. The triggers stay until dropped, so a test that goes on
    // to write must drop them by these names.
    void refuseWrites()
    {
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON AttCoeCHCcSe BEGIN SELECT "
                                                   "RAISE(ABORT, 'rows locked by the state'); END")
                                        .arg(QLatin1String(event)));
    }
};

TEST_F(AttCoeCHCcSeScreen, ThePageBindsTheTableColumnsAndTabsDownEachColumnPastTheTotals)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATTCOECHCCSE")));
    frmAttCoeCHCcSe& f = open();
    EXPECT_TRUE(f.windowTitle().endsWith(QStringLiteral("Tallyvane County Community Charter")));
    const QStringList columns = ctlAttCoeCHCcSe_1::lineColumns();
    // Must stop the test on a mismatch, because fixed positions up to 29 are read below. The 32
    // columns are 14 Elementary entries (0 to 13), two totals (14 and 15), 14 High School entries
    // (16 to 29) and two more totals (30 and 31).
    ASSERT_EQ(columns.size(), 32);
    // Every box names a column of the table, each once.
    const tv::Recordset table = db.connection().query(QStringLiteral("SELECT * FROM AttCoeCHCcSe WHERE 0"));
    // Both lists are sorted and compared whole, so a box bound twice or a column without a box
    // fails, while the order of the boxes on the page does not matter here.
    QStringList sorted = page()->columns();
    sorted.sort();
    QStringList expected = columns;
    expected.sort();
    EXPECT_EQ(sorted, expected);
    // The query above returns no rows but still carries the table's column names; a negative index
    // means the table has no such column.
    for (const QString& column : columns)
        EXPECT_GE(table.fieldIndex(column), 0) << column.toStdString();
    EXPECT_EQ(columns.at(0), QStringLiteral("CountyCommunitySchoolsElemantary"));
    EXPECT_EQ(columns.at(13), QStringLiteral("ClassNPSLCIElementaryExtended"));

    // Tab order: the Elementary entry boxes, then the High School ones; the totals never.
    QList<QWidget*> order;
    for (int i = 0; i < 14; ++i)
        order << page()->numberBox(columns.at(i));
    for (int i = 16; i < 30; ++i)
        order << page()->numberBox(columns.at(i));
    // The page's tab order may list disabled boxes, which the keyboard skips, so the enabled ones
    // are picked out before comparing.
    QList<QWidget*> reachable;
    for (QWidget* w : page()->tabOrder())
        if (w->isEnabled())
            reachable << w;
    EXPECT_EQ(reachable, order);
    for (const QString& total : ctlAttCoeCHCcSe_1::totalColumns())
        EXPECT_FALSE(page()->isFieldEnabled(total)) << total.toStdString();

    // Enter in A-6 Elementary reaches A-7 Elementary; Tab from A-14 Elementary goes over the
    // totals to A-1 High School.
    tv::MaskNumBox* a6 = page()->numberBox(QStringLiteral("ClassSpecialDayClassExtendedYearElementary"));
    a6->setFocus();
    // Focus changes are handled through the event loop; without settling, the key could arrive
    // before the box has the focus.
    settle();
    QTest::keyClick(a6, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page()->numberBox(QStringLiteral("SpEdNpNs56366Elem")));
    tv::MaskNumBox* a14 = page()->numberBox(QStringLiteral("ClassNPSLCIElementaryExtended"));
    a14->setFocus();
    settle();
    QTest::keyClick(a14, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page()->numberBox(QStringLiteral("CountyCommunitySchoolsHigh")));

    // Hints: end in a colon.
    EXPECT_EQ(page()->numberBox(QStringLiteral("SpecialDayClassHigh"))->toolTip(), QStringLiteral("Special Day Class:"));
    EXPECT_EQ(page()->numberBox(QStringLiteral("SpecialDayClassExtendedYearElementary"))->toolTip(),
              QStringLiteral("Special Day Class Extended Year:"));
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttCoeCHCcSeScreen, OpensEmptyOrAtTheFirstOfTheSampleRowsAndAnEditLocksTheMoves)
{
    // Period 2 has no rows for this school, so this opening shows the empty state: the page is
    // disabled and Add New is the way forward.
    frmAttCoeCHCcSe& f = open(2);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    for (QPushButton* b : {f.cmdDelete, f.cmdMoveFirst, f.cmdMoveNext, f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Once per opening: back from another window of the program it says nothing more.
    prompts.prompts().asked.clear();
    visitAnotherWindow();
    EXPECT_TRUE(prompts.prompts().asked.isEmpty());
    // An empty name cancels the add dialog. The screen is still empty afterwards, and returning to
    // it must stay silent as before.
    addRow(QString());
    prompts.prompts().asked.clear();
    visitAnotherWindow();
    EXPECT_TRUE(prompts.prompts().asked.isEmpty());
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    // Cancelling the only row, which was never stored, leads back to the empty state, and this
    // time the prompt is expected again.
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(rowCount(2), 0);

    // This destroys the form that f refers to, so the rest of the test uses form() and never f.
    open(1);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72620"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(page()->value(QStringLiteral("CountyCommunitySchoolsHigh")), 8.5);
    EXPECT_EQ(page()->value(QStringLiteral("TotalADAHigh")), 11.0);
    EXPECT_FALSE(form().cmdMovePrevious->isEnabled());
    EXPECT_TRUE(form().cmdMoveNext->isEnabled());

    // One typed value is enough to mark the row as changed. Until it is saved or cancelled,
    // moving, adding and deleting are blocked, so the edit cannot be left behind on another row.
    type(QStringLiteral("SpecialDayClassHigh"), QStringLiteral("2"));
    EXPECT_TRUE(form().bChanged);
    for (QPushButton* b : {form().cmdMoveNext, form().cmdMoveLast, form().cmdAddNew, form().cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_TRUE(form().cmdRecalculate->isEnabled());
    EXPECT_TRUE(form().cmdEditCheck->isEnabled());
    // Cancel brings back the stored 1.25 in place of the typed 2 and frees the moves again.
    click(form().cmdCancel);
    EXPECT_EQ(page()->value(QStringLiteral("SpecialDayClassHigh")), 1.25);
    EXPECT_TRUE(form().cmdMoveNext->isEnabled());
}

TEST_F(AttCoeCHCcSeScreen, AddNewAfterFourRowsIsTheFifthAndCancelAddsNothing)
{
    // With the two sample rows these make four. 72610 is Larkspur Hollow, the district the test
    // then tries to add a second time.
    seedRow(57, 72610, 1.0);
    seedRow(57, 72630, 2.0);
    open();
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    // Larkspur Hollow already has a row: the dialog refuses it and stays open; the test then
    // leaves it without a choice.
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Record already exists for this selection")));
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));

    // Larkspur Hollow's row goes and 72650 comes, so the count stays at four while the district
    // becomes free to add. Both changes bypass the screen, hence the second open().
    db.connection().execute("DELETE FROM AttCoeCHCcSe WHERE PERIOD_ID = 1 AND RES_SCHOOL_DISTRICT_ID = 72610");
    seedRow(57, 72650, 3.0);
    open();
    addRow(QStringLiteral("Larkspur Hollow Elementary"));
    // The new row counts in the position before it is stored: "5 of 5" on screen while the table
    // still has four rows, as the count after Cancel confirms.
    EXPECT_EQ(position(), QStringLiteral("5 of 5"));
    EXPECT_TRUE(form().bChanged);
    click(form().cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    EXPECT_FALSE(form().bChanged);
    EXPECT_EQ(rowCount(), 4);
}

TEST_F(AttCoeCHCcSeScreen, SaveStoresWhatWasTypedFillsTheTotalsAndCertifies)
{
    seedStatus();
    frmAttCoeCHCcSe& f = open();
    addRow(QStringLiteral("Cedarbrook Joint Unified"));
    // Typed with a thousands comma, as a user may; the stored value is the plain number 1234.5.
    type(QStringLiteral("CountyCommunitySchoolsElemantary"), QStringLiteral("1,234.50"));
    // A negative is accepted on entry and saved like any other figure. It is the edit check
    // further down that reports it.
    type(QStringLiteral("SpecialDayClassElementary"), QStringLiteral("-2"));
    // A classroom-based figure above its line is accepted.
    type(QStringLiteral("ClassCountyCommunitySchoolsElemantary"), QStringLiteral("1,300"));
    type(QStringLiteral("SpEdExtYr56366High"), QStringLiteral("4.25"));
    // Recalculate also saves: it fills the totals, stores the row and updates the status row in
    // one click.
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(stored(QStringLiteral("CountyCommunitySchoolsElemantary"), 72630).toDouble(), 1234.5);
    EXPECT_EQ(stored(QStringLiteral("SpecialDayClassElementary"), 72630).toDouble(), -2.0);
    EXPECT_EQ(stored(QStringLiteral("ClassCountyCommunitySchoolsElemantary"), 72630).toDouble(), 1300.0);
    // 1234.5 + (-2) = 1232.5. The classroom-based 1,300 goes into its own total and not into this
    // one, and the High School total is just the 4.25 typed there.
    EXPECT_EQ(stored(QStringLiteral("TotalADAElementary"), 72630).toDouble(), 1232.5);
    EXPECT_EQ(stored(QStringLiteral("ClassTotalADAElementary"), 72630).toDouble(), 1300.0);
    EXPECT_EQ(stored(QStringLiteral("TotalADAHigh"), 72630).toDouble(), 4.25);
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 72630).toString(), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_FALSE(stored(QStringLiteral("CERT_KEY"), 72630).isNull());
    EXPECT_EQ(page()->numberBox(QStringLiteral("TotalADAElementary"))->formattedText(), QStringLiteral("1,232.50"));
    EXPECT_EQ(page()->numberBox(QStringLiteral("ClassTotalADAElementary"))->formattedText(), QStringLiteral("1,300.00"));
    // The status row: certificate over all three rows, their count, the last check's counts and date.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    // 777 is the certificate number of the seeded status row, so this proves that the save wrote a
    // new one.
    EXPECT_NE(status("CERTIFICATE_NUMBER").toLongLong(), 777);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    // A save does not count as a check: the two errors, the warning and the old check date stay,
    // while the modified date moves past the seeded 8:00 on 1 December 2003.
    EXPECT_EQ(status("NUM_ERROR").toInt(), 2);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 1);
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));

    // Check/Save: the negative is reported, and the check date stored.
    prompts.prompts().asked.clear();
    // The check has findings to show, and the dialog comes up inside the click, so its answer has
    // to be waiting beforehand.
    prompts.prompts().queueDialog([](QDialog&) { return int(QDialog::Accepted); });
    click(f.cmdEditCheck);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    // The check saves as well and stamps both dates with the same time, so equality shows that
    // they come from one run.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), status("LAST_MODIFIED_DATE").toDateTime());
    // At least one, because the validator may report the single negative under more than one rule.
    EXPECT_GE(status("NUM_ERROR").toInt(), 1);
    EXPECT_FALSE(prompts.prompts().wasAsked(QStringLiteral("The data has passed the edit check process")));

    // Without the negative the check passes.
    type(QStringLiteral("SpecialDayClassElementary"), QStringLiteral("2"));
    prompts.prompts().asked.clear();
    click(f.cmdEditCheck);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("The data has passed the edit check process")));
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    // Nobody pressed Recalculate after the last entry, so this total shows that the check
    // recalculates and stores first: 1234.5 + 2 = 1236.5.
    EXPECT_EQ(stored(QStringLiteral("TotalADAElementary"), 72630).toDouble(), 1236.5);
}

TEST_F(AttCoeCHCcSeScreen, AMissingEditCheckComponentLeavesNoCheckDate)
{
    // seedStatus() is left out on purpose of the assertion below: the seeded row already has a
    // check date, which would make the expected null impossible.
    frmAttCoeCHCcSe& f = open();
    gValidateClassName = QStringLiteral("Missing.clsValidate");
    type(QStringLiteral("SpecialDayClassHigh"), QStringLiteral("3"));
    click(f.cmdEditCheck);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Cannot create validation object")));
    // Saving comes before checking, so the entry is stored and the form is unchanged again even
    // though the validator could not be created. Only the check date is withheld.
    EXPECT_EQ(stored(QStringLiteral("SpecialDayClassHigh"), 72620).toDouble(), 3.0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_FALSE(f.bChanged);
}

// Runs two ways for a save to fail, one in the database and one before it, and expects the same
// result from both: the user is told, the typed value stays on the page as unsaved, and the data
// row and status row keep their old contents.
TEST_F(AttCoeCHCcSeScreen, ALockedDatabaseOrAMissingCalculationLeavesEverythingAsItWas)
{
    struct Case {
        const char* name;
        bool lock;
        const char* told;
    };
    for (const Case& c : {Case{"locked", true, "rows locked by the state"},
                          Case{"no calculation", false, "Cannot create calculation object"}}) {
        SCOPED_TRACE(c.name);
        seedStatus();
        if (c.lock)
            refuseWrites();
        frmAttCoeCHCcSe& f = open();
        // Set after open() so that the opening itself is normal and the failure happens at the
        // click.
        if (!c.lock)
            gCalculateClassName = QStringLiteral("Missing.clsCalculate");
        prompts.prompts().asked.clear();
        type(QStringLiteral("SpecialDayClassHigh"), QStringLiteral("6"));
        click(f.cmdRecalculate);
        EXPECT_TRUE(prompts.prompts().wasAsked(QLatin1String(c.told)));
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(page()->value(QStringLiteral("SpecialDayClassHigh")), 6.0);
        EXPECT_EQ(stored(QStringLiteral("SpecialDayClassHigh"), 72620).toDouble(), 1.25);
        // The triggers do not guard the status table, so an unchanged 777 means that the failed
        // save left no new certificate behind for rows that were not stored.
        EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), 777);
        EXPECT_EQ(status("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
        // Cleared inside the loop as well as in TearDown, so that nothing later in the test meets
        // the missing name.
        gCalculateClassName.clear();
        if (c.lock) {
            // Delete is disabled while an edit is pending, so the typed 6 has to be dropped before
            // the refused delete can be tried.
            click(f.cmdCancel);
            prompts.prompts().asked.clear();
            confirmDelete();
            EXPECT_TRUE(prompts.prompts().wasAsked(QLatin1String(c.told)));
            EXPECT_EQ(rowCount(), 2);
            EXPECT_EQ(position(), QStringLiteral("1 of 2"));
            EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), 777);
            // The next round expects a failure in the calculation, so the triggers must be gone or
            // they could cause a failure of their own.
            for (const char* event : {"INSERT", "UPDATE", "DELETE"})
                db.connection().execute(QStringLiteral("DROP TRIGGER refuse_%1").arg(QLatin1String(event)));
        }
        click(f.cmdCancel);
    }
}

// Follows the delete down to zero rows. With one row left the status is certified anew over what
// remains and the notes stay; with none left the status fields become null and the form's notes
// are deleted too.
TEST_F(AttCoeCHCcSeScreen, DeletingOneOfSeveralRecertifiesAndTheLastEmptiesTheStatusRowAndNotes)
{
    seedStatus();
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 1, 57, 10577, ?, 'AttCoeCHCcSe', 'per phone')",
                            {kCharter});
    frmAttCoeCHCcSe& f = open();
    // Deletes the last row so that the first, 72620, is the one expected to remain on screen.
    click(f.cmdMoveLast);
    confirmDelete();
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72620"));
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_NE(status("CERTIFICATE_NUMBER").toLongLong(), 777);
    EXPECT_EQ(notes(), 1);

    prompts.prompts().asked.clear();
    confirmDelete();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(notes(), 0);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
}

// A district code is unique only within its county. The name must therefore be looked up by both
// codes, or one of the two rows would show the other county's district.
TEST_F(AttCoeCHCcSeScreen, TheSameDistrictCodeUnderTwoCountiesShowsTheNameOfTheRowsCounty)
{
    // Copying the row through a temporary table duplicates it without naming every column, and
    // lets the county be changed without touching the original.
    db.connection().execute("CREATE TEMP TABLE other_lea AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                            "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72640 AND LEA_TYPE = 3");
    db.connection().execute("UPDATE other_lea SET COUNTY_ID = 19, COUNTY_NAME = 'Foxglove', "
                            "SCHOOL_DISTRICT_NAME = 'Foxglove Hills Unified'");
    db.connection().execute("INSERT INTO qor_leas SELECT * FROM other_lea");
    seedRow(19, 72640, 4.0);
    frmAttCoeCHCcSe& f = open();
    ASSERT_EQ(f.rsForm.recordCount(), 3);
    int seen = 0;
    // Rows are numbered from 1 here. All three are visited because the test does not rely on where
    // the two 72640 rows fall in the order.
    for (int i = 1; i <= 3; ++i) {
        f.showRow(i);
        settle();
        if (residenceLine("LBLRESSCHOOLDISTID") != QStringLiteral("72640"))
            continue;
        ++seen;
        if (residenceLine("LBLRESCOUNTYID") == QStringLiteral("19"))
            EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Foxglove Hills Unified"));
        else
            EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Millrace Valley Unified"));
    }
    // Without this count the loop could pass having compared nothing.
    EXPECT_EQ(seen, 2);
}

// A residence name too long for its line ends in a mark inside the window; its hint, its name for a
// screen reader and the stored row keep the whole name.
// A name is cut only where the window has no room for it: one longer than the page's design but
// within the window shows whole; one longer than the window ends in a mark at the view's edge,
// its whole name in its hint and for a screen reader, and Tab reaches it to show it whole.
TEST_F(AttCoeCHCcSeScreen, ALongResidenceNameEndsInAMarkAndKeepsItsWholeNameInItsHintAndForAScreenReader)
{
    const QString within = QStringLiteral("Tallyvane Union High School District");
    const QString whole = QStringLiteral("Cedarbrook Joint Unified School District of the Upper Millrace Valley "
                                         "and the Larkspur Hollow Foothills");
    const char* rename = "UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = ? WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 "
                         "AND SCHOOL_DISTRICT_ID = ?";
    // Renamed before the form opens, and 72620 already has a row: the new name on its line shows
    // that the page reads names from the look-up table.
    db.connection().execute(rename, {within, 72620});
    db.connection().execute(rename, {whole, 72630});
    frmAttCoeCHCcSe& f = open();
    // The cut depends on real widths, and the focus on a visible window, so the form has to be
    // shown and laid out first.
    f.show();
    settle();
    auto* name = qobject_cast<QLabel*>(f.ctlAttCoeCHCcSe_11->control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    ASSERT_NE(name, nullptr);
    ASSERT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72620"));
    EXPECT_EQ(name->text(), within);
    EXPECT_EQ(name->focusPolicy(), Qt::NoFocus) << "a whole name is no Tab stop";

    addRow(whole);
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // With the closing ellipsis taken off, what is left must be the unaltered beginning of the
    // full name.
    EXPECT_TRUE(whole.startsWith(name->text().chopped(1)));
    const QWidget* view = f.ctlAttCoeCHCcSe_11->canvas()->parentWidget();
    // The label's right edge in the view's own coordinates, so that it can be compared with the
    // view's width even though the label sits on the canvas inside it.
    const int right = name->mapTo(view, QPoint(name->width(), 0)).x();
    EXPECT_LE(right, view->width());
    // Together with the check above this bounds the edge on both sides: no further than the view,
    // and no more than two wide letters short of it. With a view of 800 and "WW" 24 wide, anything
    // from 776 to 800 passes.
    EXPECT_GE(right, view->width() - name->fontMetrics().horizontalAdvance(QStringLiteral("WW")))
        << "cut short of the view's edge";
    EXPECT_EQ(name->toolTip(), whole);
    EXPECT_EQ(name->accessibleName(), whole);
    // The keyboard reaches it: Tab from the page's last box comes to the cut name, which shows
    // itself whole beside it.
    QWidget* last = nullptr;
    // Keeps the last enabled box, passing over the totals that end the column list and take no
    // focus.
    for (QWidget* box : f.ctlAttCoeCHCcSe_11->tabOrder())
        if (box->isEnabled())
            last = box;
    ASSERT_NE(last, nullptr);
    last->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), last);
    QTest::keyClick(last, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), name);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), whole);
    // The row takes the name from the look-up, whole.
    type(QStringLiteral("CountyCommunitySchoolsHigh"), QStringLiteral("2"));
    click(f.cmdRecalculate);
    // The stored name is the whole one, which shows that the save does not take the shortened text
    // from the label.
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 72630).toString(), whole);
    // A short name shows whole, its hint the same.
    auto* county = qobject_cast<QLabel*>(f.ctlAttCoeCHCcSe_11->control(QStringLiteral("LBLRESCOUNTYNAME")));
    ASSERT_NE(county, nullptr);
    EXPECT_EQ(county->text(), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(county->toolTip(), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(county->accessibleName(), QStringLiteral("Tallyvane Sample"));
}

TEST_F(AttCoeCHCcSeScreen, ThePrintedFormMatchesItsGoldenPages)
{
    // Holds the report's clock still, since a changing print date or time would make the pages
    // differ from the stored golden ones.
    tvtest::FixedReportClock clock;
    const std::unique_ptr<Report> designer = GetReport(QStringLiteral("AttCoeCHCcSe"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->name(), QStringLiteral("rptAttCoeCHCcSe"));
    EXPECT_EQ(rptAttCoeCHCcSe::boundFields().size(), 36);

    // Two districts: county 07, 1,234.50, a negative, an empty column.
    auto& c = db.connection();
    // Clears the sample rows so that the golden pages depend only on the two rows inserted here.
    c.execute("DELETE FROM AttCoeCHCcSe WHERE PERIOD_ID = 1 AND SCHOOL_ID = ?", {kCharter});
    // The totals are written by hand because no save runs to fill them. The values are chosen for
    // their formats: county 7 prints as "07", 1234.5 as "1,234.50" and -2 as "(2.00)".
    c.execute("INSERT INTO AttCoeCHCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, ResCountyName, ResSchoolDistName, "
              "CountyCommunitySchoolsElemantary, SpecialDayClassHigh, TotalADAElementary, TotalADAHigh) VALUES "
              "(2003, 1, 57, 10577, ?, 7, 61750, 'Juniper', 'Juniper Flats Unified', 1234.5, -2, 1234.5, -2), "
              "(2003, 1, 57, 10577, ?, 57, 72620, 'Tallyvane Sample', 'Tallyvane Union High', 0, 3.25, 0, 3.25)",
              {kCharter, kCharter});
    seedStatus();
    ModeText.clear();
    tvtest::CapturedReports captured;
    const clsGlobalParam g = charterContext(1);
    // No screen is opened in this test, so the global context is filled directly before printing.
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("AttCoeCHCcSe"), false);
    // Stops the test if nothing was captured, since front() on an empty list is undefined.
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    ASSERT_EQ(m.pages.size(), 2u);
    for (const char* text : {"Page 1 of 2", "07", "1,234.50", "(2.00)", "Juniper Flats Unified", "A-16"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptAttCoeCHCcSe"));
}

TEST_F(AttCoeCHCcSeScreen, PrintRefusesUnsavedEntriesAndAFormNeverSavedThenPrintsOnePagePerDistrict)
{
    tvtest::FixedReportClock clock;
    // The sample's rows as an import brought them, the form never saved in P-1.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 47 AND PERIOD_ID = 1");
    frmAttCoeCHCcSe& f = open();
    // Two rows exist, yet printing is refused: without a status row the form counts as never
    // saved.
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("No records to print")));
    type(QStringLiteral("SpecialDayClassHigh"), QStringLiteral("2"));
    prompts.prompts().asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));

    // Saving clears the pending edit and gives the form its status row, which lifts both refusals
    // at once.
    click(f.cmdRecalculate);
    ModeText.clear();
    tvtest::CapturedReports captured;
    f.mnuFile_Print_Click();
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().model.reportName, QStringLiteral("rptAttCoeCHCcSe"));
    EXPECT_EQ(captured.runs.front().model.pages.size(), 2u);
    EXPECT_FALSE(captured.runs.front().model.pagesWithText(QStringLiteral("Tallyvane Union High")).isEmpty());
}

TEST_F(AttCoeCHCcSeScreen, TheBlankFormPrintsOnTheSameDesignWithTheCharterHeading)
{
    // Must outlive t, which keeps a pointer to it and is used until the end of the test.
    const clsGlobalParam g = charterContext(1);
    tv::printing::BlankTurn t;
    t.formName = QStringLiteral("AttCoeCHCcSe");
    t.formTitle = g.FormDisplayName;
    t.lea.countyId = 57;
    t.lea.districtId = 10577;
    t.lea.schoolId = kCharter;
    t.copy = &g;
    std::unique_ptr<Report> report = tv::printing::chooseBlankReport(t);
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptAttCoeCHCcSe"));
    // A blank form still needs one record, or there would be no page to lay out. The steps run in
    // order: choose the design, build the record, prepare the report with it, then lay it out.
    const tv::Recordset rows = tv::printing::blankRecord(t);
    ASSERT_EQ(rows.recordCount(), 1);
    tv::printing::prepareBlankReport(*report, rows, t);
    EXPECT_TRUE(report->control("Section1", "lblSchoolID").caption.startsWith(QStringLiteral("5730037")));
    EXPECT_EQ(report->layout().pages.size(), 1u);
}

TEST_F(AttCoeCHCcSeScreen, FromTheGridTwoDistrictsAreAddedSavedCheckedPrintedAndOneDeleted)
{
    // As a user would: the county charter picked in the LEA grid, form 47 opened, two districts
    // added and typed, saved, checked, printed, one deleted, closed and opened again.
    tvtest::FixedReportClock clock;
    // Called directly because this test reaches the screen through openEntryScreen() and not
    // through the fixture's open().
    ASSERT_TRUE(ComponentStatus(2003, 1));
    clsGlobalParam g = charterContext(1);
    gGlobalParam = g;
    const QVariantMap leaRow{{QStringLiteral("district_id"), 10577}, {QStringLiteral("school_id"), kCharter}};
    EXPECT_EQ(tv::decideEntryScreen(QStringLiteral("ATTCOECHCCSE"), g, leaRow, db.connection()),
              tv::GateOutcome::Applicable);
    ModeText.clear();
    tvtest::CapturedReports captured;
    auto& answers = prompts.prompts();
    int pagesPrinted = 0;
    // Queues the answer to the add dialog and then clicks Add New, which raises it. The county is
    // picked before the district, and any other dialog is rejected so that the test fails instead
    // of waiting.
    const auto addDistrict = [&](frmAttCoeCHCcSe& screen, const QString& district) {
        answers.queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            add->dcoRES_COUNTY_ID->setCurrentIndex(add->dcoRES_COUNTY_ID->findText(QStringLiteral("Tallyvane Sample")));
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add->dcoRES_SCHOOL_DISTRICT_ID->findText(district));
            add->cmdAddNew->click();
            return add->result();
        });
        QTest::mouseClick(screen.cmdAddNew, Qt::LeftButton);
        settle();
    };
    // Leaves the box with Tab after typing, as a user would, so that the entry is complete before
    // the next step.
    const auto typeInto = [](frmAttCoeCHCcSe& screen, const QString& column, const QString& text) {
        tv::MaskNumBox* b = screen.ctlAttCoeCHCcSe_11->numberBox(column);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    };
    // This function plays the user while openEntryScreen() below is running the screen as a
    // dialog. It captures the test's locals by reference, which holds because it runs before that
    // call returns.
    answers.queueDialog([&](QDialog& dialog) {
        auto* screen = dynamic_cast<frmAttCoeCHCcSe*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        settle();
        addDistrict(*screen, QStringLiteral("Larkspur Hollow Elementary"));
        typeInto(*screen, QStringLiteral("SpecialDayClassElementary"), QStringLiteral("3.5"));
        // The first district must be saved before the second is added, as Add New is disabled
        // while an edit is pending. The second is saved by the edit check.
        QTest::mouseClick(screen->cmdRecalculate, Qt::LeftButton);
        settle();
        addDistrict(*screen, QStringLiteral("Cedarbrook Joint Unified"));
        typeInto(*screen, QStringLiteral("CountyCommunitySchoolsHigh"), QStringLiteral("7.25"));
        typeInto(*screen, QStringLiteral("ClassCountyCommunitySchoolsHigh"), QStringLiteral("7"));
        QTest::mouseClick(screen->cmdEditCheck, Qt::LeftButton);
        settle();
        EXPECT_TRUE(answers.wasAsked(QStringLiteral("The data has passed the edit check process")));
        EXPECT_EQ(screen->rowPosition()->text().trimmed(), QStringLiteral("4 of 4"));
        screen->mnuFile_Print_Click();
        settle();
        // The page count is carried out of the dialog and compared after it closes; if nothing was
        // printed it stays 0 and that comparison fails.
        if (!captured.runs.empty())
            pagesPrinted = int(captured.runs.front().model.pages.size());
        // The Yes is for the delete confirmation that the next click raises.
        answers.queue(tv::PromptButton::Yes);
        QTest::mouseClick(screen->cmdDelete, Qt::LeftButton);
        settle();
        QTest::mouseClick(screen->cmdClose, Qt::LeftButton);
        settle();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATTCOECHCCSE"), g));
    // Two sample rows and two added ones give four pages, one per district. The delete came after
    // printing, so three rows remain in the table and in the status count.
    EXPECT_EQ(pagesPrinted, 4);
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());

    // Opened again: the three rows as stored.
    frmAttCoeCHCcSe& again = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    EXPECT_EQ(again.rsForm.recordCount(), 3);
    EXPECT_FALSE(again.bChanged);
}

} // namespace
