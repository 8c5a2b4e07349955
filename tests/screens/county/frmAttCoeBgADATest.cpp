/*
 * Exercises the charter school's ADA allocation screen, from its layout and row handling to its
 * report and the export that depends on it. Rows live in AttCsBgCoeAda, while certificate and
 * record count are kept in form 49's row of LEA_FORMS_STATUS and cover form 49's own row plus the
 * allocation rows. Tests seed the tables, open the screen, queue answers to its dialogs and
 * compare page, stored rows and status row. Seeding comes before opening, answers are queued
 * before the action that asks, and a save or delete is checked against a certificate worked out
 * afresh.
 */
#include "core/AppInfo.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "CountyScreenSupport.h"
#include "exchange/ExportCertified.h"
#include "platform/MaskNumBox.h"
#include "printing/modReports.h"
#include "printing/mPrintForm.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "screens/charter/frmCharterBlockGrantPrint.h"
#include "screens/county/ctlAttCoeBgADA_1.h"
#include "screens/county/frmAttCoeBgADA.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "screens/county/rptAttCoeBgADA.h"
#include "shell/CertKeys.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/frmNewRec.h"
#include "shell/LaunchTargets.h"
#include "shell/modShell.h"
#include "shell/PriorYear.h"
#include "support/CertifiedFiles.h"
#include "support/ExchangeSetUp.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace tv::report;

namespace {

using tvtest::county::kCharter;
using tvtest::county::pickCounty;
using tvtest::settle;

// The sample county office's charter school on form 49, as the main window hands it over.
clsGlobalParam charterContext(int period)
{
    return tvtest::county::charterContext(period, 49, QStringLiteral("AttCsBgCoe"),
                                          QStringLiteral("Attendance Charter School Block Grant COE"),
                                          QStringLiteral("Attendance Charter School Block Grant COE"));
}

// The base class supplies the shared steps such as page(), position(), type() and confirmDelete().
// What is added here ties them to the allocation table, the charter school and form 49.
class AttCoeBgADAScreen : public tvtest::county::CountyScreen<frmAttCoeBgADA, 2, &frmAttCoeBgADA::ctlAttCoeBgADA_11> {
protected:
    // A test may call this more than once. After a second call the tests go on through form()
    // instead of a reference kept from the first.
    frmAttCoeBgADA& open(int period = 2)
    {
        return openScreen(charterContext(period));
    }

    // Add New, answering the add-record dialog with the district of residence of that name
    // (empty: Cancel), the county of residence first.
    void addRow(const QString& district) { CountyScreen::addRow(district, tvtest::county::County::PickFound); }

    QString residenceLine(const char* name) { return label(name); }

    int allocationRows(int period = 2)
    {
        return tvtest::county::charterRows(db, QStringLiteral("AttCsBgCoeAda"), period);
    }

    // Looks a value up by district of residence, so a test can check a row without knowing its
    // position on the screen.
    QVariant stored(const QString& column, int district, int period = 2)
    {
        return tvtest::county::charterStored(db, QStringLiteral("AttCsBgCoeAda"), column, district, period);
    }

    // Fills only the kindergarten figure of the ten ADA columns and sets the county of residence
    // to 57. A row from another county needs its own INSERT, as the print test has.
    void seedRow(int district, const QString& name, double kindergarten, int period = 2)
    {
        db.connection().execute("INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Res_County_Name, "
                                "Res_School_District_Name, KindergartenElementary) VALUES (2003, ?, 57, 10577, ?, 57, "
                                "?, 'Tallyvane Sample', ?, ?)",
                                {period, kCharter, district, name, kindergarten});
    }

    // Form 49's status row of the charter school, checked before the allocation is touched.
    void seedStatus(int period = 2) { tvtest::county::seedCharterStatus(db, 49, 1, 0, 0, period); }

    QVariant status(const QString& column, int period = 2)
    {
        return tvtest::county::formStatus(db, column, kCharter, 49, period);
    }

