/*
 * Drives the school entry page and its host screen against a test database and compares what they
 * show with what they store. Page tests call the setters directly. Screen tests open a form for
 * LEA 72670, type and click like a user, then read the row, total and status tables with plain
 * SQL. A school's row holds its district's allocation, while the ROC/P's total sits in a second
 * table, so many tests check that the two move together or not at all. Answers to prompts and
 * dialogs must be queued before the click that raises them.
 */
#include "core/AppInfo.h"
#include "core/clsDataAccess.h"
#include "core/clsGlobalParam.h"
#include "core/FormStatus.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "platform/MaskNumBox.h"
#include "printing/PrintingTestSupport.h"
#include "printing/SingleFormPrints.h"
#include "screens/rocp/ctlRocpSchoolRevLocal_1.h"
#include "screens/rocp/frmRocpSchoolRevLocal.h"
#include "shell/CertKeys.h"
#include "shell/DataCombo.h"
#include "shell/frmNewRec.h"
#include "shell/PriorYear.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tvtest::settle;

// Yarrow Flat Joint Unified, which enters the rows of its small-school ROP (57904, type 3).
clsGlobalParam graniteContext(int period)
{
    // The 96 given here is the form number that status() looks for as FORM_NO, and 72670 is the
    // LEA in the helpers' SQL. Changing either here alone would make those lookups miss.
    clsGlobalParam c = tvtest::sampleFormContext(
        {72670, QStringLiteral("Yarrow Flat Joint Unified"), period, 96, QStringLiteral("ROCPSCHOOLREVLOCAL"),
         QStringLiteral("ROC/P and Small High School Allocation"),
         QStringLiteral("Combined ROC/P and Small High School Service Allocation")});
    c.DistrictType = QStringLiteral("UNIFIED");
    c.RocpId = 57904;
    // This is the type of the user's own ROC/P. The displayed row may belong to a ROC/P of another
    // type, and the open box then follows the row.
    c.RocpType = 3;
    c.SmallRocp = true;
    return c;
}

// Both names serve twice, as field names on the page and as column names in SQL. The total is
// stored once per ROC/P in RocpSchoolRevLocalAda, the allocation in each school's row of
// ROCPSCHOOLREVLOCAL.
const QString kTotal = QStringLiteral("EstAnnualROCPADA");
const QString kAllocation = QStringLiteral("SDAllocatedROCPADA");
// The order must match the VALUES list in insertRow, where the first four columns and the last are
// literals and the five between are bound.
const QString kRowColumns = QStringLiteral(
    "FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, ROP_DISTRICT, ROCPTYPE, SDAllocatedROCPADA, "
    "CERT_KEY");

} // namespace

// The page on its own: which of takes input, values written by the host, owners.
class RocpSchoolRevLocalPage : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the guard goes first while the database still
    // exists.
    tvtest::TestDatabase db;
    tvtest::GlobalContextGuard guard;
};

