/*
 * Drives the placements screen through its own widgets and then compares what it shows with the
 * rows left in SeNpsLci and LEA_FORMS_STATUS. A test opens the screen for an LEA and period, picks
 * a type, edits, adds or deletes, and reads the tables back with queries that do not pass through
 * the screen. A type has to be picked before there is a row to work on, and an answer to a prompt
 * or dialog has to be queued before the click that raises it. Expected counts rest on the sample:
 * in period 1 Millrace has three NPS and two NPA rows, so five together.
 */
#include "PlacementsTestSupport.h"

#include "core/clsDataAccess.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlSeNpsLci_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeNpsLci.h"
#include "shell/CertKeys.h"
#include "shell/DataCombo.h"
#include "shell/PriorYear.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace placementstest;

namespace {

// Leaves out period and district, so a query built on it must add both or it would mix LEAs and
// periods. SeNpsLci and LEA_FORMS_STATUS share these column names, which lets stored() and
// status() use the same text.
const char* const kLea = "FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_ID = 0";

// The helpers look up the current screen at the time of the call, so they follow a second open()
// within one test. A reference kept from the first open() does not, and has to be fetched again
// through form().
class PlacementsScreen : public tvtest::ScreenFixture<frmSeNpsLci> {
protected:
    tvtest::BuiltComponentsScope components;

    frmSeNpsLci& open(int district = kMillrace, int period = 1)
    {
        // An earlier screen goes before the next is built, so references into it end here.
        m_form.reset();
        // Runs before the screen is built, with the period that screen will show; the year has to
        // match the one in kLea.
        ComponentStatus(2003, period);
        return openScreen(placementContext(district, period));
    }

    ctlSeNpsLci_1* page() { return m_form->ctlSeNpsLci_11; }
    // Boxes are found by the name of the column they are stored in, so the same name serves for
    // typing a figure and for reading it back from the table.
    tv::MaskNumBox* box(const char* column) { return page()->numberBox(QLatin1String(column)); }

    void chooseType(const QString& type)
    {
        QComboBox* list = form().kindList();
        const int index = list->findText(type);
        // A failed ASSERT leaves this helper but not the test that called it, and it compiles here
        // because the helper returns void. A type missing from the list gives -1.
        ASSERT_GE(index, 0);
        list->setCurrentIndex(index);
        // Setting the index from code does not raise activated, which Qt keeps for a choice made
        // by the user, so the signal is sent by hand.
        emit list->activated(index);
        settle();
    }

    void click(QPushButton* button)
    {
        // QPushButton ignores click() while disabled. Without this check a button wrongly switched
        // off would show up later as a puzzling difference in the data.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        button->click();
        settle();
    }

    // Add New answered in the dialog with a school or agency and an institution from the lists.
    void addNew(const QString& provider, const QString& institution)
    {
        // Queued before the click because the dialog is answered while the click is still running.
        // The two names are captured by value, so the stored answer does not depend on the
        // caller's strings.
        prompts->queueDialog([provider, institution](QDialog& dialog) {
            auto& add = static_cast<frmNewRecNpsNpaLci&>(dialog);
            add.dcoNPSNPAName->setText(provider);
            // As with the type list, the text alone does not count as a user's choice; activated
            // is sent with the index that the text led to.
            emit add.dcoNPSNPAName->activated(add.dcoNPSNPAName->currentIndex());
            add.dcoLCIName->setText(institution);
            emit add.dcoLCIName->activated(add.dcoLCIName->currentIndex());
            add.cmdAddNew_Click();
            // Hands back the result the dialog reached itself, so a choice it turns down is not
            // reported to the screen as accepted.
            return int(dialog.result());
        });
        click(form().cmdAddNew);
    }

    // The filter is joined on with AND, so it must name the period and district itself, and one
    // containing OR needs its own brackets. In the filters below 72640 is the district of
    // kMillrace and 72610 that of kLarkspur.
    tv::Recordset stored(const QString& where)
    {
        return clsDataAccess().GetRecordset(QStringLiteral("SELECT * FROM SeNpsLci WHERE %1 AND %2")
                                                .arg(QLatin1String(kLea), where));
    }

