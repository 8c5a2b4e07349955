/*
 * Tests the state parameter screen frmParam, mostly by typing into its boxes, pressing its buttons
 * and then reading the database back. New Value boxes show the row of Param for 2003 and their
 * disabled twins the row of ParamActual; the 2002 row of Param is there to show that no other year
 * is touched. Many tests take whole rows before an action and compare them afterwards, so an
 * unexpected change in a column they did not edit is noticed too. Answers to prompts have to be
 * queued before the click that raises the prompt.
 */
#include "ParamTestSupport.h"

#include "core/RecordBinding.h"
#include "core/modWinHelp.h"
#include "shell/LaunchTargets.h"
#include "support/ScreenFixture.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

using paramtest::settle;

namespace {

// SQLite runs this before each row update, and RAISE(ABORT) cancels the statement with the given
// text, which the screen's message then repeats. Only updates are refused, so the screen still
// opens and reads as usual.
const QString kRefuseUpdates = QStringLiteral(
    "CREATE TRIGGER refuse_param BEFORE UPDATE ON Param BEGIN SELECT RAISE(ABORT, 'parameters are locked'); END");

// Every New Value box of the screen with its Original Value twin.
QList<QPair<tv::MaskNumBox*, tv::MaskNumBox*>> pairs(const frmParam& f)
{
    QList<QPair<tv::MaskNumBox*, tv::MaskNumBox*>> out;
    for (tv::EntryPage* page : f.pages()) {
        for (QWidget* control : tv::boundControls(page->Controls())) {
            // boundControls returns both sides of a pair; keeping only the New side yields each
            // pair once.
            if (tv::pairSide(control) != tv::PairSide::New)
                continue;
            // The twin has the name of the New box with "Actual" added, as in txtCOLA and
            // txtCOLAActual. A twin that is not found goes in as null, which the opening test
            // checks for.
            auto* twin = qobject_cast<tv::MaskNumBox*>(page->control(control->objectName() + QStringLiteral("Actual")));
            out.append(qMakePair(qobject_cast<tv::MaskNumBox*>(control), twin));
        }
    }
    return out;
}

class ParamScreen : public paramtest::ScreenTest {};

TEST_F(ParamScreen, OpensWithTheYearsForecastBesideItsFrozenOriginal)
{
    frmParam& f = open();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("State Parameters"));
    // Tab 3 is ctlParam_4 and tab 4 ctlParam_3.
    EXPECT_EQ(f.tabStrip()->PageCount(), 4);
    const QStringList instances{"ctlParam_11", "ctlParam_21", "ctlParam_41", "ctlParam_31"};
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(f.tabStrip()->PageName(i), instances.at(i - 1));
    // page() counts from 0 and the tab strip from 1, so page(2) is tab 3, the one that holds
    // ctlParam_41.
    EXPECT_EQ(f.ctlParam_21, f.page(1));
    EXPECT_EQ(f.ctlParam_41, f.page(2));
    EXPECT_EQ(f.ctlParam_41->objectName(), QStringLiteral("ctlParam_41"));
    EXPECT_EQ(focusedName(), QStringLiteral("txtMealsFactor"));