TEST_F(RocpSchoolRevLocalPage, RocpTypeOpensEitherTheTotalOrTheAllocation)
{
    ctlRocpSchoolRevLocal_1 page;
    struct Case {
        int type;
        bool totalOpen;
    };
    // A second call reverses the first: the cases alternate between the two states.
    const Case cases[] = {{3, false}, {0, true}, {3, false}, {1, true}, {2, true}, {3, false}, {7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        page.ToggleFieldsA1andA6(c.type);
        EXPECT_EQ(page.isFieldEnabled(kTotal), c.totalOpen);
        EXPECT_EQ(page.isFieldEnabled(kAllocation), !c.totalOpen);
        // The four school figures are never touched.
        EXPECT_TRUE(page.isFieldEnabled(QStringLiteral("TotalGrades9to12ADASmallHighSchool")));
    }
    // The total is the host's: the binding neither fills nor stores it.
    const QStringList bound = page.columns();
    EXPECT_TRUE(bound.contains(kAllocation));
}

TEST_F(RocpSchoolRevLocalPage, HostWrittenValuesRaiseNoChangeAndUserEditsDo)
{
    ctlRocpSchoolRevLocal_1 page;
    int changes = 0;
    QObject::connect(&page, &tv::EntryPage::PropChanged, [&] { ++changes; });
    // The host fills these two fields while it moves between rows. If the setters raised
    // PropChanged, merely showing a row would look like an edit and lead to a save prompt.
    page.setEstAnnualROCPADA(1234.5);
    page.setSDAllocatedROCPADA(-12);
    EXPECT_EQ(page.numberBox(kTotal)->formattedText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(page.SDAllocatedROCPADA(), -12.0);
    EXPECT_EQ(changes, 0);
    tvtest::retype(page.numberBox(kAllocation), QStringLiteral("5"));
    // Retyping may raise the signal more than once, so the test asks for at least one change and
    // not for an exact count.
    EXPECT_GT(changes, 0);
}

TEST_F(RocpSchoolRevLocalPage, OwnerLinesShowCodesAndNames)
{
    ctlRocpSchoolRevLocal_1 page;
    page.setReportYear(2003);
    page.setROP(QStringLiteral("57904"));
    page.setROP_DISTRICT(QStringLiteral("72680"));
    page.setROPSchool(QStringLiteral("5768001"));
    EXPECT_EQ(page.lblROPName->text(), QStringLiteral("Yarrow Ridge Small Schools ROP"));
    EXPECT_EQ(page.lblSDName->text(), QStringLiteral("Zephyr Bend Unified"));
    EXPECT_EQ(page.lblSchool->text(), QStringLiteral("5768001"));
    EXPECT_EQ(page.lblSchoolName->text(), QStringLiteral("Zephyr Bend High"));
    // A code that matches no school still shows, padded to two digits, but the name left from
    // 5768001 has to go. Otherwise the page would pair one school's code with another's name.
    page.setROPSchool(QStringLiteral("7"));
    EXPECT_EQ(page.lblSchool->text(), QStringLiteral("07"));
    EXPECT_TRUE(page.lblSchoolName->text().isEmpty());
    // Empty codes must blank the code labels too, with no padded zero or earlier name left behind.
    page.setROP(QString());
    page.setROP_DISTRICT(QString());
    page.setROPSchool(QString());
    for (QLabel* l : {page.lblROP, page.lblROPName, page.lblSD, page.lblSDName, page.lblSchool, page.lblSchoolName})
        EXPECT_TRUE(l->text().isEmpty());
}

// Adds to the shared screen fixture the steps a user takes on this form and direct SQL reads and
// writes. The SQL helpers go round the screen, so they show what was really stored and can set up
// rows the screen never saw.
class RocpSchoolRevLocalScreen : public tvtest::ScreenFixture<frmRocpSchoolRevLocal> {
protected:
    // The default period 2 is the one with stored rows: schools 5767001 and 5767002 of district
    // 72670 with allocation 10 each, and 5768001 of district 72680 with 5. Period 1 starts empty
    // for this LEA.
    frmRocpSchoolRevLocal& open(int period = 2) { return openScreen(graniteContext(period)); }

    // Fetched from m_form on each call, because several tests call open() again in a loop and a
    // pointer kept from an earlier screen would be out of date.
    ctlRocpSchoolRevLocal_1* page() { return m_form->ctlRocpSchoolRevLocal_11; }

    // Add New, choosing the district and the school of those names (an empty district: Cancel).
    void addSchool(const QString& district, const QString& school)
    {
        // The handler is queued first and runs when the click below brings up the dialog. It
        // captures both names by value, so it does not depend on the caller's strings.
        prompts.prompts().queueDialog([district, school](QDialog& dialog) {
            auto* add = qobject_cast<frmNewRec*>(&dialog);
            // A dialog of another class gives a null cast and is rejected as well, so an
            // unexpected dialog ends as a cancel and not as a crash.
            if (!add || district.isEmpty())
                return int(QDialog::Rejected);
            // The district's own ROC/P, chosen and locked.
            EXPECT_FALSE(add->dcoRES_COUNTY_ID->isEnabled());
            EXPECT_EQ(add->dcoRES_COUNTY_ID->text(), QStringLiteral("Yarrow Ridge Small Schools ROP"));
            const auto pick = [](tv::DataCombo* picker, const QString& text) {
                const int index = picker->findText(text);
                // A name that is not offered fails here and the message lists what the picker did
                // contain, which tells wrong test data from a wrong filter.
                EXPECT_GE(index, 0) << text.toStdString() << " among " << picker->entries().join(", ").toStdString();
                picker->setCurrentIndex(index);
            };
            pick(add->dcoRES_SCHOOL_DISTRICT_ID, district);
            pick(add->dcoSCHOOL, school);
            add->cmdAddNew->click();
            return add->result();
        });
        click(m_form->cmdAddNew);
    }

    // Enters a value the way a user does: focus, retype, then Tab so that the box is left and its
    // value is taken up. ASSERT_TRUE returns from this helper only, so after a failure on a closed
    // box the calling test still runs on.
    void type(const QString& column, const QString& text)
    {
        tv::MaskNumBox* b = page()->numberBox(column);
        ASSERT_TRUE(b->isEnabled()) << column.toStdString();
        b->setFocus();
        settle();
        tvtest::retype(b, text);
        QTest::keyClick(b, Qt::Key_Tab);
        settle();
    }

    // Gives the text as formatted, such as "1,234.50", so callers compare strings here and numbers
    // when they read the database.
    QString shown(const QString& column) { return page()->numberBox(column)->formattedText(); }
    QString position() { return form().rowPosition()->text().trimmed(); }

    QVariant scalar(const QString& sql, const QVariantList& values = {}) { return db.connection().scalar(sql, values); }
    void exec(const QString& sql, const QVariantList& values = {}) { db.connection().execute(sql, values); }

    QVariant status(const QString& column, int period = 2)
    {
        // A column name cannot be a bound parameter, so it is put into the text with arg(), while
        // the period is bound. SCHOOL_ID = 0 picks the status row of the LEA as a whole.
        return scalar(QStringLiteral("SELECT %1 FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72670 AND SCHOOL_ID = 0 AND FORM_NO = 96")
                          .arg(column),
                      {period});
    }
    QVariant row(const QString& column, int school, int period = 2)
    {
        return scalar(QStringLiteral("SELECT %1 FROM ROCPSCHOOLREVLOCAL WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = 72670 AND SCHOOL_ID = ?")
                          .arg(column),
                      {period, school});
    }
    // One total per LEA, period and ROC/P. Tests read a null result as "no total stored", as for
    // ROC/P 57901 when only its school row was inserted.
    QVariant total(int rop = 57904, int period = 2)
    {
        return scalar(QStringLiteral("SELECT EstAnnualROCPADA FROM RocpSchoolRevLocalAda WHERE FISCAL_YEAR = 2003 AND "
                                     "PERIOD_ID = ? AND SCHOOL_DISTRICT_ID = 72670 AND ROP = ?"),
                      {period, rop});
    }
    int count(const QString& table, int period = 2)
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = ? AND "
                                     "SCHOOL_DISTRICT_ID = 72670")
                          .arg(table),
                      {period})
            .toInt();
    }
    // A row of the LEA in P-2, stored as another part of the program would have stored it.
    void insertRow(int school, int rop, int district, int rocpType, double allocation)
    {
        exec(QStringLiteral("INSERT INTO ROCPSCHOOLREVLOCAL (%1) VALUES (2003, 2, 57, 72670, ?, ?, ?, ?, ?, 0)")
                 .arg(kRowColumns),
             {school, rop, district, rocpType, allocation});
    }

    // The row's key as the save computes it, from the row as stored.
    qint32 expectedRowKey(int school)
    {
        // The key is worked out again from the row now in the table. A match therefore proves that
        // the stored key belongs to the stored values; it does not test the key formula itself,
        // since the same function is used on both sides.
        tv::Recordset r = clsDataAccess().GetRecordset(
            QStringLiteral("SELECT * FROM ROCPSCHOOLREVLOCAL WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                           "SCHOOL_DISTRICT_ID = 72670 AND SCHOOL_ID = ?"),
            {school});
        SetCertKeysInRs(QStringLiteral("ROCPSCHOOLREVLOCAL"), r, true);
        return r.value(QStringLiteral("CERT_KEY")).toInt();
    }

    // Row keys that can be worked by hand: a row's is its school's last three digits, a total's its
    // ROC/P's. In key order the rows read "121" and the total "904".
    void keyByHand()
    {
        // Schools 5767001, 5767002 and 5768001 get 1, 2 and 1, and ROC/P 57904 gets 904. Neither
        // statement has a WHERE, so rows inserted by the test beforehand are keyed too, and rows
        // inserted afterwards are not.
        exec("UPDATE ROCPSCHOOLREVLOCAL SET CERT_KEY = SCHOOL_ID % 1000");
        exec("UPDATE RocpSchoolRevLocalAda SET CERT_KEY = ROP % 1000");
    }
};

