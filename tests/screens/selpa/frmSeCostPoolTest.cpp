/*
 * Drives the extraordinary cost pool claim through four layers: the date check alone, the entry
 * page on a bare window, the full screen over a sample database, and the printed claims. Screen
 * tests type into the page, press a button, then compare what the screen shows with what plain SQL
 * reads from SeCostPool and LEA_FORMS_STATUS. In them cmdRecalculate is the save button and
 * cmdEditCheck saves and then checks. Prompts and dialogs open inside a click, so their answers
 * are queued before it, and the texts shown collect in answers().asked until a test clears them.
 * Rows that a test seeds for loading must be written before open().
 */
#include "core/AppInfo.h"
#include "core/FormStatus.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/modCOE.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/MaskTextBox.h"
#include "printing/BlankReports.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingTestSupport.h"
#include "printing/RevReports.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/ScreenRegistry.h"
#include "screens/selpa/ctlSeCostPool_1.h"
#include "screens/selpa/frmNewRecNpsNpaLci.h"
#include "screens/selpa/frmSeCostPool.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// Position texts such as "1 of 2" and "4 of 4", and the expected NUM_RECORD values, rest on these
// claim counts, so a change to the sample claims of either district shifts many expectations
// below.
constexpr int kCedarbrook = 72630;  // two Annual claims
constexpr int kMillrace = 72640;    // three Annual claims, a necessary small SELPA

// Period 3 is Annual and 2 is P-2; 100 is the form number that the status queries look up as
// FORM_NO. The name is chosen by a two-way test, so a district other than Millrace gets
// Cedarbrook's name: a third district needs its own branch here.
clsGlobalParam claimContext(int district, int period = 3)
{
    return tvtest::sampleFormContext({district,
                                      district == kMillrace ? QStringLiteral("Millrace Valley Unified")
                                                            : QStringLiteral("Cedarbrook Joint Unified"),
                                      period, 100, QStringLiteral("SeCostPool"),
                                      QStringLiteral("Extraordinary Cost Pool Claim"),
                                      QStringLiteral("Extraordinary Cost Pool Claim for Nonpublic School Placements")});
}

// Keeps the page's tab order, so comparing the result with a list checks the order as well as the
// enabled state. A Qt widget counts as disabled when its parent is, so a disabled page yields an
// empty list.
QStringList enabledTabStops(const tv::EntryPage& page)
{
    QStringList names;
    for (QWidget* w : page.tabOrder())
        if (w->isEnabled())
            names << w->objectName();
    return names;
}

} // namespace

// ---- the date check and the page on its own

