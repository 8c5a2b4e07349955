/*
 * Drives an entry screen that keeps one row of attendance figures per district of residence, first
 * its page widget alone and then the whole form over a test database. A form test seeds rows with
 * SQL, opens the screen for a period of 2003, types and clicks as a user would, and compares what
 * the widgets show with what SQL reads back. Prompts and dialogs take replies from a queue, so a
 * reply has to be queued before the click or close that raises the question. The fixture's helpers
 * work on the form opened last and need one to be open.
 */
#include "core/AppInfo.h"
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/county/ctlAttCoeCcSe_1.h"
#include "screens/county/frmAttCoeCcSe.h"
#include "screens/county/rptAttCoeCcSe.h"
#include "shell/DataCombo.h"
#include "shell/EntryScreens.h"
#include "shell/PriorYear.h"
#include "shell/frmNewRec.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using tv::report::PageModel;

namespace {

using tvtest::settle;

// The SQL in rowCount(), stored() and status() spells this key out as 10577, so a change here has
// to be made there too.
constexpr int kCountyOffice = 10577;
// These three districts have the sample rows of period 1. Their keys ascend in the order the
// screen steps through them, which is why tests expect 72610 on the first row and 72630 on the
// last.
constexpr int kElementary = 72610;  // grades to 8
constexpr int kHigh = 72620;        // grades from 9
constexpr int kUnified = 72630;

// The 23 passed here is the same form number that status() looks up by default, so the two have to
// stay equal for the status checks to read the row this form writes.
clsGlobalParam officeContext(int period)
{
    clsGlobalParam c = tvtest::sampleFormContext(
        {kCountyOffice, QStringLiteral("Tallyvane Sample County Office of Education"), period, 23,
         QStringLiteral("AttCoeCcSe"), QStringLiteral("County Community School and Special Education ADA Allocation"),
         QStringLiteral("County Community School and Special Education ADA by District of Residence")});
    // Set after the helper has built the object, so these values replace whatever it filled in.
    c.DistrictType = QString();
    c.UserGroup = 2;
    c.LogonUserGroup = 2;
    return c;
}

// Walks the columns in lineColumns() order, so a comparison with its result also checks order.
// Expected lists have to be put together the same way, Elementary boxes before High School ones.
QStringList openBoxes(const tv::EntryPage& page)
{
    QStringList open;
    for (const QString& column : ctlAttCoeCcSe_1::lineColumns())
        if (page.isFieldEnabled(column))
            open << column;
    return open;
}

// The tests address the 16 columns by index: 0 to 6 are the Elementary lines and 7 their total, 8
// to 14 the High School lines and 15 their total. A line and its counterpart in the other column
// are therefore 8 apart, and mid(0, 7) + mid(8, 7) gives the 14 boxes that can be typed in.
TEST(AttCoeCcSePage, LinesTipsTabOrderAndTheBlockingOfAColumn)
{
    ctlAttCoeCcSe_1 page;
    EXPECT_EQ(page.pageLayout().canvas, QSize(10200, 5580));
    const QStringList columns = ctlAttCoeCcSe_1::lineColumns();
    ASSERT_EQ(columns.size(), 16);
    // Tab runs down the Elementary, then the High School ones; the totals never.
    QStringList order;
    // Cuts the "txt" prefix off the widget name, which leaves the column name:
    // txtSpEdNpNs56366High becomes SpEdNpNs56366High.
    for (QWidget* w : page.tabOrder())
        order << w->objectName().mid(3);
    // The page lists both totals behind the 14 lines. They are disabled, and Qt gives a disabled
    // widget no focus, so Tab does not stop on them.
    EXPECT_EQ(order, (columns.mid(0, 7) + columns.mid(8, 7) + QStringList{columns.at(7), columns.at(15)}));
    for (const QString& total : {columns.at(7), columns.at(15)}) {
        EXPECT_FALSE(page.isFieldEnabled(total));
        EXPECT_EQ(page.field(total)->toolTip(), QStringLiteral("Total ADA:"));
    }
    EXPECT_EQ(page.field(QStringLiteral("SpecialDayClassHigh"))->toolTip(), QStringLiteral("Special Day Class:"));
    EXPECT_EQ(tv::EntryPage::tagElements(page.field(columns.at(0))), QStringList{QStringLiteral("elem")});
    EXPECT_EQ(tv::EntryPage::tagElements(page.field(columns.at(8))), QStringList{QStringLiteral("high")});
    page.setValue(columns.at(0), 1234.5);
    page.setValue(columns.at(8), -3.5);
    EXPECT_EQ(page.numberBox(columns.at(0))->formattedText(), QStringLiteral("1,234.50"));
    // A negative amount is shown in parentheses without a minus sign, and the leading blank is
    // part of the expected text.
    EXPECT_EQ(page.numberBox(columns.at(8))->formattedText(), QStringLiteral(" (3.50)"));

    // Blocking closes of its column and opens them again
    // and the totals are never touched. The host's layout call keeps it.
    EXPECT_FALSE(page.ElementaryBlocked());
    // Five of the seven lines close. The fourth and fifth stay open in a blocked column: indexes 3
    // and 4 for Elementary, and 3 + 8 = 11 and 4 + 8 = 12 for High School.
    page.setElementaryBlocked(true);
    EXPECT_TRUE(page.ElementaryBlocked());
    page.SetLEAType(clsGlobalParam());
    EXPECT_EQ(openBoxes(page), QStringList({columns.at(3), columns.at(4)}) + columns.mid(8, 7));
    // Elementary is opened again before High School is blocked, so the next check shows the effect
    // of the second flag alone.
    page.setElementaryBlocked(false);
    page.setHighSchoolBlocked(true);
    EXPECT_EQ(openBoxes(page), columns.mid(0, 7) + QStringList({columns.at(11), columns.at(12)}));
    page.setHighSchoolBlocked(false);
    EXPECT_EQ(openBoxes(page), columns.mid(0, 7) + columns.mid(8, 7));
}

// Helpers for tests of the whole form. Those that use m_form dereference it without a check, so
// open() has to come first in a test, while rowCount(), stored(), status() and snapshot() read the
// database and work without a form.
class AttCoeCcSeScreen : public tvtest::ScreenFixture<frmAttCoeCcSe> {
protected:
    // As a member it is in place before SetUp() runs and lasts until after TearDown(), so it
    // covers the life of a form opened in the test body.
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // This is a global and outlives the fixture object, so TearDown() empties it to keep the
        // value from reaching the next test.
        gPeriodSetting = QStringLiteral("2");
    }

