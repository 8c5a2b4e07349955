/*
 * Drives the infant funding entry screen as a user would, by keys, clicks and menu items, and then
 * compares what the widgets show with what the database rows hold. The first tests put one page in
 * a window by itself; the others share a fixture whose period 1 starts without saved data while
 * period 2 keeps the sample's rows. There the usual order is to insert rows, call open(), act
 * through the helpers, and read back with stored() and status(). The helpers work on m_current, so
 * open() or a dialog callback has to set it first. Period, year mode and context are globals, so
 * they are set before a screen is built and cleared after it is gone.
 */
#include "../../printing/PrintingTestSupport.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/modValidationCalculation.h"
#include "InfantFundingTestSupport.h"
#include "platform/MaskMemoBox.h"
#include "platform/MaskNumBox.h"
#include "screens/selpa/ctlInfantFunding_1.h"
#include "screens/selpa/ctlInfantFunding_2.h"
#include "screens/selpa/ctlInfantFunding_3.h"
#include "screens/selpa/ctlInfantFunding_4.h"
#include "screens/selpa/frmInfantFunding.h"
#include "screens/selpa/frmInfantFundingPrintChoice.h"
#include "shell/CertKeys.h"
#include "shell/ctlTabCombo.h"
#include "shell/EntryScreens.h"
#include "shell/frmFormNote.h"
#include "shell/PriorYear.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTabBar>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QClipboard>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

using infanttest::kSelpa;
using infanttest::selpaContext;

// Eight of the sixteen number columns are closed to typing: the four allocated counts, the two
// operated SDC counts and the two totals. The other eight, with the recipient list, are the nine
// stops of the page's Tab chain.
TEST(InfantFundingUnitsPage, BoxesStatesListAndTheEndStopGoingBackToTheFirstOpenBox)
{
    ctlInfantFunding_1 page;
    const QStringList columns = ctlInfantFunding_1::numberColumns();
    ASSERT_EQ(columns.size(), 16);
    QStringList shown;
    // The names are gathered in the order of numberColumns(), so the comparison below fixes that
    // order as well as which boxes are closed.
    for (const QString& column : columns)
        if (!page.isFieldEnabled(column))
            shown << column;
    EXPECT_EQ(shown, (QStringList{"InAllocSDC1", "InOpSDC1", "InAllocSDC2", "InOpSDC2", "InAllocRs", "InAllocDIS",
                                  "InAllocTotal", "InOpTotal"}));
    auto* recipient = qobject_cast<QComboBox*>(page.field(QStringLiteral("InPmtType")));
    ASSERT_NE(recipient, nullptr);
    EXPECT_EQ(recipient->count(), 2);
    EXPECT_EQ(recipient->itemText(0), QStringLiteral("SELPA AU"));
    EXPECT_EQ(recipient->itemText(1), QStringLiteral("Districts"));
    // Nothing is chosen beforehand. A save on the screen refuses to write until a recipient is
    // picked, so a preselected item would let a user save without having decided.
    EXPECT_EQ(recipient->currentIndex(), -1);
    EXPECT_EQ(page.field(QStringLiteral("InNSeSDC2"))->toolTip(), QStringLiteral("Special Day Classes 2:"));
    EXPECT_EQ(page.field(QStringLiteral("InOpTotal"))->toolTip(), QStringLiteral("Total:"));
    // One value covers the whole format: -1234.5 must come out with a thousands comma, two
    // decimals, and parentheses in place of the minus sign, after a leading space.
    page.setValue(QStringLiteral("InOpRs"), -1234.5);
    EXPECT_EQ(page.numberBox(QStringLiteral("InOpRs"))->formattedText(), QStringLiteral(" (1,234.50)"));

    // Past the last box the focus comes back to the first open one, and the page raises no OnReachEnd.
    int reachedEnd = 0;
    // Counts the signal during the wrap. It has to stay at zero, since the page moves the focus
    // itself and must not also tell its host that the end was reached.
    QObject::connect(&page, &tv::EntryPage::OnReachEnd, [&] { ++reachedEnd; });
    page.resize(700, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    page.field(QStringLiteral("InDTSClass"))->setFocus();
    settle();
    // The sentinel is the stop behind the last box. Giving it the focus directly stands for
    // tabbing out of InDTSClass without depending on where the recipient list sits in the chain.
    page.exitSentinel()->setFocus();
    settle();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("txtInSeSDC1"));
    EXPECT_EQ(reachedEnd, 0);
}

// The fault: Tab ran across the rows (InSeSDC1, InNSeSDC1, InSeSDC2 ...); the page's chain runs down
// the Severe column, then the Non Severe one.
TEST(InfantFundingUnitsPage, TabRunsDownEachColumnAndComesBackToTheFirstOpenBox)
{
    ctlInfantFunding_1 page;
    page.resize(700, 400);
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    // QApplication::focusWidget() gives null while no window of the program is active, so the page
    // has to be activated before the walk starts.
    page.activateWindow();
    page.focusFirstField();
    settle();
    QStringList visited;
    // The name is noted before Tab is pressed, so ten rounds record the nine stops and then the
    // place the ninth Tab led to. That tenth entry must be txtInSeSDC1 again, which proves the
    // chain closes.
    for (int i = 0; i < 10; ++i) {
        QWidget* now = QApplication::focusWidget();
        ASSERT_NE(now, nullptr);
        visited << now->objectName();
        QTest::keyClick(now, Qt::Key_Tab);
        settle();
    }
    EXPECT_EQ(visited, (QStringList{"txtInSeSDC1", "txtInSeSDC2", "txtInNSeSDC1", "txtInNSeSDC2", "txtInOpRs",
                                    "txtInOpDIS", "txtInDTSCert", "txtInDTSClass", "txtInPmtType", "txtInSeSDC1"}));
}

// The limit governs typing only. A text set by code may be longer and must come back whole; from
// then on the box accepts changes that shorten it and refuses those that lengthen it.
TEST(InfantFundingJustificationPage, TypingStopsAt255ButALongerStoredTextIsKeptAndEnterStartsALine)
{
    ctlInfantFunding_4 page;
    int edits = 0;
    // PropChanged stands for a user's edit. Loading a text with setJustification() must not raise
    // it, or showing a stored row would already look like a change to be saved.
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++edits; });
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QPlainTextEdit* memo = page.txtJustification();
    const QString stored = QString(300, QLatin1Char('x'));
    page.setJustification(stored);
    EXPECT_EQ(edits, 0);
    EXPECT_EQ(page.Justification(), stored);
    memo->setFocus();
    settle();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Y);
    EXPECT_EQ(page.Justification(), stored);  // longer than allowed: the keystroke is refused
    QTest::keyClick(memo, Qt::Key_Backspace);
    EXPECT_EQ(page.Justification().size(), 299);
    // One and not two: the refused Y raised nothing, so the signal came from the Backspace alone.
    // 299 characters is still above the limit, and the deletion is allowed all the same.
    EXPECT_EQ(edits, 1);

    page.setJustification(QString(252, QLatin1Char('a')));
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);  // a line break counts as two: 254
    QTest::keyClick(memo, Qt::Key_B);       // 255
    QTest::keyClick(memo, Qt::Key_C);       // refused
    // The count and the string length differ here: the box counts 252 + 2 + 1 = 255, while the
    // returned text has 254 characters because the break is a single newline in it.
    EXPECT_EQ(page.Justification(), QString(252, QLatin1Char('a')) + QStringLiteral("\nb"));
}