    EXPECT_EQ(box("MealsFactor")->value(), kForecastMeals);
    EXPECT_EQ(box("MealsFactorActual")->value(), kFrozenMeals);
    EXPECT_EQ(box("AeSdStateProrationFactor")->value(), kForecastAdultEd);
    EXPECT_EQ(box("AeSdStateProrationFactorActual")->value(), kFrozenAdultEd);
    // 2003's values, not those of 2002, which is stored first.
    EXPECT_EQ(box("COLA")->value(), stored("COLA").toDouble());
    // Makes sure the two years differ in this column; if they were equal, the check above could
    // not tell which row was read.
    EXPECT_NE(box("COLA")->value(), stored("COLA", 2002).toDouble());
    // A Null shows 0 on both sides.
    EXPECT_EQ(box("InflIncrease")->formattedText(), QStringLiteral("0.0000"));
    EXPECT_EQ(box("InflIncreaseActual")->formattedText(), QStringLiteral("0.0000"));
    // A fraction in a whole-number box shows whole but is held as stored.
    EXPECT_EQ(box("ProrationFactor")->formattedText(), QStringLiteral("1"));
    // The box shows 1 but holds 0.975. Saving relies on this, because writing the shown text would
    // turn the stored fraction into 1.
    EXPECT_EQ(box("ProrationFactor")->value(), 0.975);
    EXPECT_EQ(box("HRiskAcaPerHrFT")->formattedText(), QStringLiteral("5"));
    EXPECT_EQ(box("ThreSELPa")->formattedText(), QStringLiteral("75,000"));
    EXPECT_EQ(box("minus100FactorRevLtAdj")->formattedText(), QStringLiteral(" (100)"));
    EXPECT_EQ(box("minus100FactorRevLtAdjActual")->formattedText(), QStringLiteral(" (100)"));
    EXPECT_EQ(box("ROCPEstAdjFActor")->value(), stored("ROCPEstAdjFActor").toDouble());

    // The ASSERT comes first because the lines after it dereference the twin.
    for (const auto& [edited, original] : pairs(f)) {
        ASSERT_NE(original, nullptr) << edited->objectName().toStdString();
        EXPECT_TRUE(edited->isEnabled()) << edited->objectName().toStdString();
        EXPECT_FALSE(original->isEnabled()) << original->objectName().toStdString();
    }
    // The numbers of rows on the four tabs in tab order, A to D, 143 in all. The keyboard test
    // further down relies on the same split.
    EXPECT_EQ(pairs(f).size(), 54 + 47 + 24 + 18);

    EXPECT_FALSE(f.bChanged);
    // Nothing was edited, so Close must neither ask nor keep the window open.
    f.cmdClose->click();
    settle();
    EXPECT_TRUE(answers().asked.isEmpty());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(ParamScreen, TheMainWindowsLaunchTargetOpensItModallyOnTheContextItHands)
{
    clsGlobalParam context = tvtest::sampleDistrictContext();
    context.ForecastingMode = true;
    QString seen;
    // If the dialog is not a frmParam the cast gives null and seen stays empty, so the comparison
    // after the launch fails. The text is collected here because the launch returns only after the
    // dialog has ended.
    answers().queueDialog([&seen](QDialog& dialog) {
        auto* screen = qobject_cast<frmParam*>(&dialog);
        if (screen)
            seen = screen->windowTitle() + QLatin1Char(' ') +
                   screen->ctlParam_11->numberBox(QStringLiteral("MealsFactorActual"))->formattedText();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmParam"), {&context, QString(), nullptr}));
    // The second part is a frozen value with its four decimals, which shows that the page had been
    // filled and not only that the window had opened.
    EXPECT_EQ(seen, QStringLiteral("State Parameters 1.0529"));
    EXPECT_EQ(answers().dialogsShown, QStringList{"frmParam"});
}

TEST_F(ParamScreen, SaveWritesTheYearsRowAndNothingElse)
{
    // The fault: the save edited the first row of Param whatever its year, in slices of 30
    // columns without a WHERE, so values could land on another year's row.
    const QVariantMap before2002 = storedRow(QStringLiteral("Param"), 2002);
    // Not const, unlike the other snapshots: it is turned into the expected row below by setting
    // just the columns that the save should change.
    QVariantMap before2003 = storedRow(QStringLiteral("Param"), 2003);
    const QVariantMap frozen = storedRow(QStringLiteral("ParamActual"), 2003);
    frmParam& f = open();
    typeInto(QStringLiteral("MealsFactor"), QStringLiteral("1,234.5"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);

    EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_FALSE(f.bChanged);
    // The comma is accepted as a thousands separator, so "1,234.5" is stored as 1234.5.
    EXPECT_EQ(stored(QStringLiteral("MealsFactor")).toDouble(), 1234.5);
    before2003[QStringLiteral("MealsFactor")] = 1234.5;
    // A Null shows 0, and the 0 shown is what is saved.
    before2003[QStringLiteral("InflIncrease")] = 0.0;
    // Compares the full row, so a column the save altered by mistake fails here even though no
    // other line mentions it.
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2003), before2003);
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2002), before2002);
    EXPECT_EQ(storedRow(QStringLiteral("ParamActual"), 2003), frozen);
    EXPECT_EQ(stored(QStringLiteral("ProrationFactor")).toDouble(), 0.975);

