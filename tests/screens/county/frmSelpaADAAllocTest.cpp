/*
 * Drives the form 88 screen, its figures and its report against a sample database, and checks what
 * the user sees against what is stored. A test usually prepares rows in SQL first, since opening
 * the screen reads them and already writes refreshed figures back. It then opens the screen
 * through the fixture, types and clicks, and reads the tables again through the fixture's small
 * query helpers. Message boxes and dialogs go to a shared prompt recorder: answers are queued
 * before the click that needs them, and the recorded questions are cleared where a later step must
 * be judged alone. The printing tests capture report runs and look into their page models.
 */
#include "core/AppInfo.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "core/modWinHelp.h"
#include "CountyScreenSupport.h"
#include "platform/MaskNumBox.h"
#include "platform/VbFormat.h"
#include "printing/modReports.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "screens/county/ctlSelpaADAAlloc_1.h"
#include "screens/county/frmSelpaADAAlloc.h"
#include "screens/county/rptSelpaADAAlloc.h"
#include "screens/county/SelpaADAAllocFigures.h"
#include "shell/CertKeys.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/frmFormNote.h"
#include "shell/frmNewRec.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tv::report;

namespace {

using tvtest::settle;

// The sample county office on form 88, as the main window hands it over.
clsGlobalParam officeContext(int period = 2)
{
    return tvtest::county::officeContext(period, 88, QStringLiteral("SelpaADAAlloc"), QStringLiteral("SELPA ADA Allocation"),
                                         QStringLiteral("County Office ADA Allocation by SELPA"));
}

// The SCHOOL_ID that goes with unit 57510. Add New has to store this same number when Quarry Ridge
// SELPA is picked, and the printed form shows it, so the seeded row and a row added through the
// screen agree.
constexpr int kQuarrySchool = 5700010;

// Fixture for the tests below. The template arguments tie it to the form class, to period 2 and to
// the page control inside the form, so that page() and form() reach the right widgets. The helpers
// fix year 2003, county 57 and district 10577 in their SQL; a test that works on another period or
// office needs its own queries.
class SelpaADAAllocScreen : public tvtest::county::CountyScreen<frmSelpaADAAlloc, 2, &frmSelpaADAAlloc::ctlSelpaADAAlloc_11> {
protected:
    // Rows and triggers that the opening should meet must be in place before this call, because
    // opening refreshes the county figures in the stored rows. Some tests call it twice to see
    // what a second opening does.
    frmSelpaADAAlloc& open(int period = 2)
    {
        return openScreen(officeContext(period));
    }

    int rowCount()
    {
        // Counts what is stored, not what the screen shows: an added row that has not been saved
        // raises the position to "1 of 1" while this still gives 0.
        return db.connection()
            .scalar("SELECT COUNT(*) FROM SelpaADAAlloc WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 "
                    "AND SCHOOL_DISTRICT_ID = 10577")
            .toInt();
    }

    // Reads one value of the office's row for a SELPA code in period 2. The column may also be an
    // SQL expression: the test of the moves passes COUNT(*) to prove that no row exists for a
    // code.
    QVariant stored(const QString& column, int selpa)
    {
        return tvtest::county::officeStored(db, QStringLiteral("SelpaADAAlloc"), column, selpa, 2);
    }

    QVariant status(const QString& column) { return tvtest::county::formStatus(db, column, 0, 88, 2); }

    // These two snapshots are taken before and after an action and compared whole, so a change in
    // a column that no test names still shows. The status filter gives only the form number, not
    // the period.
    QString allocRows() { return snapshot(QStringLiteral("SelpaADAAlloc"), QStringLiteral("PERIOD_ID = 2")); }
    QString statusRow() { return snapshot(QStringLiteral("LEA_FORMS_STATUS"), QStringLiteral("FORM_NO = 88")); }

    // The certificate over the stored rows, worked out afresh in key order.
    qint32 certificate()
    {
        // The tests compare this with the number in the status row or in the form's GParam. It
        // reads the table again on each call, so call it after the save or delete being checked,
        // not before.
        clsGlobalParam c = officeContext();
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SelpaADAAlloc WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND "
                           "FISCAL_YEAR = 2003 AND PERIOD_ID = 2"));
        // The query has no ORDER BY, so the order comes from the sort order passed here. The group
        // key is worked out over the rows in that order, which makes it part of what the
        // certificate means.
        return GetGroupCertKey(rows, GetSortOrder(c, QStringLiteral("SelpaADAAlloc")));
    }

    // Each stored row's key matches its values as they stand.
    void expectKeysMatchValues()
    {
        tv::Recordset rows = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM SelpaADAAlloc WHERE SCHOOL_DISTRICT_ID = 10577 AND PERIOD_ID = 2"));
        // The keys are worked out again in the second recordset while the first keeps those read
        // from the table. The comparison says something only as long as the two hold their own
        // values.
        tv::Recordset fresh = rows;
        SetCertKeysInRs(QStringLiteral("SelpaADAAlloc"), fresh, false);
        // Both recordsets start at their first row and advance together, so the same row is
        // compared on each side. With no rows the loop body never runs; the tests that call this
        // have two rows stored.
        rows.moveFirst();
        for (fresh.moveFirst(); !fresh.eof(); fresh.moveNext(), rows.moveNext())
            EXPECT_EQ(rows.value(QStringLiteral("CERT_KEY")).toLongLong(),
                      fresh.value(QStringLiteral("CERT_KEY")).toLongLong());
    }

    // Stores a second SELPA row, 57510, behind the form's back. A-1 and A-2 are always 1 and 2 and
    // the key is 0, so a refresh at opening has something to change. The total is stored as given,
    // not worked out: 3, 4 and 10 agree (1 + 2 + 3 + 4), as do 3, -4.5 and 1.5, while 0, 0 and 0
    // do not.
    void seedQuarryRow(double distAda, double adaAdjust, double total)
    {
        db.connection().execute(
            "INSERT INTO SelpaADAAlloc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
            "RES_SCHOOL_DISTRICT_ID, ResSchoolDistName, AttCOE, AttCOEOP, DistADA, ADAAdjust, Total, CERT_KEY) "
            "VALUES (2003, 2, 57, 10577, ?, 57510, 'Quarry Ridge SELPA', 1, 2, ?, ?, ?, 0)",
            {kQuarrySchool, distAda, adaAdjust, total});
    }

    // Makes the database itself refuse a kind of write. RAISE(ABORT) fails the statement with the
    // given message and undoes that statement only; earlier statements of an open transaction stay
    // until the caller rolls back. SQLite triggers fire per row, so a statement that touches no
    // row is not refused. The message is put between single quotes in the SQL and must not contain
    // one.
    void refuse(const QString& table, const QString& what, const QString& message)
    {
        db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT, '%3'); END")
                                    .arg(table, what, message));
    }

    QString header(const char* name) { return label(name, false); }
};

