/*
 * Drives the SELPA parameters screen against a sample database and checks saving, cancelling,
 * closing, moving between rows and restoring. A test prepares rows or triggers in SQL, opens the
 * screen, types or clicks as a user does, then compares the boxes with the stored rows.
 * LeaSelpaParams holds the editable rows, and LeaSelpaParamsActual holds the frozen originals that
 * the boxes ending in Actual show and that Restore copies back. Answers to prompts are queued
 * before the click that raises them, in the order the prompts appear, and answers().asked records
 * what was asked.
 */
#include "SelpaParamsTestSupport.h"

using namespace selpatest;

namespace {

class SelpaParamsSave : public SelpaParamsTest {};

// RAISE(ABORT) makes the UPDATE fail with this text but leaves an open transaction open, so
// undoing earlier statements is up to the caller. The tests look for the same text in the message
// shown to the user.
const char* const kRefuseUpdates =
    "CREATE TRIGGER refuse_selpa BEFORE UPDATE ON LeaSelpaParams BEGIN SELECT RAISE(ABORT, 'parameters are locked'); "
    "END";
// Refuses inserts only, so a restore gets past its delete and fails at the copy that follows.
const char* const kRefuseInserts =
    "CREATE TRIGGER refuse_selpa_insert BEFORE INSERT ON LeaSelpaParams BEGIN SELECT RAISE(ABORT, 'no new "
    "parameters'); END";

// The rows of a table that differ from a list taken before.
QStringList changedRows(const QStringList& before, const QStringList& after)
{
    // Rows are compared as whole text, so an updated row appears once, with its new values, and an
    // inserted row appears too. A row missing from the later list is not reported.
    QStringList changed;
    for (const QString& row : after) {
        if (!before.contains(row))
            changed << row;
    }
    return changed;
}

} // namespace

// ---- Save and Cancel

TEST_F(SelpaParamsSave, SaveWritesTheShownRowWithItsUnitTotalAndNothingElse)
{
    // A stored total that is not the sum of its units.
    db.connection().execute(QStringLiteral(
        "UPDATE LeaSelpaParams SET InAllocTotal = 99 WHERE SELPA_DISTRICTREGION = '570101' AND FISCAL_YEAR = 2003"));
    // Taken after the total was set to 99, so that this preparation does not count as a change
    // made by the save.
    const QStringList before = tableRows("LeaSelpaParams");
    const QStringList frozen = tableRows("LeaSelpaParamsActual");
    frmLeaSelpaParams& f = open(kSelpa);
    moveTo("570101");
    typeInto("SDCrate", "1,234.5");
    typeInto("InAllocSDC1", "4");
    EXPECT_TRUE(f.bChanged);
    // Pending edits lock all four moves, so the screen cannot leave a row whose changes are
    // neither saved nor cancelled.
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The total shows what was loaded until the save.
    EXPECT_EQ(box("InAllocTotal")->value(), 99);
    // This button is the one that saves. It also works out the unit total, which is why the total
    // box still shows 99 just before the click.
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored("LeaSelpaParams", "SDCrate", "570101", 72610).toDouble(), 1234.5);
    // 4 + 0.5 + 1 + the Null that showed as 0.
    EXPECT_EQ(stored("LeaSelpaParams", "InAllocTotal", "570101", 72610).toDouble(), 5.5);
    EXPECT_EQ(stored("LeaSelpaParams", "InAllocDIS", "570101", 72610).toDouble(), 0);
    EXPECT_EQ(box("InAllocTotal")->value(), 5.5);
    const QStringList changed = changedRows(before, tableRows("LeaSelpaParams"));
    // An ASSERT, because first() below needs a non-empty list.
    ASSERT_EQ(changed.size(), 1);
    EXPECT_TRUE(changed.first().contains("SELPA_DISTRICTREGION=570101"));
    EXPECT_EQ(tableRows("LeaSelpaParamsActual"), frozen);
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    // The original stays at 42000 beside the saved 1234.5: a save writes the editable table and
    // leaves the frozen value on display.
    EXPECT_EQ(box("SDCrateActual")->value(), 42000);

    // Cancel goes back to the values last saved.
    typeInto("SDCrate", "99");
    typeInto("SSR", "0.9");
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    // 1234.5 and not the 42000 loaded at opening: the save also renewed the values that Cancel
    // returns to.
    EXPECT_EQ(box("SDCrate")->value(), 1234.5);
    EXPECT_EQ(box("SSR")->value(), 0.42);
    EXPECT_EQ(stored("LeaSelpaParams", "SSR", "570101", 72610).toDouble(), 0.42);

    // File > Save saves too, and the screen opened again shows what was saved.
    typeInto("BaseRate", "700.1234567");
    // The shortcut goes to whichever widget has the focus, here after typing into a box, so it
    // takes the route a real key press would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(stored("LeaSelpaParams", "BaseRate", "570101", 72610).toDouble(), 700.1234567);
    open(kSelpa);
    moveTo("570101");
    // The two boxes format differently: the rate gets a thousands separator and two decimals,
    // while the base rate keeps all seven decimals typed.
    EXPECT_EQ(box("SDCrate")->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(box("BaseRate")->formattedText(), QStringLiteral("700.1234567"));
}