    // File > Save (Ctrl+S) saves too, and a reopened screen shows what was saved.
    typeInto(QStringLiteral("PercentIncrease"), QStringLiteral("1.5"));
    // The key goes to whichever widget has the focus, as it would for a user, so the shortcut has
    // to work from there and not only when the form itself gets the key.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    settle();
    EXPECT_EQ(stored(QStringLiteral("PercentIncrease")).toDouble(), 1.5);
    frmParam& again = open();
    EXPECT_EQ(again.ctlParam_11->numberBox(QStringLiteral("MealsFactor"))->formattedText(),
              QStringLiteral("1,234.5000"));
    EXPECT_EQ(box("PercentIncrease")->formattedText(), QStringLiteral("1.500"));
}

TEST_F(ParamScreen, ARefusedSaveKeepsTheRowAndTheEditsAndSaysSo)
{
    // The fault: a refused write was passed over and the save ended as if it had succeeded.
    const QVariantMap before = storedRow(QStringLiteral("Param"), 2003);
    // The trigger can go in before the screen opens, since opening it only reads.
    db.connection().execute(kRefuseUpdates);
    frmParam& f = open();
    typeInto(QStringLiteral("MealsFactor"), QStringLiteral("1,234.5"));
    // The answer to the failure message, which must be the only prompt raised by this save.
    answers().queue(tv::PromptButton::Cancel);
    click(f.cmdRecalculate);

    ASSERT_EQ(answers().asked.size(), 1);
    // Only the beginning is compared, up to the text raised by the trigger; what the message says
    // after that is left open.
    EXPECT_TRUE(askedTexts().first().startsWith(
        QStringLiteral("Saving the state parameters failed. The database says: parameters are locked")))
        << askedTexts().first().toStdString();
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2003), before);
    // The typed value and the changed mark both survive the failure, so the user can try the save
    // again.
    EXPECT_EQ(box("MealsFactor")->value(), 1234.5);
    EXPECT_TRUE(f.bChanged);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ParamScreen, RestorePutsTheFrozenRowBackAfterAskingAndCancelGoesBackToIt)
{
    frmParam& f = open();
    typeInto(QStringLiteral("UnifCap"), QStringLiteral("0.5"));
    // Restore asks before it overwrites anything. The answer No must leave three things alone: the
    // stored row, the unsaved 0.5 in UnifCap and the changed mark.
    answers().queue(tv::PromptButton::No);
    click(f.cmdRestore);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.first().title, QStringLiteral("Forecasting"));
    EXPECT_EQ(answers().asked.first().text,
              QStringLiteral("Do you want to restore the original parameters?\r\nIf Yes, all user entered parameter "
                             "information in the database will be overwritten!"));
    // No changes nothing.
    EXPECT_EQ(stored(QStringLiteral("MealsFactor")).toDouble(), kForecastMeals);
    EXPECT_EQ(box("UnifCap")->value(), 0.5);
    EXPECT_TRUE(f.bChanged);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    EXPECT_EQ(answers().asked.size(), 2);
    QVariantMap restored = storedRow(QStringLiteral("Param"), 2003);
    EXPECT_EQ(restored, storedRow(QStringLiteral("ParamActual"), 2003));
    EXPECT_EQ(stored(QStringLiteral("MealsFactor")).toDouble(), kFrozenMeals);
    // After Yes the boxes are filled again from the restored row, so every New Value equals its
    // twin, and the unsaved 0.5 typed into UnifCap is gone too.
    for (const auto& [edited, original] : pairs(f))
        EXPECT_EQ(edited->value(), original->value()) << edited->objectName().toStdString();
    EXPECT_FALSE(f.bChanged);

    // Cancel goes back to the row as restored, without reading the database.
    typeInto(QStringLiteral("MealsFactor"), QStringLiteral("7"));
    // Changes the row behind the screen's back to tell three outcomes apart: 7 would mean Cancel
    // did nothing, 9 that it read the database again, and the frozen value that it went back to
    // the row the screen keeps in memory.
    db.connection().execute(QStringLiteral("UPDATE Param SET MealsFactor = 9 WHERE FISCAL_YEAR = 2003"));
    click(f.cmdCancel);
    EXPECT_EQ(box("MealsFactor")->value(), kFrozenMeals);
    EXPECT_FALSE(f.bChanged);
}