// A paste that would pass 255 characters is cut to what still fits, after its last whole word
// that fits where one does, and the user is told.
TEST(InfantFundingJustificationPage, APasteIsCutToWhatStillFitsAtAWordsEndAndSaysSo)
{
    // Collects the messages the page raises, so that each case below can compare the exact wording
    // and the number of them.
    tvtest::PromptScope prompts;
    ctlInfantFunding_4 page;
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    QPlainTextEdit* memo = page.txtJustification();
    // Leaves room for five characters, or four once a case adds a space behind it.
    const QString a250(250, QLatin1Char('a'));
    // There are two wordings because there are two ways to cut. This one belongs to a cut at the
    // end of a word; the next one to a cut inside a word, or to a paste of which nothing fits.
    const QString atWord = QStringLiteral(
        "The text put into the box is longer than the box takes (255 characters): it was cut after its last whole "
        "word that fits.");
    const QString inWord = QStringLiteral(
        "The text put into the box is longer than the box takes (255 characters): only its first characters that "
        "fit were put in.");
    // Room is 255 less what stays in the box. After 250 letters and a space it is 4: "one two
    // three" offers "one " and only "one" goes in, while "four" fits exactly and ends at a space,
    // so it counts as whole. With room 5 and no word end, "bcdefgh" gives "bcdef". With 252
    // letters, "x" and a break use up the 3 left, yet the text is cut after "x". With 254, a break
    // needs 2 and has 1, so nothing goes in.
    struct Case {
        const char* what;
        QString before;
        // Selected text is given up by the paste, so it adds to the room. 250 letters with 10
        // selected leave 240, which gives 15 of the 20 pasted. A stored text of 300 with 10
        // selected keeps 290, already over the limit, so the paste may only fill the 10 it
        // replaces and the length stays 300.
        int selectFrom;  // -1: the cursor at the end, nothing selected
        int selectTo;
        QString pasted;
        QString after;
        QString told;  // empty: nothing
    } cases[] = {
        {"the words that fit", a250 + QLatin1Char(' '), -1, -1, QStringLiteral("one two three"),
         a250 + QStringLiteral(" one"), atWord},
        {"a word that ends at the limit", a250 + QLatin1Char(' '), -1, -1, QStringLiteral("four five"),
         a250 + QStringLiteral(" four"), atWord},
        {"one word longer than the room", a250, -1, -1, QStringLiteral("bcdefgh"), a250 + QStringLiteral("bcdef"),
         inWord},
        {"a paste that fits", a250, -1, -1, QStringLiteral(" bc"), a250 + QStringLiteral(" bc"), QString()},
        {"a line break counts two", QString(252, QLatin1Char('a')), -1, -1, QStringLiteral("x\r\nyz"),
         QString(252, QLatin1Char('a')) + QStringLiteral("x"), atWord},
        {"a line break that no longer fits", QString(254, QLatin1Char('a')), -1, -1, QStringLiteral("\nz"),
         QString(254, QLatin1Char('a')), inWord},
        {"a full box takes nothing", QString(255, QLatin1Char('a')), -1, -1, QStringLiteral("q"),
         QString(255, QLatin1Char('a')), inWord},
        {"over the selection it replaces", a250, 0, 10, QString(20, QLatin1Char('p')),
         QString(15, QLatin1Char('p')) + QString(240, QLatin1Char('a')), inWord},
        {"a longer stored text takes no more than the selection", QString(300, QLatin1Char('x')), 0, 10,
         QString(20, QLatin1Char('p')), QString(10, QLatin1Char('p')) + QString(290, QLatin1Char('x')), inWord},
    };
    // The cases share one page. Clearing the messages and setting the text at the start of each
    // round makes them independent, so they can be reordered or extended freely.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        prompts->asked.clear();
        page.setJustification(c.before);
        memo->setFocus();
        settle();
        QTextCursor cursor = memo->textCursor();
        if (c.selectFrom < 0) {
            cursor.movePosition(QTextCursor::End);
        } else {
            cursor.setPosition(c.selectFrom);
            // The first setPosition() moves cursor and anchor together; KeepAnchor then moves only
            // the cursor, which leaves the characters from selectFrom up to selectTo selected.
            cursor.setPosition(c.selectTo, QTextCursor::KeepAnchor);
        }
        memo->setTextCursor(cursor);
        // The text goes through the real clipboard and the box's own paste(), so the cut is tested
        // on the route a user's paste takes and not by calling a page method.
        QApplication::clipboard()->setText(c.pasted);
        memo->paste();
        settle();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(page.Justification().toStdString(), c.after.toStdString());
        QStringList told;
        for (const auto& a : prompts->asked)
            told << a.text;
        // The whole list is compared: a cut must be reported exactly once, and a paste that fits
        // must say nothing.
        EXPECT_EQ(told, c.told.isEmpty() ? QStringList() : QStringList{c.told});
    }
}