    // Counts the rows instead of reading one, because some tests turn on whether the save creates
    // a missing status row and whether a delete leaves it missing.
    int statusRows(int period = 2)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                    "SCHOOL_ID = ? AND FORM_NO = 49",
                    {period, kCharter})
            .toInt();
    }

    // Form 49's certificate over the stored rows of both tables, worked out afresh.
    qint32 certificateOfBothTables(int period = 2)
    {
        // Built anew instead of taken from the open screen, so the expected certificate does not
        // depend on a key the screen may be holding.
        clsGlobalParam c = charterContext(period);
        return getAttCsBgCoeGroupCertKey(c, false);
    }

    // From the first row on, the first that shows its district as 0 (an empty one) is deleted by
    // Delete, answered Yes: one row fewer, and no word of another program.
    void deleteARowOfNoDistrict(frmAttCoeBgADA& f)
    {
        // Read before the deletion, for the comparison at the end and as the limit of the search.
        const int rows = allocationRows();
        click(f.cmdMoveFirst);
        bool found = false;
        // Stops with the matching row still on view. With three rows and the empty one second, the
        // first pass moves on, the second sets found, and Delete then acts on row 2.
        for (int i = 0; i < rows && !found; ++i) {
            if (residenceLine("LBLRESSCHOOLDISTID").trimmed() == QLatin1String("0"))
                found = true;
            else
                click(f.cmdMoveNext);
        }
        // Leaves this helper only. A calling test carries on afterwards and reports its own checks
        // too.
        ASSERT_TRUE(found) << "no row shows an empty district";
        confirmDelete();
        EXPECT_FALSE(prompts.prompts().wasAsked(QStringLiteral("changed by another user or program")));
        EXPECT_EQ(allocationRows(), rows - 1);
    }

    // Makes every write to the allocation table fail with a known message, while the status table
    // stays writable. Rows that a test needs must be seeded before this is called, since the
    // INSERT trigger would refuse them as well.
    void refuseWrites()
    {
        // QString::arg replaces both places of %1, so the first pass creates the trigger
        // refuse_INSERT, firing BEFORE INSERT.
        for (const char* event : {"INSERT", "UPDATE", "DELETE"})
            db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON AttCsBgCoeAda BEGIN SELECT "
                                                   "RAISE(ABORT, 'allocation locked by the state'); END")
                                        .arg(QLatin1String(event)));
    }
};