    // Gives a null value both when there is no status row and when the column is null, so a test
    // with isNull() accepts either.
    QVariant status(int district, const char* column, int period = 1)
    {
        const tv::Recordset row = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM LEA_FORMS_STATUS WHERE %1 AND SCHOOL_DISTRICT_ID = ? AND PERIOD_ID = ? AND "
                           "FORM_NO = 101")
                .arg(QLatin1String(kLea)),
            {district, period});
        return row.eof() ? QVariant() : row.value(QLatin1String(column));
    }

    // The certificate number of the LEA's rows of both types, in the table's key order.
    qint32 certificateOf(int district)
    {
        // No type in the filter, so both NPS and NPA rows are taken. The number is worked out from
        // the table at each call; call it after the save it is compared with.
        tv::Recordset all = stored(QStringLiteral("SCHOOL_DISTRICT_ID = %1 AND PERIOD_ID = 1").arg(district));
        return GetGroupCertKey(all, QStringLiteral(" Order by FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                                   "SCHOOL_ID, NpsNpaTypeID, Code, LCILicenseNumber, SelpaLocation"));
    }

    // Counts the notes of period 1 whatever their school, since SCHOOL_ID is not in the filter.
    int notes(int district)
    {
        return clsDataAccess()
            .GetRecordset(QStringLiteral("SELECT * FROM VELK_FORM_NOTES WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                         "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND FORM_NAME = 'SeNpsLci'"),
                          {district})
            .recordCount();
    }
};

} // namespace

// Tells two empty states apart: with no type picked even Add New is off, while a type without rows
// turns Add New on and leaves Delete off.
TEST_F(PlacementsScreen, NothingIsReadBeforeATypeIsPickedAndAnEmptyTypeSaysHowToBegin)
{
    // Period 2 is used because Millrace has no NPA rows there.
    frmSeNpsLci& f = open(kMillrace, 2);
    EXPECT_EQ(f.kindList()->objectName(), QStringLiteral("cboType"));
    EXPECT_EQ(f.kindList()->currentIndex(), -1);
    EXPECT_EQ(f.lblPosition->text(), QString());
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(page()->NpsName().isEmpty());
    for (QPushButton* b : {f.cmdAddNew, f.cmdDelete, f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel, f.cmdMoveFirst,
                           f.cmdMoveNext})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    EXPECT_TRUE(prompts->asked.isEmpty());

    chooseType(QStringLiteral("NPA"));
    // Picking a type sets this global: 1 for NPA, 0 for NPS, the same values the rows hold in
    // NpsNpaTypeID.
    EXPECT_EQ(NpsNpaType, 1);
    // The empty list is written with a blank at each end, unlike "1 of 1", and the comparison is
    // exact.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_EQ(page()->lblName->text(), QStringLiteral("NPA Name"));
    EXPECT_EQ(page()->lblCode->text(), QStringLiteral("NPA Certification Code"));
    // Closing at once asks nothing and writes nothing.
    f.cmdClose->click();
    // The one prompt is the Add New hint raised by picking the empty type, so closing has added
    // none.
    EXPECT_EQ(prompts->asked.size(), 1);
    // FORM_NO is part of the filter in status(), so a row that was found could not give null here:
    // null means no status row exists.
    EXPECT_TRUE(status(kMillrace, "FORM_NO", 2).isNull());
}

// The two ways to save follow different things: the button goes with the placement in hand, the
// menu's Save with rows already in the table. They part while a first placement is being added.
TEST_F(PlacementsScreen, AFirstPlacementOfATypeIsSavedByTheButtonAndTheMenuSaveFollowsTheStoredRows)
{
    frmSeNpsLci& f = open(kMillrace, 2);
    chooseType(QStringLiteral("NPA"));
    ASSERT_EQ(f.lblPosition->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());

    // Adding to the empty list, then cancelling: the menu's Save stays off throughout.
    addNew(QStringLiteral("Kestrel Hearing Services"), QStringLiteral("Alder Creek Family Home"));
    // The position counts the unsaved placement as well, so "1 of 1" goes with a table that still
    // has no NPA row for this period.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(f.cmdCancel->isEnabled());
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    click(f.cmdCancel);
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());

    // Again, with a figure typed: only the button saves it.
    addNew(QStringLiteral("Kestrel Hearing Services"), QStringLiteral("Alder Creek Family Home"));
    tvtest::retype(box("RelatedCosts"), QStringLiteral("100"));
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72640 AND NpsNpaTypeID = 1")).recordCount(),
              1);
    // Same text as before the save, but the one row is now stored, and that is what turns the
    // menu's Save on.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(f.mnuFile_Save->isEnabled());

    // With a stored row the menu's Save stays on while the next placement is added.
    addNew(QStringLiteral("Kestrel Hearing Services"), QStringLiteral("St. Anne's Home"));
    // One stored row plus the one being added.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("2 of 2"));
    EXPECT_TRUE(f.mnuFile_Save->isEnabled());
}