TEST_F(RocpSchoolRevLocalScreen, OpensOnTheFirstSchoolWithItsRocpsTotalAndTheBoxItsTypeOpens)
{
    struct Case {
        const char* label;
        int district;
        int userGroup;
        const char* position;
        const char* school;
        const char* total;
        bool totalOpen;
    };
    const Case cases[] = {
        {"district of a type-3 ROC/P", 72670, 3, "1 of 3", "Yarrow Flat High", "15.00", false},
        {"county office of a type-1 ROC/P", 10577, 2, "1 of 1", "Millrace Ridge High", "310.50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // RocpType stays 3 in both cases although the second expects the total to be open. The box
        // must therefore follow the ROC/P of the displayed row and not the type in the context.
        clsGlobalParam context = graniteContext(2);
        context.DistrictID = c.district;
        context.UserGroup = c.userGroup;
        context.LogonUserGroup = c.userGroup;
        // The global is set along with the constructor's argument, because open() is not used here
        // and the screen and the code behind it should see the same user and LEA.
        gGlobalParam = context;
        frmRocpSchoolRevLocal screen(context);
        screen.show();
        settle();
        ctlRocpSchoolRevLocal_1* p = screen.ctlRocpSchoolRevLocal_11;
        EXPECT_EQ(screen.rowPosition()->text().trimmed(), QLatin1String(c.position));
        EXPECT_EQ(p->lblSchoolName->text(), QLatin1String(c.school));
        EXPECT_EQ(p->numberBox(kTotal)->formattedText(), QLatin1String(c.total));
        EXPECT_EQ(p->isFieldEnabled(kTotal), c.totalOpen);
        EXPECT_EQ(p->isFieldEnabled(kAllocation), !c.totalOpen);
        // Filling the page on opening must not count as an edit, which is also why Save starts
        // disabled.
        EXPECT_FALSE(screen.bChanged);
        EXPECT_FALSE(screen.cmdEditCheck->isEnabled());
        EXPECT_FALSE(screen.menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
        // The menu's Check/Save is there but the check runs from the button only.
        QAction* checkSave = screen.menuItem(QStringLiteral("mnuFile_SaveAndCheck"));
        ASSERT_NE(checkSave, nullptr);
        EXPECT_TRUE(checkSave->isVisible());
        EXPECT_EQ(checkSave->text(), QStringLiteral("Chec&k/Save"));
        EXPECT_EQ(checkSave->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
        EXPECT_FALSE(checkSave->isEnabled());
        EXPECT_TRUE(screen.cmdRecalculate->isEnabled());
        // The hint belongs to an empty form. Both LEAs have at least one row, so it must not
        // appear.
        EXPECT_FALSE(answers().wasAsked(QStringLiteral("Click Add New")));
        screen.hide();
    }
}

TEST_F(RocpSchoolRevLocalScreen, ClosingWithAChangeAsksToSaveAndKeepsOrDropsIt)
{
    struct Case {
        tv::PromptButton answer;
        double stored;
    };
    // No comes first on purpose. It leaves 4.5 in the table, so the second pass starts from the
    // same data, and the status checks after the loop see just the save made by Yes.
    const Case cases[] = {{tv::PromptButton::No, 4.5}, {tv::PromptButton::Yes, 7.25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        open();
        type(QStringLiteral("PriorYearConcurrentlyEnrolledAnnualROCP"), QStringLiteral("7.25"));
        // Prompts raised while opening are dropped, so that wasAsked below can match only what
        // closing asked.
        answers().asked.clear();
        answers().queue(c.answer);
        form().cmdClose_Click();
        settle();
        EXPECT_TRUE(answers().wasAsked(QStringLiteral("Do you want to save the data?")));
        EXPECT_FALSE(form().isVisible());
        EXPECT_DOUBLE_EQ(row(QStringLiteral("PriorYearConcurrentlyEnrolledAnnualROCP"), 5767001).toDouble(), c.stored);
    }
    // The save at closing records the form as a save by the button does: the certificate is the
    // CRC-32, from the second character on, of the rows' group key -1892215877 followed by the
    // total's 652216766.
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 1801083491);
}

TEST_F(RocpSchoolRevLocalScreen, MovingBetweenRowsOfTypesThreeAndOneSwapsTheOpenBox)
{
    // This ROC/P gets both a row and a total of its own, 44.5, so a total carried over from the
    // neighbouring row would show up as the wrong number.
    insertRow(5771001, 57901, 72640, 1, 0);
    exec("INSERT INTO RocpSchoolRevLocalAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
         "EstAnnualROCPADA) VALUES (2003, 2, 57, 72670, 0, 57901, 44.5)");
    open();
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    // Rows come in ROC/P order: the type-1 ROC/P's row first.
    EXPECT_EQ(page()->lblROP->text(), QStringLiteral("57901"));
    EXPECT_EQ(shown(kTotal), QStringLiteral("44.50"));
    EXPECT_TRUE(page()->isFieldEnabled(kTotal));
    EXPECT_FALSE(page()->isFieldEnabled(kAllocation));
    click(form().cmdMoveNext);
    EXPECT_EQ(page()->lblROP->text(), QStringLiteral("57904"));
    EXPECT_EQ(shown(kTotal), QStringLiteral("15.00"));
    EXPECT_FALSE(page()->isFieldEnabled(kTotal));
    EXPECT_TRUE(page()->isFieldEnabled(kAllocation));
    // Going back tests the reverse switch: the total that was closed for type 3 must open again.
    click(form().cmdMoveFirst);
    EXPECT_TRUE(page()->isFieldEnabled(kTotal));
    // Each move rewrites the total and toggles the boxes. None of that may set bChanged, or plain
    // browsing would ask for a save.
    EXPECT_FALSE(form().bChanged);
}

TEST_F(RocpSchoolRevLocalScreen, TypeThreeCarriesTheAllocationAndSumsOneAllocationPerDistrictOfItsRocp)
{
    // Rows of another ROC/P of the LEA take no part in this ROC/P's sum.
    insertRow(5771001, 57901, 72640, 1, 100);
    open();
    // ROC/P 57901 sorts first, so the school is not on the opening row. The check on cmdMoveNext
    // ends the loop at the last row if the name never appears, and the assertion below then
    // reports it.
    while (page()->lblSchoolName->text() != QStringLiteral("Yarrow Flat High") && form().cmdMoveNext->isEnabled())
        click(form().cmdMoveNext);
    ASSERT_EQ(page()->lblSchoolName->text(), QStringLiteral("Yarrow Flat High"));
    const qint32 keyBefore = row(QStringLiteral("CERT_KEY"), 5767002).toInt();

    // Saved as it is: 10 (counted once for the two schools) and 5.
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    // Schools 5767001 and 5767002 share district 72670, so their 10 counts once: 10 + 5 = 15.
    // Adding up the rows would give 25.
    EXPECT_DOUBLE_EQ(total().toDouble(), 15.0);
    EXPECT_EQ(shown(kTotal), QStringLiteral("15.00"));

    type(kAllocation, QStringLiteral("12.5"));
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    EXPECT_DOUBLE_EQ(row(kAllocation, 5767001).toDouble(), 12.5);
    // An allocation belongs to the district, so saving it on one school must copy it to the
    // district's other school. The total then takes 12.5 once: 12.5 + 5 = 17.5.
    EXPECT_DOUBLE_EQ(row(kAllocation, 5767002).toDouble(), 12.5);
    // The other school's key follows its new allocation.
    EXPECT_EQ(row(QStringLiteral("CERT_KEY"), 5767002).toInt(), expectedRowKey(5767002));
    EXPECT_NE(row(QStringLiteral("CERT_KEY"), 5767002).toInt(), keyBefore);
    // Same ROC/P but district 72680, so the copy must not reach this row.
    EXPECT_DOUBLE_EQ(row(kAllocation, 5768001).toDouble(), 5.0);
    EXPECT_DOUBLE_EQ(total().toDouble(), 17.5);
    EXPECT_EQ(shown(kTotal), QStringLiteral("17.50"));
    EXPECT_EQ(page()->lblSchoolName->text(), QStringLiteral("Yarrow Flat High"));
    EXPECT_FALSE(form().bChanged);
    // The other ROC/P's row and total are as they were.
    EXPECT_DOUBLE_EQ(row(kAllocation, 5771001).toDouble(), 100.0);
    // The save works on the current ROC/P alone. It must not create a total for 57901, even though
    // that ROC/P has a row with 100.
    EXPECT_TRUE(total(57901).isNull());
}

TEST_F(RocpSchoolRevLocalScreen, EveryTypeButThreeStoresTheTypedTotalAndTheFirstSaveMakesTheTotalRow)
{
    struct Case {
        int type;
        bool withTotal;  // the ROC/P has its total row before the save
    };
    // Type 0 (no type) keeps the typed total as well: the page offers A-1 for it.
    const Case cases[] = {{1, true}, {2, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // The type is held with the ROC/P in qor_leas and also in each school's row. Both are
        // changed, so that the screen cannot meet two different types.
        exec("UPDATE qor_leas SET ROCP_TYPE = ? WHERE SCHOOL_DISTRICT_ID = 57904", {c.type});
        exec("UPDATE ROCPSCHOOLREVLOCAL SET ROCPTYPE = ? WHERE ROP = 57904", {c.type});
        // The database carries over from one case to the next, so the total row is removed and
        // then put back only where the case wants it.
        exec("DELETE FROM RocpSchoolRevLocalAda WHERE SCHOOL_DISTRICT_ID = 72670");
        if (c.withTotal)
            exec("INSERT INTO RocpSchoolRevLocalAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                 "ROP, EstAnnualROCPADA) VALUES (2003, 2, 57, 72670, 0, 57904, 15)");
        open();
        EXPECT_FALSE(page()->isFieldEnabled(kAllocation));
        type(kTotal, QStringLiteral("321.5"));
        click(form().cmdRecalculate);
        EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
        // The typed figure is kept as it stands. Were the type-3 sum applied here, the result
        // would be 10 + 5 = 15.
        EXPECT_DOUBLE_EQ(total().toDouble(), 321.5);
        EXPECT_EQ(shown(kTotal), QStringLiteral("321.50"));
        // The allocations stay as they were.
        EXPECT_DOUBLE_EQ(row(kAllocation, 5768001).toDouble(), 5.0);
        type(kTotal, QStringLiteral("400"));
        click(form().cmdRecalculate);
        EXPECT_DOUBLE_EQ(total().toDouble(), 400.0);
        // Whether the first save inserted the total or updated it, the second has to find that
        // same row: 400 replaces 321.5 and no second row appears.
        EXPECT_EQ(count(QStringLiteral("RocpSchoolRevLocalAda")), 1);
        // The total belongs to the ROC/P and not to a school, so its SCHOOL_ID is 0 also when the
        // save itself creates the row.
        EXPECT_EQ(scalar("SELECT SCHOOL_ID FROM RocpSchoolRevLocalAda WHERE SCHOOL_DISTRICT_ID = 72670").toInt(), 0);
    }
}

TEST_F(RocpSchoolRevLocalScreen, AddNewPresetsTheDistrictsAllocationAndTheStoredTotal)
{
    // Period 1 has no rows for this LEA, so the totals below are built up from nothing by the adds
    // alone.
    open(1);
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
    answers().asked.clear();

    addSchool(QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Yarrow Flat High"));
    EXPECT_EQ(position(), QStringLiteral("1 of 1"));
    EXPECT_EQ(shown(kAllocation), QStringLiteral("0.00"));
    EXPECT_EQ(shown(kTotal), QStringLiteral("0.00"));
    EXPECT_TRUE(page()->isFieldEnabled(kAllocation));
    EXPECT_FALSE(page()->isFieldEnabled(kTotal));
    // A new row can be saved before anything is typed, unlike a stored row just opened. Add New
    // and Delete stay closed until it is saved, so there is one unsaved row at a time.
    EXPECT_TRUE(form().menuItem(QStringLiteral("mnuFile_Save"))->isEnabled());
    EXPECT_FALSE(form().menuItem(QStringLiteral("mnuFile_SaveAndCheck"))->isEnabled());
    EXPECT_FALSE(form().cmdAddNew->isEnabled());
    EXPECT_FALSE(form().cmdDelete->isEnabled());
    type(QStringLiteral("TotalGrades9to12ADASmallHighSchool"), QStringLiteral("180.25"));
    type(kAllocation, QStringLiteral("12.5"));
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    // The names are copied into the row along with the codes, so the stored row can be read
    // without looking up the school, ROC/P or district.
    EXPECT_EQ(row(QStringLiteral("HIGHSCHOOL"), 5767001, 1).toString(), QStringLiteral("Yarrow Flat High"));
    EXPECT_EQ(row(QStringLiteral("ROPNAME"), 5767001, 1).toString(), QStringLiteral("Yarrow Ridge Small Schools ROP"));
    EXPECT_EQ(row(QStringLiteral("ROPDISTNAME"), 5767001, 1).toString(), QStringLiteral("Yarrow Flat Joint Unified"));
    EXPECT_EQ(row(QStringLiteral("ROCPTYPE"), 5767001, 1).toInt(), 3);
    EXPECT_DOUBLE_EQ(total(57904, 1).toDouble(), 12.5);

    // A second school of the same district comes with the district's allocation.
    addSchool(QStringLiteral("Yarrow Flat Joint Unified"), QStringLiteral("Quarry Creek High"));
    EXPECT_EQ(position(), QStringLiteral("2 of 2"));
    EXPECT_EQ(shown(kAllocation), QStringLiteral("12.50"));
    EXPECT_EQ(shown(kTotal), QStringLiteral("12.50"));
    click(form().cmdRecalculate);
    // Saved without touching the allocation, so this shows that the preset itself is stored and
    // not merely displayed.
    EXPECT_DOUBLE_EQ(row(kAllocation, 5767002, 1).toDouble(), 12.5);

    // A district without rows of the ROC/P starts at 0.
    addSchool(QStringLiteral("Zephyr Bend Unified"), QStringLiteral("Zephyr Bend High"));
    EXPECT_EQ(shown(kAllocation), QStringLiteral("0.00"));
    // The total shown is the stored one, still 12.5, because the new district adds nothing until
    // it is saved. With 5 entered it becomes 12.5 + 5 = 17.5.
    EXPECT_EQ(shown(kTotal), QStringLiteral("12.50"));
    type(kAllocation, QStringLiteral("5"));
    click(form().cmdRecalculate);
    EXPECT_DOUBLE_EQ(total(57904, 1).toDouble(), 17.5);
    EXPECT_EQ(position(), QStringLiteral("3 of 3"));
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD"), 1).toInt(), 3);
}

TEST_F(RocpSchoolRevLocalScreen, DeletingTheLastRowOfARocpTakesItsTotalAndLeavesTheOthers)
{
    insertRow(5771001, 57901, 72640, 1, 0);
    exec("INSERT INTO RocpSchoolRevLocalAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
         "EstAnnualROCPADA) VALUES (2003, 2, 57, 72670, 0, 57901, 44.5)");
    // The old dates make a rewrite visible: after the delete, LAST_MODIFIED_DATE has to be later
    // than the start of 2001. NUM_RECORD 4 matches the three stored rows and the inserted one.
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, LAST_MODIFIED_DATE, LAST_EDIT_CHECK_DATE) VALUES "
         "(2003, 2, 57, 72670, 0, 96, 4, '2001-01-01T00:00:00', '2001-01-01T00:00:00')");
    exec("INSERT INTO VELK_FORM_NOTES (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NAME, "
         "FORM_NOTE) VALUES (2003, 2, 57, 72670, 0, 'ROCPSCHOOLREVLOCAL', 'n')");
    // Runs after the insert, so all four rows and both totals have their keys before the screen
    // opens. A later call would leave the inserted row at 0.
    keyByHand();
    open();
    ASSERT_EQ(page()->lblROP->text(), QStringLiteral("57901"));
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    EXPECT_EQ(position(), QStringLiteral("1 of 3"));
    // That was the sole row of 57901, so its total has no school left and goes as well. 57904
    // still has three rows and keeps 15.
    EXPECT_TRUE(total(57901).isNull());
    EXPECT_DOUBLE_EQ(total(57904).toDouble(), 15.0);
    // Recorded as the latest change, checked like a save, in the same action.
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 3);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    // Of the rows left: the group keys of "121" (-42514764) and "904" (-1087647559), each the CRC-32
    // of its text from the second character on, and the CRC-32 of the two the same way.
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 835120949);
    EXPECT_GT(status(QStringLiteral("LAST_MODIFIED_DATE")).toDateTime(), QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));

    // The last rows of all: every total and the notes go and the status row is emptied.
    for (int left = 3; left > 0; --left) {
        answers().queue(tv::PromptButton::Yes);
        click(form().cmdDelete);
    }
    EXPECT_EQ(position(), QStringLiteral("0 of 0"));
    EXPECT_EQ(count(QStringLiteral("ROCPSCHOOLREVLOCAL")), 0);
    EXPECT_EQ(count(QStringLiteral("RocpSchoolRevLocalAda")), 0);
    EXPECT_EQ(count(QStringLiteral("VELK_FORM_NOTES")), 0);
    EXPECT_TRUE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    EXPECT_TRUE(status(QStringLiteral("CERTIFICATE_NUMBER")).isNull());
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Click Add New to add a new record")));
    EXPECT_FALSE(page()->isEnabled() && page()->hasEnabledField());
    // The county office's rows of another LEA are untouched.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM RocpSchoolRevLocalAda WHERE SCHOOL_DISTRICT_ID = 10577").toInt(), 1);
}