TEST(CostPoolClaimDate, MonthDayYearOfAnyYear)
{
    // A refused text is expected as a default QDate, which compares equal to the result only if
    // that is a null date too. A blank in the second place of month or day is dropped, so
    // "1_/5_/2004" reads as month 1, day 5, while a year needs its four digits. February 29 passes
    // for 2004, a leap year, and fails for 2003.
    struct Case {
        const char* typed;
        QDate day;  // invalid: refused
    } cases[] = {
        {"__/__/____", {}},
        {"02/30/2004", {}},
        {"13/01/2004", {}},
        {"00/05/2004", {}},
        {"02/29/2003", {}},
        {"01/05/20__", {}},  // a year of two digits is no year
        {"01/__/2004", {}},
        {"01/05/2004", QDate(2004, 1, 5)},
        {"02/29/2004", QDate(2004, 2, 29)},
        {"1_/5_/2004", QDate(2004, 1, 5)},  // typed with the slash moving on
        {"07/04/1850", QDate(1850, 7, 4)},  // far from the fiscal year, still a date
        {"12/31/2999", QDate(2999, 12, 31)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(frmSeCostPool::IsValidClaimDate(QLatin1String(c.typed)), c.day) << c.typed;
}

// Holds the page without the screen or a database, so what these tests see is the page's own
// behaviour. The page is a Qt child of the window, which deletes it; the pointer must not be
// deleted here.
class CostPoolPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(800, 500);
        page = new ctlSeCostPool_1(&window);
        page->resize(780, 480);
        window.show();
        // The tests set focus and send keys, so the window has to be on display first. A fatal
        // failure in SetUp keeps the test body from running on a window that never appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QWidget window;
    ctlSeCostPool_1* page = nullptr;
};

TEST_F(CostPoolPage, SlashMovesToTheNextPartOfTheDate)
{
    // In "__/__/____" the month fills places 0 and 1, the day 3 and 4, the year 6 to 9, with
    // slashes at 2 and 5. A slash typed at 0 to 2 therefore goes to 3, at 3 to 5 goes to 6, and
    // within the year or at the end, place 10, the caret stays.
    struct Case {
        int caret;
        int after;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {8, 8}, {10, 10}};
    for (tv::MaskDateBox* box : {page->txtStudentBirthDate, page->txtStudentPlacementDate}) {
        for (const Case& c : cases) {
            box->clearDate();
            box->setFocus();
            box->setCursorPosition(c.caret);
            QTest::keyClick(box, Qt::Key_Slash);
            EXPECT_EQ(box->cursorPosition(), c.after) << box->objectName().toStdString() << " at " << c.caret;
            // The slash only moves the caret; it must not write a character or shift the mask.
            EXPECT_EQ(box->dateText(), QStringLiteral("__/__/____"));
        }
        // A short date typed with slashes lands in its parts, and the box reads the date it shows
        // (it read "1_/5_/2004" as no date while the save stored 5 January).
        box->clearDate();
        box->setCursorPosition(0);
        // Traced: "1" fills place 0, the slash jumps from 1 to 3, "5" fills place 3, the next
        // slash jumps from 4 to 6, and "2004" fills the year. Places 1 and 4 stay blank, which
        // gives the text expected next.
        QTest::keyClicks(box, QStringLiteral("1/5/2004"));
        EXPECT_EQ(box->dateText(), QStringLiteral("1_/5_/2004"));
        EXPECT_EQ(box->date(), QDate(2004, 1, 5));
    }
    // The loop ends on the placement box, so its text is still there. The page hands out the text
    // as typed with its blanks, not a completed "01/05/2004"; turning it into a day is left to the
    // reader.
    EXPECT_EQ(page->StudentPlacementDate(), QStringLiteral("1_/5_/2004"));
}

TEST_F(CostPoolPage, CodeWritesAreNoEditsAndTheUsersNextEditIs)
{
    // The spy is attached before the setters run, so a signal from any of them would be counted.
    // The screen relies on this silence: loading a record through the setters must not mark it as
    // changed.
    QSignalSpy changed(page, &tv::EntryPage::PropChanged);
    page->setStudentBirthDate(QStringLiteral("01/15/1990"));
    page->setTOLMERAStudentID(QStringLiteral(" AB 12 "));
    page->setTotalNonPubSinglePlace(1234.5);
    page->setNpsName(QStringLiteral("Harborlight Academy"));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(page->StudentBirthDate(), QStringLiteral("01/15/1990"));
    EXPECT_EQ(page->TOLMERAStudentID(), QStringLiteral(" AB 12 "));  // as typed, not trimmed
    EXPECT_EQ(page->numberBox(QStringLiteral("TotalNonPubSinglePlace"))->formattedText(), QStringLiteral("1,234.50"));
    // A date that was never set reads as the empty mask, not as an empty string, so code that
    // tests for a missing date has to expect the underscores.
    EXPECT_EQ(page->StudentPlacementDate(), QStringLiteral("__/__/____"));
    EXPECT_EQ(page->NpsName(), QStringLiteral("Harborlight Academy"));

    tvtest::retype(page->txtTOLMERAStudentID, QStringLiteral("ABCDEFGHIJKLMNOP"));
    // One retype may signal more than once, so the test asks only for more than none.
    EXPECT_GT(changed.count(), 0);
    EXPECT_EQ(page->TOLMERAStudentID(), QStringLiteral("ABCDEFGHIJKL"));  // twelve characters at most
}

TEST_F(CostPoolPage, ThresholdOpenOnlyForANecessarySmallSelpa)
{
    // Listed in tab order with the threshold last, so mid(0, 4) is the page with that box closed.
    // A new field on the page has to be entered here at its place in the order.
    const QStringList all{"txtStudentBirthDate", "txtStudentPlacementDate", "txtTOLMERAStudentID",
                          "txtTotalNonPubSinglePlace", "txtThreSmallSELPA"};
    // Called twice with the same value on purpose: closing a box that is already closed must leave
    // the tab stops as they were.
    page->txtThreSmallSELPA_Enable(false);
    page->txtThreSmallSELPA_Enable(false);
    EXPECT_EQ(enabledTabStops(*page), all.mid(0, 4));
    // Enter in A-10 then leaves the page.
    QSignalSpy reachedEnd(page, &tv::EntryPage::OnReachEnd);
    // With the threshold closed, A-10 is the last open stop, so Enter there has no next field and
    // must raise OnReachEnd exactly once. If the page still counted the closed box as a stop, the
    // signal would not come.
    page->field(QStringLiteral("TotalNonPubSinglePlace"))->setFocus();
    QTest::keyClick(page->field(QStringLiteral("TotalNonPubSinglePlace")), Qt::Key_Return);
    settle();
    EXPECT_EQ(reachedEnd.count(), 1);
    page->txtThreSmallSELPA_Enable(true);
    EXPECT_EQ(enabledTabStops(*page), all);
    EXPECT_NE(page->field(QStringLiteral("ThreSmallSELPA"))->palette().color(QPalette::Base),
              QColor(0xC0, 0xC0, 0xC0));
}

// ---- the screen over the sample database

class CostPoolScreen : public tvtest::ScreenFixture<frmSeCostPool> {
protected:
    // The arguments choose the LEA and period, and so the claims shown. A test may call this more
    // than once, as the threshold test does per district; form() and page() should be asked again
    // afterwards rather than kept in a reference.
    frmSeCostPool& open(int district = kCedarbrook, int period = 3)
    {
        return openScreen(claimContext(district, period));
    }

    ctlSeCostPool_1* page() { return m_form->ctlSeCostPool_11; }

    // Replaces the whole content of the box instead of adding to it. Focus comes first and events
    // are settled on both sides, so that the entry arrives as a user's edit and bChanged can be
    // read straight afterwards.
    void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        settle();
        tvtest::retype(box, text);
        settle();
    }
    // Takes the database column name without the "txt" prefix of the widget. The column must
    // belong to a QLineEdit, since the cast result goes to type() unchecked.
    void typeColumn(const QString& column, const QString& text)
    {
        type(qobject_cast<QLineEdit*>(page()->field(column)), text);
    }

    // Reads the fixture's database directly, past the screen, so it tells what was stored and not
    // what is displayed.
    QVariant scalar(const QString& sql, const QVariantList& values = {})
    {
        return db.connection().scalar(sql, values);
    }
    // The column goes into the SQL text because a placeholder can hold only a value; that also
    // lets callers pass COUNT(*) to count the rows of one student. The bound values follow the
    // question marks, period before district, which is the reverse of this method's own
    // parameters. Fiscal year 2003 and county 57 are fixed.
    QVariant claim(const QString& column, const QString& identifier, int district = kCedarbrook, int period = 3)
    {
        return scalar(QStringLiteral("SELECT %1 FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND TOLMERAStudentID = ?")
                          .arg(column),
                      {period, district, identifier});
    }
    int claims(int district = kCedarbrook, int period = 3)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM SeCostPool WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ?"),
                      {period, district})
            .toInt();
    }
    // Reads the Annual status row only: period 3 is written into the query, unlike in claim() and
    // claims(), so this cannot check a P-2 save.
    QVariant status(const QString& column, int district = kCedarbrook)
    {
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 100")
                          .arg(column),
                      {district});
    }
    // Add New, picking the school of that name in the add dialog (empty: Cancel).
    void addClaim(const QString& school)
    {
        // Queued before the click below because the dialog runs inside that click. The lambda's
        // return value serves as the dialog's outcome: Rejected for an empty name, else whatever
        // the dialog set when its own Add New was pressed.
        answers().queueDialog([school](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRecNpsNpaLci*>(&dialog);
            EXPECT_TRUE(add);
            if (!add || school.isEmpty())
                return int(QDialog::Rejected);
            // The form-100 layout: schools only, no institution.
            EXPECT_FALSE(add->picLCI->isVisibleTo(add));
            // Setting the text by code is not a user's pick, so activated is emitted by hand with
            // the index found. An index below 0 means the name is not among the schools offered,
            // and the test reports that name.
            add->dcoNPSNPAName->setText(school);
            EXPECT_GE(add->dcoNPSNPAName->currentIndex(), 0) << school.toStdString();
            emit add->dcoNPSNPAName->activated(add->dcoNPSNPAName->currentIndex());
            add->cmdAddNew->click();
            return add->result();
        });
        click(form().cmdAddNew);
    }

    // A moment of the status row to the second.
    QString statusTime(const QString& column, int district = kCedarbrook)
    {
        // "2004-06-14T10:20:00" is 19 characters long; cutting there drops fractions of a second,
        // so stored moments compare with that text whatever follows.
        return status(column, district).toString().left(19);
    }
    QString position() { return form().rowPosition()->text().trimmed(); }

    // Nothing the user was told names a student.
    void expectNoPersonalData(const QStringList& personal)
    {
        // Covers only the prompts recorded since the last asked.clear(), so a test must call this
        // before clearing what it wants examined.
        for (const auto& asked : answers().asked)
            for (const QString& p : personal)
                EXPECT_FALSE(asked.text.contains(p)) << asked.text.toStdString();
    }
};

