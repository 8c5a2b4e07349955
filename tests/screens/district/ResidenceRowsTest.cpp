// The rows kept per district of residence, as the basic-aid choice screen (form 22) and the
// attendance supplement screen (form 25) share them on the entry-screen host: one suite run on
// both screens over their sample rows.
#include "AttSdBsTestSupport.h"

#include "core/clsDataAccess.h"
#include "platform/Recordset.h"
#include "shell/CertKeys.h"

using attsdbs::settle;

namespace {

// Runs every TEST_P below once for each Screen constant given to the suite at the end of the file.
// What differs between the two screens (table, form number, sample names and figures) is read
// through the screen pointer, so a test body holds only what both must do alike. The tests drive
// the real buttons and then compare three places: the boxes shown, the rows of the screen's table,
// and the form's status row.
class ResidenceRows : public attsdbs::ScreenTest, public ::testing::WithParamInterface<const attsdbs::Screen*> {
protected:
    // The base set-up goes first, and screen is taken from the parameter after it, so the helpers
    // that read screen are meant for test bodies. The pointer refers to a constant and is not
    // owned here.
    void SetUp() override
    {
        attsdbs::ScreenTest::SetUp();
        screen = GetParam();
    }

    QString table() const { return QLatin1String(screen->table); }
    // The note is filed under the table's name as FORM_NAME and under school 0, which is how
    // notes() finds it again.
    void addNote()
    {
        db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 72630, 0, ?, 'Two transfers')",
                                {table()});
    }
    // Counts by district and form name alone, not by year or period, so a test that compares the
    // count with a fixed number must first know which notes are there.
    int notes()
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_DISTRICT_ID = 72630 AND FORM_NAME = ?", {table()})
            .toInt();
    }
    // An empty screen reads " 0 of 0 " with a space at each end, so comparisons must keep those
    // spaces.
    QString position() { return form().rowPosition()->text(); }
    // From here on each UPDATE of the screen's table fails with the text 'transfers are locked',
    // which the tests then look for in the messages. Inserts and deletes still pass. ABORT undoes
    // just the failing statement, so taking back earlier writes of the same save is left to the
    // program. A test that needs updates again must drop refuse_rows, and it must do so before
    // calling this a second time.
    void refuseUpdates()
    {
        db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_rows BEFORE UPDATE ON %1 "
                                               "BEGIN SELECT RAISE(ABORT, 'transfers are locked'); END")
                                    .arg(table()));
    }
    // The move buttons' states, First, Previous, Next, Last.
    QList<bool> moves()
    {
        tv::EntryScreen& f = form();
        return {f.cmdMoveFirst->isEnabled(), f.cmdMovePrevious->isEnabled(), f.cmdMoveNext->isEnabled(),
                f.cmdMoveLast->isEnabled()};
    }
};

// Walks the two sample rows with each move button and checks that the boxes, the residence line
// and GParam change together. Moving must not mark the screen as changed, because bChanged is what
// locks the move buttons and prompts a save.
TEST_P(ResidenceRows, OpensOnTheFirstRowAndMovesAmongTheRows)
{
    tv::EntryScreen& f = open();
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(residenceLine("LBLRESCOUNTYID"), QStringLiteral("57"));
    EXPECT_EQ(residenceLine("LBLRESCOUNTYNAME"), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString::number(screen->firstResidence));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->firstName));
    EXPECT_EQ(box("HIGH_REGSCHL_GRADE9TO12")->value(), 1234.5);
    EXPECT_EQ(box("HIGH_REGSCHL_CONT")->text(), QLatin1String(screen->negativeText));
    EXPECT_EQ(box("HIGH_REGSCHL_OPP")->value(), 0.0);  // Null
    EXPECT_EQ(box("HIGH_GRADE1TO12_CUM_ADA")->text(), QLatin1String(screen->countText));
    // On the first of two rows there is nothing before it, so First and Previous are off; on the
    // last row the states are the other way round.
    EXPECT_EQ(moves(), (QList<bool>{false, false, true, true}));
    EXPECT_EQ(f.GParam.RescountyId, 57);
    EXPECT_EQ(f.GParam.ReschdistId, screen->firstResidence);
    EXPECT_EQ(f.GParam.ResDistName, QLatin1String(screen->firstName));
    EXPECT_FALSE(f.bChanged);
    // Typing locks moving, adding and deleting until Save or Cancel.
    type("HIGH_REGSCHL_HOME", "5");
    EXPECT_TRUE(f.bChanged);
    for (QPushButton* b : {f.cmdMoveNext, f.cmdMoveLast, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Cancel goes back to the row as read, without reading the database again.
    db.connection().execute(QStringLiteral("UPDATE %1 SET HIGH_REGSCHL_HOME = 7").arg(table()));
    // The 7 was written behind the screen's back, so the box tells the two sources apart: 0 comes
    // from the row held in memory, while a fresh read would show 7.
    click(f.cmdCancel);
    EXPECT_EQ(box("HIGH_REGSCHL_HOME")->value(), 0.0);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    click(f.cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(moves(), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->secondName));
    EXPECT_EQ(f.GParam.ReschdistId, screen->secondResidence);
    // The second row is checked on a figure of its own, so a move that changed the position text
    // but left the first row's boxes standing would fail here.
    EXPECT_EQ(box("ELEM_REGSCHL_GRADE1TO3")->value(), screen->secondGrade1to3);
    EXPECT_FALSE(f.bChanged);
    click(f.cmdMovePrevious);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    click(f.cmdMoveLast);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    click(f.cmdMoveFirst);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->firstName));
}