TEST_F(SelpaParamsSave, ARefusedSaveRollsBackSaysSoAndKeepsTheEdits)
{
    // The fault: a refused write was passed over and the save ended as if it had succeeded.
    const QStringList before = tableRows("LeaSelpaParams");
    db.connection().execute(QString::fromLatin1(kRefuseUpdates));
    frmLeaSelpaParams& f = open(kSelpa);
    typeInto("SDCrate", "1,234.5");
    // Answers the failure message, not a question about saving: the save button itself asks
    // nothing.
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdRecalculate);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_TRUE(askedTexts().first().startsWith(
        QStringLiteral("Saving the SELPA parameters failed. The database says: parameters are locked")))
        << askedTexts().first().toStdString();
    EXPECT_EQ(tableRows("LeaSelpaParams"), before);
    EXPECT_EQ(box("SDCrate")->value(), 1234.5);
    // Still the total that was loaded; a failed save must not show a newly computed one.
    EXPECT_EQ(box("InAllocTotal")->value(), 5);
    // The edits stay marked as pending, so the moves remain locked and the save can be tried
    // again.
    EXPECT_TRUE(f.bChanged);
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
}

TEST_F(SelpaParamsSave, CloseAsksToSaveAndAFailedSaveKeepsTheScreenOpen)
{
    // The fault: the close went on whatever the save's result, and the edits were lost.
    frmLeaSelpaParams& f = open(kSelpa);
    // Without edits nothing is asked.
    typeInto("SSR", "0.75");
    db.connection().execute(QString::fromLatin1(kRefuseUpdates));
    // Yes answers the question whether to save; the Cancel after it answers the message that the
    // save failed.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdClose);
    ASSERT_EQ(answers().asked.size(), 2);
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Save Data?"));
    EXPECT_EQ(answers().asked.first().text, QStringLiteral("Do you want to save the data?"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("SSR")->value(), 0.75);

    // With the trigger gone, the second close saves the 0.75 still in the box without it being
    // typed again.
    db.connection().execute(QStringLiteral("DROP TRIGGER refuse_selpa"));
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdClose);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(stored("LeaSelpaParams", "SSR", "5701", 57500).toDouble(), 0.75);

    // No closes without a save; a screen without edits closes without a question.
    frmLeaSelpaParams& g = open(kSelpa);
    typeInto("SSR", "0.8");
    // Drops the prompts of the earlier closes so that the count below covers this close alone.
    answers().asked.clear();
    answers().queue(tv::PromptButton::No);
    click(g.cmdClose);
    EXPECT_EQ(answers().asked.size(), 1);
    EXPECT_FALSE(g.isVisible());
    // 0.75 from the previous save remains, so the 0.8 typed here was discarded.
    EXPECT_EQ(stored("LeaSelpaParams", "SSR", "5701", 57500).toDouble(), 0.75);
    frmLeaSelpaParams& h = open(kSelpa);
    answers().asked.clear();
    click(h.cmdClose);
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_FALSE(h.isVisible());
}

// ---- pairing and reading