// The county office's attendance figures: the form 26 row and the form 23 rows of P-2 made as each
// case needs them.
TEST_F(SelpaADAAllocScreen, CountyFiguresCountEmptyColumnsAsZeroAndNeverTheFifthHour)
{
    // One set of stored attendance and the two figures expected from it: a1 from the AttCoe row,
    // a2 from the AttCoeCcSe rows. A null attCoe means that no row is made at all, which is a
    // different case from a row whose columns are empty.
    struct Case {
        const char* name;
        const char* attCoe;    // the AttCoe row's values, or null: no row
        const char* ccSe;      // statements making the form 23 rows
        double a1;
        double a2;
    };
    // In the second case 10 + 2.5 + 1.25 gives 13.75, with the NULL counted as 0, and 4 plus NULL
    // gives 4. In the third only the 1 counts for A-1, although the hour and adult columns hold
    // 100 to 500, and A-2 adds both columns over both rows: 1.5 + 2 + 0.25 + 3 = 6.75.
    const Case cases[] = {
        {"no rows", nullptr, "", 0, 0},
        {"one empty counted column",
         "CountySchoolTuitionFundElementary = 10, CountySchoolTuitionFundHigh = NULL, ADAStudentsArvSafeHigh = 2.5, "
         "AllOtherPupilsElementary = 1.25",
         "INSERT INTO AttCoeCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TotalADAElementary, TotalADAHigh) VALUES (2003, 2, 57, 10577, 0, 57, 72610, 4, NULL)",
         13.75, 4},
        {"fifth to eighth hours never count",
         "CountySchoolTuitionFundElementary = 1, Th5hourADAElementary1 = 100, Th6hourADAHigh2 = 200, "
         "Th7hourADAHigh = 300, Th8hourADAElementary = 400, AdultsHigh = 500",
         "INSERT INTO AttCoeCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, "
         "RES_SCHOOL_DISTRICT_ID, TotalADAElementary, TotalADAHigh) VALUES (2003, 2, 57, 10577, 0, 57, 72610, 1.5, 2), "
         "(2003, 2, 57, 10577, 0, 57, 72620, 0.25, 3)",
         1, 6.75},
    };
    const clsGlobalParam c = officeContext();
    for (const Case& k : cases) {
        auto& conn = db.connection();
        // The sample's own rows and those of the case before must go first, or the figures would
        // add up over them and "no rows" would never be tested.
        conn.execute("DELETE FROM AttCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
        conn.execute("DELETE FROM AttCoeCcSe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
        if (k.attCoe) {
            conn.execute("INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES "
                         "(2003, 2, 57, 10577, 0)");
            // The row is inserted with its keys alone and then updated, so a case lists just the
            // columns it is about and the others keep what the table gives them.
            conn.execute(QStringLiteral("UPDATE AttCoe SET %1 WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577")
                             .arg(QLatin1String(k.attCoe)));
        }
        if (*k.ccSe)
            conn.execute(QLatin1String(k.ccSe));
        EXPECT_DOUBLE_EQ(tv::selpaada::countyProgramAttendance(c), k.a1) << k.name;
        EXPECT_DOUBLE_EQ(tv::selpaada::countyOperatedAttendance(c), k.a2) << k.name;
    }
    // Every counted column counts.
    db.connection().execute("DELETE FROM AttCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
    // The 24 counted columns get the values 1 to 24, which add up to 24 * 25 / 2 = 300. As each
    // value is different, a single column left out can be told from the shortfall: a result of 293
    // would mean the one holding 7.
    db.connection().execute("INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "CountySchoolTuitionFundElementary, CountySchoolTuitionFundHigh, "
                            "JuvenileHallsHomesCampsElementary, JuvenileHallsHomesCampsHigh, "
                            "CountyGroupHomeInstitutionPupilsElementary, CountyGroupHomeInstitutionPupilsHigh, "
                            "CommunitySchoolsPupilsElementary1, CommunitySchoolsPupilsHigh1, "
                            "CommunitySchoolsPupilsElementary2, CommunitySchoolsPupilsHigh2, "
                            "CommunitySchoolsPupilsElementary3, CommunitySchoolsPupilsHigh3, OpportunitySchoolsElementary, "
                            "OpportunitySchoolsHigh, SpecializedSchoolsElementary, SpecializedSchoolsHigh, "
                            "TechAGNationalResourceElementary, TechAGNationalResourceHigh, "
                            "MandatoryExpelledPupilsElementary, MandatoryExpelledPupilsHigh, AllOtherPupilsElementary, "
                            "AllOtherPupilsHigh, ADAStudentsArvSafeElementary, ADAStudentsArvSafeHigh) VALUES (2003, 2, "
                            "57, 10577, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, "
                            "22, 23, 24)");
    EXPECT_DOUBLE_EQ(tv::selpaada::countyProgramAttendance(c), 300.0);
    // 100.25 + 20.5 + 30 + 5.75 = 156.5. The arguments are A-1, A-2, the allocated attendance and
    // the adjustment, in that order, and the adjustment is added with its sign.
    EXPECT_DOUBLE_EQ(tv::selpaada::total(100.25, 20.5, 30, 5.75), 156.5);
}

// With no rows stored, the notice and the Add New prompt have to share one box, and Add New is the
// one way on. The page itself is disabled, since there is no row that typing could go to.
TEST_F(SelpaADAAllocScreen, OpenedEmptyItGivesTheNoticeThenThePromptAndOnlyAddNew)
{
    db.connection().execute("DELETE FROM SelpaADAAlloc");
    frmSelpaADAAlloc& f = open();
    // One message box: the notice, then the prompt (the fault: two boxes in a row).
    ASSERT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_EQ(prompts.prompts().asked.at(0).text,
              frmSelpaADAAlloc::openingNotice() + QStringLiteral("\r\n\r\nClick Add New to add a new record"));
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    for (QPushButton* b : {f.cmdDelete, f.cmdMoveFirst, f.cmdMoveNext})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
}

// Follows one addition from the dialog to the table. The new row takes its school and name from
// the chosen unit and its first two lines from the county office's attendance; only the other two
// lines are typed. The save must leave row keys, certificate and record count in step with one
// another.
TEST_F(SelpaADAAllocScreen, AddNewSavesTheTypedFiguresTheUnitsKeysAndAMatchingCertificate)
{
    frmSelpaADAAlloc& f = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57500"));
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Tallyvane Sample SELPA"));
    // Worked out from the same sample tables the screen reads, so the expected values follow the
    // sample instead of being written here as numbers.
    const double a1 = tv::selpaada::countyProgramAttendance(officeContext());
    const double a2 = tv::selpaada::countyOperatedAttendance(officeContext());
    addRow(QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("57510"));
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("AttCOE")), a1);
    EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("AttCOEOP")), a2);
    EXPECT_FALSE(page()->field(QStringLiteral("AttCOE"))->isEnabled());
    EXPECT_FALSE(page()->field(QStringLiteral("Total"))->isVisible());
    // Typed as a user would write them: the thousands comma is dropped and parentheses mean a
    // negative, so 1,234.50 is stored as 1234.5 and (12.00) as -12.
    type(QStringLiteral("DistADA"), QStringLiteral("1,234.50"));
    type(QStringLiteral("ADAAdjust"), QStringLiteral("(12.00)"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(stored(QStringLiteral("DistADA"), 57510).toDouble(), 1234.5);
    EXPECT_EQ(stored(QStringLiteral("ADAAdjust"), 57510).toDouble(), -12.0);
    EXPECT_EQ(stored(QStringLiteral("SCHOOL_ID"), 57510).toInt(), kQuarrySchool);
    EXPECT_EQ(stored(QStringLiteral("COUNTY_ID"), 57510).toInt(), 57);
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 57510).toString(), QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AttCOE"), 57510).toDouble(), a1);
    // The adjustment of -12 lowers the total. The total is hidden on the page, so the stored
    // column is where the sum can be checked.
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("Total"), 57510).toDouble(), ((a1 - 12.0) + a2) + 1234.5);
    expectKeysMatchValues();
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificate());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 2);

    // The same SELPA again is refused by the dialog.
    bool stillOpen = false;
    // The handler must be queued before the click, because the click does not return until the
    // dialog has been answered. It picks the SELPA that already has a row, notes whether the
    // dialog accepted it, and then leaves by Rejected.
    prompts.prompts().queueDialog([&](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
            add->dcoRES_SCHOOL_DISTRICT_ID->findText(QStringLiteral("Quarry Ridge SELPA")));
        add->cmdAddNew->click();
        stillOpen = add->result() != QDialog::Accepted;
        return int(QDialog::Rejected);
    });
    click(f.cmdAddNew);
    // The flag starts as false and is set only inside the handler, so this also fails if the
    // dialog never came up.
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Record already exists for this selection")));
    EXPECT_EQ(rowCount(), 2);
}