TEST_F(ParamScreen, WithoutAFrozenRowTheOriginalsShowZeroAndRestoreChangesNothing)
{
    // Has to happen before open(), because the screen reads the frozen row when it opens.
    db.connection().execute(QStringLiteral("DELETE FROM ParamActual"));
    const QVariantMap before = storedRow(QStringLiteral("Param"), 2003);
    frmParam& f = open();
    EXPECT_EQ(box("MealsFactor")->value(), kForecastMeals);
    EXPECT_EQ(box("MealsFactorActual")->formattedText(), QStringLiteral("0.0000"));
    EXPECT_EQ(box("AeSdStateProrationFactorActual")->formattedText(), QStringLiteral("0.000000000"));
    EXPECT_FALSE(f.bChanged);

    click(f.cmdRestore);
    // The message is the only prompt, so the screen finds out that there is no frozen row before
    // it would ask whether to restore.
    EXPECT_EQ(askedTexts(), QStringList{"The database holds no original state parameters for 2003 - 04. Nothing was "
                                        "restored."});
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2003), before);
    EXPECT_EQ(box("MealsFactor")->value(), kForecastMeals);
}

TEST_F(ParamScreen, AYearWithoutParametersShowsZeroAndCanNeitherBeSavedNorRestored)
{
    // Only the Param row of 2003 goes; ParamActual is left alone. The twins must still show 0,
    // because without a row to edit neither side is filled.
    db.connection().execute(QStringLiteral("DELETE FROM Param WHERE FISCAL_YEAR = 2003"));
    const QVariantMap before2002 = storedRow(QStringLiteral("Param"), 2002);
    frmParam& f = open();
    for (const auto& [edited, original] : pairs(f)) {
        EXPECT_EQ(edited->value(), 0.0) << edited->objectName().toStdString();
        EXPECT_EQ(original->value(), 0.0) << original->objectName().toStdString();
    }
    typeInto(QStringLiteral("MealsFactor"), QStringLiteral("2"));
    click(f.cmdRecalculate);
    click(f.cmdRestore);
    // Two prompts in the order of the clicks. Both buttons only report and neither asks for a
    // confirmation first.
    EXPECT_EQ(askedTexts(),
              (QStringList{"The database holds no state parameters for 2003 - 04. Nothing was saved.",
                           "The database holds no state parameters for 2003 - 04. Nothing was restored."}));
    // The row of 2002 is the only one left, so the save has not added a row for 2003 on its own.
    EXPECT_EQ(db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Param")).toInt(), 1);
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2002), before2002);
    // Nothing was written, so the typed 2 still counts as an unsaved change.
    EXPECT_TRUE(f.bChanged);
}