TEST_F(PlacementsScreen, AgenciesKeepTheirAdaAndTuitionClosedButShown)
{
    // The control alone, without a form or stored rows, so that what opens and closes the boxes is
    // tested apart from loading.
    ctlSeNpsLci_1 standalone;
    standalone.setValue(QStringLiteral("ADA"), 12.5);
    standalone.setValue(QStringLiteral("TuitionCosts"), 900);
    struct Case {
        qint16 type;
        // Closed, open, closed again: the last case shows that opening for NPS can be undone. The
        // two figures set above must survive each switch.
        bool open;
    } cases[] = {{1, false}, {0, true}, {1, false}};
    for (const Case& c : cases) {
        // Must be set before SetLEAType: the parameter passed is a fresh one in each round, so
        // this global is what differs between the cases.
        NpsNpaType = c.type;
        standalone.SetLEAType(clsGlobalParam());
        EXPECT_EQ(standalone.isFieldEnabled(QStringLiteral("ADA")), c.open);
        EXPECT_EQ(standalone.isFieldEnabled(QStringLiteral("TuitionCosts")), c.open);
        EXPECT_TRUE(standalone.isFieldEnabled(QStringLiteral("PupilCount")));
        EXPECT_TRUE(standalone.isFieldEnabled(QStringLiteral("RelatedCosts")));
        EXPECT_EQ(standalone.value(QStringLiteral("ADA")), 12.5);
        EXPECT_EQ(standalone.value(QStringLiteral("TuitionCosts")), 900.0);
    }

    // The same rule on the real screen, where picking the type sets the global.
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPA"));
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Tidewater Speech Services"));
    EXPECT_FALSE(page()->isFieldEnabled(QStringLiteral("ADA")));
    EXPECT_TRUE(page()->isFieldEnabled(QStringLiteral("RelatedCosts")));
    EXPECT_EQ(box("RelatedCosts")->formattedText(), QStringLiteral("9,600.00"));
}

// Only one type is on the screen at a time, yet the status row stands for the LEA's whole form.
// Saving an NPS row must therefore give 3 + 2 = 5 records and a certificate that takes in the NPA
// rows.
TEST_F(PlacementsScreen, ASaveOfEitherTypeCountsAndCertifiesTheRowsOfBoth)
{
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("1 of 3"));
    EXPECT_EQ(page()->lblName->text(), QStringLiteral("NPS Name"));
    click(f.cmdMoveNext);
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("2 of 3"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("St. Brigid's Day School"));
    EXPECT_TRUE(f.cmdMoveFirst->isEnabled());
    EXPECT_TRUE(f.cmdMoveLast->isEnabled());
    click(f.cmdMoveLast);
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("3 of 3"));
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Thistledown School"));
    EXPECT_EQ(page()->LCIName(), QStringLiteral("St. Anne's Home"));
    EXPECT_EQ(page()->LCICity(), QString());
    tvtest::retype(box("PupilCount"), QStringLiteral("6"));
    EXPECT_TRUE(f.bChanged);
    // With an unsaved change the type list and the move buttons are locked, so the row cannot be
    // left before it is saved or cancelled.
    EXPECT_FALSE(f.kindList()->isEnabled());
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    click(f.cmdRecalculate);

    const tv::Recordset row = stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND Code = 'NPS-6161'"));
    EXPECT_EQ(row.value(QStringLiteral("PupilCount")).toDouble(), 6.0);
    EXPECT_EQ(row.value(QStringLiteral("Name")).toString(), QStringLiteral("Thistledown School"));
    // This row holds -1 in the flag, where a school picked from the dialog's list is stored with
    // 0.
    EXPECT_EQ(row.value(QStringLiteral("UserAddedNpsNpa")).toInt(), -1);
    EXPECT_NE(row.value(QStringLiteral("CERT_KEY")).toLongLong(), 0);
    EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), 5);
    EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kMillrace));
    // Still null after a plain save; the edit check further down is what fills it.
    EXPECT_TRUE(status(kMillrace, "LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("3 of 3"));

    // The check gets the agency rows too: a negative related cost of one of them is its error.
    db.connection().execute(QStringLiteral("UPDATE SeNpsLci SET RelatedCosts = -5 WHERE Code = 'NPA-2315' AND "
                                           "PERIOD_ID = 1"));
    EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    // NPS rows are on the screen and the negative cost was written past it, so an error count of 1
    // shows that the check took in the NPA row as stored now.
    click(f.cmdEditCheck);
    EXPECT_EQ(status(kMillrace, "NUM_ERROR").toInt(), 1);
    EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), 5);
    EXPECT_FALSE(status(kMillrace, "LAST_EDIT_CHECK_DATE").isNull());
}