// Follows a new row from Add New to its storage: keyed and named at once in memory, written by
// Save with its total, certificate key and status row, then saved again as an update of the same
// row.
TEST_P(ResidenceRows, AddNewThenSaveAppendsOneKeyedNamedRow)
{
    tv::EntryScreen& f = open();
    f.tabStrip()->ShowPage(2);
    settle();
    addRow(QLatin1String(screen->addableName));
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString::number(screen->addable));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->addableName));
    // Adding counts as a change before a figure is typed, so closing now would not lose the row
    // silently.
    EXPECT_TRUE(f.bChanged);
    EXPECT_TRUE(f.page(0)->isEnabled());
    EXPECT_TRUE(f.page(1)->isEnabled());
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 1);
    EXPECT_EQ(box("ELEM_REGSCHL_KINDER")->value(), 0.0);
    // While the new row is unsaved the user can save, check or cancel it, but cannot leave it, add
    // another or delete.
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdAddNew, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    // The grade span is the residence district's at once, with no event loop turn in between.
    EXPECT_EQ(f.GParam.GradeEditLow, screen->addableLow);
    EXPECT_EQ(f.GParam.GradeEditHigh, screen->addableHigh);
    // Typed figures are stored as the numbers they show.
    type("ELEM_REGSCHL_KINDER", "1,234.50");
    // Parentheses mean a negative number, so "(3.25)" must be stored as -3.25 and not as 3.25.
    type("ELEM_REGSCHL_GRADE1TO3", "(3.25)");
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(rowCount(table()), 3);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER", screen->addable).toDouble(), 1234.5);
    EXPECT_EQ(stored("ELEM_REGSCHL_GRADE1TO3", screen->addable).toDouble(), -3.25);
    // The total is typed nowhere: the save calculates it as 1234.5 + (-3.25) = 1231.25, and the
    // box shows the same figure with its separator further down.
    EXPECT_EQ(stored("ELEM_ADA_TOT", screen->addable).toDouble(), 1231.25);
    EXPECT_EQ(stored("RES_COUNTY_NAME", screen->addable).toString(), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(stored("RES_SCHOOL_DISTRICT_NAME", screen->addable).toString(), QLatin1String(screen->addableName));
    // Rows per district of residence belong to the district as a whole, which the key marks with
    // school 0.
    EXPECT_EQ(stored("SCHOOL_ID", screen->addable).toInt(), 0);
    EXPECT_FALSE(stored("CERT_KEY", screen->addable).isNull());
    // The status row counts the rows of the form after the save: two from the sample and the new
    // one.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_FALSE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(box("ELEM_ADA_TOT")->text(), QStringLiteral("1,231.25"));
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    // A second save of the same row adds nothing.
    type("ELEM_REGSCHL_KINDER", "2");
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(table()), 3);
    EXPECT_EQ(stored("ELEM_REGSCHL_KINDER", screen->addable).toDouble(), 2.0);
}