// Common ground for the screen tests: a test database, a recorder that answers prompts, guards
// around global state, and helpers that act like a user. A test that needs a saved period 1 has to
// insert the row itself or save through the screen.
class InfantFundingScreen : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration. The screen is declared last, so it
    // goes before the database, the prompt recorder and the guards it works with.
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        // Globals outlive a test, so they get known values here instead of whatever the previous
        // test left.
        gPriorYearMode = false;
        gPeriodSetting = QStringLiteral("2");
        // P-1 of the sample unit is not saved yet.
        for (const char* table : {"InfantFunding", "InfantFundingAllocation", "InfantFundingTransfer"})
            db.connection().execute(QStringLiteral("DELETE FROM %1 WHERE PERIOD_ID = 1").arg(QLatin1String(table)));
    }

    void TearDown() override
    {
        // A failed comparison often has its cause in a message nobody looked at, such as a refused
        // save. On failure the texts still in the recorder are added to the report; those cleared
        // during the test are gone.
        if (HasFailure())
            for (const auto& a : prompts.prompts().asked)
                ADD_FAILURE() << "asked: " << a.text.toStdString();
        // The screen goes first, while the globals still hold the values it was opened with.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Builds and activates a fresh screen for the given period. The reference stays good only
    // until the next call, because that call destroys the earlier screen; a test that opens twice
    // must use the new reference or m_form afterwards.
    frmInfantFunding& open(int period = 1)
    {
        m_form.reset();
        // The period's status and the global context have to be in place before the constructor
        // runs, since the screen is built from that context.
        ComponentStatus(2003, period);
        gGlobalParam = selpaContext(period);
        m_form = std::make_unique<frmInfantFunding>(gGlobalParam);
        m_current = m_form.get();
        m_form->show();
        m_form->activateWindow();
        // An EXPECT, because the ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }

    // Goes through m_current and not m_form, so the helpers also work on a screen that was opened
    // by its catalogue name.
    ctlInfantFunding_1* units() { return m_current->ctlInfantFunding_11; }

    void click(QPushButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    void type(const QString& column, const QString& text)
    {
        // The box is focused, retyped and left with Tab, so the entry passes through the same key
        // and focus events as a user's. Writing with setValue() would not count as an edit and
        // would leave bChanged alone.
        tv::MaskNumBox* b = units()->numberBox(column);
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    // Chooses the payment recipient with the keyboard (0 "SELPA AU", 1 "Districts").
    void chooseRecipient(int index)
    {
        auto* list = qobject_cast<QComboBox*>(units()->field(QStringLiteral("InPmtType")));
        list->setFocus();
        settle();
        // Down moves one item at a time: from nothing chosen (-1), index 0 takes one press and
        // index 1 takes two. It only moves downwards, so a list already at or past the index is
        // left as it is. The index must exist in the list, as the loop ends only when it is
        // reached.
        while (list->currentIndex() < index)
            QTest::keyClick(list, Qt::Key_Down);
        settle();
    }

    void typeJustification(const QString& text)
    {
        // Turns to page 4 itself, so the caller stays on that page afterwards and a following
        // click on Save runs from there. The old text is selected first, so the typing replaces
        // it.
        m_current->ctlTabCombo1->ShowPage(4);
        settle();
        QPlainTextEdit* memo = m_current->ctlInfantFunding_44->txtJustification();
        memo->setFocus();
        memo->selectAll();
        QTest::keyClicks(memo, text);
        settle();
    }

    QVariant stored(const QString& column, int period = 1, int district = kSelpa)
    {
        // A column name cannot be a bound parameter, so it is put into the SQL text, while period
        // and district are bound. The raw QVariant is returned so that callers can tell a Null
        // from an empty text or a zero.
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM InfantFunding WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?")
                                          .arg(column),
                                      {period, district});
    }

    QVariant status(const char* column, int period = 1, int formNo = 102)
    {
        // Reads the sample unit's own row. The form number is a parameter so that a test can also
        // show that another form's status was left alone.
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? "
                                                     "AND SCHOOL_ID = 0 AND FORM_NO = ?")
                                          .arg(QLatin1String(column)),
                                      {period, kSelpa, formNo});
    }

    int count(const char* table, int period = 1)
    {
        // Counts the sample unit's rows only; rows of other districts in the same period do not
        // show up here.
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = ?")
                        .arg(QLatin1String(table)),
                    {period, kSelpa})
            .toInt();
    }

    // Every row of the three tables, the status rows and the notes, to show what a command left.
    QString snapshot()
    {
        // Flattens the tables into one string, so a single comparison before and after shows that
        // nothing at all was written. Take the first one after any setup rows and triggers. A Null
        // and an empty text look the same in it, so a test that cares about that difference has to
        // ask stored().
        QStringList out;
        for (const char* sql :
             {"SELECT * FROM InfantFunding ORDER BY 1, 2, 3, 4, 5", "SELECT * FROM InfantFundingAllocation ORDER BY 1, 2, 3, 4, 5, 6",
              "SELECT * FROM InfantFundingTransfer ORDER BY 1, 2, 3, 4, 5, 6, 7, 9",
              "SELECT * FROM LEA_FORMS_STATUS ORDER BY 1, 2, 3, 4, 5, 6", "SELECT * FROM VELK_FORM_NOTES"}) {
            tv::Recordset rs = db.connection().query(QLatin1String(sql));
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList row;
                for (int i = 0; i < rs.fieldCount(); ++i)
                    row << rs.value(i).toString();
                out << row.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }

    // Two allocation rows and one transfer row of P-1, as the other pages would have saved them.
    void addFixtureRows()
    {
        // Gives the other two tables something for the certificate, the record count and the
        // deletes to work on. The keys are set outright, 72621 and 72641 here and 777 on the
        // transfer row, because these rows do not pass through a save.
        for (int district : {72610, 72630})
            db.connection().execute("INSERT INTO InfantFundingAllocation (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                    "SCHOOL_DISTRICT_ID, SCHOOL_ID, SelpaAUDist, SelpaAUDistSchoolId, P1AllocSDC1Se, "
                                    "CERT_KEY) VALUES (2003, 1, 57, 57500, 0, ?, 0, 1.5, ?)",
                                    {district, district + 11});
        db.connection().execute("INSERT INTO InfantFundingTransfer (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, TrType, SelpaAU, SelpaAuSchoolId, SelpaDist, "
                                "SelpaDistSchoolId, TrSDC1, CERT_KEY) VALUES (2003, 1, 57, 57500, 0, 2, 7, 0, 61234, 0, "
                                "1, 777)");
    }

    void addCheckedStatus(int period, int formNo = 102, int district = kSelpa)
    {
        // Writes a status row that looks checked: 3 records, 2 errors, 1 warning and a check date.
        // None of these is zero or Null, so a test can tell a cleared row from an untouched one.
        // OR REPLACE lets it take the place of a row already there under the same key.
        db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, "
                                "LAST_EDIT_CHECK_DATE, LAST_MODIFIED_DATE, PY_FORMS_CORRECTED, PY_REASON_CODE) "
                                "VALUES (2003, ?, 57, ?, 0, ?, 3, 2, 1, '2003-12-01T08:00:00', '2003-12-01T08:00:00', "
                                "'No', 0)",
                                {period, district, formNo});
    }

    // Searches everything asked since the list was last cleared. Opening an unsaved period asks
    // something by itself, so tests clear the list just before the step they want to judge.
    bool wasAsked(const QString& part) { return prompts.prompts().wasAsked(part); }

    // The only P-1 row: saved, its operated counts equal to the allocated ones but for A-3.
    void seedRowDifferingInA3(const QVariant& justification)
    {
        // The old row is removed first, so a loop can seed again for each case. Allocated is 8, 4,
        // 3, 4.25 and operated is 8, 4, 1, 4.25: only the Rs pair differs, so typing 3 into InOpRs
        // makes all pairs equal and any other number keeps them different.
        db.connection().execute("DELETE FROM InfantFunding WHERE PERIOD_ID = 1");
        db.connection().execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, InAllocSDC1, InAllocSDC2, InAllocRs, InAllocDIS, InOpSDC1, InOpSDC2, InOpRs, "
                                "InOpDIS, InPmtType, Justification) VALUES (2003, 1, 57, 57500, 0, 8, 4, 3, 4.25, 8, 4, "
                                "1, 4.25, 'SELPA AU', ?)",
                                {justification});
    }

    // Owns the screen made by open(); it stays empty in the test that goes through the catalogue.
    std::unique_ptr<frmInfantFunding> m_form;
    frmInfantFunding* m_current = nullptr;  // the screen the helpers work on
};

TEST_F(InfantFundingScreen, CaptionTabsHelpTopicsAndBar)
{
    frmInfantFunding& f = open(2);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Infant Funding \\ FY 2003-04 \\ P-2 \\ Tallyvane Sample \\ "
                                              "Tallyvane Sample SELPA"));
    ASSERT_EQ(f.ctlTabCombo1->PageCount(), 4);
    const char* const names[] = {"ctlInfantFunding_11", "ctlInfantFunding_22", "ctlInfantFunding_33",
                                 "ctlInfantFunding_44"};
    const char* const tabs[] = {"Infant Funding", "Allocation", "Transfer", "Programmatic Justification"};
    // The three arrays run in parallel, in tab order. The help topics do not rise with the tab
    // number, so a new page needs its entry at the same place in each.
    const int topics[] = {140, 139, 143, 141};
    for (int i = 0; i < 4; ++i) {
        // PageName() counts from 1, while tabText() and the declaration's page list count from 0.
        EXPECT_EQ(f.ctlTabCombo1->PageName(i + 1), QLatin1String(names[i]));
        EXPECT_EQ(f.ctlTabCombo1->tabCtl()->tabText(i), QLatin1String(tabs[i]));
        EXPECT_EQ(f.declaration().pages.at(i).helpContext, topics[i]);
    }
    // The transfer page takes nothing until a type is chosen; the justification page only while needed.
    EXPECT_TRUE(f.ctlInfantFunding_22->isEnabled());
    EXPECT_FALSE(f.ctlInfantFunding_33->isEnabled());
    EXPECT_TRUE(f.ctlInfantFunding_44->isEnabled());
    QStringList bar;
    for (QPushButton* b : {f.cmdRecalculate, f.cmdEditCheck, f.cmdDelete, f.cmdCancel, f.cmdClose})
        bar << b->text();
    EXPECT_EQ(bar, (QStringList{"&Save", "Chec&k/Save", "&Delete", "&Cancel", "Clos&e"}));
    EXPECT_LT(f.cmdRecalculate->x(), f.cmdEditCheck->x());
}

// Sums of the sample's 2003 parameter rows of region 57: 8, 4, 3 and 4.25 (one DIS is Null).
TEST_F(InfantFundingScreen, AnUnsavedPeriodShowsTheUnitsAvailableWithTheStripLocked)
{
    frmInfantFunding& f = open(1);
    EXPECT_TRUE(wasAsked(QStringLiteral("Infant Funding data must be saved before data entry into other tabs are allowed")));
    EXPECT_EQ(units()->value(QStringLiteral("InAllocSDC1")), 8.0);
    EXPECT_EQ(units()->value(QStringLiteral("InAllocSDC2")), 4.0);
    EXPECT_EQ(units()->value(QStringLiteral("InAllocRs")), 3.0);
    EXPECT_EQ(units()->value(QStringLiteral("InAllocDIS")), 4.25);
    // The total is 8 + 4 + 3 + 4.25 = 19.25.
    EXPECT_EQ(units()->value(QStringLiteral("InAllocTotal")), 19.25);
    // The screen filled these boxes itself. That must not count as an edit, or closing an
    // untouched screen would ask to save.
    EXPECT_FALSE(f.bChanged);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_FALSE(f.ctlInfantFunding_44->isEnabled());
    // A saved period opens with its stored values and the strip free.
    prompts.prompts().asked.clear();
    // The first screen is destroyed here and f with it, so the checks from here on go through
    // m_form.
    open(2);
    EXPECT_FALSE(wasAsked(QStringLiteral("must be saved")));
    EXPECT_EQ(units()->value(QStringLiteral("InAllocSDC1")), 3.0);
    EXPECT_TRUE(m_form->ctlTabCombo1->tabCtl()->isEnabled());
}