TEST_F(SelpaParamsSave, ADistrictWithoutAnOriginalShowsZerosWhileItsNeighboursShowTheirOwn)
{
    // The fault: rows were paired with their originals by position: from the row without a twin on,
    // every district showed the originals of the next.
    db.connection().execute(QStringLiteral(
        "INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
        "SELPA_DISTRICTREGION, SchoolDistrictName, SDCrate, SSR) VALUES (2003, 57, 72615, '5701', '570105', "
        "'Quarry Bend Elementary', 45000, 0.3)"));
    frmLeaSelpaParams& f = open(kSelpa);
    // The added district sorts between two that have originals. Pairing by position would give
    // 570105 the 41000 that belongs to 570113.
    ASSERT_EQ(listedRegions(), (QStringList{"5701", "570101", "570105", "570113"}));
    struct Expect {
        const char* region;
        double sdc;
        // 0 where the district has no frozen row.
        double sdcOriginal;
    };
    const Expect rows[] = {{"5701", 41520, 41520}, {"570101", 42000, 42000}, {"570105", 45000, 0},
                           {"570113", 41000, 41000}};
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.region);
        EXPECT_EQ(shownRegion(), QString::fromLatin1(e.region));
        EXPECT_EQ(box("SDCrate")->value(), e.sdc);
        EXPECT_EQ(box("SDCrateActual")->value(), e.sdcOriginal);
        // On the last row the button is disabled, so the loop ends with 570113 still shown.
        if (f.cmdMoveNext->isEnabled())
            click(f.cmdMoveNext);
    }
    // And back: the moves keep the pairing.
    click(f.cmdMovePrevious);
    EXPECT_EQ(box("SSRActual")->value(), 0);
    EXPECT_EQ(box("SSR")->value(), 0.3);
    click(f.cmdMoveFirst);
    EXPECT_EQ(box("SSRActual")->value(), 0.5);
}

TEST_F(SelpaParamsSave, AStoredValueThatIsNoNumberIsReportedNeverShownAsAnotherDistricts)
{
    // The fault: the box kept the value of the district shown before, and the next save wrote it here.
    db.connection().execute(QStringLiteral(
        "UPDATE LeaSelpaParams SET SDCrate = 'twelve' WHERE SELPA_DISTRICTREGION = '570101' AND FISCAL_YEAR = 2003"));
    // SQLite keeps text it cannot convert even in a numeric column, so the screen really meets
    // 'twelve' when it reads this row.
    frmLeaSelpaParams& f = open(kSelpa);
    // The first district's value is checked here so that a leftover of it can be recognised after
    // the move.
    EXPECT_EQ(box("SDCrate")->value(), 41520);
    click(f.cmdMoveNext);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_TRUE(askedTexts().first().contains("SDCrate")) << askedTexts().first().toStdString();
    EXPECT_NE(box("SDCrate")->value(), 41520);
    // With saving and the page disabled, the unreadable row cannot be overwritten. The move
    // buttons still work, which the next step relies on.
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_FALSE(page().isEnabled());
    // The next district shows its own values again.
    click(f.cmdMoveNext);
    EXPECT_EQ(box("SDCrate")->value(), 41000);
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());
}

// ---- Restore

TEST_F(SelpaParamsSave, RestoreAsksAndPutsTheFrozenRowsOfTheScopeBack)
{
    const QStringList frozen = tableRows("LeaSelpaParamsActual");
    // Has no WHERE clause, so rows outside the restored scope carry 0.99 as well and show later
    // whether Restore touched them.
    db.connection().execute(QStringLiteral("UPDATE LeaSelpaParams SET SSR = 0.99, InAllocSDC1 = 8"));
    db.connection().execute(QStringLiteral(
        "INSERT INTO LeaSelpaParams (FISCAL_YEAR, AU_COUNTY, SCHOOL_DISTRICT_ID, SELPA_AUREGION, "
        "SELPA_DISTRICTREGION, SchoolDistrictName) VALUES (2003, 57, 72615, '5701', '570105', 'Quarry Bend')"));
    // Includes the added district, and serves to prove that answering No changes nothing in the
    // table.
    const QStringList edited = tableRows("LeaSelpaParams");
    frmLeaSelpaParams& f = open(kSelpa);
    typeInto("SSR", "0.11");

    answers().queue(tv::PromptButton::No);
    click(f.cmdRestore);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Forecasting"));
    EXPECT_EQ(answers().asked.first().text,
              QStringLiteral("Do you want to restore the original parameters?\r\nIf Yes, all user entered parameter "
                             "information in the database will be overwritten!"));
    EXPECT_EQ(tableRows("LeaSelpaParams"), edited);
    EXPECT_EQ(box("SSR")->value(), 0.11);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    EXPECT_FALSE(f.bChanged);
    // 570105 has no frozen row, so it disappears: Restore replaces the rows of the scope instead
    // of updating them one by one.
    EXPECT_EQ(listedRegions(), (QStringList{"5701", "570101", "570113"}));
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    EXPECT_EQ(box("SSR")->value(), 0.5);
    EXPECT_EQ(box("SSRActual")->value(), 0.5);
    // The scope equals its frozen rows; the rows of other regions keep their edits.
    QStringList restored = tableRows("LeaSelpaParams");
    // The space after 5701 in the pattern ends the value, so a longer region code with the same
    // beginning does not match.
    for (const QString& row : restored) {
        if (row.contains("SELPA_AUREGION=5701 ") && row.contains("FISCAL_YEAR=2003 AU_COUNTY=57 "))
            EXPECT_TRUE(frozen.contains(row)) << row.toStdString();
        else
            EXPECT_TRUE(row.contains("SSR=0.99")) << row.toStdString();
    }
    // The loop only sees rows that exist; equal counts also catch a frozen row that was not copied
    // back.
    EXPECT_EQ(restored.size(), frozen.size());
}