TEST_F(PlacementsScreen, ANewPlacementSavesTheChoiceTheUnitAndTheTypedFiguresOnce)
{
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    addNew(QStringLiteral("Cormorant Point Academy"), QStringLiteral("St. Anne's Home"));
    // Three stored NPS rows plus the new one, which is put last until it is saved.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("4 of 4"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Cormorant Point Academy"));
    EXPECT_EQ(page()->NpsCode(), QStringLiteral("NPS-6133"));
    EXPECT_EQ(page()->LCILicense(), QStringLiteral("LCI-570077"));
    EXPECT_EQ(box("ADA")->formattedText(), QStringLiteral("0.00"));
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());
    tvtest::retype(box("ADA"), QStringLiteral("2.25"));
    tvtest::retype(box("TuitionCosts"), QStringLiteral("1,234.50"));
    // Brackets are read as a minus sign, so this is stored as -12.0; the comma in the figure above
    // is dropped in the same way, giving 1234.5.
    tvtest::retype(box("RelatedCosts"), QStringLiteral("(12.00)"));
    click(f.cmdRecalculate);
    // The first save turns the added placement into a stored row. If the screen still took it for
    // new, this second save would try to insert it again; the counts below expect one row of this
    // code and 5 + 1 = 6 in all.
    click(f.cmdRecalculate);

    const tv::Recordset added = stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND "
                                                      "Code = 'NPS-6133'"));
    ASSERT_EQ(added.recordCount(), 1);
    EXPECT_EQ(added.value(QStringLiteral("Name")).toString(), QStringLiteral("Cormorant Point Academy"));
    EXPECT_EQ(added.value(QStringLiteral("NpsNpaTypeID")).toInt(), 0);
    EXPECT_EQ(added.value(QStringLiteral("UserAddedNpsNpa")).toInt(), 0);
    EXPECT_EQ(added.value(QStringLiteral("LCIName")).toString(), QStringLiteral("St. Anne's Home"));
    EXPECT_EQ(added.value(QStringLiteral("LCIAddress")).toString(), QStringLiteral("12 Fern Lane"));
    EXPECT_EQ(added.value(QStringLiteral("UserAddedLci")).toInt(), 0);
    EXPECT_EQ(added.value(QStringLiteral("SelpaLocation")).toInt(), 57);
    EXPECT_EQ(added.value(QStringLiteral("ADA")).toDouble(), 2.25);
    EXPECT_EQ(added.value(QStringLiteral("TuitionCosts")).toDouble(), 1234.5);
    EXPECT_EQ(added.value(QStringLiteral("RelatedCosts")).toDouble(), -12.0);
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640")).recordCount(), 6);
    EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), 6);
    EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(PlacementsScreen, AddNewOfAPlacementTheListHoldsChangesNothing)
{
    // The master now names the school otherwise, so the dialog lets the pair through.
    db.connection().execute(QStringLiteral("UPDATE QorNps SET NpsName = 'Thistledown Academy' WHERE "
                                           "NpsCode = 'NPS-6161'"));
    // Opened after the rename, so the dialog's list has the new name while the stored row keeps
    // "Thistledown School". The names no longer match, and the pair has to be recognised by its
    // code, NPS-6161.
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    click(f.cmdMoveNext);
    addNew(QStringLiteral("Thistledown Academy"), QStringLiteral("St. Anne's Home"));
    // Stays on the second row and does not jump to the third, which holds the pair.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("2 of 3"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("St. Brigid's Day School"));
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    EXPECT_TRUE(prompts->asked.isEmpty());

    // An LEA of no SELPA unit cannot add a placement.
    open(kWrenfield);
    chooseType(QStringLiteral("NPS"));
    // Picking a type without rows has already raised the Add New hint; it is cleared so that what
    // follows comes from the click.
    prompts->asked.clear();
    prompts->dialogsShown.clear();
    click(form().cmdAddNew);
    EXPECT_TRUE(prompts->wasAsked(
        QStringLiteral("Wrenfield Elementary belongs to no SELPA administrative unit in 2003: no placement can be added.")));
    // The refusal comes before the dialog, which is why no dialog answer is queued.
    EXPECT_TRUE(prompts->dialogsShown.isEmpty());
    EXPECT_EQ(form().lblPosition->text(), QStringLiteral(" 0 of 0 "));
    prompts->asked.clear();
}