    void TearDown() override
    {
        ScreenFixture::TearDown();
        gPeriodSetting.clear();
    }

    frmAttCoeCcSe& open(int period = 1)
    {
        // The previous form is destroyed before the next one is built. A reference from an earlier
        // open() dangles from here on, so a test that opens twice has to continue with the newly
        // returned one.
        m_form.reset();
        ComponentStatus(2003, period);
        return openScreen(officeContext(period));
    }

    // Read from the current form at each call, so page() and box() stay usable after a second
    // open(), unlike a pointer kept by the test.
    ctlAttCoeCcSe_1* page() { return m_form->ctlAttCoeCcSe_11; }
    tv::MaskNumBox* box(const QString& column) { return page()->numberBox(column); }

    void click(QPushButton* b)
    {
        // Events that the click leaves in the queue are processed by settle() before the caller
        // checks anything.
        QTest::mouseClick(b, Qt::LeftButton);
        settle();
    }

    // Add New, answering the add-record dialog with the district of residence of that name
    // (empty: Cancel).
    void addRow(const QString& district)
    {
        // The handler runs later, during the click at the end of this method. It holds its own
        // copy of the name, so it does not depend on the caller's string.
        prompts.prompts().queueDialog([district](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            // A dialog of another type is rejected as well, so an unexpected one ends like Cancel
            // and the test fails at its next check.
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            tv::DataCombo* picker = add->dcoRES_SCHOOL_DISTRICT_ID;
            // An unknown name gives -1. EXPECT is used because a fatal ASSERT can only stand in a
            // function returning void, and this handler returns int; the message lists the entries
            // that were on offer.
            const int index = picker->findText(district);
            EXPECT_GE(index, 0) << district.toStdString() << " among " << picker->entries().join(", ").toStdString();
            picker->setCurrentIndex(index);
            // Presses the dialog's own button and passes its result on, so the dialog's handler
            // decides whether the new row is accepted.
            add->cmdAddNew->click();
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = box(column);
        // The box gets the focus first and loses it through Tab at the end, as with a real user,
        // so whatever the box or form does on entering and leaving has happened before the test
        // looks.
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    QString position() { return m_form->rowPosition()->text().trimmed(); }
    // Reads the form's recordset, not the page, so it tells which row is current even when the
    // boxes show something else. A Null key would also read as 0.
    int shownDistrict() { return m_form->rsAttCoeCcSe.value(QStringLiteral("RES_SCHOOL_DISTRICT_ID")).toInt(); }

    QString focused() const
    {
        // There may be no focus widget at all; the empty name then makes the comparison fail
        // instead of crashing the test.
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    int rowCount(int period = 1)
    {
        return db.connection()
            .scalar("SELECT COUNT(*) FROM AttCoeCcSe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                    "SCHOOL_DISTRICT_ID = 10577",
                    {period})
            .toInt();
    }

    // A column name cannot be bound as a parameter, so it is put into the text by arg(), while
    // period and district are bound to the question marks in that order.
    QVariant stored(const QString& column, int district, int period = 1)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM AttCoeCcSe WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 10577 AND "
                                                     "RES_SCHOOL_DISTRICT_ID = ?")
                                          .arg(column),
                                      {period, district});
    }

    // The arguments come in another order than the bound values: form, school, period here, but
    // period, school, form in the SQL. For example, status("LAST_MODIFIED_DATE", 23, 0, 2) reads
    // form 23 of school 0 in period 2.
    QVariant status(const char* column, int formNo = 23, int school = 0, int period = 1)
    {
        return db.connection().scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                                     "PERIOD_ID = ? AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 "
                                                     "AND SCHOOL_ID = ? AND FORM_NO = ?")
                                          .arg(QLatin1String(column)),
                                      {period, school, formNo});
    }

    // Every row of the form's table and of the status table, to show that nothing was written.
    QString snapshot()
    {
        QStringList out;
        // Two snapshots are compared as plain text, so the rows need a fixed order, which SQL does
        // not promise without ORDER BY. Forms 23 and 88 are both included because a save of this
        // screen changes the status rows of both.
        for (const char* sql : {"SELECT * FROM AttCoeCcSe ORDER BY PERIOD_ID, RES_SCHOOL_DISTRICT_ID",
                                "SELECT * FROM LEA_FORMS_STATUS WHERE FORM_NO IN (23, 88) ORDER BY PERIOD_ID, "
                                "SCHOOL_ID, FORM_NO"}) {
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
};

TEST_F(AttCoeCcSeScreen, TheResidenceDistrictsGradesCloseAColumnAndTabPassesItOver)
{
    // A district with Null grades and residence keys of 0, beside the sample's three rows.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, LOWEST_GRADE, HIGHEST_GRADE) VALUES "
                            "(2003, 57, 'Tallyvane Sample', 72690, 'Graysill Ungraded', 0, 3, 'OPEN', NULL, NULL)");
    // District 72690 was just given a record without grades, 72699 gets none in this test, and for
    // 0 the county key is set to 0 too.
    for (int district : {72690, 72699, 0})
        db.connection().execute("INSERT INTO AttCoeCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 1, 57, 10577, 0, ?, ?)",
                                {district == 0 ? 0 : 57, district});
    const QStringList columns = ctlAttCoeCcSe_1::lineColumns();
    const QStringList allOpen = columns.mid(0, 7) + columns.mid(8, 7);
    // Nine boxes remain in either closed state: seven of the open column plus the two lines that
    // blocking leaves alone.
    const QStringList highClosed = columns.mid(0, 7) + QStringList{columns.at(11), columns.at(12)};
    const QStringList elementaryClosed = QStringList{columns.at(3), columns.at(4)} + columns.mid(8, 7);
    struct Case {
        int district;
        QStringList open;
    };
    // In key order; keys of 0 (first) leave both columns as they were.
    const Case cases[] = {{0, allOpen},        {kElementary, highClosed}, {kHigh, elementaryClosed},
                          {kUnified, allOpen}, {72690, allOpen},          {72699, highClosed}};
    frmAttCoeCcSe& f = open(1);
    // Three sample rows plus the three inserted above. It is an ASSERT because the loop below
    // indexes and steps through exactly six.
    ASSERT_EQ(f.rsAttCoeCcSe.recordCount(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(cases[i].district);
        // Opening the form already shows the first row, so the first case needs no click.
        if (i > 0)
            click(f.cmdMoveNext);
        ASSERT_EQ(shownDistrict(), cases[i].district);
        EXPECT_EQ(openBoxes(*page()), cases[i].open);
    }
    // From the district not found (High School closed) back to the keys of 0: still closed.
    click(f.cmdMoveFirst);
    ASSERT_EQ(shownDistrict(), 0);
    // The same row showed both columns open at the start. The state thus comes from the row shown
    // before it, here 72699, and not from the row itself.
    EXPECT_EQ(openBoxes(*page()), highClosed);

    // High School closed: Enter from Elementary A-7 goes to High School, then leaves.
    click(f.cmdMoveNext);
    ASSERT_EQ(shownDistrict(), kElementary);
    box(columns.at(6))->setFocus();
    settle();
    // With High School closed, only these two of its boxes can take the focus; the three lines
    // above them are passed over.
    const QStringList path{QStringLiteral("txtSpEdNpNs56366High"), QStringLiteral("txtSpEdExtYr56366High")};
    for (const QString& next : path) {
        // The focus widget is asked for again on each turn, since the previous key press has moved
        // it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_EQ(focused(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    // The end of the one page: the strip starts it again at Elementary A-1.
    EXPECT_EQ(focused(), QStringLiteral("txtCountyCommunitySchoolsElemantary"));
    // Walking through the boxes without typing must not count as an edit, or the moves would be
    // locked.
    EXPECT_FALSE(f.bChanged);
}

// Opens the screen with no rows, one row and three rows, and compares the buttons after each step.
// Saving and cancelling are covered here only as far as they change the navigator.
TEST_F(AttCoeCcSeScreen, NavigatorAndCommandStates)
{
    struct Buttons {
        // The expectations below fill these flags by position, so their order matters. The last
        // one, save, stands for cmdRecalculate, the button that stores the row.
        bool first, previous, next, last, addNew, remove, save;
    };
    const auto expectButtons = [this](const Buttons& b) {
        // Looks up the current form at each call, because this test opens three forms in turn and
        // a captured reference would go stale.
        frmAttCoeCcSe& f = *m_form;
        EXPECT_EQ(f.cmdMoveFirst->isEnabled(), b.first);
        EXPECT_EQ(f.cmdMovePrevious->isEnabled(), b.previous);
        EXPECT_EQ(f.cmdMoveNext->isEnabled(), b.next);
        EXPECT_EQ(f.cmdMoveLast->isEnabled(), b.last);
        EXPECT_EQ(f.cmdAddNew->isEnabled(), b.addNew);
        EXPECT_EQ(f.cmdDelete->isEnabled(), b.remove);
        EXPECT_EQ(f.cmdRecalculate->isEnabled(), b.save);
        // Check/Save never: the form has no edit check of its own.
        EXPECT_FALSE(f.cmdEditCheck->isEnabled());
        EXPECT_FALSE(f.mnuFile_SaveAndCheck->isEnabled());
    };

    // Empty (Annual has no rows): told to add, the page blank and closed.
    frmAttCoeCcSe& empty = open(3);
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_EQ(focused(), QStringLiteral("cmdAddNew"));
    // Without a row there is nothing to move to, delete or save, so Add New is the only one left
    // on.
    expectButtons({false, false, false, false, true, false, false});
    EXPECT_FALSE(empty.cmdCancel->isEnabled());
    // Coming back from another window of the program says it again; from a message box not.
    const auto comeBackFrom = [this, &empty](QWidget& other) {
        // Emptied first, so that only a prompt raised by this return is counted and not the one
        // from opening.
        answers().asked.clear();
        other.show();
        other.activateWindow();
        // Windows become active asynchronously. Without this wait and the one below, the form
        // might never notice that it lost and regained activation.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        other.close();
        empty.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&empty));
        settle();
        return wasAsked(QStringLiteral("Click Add New to add a new record"));
    };
    {
        QDialog other;
        EXPECT_TRUE(comeBackFrom(other));
        // QMessageBox is itself derived from QDialog, so the form cannot tell the two apart by
        // testing for QDialog alone.
        QMessageBox message;
        EXPECT_FALSE(comeBackFrom(message));
    }
    // Add New cancelled on an empty screen says it again; after it, coming back says nothing.
    answers().asked.clear();
    // The empty name makes addRow() answer the dialog with Cancel.
    addRow(QString());
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    {
        QDialog other;
        EXPECT_FALSE(comeBackFrom(other));
    }

    // One row.
    db.connection().execute("DELETE FROM AttCoeCcSe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72610");
    // The single row is first and last at once, so the four moves are off. This call also destroys
    // the form that comeBackFrom refers to, so that helper must not be used below.
    open(2);
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    expectButtons({false, false, false, false, true, true, true});

    // Three rows: first, middle, last.
    frmAttCoeCcSe& f = open(1);
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    EXPECT_EQ(shownDistrict(), kElementary);
    expectButtons({false, false, true, true, true, true, true});
    click(f.cmdMoveNext);
    EXPECT_EQ(position(), QStringLiteral("2 of 3"));
    expectButtons({true, true, true, true, true, true, true});
    click(f.cmdMoveLast);
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(shownDistrict(), kUnified);
    expectButtons({true, true, false, false, true, true, true});
    auto* countyName = qobject_cast<QLabel*>(page()->control(QStringLiteral("LBLRESSCHOOLDISTNAME")));
    ASSERT_NE(countyName, nullptr);
    EXPECT_EQ(countyName->text().trimmed(), QStringLiteral("Cedarbrook Joint Unified"));

    // An edit locks the moves, Add New and Delete until Save or Cancel.
    type(QStringLiteral("SpEdNpNs56366Elem"), QStringLiteral("2"));
    EXPECT_TRUE(f.bChanged);
    // A pending edit leaves only the save button on among these; moving away now could lose the
    // typed value.
    expectButtons({false, false, false, false, false, false, true});
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(box(QStringLiteral("SpEdNpNs56366Elem"))->value(), 0.0);
    expectButtons({true, true, false, false, true, true, true});

    // Add New on three rows shows 4 of 4; Cancel brings the shown row back, and a later save
    // updates it and adds none.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, LOWEST_GRADE, HIGHEST_GRADE) VALUES "
                            "(2003, 57, 'Tallyvane Sample', 72690, 'Graysill Ungraded', 0, 3, 'OPEN', 0, 12)");
    // The district was inserted while the form was already open, so this works only if the
    // dialog's list is read after that point.
    addRow(QStringLiteral("Graysill Ungraded"));
    // The new row is counted in the position before it exists in the table: three stored rows plus
    // the pending one.
    EXPECT_EQ(position(), QStringLiteral("4 of 4"));
    EXPECT_TRUE(page()->isEnabled());
    EXPECT_EQ(box(QStringLiteral("CountyCommunitySchoolsElemantary"))->value(), 0.0);
    expectButtons({false, false, false, false, false, false, true});
    EXPECT_TRUE(f.cmdCancel->isEnabled());
    click(f.cmdCancel);
    EXPECT_TRUE(position().endsWith(QStringLiteral(" of 3"))) << position().toStdString();
    // The test leaves open which of the three rows comes back after Cancel, so it notes the key
    // here to check the save against that row.
    const int shown = shownDistrict();
    EXPECT_NE(shown, 72690);
    type(QStringLiteral("SpEdNpNs56366Elem"), QStringLiteral("6"));
    click(f.cmdRecalculate);
    // Had the cancelled addition still been pending, this save would have inserted a fourth row.
    EXPECT_EQ(rowCount(), 3);
    EXPECT_EQ(stored(QStringLiteral("SpEdNpNs56366Elem"), shown).toDouble(), 6.0);
    EXPECT_FALSE(f.bChanged);
}