TEST_F(SelpaParamsSave, ARestoreFailingAfterItsDeleteLeavesEveryRow)
{
    // The fault: the delete and the copy ran without a transaction: a failed copy left the scope empty.
    db.connection().execute(QStringLiteral("UPDATE LeaSelpaParams SET SSR = 0.99"));
    const QStringList before = tableRows("LeaSelpaParams");
    db.connection().execute(QString::fromLatin1(kRefuseInserts));
    frmLeaSelpaParams& f = open(kCountyOffice);
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdRestore);
    ASSERT_EQ(answers().asked.size(), 2);
    EXPECT_TRUE(askedTexts().last().startsWith(
        QStringLiteral("Restoring the SELPA parameters failed. The database says: no new parameters")))
        << askedTexts().last().toStdString();
    // The delete had already run when the insert was refused, so equality here means it was rolled
    // back.
    EXPECT_EQ(tableRows("LeaSelpaParams"), before);
    EXPECT_EQ(listedRegions().size(), 5);
    // 0.99 is the stored edit; the original 0.5 would mean that the screen showed a restore that
    // never took effect.
    EXPECT_EQ(box("SSR")->value(), 0.99);
}

TEST_F(SelpaParamsSave, RestoreOnAScreenOpenedEmptyBringsBackTheRowsWithTheirOriginals)
{
    // The fault: the originals of a screen opened empty were never read, and Restore showed none.
    db.connection().execute(QStringLiteral("DELETE FROM LeaSelpaParams WHERE SELPA_AUREGION = '5701'"));
    frmLeaSelpaParams& f = open(kSelpa);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    EXPECT_EQ(listedRegions(), (QStringList{"5701", "570101", "570113"}));
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    EXPECT_EQ(header("lblDistName"), QStringLiteral("Tallyvane Sample SELPA"));
    EXPECT_EQ(box("SDCrate")->value(), 41520);
    // The originals have to be read again during the restore, since there was no row to pair them
    // with at opening.
    EXPECT_EQ(box("SDCrateActual")->value(), 41520);
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(page().isEnabled());
}

TEST_F(SelpaParamsSave, RestoreWithoutFrozenRowsOfTheScopeEmptiesItAndKeepsTheHeaderShown)
{
    db.connection().execute(QStringLiteral("DELETE FROM LeaSelpaParamsActual WHERE SELPA_AUREGION = '5701'"));
    frmLeaSelpaParams& f = open(kSelpa);
    // Leaves the first row, so the header checked later belongs to the district last shown.
    click(f.cmdMoveLast);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    EXPECT_EQ(db.connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM LeaSelpaParams WHERE SELPA_AUREGION = '5701' AND "
                                         "FISCAL_YEAR = 2003"))
                  .toInt(),
              0);
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_EQ(header("lblDistName"), QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_EQ(box("SDCrate")->value(), 0);
    EXPECT_EQ(box("SDCrateActual")->value(), 0);
    // Without a row there is nothing to save, but Restore stays available.
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(f.cmdRestore->isEnabled());
    // The other region keeps its rows.
    EXPECT_EQ(db.connection()
                  .scalar(QStringLiteral("SELECT COUNT(*) FROM LeaSelpaParams WHERE SELPA_AUREGION = '5702'"))
                  .toInt(),
              2);
}