TEST_F(ParamScreen, ClosingWithChangesAsksAndAFailedSaveKeepsTheScreenOpen)
{
    {
        frmParam& f = open();
        typeInto(QStringLiteral("COLA"), QStringLiteral("3"));
        // No closes the screen and drops the edit, which is why COLA must not be 3 in the database
        // afterwards.
        answers().queue(tv::PromptButton::No);
        click(f.cmdClose);
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, QStringLiteral("Do you want to save the data?"));
        EXPECT_EQ(answers().asked.first().title, QStringLiteral("Save Data?"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_NE(stored(QStringLiteral("COLA")).toDouble(), 3.0);
    }
    // The fault: the close went on whatever the save did, and the edits were lost.
    answers().asked.clear();
    // From here on the save fails, and the second half follows what closing does then.
    db.connection().execute(kRefuseUpdates);
    frmParam& f = open();
    typeInto(QStringLiteral("COLA"), QStringLiteral("3"));
    // The answers are used in the order they are queued: Yes to the question whether to save, then
    // Cancel to the message that the save failed.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    // Closes the window itself and not by the button, so the question has to come up on this way
    // out as well.
    f.close();
    settle();
    EXPECT_EQ(answers().asked.size(), 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(box("COLA")->value(), 3.0);
    EXPECT_TRUE(f.bChanged);
    // A third close with No gets out without saving, which shows that a failed save does not lock
    // the user in.
    answers().queue(tv::PromptButton::No);
    f.close();
    settle();
    EXPECT_FALSE(f.isVisible());
}

// The New Value boxes of a page in the order of their row labels ("B-2" before "B-10").
QStringList newValuesByRow(const tv::EntryPage* page)
{
    // The map sorts by the number of the row, which puts 2 before 10; sorting the label texts
    // would put "B-10" first. A second box with the same number replaces the first, so duplicates
    // make the list shorter, and the count of 143 checked by the keyboard test notices it.
    QMap<int, QString> byRow;
    for (QWidget* control : tv::boundControls(page->Controls())) {
        if (tv::pairSide(control) != tv::PairSide::New)
            continue;
        auto* label = qobject_cast<QLabel*>(page->control(QStringLiteral("lblFields1_") + tv::pairColumn(control)));
        // "B-10" is split at the hyphen and its second part gives 10. A box without a label gets
        // 0.
        byRow.insert(label ? label->text().section(QLatin1Char('-'), 1).toInt() : 0, control->objectName());
    }
    return byRow.values();
}

bool fullyVisible(const tv::EntryPage* page, const QWidget* w)
{
    // The page's viewport() is a scroll area, and the viewport() of that is the part of the canvas
    // on view at the moment.
    const QWidget* view = page->viewport()->viewport();
    // The widget's rectangle is moved into the coordinates of the view and has to fit in
    // completely, so a box cut off at the edge counts as not visible.
    return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
}

TEST_F(ParamScreen, EnterAndTabRunDownTheNewValuesOfEveryRowAcrossTheTabs)
{
    frmParam& f = open();
    QStringList expected;
    for (tv::EntryPage* page : f.pages())
        expected += newValuesByRow(page);
    // 54 + 47 + 24 + 18 rows. It is an ASSERT because the positions used below are meaningless if
    // the list has another length.
    ASSERT_EQ(expected.size(), 143);
    // B-8 is followed by B-9 to B-47 and then C-1; C-24 by D-1.
    EXPECT_EQ(expected.mid(54 + 7, 3),
              (QStringList{"txtProFactor", "txtCOLASDC", "txtCOLARSP"}));
    // Positions count from 0, so 54 + 16 is the 17th row of tab 2: the nine names run from B-17 to
    // B-25.
    EXPECT_EQ(expected.mid(54 + 16, 9),
              (QStringList{"txtHighInflation", "txtHRiskAcaPerHrFT", "txtHRiskNonAcaPerHrFT", "txtHRiskEnrCapFT",
                           "txtHRiskAcaPerHrTY", "txtHRiskNonAcaPerHrTY", "txtHRiskEnrCapTY", "txtOtherSELPAs",
                           "txtThreSELPa"}));
    // The last row of tab 2, B-47, followed by the first of tab 3, C-1.
    EXPECT_EQ(expected.mid(54 + 46, 2), (QStringList{"txtDisAdv11andmore", "txtSuppInsFactor6Intensive"}));
    EXPECT_EQ(expected.mid(54 + 47 + 23, 2), (QStringList{"txtROCPEstAdjFActor", "txtAeSdStateProrationFactor"}));

    QStringList visited;
    // Problems are collected during the walk and checked once at the end, so one run names all
    // boxes and pages concerned instead of stopping at the first.
    QStringList outOfView;
    QStringList horizontalBars;
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* focused = QApplication::focusWidget();
        visited << focusedName();
        // Looks for the page the focused box sits on; the visibility checks make sense only there,
        // since the other tabs are not on view.
        for (tv::EntryPage* page : f.pages()) {
            if (!page->isAncestorOf(focused))
                continue;
            // The box and its row's caption, which may wrap onto a second line below the box.
            QWidget* caption = page->control(QStringLiteral("lblFields_") + tv::pairColumn(focused));
            if (!fullyVisible(page, focused) || !caption || !fullyVisible(page, caption))
                outOfView << focused->objectName();
            // The fault: the canvas stood a few pixels wider than the view beside the vertical
            // bar, and every page showed a horizontal bar that scrolled empty space.
            if (page->hScroll()->isVisible() && !horizontalBars.contains(page->objectName()))
                horizontalBars << page->objectName();
        }
        // Enter on odd steps, Tab on even ones: both move on the same way.
        QTest::keyClick(focused, i % 2 ? Qt::Key_Tab : Qt::Key_Return);
        // Lets the change of focus and the scrolling finish before the next step looks at them.
        settle();
    }
    EXPECT_EQ(visited, expected);
    EXPECT_TRUE(outOfView.isEmpty()) << outOfView.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(horizontalBars.isEmpty()) << horizontalBars.join(QLatin1Char(' ')).toStdString();
    // From the last box of the last tab the focus wraps round to the first tab.
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 1);
    EXPECT_EQ(focusedName(), QStringLiteral("txtMealsFactor"));
    // The fault: the view came back only as far as A-1, leaving the column headings above it
    // scrolled out of sight.
    for (const char* heading : {"lblFields(0)", "lblFields(1)"})
        EXPECT_TRUE(fullyVisible(f.ctlParam_11, f.ctlParam_11->control(QLatin1String(heading)))) << heading;
    // Walking through all 143 boxes changes nothing, not even where a box shows a rounded form of
    // what it holds.
    EXPECT_FALSE(f.bChanged);
}