// Checks both sides of a save: what it has to write for this form and for form 88, and what it has
// to leave alone.
TEST_F(AttCoeCcSeScreen, SaveStoresExactlyAndRecordsTheFormCheckedAndSendsForm88BackToItsCheck)
{
    // Rows of other years and periods, and a form 88 row of another district, stay as they are.
    db.connection().execute("INSERT INTO AttCoeCcSe (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                            "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, CountyCommunitySchoolsElemantary) VALUES "
                            "(2002, 1, 57, 10577, 0, 57, 72610, 9)");
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE) VALUES "
                            "(2003, 1, 57, 72630, 0, 88, 2, 4, 4, '2003-11-20T09:00:00')");
    // Each value stands for one part of the key: the first changes if a save ignores the year, the
    // second if it ignores the district, the third if it ignores the period. The 6.5 comes from
    // the sample data, the other two from the inserts above.
    const auto untouched = [this] {
        EXPECT_EQ(db.connection().scalar("SELECT CountyCommunitySchoolsElemantary FROM AttCoeCcSe WHERE FISCAL_YEAR = 2002")
                      .toDouble(),
                  9.0);
        EXPECT_EQ(db.connection().scalar("SELECT NUM_ERROR FROM LEA_FORMS_STATUS WHERE SCHOOL_DISTRICT_ID = 72630 AND "
                                         "FORM_NO = 88").toInt(),
                  4);
        EXPECT_EQ(stored(QStringLiteral("CountyCommunitySchoolsElemantary"), kUnified, 2).toDouble(), 6.5);
    };
    // Form 88 filed under another school, counted as if it held rows.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_RECORD = 3 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                            "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5702 AND FORM_NO = 88");
    frmAttCoeCcSe& f = open(1);
    ASSERT_EQ(shownDistrict(), kElementary);
    // Typed with its thousands separator, which has to be gone from the stored number, 1234.5.
    type(QStringLiteral("CountyCommunitySchoolsElemantary"), QStringLiteral("1,234.50"));
    type(QStringLiteral("SpEdNpNs56366Elem"), QStringLiteral("-3.5"));
    type(QStringLiteral("SpEdExtYr56366High"), QStringLiteral("2.25"));
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(stored(QStringLiteral("CountyCommunitySchoolsElemantary"), kElementary).toDouble(), 1234.5);
    EXPECT_EQ(stored(QStringLiteral("SpEdNpNs56366Elem"), kElementary).toDouble(), -3.5);
    // A-8 by the component (1,234.50 + 1.25 - 3.50), stored and shown.
    EXPECT_EQ(stored(QStringLiteral("TotalADAElementary"), kElementary).toDouble(), 1232.25);
    // 2.25 was typed, so the row's other High School lines contribute 0.50 from the sample.
    EXPECT_EQ(stored(QStringLiteral("TotalADAHigh"), kElementary).toDouble(), 2.75);
    EXPECT_EQ(box(QStringLiteral("TotalADAElementary"))->formattedText(), QStringLiteral("1,232.25"));
    // Every row certified; the status row records a passed check at the moment of the save.
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM AttCoeCcSe WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                     "CERT_KEY IS NULL").toInt(),
              0);
    // Only one row was edited, but the status row counts the three of the period.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 3);
    EXPECT_EQ(status("NUM_ERROR").toInt(), 0);
    EXPECT_EQ(status("NUM_WARNING").toInt(), 0);
    EXPECT_EQ(status("PY_REASON_CODE").toInt(), 0);
    EXPECT_FALSE(status("LAST_MODIFIED_DATE").isNull());
    EXPECT_EQ(status("LAST_EDIT_CHECK_DATE").toString(), status("LAST_MODIFIED_DATE").toString());
    const qlonglong certificate = status("CERTIFICATE_NUMBER").toLongLong();
    // A missing number would convert to 0, so this also rules out Null.
    EXPECT_NE(certificate, 0);
    EXPECT_EQ(certificate, f.GParam.CertKey);
    // Form 88 of the LEA, any school: with rows back to unchecked, without rows no check at all.
    EXPECT_EQ(status("NUM_ERROR", 88, 5702).toInt(), 0);
    EXPECT_FALSE(status("NUM_ERROR", 88, 5702).isNull());
    EXPECT_EQ(status("NUM_WARNING", 88, 5702).toInt(), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 88, 5702).isNull());
    for (int school : {0, 5701}) {
        EXPECT_TRUE(status("NUM_ERROR", 88, school).isNull()) << school;
        EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 88, school).isNull()) << school;
    }
    EXPECT_TRUE(status("NUM_ERROR", 88, 5701).isNull());
    EXPECT_TRUE(status("NUM_WARNING", 88, 5701).isNull());
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 88, 5701).isNull());
    untouched();

    // An unchanged save keeps the certificate number.
    click(f.cmdRecalculate);
    // The number stays while the figures stay. The delete test expects a different one once a row
    // is gone, so the number follows the rows and not the act of saving.
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), certificate);
    untouched();
}