TEST_F(CostPoolScreen, OpensOnTheFirstClaimWithItsSchool)
{
    open();
    EXPECT_EQ(form().windowTitle(), QStringLiteral("Extraordinary Cost Pool Claim \\ FY 2003-04 \\ Annual \\ "
                                                   "Tallyvane Sample \\ Cedarbrook Joint Unified"));
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Harborlight Academy"));
    EXPECT_EQ(page()->NPSAddress(), QStringLiteral("120 Tidewater Road"));
    EXPECT_EQ(page()->NPSCity(), QStringLiteral("Port Alder"));
    EXPECT_EQ(page()->NPSState(), QStringLiteral("CA"));
    EXPECT_EQ(page()->NPSZipCode(), QStringLiteral("95501"));
    EXPECT_EQ(page()->NpsCode(), QStringLiteral("NPS-4471"));
    EXPECT_EQ(page()->StudentBirthDate(), QStringLiteral("04/17/1991"));
    EXPECT_EQ(page()->TOLMERAStudentID(), QStringLiteral("CB0000000101"));
    // Opening fills the page from the claim and its school, and moving on does so again; neither
    // may count as an edit, or leaving an untouched record would ask to save.
    EXPECT_FALSE(form().bChanged);
    // Check/Save is the button's only: the menu item stays off.
    EXPECT_TRUE(form().cmdEditCheck->isEnabled());
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnuFile_SaveAndCheck"))->isEnabled());
    EXPECT_TRUE(form().menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
    EXPECT_FALSE(form().cmdMoveFirst->isEnabled());
    EXPECT_TRUE(form().cmdMoveNext->isEnabled());
    EXPECT_TRUE(answers().asked.isEmpty());

    click(form().cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Quillfield School"));
    EXPECT_EQ(page()->TOLMERAStudentID(), QStringLiteral("CB0000000102"));
    EXPECT_FALSE(form().cmdMoveNext->isEnabled());
    EXPECT_FALSE(form().bChanged);
}

// Follows one addition from the dialog to the stored row. Millrace starts with three claims, so
// the screen shows "4 of 4" at once while the table still holds 3; the row appears only when a
// save passes every check.
TEST_F(CostPoolScreen, AddNewTakesTheSchoolOfTheDialogAndSavesTheStudent)
{
    open(kMillrace);
    addClaim(QStringLiteral("Thistledown School"));
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Thistledown School"));
    EXPECT_EQ(page()->NPSAddress(), QStringLiteral("31 Thistle Court"));
    EXPECT_EQ(page()->NPSCity(), QStringLiteral("Port Alder"));
    EXPECT_EQ(page()->NpsCode(), QStringLiteral("NPS-6161"));
    EXPECT_EQ(page()->StudentBirthDate(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(page()->TOLMERAStudentID().isEmpty());
    // A new claim counts as changed before anything is typed, since its school is already on the
    // page but not stored. Adding, deleting and moving stay closed until it is saved or cancelled.
    EXPECT_TRUE(form().bChanged);
    EXPECT_FALSE(form().cmdAddNew->isEnabled());
    EXPECT_FALSE(form().cmdDelete->isEnabled());
    EXPECT_FALSE(form().cmdMoveFirst->isEnabled());
    EXPECT_TRUE(form().cmdEditCheck->isEnabled());
    // Print waits for the save.
    form().mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));

    type(page()->txtStudentBirthDate, QStringLiteral("3/9/1996"));
    type(page()->txtStudentPlacementDate, QStringLiteral("09/01/2003"));
    answers().asked.clear();
    // Both dates are valid by now, so the missing identifier is the first check to fail. Exactly
    // one message is expected, and the table must still hold 3 claims.
    click(form().cmdRecalculate);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.front().text, QStringLiteral("Must enter a TOLMERA Student ID"));
    EXPECT_EQ(claims(kMillrace), 3);

    type(page()->txtTOLMERAStudentID, QStringLiteral("MV0000000299"));
    typeColumn(QStringLiteral("TotalNonPubSinglePlace"), QStringLiteral("1,234.50"));
    // Parentheses mean a negative amount: "(12.00)" is stored as -12.0.
    typeColumn(QStringLiteral("ThreSmallSELPA"), QStringLiteral("(12.00)"));
    answers().asked.clear();
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(claims(kMillrace), 4);
    const QString id = QStringLiteral("MV0000000299");
    const auto stored = [&](const char* column) { return claim(QLatin1String(column), id, kMillrace); };
    EXPECT_EQ(stored("Name").toString(), QStringLiteral("Thistledown School"));
    EXPECT_EQ(stored("Address").toString(), QStringLiteral("31 Thistle Court"));
    EXPECT_EQ(stored("LicenseNumber").toString(), QStringLiteral("NPS-6161"));
    // -1 marks a school added by the user; the printed claim shows such a row with "(User Added)"
    // after the school's name.
    EXPECT_EQ(stored("UserAdded").toInt(), -1);
    EXPECT_EQ(stored("SelpaLocation").toInt(), 57);
    EXPECT_EQ(stored("SCHOOL_ID").toInt(), 0);
    EXPECT_DOUBLE_EQ(stored("TotalNonPubSinglePlace").toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(stored("ThreSmallSELPA").toDouble(), -12.0);
    EXPECT_EQ(stored("StudentBirthDate").toString().left(10), QStringLiteral("1996-03-09"));
    // Excess cost is a batch result, so a save of a new claim leaves it null rather than writing
    // 0.
    EXPECT_TRUE(stored("ExcessCost").isNull());
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD"), kMillrace).toInt(), 4);

    // A second claim for a student already claimed is refused; Cancel ends the addition.
    addClaim(QStringLiteral("Bayview Learning School"));
    EXPECT_EQ(page()->NPSAddress(), QStringLiteral("15 Harbor View Drive"));
    type(page()->txtStudentBirthDate, QStringLiteral("01/02/1997"));
    type(page()->txtStudentPlacementDate, QStringLiteral("01/02/2004"));
    type(page()->txtTOLMERAStudentID, QStringLiteral("MV0000000201"));
    answers().asked.clear();
    click(form().cmdRecalculate);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.front().text, QStringLiteral("TOLMERA Student ID already exists"));
    // Cancel drops the unsaved fifth claim and goes back to the stored fourth, so position, school
    // and row count are those from before the second Add New.
    click(form().cmdCancel);
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_EQ(page()->NpsName(), QStringLiteral("Thistledown School"));
    EXPECT_EQ(claims(kMillrace), 4);
    expectNoPersonalData({QStringLiteral("MV0000000201"), QStringLiteral("MV0000000299"), QStringLiteral("1996")});
}

// Identifiers are unique within one LEA and period. P-2 starts with one claim, so repeating its
// student is refused, but a student claimed only in Annual is accepted. The refusal leaves the
// addition open, so retyping the identifier is enough to save. P-2 then holds 2 claims and Annual
// still 2.
TEST_F(CostPoolScreen, AStudentClaimedInAnotherPeriodMayBeClaimedAgain)
{
    tvtest::addP2CostPoolClaim(db.connection());
    open(kCedarbrook, 2);  // P-2 holds CB0000000101 only
    addClaim(QStringLiteral("Quillfield School"));
    type(page()->txtStudentBirthDate, QStringLiteral("11/02/1995"));
    type(page()->txtStudentPlacementDate, QStringLiteral("01/12/2004"));
    type(page()->txtTOLMERAStudentID, QStringLiteral("CB0000000101"));
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("TOLMERA Student ID already exists")));
    answers().asked.clear();
    type(page()->txtTOLMERAStudentID, QStringLiteral("CB0000000102"));  // an Annual claim's student
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(claims(kCedarbrook, 2), 2);
    EXPECT_EQ(claims(kCedarbrook, 3), 2);
}