TEST_F(InfantFundingScreen, WithoutItsOwnParameterRowTheFieldsStayBlankAndAnEmptyRegionGivesZero)
{
    // No parameter rows belong to region 9901, so each sum runs over nothing and shows 0.00. The
    // unit still has its own parameter row at this point.
    db.connection().execute("UPDATE qor_leas SET SELPA_DISTRICTREGION = '9901' WHERE SCHOOL_DISTRICT_ID = 57500");
    open(1);
    for (const char* column : {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "InAllocTotal"})
        EXPECT_EQ(units()->fieldText(QLatin1String(column)).trimmed(), QStringLiteral("0.00")) << column;
    // Now the unit's own row is missing too. The boxes must then be blank and not 0.00: blank says
    // there is no figure to show, zero says the figure is nothing.
    db.connection().execute("DELETE FROM LeaSelpaParams WHERE SCHOOL_DISTRICT_ID = 57500");
    open(1);
    for (const char* column : {"InAllocSDC1", "InAllocSDC2", "InAllocRs", "InAllocDIS", "InAllocTotal"}) {
        EXPECT_TRUE(units()->fieldText(QLatin1String(column)).trimmed().isEmpty()) << column;
        EXPECT_TRUE(units()->numberBox(QLatin1String(column))->formattedText().trimmed().isEmpty()) << column;
    }
}

TEST_F(InfantFundingScreen, ASaveWithoutRecipientWritesNothing)
{
    frmInfantFunding& f = open(1);
    // Taken after the screen is open, so that anything opening it may have written is not blamed
    // on the refused save.
    const QString before = snapshot();
    type(QStringLiteral("InOpRs"), QStringLiteral("2"));
    EXPECT_TRUE(f.bChanged);
    prompts.prompts().asked.clear();
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("Please select the payment recipient")));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(f.bChanged);
    // The refusal must leave the typed figure in place, so the user can choose a recipient and
    // save again without retyping.
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), 2.0);
}

TEST_F(InfantFundingScreen, SaveStoresTheFiguresTotalsKeysAndACertificateOverTheThreeTables)
{
    // Rows go in before the screen opens: the other tables' rows for the certificate and the
    // count, the checks of periods 2 and 3 that the save must clear, and two status rows, one of
    // another form and one of another LEA, that it must not touch.
    addFixtureRows();
    addCheckedStatus(2);
    addCheckedStatus(3);
    addCheckedStatus(2, 21);           // another form
    addCheckedStatus(2, 102, 72630);   // another LEA
    frmInfantFunding& f = open(1);
    type(QStringLiteral("InOpRs"), QStringLiteral("1,234.50"));
    type(QStringLiteral("InOpDIS"), QStringLiteral("-2"));
    type(QStringLiteral("InSeSDC1"), QStringLiteral("1.25"));
    chooseRecipient(1);
    // Unsaved edits lock the tab strip, so a user cannot wander to another page with this one half
    // entered. The save below frees it.
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    click(f.cmdRecalculate);

    EXPECT_EQ(stored(QStringLiteral("InOpRs")).toDouble(), 1234.5);
    EXPECT_EQ(stored(QStringLiteral("InOpDIS")).toDouble(), -2.0);
    EXPECT_EQ(stored(QStringLiteral("InSeSDC1")).toDouble(), 1.25);
    EXPECT_EQ(stored(QStringLiteral("InAllocSDC1")).toDouble(), 8.0);
    EXPECT_EQ(stored(QStringLiteral("InAllocTotal")).toDouble(), 19.25);
    // 1234.5 + (-2) = 1232.5. The 1.25 typed into InSeSDC1 is stored but takes no part in the
    // operated total.
    EXPECT_EQ(stored(QStringLiteral("InOpTotal")).toDouble(), 1232.5);
    EXPECT_EQ(stored(QStringLiteral("InPmtType")).toString(), QStringLiteral("Districts"));
    EXPECT_EQ(units()->value(QStringLiteral("InOpTotal")), 1232.5);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());

    // The row's key is its own text's, and the certificate covers the three tables' rows.
    tv::Recordset row = db.connection().query(
        QStringLiteral("SELECT * FROM InfantFunding WHERE PERIOD_ID = 1 AND SCHOOL_DISTRICT_ID = 57500"));
    // The stored key is kept aside because the next call works the key out anew into the same row.
    // Equal values show that the key was computed from the figures as they were finally stored,
    // totals included.
    const QVariant key = row.value(QStringLiteral("CERT_KEY"));
    SetCertKeysInRs(QStringLiteral("InfantFunding"), row, true);
    EXPECT_EQ(row.value(QStringLiteral("CERT_KEY")).toInt(), key.toInt());
    clsGlobalParam c = selpaContext(1);
    // Worked out while all three tables still have their rows. The status row has to carry the
    // same number, so a later change in any of those rows can be noticed by computing it again.
    const qint32 certificate = frmInfantFunding::groupCertificate(c);
    EXPECT_NE(certificate, 0);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), certificate);
    // Without the transfer row the certificate differs: it is part of the number.
    db.connection().execute("DELETE FROM InfantFundingTransfer WHERE PERIOD_ID = 1");
    EXPECT_NE(frmInfantFunding::groupCertificate(c), certificate);
    // One units row, two allocation rows and one transfer row make 4. The transfer row was deleted
    // just above directly in the table, which leaves the status row as the save wrote it.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 4);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());

    // The later periods' checks of this form are cleared, nothing else.
    for (int period : {2, 3}) {
        EXPECT_EQ(status("NUM_ERROR", period).toInt(), 0) << period;
        EXPECT_EQ(status("NUM_WARNING", period).toInt(), 0) << period;
        EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", period).isNull()) << period;
        // The record count of 3 stays: the later periods' data did not change, only the standing
        // of their check.
        EXPECT_EQ(status("NUM_RECORD", period).toInt(), 3) << period;
    }
    EXPECT_EQ(status("NUM_ERROR", 2, 21).toInt(), 2);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT NUM_ERROR FROM LEA_FORMS_STATUS WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72630 "
                          "AND FORM_NO = 102")
                  .toInt(),
              2);
}

TEST_F(InfantFundingScreen, ASaveInP2ClearsOnlyTheAnnualCheck)
{
    addCheckedStatus(1);
    addCheckedStatus(3);
    frmInfantFunding& f = open(2);
    type(QStringLiteral("InOpRs"), QStringLiteral("1.5"));
    click(f.cmdRecalculate);
    // Clearing runs forward only. Period 1 comes before the saved one and keeps its 2 errors,
    // while period 3 loses its check.
    EXPECT_EQ(status("NUM_ERROR", 1).toInt(), 2);
    EXPECT_EQ(status("NUM_ERROR", 3).toInt(), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 3).isNull());
}