TEST_F(ParamScreen, SavingAnEditOnTab3KeepsWhatTab2sBoxesCannotShow)
{
    // The fault: the text of every New Value box was saved: the whole-number A-17 came back as 1
    // and the one-digit threshold B-25 as what its box could show.
    frmParam& f = open();
    // The keyboard passes through both boxes on its way.
    f.tabStrip()->ShowPage(2);
    settle();
    box("HighInflation")->setFocus(Qt::TabFocusReason);
    settle();
    // Nine steps lead from B-17 to B-26, so the focus enters and leaves HRiskAcaPerHrFT and
    // ThreSELPa on the way. Leaving a box must not replace its stored value with the text it
    // shows.
    for (int i = 0; i < 9; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(focusedName(), QStringLiteral("txtGATEStateWidePerADAAmt"));
    typeInto(QStringLiteral("RestorationFactor"), QStringLiteral("0.75"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("RestorationFactor")).toDouble(), 0.75);
    // This box shows 1, so 0.975 in the database proves that the held value was saved and not the
    // shown one.
    EXPECT_EQ(stored(QStringLiteral("ProrationFactor")).toDouble(), 0.975);
    EXPECT_EQ(stored(QStringLiteral("ThreSELPa")).toDouble(), 75000.0);
    // Expects the frozen row's value because this column is the same in both tables of the sample
    // and nobody has edited it.
    EXPECT_EQ(stored(QStringLiteral("ProFactor")).toDouble(), storedRow(QStringLiteral("ParamActual"), 2003)
                                                                  .value(QStringLiteral("ProFactor"))
                                                                  .toDouble());
    EXPECT_EQ(stored(QStringLiteral("minus100FactorRevLtAdj")).toDouble(), -100.0);
}

TEST_F(ParamScreen, ATypedEditAfterACodeWriteOfTheShownValueMarksTheScreenChanged)
{
    // The fault: a code write that left a box as it was kept the page's loading flag set, and the
    // user's next edit on that page went unnoticed.
    const struct {
        // The first name is the column that code writes with the value it already has, the second
        // the one the user then types into. The middle case uses the same box for both.
        const char* written;
        const char* typed;
    } cases[] = {{"PYRate", "ADAFactorG48Penalty"}, {"HRiskEnrCapTY", "HRiskEnrCapTY"}, {"BTSCola", "UnifHalfCap"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        frmParam& f = open();
        tv::MaskNumBox* written = box(QLatin1String(c.written));
        ASSERT_NE(written, nullptr);
        // Only the page that holds the box is written to, through its setValue, which is the way
        // code fills a box as opposed to typing.
        for (tv::EntryPage* page : f.pages()) {
            if (page->isAncestorOf(written))
                page->setValue(QLatin1String(c.written), written->value());
        }
        settle();
        // Writing the value that is already there must not count as an edit; the typed 4 that
        // follows must.
        EXPECT_FALSE(f.bChanged);
        typeInto(QLatin1String(c.typed), QStringLiteral("4"));
        EXPECT_TRUE(f.bChanged);
    }
}

TEST_F(ParamScreen, EditsOnTabs2And3SaveOnlyTheirColumnsAndRestoreRefillsBothTabs)
{
    QVariantMap before = storedRow(QStringLiteral("Param"), 2003);
    const QVariantMap before2002 = storedRow(QStringLiteral("Param"), 2002);
    const QVariantMap frozen = storedRow(QStringLiteral("ParamActual"), 2003);
    frmParam& f = open();
    const struct {
        const char* column;
        const char* typed;
        // The value expected in the database, which can differ from what is typed: EstAdjFActor
        // has eight decimals and stores 0.987654321 as 0.98765432, while ROCPEstAdjFActor has nine
        // and keeps it all.
        double stored;
    } edits[] = {
        {"FundRateHigh", "2,500.5", 2500.5},                  // B-14
        {"minus100FactorRevLtAdj", "-250", -250},             // B-33
        {"SelpaAB602LowIncidenceRate", "0.25", 0.25},         // B-39
        {"DisAdv11andmore", "1234", 1234},                    // B-47
        {"SuppInsFactor7Intensive", "36", 36},                // C-2
        {"EstAdjFActor", "0.987654321", 0.98765432},          // C-18, eight decimals
        {"ROCPEstAdjFActor", "0.987654321", 0.987654321},     // C-24
    };
    for (const auto& e : edits)
        typeInto(QLatin1String(e.column), QLatin1String(e.typed));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << askedTexts().join('|').toStdString();
    EXPECT_FALSE(f.bChanged);
    // Turns the snapshot into the expected row, so the loop below checks the edited columns and
    // the untouched ones alike.
    for (const auto& e : edits)
        before[QLatin1String(e.column)] = e.stored;
    before[QStringLiteral("InflIncrease")] = 0.0;  // a Null shows 0, and the 0 shown is saved
    const QVariantMap after = storedRow(QStringLiteral("Param"), 2003);
    // Compares as numbers so that a whole number and a fraction type of the same value count as
    // equal. Text that is not a number becomes 0 on both sides.
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_EQ(after.value(it.key()).toDouble(), it.value().toDouble()) << it.key().toStdString();
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2002), before2002);
    EXPECT_EQ(storedRow(QStringLiteral("ParamActual"), 2003), frozen);

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRestore);
    // Unlike the check after the save, this compares the row as it is, Nulls included: a restore
    // copies the frozen row, while a save writes the 0 that a Null shows.
    EXPECT_EQ(storedRow(QStringLiteral("Param"), 2003), frozen);
    // The casts give both pointers the same type, which a braced list in a range-for needs. These
    // are tabs 2 and 3, the ones edited above.
    for (tv::EntryPage* page : {static_cast<tv::EntryPage*>(f.ctlParam_21), static_cast<tv::EntryPage*>(f.ctlParam_41)}) {
        for (QWidget* control : tv::boundControls(page->Controls())) {
            if (tv::pairSide(control) != tv::PairSide::New)
                continue;
            const QString column = tv::pairColumn(control);
            // A Null in the frozen row converts to 0, which is also what the box holds for it.
            EXPECT_EQ(page->value(column), frozen.value(column).toDouble()) << column.toStdString();
        }
    }
    EXPECT_EQ(box("FundRateHigh")->formattedText(), box("FundRateHighActual")->formattedText());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(ParamScreen, MenusButtonsAndHelpAreThoseOfTheParameterScreen)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());

    frmParam& f = open();
    QStringList menus;
    for (QAction* a : f.menuBar->actions())
        menus << a->text();
    EXPECT_EQ(menus, (QStringList{"&File", "&Help"}));
    QStringList fileItems;
    for (QAction* a : f.menuBar->actions().first()->menu()->actions())
        fileItems << (a->isSeparator() ? QStringLiteral("-") : a->text() + QLatin1Char(' ') + a->shortcut().toString());
    EXPECT_EQ(fileItems, (QStringList{"&Save Ctrl+S", "-", "Clos&e Ctrl+E"}));
    QStringList buttons;
    for (QPushButton* b : f.picControl->findChildren<QPushButton*>())
        buttons << b->text();
    // findChildren says nothing about the position on the bar, so the texts are sorted here and
    // the order from left to right is checked by x below.
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (QStringList{"&Cancel", "&Restore", "&Save", "Clos&e"}));
    // The list includes Close itself, and the + 1 lets it pass against its own position; the other
    // three may not stand further right than Close.
    for (QPushButton* b : {f.cmdRecalculate, f.cmdRestore, f.cmdCancel, f.cmdClose})
        EXPECT_LT(b->x(), f.cmdClose->x() + 1) << b->text().toStdString();
    EXPECT_LT(f.cmdRecalculate->x(), f.cmdRestore->x());
    EXPECT_LT(f.cmdRestore->x(), f.cmdCancel->x());

    // F1 opens topic 91 on tab 1; the other tabs, which have no topic of their own, the
    // screen's topic (the fault: F1 did nothing there).
    QTest::keyClick(&f, Qt::Key_F1);
    f.tabStrip()->ShowPage(2);
    settle();
    QTest::keyClick(&f, Qt::Key_F1);
    // Both key presses must have opened something before first() and last() are looked at; with a
    // single entry the two would be the same.
    ASSERT_EQ(help.opened.size(), 2);
    EXPECT_EQ(help.opened.first().toString(), tv::helpContextUrl(tv::kHelpFileMain, 91).toString());
    // Tab 2 is looked up by the keyword frmParam, where tab 1 uses a topic number.
    EXPECT_EQ(help.opened.last().toString(), tv::helpKeywordUrl(tv::kHelpFileMain, QStringLiteral("frmParam")).toString());
}

} // namespace