// Cancel must drop the pending row and also everything set up for it, or the following save would
// write under the wrong district or with the wrong boxes open.
TEST_P(ResidenceRows, CancelAfterAddNewDropsTheNewRowAndSaveKeepsTheShownOne)
{
    tv::EntryScreen& f = open();
    addRow(QLatin1String(screen->addableName));
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->firstName));
    EXPECT_FALSE(f.bChanged);
    // The boxes open by the span of the row shown again (a 9-12 district), not the one added.
    EXPECT_EQ(f.GParam.GradeEditLow, 9);
    EXPECT_EQ(f.GParam.GradeEditHigh, 12);
    // Kindergarten lies below the span 9 to 12 and is closed, while the high school line is open.
    // Had the added district's span stayed in force, these two would not follow the row shown.
    EXPECT_FALSE(f.page(0)->isFieldEnabled(QStringLiteral("ELEM_REGSCHL_KINDER")));
    EXPECT_TRUE(f.page(0)->isFieldEnabled(QStringLiteral("HIGH_REGSCHL_HOME")));
    type("HIGH_REGSCHL_HOME", "5");
    click(f.cmdRecalculate);
    EXPECT_EQ(rowCount(table()), 2);
    EXPECT_EQ(stored("HIGH_REGSCHL_HOME", screen->firstResidence).toDouble(), 5.0);
    // Together with the row count of 2, this shows that the cancelled district left no keyed row
    // behind.
    EXPECT_TRUE(stored("CERT_KEY", screen->addable).isNull());
}

// An empty screen has to point to Add New each time it ends up empty: on opening, after an add
// without a district, and after a cancelled add.
TEST_P(ResidenceRows, AddNewCancelledOnAnEmptyScreenShowsTheHint)
{
    tv::EntryScreen& f = open(*screen->empty);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(f.page(0)->isEnabled());
    EXPECT_FALSE(f.page(1)->isEnabled());
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    // The hint was already recorded when the screen opened, so the list is emptied to make the
    // next check speak for the add alone.
    answers().asked.clear();
    // With no name chosen no row is made, so the screen is still at zero rows.
    addRow(QString());
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    // A row added and cancelled leaves the screen empty, and it says so again.
    addRow(QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    answers().asked.clear();
    click(f.cmdCancel);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
}

// Declines one delete, then deletes both rows in turn. While a row remains, the status row is
// rewritten for what is left; with the last row gone, its fields read as null and the form's notes
// go too.
TEST_P(ResidenceRows, DeleteRewritesTheStatusThenEmptiesIt)
{
    tv::EntryScreen& f = open();
    click(f.cmdRecalculate);  // a status row to rewrite
    // The certificate for two rows is kept to show that the delete replaces it, since a
    // certificate must not outlive the rows it was made from.
    const QVariant before = status("CERTIFICATE_NUMBER");
    addNote();
    answers().queue(tv::PromptButton::No);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(rowCount(table()), 2);

    // Cleared so that the next check on the hint covers this delete only.
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_FALSE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(rowCount(table()), 1);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    // A single row is first and last at once, so all four move buttons are off.
    EXPECT_EQ(moves(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString::number(screen->secondResidence));
    EXPECT_EQ(f.GParam.ReschdistId, screen->secondResidence);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_NE(status("CERTIFICATE_NUMBER"), before);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    // The note belongs to the form and not to one row, so it stays as long as one row is left.
    EXPECT_EQ(notes(), 1);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(rowCount(table()), 0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    // The last row gone, the screen says how to begin.
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_TRUE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(notes(), 0);
    // The residence line must be blanked as well, or the screen would go on naming a deleted
    // district.
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString());
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QString());
    EXPECT_TRUE(f.cmdAddNew->isEnabled());
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast, f.cmdDelete,
                           f.cmdRecalculate, f.cmdEditCheck, f.cmdCancel})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.page(0)->isEnabled());
    EXPECT_FALSE(f.page(1)->isEnabled());
}

// The trigger makes the database refuse the delete after the user has said Yes. The message must
// name the form and carry the database's own reason, and the screen must still stand on the row,
// ready for another try.
TEST_P(ResidenceRows, ARefusedDeleteKeepsTheRowAndSaysSo)
{
    db.connection().execute(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON %1 "
                                           "BEGIN SELECT RAISE(ABORT, 'transfers are locked'); END")
                                .arg(table()));
    tv::EntryScreen& f = open();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Deleting form %1 failed.").arg(screen->formNo)));
    EXPECT_TRUE(wasAsked(QStringLiteral("transfers are locked")));
    EXPECT_EQ(rowCount(table()), 2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QLatin1String(screen->firstName));
    EXPECT_TRUE(f.cmdDelete->isEnabled());
}