// The sample's unit allocates 8, 4, 3, 4.25 in P-1; the operated counts decide whether a
// justification is needed.
TEST_F(InfantFundingScreen, TheJustificationRule)
{
    struct Case {
        const char* name;
        const char* sdc1Operated;  // typed in place of the shown InOpSDC1: it is display-only, so set in the row
        const char* rsOperated;
        const char* justification;  // stored before the save; null: Null
        bool fromTab4;
        bool reminder;
        QVariant storedAfter;
        bool tab4Enabled;
    };
    // Allocated Rs is 3, so operated 2 calls for a text and operated 3 does not. Spaces count as
    // no text, but they are stored as typed. The reminder comes on a save from tab 1 and not from
    // tab 4, where the user already is. When the pairs become equal, a text is emptied and the
    // page closes, while a Null stays Null.
    const Case cases[] = {
        {"differing pair, blank text, tab 1", nullptr, "2", "   ", false, true, QStringLiteral("   "), true},
        {"differing pair, blank text, tab 4", nullptr, "2", "   ", true, false, QStringLiteral("   "), true},
        {"differing pair with a text", nullptr, "2", "Moved units", false, false, QStringLiteral("Moved units"), true},
        {"equal pairs empty a text", nullptr, "3", "Moved units", false, false, QString(), false},
        {"equal pairs leave a Null", nullptr, "3", nullptr, false, false, QVariant(), false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        seedRowDifferingInA3(k.justification ? QVariant(QLatin1String(k.justification)) : QVariant());
        frmInfantFunding& f = open(1);
        EXPECT_TRUE(f.bJustificationEnabled);
        type(QStringLiteral("InOpRs"), QLatin1String(k.rsOperated));
        if (k.fromTab4) {
            // This first save raises the reminder itself, as it runs from tab 1. The list is
            // cleared after it, so only the save made from tab 4 is judged.
            click(f.cmdRecalculate);  // saved from tab 1 first, so the strip is free
            f.ctlTabCombo1->ShowPage(4);
            settle();
            prompts.prompts().asked.clear();
            QPlainTextEdit* memo = f.ctlInfantFunding_44->txtJustification();
            memo->setFocus();
            settle();
            QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            // A space typed and taken away again leaves the text as it was but passes through the
            // memo as editing, so the second save starts from the justification page with work of
            // its own.
            QTest::keyClick(memo, Qt::Key_Space);
            QTest::keyClick(memo, Qt::Key_Backspace);
            settle();
        } else {
            prompts.prompts().asked.clear();
        }
        click(f.cmdRecalculate);
        EXPECT_EQ(wasAsked(QStringLiteral("Please complete the programmatic justification")), k.reminder);
        const QVariant after = stored(QStringLiteral("Justification"));
        // Null and empty text are told apart here and compared as text on the next line. In Qt 6 a
        // QVariant holding a null QString is not itself null, so the fourth case expects an empty
        // text and the last one a real Null.
        EXPECT_EQ(after.isNull(), k.storedAfter.isNull());
        EXPECT_EQ(after.toString(), k.storedAfter.toString());
        EXPECT_EQ(f.bJustificationEnabled, k.tab4Enabled);
        EXPECT_EQ(f.ctlInfantFunding_44->isEnabled(), k.tab4Enabled);
        f.ctlTabCombo1->ShowPage(4);
        settle();
        // With the justification page closed, its Save and Delete are closed as well, so the first
        // bar offers no command that would act on a disabled page.
        EXPECT_EQ(f.cmdRecalculate->isEnabled(), k.tab4Enabled);
        EXPECT_EQ(f.cmdDelete->isEnabled(), k.tab4Enabled);
        // Leaves tab 1 in front before the next case replaces the screen.
        f.ctlTabCombo1->ShowPage(1);
        settle();
    }
}

// Before, a page picked from the strip's list left the screen working as on the tab last chosen:
// from the Allocation tab, the justification page picked in the list took a typed text, and
// File > Save ran the allocation's save, said nothing and stored no justification.
TEST_F(InfantFundingScreen, APagePickedFromTheStripsListIsThePageTheCommandsWorkOn)
{
    frmInfantFunding& f = open(2);
    ASSERT_TRUE(f.bJustificationEnabled);
    QTabBar* tabs = f.ctlTabCombo1->tabCtl();
    // Index 1 is the second tab, Allocation. Starting from there matters: it uses the other
    // command bar, so the switch made through the list has to change both the page and the bar.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    settle();
    ASSERT_TRUE(f.picFormheader2->isVisible());
    QTest::mouseClick(f.ctlTabCombo1->cmdCombo(), Qt::LeftButton);
    settle();
    QComboBox* list = f.ctlTabCombo1->cboCtl();
    ASSERT_TRUE(list->isVisible());
    list->setFocus();
    // The second condition stops the walk at the last item, so a renamed page makes the check
    // below fail instead of looping for good.
    while (list->currentText() != QLatin1String("Programmatic Justification") && list->currentIndex() < list->count() - 1)
        QTest::keyClick(list, Qt::Key_Down);
    settle();
    ASSERT_TRUE(f.ctlInfantFunding_44->isVisible());
    // The host's bar is the page's, as a click on its tab gives it.
    EXPECT_TRUE(f.picFormheader->isVisible());
    EXPECT_FALSE(f.picFormheader2->isVisible());
    QPlainTextEdit* memo = f.ctlInfantFunding_44->txtJustification();
    memo->setFocus();
    memo->selectAll();
    QTest::keyClicks(memo, QStringLiteral("Units moved north"));
    settle();
    // Saves from the menu and not with a button, because the menu item has no bar of its own and
    // must find the current page by itself.
    f.mnuFile_Save->trigger();
    settle();
    EXPECT_EQ(stored(QStringLiteral("Justification"), 2).toString(), QStringLiteral("Units moved north"));
    EXPECT_FALSE(f.bChanged);
}

TEST_F(InfantFundingScreen, CheckSaveWritesTheCheckDateAndCounts)
{
    frmInfantFunding& f = open(1);
    // InOpDIS is the only operated count entered, so the operated total is -2 as well and the
    // check finds two errors. InOpRs stays empty against 3 allocated, which on a plain Save from
    // this tab would bring the justification reminder.
    type(QStringLiteral("InOpDIS"), QStringLiteral("-2"));
    chooseRecipient(0);
    click(f.cmdEditCheck);
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    // The negative A-4 operated and its total A-5.
    EXPECT_EQ(status("NUM_ERROR").toInt(), 2);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 1);
    EXPECT_EQ(stored(QStringLiteral("InPmtType")).toString(), QStringLiteral("SELPA AU"));
    // Check/Save asks for no justification.
    EXPECT_FALSE(wasAsked(QStringLiteral("Please complete the programmatic justification")));
}

// Before: a missing edit-check component still had the status row record the form as checked.
TEST_F(InfantFundingScreen, AMissingEditCheckComponentNeverMarksTheFormChecked)
{
    frmInfantFunding& f = open(1);
    // Set once the screen is open, so that only the creation of the check object fails. The save
    // that comes before the check still has to go through: the row holds 3 and the modified date
    // is set, but no check date is.
    gValidateClassName = QStringLiteral("Missing.clsValidate");
    type(QStringLiteral("InOpRs"), QStringLiteral("3"));
    chooseRecipient(0);
    click(f.cmdEditCheck);
    EXPECT_TRUE(wasAsked(QStringLiteral("Cannot create validation object")));
    EXPECT_EQ(stored(QStringLiteral("InOpRs")).toDouble(), 3.0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").isNull());
}

// Before: a refused write was passed over and the status row claimed the save.
TEST_F(InfantFundingScreen, ARefusedWriteRollsBackTablesAndStatusAndKeepsTheEdits)
{
    addCheckedStatus(3);
    // The trigger refuses updates and fires per row, while period 1 has no row yet, so the save
    // must have inserted one before it is stopped. ABORT undoes only the failing statement, which
    // leaves it to the screen to roll back the rest; the snapshot shows whether the insert and the
    // status row are gone.
    db.connection().execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON InfantFunding "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    const QString before = snapshot();
    frmInfantFunding& f = open(1);
    type(QStringLiteral("InOpRs"), QStringLiteral("2.5"));
    chooseRecipient(1);
    // Answers the failure message with Cancel, so the save is given up and not tried again against
    // a trigger that would refuse it each time.
    prompts.prompts().setDefault(tv::PromptButton::Cancel);
    click(f.cmdRecalculate);
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), 2.5);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
}

// Before: on tabs 2 to 4 the screen closed whatever the save at closing returned.
TEST_F(InfantFundingScreen, AFailedSaveAtCloseOnTheJustificationPageKeepsTheScreenOpen)
{
    // Allocated 3 against operated 1 keeps the justification page open to typing. The row is
    // inserted directly, so its Justification starts as Null.
    db.connection().execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, InAllocRs, InOpRs, InPmtType) VALUES (2003, 1, 57, 57500, 0, 3, 1, 'SELPA AU')");
    frmInfantFunding& f = open(1);
    typeJustification(QStringLiteral("Units moved"));
    EXPECT_TRUE(f.bChanged);
    // Added only after opening and typing, so the first write it can refuse is the one made at
    // closing.
    db.connection().execute("CREATE TRIGGER refuse_update BEFORE UPDATE ON InfantFunding "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    // Answers are used in the order they are queued, so the question about saving has to come
    // before the failure. Swapped, the close would be cancelled before any save was tried.
    prompts.prompts().queue(tv::PromptButton::Yes);     // save the data?
    prompts.prompts().queue(tv::PromptButton::Cancel);  // the failure: no retry
    click(f.cmdClose);
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.ctlInfantFunding_44->Justification(), QStringLiteral("Units moved"));
    EXPECT_TRUE(stored(QStringLiteral("Justification")).isNull());
}