TEST_F(RocpSchoolRevLocalScreen, DeleteRecomputesATypeThreeTotalUnroundedFromItsOwnRows)
{
    // Both schools of district 72670 get 10.25, keeping the rule that a district has one
    // allocation. Cents are used so that a rounded sum would be noticed.
    exec("UPDATE ROCPSCHOOLREVLOCAL SET SDAllocatedROCPADA = 10.25 WHERE SCHOOL_DISTRICT_ID = 72670 AND "
         "ROP_DISTRICT = 72670");
    exec("UPDATE ROCPSCHOOLREVLOCAL SET SDAllocatedROCPADA = 20.40 WHERE SCHOOL_DISTRICT_ID = 72670 AND "
         "ROP_DISTRICT = 72680");
    // The row to delete, of a third district, and a row of another ROC/P that takes no part.
    insertRow(5771002, 57904, 72640, 3, 3);
    insertRow(5771001, 57901, 72640, 1, 100);
    open();
    while (page()->lblSchool->text() != QStringLiteral("5771002") && form().cmdMoveNext->isEnabled())
        click(form().cmdMoveNext);
    ASSERT_EQ(page()->lblSchool->text(), QStringLiteral("5771002"));
    answers().queue(tv::PromptButton::Yes);
    click(form().cmdDelete);
    // What remains is 10.25 once for district 72670 and 20.40 for 72680, so 30.65. With the
    // deleted row's 3 it would be 33.65, and with each row counted 40.90.
    EXPECT_DOUBLE_EQ(total().toDouble(), 30.65);
    EXPECT_TRUE(total(57901).isNull());
    // The total row carries its key.
    tv::Recordset totals = clsDataAccess().GetRecordset(QStringLiteral(
        "SELECT * FROM RocpSchoolRevLocalAda WHERE PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72670 AND ROP = 57904"));
    // Read before SetCertKeysInRs replaces the value in the recordset; afterwards the stored key
    // could no longer be compared with the new one.
    const int stored = totals.value(QStringLiteral("CERT_KEY")).toInt();
    SetCertKeysInRs(QStringLiteral("RocpSchoolRevLocalAda"), totals, true);
    EXPECT_EQ(stored, totals.value(QStringLiteral("CERT_KEY")).toInt());
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
}