TEST_F(PlacementsScreen, DeletingTheLastRowOfATypeKeepsTheOtherTypesCountAndTheNotes)
{
    db.connection().execute(QStringLiteral("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                           "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 1, 57, "
                                           "72610, 0, 'SeNpsLci', 'Placements reviewed')"));
    frmSeNpsLci& f = open(kLarkspur);
    chooseType(QStringLiteral("NPS"));
    // Nothing is retyped: this save is there to write the status row, so that the count has a
    // known start of 2, one row of each type.
    click(f.cmdRecalculate);
    ASSERT_EQ(status(kLarkspur, "NUM_RECORD").toInt(), 2);

    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Do you really want to delete?")));
    // Emptying a type by deletion ends in the same state, with the same hint, as picking a type
    // that has no rows.
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(page()->NpsName().isEmpty());
    // Down from 2 to 1: the NPA row still counts, and as long as it is there the notes stay too.
    EXPECT_EQ(status(kLarkspur, "NUM_RECORD").toInt(), 1);
    EXPECT_EQ(status(kLarkspur, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kLarkspur));
    EXPECT_EQ(notes(kLarkspur), 1);

    chooseType(QStringLiteral("NPA"));
    prompts->queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72610")).recordCount(), 0);
    // With the last row of either type gone there is nothing left to count or certify, so the
    // status values must be null rather than 0, and the notes go with them.
    EXPECT_TRUE(status(kLarkspur, "NUM_RECORD").isNull());
    EXPECT_TRUE(status(kLarkspur, "CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(notes(kLarkspur), 0);
}

TEST_F(PlacementsScreen, ARefusedWriteLeavesRowsStatusAndEntriesAsTheyWere)
{
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    // A save that succeeds first, so there is a certificate and a date for the refused one to
    // leave alone.
    click(f.cmdRecalculate);
    const QVariant certificate = status(kMillrace, "CERTIFICATE_NUMBER");
    const QVariant modified = status(kMillrace, "LAST_MODIFIED_DATE");
    // ABORT undoes the failing statement but leaves the transaction open, so anything the save
    // wrote before it goes back only if the save rolls back itself. The trigger fires on UPDATE
    // alone; inserts and deletes would still pass.
    db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_placements BEFORE UPDATE ON SeNpsLci BEGIN "
                                           "SELECT RAISE(ABORT, 'placements are locked'); END"));
    tvtest::retype(box("ADA"), QStringLiteral("7.5"));
    // Answers the failure message, and has to be queued before the click that raises it.
    prompts->queue(tv::PromptButton::Cancel);
    f.cmdRecalculate->click();
    settle();
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("placements are locked")));
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral("Nothing was changed")));
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND Code = 'NPS-6120'")).value(QStringLiteral("ADA")).toDouble(),
              2.5);
    EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER"), certificate);
    EXPECT_EQ(status(kMillrace, "LAST_MODIFIED_DATE"), modified);
    EXPECT_TRUE(f.bChanged);
    // The typed 7.5 stays in the box while the table still holds 2.5, and bChanged stays set, so
    // the user can try again without retyping.
    EXPECT_EQ(box("ADA")->formattedText(), QStringLiteral("7.50"));
}