TEST_F(InfantFundingScreen, DeleteOnTheJustificationPageEmptiesOnlyTheJustification)
{
    addFixtureRows();
    db.connection().execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, InAllocRs, InOpRs, InPmtType, Justification) VALUES (2003, 1, 57, 57500, 0, 3, "
                            "1, 'SELPA AU', 'Units moved')");
    addCheckedStatus(1);
    frmInfantFunding& f = open(1);
    f.ctlTabCombo1->ShowPage(4);
    settle();
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?")));
    EXPECT_EQ(stored(QStringLiteral("Justification")).toString(), QString());
    // Tells an emptied text from a Null: Delete must write an empty text here, not take the value
    // away.
    EXPECT_FALSE(stored(QStringLiteral("Justification")).isNull());
    EXPECT_TRUE(f.ctlInfantFunding_44->Justification().isEmpty());
    EXPECT_EQ(count("InfantFundingAllocation"), 2);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);  // the count stays
    // The stored check is kept as well: its errors and its date are those set up above, and only
    // the certificate is worked out again for the changed row.
    EXPECT_EQ(status("NUM_ERROR").toInt(), 2);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE").toString().startsWith(QStringLiteral("2003-12-01T08:00:00")));
    clsGlobalParam c = selpaContext(1);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toInt(), frmInfantFunding::groupCertificate(c));

    // Blank now: nothing to delete.
    prompts.prompts().asked.clear();
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Nothing to delete")));
}

// The fault: the save's own rule and Delete stored an emptied justification as the empty text (Print
// said "No records to print"), a box the user emptied as Null (Print gave the form with an empty
// body, and Delete asked to delete it).
TEST_F(InfantFundingScreen, AnEmptiedJustificationIsStoredAndPrintedOneWayWhicheverWayItWasEmptied)
{
    // Three routes to an empty justification: a save that finds the counts equal, the Delete
    // button, and the user clearing the box before a save. All must leave the same value, since
    // Print and Delete decide by it whether there is anything to work on.
    enum class Way { SaveRule, Delete, Erased };
    const struct {
        const char* name;
        Way way;
    } ways[] = {{"the save's rule", Way::SaveRule}, {"Delete", Way::Delete}, {"erased and saved", Way::Erased}};
    tvtest::PdfPrinterScope printer;
    for (const auto& w : ways) {
        SCOPED_TRACE(w.name);
        seedRowDifferingInA3(QStringLiteral("Units moved"));
        frmInfantFunding& f = open(1);
        switch (w.way) {
        case Way::SaveRule:
            // 3 matches the allocated count, so no justification is needed any more and the save
            // empties the text by its own rule.
            type(QStringLiteral("InOpRs"), QStringLiteral("3"));
            click(f.cmdRecalculate);
            break;
        case Way::Delete:
            f.ctlTabCombo1->ShowPage(4);
            settle();
            prompts.prompts().queue(tv::PromptButton::Yes);
            click(f.cmdDelete);
            break;
        case Way::Erased: {
            f.ctlTabCombo1->ShowPage(4);
            settle();
            QPlainTextEdit* memo = f.ctlInfantFunding_44->txtJustification();
            memo->setFocus();
            settle();
            QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(memo, Qt::Key_Delete);
            settle();
            // The counts still read 1 against 3, so the page stays open and this save stores what
            // is in the box, which is nothing.
            click(f.cmdRecalculate);
            break;
        }
        }
        EXPECT_FALSE(f.bChanged);
        const QVariant after = stored(QStringLiteral("Justification"));
        EXPECT_FALSE(after.isNull());
        EXPECT_EQ(after.toString(), QString());

        prompts.prompts().asked.clear();
        // Collects reports started while it is in scope, so it has to exist before Print is
        // triggered.
        tvtest::CapturedReports captured;
        // The print choice is a modal dialog and trigger() returns only after it has closed, so
        // the steps inside it are queued beforehand. Any other dialog is dismissed, and the
        // missing message then makes the test fail.
        prompts.prompts().queueDialog([](QDialog& dialog) {
            auto* choice = qobject_cast<frmInfantFundingPrintChoice*>(&dialog);
            if (!choice)
                return int(QDialog::Rejected);
            choice->optJustification->setChecked(true);
            choice->cmdView->click();
            settle();
            return int(QDialog::Rejected);
        });
        f.mnuFile_Print->trigger();
        settle();
        EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
        EXPECT_TRUE(captured.runs.empty());
        // And Delete finds nothing to delete.
        if (f.ctlInfantFunding_44->isEnabled()) {
            // Reached by the two routes that leave the counts at 1 and 3. After the save's rule
            // the counts agree and the page is closed, so there is no Delete to press on it.
            f.ctlTabCombo1->ShowPage(4);
            settle();
            prompts.prompts().asked.clear();
            click(f.cmdDelete);
            EXPECT_TRUE(wasAsked(QStringLiteral("Nothing to delete")));
        }
        f.ctlTabCombo1->ShowPage(1);
        settle();
    }
}

TEST_F(InfantFundingScreen, TheFullDeleteTouchesOnlyThisUnitYearAndPeriod)
{
    addFixtureRows();
    // Two rows that differ only in the district. The one of 72630 has to survive, which shows that
    // the delete is limited to the unit and not just to year and period.
    db.connection().execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, InAllocRs, InOpRs, InPmtType) VALUES (2003, 1, 57, 57500, 0, 3, 1, 'SELPA AU'), "
                            "(2003, 1, 57, 72630, 0, 1, 1, 'SELPA AU')");
    addCheckedStatus(1);
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, 1, 57, 57500, 0, 'InfantFunding', 'a note')");
    // Counted before the delete, so the comparison does not depend on how many rows the sample has
    // in period 2.
    const int otherPeriods = count("InfantFundingAllocation", 2) + count("InfantFundingTransfer", 2);
    frmInfantFunding& f = open(1);
    prompts.prompts().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("This will delete all other infant funding data, if available.")));
    EXPECT_EQ(count("InfantFunding"), 0);
    EXPECT_EQ(count("InfantFundingAllocation"), 0);
    EXPECT_EQ(count("InfantFundingTransfer"), 0);
    EXPECT_EQ(count("InfantFundingAllocation", 2) + count("InfantFundingTransfer", 2), otherPeriods);
    EXPECT_EQ(count("InfantFunding", 2), 1);
    EXPECT_EQ(stored(QStringLiteral("InOpRs"), 1, 72630).toDouble(), 1.0);
    EXPECT_TRUE(status("NUM_RECORD").isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER").isNull());
    EXPECT_EQ(status("NUM_RECORD", 3).toInt(), 5);
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE School_District_ID = 57500 AND "
                                     "Period_ID = 1").toInt(),
              0);
    // A new, unsaved entry again, with the units available.
    EXPECT_TRUE(wasAsked(QStringLiteral("Infant Funding data must be saved before data entry into other tabs are allowed")));
    // The units on offer are worked out from the parameter rows again, as for a period never
    // saved: 8 + 4 + 3 + 4.25 = 19.25.
    EXPECT_EQ(units()->value(QStringLiteral("InAllocTotal")), 19.25);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_FALSE(f.bChanged);
}

// Before: the full delete's statements formed no transaction; a failure midway kept half of it.
TEST_F(InfantFundingScreen, AFailureMidwayThroughTheFullDeleteLeavesEverything)
{
    addFixtureRows();
    db.connection().execute("INSERT INTO InfantFunding (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, InAllocRs, InOpRs, InPmtType) VALUES (2003, 1, 57, 57500, 0, 3, 1, 'SELPA AU')");
    addCheckedStatus(1);
    // Only the delete on InfantFunding is refused; those on the other tables can succeed. If they
    // were not one transaction with it, the snapshot would lack the allocation, transfer or status
    // data already removed.
    db.connection().execute("CREATE TRIGGER refuse_delete BEFORE DELETE ON InfantFunding "
                            "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END");
    const QString before = snapshot();
    frmInfantFunding& f = open(1);
    // Yes confirms the delete, and Cancel then answers the failure message, so it is not tried
    // again.
    prompts.prompts().queue(tv::PromptButton::Yes);
    prompts.prompts().queue(tv::PromptButton::Cancel);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), 1.0);
}