TEST_F(RocpSchoolRevLocalScreen, CertificateNumberOfRowsTotalsAndNothing)
{
    // Worked from the keys set by hand (see keyByHand): rows alone give the CRC-32 of "-42514764"
    // from its second character on; with the total, of "-42514764-1087647559".
    struct Case {
        const char* label;
        const char* prepare;
        qint32 certificate;
    };
    // The cases build on each other, since deleted rows are not put back: the totals go in the
    // second and the rows in the third. Their order therefore matters. With nothing to sum up the
    // number is 0.
    const Case cases[] = {
        {"rows and totals", "", 835120949},
        {"rows without totals", "DELETE FROM RocpSchoolRevLocalAda", 1701496990},
        {"nothing", "DELETE FROM ROCPSCHOOLREVLOCAL; DELETE FROM RocpSchoolRevLocalAda", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        keyByHand();
        // Each statement is run by itself, so the text is split at the semicolons. The empty text
        // of the first case gives no statements.
        for (const QString& sql : QString::fromLatin1(c.prepare).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            exec(sql.trimmed());
        open();
        EXPECT_EQ(form().getRocpSmallGroupCertKey(), c.certificate);
    }
}

TEST_F(RocpSchoolRevLocalScreen, SaveRecordsAPassedCheckWithTheCertificateNumber)
{
    open();
    // Parentheses are the entry form for a negative number: "(1.25)" must be stored as -1.25.
    type(QStringLiteral("PriorYearConcurrentlyEnrolledAnnualROCP"), QStringLiteral("(1.25)"));
    click(form().cmdRecalculate);
    EXPECT_DOUBLE_EQ(row(QStringLiteral("PriorYearConcurrentlyEnrolledAnnualROCP"), 5767001).toDouble(), -1.25);
    EXPECT_EQ(status(QStringLiteral("NUM_ERROR")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_WARNING")).toInt(), 0);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 3);
    EXPECT_FALSE(status(QStringLiteral("LAST_MODIFIED_DATE")).isNull());
    // A save counts as a passed check, so both dates are written together and have to be
    // identical, not merely close.
    EXPECT_EQ(status(QStringLiteral("LAST_EDIT_CHECK_DATE")), status(QStringLiteral("LAST_MODIFIED_DATE")));
    // The rows' group key -1297771862 followed by the total's 652216766, as the close test works it.
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 803064277);
    EXPECT_FALSE(form().cmdEditCheck->isEnabled());
}

TEST_F(RocpSchoolRevLocalScreen, RefusedTotalLeavesRowsTotalsStatusAndEntriesAsTheyWere)
{
    // 77 is a marker no real save here would produce. LAST_EDIT_CHECK_DATE is left out and so
    // starts as null, which makes a status written despite the refusal easy to see.
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72670, 0, 96, 3, 77, "
         "'2001-01-01T00:00:00')");
    // ABORT takes back just the statement that hits the trigger. The checks below therefore test
    // that the save as a whole leaves nothing behind, neither in the row nor in the copy to the
    // district's other school.
    exec("CREATE TRIGGER refuse_total BEFORE UPDATE ON RocpSchoolRevLocalAda BEGIN SELECT RAISE(ABORT, 'total refused'); "
         "END");
    open();
    // Read after opening, so that the comparison covers the save attempt alone.
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    type(kAllocation, QStringLiteral("12.5"));
    answers().queue(tv::PromptButton::Cancel);
    click(form().cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("total refused")));
    // Neither the row, its district's other school nor the total changed.
    EXPECT_DOUBLE_EQ(row(kAllocation, 5767001).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(row(kAllocation, 5767002).toDouble(), 10.0);
    EXPECT_DOUBLE_EQ(total().toDouble(), 15.0);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 77);
    EXPECT_TRUE(status(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    // The table is back at 10 but the user's 12.50 stays on the page with bChanged set, so the
    // entry can be saved again without retyping.
    EXPECT_EQ(shown(kAllocation), QStringLiteral("12.50"));
    EXPECT_TRUE(form().bChanged);

    // A refused save at closing keeps the screen open with the entries.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    form().cmdClose_Click();
    settle();
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(shown(kAllocation), QStringLiteral("12.50"));
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 77);
}

TEST_F(RocpSchoolRevLocalScreen, HelpTopicFollowsTheUsersGroup)
{
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    form().mnuHelp_Help_Click();
    // Changed while the screen is open, so the second click shows that the group is read from the
    // global at the time of the click and not kept from opening.
    gGlobalParam.UserGroup = 2;
    form().mnuHelp_Help_Click();
    // The order is that of the clicks: 71 for the context's own group, then 70 for group 2.
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({71, 70}));
}

TEST_F(RocpSchoolRevLocalScreen, PrintShowsEachSchoolWithItsRocpsTotalAlsoOfAnotherDistrict)
{
    // The pages are compared with a stored golden at the end, so the clock and the mode text,
    // which might otherwise vary from run to run, are set before the screen prints.
    tvtest::FixedReportClock clock;
    tv::printing::registerSingleFormPrints();
    frmRocpSchoolRevLocal::registerScreen();
    ModeText.clear();
    // This leaves one school in each of two districts and so two pages. The stored total is not
    // touched by the direct delete and still reads 15.
    exec("DELETE FROM ROCPSCHOOLREVLOCAL WHERE SCHOOL_DISTRICT_ID = 72670 AND SCHOOL_ID = 5767002");
    exec("UPDATE ROCPSCHOOLREVLOCAL SET PriorYearConcurrentlyEnrolledAnnualROCP = -3.5 WHERE SCHOOL_ID = 5768001");
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72670, 0, 96, 2, ?, "
         "'2004-01-15T10:00:00')",
         {0x1A2B3C4D});
    open();
    tvtest::CapturedReports captured;
    form().mnuFile_Print_Click();
    settle();
    ASSERT_EQ(captured.runs.size(), 1u);
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pageCount(), 2);
    // The user's LEA is 72670 but the second school lies in district 72680. Its page has to show
    // the same ROC/P total, which is stored under the LEA and not under the school's district.
    EXPECT_EQ(m.pagesWithText(QStringLiteral("15.00")).size(), 2);
    const QList<int> eagle = m.pagesWithText(QStringLiteral("Zephyr Bend High"));
    ASSERT_EQ(eagle.size(), 1);
    EXPECT_TRUE(m.hasText(eagle.front(), QStringLiteral("(3.50)")));
    EXPECT_TRUE(m.hasText(1, QStringLiteral("Certificate Number: 1A2B3C4D")));
    tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/rocp/golden"), QStringLiteral("rptRocpSchoolRevLocal"));
}