TEST_F(PlacementsScreen, MenusCopyDataAndHelp)
{
    frmSeNpsLci& f = open(kMillrace, 1);
    QAction* copy = f.menuItem(QStringLiteral("mnu_Copy"));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text(), QStringLiteral("Copy Data"));
    EXPECT_EQ(copy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    // Copy Data is off in period 1 and on in period 2, as the second half of the test shows.
    EXPECT_FALSE(copy->isEnabled());
    EXPECT_EQ(f.mnuPrintReport->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(f.mnuPrintSummary->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(f.declaration().pages.first().helpContext, 134);
    EXPECT_EQ(f.declaration().pages.first().tabCaption, QStringLiteral("NPS/LCI"));

    open(kMillrace, 2);
    // The earlier pointer belonged to the screen that open() has just dropped, so the menu item is
    // looked up again.
    copy = form().menuItem(QStringLiteral("mnu_Copy"));
    EXPECT_TRUE(copy->isEnabled());
    copy->trigger();
    settle();
    EXPECT_EQ(prompts->dialogsShown, QStringList{QStringLiteral("frmSeNPSLCICopy")});
}

TEST_F(PlacementsScreen, CancelDropsAPlacementBeingAddedAndTheNextSaveRewritesTheRowShown)
{
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPA"));
    addNew(QStringLiteral("Kestrel Hearing Services"), QStringLiteral("Alder Creek Family Home"));
    // Two stored NPA rows plus the one being added.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("3 of 3"));
    click(f.cmdCancel);
    // Cancel goes back to the first stored row. If the dropped placement were still in hand, the
    // save below would insert a third NPA row instead of changing NPA-2210.
    EXPECT_EQ(f.lblPosition->text(), QStringLiteral("1 of 2"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Tidewater Speech Services"));
    tvtest::retype(box("RelatedCosts"), QStringLiteral("9,750"));
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND NpsNpaTypeID = 1")).recordCount(),
              2);
    EXPECT_EQ(stored(QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND Code = 'NPA-2210'")).value(QStringLiteral("RelatedCosts")).toDouble(),
              9750.0);
    EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), 5);
}

namespace {

// Compares the CERT_KEY a row holds in the table with the key worked out afresh from the row's
// other values.
class PlacementKeys : public PlacementsScreen {
protected:
    QString millraceRow(const char* code) const
    {
        return QStringLiteral("PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 72640 AND Code = '%1'").arg(QLatin1String(code));
    }
    // A null key reads as 0.
    qint64 storedKey(const char* code) { return stored(millraceRow(code)).value(QStringLiteral("CERT_KEY")).toLongLong(); }
    // The key the row's stored values give.
    qint64 keyOfValues(const char* code)
    {
        tv::Recordset row = stored(millraceRow(code));
        // Puts the key into this recordset, from which it is read on the next line. Comparing it
        // with storedKey() shows whether the save keyed the row from the figures it wrote.
        SetCertKeysInRs(QStringLiteral("SeNpsLci"), row, true);
        return row.value(QStringLiteral("CERT_KEY")).toLongLong();
    }
};

} // namespace

TEST_F(PlacementKeys, ASaveKeysTheRowItChangedAndLeavesTheKeysOfTheOthersAsStored)
{
    // A key that is not that of its row's values, so a rewrite of it would show.
    db.connection().execute(QStringLiteral("UPDATE SeNpsLci SET CERT_KEY = 77 WHERE %1").arg(millraceRow("NPS-6150")));
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    ASSERT_EQ(page()->NpsCode(), QStringLiteral("NPS-6120"));
    const qint64 before = storedKey("NPS-6120");
    tvtest::retype(box("ADA"), QStringLiteral("7.5"));
    click(f.cmdRecalculate);
    // Two checks are needed: the key has changed, and it is the one the new values give, not just
    // a different one.
    EXPECT_NE(storedKey("NPS-6120"), before);
    EXPECT_EQ(storedKey("NPS-6120"), keyOfValues("NPS-6120"));
    // The planted 77 is still there, so the save did not write new keys to rows it had not
    // changed.
    EXPECT_EQ(storedKey("NPS-6150"), 77);
    EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kMillrace));

    // Once changed, that row gets the key of its values too.
    const qint64 saved = storedKey("NPS-6120");
    // Moving on is possible because the save cleared the change that locks the move buttons.
    click(f.cmdMoveNext);
    ASSERT_EQ(page()->NpsCode(), QStringLiteral("NPS-6150"));
    tvtest::retype(box("PupilCount"), QStringLiteral("9"));
    click(f.cmdRecalculate);
    EXPECT_EQ(storedKey("NPS-6150"), keyOfValues("NPS-6150"));
    // The reverse of the check on 77: the row saved first keeps its key when the second one is
    // saved.
    EXPECT_EQ(storedKey("NPS-6120"), saved);
    EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kMillrace));
    EXPECT_TRUE(prompts->asked.isEmpty());
}