TEST_F(InfantFundingScreen, DeleteOnANeverSavedScreenSaysThereIsNothing)
{
    frmInfantFunding& f = open(1);
    prompts.prompts().asked.clear();
    click(f.cmdDelete);
    // This wording belongs to the full delete. The justification page has its own, "Nothing to
    // delete".
    EXPECT_TRUE(wasAsked(QStringLiteral("No record(s) to delete")));
}

TEST_F(InfantFundingScreen, ACodeWriteOfTheShownValueThenATypedEditMarksTheScreenChanged)
{
    frmInfantFunding& f = open(2);
    const double shown = units()->value(QStringLiteral("InOpRs"));
    // Writing the value already shown is the awkward case: it must not mark the screen as changed,
    // and it must not leave anything behind that swallows the typed edit that follows.
    units()->setValue(QStringLiteral("InOpRs"), shown);
    settle();
    EXPECT_FALSE(f.bChanged);
    type(QStringLiteral("InOpRs"), QStringLiteral("7"));
    EXPECT_TRUE(f.bChanged);
    EXPECT_FALSE(f.ctlTabCombo1->tabCtl()->isEnabled());
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
    // Cancel brings back the stored figure, not merely an unchanged flag.
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), shown);
}

// Which bar each tab shows, and the transfer type only over the transfer page.
TEST_F(InfantFundingScreen, PagesOneAndFourUseTheFirstBarPagesTwoAndThreeTheSecondWithTheTransferTypeOnThree)
{
    frmInfantFunding& f = open(2);
    struct Case {
        int tab;
        bool secondBar;
        bool transferType;
    };
    // The tabs are visited up and down, with 3 and 1 and 2 repeated, so each bar has to be hidden
    // again as well as shown, and what one visit sets must not linger into the next.
    const Case cases[] = {{1, false, false}, {2, true, false}, {3, true, true}, {4, false, false}, {3, true, true},
                          {2, true, false}, {1, false, false}};
    for (const Case& c : cases) {
        f.ctlTabCombo1->ShowPage(c.tab);
        settle();
        EXPECT_EQ(f.picFormheader->isVisible(), !c.secondBar) << c.tab;
        EXPECT_EQ(f.picFormheader2->isVisible(), c.secondBar) << c.tab;
        EXPECT_EQ(f.FrameTransfer->isVisible(), c.transferType) << c.tab;
        EXPECT_EQ(f.cboTranType->currentIndex(), -1) << c.tab;
        // The allocation tab shows the first of the period's three rows; the transfer tab waits
        // for a type, with only Close to press.
        EXPECT_EQ(f.mnuFile_Save->isEnabled(), c.tab != 3) << c.tab;
        if (c.tab == 2) {
            EXPECT_EQ(f.Text2->text(), QStringLiteral("1 of 3"));
            // On the first of three rows only the moves back are closed; everything that goes
            // forward or acts on the row is open.
            for (QPushButton* b : {f.cmdMoveNext2, f.cmdMoveLast2, f.cmdAddNew2, f.cmdDelete2, f.cmdRecalculate2,
                                   f.cmdEditCheck2, f.cmdCancel2})
                EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
            EXPECT_FALSE(f.cmdMoveFirst2->isEnabled());
            EXPECT_FALSE(f.cmdMovePrevious2->isEnabled());
        }
        if (c.tab == 3) {
            EXPECT_TRUE(f.Text2->text().isEmpty()) << c.tab;
            for (QPushButton* b : {f.cmdMoveFirst2, f.cmdMovePrevious2, f.cmdMoveNext2, f.cmdMoveLast2, f.cmdAddNew2,
                                   f.cmdDelete2, f.cmdRecalculate2, f.cmdEditCheck2, f.cmdCancel2})
                EXPECT_FALSE(b->isEnabled()) << c.tab << " " << b->objectName().toStdString();
        }
        if (c.secondBar) {
            // Close works even while the transfer tab waits for a type, so the user is never held
            // on a page where nothing else can be pressed.
            EXPECT_TRUE(f.cmdClose2->isEnabled());
        }
    }

    // Both bars sit centred on the bottom edge; the second one's buttons left to right, none over
    // another, Add New and Delete as wide as their captions.
    EXPECT_EQ(f.picFormheader2->geometry().bottom(), f.picFormheader->geometry().bottom());
    EXPECT_EQ(f.picFormheader2->height(), f.picFormheader->height());
    // One pixel is allowed, because centring bars of different widths can round to different
    // sides.
    EXPECT_LE(std::abs(f.picFormheader2->geometry().center().x() - f.picFormheader->geometry().center().x()), 1);
    for (QPushButton* b : {f.cmdAddNew2, f.cmdDelete2})
        EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
    EXPECT_EQ(f.picFormheader2->parentWidget(), f.picFormheader->parentWidget());
    const QList<QWidget*> order{f.cmdMoveFirst2, f.cmdMovePrevious2, f.Text2, f.cmdMoveNext2, f.cmdMoveLast2,
                                f.cmdAddNew2, f.cmdDelete2, f.cmdRecalculate2, f.cmdEditCheck2, f.cmdCancel2,
                                f.cmdClose2};
    // QRect::right() is the last pixel inside the button, so neighbours that touch still pass and
    // only an overlap fails. The row field stands in its place among the buttons.
    for (int i = 1; i < order.size(); ++i)
        EXPECT_LT(order[i - 1]->geometry().right(), order[i]->x()) << order[i]->objectName().toStdString();
    // Mapped into the screen's own coordinates, since the button's position counts from its parent
    // and says nothing about the window's edge.
    EXPECT_LE(f.cmdClose2->mapTo(&f, QPoint(f.cmdClose2->width(), 0)).x(), f.width());
    QStringList captions, tips;
    for (QPushButton* b : {f.cmdMoveFirst2, f.cmdMovePrevious2, f.cmdMoveNext2, f.cmdMoveLast2, f.cmdAddNew2,
                           f.cmdDelete2, f.cmdRecalculate2, f.cmdEditCheck2, f.cmdCancel2, f.cmdClose2}) {
        captions << b->text();
        tips << b->toolTip();
    }
    // The second bar shows the keys of the first: Alt+A, Alt+D, and the row buttons' keys in their tips.
    EXPECT_EQ(captions, (QStringList{"", "", "", "", "&Add New", "&Delete", "&Save", "Chec&k/Save", "&Cancel", "Clos&e"}));
    EXPECT_EQ(tips, (QStringList{"Move First (Alt+Home)", "Move Previous (Alt+Left)", "Move Next (Alt+Right)",
                                 "Move Last (Alt+End)", "Add New Record", "Delete Current Record", "", "", "", ""}));

    // The transfer type sits over the right end of the tab strip's row.
    EXPECT_EQ(f.FrameTransfer->y(), 0);
    EXPECT_GT(f.FrameTransfer->x(), f.width() / 2);
    f.ctlTabCombo1->ShowPage(3);
    settle();
    QTabBar* tabs = f.ctlTabCombo1->tabCtl();
    // Index 3 is the last tab. Both positions are brought to the same parent before they are
    // compared, so this shows that the transfer type covers no tab.
    EXPECT_GT(f.FrameTransfer->x(), tabs->mapTo(f.FrameTransfer->parentWidget(), tabs->tabRect(3).topRight()).x());
    EXPECT_LE(f.FrameTransfer->geometry().right(), f.width());
    EXPECT_GE(f.cboTranType->width(), f.cboTranType->sizeHint().width());
    EXPECT_EQ(f.lblCaption->text(), QStringLiteral("Select Transfer Type"));
    ASSERT_EQ(f.cboTranType->count(), 2);
    EXPECT_EQ(f.cboTranType->itemText(0), QStringLiteral("In"));
    EXPECT_EQ(f.cboTranType->itemText(1), QStringLiteral("Out"));

    // The second bar's Close closes the screen.
    f.ctlTabCombo1->ShowPage(2);
    settle();
    click(f.cmdClose2);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(InfantFundingScreen, TheUnsavedMessageComesBackEachTimeTheScreenIsActiveAgain)
{
    // Leaves the screen for another window and comes back. The other window is closed before the
    // screen is activated again, and closing only hides it, so the same one can be used for a
    // second visit.
    const auto visitAnotherWindow = [this](QWidget& other) {
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        settle();
        other.close();
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
    };
    const QString message = QStringLiteral("Infant Funding data must be saved");
    // Counts instead of asking wasAsked(), because the same message is expected more than once and
    // only the number shows whether a return raised it again.
    const auto times = [&] {
        int n = 0;
        for (const auto& a : prompts.prompts().asked)
            n += a.text.contains(message);
        return n;
    };
    frmInfantFunding& f = open(1);
    EXPECT_EQ(times(), 1);
    QWidget help;
    help.setWindowTitle(QStringLiteral("Help"));
    visitAnotherWindow(help);
    EXPECT_EQ(times(), 2);
    // A message box of the program's own is no other window.
    QMessageBox box(QMessageBox::Information, QStringLiteral("Tallyvane"), QStringLiteral("Saved"));
    visitAnotherWindow(box);
    EXPECT_EQ(times(), 2);
    // Nor is a list's drop-down; then back from another program, nothing is said either.
    auto* recipient = qobject_cast<QComboBox*>(units()->field(QStringLiteral("InPmtType")));
    recipient->showPopup();
    settle();
    recipient->hidePopup();
    settle();
    // Sent straight to the screen, with no other window of the program active in between. That is
    // how a return from another program looks, and the count must stay at 2.
    QEvent back(QEvent::WindowActivate);
    QApplication::sendEvent(&f, &back);
    settle();
    EXPECT_EQ(times(), 2);

    // Once saved, coming back says nothing.
    chooseRecipient(0);
    click(f.cmdRecalculate);
    ASSERT_EQ(count("InfantFunding"), 1);
    visitAnotherWindow(help);
    EXPECT_EQ(times(), 2);
}

TEST_F(InfantFundingScreen, ChoosingTheInfantFundingTabShowsTheStoredRowAgain)
{
    frmInfantFunding& f = open(2);
    const double stored = units()->value(QStringLiteral("InOpRs"));
    // A write by code is no edit: the strip stays free, and the tab brings the stored value back.
    units()->setValue(QStringLiteral("InOpRs"), stored + 5);
    settle();
    ASSERT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
    QTabBar* tabs = f.ctlTabCombo1->tabCtl();
    // A click on the strip, as the user makes it. Tab 4 comes first so that going back to tab 1 is
    // a real change of page.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(3).center());
    settle();
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), stored + 5);  // the other tabs keep it
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    settle();
    EXPECT_EQ(f.ctlTabCombo1->TabNumber(), 1);
    EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), stored);
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(f.ctlTabCombo1->tabCtl()->isEnabled());
    EXPECT_TRUE(f.picFormheader->isVisible());
}

} // namespace