// A save writes the row, the calculated totals, the keys and the status row as one unit. Each
// round makes it fail at a different point, by a refused UPDATE and by a calculation class that
// cannot be found, and expects the database as before and the typed entry still on the screen.
TEST_P(ResidenceRows, ARefusedWriteOrAMissingComponentKeepsEverything)
{
    for (const bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "refused write" : "no calculation component");
        // Cleared and filled anew in each round so that a count of 1 afterwards means this round's
        // note survived.
        db.connection().execute("DELETE FROM VELK_FORM_NOTES");
        addNote();
        if (trigger)
            refuseUpdates();
        // The key, date and certificate are read before the attempt, since the round must prove
        // them unchanged and not merely present.
        const qint64 key = stored("CERT_KEY", screen->firstResidence).toLongLong();
        const QVariant saved = status("LAST_MODIFIED_DATE");
        const QVariant certificate = status("CERTIFICATE_NUMBER");
        tv::EntryScreen& f = open();
        // Named after opening, so that it is the save which meets the missing class; the name is
        // cleared right after the click so that nothing later uses it.
        if (!trigger)
            gCalculateClassName = QStringLiteral("Missing.clsCalculate");
        answers().asked.clear();
        type("HIGH_REGSCHL_HOME", "5");
        click(f.cmdRecalculate);
        gCalculateClassName.clear();
        EXPECT_TRUE(wasAsked(QStringLiteral("Saving form %1 failed.").arg(screen->formNo)));
        EXPECT_TRUE(wasAsked(trigger ? QStringLiteral("transfers are locked")
                                     : QStringLiteral("The calculation did not run")));
        // The sample holds Null here, so a stored 5, or even a 0, would show that part of the
        // failed save was kept.
        EXPECT_TRUE(stored("HIGH_REGSCHL_HOME", screen->firstResidence).isNull());
        EXPECT_EQ(stored("CERT_KEY", screen->firstResidence).toLongLong(), key);
        EXPECT_EQ(status("LAST_MODIFIED_DATE"), saved);  // the status row is as the last save left it
        EXPECT_EQ(status("CERTIFICATE_NUMBER"), certificate);
        EXPECT_EQ(notes(), 1);
        EXPECT_TRUE(f.bChanged);
        EXPECT_EQ(box("HIGH_REGSCHL_HOME")->value(), 5.0);
        // The failed save left the screen changed, so closing asks about saving; No lets it go
        // without a further attempt.
        answers().queue(tv::PromptButton::No);
        click(f.cmdClose);
        // The second round must fail for the missing class alone, so the trigger goes first.
        if (trigger)
            db.connection().execute("DROP TRIGGER refuse_rows");
    }
}

TEST_P(ResidenceRows, AResidenceDistrictWithoutAnOpenRowStillNamesItsCounty)
{
    // The county is named by its own code, also for a residence district closed in the report year.
    db.connection().execute("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND "
                            "SCHOOL_DISTRICT_ID = ?",
                            {screen->firstResidence});
    open();
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTID"), QString::number(screen->firstResidence));
    EXPECT_EQ(residenceLine("LBLRESCOUNTYID"), QStringLiteral("57"));
    EXPECT_EQ(residenceLine("LBLRESCOUNTYNAME"), QStringLiteral("Tallyvane Sample"));
    // Just the district's name is blank; its code and both county lines do not depend on an open
    // row.
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QString());
}