TEST_F(AttCoeBgADAScreen, ThePageBindsTheTenColumnsInLineOrderWithItsCaptionsHintsAndFocusChain)
{
    frmAttCoeBgADA& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ADA Allocation"));
    EXPECT_TRUE(tv::hasLaunchTarget(QStringLiteral("frmAttCoeBgADA")));
    // The list is in line order but counts from 0, so line A-3 is found at index 2 and line A-9 at
    // index 8.
    const QStringList lines = ctlAttCoeBgADA_1::lineColumns();
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(page()->columns(), lines);
    EXPECT_EQ(lines.at(2), QStringLiteral("Grades1to3Elementary"));
    EXPECT_EQ(lines.at(8), QStringLiteral("Grades9to12High"));

    // What one line of the page must show. The texts are kept apart because caption and tips
    // differ in details such as a closing colon, and they are compared character by character.
    struct Hint {
        int line;
        const char* caption;
        const char* captionTip;
        const char* boxTip;
        const char* tag;
    };
    const Hint hints[] = {
        {1, "Total Kindergarten", "Total Kindergarten:", "Total Kindergarten:", "elem"},
        {2, "Classroom-based ADA included in line A-1", "Classroom-based ADA included in line A-1",
         "Classroom-based ADA included in Line A-1:", "elem"},
        {4, "Classroom-based ADA included in line A-3", "Classroom-based ADA included in line A-3",
         "Classroom-based ADA included in line A-3", "elem"},
        {9, "Total Grades 9 - 12", "Total Grades 9 - 12:", "Total Grades 9 - 12:", "high"},
        {10, "Classroom-based ADA included in line A-9", "Classroom-based ADA included in line A-9",
         "Classroom-based ADA included in line A-9", "high"},
    };
    for (const Hint& h : hints) {
        SCOPED_TRACE(h.line);
        auto* caption = qobject_cast<QLabel*>(page()->control(QStringLiteral("lblFields(%1)").arg(1000 + h.line)));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), QLatin1String(h.caption));
        EXPECT_EQ(caption->toolTip(), QLatin1String(h.captionTip));
        auto* code = qobject_cast<QLabel*>(page()->control(QStringLiteral("lblFields1(%1)").arg(1500 + h.line)));
        ASSERT_TRUE(code);
        EXPECT_EQ(code->text(), QStringLiteral("A-%1").arg(h.line));
        tv::MaskNumBox* box = page()->numberBox(lines.at(h.line - 1));
        EXPECT_EQ(box->toolTip(), QLatin1String(h.boxTip));
        // Compares the whole list, so a box carrying a second tag fails as well.
        EXPECT_EQ(tv::EntryPage::tagElements(box), QStringList{QLatin1String(h.tag)});
    }

    // The sample's P-2 rows: the page open, every box taking input, Tab and Enter down the lines.
    QList<QWidget*> boxes;
    for (const QString& column : lines) {
        EXPECT_TRUE(page()->isFieldEnabled(column)) << column.toStdString();
        boxes << page()->numberBox(column);
    }
    EXPECT_EQ(page()->tabOrder(), boxes);
    // Index 2 is line A-3, from which Enter must lead to A-4 at index 3.
    boxes.at(2)->setFocus();
    settle();
    QTest::keyClick(boxes.at(2), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), boxes.at(3));
    // Past A-10 the strip brings the one page up again at A-1.
    boxes.last()->setFocus();
    settle();
    QTest::keyClick(boxes.last(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), boxes.first());
    // Moving through the boxes without typing must not count as an edit; otherwise closing would
    // ask to save.
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttCoeBgADAScreen, OpensEmptyAtNoRowAndWithRowsAtTheFirstWithItsResidence)
{
    // P-1 has no allocation rows.
    frmAttCoeBgADA& f = open(1);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    // Exactly one message. A second one on opening would fail here even if its text were right.
    EXPECT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(page()->value(QStringLiteral("KindergartenElementary")), 0.0);
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_TRUE(f.cmdClose->isEnabled());
    for (QPushButton* b : {f.cmdDelete, f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast,
                           f.cmdRecalculate, f.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();

    // Once per opening: back from another window of the program it says nothing (the fault: the box
    // came back at every return and asked for a click).
    prompts.prompts().asked.clear();
    visitAnotherWindow();
    EXPECT_TRUE(prompts.prompts().asked.isEmpty());

    // A cancelled dialog changes nothing and says again how to begin.
    prompts.prompts().asked.clear();
    // The empty name makes the helper cancel the dialog.
    addRow(QString());
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(allocationRows(1), 0);
    prompts.prompts().asked.clear();
    visitAnotherWindow();
    EXPECT_TRUE(prompts.prompts().asked.isEmpty());

    // A district picked and then cancelled: the empty page again, and how to begin.
    addRow(QStringLiteral("Tallyvane Union High"));
    // The position already counts the picked district, though nothing is stored until the save.
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(page()->isEnabled());
    prompts.prompts().asked.clear();
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(allocationRows(1), 0);

    // The sample's P-2 rows open at the first, as stored.
    open(2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(residenceLine("LBLRESCOUNTYID"), QStringLiteral("57"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72610"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Larkspur Hollow Elementary"));
    EXPECT_EQ(page()->value(QStringLiteral("Grades7to8Elementary")), 4.0);
    click(form().cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(page()->value(QStringLiteral("Grades9to12High")), 30.0);
    EXPECT_EQ(page()->value(QStringLiteral("G9to12ClassRoomADAHigh")), 27.0);
    EXPECT_FALSE(form().bChanged);

    // One row: 1 of 1, no move possible.
    db.connection().execute("DELETE FROM AttCsBgCoeAda WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72640");
    open(2);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    for (QPushButton* b : {form().cmdMoveFirst, form().cmdMovePrevious, form().cmdMoveNext, form().cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Delete must stay available with a single row, although there is no other row to move to.
    EXPECT_TRUE(form().cmdDelete->isEnabled());
}

TEST_F(AttCoeBgADAScreen, AnAdditionAfterThreeRowsIsTheFourthAndTheSaveCertifiesBothTables)
{
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    seedStatus();
    frmAttCoeBgADA& f = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    addRow(QStringLiteral("Cedarbrook Joint Unified"));
    // The addition comes after the three stored rows. It stays there after the save too, although
    // its code 72630 is lower than the sample's 72640.
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72630"));
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Typed with a thousands separator and a trailing zero, and expected in the table as the plain
    // number 1234.5.
    type(QStringLiteral("KindergartenElementary"), QStringLiteral("1,234.50"));
    // Negative figures are accepted and stored with their sign.
    type(QStringLiteral("KClassRoomADAElem"), QStringLiteral("-2"));
    // A classroom-based figure above its total is taken as typed.
    type(QStringLiteral("G4to6ClassRoomADAElem"), QStringLiteral("9"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_EQ(allocationRows(), 4);
    EXPECT_EQ(stored(QStringLiteral("KindergartenElementary"), 72630).toDouble(), 1234.5);
    EXPECT_EQ(stored(QStringLiteral("KClassRoomADAElem"), 72630).toDouble(), -2.0);
    EXPECT_EQ(stored(QStringLiteral("G4to6ClassRoomADAElem"), 72630).toDouble(), 9.0);
    EXPECT_EQ(stored(QStringLiteral("Res_School_District_Name"), 72630).toString(),
              QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(stored(QStringLiteral("Res_County_Name"), 72630).toString(), QStringLiteral("Tallyvane Sample"));
    EXPECT_FALSE(stored(QStringLiteral("CERT_KEY"), 72630).isNull());
    // Form 49's status row: its own row and the four allocation rows, the certificate of both
    // tables, the last check kept.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 5);
    // Kept for the second save below, which must arrive at the same value from unchanged rows.
    const qint32 both = certificateOfBothTables();
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), both);
    // A save moves the modification date but leaves the date of the last check at its seeded
    // value.
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
    EXPECT_GT(status("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));
    EXPECT_EQ(statusRows(), 1);

    // An unchanged save writes the same certificate again.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = 1 WHERE FORM_NO = 49 AND SCHOOL_ID = ?",
                            {kCharter});
    click(f.cmdRecalculate);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), both);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 5);
}

TEST_F(AttCoeBgADAScreen, TheSaveOfThreeRowsCountsFourAndWritesFormFortyNinesStatusRowWhenMissing)
{
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    // Removed before the screen opens, so the save finds no status row to update and has to insert
    // one.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 49 AND SCHOOL_ID = ?", {kCharter});
    frmAttCoeBgADA& f = open();
    type(QStringLiteral("Grades1to3Elementary"), QStringLiteral("3.25"));
    click(f.cmdRecalculate);
    EXPECT_EQ(statusRows(), 1);
    // Form 49's own row and three allocation rows: 1 + 3 = 4. The save here edits a row and adds
    // none.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 4);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificateOfBothTables());
    // A status row created by a save has not been through a check yet, so its check date has to
    // stay empty.
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(stored(QStringLiteral("Grades1to3Elementary"), 72610).toDouble(), 3.25);
}

TEST_F(AttCoeBgADAScreen, InACorrectionPeriodTheAllocationClosesWithoutAskingForAReason)
{
    // Form 49 asks for the reason when it closes; the allocation it opens must not ask as well.
    seedStatus();
    // The setting is a global shared with other tests, so its value is kept and put back once the
    // screen has closed.
    const QString savedSetting = gPeriodSetting;
    gPeriodSetting = QStringLiteral("PY_P2");
    frmAttCoeBgADA& f = open();
    type(QStringLiteral("Grades1to3Elementary"), QStringLiteral("3.25"));
    click(f.cmdRecalculate);
    // Forgets the dialogs shown so far, which leaves the last check looking at the closing alone.
    answers().dialogsShown.clear();
    f.cmdClose_Click();
    settle();
    gPeriodSetting = savedSetting;
    EXPECT_FALSE(f.isVisible());
    // Proves that a change was really saved in the correction period, so the missing question
    // cannot be explained by there being nothing to give a reason for.
    EXPECT_EQ(stored(QStringLiteral("Grades1to3Elementary"), 72610).toDouble(), 3.25);
    EXPECT_FALSE(answers().dialogsShown.contains(QStringLiteral("frmCORRECTION_REASON")));
}

TEST_F(AttCoeBgADAScreen, APairThatHasARowIsRefusedAndTheDialogStaysOpen)
{
    open();
    // Captured by reference and set inside the dialog handler. That is sound because the handler
    // runs during the click below, while this variable is still in scope.
    bool stillOpen = false;
    prompts.prompts().queueDialog([&](QDialog& dialog) {
        auto* add = qobject_cast<frmNewRec*>(&dialog);
        if (!add)
            return int(QDialog::Rejected);
        // The county has to be chosen before the district is looked up in its picker.
        pickCounty(*add);
        add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(
            add->dcoRES_SCHOOL_DISTRICT_ID->findText(QStringLiteral("Millrace Valley Unified")));
        add->cmdAddNew->click();
        // An accepted dialog would have the result Accepted. Another result after the button was
        // pressed means that the dialog refused the pair and did not finish.
        stillOpen = add->result() != QDialog::Accepted;
        // Ends the dialog as a user would after the refusal, so the screen goes back to the row it
        // was showing.
        return int(QDialog::Rejected);
    });
    click(form().cmdAddNew);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Record already exists for this selection")));
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_FALSE(form().bChanged);
    EXPECT_EQ(allocationRows(), 2);
}

TEST_F(AttCoeBgADAScreen, DeletingShowsTheFirstRowAndTheLastLeavesFormFortyNinesOwnCertificate)
{
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    seedStatus();
    frmAttCoeBgADA& f = open();
    click(f.cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 3"));
    // The code is noted from the screen before the deletion, so the later check looks for
    // precisely the row that was on view.
    const QString middle = residenceLine("LBLRESSCHOOLDISTID");
    confirmDelete();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(allocationRows(), 2);
    // An empty variant is what the lookup gives once the row is gone.
    EXPECT_EQ(stored(QStringLiteral("CERT_KEY"), middle.toInt()), QVariant());
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    // One row of form 49 plus two allocation rows: 1 + 2 = 3.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificateOfBothTables());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));

    // Deletes the two remaining rows. The prompts are cleared in each pass, so the hint checked
    // afterwards must come from the deletion that emptied the table.
    for (int left = 2; left > 0; --left) {
        prompts.prompts().asked.clear();
        confirmDelete();
    }
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString());
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Click Add New to add a new record")));
    // Only form 49's own row is left to certify.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificateOfBothTables());
    // 777 is the certificate seeded into the status row. Finding it here would mean that the last
    // deletion did not certify again.
    EXPECT_NE(status("CERTIFICATE_NUMBER").toLongLong(), 777);
    EXPECT_FALSE(status("NUM_ERROR").isNull());

    // Without a status row of form 49 a delete adds none.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 49 AND SCHOOL_ID = ?", {kCharter});
    // The table was emptied above, so this is the only row, and a single Delete leaves none.
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    open();
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(allocationRows(), 0);
    EXPECT_EQ(statusRows(), 0);
}

TEST_F(AttCoeBgADAScreen, ALockedDatabaseLeavesRowsStatusAndPageAsTheyWere)
{
    seedStatus();
    // Comes after the seeding and before the screen opens, so that both the save and the delete
    // meet the refusal.
    refuseWrites();
    frmAttCoeBgADA& f = open();
    type(QStringLiteral("Grades7to8Elementary"), QStringLiteral("8.75"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("allocation locked by the state")));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(page()->value(QStringLiteral("Grades7to8Elementary")), 8.75);
    // The figure stored in the sample, while the page keeps the typed 8.75: the refusal must
    // neither write the entry nor lose it.
    EXPECT_EQ(stored(QStringLiteral("Grades7to8Elementary"), 72610).toDouble(), 4.0);
    // The status table itself is not locked. An unchanged certificate therefore shows that the
    // screen does not update the status when the write to the allocation fails.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), 777);
    EXPECT_EQ(status("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 12, 1), QTime(8, 0)));

    // A refused save at close keeps the screen open with its entries.
    prompts.prompts().asked.clear();
    prompts.prompts().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);

    // Drops the edit first, since Delete is locked while an entry is unsaved.
    click(f.cmdCancel);
    prompts.prompts().asked.clear();
    confirmDelete();
    EXPECT_TRUE(prompts.prompts().wasAsked(QStringLiteral("allocation locked by the state")));
    EXPECT_EQ(allocationRows(), 2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    // After the refused deletion the same row must still be on view, not the next one or an empty
    // page.
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QStringLiteral("72610"));
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), 777);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
}

TEST_F(AttCoeBgADAScreen, FormFortyNinesPrintOfTheAllocationPrintsOnePagePerDistrict)
{
    // Holds the report's clock still, so that a printed date or time cannot make the golden
    // comparison differ from run to run.
    tvtest::FixedReportClock clock;
    // Hooks are registered for the whole process, and another test may have done so already, so
    // the choice is registered only when it is missing.
    if (!tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")).beforeReport)
        frmCharterBlockGrantPrint::registerPrintChoice();
    tv::printing::registerSingleFormPrints();
    const std::unique_ptr<Report> designer = GetReport(QStringLiteral("ATTCSBGCOEADA"));
    ASSERT_TRUE(designer);
    EXPECT_EQ(designer->name(), QStringLiteral("rptAttCoeBgADA"));
    EXPECT_EQ(rptAttCoeBgADA::boundFields().size(), 14);

    // Four districts: 12.50, (2.00), 0.00, an empty column, residence county 05.
    auto& c = db.connection();
    // Takes the sample's own rows away, so that the page count depends on the four rows written
    // below.
    c.execute("DELETE FROM AttCsBgCoeAda WHERE PERIOD_ID = 2 AND SCHOOL_ID = ?", {kCharter});
    seedRow(72610, QStringLiteral("Larkspur Hollow Elementary"), 12.5);
    seedRow(72620, QStringLiteral("Tallyvane Union High"), -2);
    seedRow(72630, QStringLiteral("Cedarbrook Joint Unified"), 0);
    // Written out because seedRow sets the county of residence to 57. County 5 is needed to show
    // that the code prints with two digits, as "05".
    c.execute("INSERT INTO AttCsBgCoeAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
              "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, Res_County_Name, Res_School_District_Name, Grades9to12High) "
              "VALUES (2003, 2, 57, 10577, ?, 5, 61200, 'Thornfield', 'Thornfield Unified', 3)",
              {kCharter});
    // Sets the same figure in all four rows, including those that seedRow left without one.
    c.execute("UPDATE AttCsBgCoeAda SET G9to12ClassRoomADAHigh = 1.25 WHERE PERIOD_ID = 2 AND SCHOOL_ID = ?",
              {kCharter});
    seedStatus();
    ModeText.clear();
    tvtest::CapturedReports captured;
    // Printed as the batch of entry-screen reports prints it: the choice without "&Close".
    bPrintFromScreen = false;
    // The handler must be waiting before mPrintForm is called, because the choice dialog is
    // answered during that call.
    prompts.prompts().queueDialog([](QDialog& dialog) {
        auto* choice = dynamic_cast<frmCharterBlockGrantPrint*>(&dialog);
        if (!choice)
            return int(QDialog::Rejected);
        EXPECT_TRUE(choice->cmdClose->isHidden());
        choice->optADA->click();
        choice->cmdView->click();
        return choice->result();
    });
    const clsGlobalParam g = charterContext(2);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("AttCsBgCoe"), false);
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    ASSERT_EQ(m.pages.size(), 4u);
    // The texts show the number formats: 12.5 prints as "12.50", -2 in brackets as "(2.00)" and a
    // stored zero as "0.00", not as a blank.
    for (const char* text : {"12.50", "(2.00)", "0.00", "05", "Thornfield Unified", "A-10"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // The title must be on each of the four pages, not just on the first.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("Attendance Charter School Block Grant COE - ADA Allocation")).size(), 4);
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptAttCoeBgADA"));
}

TEST_F(AttCoeBgADAScreen, AnUnreachablePrinterMakesTheReportSaySoOnce)
{
    // The printer stays unreachable for as long as this object lives, which is to the end of the
    // test.
    tvtest::UnreachablePrinterScope unreachable;
    rptAttCoeBgADA report;
    EXPECT_FALSE(report.PrintReport());
    // The report has to explain itself once. A message per page or per attempt would raise this
    // count.
    ASSERT_EQ(prompts.prompts().asked.size(), 1);
    EXPECT_TRUE(prompts.prompts().asked.first().text.startsWith(
        QStringLiteral("Cannot print due to a problem with the current printer setup.")));
}

TEST_F(AttCoeBgADAScreen, FromFormFortyNineTwoDistrictsAreAddedSavedAndPrintedOnePageEach)
{
    // As a user would: form 49 of the county charter from the grid, "&ADA Allocation", two
    // districts added and typed, saved, closed; then form 49 printed choosing "ADA Allocation".
    tvtest::BuiltComponentsScope components;
    tvtest::FixedReportClock clock;
    frmAttCsBgCoe::registerScreen();
    if (!tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")).beforeReport)
        frmCharterBlockGrantPrint::registerPrintChoice();
    tv::printing::registerSingleFormPrints();
    db.connection().execute("DELETE FROM AttCsBgCoeAda WHERE PERIOD_ID = 2 AND SCHOOL_ID = ?", {kCharter});
    ASSERT_TRUE(ComponentStatus(2003, 2));
    ModeText.clear();
    tvtest::CapturedReports captured;
    auto& answers = prompts.prompts();
    // Set inside the innermost handler. Without it, a button that opened nothing would show up
    // only as missing rows further down.
    bool allocationOpened = false;

    // Prepares the answer but opens nothing, so each call has to be followed by a click on Add
    // New.
    const auto addDistrict = [&](const QString& district) {
        // The district is captured by value because the handler runs after addDistrict has
        // returned, when the string passed in may no longer exist.
        answers.queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            if (!add)
                return int(QDialog::Rejected);
            pickCounty(*add);
            add->dcoRES_SCHOOL_DISTRICT_ID->setCurrentIndex(add->dcoRES_SCHOOL_DISTRICT_ID->findText(district));
            add->cmdAddNew->click();
            return add->result();
        });
    };
    const auto typeInto = [](tv::EntryPage* page, const QString& column, const QString& text) {
        tv::MaskNumBox* b = page->numberBox(column);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    };
    // Runs while form 49 is open, and everything the user does there happens inside it. It is only
    // queued here; openEntryScreen below sets it going.
    answers.queueDialog([&](QDialog& dialog) {
        auto* formFortyNine = dynamic_cast<tv::EntryScreen*>(&dialog);
        if (!formFortyNine)
            return int(QDialog::Rejected);
        settle();
        // Queued from within the outer handler, just before the button is pressed, because the
        // allocation opens on top of form 49 and needs its answer ready by then.
        answers.queueDialog([&](QDialog& inner) {
            auto* allocation = dynamic_cast<frmAttCoeBgADA*>(&inner);
            if (!allocation)
                return int(QDialog::Rejected);
            allocationOpened = true;
            settle();
            addDistrict(QStringLiteral("Tallyvane Union High"));
            QTest::mouseClick(allocation->cmdAddNew, Qt::LeftButton);
            settle();
            // The high school total and then its classroom-based part, both checked again after
            // the save, at 20 and 18.5 or by the certificate.
            typeInto(allocation->ctlAttCoeBgADA_11, QStringLiteral("Grades9to12High"), QStringLiteral("20"));
            typeInto(allocation->ctlAttCoeBgADA_11, QStringLiteral("G9to12ClassRoomADAHigh"), QStringLiteral("18.5"));
            QTest::mouseClick(allocation->cmdRecalculate, Qt::LeftButton);
            settle();
            addDistrict(QStringLiteral("Millrace Valley Unified"));
            QTest::mouseClick(allocation->cmdAddNew, Qt::LeftButton);
            settle();
            typeInto(allocation->ctlAttCoeBgADA_11, QStringLiteral("Grades7to8Elementary"), QStringLiteral("6.25"));
            QTest::mouseClick(allocation->cmdRecalculate, Qt::LeftButton);
            settle();
            // The sample rows were deleted at the start, so the second addition is the last of
            // two.
            EXPECT_EQ(allocation->rowPosition()->text().trimmed(), QStringLiteral("2 of 2"));
            QTest::mouseClick(allocation->cmdClose, Qt::LeftButton);
            settle();
            return int(QDialog::Accepted);
        });
        QPushButton* ada = formFortyNine->button(QStringLiteral("cmdADA"));
        // EXPECT followed by a plain test of the pointer, since ASSERT cannot be used in a lambda
        // that returns a value. A missing button is reported and the rest still runs.
        EXPECT_TRUE(ada);
        if (ada)
            QTest::mouseClick(ada, Qt::LeftButton);
        settle();
        // Print: the choice dialog, "ADA Allocation".
        answers.queueDialog([](QDialog& choiceDialog) {
            auto* choice = dynamic_cast<frmCharterBlockGrantPrint*>(&choiceDialog);
            if (!choice)
                return int(QDialog::Rejected);
            choice->optADA->click();
            choice->cmdView->click();
            return choice->result();
        });
        // Printing comes after the allocation has closed, so the report reads the two saved rows.
        formFortyNine->mnuFile_Print_Click();
        settle();
        formFortyNine->cmdClose_Click();
        return int(QDialog::Accepted);
    });
    // Placed before the form opens, so that the save in the allocation has a status row to update.
    seedStatus();
    clsGlobalParam g = charterContext(2);
    g.FiscalYearText = QStringLiteral("FY 2003-04");
    gGlobalParam = g;
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATTCSBGCOE"), g));
    EXPECT_TRUE(allocationOpened);
    EXPECT_EQ(allocationRows(), 2);
    EXPECT_EQ(stored(QStringLiteral("G9to12ClassRoomADAHigh"), 72620).toDouble(), 18.5);
    EXPECT_EQ(stored(QStringLiteral("Grades7to8Elementary"), 72640).toDouble(), 6.25);
    // Form 49's own row and the two added districts: 1 + 2 = 3.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificateOfBothTables());
    ASSERT_EQ(captured.runs.size(), 1u);
    const PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.reportName, QStringLiteral("rptAttCoeBgADA"));
    // One page for each of the two districts. The two checks below make sure that neither name
    // appears on both pages.
    EXPECT_EQ(m.pages.size(), 2u);
    EXPECT_EQ(m.pagesWithText(QStringLiteral("Tallyvane Union High")).size(), 1);
    EXPECT_EQ(m.pagesWithText(QStringLiteral("Millrace Valley Unified")).size(), 1);
}

// A row whose district of residence a write from outside left empty: the export refuses form 49
// naming the row and the step, which is taken as the line says (ADA Allocation, the row shown as
// 0, Delete); checked again, the form travels.
TEST_F(AttCoeBgADAScreen, ARowWithAnEmptyKeyIsNamedByTheExportAndDeletedFromTheAllocation)
{
    auto& c = db.connection();
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    seedStatus();
    // Puts the form into the state of having been checked without errors and certified. The check
    // date of 2099 lies after any change made during the test, so the check does not count as
    // outdated.
    const auto checked = [&] {
        c.execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 0, NUM_WARNING = 0, LAST_EDIT_CHECK_DATE = "
                  "'2099-01-01T00:00:00' WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = ? AND FORM_NO = 49",
                  {kCharter});
        tvtest::certifyForm(c, "AttCsBgCoe", 49, 57, 10577, kCharter);
    };
    // Runs the export for form 49 of the charter school and returns its log. It can be called
    // repeatedly, as mkpath succeeds when the folder is already there.
    const auto exportLog = [&] {
        const QString folder = db.folder() + "/Export";
        QDir().mkpath(folder);
        ExportRun run(c, tvtest::countyOfficeLogon(2003, 2), folder, QStringLiteral("WQX"));
        ExportRun::Request r;
        r.leas = {tvtest::lea(10577, kCharter, 4)};
        r.programs = {{"Attendance Charter School Block Grant COE", "49", "AttCsBgCoe", "4"}};
        r.partial = true;
        r.programExportType = 4;
        return run.run(r).log;
    };
    checked();
    const QString before = exportLog();
    // Shows that the form is exported while its keys are complete, so the later refusal can be put
    // down to the emptied one.
    ASSERT_FALSE(before.contains("Not Exported")) << before.toStdString();
    c.execute("UPDATE AttCsBgCoeAda SET RES_SCHOOL_DISTRICT_ID = NULL WHERE PERIOD_ID = 2 AND SCHOOL_ID = ? AND "
              "RES_SCHOOL_DISTRICT_ID = 72620",
              {kCharter});
    // Certified again after the change, so that the export has no outdated certificate to complain
    // about and has to name the empty key.
    checked();
    const QString refused = exportLog();
    for (const char* said : {"-- Not Exported: ", "the key column RES_SCHOOL_DISTRICT_ID is empty",
                             "open the form, press ADA Allocation, go to the row named (an empty key shows as 0 or "
                             "blank) and press Delete (Alt+D)"})
        EXPECT_TRUE(refused.contains(QLatin1String(said))) << said << "\n" << refused.toStdString();

    // The step: the row is shown with its district as 0, and Delete removes it.
    frmAttCoeBgADA& f = open();
    deleteARowOfNoDistrict(f);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT count(*) FROM AttCsBgCoeAda WHERE RES_SCHOOL_DISTRICT_ID IS NULL")
                  .toInt(),
              0);
    // Closed before the form is certified and exported again, leaving no open screen on the
    // allocation.
    f.close();
    settle();

    // The deletion changed the rows that the certificate covers, so the form has to be certified
    // once more before it can be exported.
    checked();
    const QString travelled = exportLog();
    EXPECT_FALSE(travelled.contains("Not Exported")) << travelled.toStdString();
}

// Two rows alike in every column, their district of residence left empty by a write from outside.
// The fault: Delete matched both and was refused as a row changed by another program. Each Delete
// takes one, the rows of other districts stay.
TEST_F(AttCoeBgADAScreen, TwoAlikeRowsWithAnEmptyKeyAreDeletedOneByOne)
{
    seedRow(72620, QStringLiteral("Tallyvane Union High"), 1.5);
    seedStatus();
    // Counts over the whole table, without regard to period or school, so a row emptied by
    // accident elsewhere would show up too.
    const auto empty = [&] {
        return db.connection().scalar("SELECT count(*) FROM AttCsBgCoeAda WHERE RES_SCHOOL_DISTRICT_ID IS NULL").toInt();
    };
    // The counterpart of the count above. Between them the two cover the whole table.
    const auto others = [&] {
        return db.connection().scalar("SELECT count(*) FROM AttCsBgCoeAda WHERE RES_SCHOOL_DISTRICT_ID IS NOT NULL").toInt();
    };
    // The first row's district emptied, and a copy of it written beside it.
    db.connection().execute("UPDATE AttCsBgCoeAda SET RES_SCHOOL_DISTRICT_ID = NULL WHERE RES_SCHOOL_DISTRICT_ID = 72620");
    // The copy agrees with its source in every column, so no column value can tell the two rows
    // apart. SQLite treats NULLs as different from one another in a unique key, which is why such
    // a pair can exist.
    db.connection().execute("INSERT INTO AttCsBgCoeAda SELECT * FROM AttCsBgCoeAda WHERE RES_SCHOOL_DISTRICT_ID IS NULL");
    ASSERT_EQ(empty(), 2);
    // Taken before the first deletion, to show at the end that no row with a district was lost.
    const int kept = others();

    frmAttCoeBgADA& f = open();
    // The values are the empty rows expected after each deletion: two become one, then none. A
    // delete that removed both at once would fail in the first pass.
    for (const int left : {1, 0}) {
        SCOPED_TRACE(left);
        deleteARowOfNoDistrict(f);
        EXPECT_EQ(empty(), left);
    }
    EXPECT_EQ(others(), kept);
    f.close();
    settle();
}

} // namespace