// Uses county figures with quarter and half values so that rounding to whole numbers at any step
// would show: 100.25 + 20.5 + 30 + 5.75 must be stored as exactly 156.5.
TEST_F(SelpaADAAllocScreen, SavedFiguresMakeTheUnroundedTotal)
{
    db.connection().execute("DELETE FROM AttCoe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
    db.connection().execute("DELETE FROM AttCoeCcSe WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
    db.connection().execute("INSERT INTO AttCoe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "OpportunitySchoolsHigh) VALUES (2003, 2, 57, 10577, 0, 100.25)");
    db.connection().execute("INSERT INTO AttCoeCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TotalADAElementary, TotalADAHigh) VALUES (2003, 2, "
                            "57, 10577, 0, 57, 72610, 20, 0.5)");
    seedQuarryRow(0, 0, 0);
    frmSelpaADAAlloc& f = open();
    // Both rows show the county office's figures.
    for (int i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("AttCOE")), 100.25);
        EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("AttCOEOP")), 20.5);
        // The first click goes from 57500 to 57510. The second comes on the last row and leaves
        // the screen there, so the typing that follows belongs to 57510, the row whose total is
        // read at the end.
        click(f.cmdMoveNext);
    }
    type(QStringLiteral("DistADA"), QStringLiteral("30"));
    type(QStringLiteral("ADAAdjust"), QStringLiteral("5.75"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("Total"), 57510).toDouble(), 156.5);
}