TEST_P(ResidenceRows, ResidenceNamesAreThoseOfTheReportYear)
{
    // The fault: the residence line looked the district up by its code alone, in any year, and
    // showed whichever open row came first: here the 2002 name.
    db.connection().execute(QStringLiteral("DELETE FROM %1 WHERE RES_SCHOOL_DISTRICT_ID = 72620").arg(table()));
    // Taking the 2003 row out and putting it back places it behind the 2002 row, so a lookup that
    // left out the year would meet the old name first.
    db.connection().execute("CREATE TEMP TABLE later AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                            "SCHOOL_DISTRICT_ID = 72620 AND SCHOOL_ID = 0");
    db.connection().execute("DELETE FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 72620 AND "
                            "SCHOOL_ID = 0");
    db.connection().execute("INSERT INTO qor_leas SELECT * FROM later");
    tv::EntryScreen& f = open();
    addRow(QStringLiteral("Tallyvane Union High"));
    EXPECT_EQ(residenceLine("LBLRESSCHOOLDISTNAME"), QStringLiteral("Tallyvane Union High"));
    click(f.cmdRecalculate);
    // The name is also stored with the row, so the right year matters beyond the screen.
    EXPECT_EQ(stored("RES_SCHOOL_DISTRICT_NAME", 72620).toString(), QStringLiteral("Tallyvane Union High"));
}

// Answering Yes to the save question closes the screen only when the save succeeds. The second
// half closes it with No and checks that the entry was not written on the way out.
TEST_P(ResidenceRows, AFailedSaveAtCloseKeepsTheScreenOpen)
{
    // The fault: the close went ahead after "Yes" although the save had failed, losing the entries.
    refuseUpdates();
    tv::EntryScreen& f = open();
    type("HIGH_REGSCHL_HOME", "5");
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(wasAsked(QStringLiteral("transfers are locked")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(box("HIGH_REGSCHL_HOME")->value(), 5.0);
    // Updates would succeed from here on, so the Null found at the end comes from the answer No
    // and not from the trigger.
    db.connection().execute("DROP TRIGGER refuse_rows");
    answers().queue(tv::PromptButton::No);
    click(f.cmdClose);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(stored("HIGH_REGSCHL_HOME", screen->firstResidence).isNull());
}

TEST_P(ResidenceRows, EveryRowTheCalculationChangedIsKeyedFromItsNewValues)
{
    // The fault: only the row shown got a new key, so a row whose total the calculation changed
    // kept a key of its old values.
    db.connection().execute(QStringLiteral("UPDATE %1 SET %2 = 0 WHERE RES_SCHOOL_DISTRICT_ID = ?")
                                .arg(table(), QLatin1String(screen->secondTotalColumn)),
                            {screen->secondResidence});
    tv::EntryScreen& f = open();
    // Nothing was typed and the first row is showing, so whatever changes in the second row comes
    // from the calculation in the save.
    click(f.cmdRecalculate);
    EXPECT_EQ(stored(QLatin1String(screen->secondTotalColumn), screen->secondResidence).toDouble(),
              screen->secondTotal);
    tv::Recordset rows = clsDataAccess().GetRecordset(
        QStringLiteral("SELECT * FROM %1 WHERE SCHOOL_DISTRICT_ID = 72630 ORDER BY RES_SCHOOL_DISTRICT_ID").arg(table()));
    QList<qint64> keys;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        keys << rows.value(QStringLiteral("CERT_KEY")).toLongLong();
    // Works the keys out again from the stored values, in the same row order as the list before. A
    // key made before the calculation changed its row would differ here.
    SetCertKeysInRs(table(), rows, false);
    QList<qint64> recomputed;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        recomputed << rows.value(QStringLiteral("CERT_KEY")).toLongLong();
    EXPECT_EQ(keys, recomputed);
    // Equal lists alone would also pass if both were empty or all zero. value(1) gives 0 when
    // there is no second entry, so this rules out both.
    EXPECT_NE(keys.value(1), 0);
}

// Rows in the table are not enough to print: the form needs a status row, which saving creates.
// Check/Save then does both steps, and the save and the check carry the same time.
TEST_P(ResidenceRows, CheckSaveRecordsTheCheckAndPrintNeedsASavedForm)
{
    // The sample's rows as an import brought them, the form never saved here.
    db.connection().execute("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = ?", {screen->formNo});
    tv::EntryScreen& f = open();
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    click(f.cmdEditCheck);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE"), status("LAST_MODIFIED_DATE"));
    // A lower bound, because the sample row holds a negative figure the check must report,
    // whatever else it may find.
    EXPECT_GE(status("NUM_ERROR").toInt(), 1);  // the negative continuation ADA
}

INSTANTIATE_TEST_SUITE_P(BothScreens, ResidenceRows, ::testing::Values(&attsdbs::kForm22, &attsdbs::kForm25),
                         [](const ::testing::TestParamInfo<const attsdbs::Screen*>& info) {
                             // The name becomes the end of the test's name, so it must be unique
                             // and made of letters, digits and underscores.
                             return std::string(info.param->name);
                         });

} // namespace
