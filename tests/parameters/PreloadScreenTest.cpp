/*
 * Drives the whole frmPreload screen against a sample database: the kinds and rows each logon
 * group sees, moving, saving, restoring, finding, closing, and the menus and help. Each test
 * prepares the tables, opens the screen with a logon and works it through clicks and keys, then
 * compares the boxes with the stored rows. Answers to prompts and dialogs are queued before the
 * click that raises them, and in the order they will appear. Failing writes are produced by
 * database triggers, so the screen meets a real database error.
 */
#include "PreloadTestSupport.h"

#include "core/RecordBinding.h"
#include "core/modWinHelp.h"
#include "shell/LaunchTargets.h"
#include "shell/frmSearch.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>

using preloadtest::kCharter;
using preloadtest::kCountyOffice;
using preloadtest::kDistrict;
using preloadtest::LeaKey;
using preloadtest::Logon;
using preloadtest::settle;

namespace {

// RAISE(ABORT) undoes the statement and hands its text to the caller, which is how the tests
// recognise the message in the prompt.
const QString kRefuseUpdates = QStringLiteral(
    "CREATE TRIGGER refuse_preload BEFORE UPDATE ON Preload BEGIN SELECT RAISE(ABORT, 'preloads are locked'); END");
// Deletes still pass with this trigger, so a restore gets through its first step and fails at the
// second.
const QString kRefuseInserts = QStringLiteral(
    "CREATE TRIGGER refuse_preload_insert BEFORE INSERT ON Preload BEGIN SELECT RAISE(ABORT, 'no new preloads'); END");

// The keys hold three numbers, with 0 where a part does not apply. The two ROC/P keys carry the
// same code in the first and last place.
const LeaKey kCoe{10577, 0, 0};
const LeaKey kLarkspur{72610, 0, 0};
const LeaKey kUnionHigh{72620, 0, 0};
const LeaKey kCedarbrook{72630, 0, 0};
const LeaKey kMillrace{72640, 0, 0};
const LeaKey kCountyRop{57901, 0, 57901};
const LeaKey kJointRop{57902, 0, 57902};

// Answers the next Find dialog with a code, as a user typing it and pressing OK.
std::function<int(QDialog&)> typeCode(const QString& code)
{
    // The code is captured by value, because the function runs after typeCode has returned. The
    // cast is unchecked, so the function may be queued only where the next dialog is a frmSearch.
    return [code](QDialog& d) {
        auto& search = static_cast<frmSearch&>(d);
        QTest::keyClicks(search.txtcode, code);
        search.cmdOk->click();
        return search.result();
    };
}

class PreloadScreen : public preloadtest::PreloadTest {};

// ---- kinds and rows by logon group

struct GroupCase {
    const char* name;
    Logon logon;
    QStringList kinds;
    QList<QList<LeaKey>> rows;  // per kind, in the list's order
};

// PreloadTest is already a test fixture, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class PreloadGroups : public preloadtest::PreloadTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(PreloadGroups, ListTheirKindsAndTheRowsOfEachInTheirScope)
{
    const GroupCase& c = GetParam();
    frmPreload& f = open(c.logon);
    EXPECT_EQ(kindItems(), c.kinds);
    EXPECT_EQ(f.currentKind(), c.kinds.first());
    for (int i = 0; i < c.kinds.size(); ++i) {
        // The first kind is not chosen by hand, so its rows also prove that the screen opened on
        // it.
        if (i > 0)
            chooseKind(c.kinds.at(i));
        EXPECT_EQ(listedRows(), c.rows.at(i)) << c.kinds.at(i).toStdString();
        // The screen must stand on the first row after each change of kind, for example "1 of 4"
        // for the county office's school districts.
        EXPECT_EQ(position(), QStringLiteral("1 of %1").arg(c.rows.at(i).size())) << c.kinds.at(i).toStdString();
    }
    // A kind without rows raises a message, so silence here means that each listed kind had some.
    EXPECT_TRUE(askedTexts().isEmpty()) << askedTexts().join('|').toStdString();
}

// The charter logon has one kind with one row, the narrowest scope of the three.
INSTANTIATE_TEST_SUITE_P(
    Logons, PreloadGroups,
    ::testing::Values(
        GroupCase{"CountyOffice",
                  kCountyOffice,
                  {"County", "School District", "Charter School", "Regular School", "ROC/P"},
                  {{kCoe},
                   {kLarkspur, kUnionHigh, kCedarbrook, kMillrace},
                   {{10577, 5730037, 0}, {72610, 5730029, 0}, {72630, 5730011, 0}},
                   {{72620, 5730052, 0}, {72630, 5730045, 0}, {72630, 5730060, 0}},
                   {kCountyRop, kJointRop}}},
        // A district sees its own district and schools, and every ROC/P of the county.
        GroupCase{"District",
                  kDistrict,
                  {"School District", "Charter School", "Regular School", "ROC/P"},
                  {{kCedarbrook}, {{72630, 5730011, 0}}, {{72630, 5730045, 0}, {72630, 5730060, 0}}, {kCountyRop, kJointRop}}},
        GroupCase{"Charter", kCharter, {"Charter School"}, {{{72630, 5730011, 0}}}}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return std::string(info.param.name); });

// With no kind to choose, the screen opens empty and locked, and it does so without a message.
TEST_F(PreloadScreen, OtherGroupsHaveNoKindsAndNothingToShow)
{
    frmPreload& f = open({5, 57500, 0});
    EXPECT_TRUE(kindItems().isEmpty());
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(page().isEnabled());
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_TRUE(askedTexts().isEmpty());
}

// ---- the boxes each kind may edit, through the screen

struct KindCase {
    const char* kind;
    int enabled;
    const char* open;  // one box the kind edits
};

class PreloadKinds : public preloadtest::PreloadTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(PreloadKinds, OpenTheNewValuesOfTheKindAndNoOriginal)
{
    const KindCase& c = GetParam();
    open(kCountyOffice);
    chooseKind(QString::fromLatin1(c.kind));
    int enabled = 0;
    // Disabled boxes are skipped, so an original that is open by mistake fails the side check.
    // Unlike isEnabledTo, isEnabled() also turns false when the page itself is disabled.
    for (QWidget* box : tv::boundControls(page().Controls())) {
        if (!box->isEnabled())
            continue;
        EXPECT_EQ(tv::pairSide(box), tv::PairSide::New) << box->objectName().toStdString();
        ++enabled;
    }
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_TRUE(box(QString::fromLatin1(c.open))->isEnabled());
    EXPECT_TRUE(page().isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PreloadKinds,
                         ::testing::Values(KindCase{"County", 30, "JuvPYBaseRevLtADA"},
                                           KindCase{"School District", 37, "ADANResCHD"},
                                           KindCase{"Charter School", 1, "SBEFact"},
                                           KindCase{"Regular School", 6, "PYAnnSsHADA"},
                                           KindCase{"ROC/P", 13, "ROCPExcessTaxes"}),
                         [](const ::testing::TestParamInfo<KindCase>& info) {
                             // Test names may hold only letters and digits here, so "School
                             // District" becomes SchoolDistrict and "ROC/P" becomes ROCP.
                             std::string name = info.param.kind;
                             // isalnum is undefined for negative values, which a plain char can
                             // have, hence the cast.
                             std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
                             return name;
                         });

// ---- opening, moving, position and command states

TEST_F(PreloadScreen, OpensOnTheCountyWithItsHeaderValuesAndOriginals)
{
    frmPreload& f = open(kCountyOffice);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Preload Values \\ Fiscal Year : FY 2003-04"));
    EXPECT_EQ(f.tabStrip()->PageCount(), 1);
    EXPECT_EQ(f.tabStrip()->PageName(1), QStringLiteral("ctlPreload_11"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(headerText("lblCtyId"), QStringLiteral("57"));
    EXPECT_EQ(headerText("lblCtyName"), QStringLiteral("Tallyvane Sample"));
    EXPECT_EQ(headerText("lblDistId"), QStringLiteral("10577"));
    EXPECT_EQ(headerText("lblDistName"), QStringLiteral("Tallyvane Sample County Office of Education"));
    EXPECT_TRUE(headerShown("lblDistName"));
    EXPECT_FALSE(headerShown("lblSchoolName"));
    EXPECT_FALSE(headerShown("lblRocpName"));
    // The expected figures are read from the two tables, so the test shows that each side of a
    // pair comes from its own table.
    EXPECT_EQ(box("PyAmtMeal")->value(), stored("Preload", "PyAmtMeal", kCoe).toDouble());
    EXPECT_EQ(box("PyAmtMealActual")->value(), stored("PreloadActual", "PyAmtMeal", kCoe).toDouble());
    // A Null shows 0 on both sides.
    EXPECT_EQ(box("PYAmt1")->formattedText(), QStringLiteral("0.00"));
    EXPECT_EQ(box("PYAmt1Actual")->formattedText(), QStringLiteral("0.00"));
    // The focus went into the first box the county edits.
    EXPECT_EQ(QApplication::focusWidget(), box("PYADAP22"));
    // One row: no moves.
    for (QPushButton* b : {f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Find, save, cancel, restore and close do not depend on the number of rows, so they stay open
    // with a single one.
    for (QPushButton* b : {f.cmdFIND, f.cmdRecalculate, f.cmdCancel, f.cmdRestore, f.cmdClose})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f.cmdAddNew->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_FALSE(f.bChanged);
    f.cmdClose->click();
    settle();
    // Nothing was changed, so closing must not ask.
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PreloadScreen, MovesStepThroughTheRowsAndAnEditLocksThemUntilCancel)
{
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // One stop on the way through the rows. back and forward tell whether moves in that direction
    // are open, and a null button means the row shown at the start.
    struct State {
        QPushButton* pressed;
        const char* position;
        LeaKey row;
        bool back;
        bool forward;
    };
    // The steps build on each other: next leads from 1 to 2, last to 4, previous to 3 and first
    // back to 1. A step put in between changes every later position.
    const State steps[] = {
        {nullptr, "1 of 4", kLarkspur, false, true},
        {f.cmdMoveNext, "2 of 4", kUnionHigh, true, true},
        {f.cmdMoveLast, "4 of 4", kMillrace, true, false},
        {f.cmdMovePrevious, "3 of 4", kCedarbrook, true, true},
        {f.cmdMoveFirst, "1 of 4", kLarkspur, false, true},
    };
    for (const State& s : steps) {
        if (s.pressed)
            click(s.pressed);
        EXPECT_EQ(position(), QString::fromLatin1(s.position));
        EXPECT_EQ(shownRow(), s.row) << s.position;
        EXPECT_EQ(headerText("lblDistId"), QString::number(s.row.district)) << s.position;
        EXPECT_EQ(box("PYP2ADAStudent")->value(), stored("Preload", "PYP2ADAStudent", s.row).toDouble());
        // The original must move along with the row, so it is compared under the same key.
        EXPECT_EQ(box("PYP2ADAStudentActual")->value(), stored("PreloadActual", "PYP2ADAStudent", s.row).toDouble());
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), s.back) << s.position;
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), s.back) << s.position;
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), s.forward) << s.position;
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), s.forward) << s.position;
        // Filling the boxes for a new row must not count as an edit, or the first move would lock
        // the others.
        EXPECT_FALSE(f.bChanged) << s.position;
    }

    // Kept so that the value after Cancel can be compared with the one before typing.
    const double before = box("PYP2ADAStudent")->value();
    typeInto(QStringLiteral("PYP2ADAStudent"), QStringLiteral("77"));
    EXPECT_TRUE(f.bChanged);
    // An edit belongs to the shown row, so whatever would leave that row or replace it is closed
    // until the edit is saved or dropped. Find stays open because it asks first.
    for (QWidget* w : std::initializer_list<QWidget*>{f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext,
                                                      f.cmdMoveLast, f.cmdRestore, f.kindList()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    for (QPushButton* b : {f.cmdFIND, f.cmdRecalculate, f.cmdCancel, f.cmdClose})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();

    click(f.cmdCancel);
    // Cancel brings the stored value back and reopens the moves without a prompt.
    EXPECT_EQ(box("PYP2ADAStudent")->value(), before);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    EXPECT_TRUE(f.cmdRestore->isEnabled());
    EXPECT_TRUE(f.kindList()->isEnabled());
}

TEST_F(PreloadScreen, AKindWithoutRowsSaysSoAndLeavesOnlyTheListAndClose)
{
    // Runs before the screen opens. The originals of type 6 stay, so it is the missing Preload
    // rows that make the kind empty.
    db.connection().execute(QStringLiteral("DELETE FROM Preload WHERE LEA_TYPE = 6"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("ROC/P"));
    EXPECT_EQ(askedTexts(), QStringList{"Preloads are not available for the selected LEA type."});
    EXPECT_EQ(position(), QStringLiteral(" 0 of 0 "));
    EXPECT_FALSE(page().isEnabled());
    EXPECT_FALSE(headerShown("lblCtyName"));
    for (QPushButton* b : {f.cmdFIND, f.cmdMoveFirst, f.cmdMovePrevious, f.cmdMoveNext, f.cmdMoveLast,
                           f.cmdRecalculate, f.cmdCancel, f.cmdRestore})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // The menu item must close with the button, or Ctrl+S would still reach the save.
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    EXPECT_TRUE(f.kindList()->isEnabled());
    EXPECT_TRUE(f.cmdClose->isEnabled());
    // The empty state must not stick: a kind that has rows opens the page again.
    chooseKind(QStringLiteral("County"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(page().isEnabled());
}

// ---- save

TEST_F(PreloadScreen, SaveWritesOnlyTheShownRowAndNeverTheOriginals)
{
    // Both tables are read before the screen opens, so any write by opening or moving would show
    // as well.
    const QStringList frozen = tableRows(QStringLiteral("PreloadActual"));
    QStringList before = tableRows(QStringLiteral("Preload"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // Two moves lead from 72610 over 72620 to 72630, which the next check confirms.
    click(f.cmdMoveNext);
    click(f.cmdMoveNext);
    ASSERT_EQ(shownRow(), kCedarbrook);
    // 12.75 shows as 13 in the new value box. A save that took the number from the text would
    // store 13.
    EXPECT_EQ(box("ADANResCHD")->formattedText(), QStringLiteral("13"));
    EXPECT_EQ(box("ADANResCHDActual")->formattedText(), QStringLiteral("12.75"));

    // Typed with a thousands comma, which must not end up in the stored number.
    typeInto(QStringLiteral("PYP2ADAStudent"), QStringLiteral("1,234.5"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.cmdMoveNext->isEnabled());
    EXPECT_EQ(stored("Preload", "PYP2ADAStudent", kCedarbrook).toDouble(), 1234.5);
    // The whole-number box keeps the fraction it was never edited in.
    EXPECT_EQ(stored("Preload", "ADANResCHD", kCedarbrook).toDouble(), 12.75);
    EXPECT_EQ(tableRows(QStringLiteral("PreloadActual")), frozen);
    QStringList after = tableRows(QStringLiteral("Preload"));
    // The loop indexes both lists together, so unequal lengths have to stop the test first.
    ASSERT_EQ(after.size(), before.size());
    int changed = 0;
    // Each row that differs adds 1. A total of 1 means that no other row was written.
    for (int i = 0; i < after.size(); ++i)
        changed += after.at(i) != before.at(i);
    EXPECT_EQ(changed, 1);

    // File > Save (Ctrl+S) saves too, and the screen opened again shows what was saved.
    typeInto(QStringLiteral("PYADA"), QStringLiteral("55.5"));
    // Sent to the widget that has the focus, so the shortcut is tested while the typed box is
    // still being edited.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(stored("Preload", "PYADA", kCedarbrook).toDouble(), 55.5);
    // This logon opens directly on 72630, the row just saved.
    open(kDistrict);
    EXPECT_EQ(box("PYP2ADAStudent")->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(box("ADANResCHD")->value(), 12.75);
}

TEST_F(PreloadScreen, ARefusedSaveKeepsTheRowTheEditAndTheChangedStateAndSaysSo)
{
    // The fault: a refused write was passed over and the save ended as if it had succeeded.
    const QStringList before = tableRows(QStringLiteral("Preload"));
    // The trigger is in place before typing, so the save is the first write to meet it.
    db.connection().execute(kRefuseUpdates);
    frmPreload& f = open(kDistrict);
    typeInto(QStringLiteral("PYP2ADAStudent"), QStringLiteral("1,234.5"));
    // Answers the failure message that the click will raise.
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdRecalculate);
    // Stops here when no prompt came, since first() on an empty list is not allowed.
    ASSERT_EQ(answers().asked.size(), 1);
    // Only the beginning is compared, because more text may follow the database's message.
    EXPECT_TRUE(askedTexts().first().startsWith(
        QStringLiteral("Saving the preload values failed. The database says: preloads are locked")))
        << askedTexts().first().toStdString();
    EXPECT_EQ(tableRows(QStringLiteral("Preload")), before);
    // The typed number is still in the box while the table is unchanged, so the user can try again
    // or cancel.
    EXPECT_EQ(box("PYP2ADAStudent")->value(), 1234.5);
    EXPECT_TRUE(f.bChanged);
    // With the moves and the list still locked, the unsaved entry cannot be left behind by going
    // to another row.
    EXPECT_FALSE(f.cmdMoveNext->isEnabled());
    EXPECT_FALSE(f.kindList()->isEnabled());
}

// ---- pairing with the originals

TEST_F(PreloadScreen, ARowWithoutAnOriginalShowsZerosWhileItsNeighboursShowTheirOwn)
{
    // The fault: rows were paired with their originals by position: from the row without a twin on,
    // every district showed the originals of the next.
    db.connection().execute(QStringLiteral(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
        "SCHOOL_ID, LEA_TYPE, STAT_TYPE, CHARTER_ID) VALUES (2003, 57, 'Tallyvane Sample', 72615, 'Quarry Bend "
        "Elementary', 0, 3, 'OPEN', 'N')"));
    // Inserted into Preload and not into PreloadActual, so this row has no original. The two
    // values are not 0, which tells the new side from the empty original side.
    db.connection().execute(QStringLiteral(
        "INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, LEA_TYPE, CHARTER_ID, "
        "PYP2ADAStudent, PYADA) VALUES (2003, 57, 72615, 0, 0, 3, 'N', 321.5, 7)"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // 72615 sorts between 72610 and 72620, so rows with and without a shift are both covered:
    // pairing by position would go wrong from the second row on.
    const QList<LeaKey> order{kLarkspur, {72615, 0, 0}, kUnionHigh, kCedarbrook, kMillrace};
    ASSERT_EQ(listedRows(), order);
    for (int i = 0; i < order.size(); ++i) {
        if (i > 0)
            click(f.cmdMoveNext);
        const LeaKey row = order.at(i);
        // False for the inserted district alone.
        const bool twin = row.district != 72615;
        // For 72615 both originals must be 0; the other rows must show the values stored under
        // their own keys.
        EXPECT_EQ(box("PYP2ADAStudentActual")->value(),
                  twin ? stored("PreloadActual", "PYP2ADAStudent", row).toDouble() : 0.0)
            << row.district;
        EXPECT_EQ(box("PYADAActual")->value(), twin ? stored("PreloadActual", "PYADA", row).toDouble() : 0.0)
            << row.district;
        EXPECT_EQ(box("PYP2ADAStudent")->value(), stored("Preload", "PYP2ADAStudent", row).toDouble()) << row.district;
        EXPECT_FALSE(f.bChanged);
    }
    // The loop ends on the last row, 72640, so the header has followed the moves too.
    EXPECT_EQ(headerText("lblDistName"), QStringLiteral("Millrace Valley Unified"));
}

TEST_F(PreloadScreen, AValueThatIsNoNumberIsToldAndNeverLeavesTheRowBeforeShowing)
{
    // The fault: the box kept its text: the previous district's figures stood beside this
    // district's key, and a save would have written them into its row.
    db.connection().execute(
        QStringLiteral("UPDATE Preload SET PYADA = 'n/a' WHERE SCHOOL_DISTRICT_ID = 72620 AND LEA_TYPE = 3"));
    // The database keeps 'n/a' as text in the number column. The copy is taken after that update,
    // so it holds the bad value as well.
    const QStringList before = tableRows(QStringLiteral("Preload"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // The first district must show something other than 0, or the zeros after the move would not
    // prove that the boxes were emptied.
    ASSERT_NE(box("PYP2ADAStudent")->value(), 0.0);
    click(f.cmdMoveNext);
    ASSERT_EQ(shownRow(), kUnionHigh);
    ASSERT_EQ(answers().asked.size(), 1);
    // The message has to name the column, so that the user can tell which value is meant.
    EXPECT_TRUE(askedTexts().first().contains(QStringLiteral("PYADA"))) << askedTexts().first().toStdString();
    // One unreadable value empties the whole row, including columns that could be read, such as
    // this one.
    EXPECT_EQ(box("PYP2ADAStudent")->value(), 0.0);
    EXPECT_EQ(box("PYP2ADAStudentActual")->value(), 0.0);
    EXPECT_FALSE(page().isEnabled());
    EXPECT_FALSE(f.cmdRecalculate->isEnabled());
    EXPECT_FALSE(f.mnuFile_Save->isEnabled());
    // Sent to the form, because the page with its boxes is disabled. The shortcut must do nothing
    // here.
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(tableRows(QStringLiteral("Preload")), before);
    // The next district shows its own values again.
    click(f.cmdMoveNext);
    EXPECT_EQ(box("PYP2ADAStudent")->value(), stored("Preload", "PYP2ADAStudent", kCedarbrook).toDouble());
    // The lock belongs to the unreadable row and is lifted as soon as another row loads.
    EXPECT_TRUE(page().isEnabled());
    EXPECT_TRUE(f.cmdRecalculate->isEnabled());
}

// ---- restore

TEST_F(PreloadScreen, RestorePutsTheKindsOriginalsBackAfterAskingAndReloads)
{
    // Each kind gets its own mark, 1 for districts and 2 for the county, so the rows a restore
    // touched can be told apart.
    db.connection().execute(QStringLiteral("UPDATE Preload SET PYADA = 1 WHERE LEA_TYPE = 3"));
    db.connection().execute(QStringLiteral("UPDATE Preload SET PYADA = 2 WHERE LEA_TYPE = 2"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // Moves off the first row, so that "1 of 4" at the end shows a real reload.
    click(f.cmdMoveLast);
    answers().queue(tv::PromptButton::No);
    click(f.cmdRestore);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Forecasting"));
    EXPECT_EQ(answers().asked.first().text,
              QStringLiteral("Do you want to restore the original preload values?\r\nIf Yes, all user entered preload "
                             "information for the selected LEA type will be overwritten!"));
    // After No the mark is still stored, so nothing was written before the answer.
    EXPECT_EQ(stored("Preload", "PYADA", kLarkspur).toDouble(), 1.0);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    // All four districts are checked and not just the shown one, since a restore covers the whole
    // kind.
    for (const LeaKey& d : {kLarkspur, kUnionHigh, kCedarbrook, kMillrace})
        EXPECT_EQ(stored("Preload", "PYADA", d), stored("PreloadActual", "PYADA", d)) << d.district;
    // Another kind keeps its values.
    EXPECT_EQ(stored("Preload", "PYADA", kCoe).toDouble(), 2.0);
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    // The box must show the restored value without a further move.
    EXPECT_EQ(box("PYADA")->value(), stored("PreloadActual", "PYADA", kLarkspur).toDouble());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(PreloadScreen, ADistrictsRestoreTouchesOnlyItsOwnRows)
{
    // Marks the rows of all kinds and districts, so any row restored beyond the district's own
    // loses its 1.
    db.connection().execute(QStringLiteral("UPDATE Preload SET PYADA = 1"));
    frmPreload& f = open(kDistrict);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    EXPECT_EQ(stored("Preload", "PYADA", kCedarbrook), stored("PreloadActual", "PYADA", kCedarbrook));
    EXPECT_EQ(stored("Preload", "PYADA", kLarkspur).toDouble(), 1.0);
    // A school inside the same district is another kind, so it keeps its mark too.
    EXPECT_EQ(stored("Preload", "PYADA", {72630, 5730045, 0}).toDouble(), 1.0);
}

TEST_F(PreloadScreen, ARestoreFailingAfterItsDeleteLeavesEveryRow)
{
    // The fault: the delete and the copy ran apart: a failed copy left the kind without rows.
    db.connection().execute(QStringLiteral("UPDATE Preload SET PYADA = 1"));
    const QStringList before = tableRows(QStringLiteral("Preload"));
    // The delete succeeds and the copy is refused, so the rows can only survive if both steps are
    // undone together.
    db.connection().execute(kRefuseInserts);
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // The first answer goes to the question before the restore and the second to the failure
    // message, so their order matters.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdRestore);
    ASSERT_EQ(answers().asked.size(), 2);
    EXPECT_TRUE(askedTexts().at(1).startsWith(
        QStringLiteral("Restoring the preload values failed. The database says: no new preloads")))
        << askedTexts().at(1).toStdString();
    EXPECT_EQ(tableRows(QStringLiteral("Preload")), before);
    // The screen still stands on a row with its value, in step with the table that was left as it
    // was.
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    EXPECT_EQ(box("PYADA")->value(), 1.0);
}

TEST_F(PreloadScreen, RestoreWithoutOriginalsForTheKindChangesNothing)
{
    // Only the originals go; the ROC/P rows themselves remain and can be shown.
    db.connection().execute(QStringLiteral("DELETE FROM PreloadActual WHERE LEA_TYPE = 6"));
    const QStringList before = tableRows(QStringLiteral("Preload"));
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("ROC/P"));
    EXPECT_EQ(box("ROCPExcessTaxesActual")->value(), 0.0);
    // No answer is queued: the notice takes the place of the usual question, as the single text
    // below confirms.
    click(f.cmdRestore);
    EXPECT_EQ(askedTexts(), QStringList{"The database holds no original preload values for the selected LEA type. "
                                        "Nothing was restored."});
    EXPECT_EQ(tableRows(QStringLiteral("Preload")), before);
}

// ---- find

TEST_F(PreloadScreen, FindShowsTheFirstRowWithTheCodeOrSaysItIsNotThere)
{
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("Regular School"));
    // Queued before the click, because the click does not return until the dialog has closed.
    answers().queueDialog(typeCode(QStringLiteral("5730060")));
    click(f.cmdFIND);
    EXPECT_EQ(answers().dialogsShown.last(), QStringLiteral("frmSearch"));
    EXPECT_EQ(shownRow(), (LeaKey{72630, 5730060, 0}));
    // The row found is the third in the kind's list, so the position has to follow the search and
    // not just the boxes.
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(headerText("lblSchoolId"), QStringLiteral("5730060"));
    EXPECT_EQ(headerText("lblSchoolName"), QStringLiteral("Lantern Continuation High"));
    EXPECT_TRUE(box("PYAnnSsHADA")->isEnabled());

    // A charter school's code is not among the regular schools.
    answers().queueDialog(typeCode(QStringLiteral("5730011")));
    click(f.cmdFIND);
    // A code that is not found leaves the row found before on the screen.
    EXPECT_EQ(askedTexts(), QStringList{"LEA not found"});
    EXPECT_EQ(shownRow(), (LeaKey{72630, 5730060, 0}));

    // Cancelled: nothing changes.
    click(f.cmdFIND);
    EXPECT_EQ(shownRow(), (LeaKey{72630, 5730060, 0}));
    // Still the one message from the search before, so cancelling adds none.
    EXPECT_EQ(askedTexts().size(), 1);

    chooseKind(QStringLiteral("ROC/P"));
    // For this kind the search goes by the ROC/P code, and the header changes from the district
    // row to the ROC/P row.
    answers().queueDialog(typeCode(QStringLiteral("57902")));
    click(f.cmdFIND);
    EXPECT_EQ(shownRow(), kJointRop);
    EXPECT_EQ(headerText("lblRocpName"), QStringLiteral("Cedar Valley Joint ROP"));
    EXPECT_TRUE(headerShown("lblRocpName"));
    EXPECT_FALSE(headerShown("lblDistName"));
}

TEST_F(PreloadScreen, FindWithUnsavedEntriesAsksFirst)
{
    // The fault: Find dropped the entries without a word.
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("School District"));
    // Read before any typing, to compare with later whether the entry was dropped or saved.
    const double stored72610 = stored("Preload", "PYADA", kLarkspur).toDouble();

    // No: the entries go, then the district is found.
    typeInto(QStringLiteral("PYADA"), QStringLiteral("9"));
    // No answers the question about saving; the dialog queued next is then reached by the same
    // click.
    answers().queue(tv::PromptButton::No);
    answers().queueDialog(typeCode(QStringLiteral("72640")));
    click(f.cmdFIND);
    EXPECT_EQ(askedTexts(), QStringList{"Do you want to save the data?"});
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Save Data?"));
    EXPECT_EQ(shownRow(), kMillrace);
    EXPECT_EQ(stored("Preload", "PYADA", kLarkspur).toDouble(), stored72610);
    // Dropping the entry must also clear the changed state, or the row found would count as
    // edited.
    EXPECT_FALSE(f.bChanged);

    // Yes: the entries are saved before the search.
    typeInto(QStringLiteral("PYADA"), QStringLiteral("8"));
    answers().queue(tv::PromptButton::Yes);
    answers().queueDialog(typeCode(QStringLiteral("72610")));
    click(f.cmdFIND);
    // The 8 belongs to 72640, the row shown while it was typed, and not to the row the search goes
    // to.
    EXPECT_EQ(stored("Preload", "PYADA", kMillrace).toDouble(), 8.0);
    EXPECT_EQ(shownRow(), kLarkspur);
    // Back on 72610 the box shows the old figure, so the 9 typed there at first is gone.
    EXPECT_EQ(box("PYADA")->value(), stored72610);

    // Yes with a refused save: the screen stays where it was, with the entries.
    db.connection().execute(kRefuseUpdates);
    typeInto(QStringLiteral("PYADA"), QStringLiteral("7"));
    // Yes starts the save, which the trigger refuses; Cancel then answers the failure message.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    // The two earlier searches are in this list, so it is emptied to show that no dialog opens
    // after the failed save.
    answers().dialogsShown.clear();
    click(f.cmdFIND);
    EXPECT_TRUE(answers().dialogsShown.isEmpty());
    EXPECT_EQ(shownRow(), kLarkspur);
    EXPECT_EQ(box("PYADA")->value(), 7.0);
    EXPECT_TRUE(f.bChanged);
}

// ---- header

TEST_F(PreloadScreen, HeaderNamesComeFromTheReportYearAndAreEmptiedWhenNotFound)
{
    // The fault: the names were looked up in any year, and an LEA not found kept the names of the
    // LEA shown before it.
    tv::Connection& c = db.connection();
    // A temporary copy of the county office's row serves to make a second one for another year.
    c.execute(QStringLiteral("CREATE TEMP TABLE lea AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                             "SCHOOL_DISTRICT_ID = 10577 AND LEA_TYPE = 2"));
    // Same keys but another year and name, so a lookup that leaves out the year could pick this
    // one.
    c.execute(QStringLiteral("UPDATE lea SET FISCAL_YEAR = 2002, SCHOOL_DISTRICT_NAME = 'Former County Office Name'"));
    c.execute(QStringLiteral("INSERT INTO qor_leas SELECT * FROM lea"));
    // The 2003 row now comes after the 2002 one, whichever order the table is read in.
    c.execute(QStringLiteral("CREATE TEMP TABLE lea2003 AS SELECT * FROM qor_leas WHERE FISCAL_YEAR = 2003 AND "
                             "SCHOOL_DISTRICT_ID = 10577 AND LEA_TYPE = 2"));
    // Deleting the 2003 row and putting it back from the copy moves it behind the 2002 row.
    c.execute(QStringLiteral("DELETE FROM qor_leas WHERE FISCAL_YEAR = 2003 AND SCHOOL_DISTRICT_ID = 10577 AND "
                             "LEA_TYPE = 2"));
    c.execute(QStringLiteral("INSERT INTO qor_leas SELECT * FROM lea2003"));
    // This row has no entry in qor_leas for district 10599, so its district name cannot be found.
    c.execute(QStringLiteral("INSERT INTO Preload (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
                             "LEA_TYPE, CHARTER_ID) VALUES (2003, 57, 10599, 0, 0, 2, 'N')"));
    frmPreload& f = open(kCountyOffice);
    ASSERT_EQ(listedRows(), (QList<LeaKey>{kCoe, {10599, 0, 0}}));
    EXPECT_EQ(headerText("lblDistName"), QStringLiteral("Tallyvane Sample County Office of Education"));
    click(f.cmdMoveNext);
    EXPECT_EQ(headerText("lblDistId"), QStringLiteral("10599"));
    // Moving here from a row with a name shows that the label is emptied and does not keep the old
    // text.
    EXPECT_EQ(headerText("lblDistName"), QString());
    // The county is known, so its name still shows: only the part that was not found is blank.
    EXPECT_EQ(headerText("lblCtyName"), QStringLiteral("Tallyvane Sample"));
}

// ---- closing, menus, help, launch

TEST_F(PreloadScreen, ClosingWithChangesAsksAndAFailedSaveKeepsTheScreenOpen)
{
    {
        // The block ends the use of this reference before the screen is opened a second time.
        frmPreload& f = open(kDistrict);
        typeInto(QStringLiteral("PYADA"), QStringLiteral("3"));
        // No drops the entry, so the screen closes and the stored value is not 3.
        answers().queue(tv::PromptButton::No);
        click(f.cmdClose);
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, QStringLiteral("Do you want to save the data?"));
        EXPECT_EQ(answers().asked.first().title, QStringLiteral("Save Data?"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_NE(stored("Preload", "PYADA", kCedarbrook).toDouble(), 3.0);
    }
    // The fault: the close went on whatever the save did, and the entries were lost.
    answers().asked.clear();
    db.connection().execute(kRefuseUpdates);
    frmPreload& f = open(kDistrict);
    typeInto(QStringLiteral("PYADA"), QStringLiteral("3"));
    // Yes asks for the save and Cancel answers its failure. Both are needed, since one close
    // raises two prompts.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    // Closes the window directly and not by the button, so both ways out are covered by this test.
    f.close();
    settle();
    EXPECT_EQ(answers().asked.size(), 2);
    // A save that failed has to stop the close, with the entry still in its box.
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("PYADA")->value(), 3.0);
    // The changed state is still set, so the next close asks again, and No lets the screen go.
    answers().queue(tv::PromptButton::No);
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
}

TEST_F(PreloadScreen, MenusButtonsSizeAndHelpAreThoseOfThePreloadScreen)
{
    // Must exist before F1 is pressed, so that the help address is recorded here.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());

    frmPreload& f = open(kCountyOffice);
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    // Equal limits mean that the window cannot be resized.
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
    QStringList menus;
    for (QAction* a : f.menuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    QStringList fileItems;
    // Separators are listed as "-", so their place among the items is checked too.
    for (QAction* a : f.menuBar->actions().first()->menu()->actions())
        fileItems << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    EXPECT_EQ(fileItems, (QStringList{"&Save Ctrl+S", "-", "Clos&e Ctrl+E"}));
    // Left to right along the bar.
    QList<QWidget*> bar{f.cmdFIND, f.cmdMoveFirst, f.cmdMovePrevious, f.rowPosition(), f.cmdMoveNext, f.cmdMoveLast,
                        f.cmdAddNew, f.cmdDelete, f.cmdRecalculate, f.cmdRestore, f.cmdCancel, f.cmdClose};
    // Comparing each control with the one before it is enough to fix the whole order.
    for (int i = 1; i < bar.size(); ++i)
        EXPECT_LT(bar.at(i - 1)->x(), bar.at(i)->x()) << bar.at(i)->objectName().toStdString();
    EXPECT_EQ(f.cmdFIND->toolTip(), QStringLiteral("Find"));
    EXPECT_EQ(f.cmdMoveLast->toolTip(), QStringLiteral("Move Last (Alt+End)"));
    EXPECT_EQ(f.cmdAddNew->toolTip(), QStringLiteral("Add New Record"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblCaption"))->text(), QStringLiteral("Select LEA Type"));
    EXPECT_EQ(f.kindList()->objectName(), QStringLiteral("cboLeaType"));
    EXPECT_FALSE(f.kindList()->isEditable());

    QTest::keyClick(&f, Qt::Key_F1);
    ASSERT_EQ(help.opened.size(), 1);
    // The address is built by the same helper the program offers, so the test fixes the help file
    // and the number 116 and not the form of the address.
    EXPECT_EQ(help.opened.first().toString(), tv::helpContextUrl(tv::kHelpFileMain, 116).toString());
}

TEST_F(PreloadScreen, EnterRunsDownTheBoxesTheKindEditsAndTheFirstRowBringsTheTopBack)
{
    frmPreload& f = open(kCountyOffice);
    chooseKind(QStringLiteral("ROC/P"));
    f.ctlTabCombo1->ShowPage(1);
    settle();
    QStringList visited;
    // 13 is the number of boxes the ROC/P kind opens. Each name is noted before Enter moves on, so
    // the last one noted is the thirteenth box.
    for (int i = 0; i < 13; ++i) {
        visited << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(visited.first(), QStringLiteral("txtPriorYearBaseADA"));
    EXPECT_EQ(visited.last(), QStringLiteral("txtROCPExcessPYRocpReserve"));
    EXPECT_EQ(visited.size(), 13);
    // The focus ran down the rows, so the canvas must have scrolled with it.
    EXPECT_GT(page().vScroll()->value(), 0);
    // Enter alone moves the focus and must not count as an edit.
    EXPECT_FALSE(f.bChanged);

    chooseKind(QStringLiteral("School District"));
    // Among the district's boxes this one lies far enough down to scroll the canvas, which the
    // ASSERT confirms before the way back is tested.
    page().field("PYBaseRevLtADA")->setFocus();
    settle();
    ASSERT_GT(page().vScroll()->value(), 0);
    page().field("PyAmtMeal")->setFocus();
    settle();
    EXPECT_EQ(page().vScroll()->value(), 0);
}

TEST_F(PreloadScreen, ThePreloadCommandOpensTheScreen)
{
    // The name has to be registered before the launch can find it.
    frmPreload::registerScreen();
    ASSERT_TRUE(tv::hasLaunchTarget(QStringLiteral("frmPreload")));
    // Lives until the end of the test, because the launch context holds only a pointer to it.
    clsGlobalParam mainCopy = context(kDistrict);
    gGlobalParam.LogonUserGroup = 3;
    QString title;
    QStringList rows;
    // The screen is read inside the callback, while it is certainly open. Capturing by reference
    // works because the callback runs before openLaunchTarget returns.
    answers().queueDialog([&](QDialog& d) {
        auto& screen = static_cast<frmPreload&>(d);
        title = screen.windowTitle();
        rows << screen.rowPosition()->text() << screen.currentKind();
        // Ends the dialog as a plain close would, so the launch can return.
        return int(QDialog::Rejected);
    });
    tv::LaunchContext launch;
    launch.globeParam = &mainCopy;
    // True even though the dialog was rejected: the result tells that the target was opened, not
    // how the user left it.
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmPreload"), launch));
    EXPECT_EQ(title, QStringLiteral("Preload Values \\ Fiscal Year : FY 2003-04"));
    // The district logon came through the launch context: one row, and School District as the
    // first kind.
    EXPECT_EQ(rows, (QStringList{"1 of 1", "School District"}));
}

} // namespace