// Opening writes A-1, A-2 and the row keys, and nothing more. The totals and the status row
// describe the last save and may change only with the next one, so after a change in attendance
// the stored lines and total can disagree until then.
TEST_F(SelpaADAAllocScreen, OpeningRefreshesTheCountyFiguresAndKeysButNeitherTotalNorStatus)
{
    seedQuarryRow(3, 4, 10);
    db.connection().execute("UPDATE AttCoe SET OpportunitySchoolsElementary = 1000 WHERE PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 10577");
    const QString statusBefore = statusRow();
    open();
    const double a1 = tv::selpaada::countyProgramAttendance(officeContext());
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AttCOE"), 57510).toDouble(), a1);
    EXPECT_DOUBLE_EQ(stored(QStringLiteral("AttCOE"), 57500).toDouble(), a1);
    EXPECT_EQ(stored(QStringLiteral("Total"), 57510).toDouble(), 10.0);
    EXPECT_EQ(stored(QStringLiteral("Total"), 57500).toDouble(), 156.5);
    expectKeysMatchValues();
    EXPECT_EQ(statusRow(), statusBefore);
    // The form's own parameters carry the certificate and count of the refreshed rows, while the
    // status row checked above still holds those of the last save.
    EXPECT_EQ(form().GParam.CertKey, certificate());
    EXPECT_EQ(form().GParam.NumRecord, 2);

    // Opening again changes nothing in the file.
    const QString after = allocRows();
    // The first opening has brought figures and keys up to date, so a second one must find nothing
    // to change; the snapshot covers every row of the period.
    open();
    EXPECT_EQ(allocRows(), after);
    EXPECT_EQ(statusRow(), statusBefore);
}

TEST_F(SelpaADAAllocScreen, ARefusedRefreshChangesNothingAndSaysSo)
{
    // The changed attendance gives the first row a new figure to take as well, so there is a
    // passed update for the rollback to undo.
    db.connection().execute("UPDATE AttCoe SET OpportunitySchoolsElementary = 1000 WHERE PERIOD_ID = 2 AND "
                            "SCHOOL_DISTRICT_ID = 10577");
    seedQuarryRow(3, 4, 10);
    // The first row's update passes, the second's is refused: the whole refresh rolls back.
    db.connection().execute("CREATE TRIGGER refuse_quarry BEFORE UPDATE ON SelpaADAAlloc WHEN "
                            "OLD.RES_SCHOOL_DISTRICT_ID = 57510 BEGIN SELECT RAISE(ABORT, 'allocation locked'); END");
    const QString before = allocRows();
    open();
    EXPECT_EQ(allocRows(), before);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("allocation locked")));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("shown as last saved")));
    // The refused refresh does not stop the opening: both rows are there to look at, with the
    // figures of the last save.
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
}

// A save that the database refuses must leave everything as it was on both sides: the table and
// status row unchanged, and the typed value still on the page and still marked as unsaved, so the
// user can try again.
TEST_F(SelpaADAAllocScreen, ARefusedSaveKeepsRowsStatusAndEntriesAndTheScreenOpenAtClose)
{
    open();
    const QString rowsBefore = allocRows();
    const QString statusBefore = statusRow();
    // Set up only after the opening, because the opening updates the same table and would
    // otherwise be refused itself.
    refuse(QStringLiteral("SelpaADAAlloc"), QStringLiteral("UPDATE"), QStringLiteral("allocation locked by the state"));
    frmSelpaADAAlloc& f = form();
    type(QStringLiteral("DistADA"), QStringLiteral("77.5"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("allocation locked by the state")));
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Saving form 88 failed.")));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(page()->value(QStringLiteral("DistADA")), 77.5);
    EXPECT_EQ(allocRows(), rowsBefore);
    EXPECT_EQ(statusRow(), statusBefore);

    prompts.prompts().asked.clear();
    // Yes to the question at closing starts another save, which the trigger refuses again. The
    // form then has to stay open, or the typed 77.5 would be lost.
    prompts.prompts().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(allocRows(), rowsBefore);
}

// Deletes twice. While a row remains, the status must describe what is left: a new certificate, a
// count of 1 and a new time. When the last row goes, the form counts as never entered, so its date
// is emptied and its note removed.
TEST_F(SelpaADAAllocScreen, DeletingOneOfTwoRecordsTheCertificateAndTimeAndTheLastEmptiesStatusAndNotes)
{
    seedQuarryRow(3, 4, 10);
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'SELPAADAALLOC', "
                            "'Split agreed')");
    open();
    // One second is taken off so that a time stored without fractions still passes: a delete at
    // 10:00:00.700 stored as 10:00:00 would lie before the moment read here, but not before
    // 09:59:59.700.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    confirmDelete();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(rowCount(), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificate());
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_GE(status("LAST_MODIFIED_DATE").toDateTime(), before);

    prompts.prompts().asked.clear();
    // The recorded questions were cleared just before, so the Add New prompt found below comes
    // from this second delete.
    confirmDelete();
    EXPECT_EQ(rowCount(), 0);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(header("lblCountyID"), QString());
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(db.connection()
                  .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE School_District_ID = 10577 AND Period_ID = 2")
                  .toInt(),
              0);
}