// Makes the database or the calculation refuse the work, then expects the message, unchanged
// tables and, for a save, the typed value still on screen.
TEST_F(AttCoeCcSeScreen, AFailedSaveOrDeleteLeavesRowsStatusRowsAndEntriesAsTheyWere)
{
    struct Case {
        const char* name;
        // SQL run before the form opens to cause the failure. The message below is the text
        // expected in the prompt, and deleting picks the Delete path in place of edit and save.
        const char* setup;
        const char* message;
        bool deleting;
    };
    // Both triggers share one name, so a single DROP removes whichever was made. RAISE(ABORT)
    // makes SQLite fail the statement with the given text, which is the text the prompt is
    // searched for.
    const Case cases[] = {
        {"locked save", "CREATE TRIGGER lock_23 BEFORE UPDATE ON AttCoeCcSe BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
         "database is locked", false},
        {"missing component", "UPDATE ComponentConfiguration SET ComponentName = 'Absent' WHERE ComponentTypeID = 2",
         "Cannot create calculation object", false},
        {"locked delete", "CREATE TRIGGER lock_23 BEFORE DELETE ON AttCoeCcSe BEGIN SELECT RAISE(ABORT, 'database is locked'); END",
         "database is locked", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, before its setup, so a difference can only come from the
        // attempted save or delete.
        const QString before = snapshot();
        db.connection().execute(QLatin1String(c.setup));
        frmAttCoeCcSe& f = open(1);
        answers().asked.clear();
        if (c.deleting) {
            answers().queue(tv::PromptButton::Yes);
            click(f.cmdDelete);
            EXPECT_EQ(position(), QStringLiteral("1 of 3"));
        } else {
            type(QStringLiteral("CountyCommunitySchoolsElemantary"), QStringLiteral("77"));
            click(f.cmdRecalculate);
            // The edit remains pending with its 77, so the user can try again without retyping.
            EXPECT_TRUE(f.bChanged);
            EXPECT_EQ(box(QStringLiteral("CountyCommunitySchoolsElemantary"))->value(), 77.0);
        }
        EXPECT_TRUE(wasAsked(QLatin1String(c.message)));
        EXPECT_EQ(snapshot(), before);
        // The form may still hold the unsaved 77. Destroying it sends no close event, so no save
        // question comes up that would need an answer.
        m_form.reset();
        // The cases share one database, so both undo steps run after each of them. IF EXISTS is
        // needed because the component case creates no trigger.
        db.connection().execute("DROP TRIGGER IF EXISTS lock_23");
        db.connection().execute("UPDATE ComponentConfiguration SET ComponentName = 'TallyvaneSample'");
    }
}

TEST_F(AttCoeCcSeScreen, DeleteOfOneOfThreeAndOfTheOnlyRow)
{
    frmAttCoeCcSe& f = open(1);
    // Saved once first, so that there is a certificate number for three rows to compare with after
    // the delete.
    click(f.cmdRecalculate);
    const qlonglong threeRows = status("CERTIFICATE_NUMBER").toLongLong();
    click(f.cmdMoveNext);
    ASSERT_EQ(shownDistrict(), kHigh);
    // Form 88 checked again since.
    db.connection().execute("UPDATE LEA_FORMS_STATUS SET NUM_ERROR = 5, LAST_EDIT_CHECK_DATE = '2004-01-01T08:00:00' "
                            "WHERE FORM_NO = 88");
    // The save above had already reset form 88. The update to 5 errors and a date makes sure that
    // the values checked below come from the delete.
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(answers().asked.back().text, QStringLiteral("Do you really want to delete?"));
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(position(), QStringLiteral("1 of 2"));
    // The middle row was deleted, and the screen shows the first row again instead of a neighbour
    // at the old position.
    EXPECT_EQ(shownDistrict(), kElementary);
    EXPECT_EQ(status("NUM_RECORD").toInt(), 2);
    EXPECT_NE(status("CERTIFICATE_NUMBER").toLongLong(), threeRows);
    EXPECT_EQ(status("CERTIFICATE_NUMBER").toLongLong(), f.GParam.CertKey);
    EXPECT_EQ(status("NUM_ERROR", 88, 5702).toInt(), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 88, 5702).isNull());
    // The update set this row to 5 too, so the Null found here was written by the delete.
    EXPECT_TRUE(status("NUM_ERROR", 88).isNull());

    // The only row of P-2 after one is gone: the status row emptied, the notes deleted.
    db.connection().execute("DELETE FROM AttCoeCcSe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72610");
    db.connection().execute("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NAME, FORM_NOTE) VALUES (2003, 2, 57, 10577, 0, 'AttCoeCcSe', 'n')");
    db.connection().execute("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                            "SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, "
                            "LAST_EDIT_CHECK_DATE) VALUES (2003, 2, 57, 10577, 0, 88, 3, 1, 1, '2004-01-01T08:00:00')");
    frmAttCoeCcSe& g = open(2);
    // This save fills the status row of period 2, so that the Nulls expected below show it was
    // emptied and not merely never written.
    click(g.cmdRecalculate);
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(g.cmdDelete);
    EXPECT_EQ(rowCount(2), 0);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_FALSE(page()->isEnabled());
    EXPECT_TRUE(wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_TRUE(status("LAST_MODIFIED_DATE", 23, 0, 2).isNull());
    EXPECT_TRUE(status("CERTIFICATE_NUMBER", 23, 0, 2).isNull());
    EXPECT_EQ(db.connection().scalar("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE FORM_NAME = 'AttCoeCcSe'").toInt(), 0);
    // Form 88 was inserted with 3 records for this period, so it goes back to 0 and not to Null,
    // the same rule as after a save.
    EXPECT_EQ(status("NUM_ERROR", 88, 0, 2).toInt(), 0);
    EXPECT_TRUE(status("LAST_EDIT_CHECK_DATE", 88, 0, 2).isNull());
    // The emptied screen must not count as edited, or closing it would ask to save a row that is
    // gone.
    EXPECT_FALSE(g.bChanged);
}

// Covers the two refusals, an unsaved edit and a form without rows, and between them a print
// started directly through mPrintForm() without a form open.
TEST_F(AttCoeCcSeScreen, PrintRefusesUnsavedEditsAndADeletedFormAndPrintsAPagePerDistrict)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATTCOECCSE")));
    frmAttCoeCcSe& f = open(1);
    type(QStringLiteral("CountyCommunitySchoolsElemantary"), QStringLiteral("5"));
    {
        // Kept in its own block, so that this capture ends before the next one starts.
        tvtest::CapturedReports captured;
        answers().asked.clear();
        f.mnuFile_Print->trigger();
        settle();
        EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
        EXPECT_TRUE(captured.runs.empty());
    }
    click(f.cmdCancel);
    m_form.reset();

    // Three districts: a county code in two digits, 1,234.50 and (3.50).
    db.connection().execute("UPDATE AttCoeCcSe SET CountyCommunitySchoolsElemantary = 1234.5, SpEdExtYr56366High = -3.5, "
                            "RES_COUNTY_ID = 7 WHERE PERIOD_ID = 1 AND RES_SCHOOL_DISTRICT_ID = 72610");
    // Holds the report's time still for the golden comparison below, which could otherwise differ
    // from one run to the next if the page prints the current date.
    tvtest::FixedReportClock clock;
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("AttCoeCcSe"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptAttCoeCcSe"));
    // A global, emptied so that text left by an earlier test cannot get into the printed pages.
    ModeText.clear();
    {
        tvtest::CapturedReports captured;
        const clsGlobalParam g = officeContext(1);
        // The same context goes in as the global and as the argument, so code that reads either
        // one sees period 1.
        gGlobalParam = g;
        mPrintForm(g, QStringLiteral("AttCoeCcSe"), false);
        // An ASSERT, because front() on an empty list would be undefined.
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        EXPECT_EQ(m.pageCount(), 3);
        for (const char* text : {"07", "1,234.50", "(3.50)", "Larkspur Hollow Elementary", "Tallyvane Union High",
                                 "Cedarbrook Joint Unified", "Total ADA (Sum of A-1 through A-7)"})
            EXPECT_FALSE(m.pagesWithText(QLatin1String(text)).isEmpty()) << text;
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QStringLiteral("rptAttCoeCcSe"));
    }

    // After the last row is deleted there is nothing to print.
    db.connection().execute("DELETE FROM AttCoeCcSe WHERE PERIOD_ID = 2 AND RES_SCHOOL_DISTRICT_ID = 72610");
    frmAttCoeCcSe& g = open(2);
    // The remaining row is saved and then deleted through the screen, so the refusal is tested on
    // a form emptied by its own Delete button.
    click(g.cmdRecalculate);
    answers().queue(tv::PromptButton::Yes);
    click(g.cmdDelete);
    tvtest::CapturedReports captured;
    answers().asked.clear();
    g.mnuFile_Print->trigger();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));
    EXPECT_TRUE(captured.runs.empty());
}