namespace {

// As a user would: opened by its catalogue name, units entered and saved, the justification
// written, checked, closed; opened again, every value is back.
TEST_F(InfantFundingScreen, OpenedByItsCatalogueNameEverythingSavedIsFoundAgain)
{
    // The catalogue finds a screen by name only once it is registered, so this has to come before
    // openEntryScreen().
    frmInfantFunding::registerScreen();
    ComponentStatus(2003, 1);
    clsGlobalParam context = selpaContext(1);
    // The callback holds this by reference. Set to false between the two openings, it turns the
    // same callback from entering data to checking it.
    bool first = true;
    // Runs in place of the user while openEntryScreen() shows the screen. It returns an int, so it
    // uses EXPECT and an early return where a test body would use ASSERT.
    const auto session = [&](QDialog& dialog) {
        auto* f = qobject_cast<frmInfantFunding*>(&dialog);
        EXPECT_NE(f, nullptr);
        if (!f)
            return int(QDialog::Rejected);
        // This screen belongs to openEntryScreen() and not to the fixture. It is lent to the
        // helpers for the length of the session and taken away at the end, so they cannot reach it
        // after it has closed.
        m_current = f;
        f->show();
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        settle();
        if (first) {
            EXPECT_EQ(units()->value(QStringLiteral("InAllocTotal")), 19.25);
            // 2.5 against 3 allocated is the one difference that calls for a justification; 4.25
            // for DIS equals its allocation. InNSeSDC2 is there to show that a box outside the
            // totals is kept too.
            type(QStringLiteral("InOpRs"), QStringLiteral("2.5"));
            type(QStringLiteral("InOpDIS"), QStringLiteral("4.25"));
            type(QStringLiteral("InNSeSDC2"), QStringLiteral("0.75"));
            chooseRecipient(1);
            click(f->cmdRecalculate);
            EXPECT_TRUE(wasAsked(QStringLiteral("Please complete the programmatic justification")));
            typeJustification(QStringLiteral("Half a unit went to the county office"));
            click(f->cmdRecalculate);
            click(f->cmdEditCheck);
            EXPECT_TRUE(wasAsked(QStringLiteral("The data has passed the edit check process")));
            // The note window is modal, so its steps are queued before the menu item is triggered.
            // This is a dialog within a dialog: the outer callback is still running when the inner
            // one is used.
            prompts.prompts().queueDialog([](QDialog& dialog) {
                auto* note = qobject_cast<frmFormNote*>(&dialog);
                if (!note)
                    return int(QDialog::Rejected);
                note->txtformnote->setPlainText(QStringLiteral("Units checked with the county office."));
                note->cmdSave->click();
                note->cmdClose->click();
                return dialog.result();
            });
            f->menuItem(QStringLiteral("mnuNote_Add"))->trigger();
            settle();
            click(f->cmdClose);
        } else {
            EXPECT_EQ(units()->value(QStringLiteral("InOpRs")), 2.5);
            EXPECT_EQ(units()->value(QStringLiteral("InOpDIS")), 4.25);
            EXPECT_EQ(units()->value(QStringLiteral("InNSeSDC2")), 0.75);
            EXPECT_EQ(units()->value(QStringLiteral("InAllocTotal")), 19.25);
            // 2.5 + 4.25 = 6.75, with the 0.75 of InNSeSDC2 left out.
            EXPECT_EQ(units()->value(QStringLiteral("InOpTotal")), 6.75);
            EXPECT_EQ(units()->InPmtType(), QStringLiteral("Districts"));
            EXPECT_EQ(f->ctlInfantFunding_44->Justification(), QStringLiteral("Half a unit went to the county office"));
            EXPECT_TRUE(f->ctlTabCombo1->tabCtl()->isEnabled());
            click(f->cmdClose);
        }
        m_current = nullptr;
        return int(QDialog::Rejected);
    };
    prompts.prompts().queueDialog(session);
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("INFANTFUNDING"), context));
    EXPECT_FALSE(status("LAST_EDIT_CHECK_DATE").isNull());
    // A difference with a justification written is no error, so the check done in the session
    // leaves zero.
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(db.connection()
                  .scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FOrm_Name = 'InfantFunding' AND "
                          "School_District_ID = 57500 AND Period_ID = 1")
                  .toInt(),
              1);
    first = false;
    prompts.prompts().queueDialog(session);
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("INFANTFUNDING"), context));
}

// Every tab as the user first sees it: fields inside the window, captions whole.
TEST_F(InfantFundingScreen, EveryTabShowsItsFieldsWholeAndInsideTheWindow)
{
    frmInfantFunding& f = open(2);
    tvtest::expectReadable(f, QStringLiteral("infant_tab1"));
    // Period 2 is used because it is saved, which leaves the strip free and gives the allocation
    // page rows to show. The tab number goes into the name handed to the check, so each page has
    // its own.
    for (int tab : {2, 3, 4}) {
        f.ctlTabCombo1->ShowPage(tab);
        settle();
        tvtest::expectReadable(f, QStringLiteral("infant_tab%1").arg(tab));
    }
}

} // namespace