TEST_F(RocpSchoolRevLocalScreen, ARowWhoseRocpHasNoTotalStillPrints)
{
    tv::printing::registerSingleFormPrints();
    frmRocpSchoolRevLocal::registerScreen();
    // 57901 gets a row but no total. If the report paired rows strictly with totals, this school
    // would drop out of the print without a word.
    insertRow(5730151, 57901, 72640, 1, 0);
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72670, 0, 96, 4, '2004-01-15T10:00:00')");
    open();
    tvtest::CapturedReports captured;
    form().mnuFile_Print_Click();
    settle();
    ASSERT_EQ(captured.runs.size(), 1u) << answers().asked.value(0).text.toStdString();
    const tv::report::PageModel& m = captured.runs.front().model;
    EXPECT_EQ(m.pageCount(), 4);
    const QList<int> lone = m.pagesWithText(QStringLiteral("5730151"));
    ASSERT_EQ(lone.size(), 1);
    // The page must leave the total out and not borrow the 15.00 of 57904, which belongs on the
    // other three pages.
    EXPECT_FALSE(m.hasText(lone.front(), QStringLiteral("15.00")));
    EXPECT_EQ(m.pagesWithText(QStringLiteral("15.00")).size(), 3);
}

TEST_F(RocpSchoolRevLocalScreen, RefusedDeleteOfATotalKeepsTheRowAndTheStatus)
{
    // The single row of its ROC/P, so deleting it must also delete the total, and that is where
    // the trigger below refuses.
    insertRow(5730151, 57901, 72640, 1, 0);
    exec("INSERT INTO RocpSchoolRevLocalAda (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, ROP, "
         "EstAnnualROCPADA) VALUES (2003, 2, 57, 72670, 0, 57901, 44.5)");
    exec("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO, "
         "NUM_RECORD, CERTIFICATE_NUMBER, LAST_MODIFIED_DATE) VALUES (2003, 2, 57, 72670, 0, 96, 4, 77, "
         "'2001-01-01T00:00:00')");
    exec("CREATE TRIGGER refuse_total BEFORE DELETE ON RocpSchoolRevLocalAda BEGIN SELECT RAISE(ABORT, 'total kept'); "
         "END");
    open();
    const QVariant modified = status(QStringLiteral("LAST_MODIFIED_DATE"));
    ASSERT_EQ(page()->lblROP->text(), QStringLiteral("57901"));
    // Yes confirms the delete; Cancel then answers the message raised by the refused total.
    answers().queue(tv::PromptButton::Yes);
    answers().queue(tv::PromptButton::Cancel);
    click(form().cmdDelete);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("total kept")));
    // The row may already have been deleted when the total is refused, so finding all four shows
    // that the two deletes stand or fall together.
    EXPECT_EQ(count(QStringLiteral("ROCPSCHOOLREVLOCAL")), 4);
    EXPECT_DOUBLE_EQ(total(57901).toDouble(), 44.5);
    EXPECT_EQ(status(QStringLiteral("NUM_RECORD")).toInt(), 4);
    EXPECT_EQ(status(QStringLiteral("CERTIFICATE_NUMBER")).toInt(), 77);
    EXPECT_EQ(status(QStringLiteral("LAST_MODIFIED_DATE")), modified);
    // The screen must agree with the table again: still four rows, with the row that could not be
    // deleted on display.
    EXPECT_EQ(position(), QStringLiteral("1 of 4"));
    EXPECT_EQ(page()->lblROP->text(), QStringLiteral("57901"));
}