TEST_F(PlacementKeys, TheSaveAfterARefusedOneKeysTheRowItChanged)
{
    frmSeNpsLci& f = open();
    chooseType(QStringLiteral("NPS"));
    db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_placements BEFORE UPDATE ON SeNpsLci BEGIN "
                                           "SELECT RAISE(ABORT, 'placements are locked'); END"));
    tvtest::retype(box("ADA"), QStringLiteral("7.5"));
    prompts->queue(tv::PromptButton::Cancel);
    f.cmdRecalculate->click();
    settle();
    ASSERT_TRUE(prompts->wasAsked(QStringLiteral("placements are locked")));
    db.connection().execute(QStringLiteral("DROP TRIGGER refuse_placements"));
    // Nothing is retyped, so the refused save must have left both the entry and the mark that this
    // row has changed. Were the mark lost, the row could end up with an ADA of 7.5 beside the key
    // of 2.5.
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(millraceRow("NPS-6120")).value(QStringLiteral("ADA")).toDouble(), 7.5);
    EXPECT_EQ(storedKey("NPS-6120"), keyOfValues("NPS-6120"));
    EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kMillrace));
}

TEST_F(PlacementKeys, ASaveOfEitherTypeCertifiesTheRowsOfBothInKeyOrder)
{
    struct Case {
        const char* type;
        const char* provider;     // a placement added before the save; none: a figure retyped
        const char* institution;
        const char* box;
        // Rows of both types expected after the save. The cases share one database and build on
        // each other: two edits leave 5, then each added placement stays, giving 6 and 7, so their
        // order matters.
        int rows;
    };
    // In the third case NPS-6133 is fourth on the screen but second in the table's key order:
    // 6120, 6133, 6150, 6161. A certificate made in screen order would therefore take the rows in
    // another order than certificateOf() does.
    const Case cases[] = {
        {"NPS", nullptr, nullptr, "TuitionCosts", 5},
        {"NPA", nullptr, nullptr, "RelatedCosts", 5},
        // Added last, saved with a code that sorts among the stored ones.
        {"NPS", "Cormorant Point Academy", "St. Anne's Home", "TuitionCosts", 6},
        {"NPA", "Kestrel Hearing Services", "Alder Creek Family Home", "RelatedCosts", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.provider ? std::string(" added ") + c.provider : std::string()));
        // A new screen for each case, so that the rows are read again with those the earlier cases
        // added.
        frmSeNpsLci& f = open();
        chooseType(QLatin1String(c.type));
        if (c.provider)
            addNew(QLatin1String(c.provider), QLatin1String(c.institution));
        tvtest::retype(box(c.box), QStringLiteral("1,250"));
        click(f.cmdRecalculate);
        EXPECT_EQ(status(kMillrace, "NUM_RECORD").toInt(), c.rows);
        EXPECT_EQ(status(kMillrace, "CERTIFICATE_NUMBER").toLongLong(), certificateOf(kMillrace));
        tv::Recordset all = stored(QStringLiteral("SCHOOL_DISTRICT_ID = 72640 AND PERIOD_ID = 1"));
        // One key for each row, in the recordset's order, so the loop below has to advance the row
        // and the index together. It starts from moveFirst() so as not to depend on where this
        // call leaves the cursor.
        const QVector<qint32> keys = certKeysOfRows(QStringLiteral("SeNpsLci"), all);
        int i = 0;
        for (all.moveFirst(); !all.eof(); all.moveNext(), ++i)
            EXPECT_EQ(all.value(QStringLiteral("CERT_KEY")).toLongLong(), keys.at(i))
                << all.value(QStringLiteral("Code")).toString().toStdString();
    }
    EXPECT_TRUE(prompts->asked.isEmpty());
}