TEST_F(AttCoeCcSeScreen, HelpTopicAndTheSaveQuestionAtClose)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    frmAttCoeCcSe& f = open(1);
    // Sent to the form itself, so the topic does not depend on which box has the focus.
    QTest::keyClick(&f, Qt::Key_F1);
    settle();
    ASSERT_EQ(help.opened.size(), 1);
    EXPECT_EQ(help.opened.at(0).toString(), tv::helpContextUrl(tv::kHelpFileMain, 79).toString());

    // A district added and never saved: No at the close question adds nothing.
    db.connection().execute("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_DISTRICT_NAME, SCHOOL_ID, LEA_TYPE, STAT_TYPE, LOWEST_GRADE, HIGHEST_GRADE) VALUES "
                            "(2003, 57, 'Tallyvane Sample', 72690, 'Graysill Ungraded', 0, 3, 'OPEN', 0, 12)");
    addRow(QStringLiteral("Graysill Ungraded"));
    ASSERT_EQ(position(), QStringLiteral("4 of 4"));
    answers().asked.clear();
    // The question is raised inside close(), so the answer has to be waiting before that call.
    answers().queue(tv::PromptButton::No);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    // No still lets the window close; it only drops the pending row, as the unchanged count of 3
    // shows.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(rowCount(), 3);

    // An edit answered Yes is saved, with its district's names of the report year.
    frmAttCoeCcSe& g = open(1);
    // The district can be picked again because the first attempt stored nothing for it.
    addRow(QStringLiteral("Graysill Ungraded"));
    type(QStringLiteral("CountyCommunitySchoolsHigh"), QStringLiteral("4.5"));
    answers().queue(tv::PromptButton::Yes);
    g.close();
    settle();
    EXPECT_FALSE(g.isVisible());
    EXPECT_EQ(rowCount(), 4);
    EXPECT_EQ(stored(QStringLiteral("CountyCommunitySchoolsHigh"), 72690).toDouble(), 4.5);
    // Nobody typed this name: the save took it from the district's record, so the picked key alone
    // is enough.
    EXPECT_EQ(stored(QStringLiteral("ResSchoolDistName"), 72690).toString(), QStringLiteral("Graysill Ungraded"));
    EXPECT_EQ(stored(QStringLiteral("SCHOOL_ID"), 72690).toInt(), 0);
    // Saving at close updates the status row as the save button does: three rows before, four now.
    EXPECT_EQ(status("NUM_RECORD").toInt(), 4);
}

} // namespace