TEST_F(CostPoolScreen, AnEmptyScreenAsksForAddNewOncePerOpeningAndWhenAddNewIsCancelled)
{
    // The claims go before the screen opens, because the prompt and the closed buttons come from
    // finding no record on opening.
    db.connection().execute("DELETE FROM SeCostPool WHERE SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = 3");
    open();
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    for (QPushButton* b : {form().cmdDelete, form().cmdCancel, form().cmdRecalculate, form().cmdEditCheck,
                           form().cmdMoveFirst, form().cmdMoveLast})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(form().mnuFile_Save->isEnabled());
    EXPECT_FALSE(form().mnuFile_SaveAndCheck->isEnabled());
    EXPECT_EQ(answers().asked.size(), 1);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(QApplication::focusWidget(), form().cmdAddNew);
    // Not again when the screen is active again after another window of the program (the fault: at
    // each return until Add New).
    const auto reactivate = [this] {
        // The helper takes the focus away with a second window and gives it back, waiting for each
        // to become active; without the waits the screen might never see the change. The local
        // window is gone when the helper returns.
        QWidget other;
        other.show();
        other.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        settle();
        form().activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&form()));
        settle();
    };
    reactivate();
    // The list was not cleared since opening, so a count of 1 means the return added no second
    // prompt.
    EXPECT_EQ(answers().asked.size(), 1);
    // The dialog closed without a school: the command says it once more, and the screen stays empty.
    answers().asked.clear();
    // An empty name makes addClaim() cancel the dialog. That counts as a new request, so the hint
    // is due once more, while the next return to the screen must again stay silent.
    addClaim(QString());
    EXPECT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    reactivate();
    EXPECT_EQ(answers().asked.size(), 1);
    addClaim(QStringLiteral("Harborlight Academy"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_TRUE(page()->isEnabled());
}

// Whether the threshold takes input depends on the LEA, not on the claim. The test reads the state
// on opening and again after a move and a save, because neither may open the box for Cedarbrook or
// close it for Millrace.
TEST_F(CostPoolScreen, ThresholdTakesInputForTheNecessarySmallSelpaOnly)
{
    struct Case {
        int district;
        bool open;
    } cases[] = {{kMillrace, true}, {kCedarbrook, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.district);
        open(c.district);
        EXPECT_EQ(form().isSmallSelpa(), c.open);
        EXPECT_EQ(page()->isFieldEnabled(QStringLiteral("ThreSmallSELPA")), c.open);
        EXPECT_EQ(enabledTabStops(*page()).contains(QStringLiteral("txtThreSmallSELPA")), c.open);
        // Moving and saving keep it so.
        click(form().cmdMoveLast);
        typeColumn(QStringLiteral("TotalNonPubSinglePlace"), QStringLiteral("100"));
        click(form().cmdRecalculate);
        EXPECT_EQ(page()->isFieldEnabled(QStringLiteral("ThreSmallSELPA")), c.open);
    }
}

TEST_F(CostPoolScreen, DatesAreCheckedAsTypedAndStoredAsDays)
{
    // The order matters: the refused dates come first, while the stored day is still 2003-08-25,
    // which their branch expects. Once "01/05/2004" is saved, a refused case placed after it would
    // fail. A refused entry stays in the box and the next case types over it.
    struct Case {
        const char* typed;
        const char* stored;  // null: refused
    } cases[] = {
        {"", nullptr},
        {"02/30/2004", nullptr},
        {"13/01/2004", nullptr},
        {"01/05/2004", "2004-01-05"},
        {"1/5/2004", "2004-01-05"},
        {"07/04/1850", "1850-07-04"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        answers().asked.clear();
        type(page()->txtStudentPlacementDate, QLatin1String(c.typed));
        // The fourth and fifth cases enter the same day in two spellings. The second must still
        // count as an edit, or its save would prove nothing.
        ASSERT_TRUE(form().bChanged);
        click(form().cmdRecalculate);
        if (!c.stored) {
            ASSERT_EQ(answers().asked.size(), 1);
            EXPECT_EQ(answers().asked.front().text, QStringLiteral("Invalid date provided"));
            EXPECT_TRUE(form().bChanged);
            EXPECT_EQ(claim(QStringLiteral("StudentPlacementDate"), QStringLiteral("CB0000000101")).toString().left(10),
                      QStringLiteral("2003-08-25"));
        } else {
            EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
            EXPECT_FALSE(form().bChanged);
            EXPECT_EQ(claim(QStringLiteral("StudentPlacementDate"), QStringLiteral("CB0000000101")).toString().left(10),
                      QLatin1String(c.stored));
        }
    }
    // A refused birth date as well: the date check reads both boxes.
    click(form().cmdMoveNext);
    type(page()->txtStudentBirthDate, QStringLiteral("02/30/2004"));
    answers().asked.clear();
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Invalid date provided")));
}

TEST_F(CostPoolScreen, ChecksInOrderAndIdentifiersStayUnique)
{
    // The rows build on each other. The date is checked before the identifier, so the first row
    // gives one message although both are wrong. The fifth row takes an identifier that Millrace
    // uses, which is allowed because uniqueness ends at the LEA. The sixth saves that same
    // identifier again, so the check has to leave out the claim being saved.
    struct Case {
        const char* label;
        const char* birth;
        const char* identifier;
        const char* message;  // null: saved
    } cases[] = {
        {"bad date and no identifier: the date only", "02/30/1995", "", "Invalid date provided"},
        {"no identifier", "11/02/1995", "", "Must enter a TOLMERA Student ID"},
        {"an identifier of blanks (mended: it was accepted)", "11/02/1995", "   ", "Must enter a TOLMERA Student ID"},
        // Mended: a stored claim could take another claim's identifier.
        {"another claim's identifier", "11/02/1995", "CB0000000101", "TOLMERA Student ID already exists"},
        {"an identifier of another LEA", "11/02/1995", "MV0000000201", nullptr},
        {"its own identifier again", "11/02/1995", "MV0000000201", nullptr},
    };
    open();
    click(form().cmdMoveLast);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        answers().asked.clear();
        type(page()->txtStudentBirthDate, QLatin1String(c.birth));
        type(page()->txtTOLMERAStudentID, QLatin1String(c.identifier));
        click(form().cmdRecalculate);
        if (c.message) {
            ASSERT_EQ(answers().asked.size(), 1);
            EXPECT_EQ(answers().asked.front().text, QLatin1String(c.message));
            EXPECT_TRUE(form().bChanged);
        } else {
            EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
            EXPECT_FALSE(form().bChanged);
        }
    }
    // The saves change the claim in place: still 2 rows, with the old identifier CB0000000102 gone
    // and CB0000000101 present once, as the refused duplicate never reached the table.
    EXPECT_EQ(claims(), 2);
    EXPECT_EQ(claim(QStringLiteral("Name"), QStringLiteral("MV0000000201")).toString(), QStringLiteral("Quillfield School"));
    EXPECT_EQ(claim(QStringLiteral("COUNT(*)"), QStringLiteral("CB0000000102")).toInt(), 0);
    EXPECT_EQ(claim(QStringLiteral("COUNT(*)"), QStringLiteral("CB0000000101")).toInt(), 1);
}

TEST_F(CostPoolScreen, SavesKeepTheBatchColumnsAndTheSchool)
{
    // Fills columns that the page does not offer, standing for a batch run. Two saves follow, and
    // a save that wrote every column from the page would wipe these three values.
    db.connection().execute("UPDATE SeCostPool SET ThreSmallOtherSELPA = 5000, Thre = 2500, ExcessCost = 1600.5 "
                            "WHERE PERIOD_ID = 3 AND TOLMERAStudentID = 'CB0000000102'");
    open();
    click(form().cmdMoveNext);
    typeColumn(QStringLiteral("TotalNonPubSinglePlace"), QStringLiteral("1,234.50"));
    click(form().cmdRecalculate);
    typeColumn(QStringLiteral("TotalNonPubSinglePlace"), QStringLiteral("(12.00)"));
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    const QString id = QStringLiteral("CB0000000102");
    EXPECT_DOUBLE_EQ(claim(QStringLiteral("TotalNonPubSinglePlace"), id).toDouble(), -12.0);
    EXPECT_DOUBLE_EQ(claim(QStringLiteral("ThreSmallOtherSELPA"), id).toDouble(), 5000.0);
    EXPECT_DOUBLE_EQ(claim(QStringLiteral("Thre"), id).toDouble(), 2500.0);
    EXPECT_DOUBLE_EQ(claim(QStringLiteral("ExcessCost"), id).toDouble(), 1600.5);
    EXPECT_EQ(claim(QStringLiteral("Name"), id).toString(), QStringLiteral("Quillfield School"));
    EXPECT_EQ(claim(QStringLiteral("SelpaLocation"), id).toInt(), 57);
    EXPECT_FALSE(claim(QStringLiteral("CERT_KEY"), id).isNull());
    // "&Save" keeps the edit-check date; the count and moment are the save's.
    EXPECT_EQ(statusTime(QStringLiteral("LAST_EDIT_CHECK_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    // The save renews the count, the modified moment and the certificate number, while an earlier
    // edit-check date survives because no check was run.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_NE(statusTime(QStringLiteral("LAST_MODIFIED_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toLongLong(), qint64(form().GParam.CertKey));
}

TEST_F(CostPoolScreen, DeleteRenewsTheStatusUntilTheLastEmptiesIt)
{
    // The P-2 claim and the form note are witnesses. The claim must outlive both Annual deletes;
    // the note must outlive the first and go with the last claim.
    tvtest::addP2CostPoolClaim(db.connection());
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 3, 57, 72630, 0, 'SeCostPool', 'n')");
    open();
    click(form().cmdMoveNext);
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(claims(), 1);
    EXPECT_EQ(claim(QStringLiteral("COUNT(*)"), QStringLiteral("CB0000000102")).toInt(), 0);  // the one shown
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(page()->TOLMERAStudentID(), QStringLiteral("CB0000000101"));
    // While a claim remains, a delete updates the status like a save: count 1, new modified
    // moment, a certificate number. The edit-check date and the warning count stay.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 1);
    EXPECT_FALSE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
    EXPECT_NE(statusTime(QStringLiteral("LAST_MODIFIED_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    EXPECT_EQ(statusTime(QStringLiteral("LAST_EDIT_CHECK_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    EXPECT_EQ(status(QStringLiteral("NUM_WARNING")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'SeCostPool'")).toInt(), 1);

    answers().asked.clear();
    // Each delete asks for confirmation again, so it needs its own queued answer.
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(claims(), 0);
    EXPECT_EQ(claims(kCedarbrook, 2), 1);  // another period's claim stays
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    // With the last claim gone the status row is emptied instead of counting 0. Printing relies on
    // this, since a null LAST_MODIFIED_DATE is what brings "No records to print".
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("NUM_RECORD")).isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'SeCostPool'")).toInt(), 0);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_TRUE(page()->NpsName().isEmpty());
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_FALSE(form().cmdDelete->isEnabled());
    EXPECT_TRUE(form().cmdAddNew->isEnabled());
}

TEST_F(CostPoolScreen, RefusedDeleteChangesNothingAndSaysSo)
{
    // The trigger makes the database itself refuse, so the failure arises inside the delete after
    // the user has confirmed it.
    db.connection().execute("CREATE TRIGGER keep_claims BEFORE DELETE ON SeCostPool "
                            "BEGIN SELECT RAISE(ABORT, 'claims are locked'); END");
    open();
    // Answers are used in order: Yes confirms the delete, Cancel closes the failure message. That
    // message is therefore the second one asked, at index 1.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    click(form().cmdDelete);
    EXPECT_EQ(claims(), 2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    EXPECT_EQ(page()->TOLMERAStudentID(), QStringLiteral("CB0000000101"));
    // Count and modified moment are unchanged, so a failed delete must not leave the status row
    // renewed for claims that are still there.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 2);
    EXPECT_EQ(statusTime(QStringLiteral("LAST_MODIFIED_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    ASSERT_EQ(answers().asked.size(), 2);
    EXPECT_TRUE(answers().asked.at(1).text.startsWith(QStringLiteral("Deleting form 100 failed.")));
    EXPECT_TRUE(answers().asked.at(1).text.contains(QStringLiteral("claims are locked")));
    expectNoPersonalData({QStringLiteral("CB0000000101"), QStringLiteral("1991")});
    EXPECT_TRUE(form().cmdDelete->isEnabled());
}

TEST_F(CostPoolScreen, CheckSaveWithABadDateRunsNoCheck)
{
    tvtest::BuiltComponentsScope components;
    ComponentStatus(2003, 3);
    open();
    type(page()->txtStudentBirthDate, QStringLiteral("13/01/2004"));
    click(form().cmdEditCheck);
    ASSERT_EQ(answers().asked.size(), 1);
    EXPECT_EQ(answers().asked.front().text, QStringLiteral("Invalid date provided"));
    // The old edit-check date shows that no check ran: the bad month 13 stopped the save, and a
    // check without a save would judge the stored values instead of the typed ones.
    EXPECT_EQ(statusTime(QStringLiteral("LAST_EDIT_CHECK_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    EXPECT_TRUE(form().cmdEditCheck->isEnabled());
    EXPECT_TRUE(form().bChanged);

    // A good claim with a negative cost: checked, one error, the check's date on the status row.
    answers().asked.clear();
    type(page()->txtStudentBirthDate, QStringLiteral("04/17/1991"));
    typeColumn(QStringLiteral("TotalNonPubSinglePlace"), QStringLiteral("(5.00)"));
    // The check may raise prompts of its own that are not queued one by one, so OK answers them by
    // default.
    answers().setDefault(tv::PromptButton::Ok);
    click(form().cmdEditCheck);
    EXPECT_FALSE(form().bChanged);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 1);
    EXPECT_NE(statusTime(QStringLiteral("LAST_EDIT_CHECK_DATE")), QStringLiteral("2004-06-14T10:20:00"));
    // The stored findings name the LEA's keys, never the student.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Error_Log WHERE LineName = 'A-10'")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Error_Log WHERE WhereClause || ErrorMsg || "
                                    "WhereClauseDescription LIKE '%CB0000000101%'"))
                  .toInt(),
              0);
}

TEST_F(CostPoolScreen, AClosingSaveThatFailsKeepsTheScreenOpen)
{
    open();
    type(page()->txtTOLMERAStudentID, QStringLiteral(""));
    // Yes asks for a save on closing. The emptied identifier makes that save fail, so the close
    // has to be abandoned with the entry still on the page; closing anyway would lose it.
    answers().queue(tv::PromptButton::Yes);
    form().close();
    settle();
    EXPECT_TRUE(form().isVisible());
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Must enter a TOLMERA Student ID")));
    EXPECT_TRUE(form().bChanged);
    // No drops the entries and closes.
    answers().queue(tv::PromptButton::No);
    form().close();
    settle();
    EXPECT_FALSE(form().isVisible());
    // The stored identifier is still there, so neither the failed save nor the answer No touched
    // the claim.
    EXPECT_EQ(claim(QStringLiteral("COUNT(*)"), QStringLiteral("CB0000000101")).toInt(), 1);
}

TEST_F(CostPoolScreen, PrintRefusesUnsavedEntriesAndFormsNeverSaved)
{
    tvtest::CapturedReports captured;
    frmSeCostPool::registerScreen();
    open();
    type(page()->txtTOLMERAStudentID, QStringLiteral("CB9"));
    form().mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
    // Cancel discards the typed identifier; otherwise the second print would be refused for the
    // unsaved entry and never reach the test for a form without a save.
    click(form().cmdCancel);
    // The row changes while the screen is open, so the print has to read the status when asked,
    // not rely on what was loaded at opening.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET LAST_MODIFIED_DATE = NULL WHERE FORM_NO = 100");
    answers().asked.clear();
    form().mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("No records to print")));
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(CostPoolScreen, HelpOpensTopic180)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    QTest::keyClick(page()->txtTOLMERAStudentID, Qt::Key_F1);
    settle();
    // F1 is pressed inside an entry box, so the box must pass the key on to the screen, and
    // exactly one topic may open.
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({180}));
}

TEST(CostPoolRegistry, TheGridOpensTheClaimScreen)
{
    // The screen and its report are looked up here by the upper-case key; after registration both
    // lookups have to find it, or the grid could open the form but not print it.
    registerAllScreens();
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("SECOSTPOOL")));
    EXPECT_TRUE(GetReport(QStringLiteral("SECOSTPOOL")));
}

// ---- the printed claims

class CostPoolReport : public ::testing::Test {
protected:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    // One test assigns gGlobalParam, so the guard is in place before a test body runs. The fixed
    // clock keeps dates in the printed pages equal to those in the golden files.
    tvtest::GlobalContextGuard guard;
    tvtest::FixedReportClock clock;
    void SetUp() override
    {
        // ModeText is shared by the whole test program, so text left by an earlier test could
        // otherwise turn up in the prints compared here.
        ModeText.clear();
        frmSeCostPool::registerScreen();
        db.connection().execute("UPDATE LEA_FORMS_STATUS SET CERTIFICATE_NUMBER = ? WHERE FORM_NO = 100 AND "
                                "SCHOOL_DISTRICT_ID = 72630",
                                {0x1A2B3C4D});
        // No batch runs in these tests, so its results are written by hand. They agree with the
        // cost in print: 98,500.00 less the threshold of 5,000 is 93,500.
        db.connection().execute("UPDATE SeCostPool SET ThreSmallOtherSELPA = 5000, Thre = 5000, ExcessCost = 93500 "
                                "WHERE PERIOD_ID = 3 AND TOLMERAStudentID = 'CB0000000101'");
        db.connection().execute("UPDATE SeCostPool SET UserAdded = -1 WHERE PERIOD_ID = 3 AND "
                                "TOLMERAStudentID = 'CB0000000102'");
    }
};

TEST_F(CostPoolReport, TwoClaimsUnderTheSelpaHeading)
{
    tvtest::CapturedReports captured;
    const clsGlobalParam g = claimContext(kCedarbrook);
    gGlobalParam = g;
    mPrintForm(g, QStringLiteral("SeCostPool"), false);
    ASSERT_EQ(captured.runs.size(), 1u) << prompts.prompts().asked.value(0).text.toStdString();
    const tv::report::PageModel& m = captured.runs.front().model;
    for (const char* text : {"Harborlight Academy", "Quillfield School (User Added)", "04/17/1991", "01/12/2004",
                             "98,500.00", "Tallyvane Sample SELPA", "Certificate Number: 1A2B3C4D"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // The batch's results belong to the revenue print only.
    for (const char* text : {"93,500.00", "Excess Cost", "SELPA District"})
        EXPECT_TRUE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/selpa/golden"), QStringLiteral("rptSeCostPool"));
}

TEST_F(CostPoolReport, RevenuePrintShowsThresholdsExcessCostAndDistrict)
{
    tvtest::CapturedReports captured;
    tv::printing::PrintRequest r;
    // The revenue print gets its LEA, period and headings from this request and not from
    // gGlobalParam, which this test does not set.
    r.reportYear = 2003;
    r.reportPeriod = 3;
    r.countyId = 57;
    r.countyName = QStringLiteral("Tallyvane Sample");
    r.leaCode = kCedarbrook;
    r.districtId = kCedarbrook;
    r.districtName = QStringLiteral("Cedarbrook Joint Unified");
    r.schoolId = 0;
    r.reportTitle = QStringLiteral("EXTRAORDINARY COST POOL");
    r.reportHeading = QStringLiteral("Extraordinary Cost Pool");
    r.tableKey = QStringLiteral("SeCostPool");
    r.fiscalYearText = QStringLiteral("FY 2003-04");
    r.printAtOnce = true;
    // Declared before the print call, because printAtOnce sends the report to a printer straight
    // away.
    tvtest::PdfPrinterScope printer;
    EXPECT_EQ(tv::printing::mPrintRevReport(r), QStringLiteral("Report Printed"));
    ASSERT_EQ(captured.runs.size(), 1u) << prompts.prompts().asked.value(0).text.toStdString();
    const tv::report::PageModel& m = captured.runs.front().model;
    for (const char* text : {"93,500.00", "5,000.00", "Excess Cost", "Threshold for all SELPAs", "SELPA District",
                             "72630", "A-14"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // This print names the district by its number, 72630, under "SELPA District"; the line with
    // its name belongs to the other layout, which has a golden file of its own.
    EXPECT_TRUE(m.pagesWithText(QStringLiteral("District: Cedarbrook Joint Unified")).isEmpty());
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/selpa/golden"), QStringLiteral("rptSeCostPool_revenue"));
}

TEST_F(CostPoolReport, TheBlankFormShowsTheLinesWithoutAnyClaimsValues)
{
    // Millrace has stored claims, so a blank form that read the table would show them. The turn
    // keeps only a pointer to this context, which must therefore outlive the print call.
    clsGlobalParam copy = claimContext(kMillrace);
    tv::printing::BlankTurn turn;
    turn.formName = QStringLiteral("SeCostPool");
    turn.formTitle = QStringLiteral("Extraordinary Cost Pool Claim for Nonpublic School Placements");
    turn.lea = {57, kMillrace, 0, QVariant(), QStringLiteral("UNIFIED")};
    turn.copy = &copy;
    tvtest::PdfPrinterScope printer;
    std::unique_ptr<tv::report::Report> report;
    // A fatal check, since the report is used through the pointer right after and is there only if
    // the print succeeded.
    ASSERT_EQ(tv::printing::printBlankForm(turn, &report), tv::printing::BlankOutcome::Printed);
    const tv::report::PageModel m = report->layout();
    for (const char* text : {"NPS Name", "Student Birth Date", "A-10", "Tallyvane Sample SELPA"})
        EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
    // Neither a stored claim nor the batch's lines.
    for (const char* text : {"MV0000000201", "Harborlight Academy", "75,000.00", "Excess Cost"})
        EXPECT_TRUE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
}