// Two separate reasons to refuse. Entries not yet saved would be missing from the page, and an
// empty last-modified date means the form was never saved.
TEST_F(SelpaADAAllocScreen, PrintRefusesUnsavedEntriesAndAFormNeverSaved)
{
    frmSelpaADAAlloc& f = open();
    type(QStringLiteral("DistADA"), QStringLiteral("5"));
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    // Cancel drops the typed entry, so that the next print gets past the first refusal and meets
    // the second.
    click(f.cmdCancel);
    // The allocation rows stay in the table; emptying the date alone is enough for the form to
    // count as having no records to print.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = NULL WHERE FORM_NO = 88 AND PERIOD_ID = 2");
    f.mnuFile_Print_Click();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("No records to print")));
}

// The opening takes the county office's changed attendance into every SELPA row and keeps the
// totals until each row is saved: until then no page whose lines and total disagree prints, from
// the screen or in a print run, and the refusal names the rows to save. Once each is saved, the
// page prints with totals that are the sums of their lines and the certificate of the save.
TEST_F(SelpaADAAllocScreen, APrintWaitsForTheSaveThatMakesEachTotalItsLines)
{
    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    seedQuarryRow(3, 4, 10);
    // IFNULL matters because NULL + 7.5 is NULL in SQL: with an empty column the attendance would
    // not change and the sample's own row would have nothing to refuse.
    db.connection().execute("UPDATE AttCoe SET OpportunitySchoolsElementary = IFNULL(OpportunitySchoolsElementary, 0) + "
                            "7.5 WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
    // The message expected while neither row has been saved, with the names in the order of their
    // codes, 57500 before 57510.
    const QString both = QStringLiteral(
        "The SELPA ADA allocation cannot be printed: the county office's attendance (A-1, A-2) of Tallyvane Sample SELPA, "
        "Quarry Ridge SELPA has changed since their total (A-5) was saved. Open the SELPA ADA allocation screen, save each "
        "of those rows, then print.");
    ModeText.clear();
    frmSelpaADAAlloc& f = open();
    tvtest::CapturedReports captured;
    answers().asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_EQ(captured.runs.size(), 0u);
    EXPECT_TRUE(wasAsked(both)) << answers().asked.value(0).text.toStdString();

    // In a print run the form's line says so and the run counts it failed.
    strPrintLog.clear();
    // A global switch: with it on, the refusal goes to the print log instead of a message box. It
    // is turned off right after the call so that the later prints from the screen ask the user
    // again.
    bBatchPrint = true;
    const clsGlobalParam g = officeContext();
    mPrintForm(g, QStringLiteral("SelpaADAAlloc"), false);
    bBatchPrint = false;
    EXPECT_EQ(captured.runs.size(), 0u);
    EXPECT_EQ(strPrintLog, QStringLiteral("\t- Print Failed: ") + both + QStringLiteral("\r\n"));

    // Saving the row shown leaves the other one to save.
    click(f.cmdRecalculate);
    answers().asked.clear();
    f.mnuFile_Print_Click();
    EXPECT_EQ(captured.runs.size(), 0u);
    ASSERT_FALSE(answers().asked.isEmpty());
    // Whichever row was shown is now saved, so the other one must be named. The text searched for
    // runs from "of" to "has" around a single name, so a message that still listed both SELPAs
    // would not match.
    EXPECT_TRUE(answers().asked.front().text.contains(QStringLiteral("attendance (A-1, A-2) of ") +
                                                         (position().startsWith(QLatin1Char('1')) ? QStringLiteral("Quarry Ridge SELPA has")
                                                                                                  : QStringLiteral("Tallyvane Sample SELPA has"))))
        << answers().asked.front().text.toStdString();
    click(f.cmdMoveNext);
    click(f.cmdRecalculate);
    answers().asked.clear();
    f.mnuFile_Print_Click();
    ASSERT_EQ(captured.runs.size(), 1u) << (answers().asked.isEmpty() ? std::string() : answers().asked.front().text.toStdString());
    const PageModel& m = captured.runs.front().model;
    const double a1 = tv::selpaada::countyProgramAttendance(officeContext());
    const double a2 = tv::selpaada::countyOperatedAttendance(officeContext());
    // Both rows must print with totals made from the new attendance: 30 and 5.75 are the typed
    // lines of 57500, 3 and 4 those of 57510. The second part of the format puts negatives in
    // parentheses.
    for (const double total : {tv::selpaada::total(a1, a2, 30, 5.75), tv::selpaada::total(a1, a2, 3, 4)})
        EXPECT_FALSE(m.pagesWithText(vb::Format(total, QStringLiteral("#,##0.00;(#,##0.00)"))).isEmpty()) << total;
    EXPECT_TRUE(m.pagesWithText(QStringLiteral("156.50")).isEmpty()) << "the old total";
    EXPECT_FALSE(m.pagesWithText(tv::printing::certificateLabelText(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt()))
                     .isEmpty());
}

// Prints without opening the screen, so the seeded lines reach the page as they stand, and
// compares the result with the stored golden page. The clock and the certificate number are fixed,
// since either would otherwise make the page differ from run to run.
TEST_F(SelpaADAAllocScreen, ThePrintedFormShowsEachSelpaWithItsLinesAndNegativesInParentheses)
{
    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    // The form's key in capitals is enough to find the report, whose own name is written
    // differently.
    const std::unique_ptr<Report> designer = GetReport(QStringLiteral("SELPAADAALLOC"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->name(), QStringLiteral("rptSelpaADAAlloc"));
    // 1 + 2 + 3 - 4.5 = 1.5. If the total did not match, the print would be refused and there
    // would be no page to compare.
    seedQuarryRow(3, -4.5, 1.5);  // its total the sum of its lines
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = 123456789 WHERE FORM_NO = 88 AND "
                            "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577");
    ModeText.clear();
    tvtest::CapturedReports captured;
    bPrintFromScreen = false;
    const clsGlobalParam g = officeContext();
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("SelpaADAAlloc"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    for (const char* text : {"Quarry Ridge SELPA", "Tallyvane Sample SELPA", "5700010", "(4.50)", "156.50", "A-5"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptSelpaADAAlloc"));
}

// Covers what the page shows for a row and how it reacts to the keyboard: the header, the greyed
// county lines, the hints, where the focus lands and when an entry counts as a change.
TEST_F(SelpaADAAllocScreen, ThePageShowsTheSelpaGreyCountyLinesAndTabsOnlyThroughTheTypedOnes)
{
    db.connection().execute("UPDATE SelpaADAAlloc SET RES_SCHOOL_DISTRICT_ID = 7 WHERE SCHOOL_DISTRICT_ID = 10577");
    // The code's open unit exists only in another year: its name still shows.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, SELPA_NAME, SELPA_AU_REGION) VALUES "
                            "(2002, 57, 'Tallyvane Sample', 7, 'Old Mill SELPA', 0, 5, 'OPEN', 'Old Mill SELPA', '5709')");
    frmSelpaADAAlloc& f = open();
    EXPECT_EQ(header("lblFieldsHE"), QStringLiteral("SELPA"));
    // The code 7 is shown with a leading zero, to two digits.
    EXPECT_EQ(header("lblCountyID"), QStringLiteral("07"));
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Old Mill SELPA"));
    EXPECT_EQ(page()->columns(),
              (QStringList{"AttCOE", "AttCOEOP", "DistADA", "ADAAdjust", "Total"}));
    for (const char* column : {"AttCOE", "AttCOEOP"})
        EXPECT_FALSE(page()->field(QLatin1String(column))->isEnabled()) << column;
    EXPECT_EQ(page()->field(QStringLiteral("DistADA"))->toolTip(), QStringLiteral("Attendance COE allocated to this SELPA"));
    EXPECT_EQ(page()->control(QStringLiteral("lblFields(4)"))->toolTip(),
              QStringLiteral("Attendance County Operated COE allocated to this SELPA:"));
    EXPECT_FALSE(page()->control(QStringLiteral("lblFields1(5)"))->isVisible());
    EXPECT_TRUE(page()->focusFirstField());
    settle();
    // The two lines before it are disabled, so the first field that can take typing is the
    // allocated attendance.
    EXPECT_EQ(QApplication::focusWidget(), page()->field(QStringLiteral("DistADA")));
    // A code write is no edit; typing is.
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    type(QStringLiteral("DistADA"), QStringLiteral("2"));
    EXPECT_TRUE(f.bChanged);
    // With an entry pending, Add New and Delete are shut until it is saved or cancelled, so
    // neither can move the screen off a row with unsaved typing.
    for (QPushButton* b : {f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("DistADA")), 30.0);
    // An empty code empties both header labels.
    page()->setSelpa(QString(), 0, 2003);
    EXPECT_EQ(header("lblCountyID"), QString());
    EXPECT_EQ(header("lblCountyName"), QString());
}

// The fault: a name longer than about 35 characters was cut for good, "57500 Riverside County Special
// Education L", with no mark, no hint, no name for a screen reader, and no way to read the rest.
TEST_F(SelpaADAAllocScreen, ALongSelpaNameIsCutOnlyAtTheViewsEdgeAndWholeByHintScreenReaderAndKeyboard)
{
    // The first name has 50 characters, past the old limit of about 35; the second is more than
    // twice as long, so it cannot fit a view that was merely made somewhat wider.
    const QString names[] = {
        QStringLiteral("Riverside County Special Education Local Plan Area"),
        QStringLiteral("Riverside County Special Education Local Plan Area of the Upper Millrace Valley, the Larkspur "
                       "Hollow Foothills and the Cedar Plains"),
    };
    for (const QString& whole : names) {
        SCOPED_TRACE(whole.size());
        // Changed before the opening, which reads the name. LEA_TYPE 5 is the type that the SELPA
        // units in these tests carry, so the sample's own SELPA is renamed with them.
        db.connection().execute("UPDATE qor_leas SET SELPA_NAME = ? WHERE LEA_TYPE = 5", {whole});
        frmSelpaADAAlloc& f = open();
        const QSize opened = f.size();
        ASSERT_EQ(header("lblCountyID"), QStringLiteral("57500"));
        tvtest::county::expectSelpaNameAsResidenceNames(*page(), whole);
        EXPECT_EQ(f.size(), opened) << "the name never widens the window";
    }
}

// The notice belongs to the opening and must not return when the window gets the focus back. The
// shorter prompt belongs to commands that leave the screen empty and comes once for each of them.
TEST_F(SelpaADAAllocScreen, TheNoticeAndThePromptComeOncePerOpeningTheCommandsThatEmptyItSayItAgain)
{
    db.connection().execute("DELETE FROM SelpaADAAlloc");
    frmSelpaADAAlloc& f = open();
    // Compares whole texts on purpose. The opening's box ends with the same prompt, and a search
    // for part of the text would count it along with the plain prompts.
    const auto count = [this](const QString& text) {
        int n = 0;
        for (const auto& a : prompts.prompts().asked)
            n += a.text == text ? 1 : 0;
        return n;
    };
    EXPECT_EQ(f.focusWidget(), f.cmdAddNew);
    // Another window of the program (a note or help window) takes the focus and gives it back.
    QWidget other;
    other.show();
    other.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
    settle();
    other.close();
    f.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
    settle();
    // The opening's one box, and nothing on the return (the fault: the prompt came back each time).
    const QString opening = frmSelpaADAAlloc::openingNotice() + QStringLiteral("\r\n\r\nClick Add New to add a new record");
    EXPECT_EQ(count(opening), 1);
    EXPECT_EQ(prompts.prompts().asked.size(), 1);

    // Add New cancelled on the empty screen says it again; with a SELPA chosen, Cancel blanks the page again.
    addRow(QString());
    EXPECT_EQ(count(QStringLiteral("Click Add New to add a new record")), 1);
    addRow(QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(count(QStringLiteral("Click Add New to add a new record")), 2);
    // The added row was shown as "1 of 1" but never saved, so cancelling it leaves no trace in the
    // table.
    EXPECT_EQ(rowCount(), 0);
}

// Check/Save has to save before it checks: the typed 6 is in the table afterwards and the
// certificate covers it. The shortcut is compared as a key sequence, and the action is then
// triggered directly.
TEST_F(SelpaADAAllocScreen, CheckSaveByItsKeyRecordsTheCheckAndHelpOpensTopic151)
{
    tvtest::BuiltComponentsScope components;
    // The check depends on these components, so the test stops here if they are not available
    // instead of failing later for another reason.
    ASSERT_TRUE(ComponentStatus(2003, 2));
    frmSelpaADAAlloc& f = open();
    EXPECT_EQ(f.mnuFile_SaveAndCheck->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    EXPECT_EQ(f.cmdEditCheck->text(), QStringLiteral("Chec&k/Save"));
    type(QStringLiteral("ADAAdjust"), QStringLiteral("6"));
    f.mnuFile_SaveAndCheck->trigger();
    settle();
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored(QStringLiteral("ADAAdjust"), 57500).toDouble(), 6.0);
    EXPECT_GT(status("LAST_EDIT_CHECK_DATE").toDateTime(), QDateTime(QDate(2003, 11, 24), QTime(9, 0)));
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificate());

    // Catches the address that F1 would open, so no browser or viewer is started.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    QTest::keyClick(&f, Qt::Key_F1);
    settle();
    ASSERT_EQ(help.opened.size(), 1);
    EXPECT_EQ(help.opened.at(0).toString(), tv::helpContextUrl(tv::kHelpFileMain, 151).toString());
}

// The counterpart of the refused save: the row stays in the table and on the screen, with the
// position unchanged, and the status row still describes both rows.
TEST_F(SelpaADAAllocScreen, ARefusedDeleteLeavesRowsStatusAndNotes)
{
    seedQuarryRow(3, 4, 10);
    open();
    const QString rowsBefore = allocRows();
    const QString statusBefore = statusRow();
    // Refuses DELETE only, and comes after the opening so that the refresh has already finished
    // when the snapshots are taken.
    refuse(QStringLiteral("SelpaADAAlloc"), QStringLiteral("DELETE"), QStringLiteral("allocation locked by the state"));
    confirmDelete();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Deleting form 88 failed.")));
    EXPECT_EQ(allocRows(), rowsBefore);
    EXPECT_EQ(statusRow(), statusBefore);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
}

// As a new user would: form 88 from the grid, the notice, a SELPA added and typed, Save,
// Check/Save, the print, a note, closed; opened again, the values are there.
TEST_F(SelpaADAAllocScreen, FromTheGridASelpaIsAddedSavedCheckedPrintedNotedAndFoundAgain)
{
    tvtest::BuiltComponentsScope components;
    tvtest::FixedReportClock clock;
    ASSERT_TRUE(ComponentStatus(2003, 2));
    tv::printing::registerSingleFormPrints();
    tvtest::CapturedReports captured;
    clsGlobalParam g = officeContext();
    gGlobalParam = g;
    auto& answers = prompts.prompts();
    int pagesPrinted = 0;
    const QString pictures = qEnvironmentVariable("TV_SCREENSHOT_DIR");
    // openEntryScreen does not return until the screen is closed, so the whole visit has to run
    // inside this handler. The dialogs that the screen opens in turn are queued in it, each just
    // before the click or menu command that brings it up.
    answers.queueDialog([&](QDialog& dialog) {
        auto* screen = qobject_cast<frmSelpaADAAlloc*>(&dialog);
        if (!screen)
            return int(QDialog::Rejected);
        screen->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        settle();
        EXPECT_TRUE(answers.wasAsked(frmSelpaADAAlloc::openingNotice()));
        answers.queueDialog([](QDialog& d) {
            auto* add = qobject_cast<frmNewRec*>(&d);
            if (!add)
                return int(QDialog::Rejected);
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
                add->dcoRES_SCHOOL_DISTRICT_ID->findText(QStringLiteral("Quarry Ridge SELPA")));
            add->cmdAddNew->click();
            return add->result();
        });
        QTest::mouseClick(screen->cmdAddNew, Qt::LeftButton);
        settle();
        auto* page = screen->ctlSelpaADAAlloc_11;
        for (const auto& [column, text] : {std::pair{"DistADA", "40.25"}, std::pair{"ADAAdjust", "(1.5)"}}) {
            tv::MaskNumBox* b = page->numberBox(QLatin1String(column));
            b->setFocus();
            settle();
            tvtest::retype(b, QLatin1String(text));
            // Tab leaves the box as a user would, so the entry is finished before the next one
            // begins.
            QTest::keyClick(b, Qt::Key_Tab);
            settle();
        }
        // Saves a picture of the screen only when the environment variable names a folder; an
        // ordinary run skips it.
        if (!pictures.isEmpty()) {
            EXPECT_TRUE(screen->grab().save(QDir(pictures).filePath(QStringLiteral("selpa_ada_alloc.png"))));
        }
        QTest::mouseClick(screen->cmdRecalculate, Qt::LeftButton);
        settle();
        QTest::mouseClick(screen->cmdEditCheck, Qt::LeftButton);
        settle();
        EXPECT_EQ(screen->rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
        screen->mnuFile_Print_Click();
        settle();
        // The page count is carried out of the handler in a local and checked after the screen has
        // closed. Both SELPAs have to fit on one page.
        if (!captured.runs.empty())
            pagesPrinted = int(captured.runs.front().model.pages.size());
        answers.queueDialog([](QDialog& d) {
            auto* note = qobject_cast<frmFormNote*>(&d);
            if (!note)
                return int(QDialog::Rejected);
            note->txtformnote->setPlainText(QStringLiteral("Split agreed with both units."));
            note->cmdSave->click();
            return int(QDialog::Accepted);
        });
        screen->mnuNote_Add->trigger();
        settle();
        QTest::mouseClick(screen->cmdClose, Qt::LeftButton);
        settle();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("SELPAADAALLOC"), g));
    EXPECT_EQ(pagesPrinted, 1);
    EXPECT_EQ(rowCount(), 2);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(db.connection()
                  .scalar("SELECT FORM_NOTE FROM VELK_FORM_NOTES WHERE School_District_ID = 10577 AND Period_ID = 2")
                  .toString(),
              QStringLiteral("Split agreed with both units."));

    // A new opening reads the table again, so the values found here were really stored. The row
    // added for 57510 sorts after the sample's 57500, which makes it the last one.
    frmSelpaADAAlloc& again = open();
    click(again.cmdMoveLast);
    EXPECT_EQ(header("lblCountyName"), QStringLiteral("Quarry Ridge SELPA"));
    EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("DistADA")), 40.25);
    EXPECT_DOUBLE_EQ(page()->value(QStringLiteral("ADAAdjust")), -1.5);
}

// Checks that the move buttons follow the position and that cancelling an addition returns to the
// row shown before, not to the first or last one. The next save must then go to that row.
TEST_F(SelpaADAAllocScreen, MovesFollowThePositionAndCancelOfAnAdditionGoesBackToTheRowShown)
{
    seedQuarryRow(3, 4, 10);
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, SELPA_NAME, SELPA_AU_REGION) VALUES "
                            "(2003, 57, 'Tallyvane Sample', 57520, 'Wrenfield SELPA', 0, 5, 'OPEN', 'Wrenfield SELPA', "
                            "'5703')");
    frmSelpaADAAlloc& f = open();
    addRow(QStringLiteral("Wrenfield SELPA"));
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(), 3);
    // One click and what must hold after it. First and Previous are enabled together, as are Next
    // and Last, so one flag for each pair is enough.
    struct Step {
        QPushButton* button;
        const char* position;
        bool firstPrevious;
        bool nextLast;
    };
    const Step steps[] = {
        {f.cmdMoveFirst, "1 of 3", false, true},
        {f.cmdMoveNext, "2 of 3", true, true},
        {f.cmdMoveNext, "3 of 3", true, false},
        {f.cmdMovePrevious, "2 of 3", true, true},
    };
    for (const Step& step : steps) {
        click(step.button);
        EXPECT_EQ(position(), QLatin1String(step.position));
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), step.firstPrevious) << step.position;
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), step.firstPrevious) << step.position;
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), step.nextLast) << step.position;
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), step.nextLast) << step.position;
    }
    const QString shown = header("lblCountyID");
    // This unit is stored while the screen is already open, so Add New has to read its list of
    // units when the dialog comes up.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, SELPA_NAME, SELPA_AU_REGION) VALUES "
                            "(2003, 57, 'Tallyvane Sample', 57530, 'Larchmere SELPA', 0, 5, 'OPEN', 'Larchmere SELPA', "
                            "'5704')");
    addRow(QStringLiteral("Larchmere SELPA"));
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    click(f.cmdCancel);
    // The addition stood at 4 of 4; the screen goes back to 2 of 3, where the steps above ended.
    EXPECT_EQ(position(), QStringLiteral("2 of 3"));
    EXPECT_EQ(header("lblCountyID"), shown);
    // A save after it changes the row shown and adds none.
    type(QStringLiteral("DistADA"), QStringLiteral("8"));
    click(f.cmdRecalculate);
    // The typed 8 must land on the row shown. If the cancelled addition were still held anywhere,
    // the save would go to 57530 or add it, which the count of 0 rules out.
    EXPECT_EQ(stored(QStringLiteral("DistADA"), shown.toInt()).toDouble(), 8.0);
    EXPECT_EQ(stored(QStringLiteral("COUNT(*)"), 57530).toInt(), 0);
}

// Uses the report directly, without the screen. A printer that cannot be reached must give one
// message and a false result, so that a caller can tell the print did not happen. Only the start
// of the message is compared.
TEST_F(SelpaADAAllocScreen, AnUnreachablePrinterMakesTheReportSaySoOnce)
{
    tvtest::UnreachablePrinterScope unreachable;
    rptSelpaADAAlloc report;
    EXPECT_FALSE(report.PrintReport());
    ASSERT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_TRUE(prompts.prompts().asked.first().text.startsWith(
        QStringLiteral("Cannot print due to a problem with the current printer setup.")));
}

} // namespace
