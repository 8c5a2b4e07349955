/*
 * Drives the AB 602 estimate dialog through its own boxes and buttons against a test database.
 * Choosing a SELPA fills sixteen rows, Start stores them and runs the calculation class named in
 * gCalculateClassName, and the outcome is read back from the AB602 table, the status log and the
 * questions asked. The fixture replaces process-wide settings (clock, screen resolution, log
 * handler, class name) before a test and resets them afterwards, so a dialog must be built after
 * SetUp. Rows are numbered from 1 as on the screen, while the arrays of inputs count from 0.
 */
#include "parameters/frmAB602.h"

#include "core/Utilities.h"
#include "core/modValidationCalculation.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "shell/LaunchTargets.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The dialog's clock is pinned to this moment; kHeader is the same moment as the log prints it, so
// the two change together.
const QDateTime kRunAt(QDate(2004, 1, 7), QTime(9, 5, 3));
const QString kHeader = QStringLiteral("AB 602 - Batch Process.. Date & Time:  Jan-07-2004 09:05:03");
const QString kSample = QStringLiteral("Tallyvane Sample SELPA");  // 57500, school 0, region 5701, a stored row
const QString kQuarry = QStringLiteral("Quarry Ridge SELPA");      // 57510, school 5700010, region 5702
const QString kAlder = QStringLiteral("Alder Basin SELPA");        // 157020, school 42, region 5702

// The sample's stored 2003 P-1 row of the sample SELPA, as rows show it.
const ab602::Inputs kStored{10250.5, 312.25, 140, -12.75, 10690, 215300, 84500, 1200.5,
                            0.99,    1,      0.875, 0.95, 0.975, 0.5,  0.9125, 0.8};

// Handling one event can post another, so several passes are made. No time is waited for: a timer
// due later may still be pending when this returns.
void settle()
{
    for (int i = 0; i < 8; ++i)
        QApplication::processEvents();
}

// Makes a context for the 2003 P-1 period in county 57. Group 5, the SELPA logon, gets district
// 57500 and is narrowed by the region; the other groups get 10577, and the tests give them an
// empty region.
clsGlobalParam logon(int group, const QString& region)
{
    clsGlobalParam c;
    c.ReportYear = 2003;
    c.ReportPeriod = 1;
    c.PeriodText = QStringLiteral("P-1");
    c.CountyID = 57;
    c.DistrictID = group == 5 ? 57500 : 10577;
    c.LogonUserGroup = group;
    c.UserGroup = group;
    c.AURegion = region;
    return c;
}

// Keeps the order of the list, so comparing the result checks the sorting as well as the contents.
QStringList pickerItems(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Members are built in the order written and destroyed in reverse, so the database is there before
// the scopes below it and outlives them.
class AB602Estimate : public ::testing::Test {
public:
    tvtest::TestDatabase m_db;
    tvtest::PromptScope m_prompts;
    tvtest::GlobalContextGuard m_guard;
    tvtest::BuiltComponentsScope m_components;
    // One entry for each text handed to the status handler; a run hands over its whole log in one
    // piece, so the size counts runs.
    QStringList logs;

    void SetUp() override
    {
        // At 96 dpi a pixel is 15 twips, which makes the expected geometry independent of the
        // machine's screen; TearDown passes 0 to end the override.
        tv::twips::overrideDpi(96);
        frmAB602::setClock([] { return kRunAt; });
        // The handler captures this fixture, so it must not stay installed after the test; the one
        // it replaces is kept for TearDown.
        m_previousLog = tv::setTransferStatusHandler([this](const QString& text) { logs << text; });
        // Names the sample component the runs calculate with. Tests of a missing component put
        // another name here for a while.
        gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
        // A SELPA unit whose district id has six digits and whose school id has two.
        db().execute(QStringLiteral(
            "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
            "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, SELPA_NAME, SELPA_AU_REGION, SELECTED, PY_LEA_CORRECTED) "
            "VALUES (2003, 57, 'Tallyvane Sample', 157020, 'Alder Basin SELPA', 42, 5, 'OPEN', 'SELPA AU', "
            "'Alder Basin SELPA', '5702', 'No', 'No')"));
    }
    // Puts the process-wide settings back even when an ASSERT ended the test early, since the next
    // test in the same process meets the same globals.
    void TearDown() override
    {
        gCalculateClassName.clear();
        tv::setTransferStatusHandler(m_previousLog);
        frmAB602::setClock({});
        tv::ScreenMouseEnabled(true);
        tv::twips::overrideDpi(0);
    }

    tv::Connection& db() { return m_db.connection(); }

    // Setting the index fires the dialog's change handling only when the index really changes, so
    // choosing the current unit again loads nothing. The ASSERT leaves this helper alone, not the
    // calling test, which then goes on with the old choice.
    static void choose(frmAB602& dialog, const QString& name)
    {
        const int index = dialog.dcoSelpa->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        dialog.dcoSelpa->setCurrentIndex(index);
        settle();
    }
    // Turns to the page that holds the row first, as a box on a hidden page cannot take the focus:
    // rows 1 to 5 are on page 0, 6 to 8 on page 1 and 9 to 16 on page 2.
    static void type(frmAB602& dialog, int row, const QString& text)
    {
        dialog.STab->setCurrentIndex(row <= 5 ? 0 : row <= 8 ? 1 : 2);
        tvtest::retype(dialog.box(row), text);
    }
    // Reads the boxes on all three pages, the disabled total in row 5 included.
    static ab602::Inputs shown(const frmAB602& dialog)
    {
        ab602::Inputs values{};
        for (int row = 1; row <= ab602::kInputCount; ++row)
            values[row - 1] = dialog.box(row)->value();
        return values;
    }
    // Rows as a user types them.
    static void typeInputs(frmAB602& dialog, const ab602::Inputs& inputs)
    {
        // Row 5 is left out because it is disabled and adds up rows 1 to 4. Twelve significant
        // digits write 215300 and 0.9125 plainly, without an exponent.
        for (int row = 1; row <= ab602::kInputCount; ++row)
            if (row != 5)
                type(dialog, row, QString::number(inputs[row - 1], 'g', 12));
    }

    // Counts across all years and periods, unlike storedRow, so a result of 1 also rules out a
    // second row saved under another period.
    int rowCount(int district, int school)
    {
        return db().query(QStringLiteral("SELECT COUNT(*) FROM AB602 WHERE SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                          {district, school})
            .value(0)
            .toInt();
    }
    // Stands at eof when the unit has no 2003 P-1 row.
    tv::Recordset storedRow(int district, int school)
    {
        return db().query(QStringLiteral("SELECT * FROM AB602 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 1 AND "
                                         "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = ?"),
                          {district, school});
    }
    // Gives "column=value" for each column, or an empty list when there is no row, so comparing
    // two calls shows a changed column and a vanished row alike.
    QStringList wholeRow(int district, int school)
    {
        tv::Recordset rs = storedRow(district, school);
        QStringList values;
        for (int i = 0; i < rs.fieldCount() && !rs.eof(); ++i)
            values << rs.field(i).name + QLatin1Char('=') + rs.value(i).toString();
        return values;
    }

private:
    tv::TransferStatusHandler m_previousLog;
};

// and the proration factors, distinct in every row so that a swapped column shows.
const ab602::Inputs kTyped{100, 20, 3, 0.5, 0, 5000, 700, 80, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};

} // namespace

TEST_F(AB602Estimate, PickerFollowsTheLogonGroup)
{
    struct Case {
        const char* what;
        int group;
        const char* region;
        QStringList items;
        int chosen;
    };
    const Case cases[] = {
        {"county office: every SELPA unit of the county, none chosen", 2, "", {kAlder, kQuarry, kSample}, -1},
        {"SELPA: its region's units, the first chosen", 5, "5701", {kSample}, 0},
        {"SELPA of the other region", 5, "5702", {kAlder, kQuarry}, 0},
        {"district: no list", 3, "", {}, -1},
    };
    // A new dialog is built for each case, since the list and the first choice come from the logon
    // context it is given.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmAB602 dialog(logon(c.group, QLatin1String(c.region)));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("AB 602 Estimate"));
        EXPECT_EQ(pickerItems(dialog.dcoSelpa), c.items);
        EXPECT_EQ(dialog.dcoSelpa->currentIndex(), c.chosen);
        // Both buttons follow the choice: index 0 enables them, -1 leaves them disabled.
        EXPECT_EQ(dialog.cmdStart->isEnabled(), c.chosen >= 0);
        EXPECT_EQ(dialog.cmdDelete->isEnabled(), c.chosen >= 0);
        EXPECT_FALSE(dialog.box(5)->isEnabled());
    }
    // The sample SELPA's own unit is loaded at once, the two swapped pairs included.
    frmAB602 selpa(logon(5, QStringLiteral("5701")));
    EXPECT_EQ(shown(selpa), kStored);
}

TEST_F(AB602Estimate, ChoosingLoadsTheStoredRowOrZeroesTheFirstEightRows)
{
    frmAB602 dialog(logon(2, QString()));
    // Loads a stored row first, so that the next choice has figures to clear and proration factors
    // to keep.
    choose(dialog, kSample);
    EXPECT_EQ(shown(dialog), kStored);
    EXPECT_TRUE(dialog.cmdStart->isEnabled());
    EXPECT_TRUE(dialog.cmdDelete->isEnabled());

    choose(dialog, kQuarry);
    ab602::Inputs expected = kStored;
    // Quarry Ridge has no stored row: indexes 0 to 7 are rows 1 to 8, total included, and go to
    // zero, while rows 9 to 16 still show the sample's 0.99 to 0.8.
    for (int i = 0; i < 8; ++i)
        expected[i] = 0;
    EXPECT_EQ(shown(dialog), expected) << "the proration factors stay for the next SELPA";
}

TEST_F(AB602Estimate, FirstRunAddsTheRowAndASecondUpdatesIt)
{
    frmAB602 dialog(logon(2, QString()));
    choose(dialog, kQuarry);
    typeInputs(dialog, kTyped);
    dialog.cmdStart->click();
    settle();

    // The total of rows 1 to 4: 100 + 20 + 3 + 0.5.
    EXPECT_EQ(dialog.box(5)->formattedText(), QStringLiteral("123.50"));
    // Reports the text of an unexpected message, which tells more than a wrong count would.
    for (const auto& a : m_prompts->asked)
        ADD_FAILURE() << a.text.toStdString();
    ASSERT_EQ(rowCount(57510, 5700010), 1);
    tv::Recordset row = storedRow(57510, 5700010);
    EXPECT_EQ(row.value(QStringLiteral("FISCAL_YEAR")).toInt(), 2003);
    EXPECT_EQ(row.value(QStringLiteral("PERIOD_ID")).toInt(), 1);
    EXPECT_EQ(row.value(QStringLiteral("COUNTY_ID")).toInt(), 57);
    const QStringList columns = ab602::inputColumns();
    for (int i = 0; i < ab602::kInputCount; ++i) {
        // Index 4 is the total, which was not typed; it is checked below as column A1.
        if (i == 4)
            continue;
        EXPECT_DOUBLE_EQ(row.value(columns.at(i)).toDouble(), kTyped[i]) << columns.at(i).toStdString();
    }
    // These columns are named outright because the loop takes its names from inputColumns() and
    // would follow a mistake there. Rows 6 and 7 go to A22 and A21, and rows 13 and 14 to A60 and
    // A57, each pair against the numeric order.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A22")).toDouble(), 5000);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A21")).toDouble(), 700);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A60")).toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A57")).toDouble(), 0.4);
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A1")).toDouble(), 123.5);
    // The component multiplies the total by the base factor of row 9: 123.5 * 0.9 = 111.15. A
    // correct figure here shows that the inputs were in place before the calculation.
    EXPECT_DOUBLE_EQ(row.value(QStringLiteral("A2")).toDouble(), 123.5 * 0.9) << "the sample component's result";
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs.at(0), kHeader + QStringLiteral("\r\n\r\n\tLEA - Quarry Ridge SELPA\r\n\r\n\r\nOperation Completed.\r\n"));

    // Changes row 1 alone, so the total becomes 200 + 20 + 3 + 0.5 = 223.5. The count staying at 1
    // shows that the second run updates the row the first one added.
    type(dialog, 1, QStringLiteral("200"));
    dialog.cmdStart->click();
    settle();
    EXPECT_EQ(rowCount(57510, 5700010), 1);
    EXPECT_DOUBLE_EQ(storedRow(57510, 5700010).value(QStringLiteral("A1")).toDouble(), 223.5);
    EXPECT_DOUBLE_EQ(storedRow(57510, 5700010).value(QStringLiteral("A2")).toDouble(), 223.5 * 0.9);
    EXPECT_EQ(logs.size(), 2);
}

// The run stores the inputs, so it passes the guard every save passes: a figure a box refused
// is told and nothing is stored or run (before, the box's kept value went in as typed).
TEST_F(AB602Estimate, AFigureABoxRefusedStopsTheRun)
{
    frmAB602 dialog(logon(2, QString()));
    dialog.show();
    dialog.activateWindow();
    // Tab moves the focus only in an active window, and the refusal needs the box to be left.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    choose(dialog, kQuarry);
    typeInputs(dialog, kTyped);
    // Eighteen digits are more than the box accepts; it refuses them when Tab leaves it and keeps
    // its earlier figure.
    type(dialog, 7, QStringLiteral("123456789012345678"));
    QTest::keyClick(dialog.box(7), Qt::Key_Tab);
    settle();
    // Without a refusal the rest of the test would prove nothing, so it stops here.
    ASSERT_FALSE(dialog.box(7)->refusal().isEmpty());
    dialog.cmdStart->click();
    settle();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked.at(0).text.endsWith(QStringLiteral("Nothing was saved.")))
        << m_prompts->asked.at(0).text.toStdString();
    // The stop comes before the write and before the log: no row is added and no text reaches the
    // handler, not even that of a failed run.
    EXPECT_EQ(rowCount(57510, 5700010), 0);
    EXPECT_TRUE(logs.isEmpty());
    EXPECT_EQ(dialog.STab->currentIndex(), 1) << "the refused box is shown";
    // Told once: once the box shows the figure it kept, the next run takes it.
    EXPECT_EQ(QApplication::focusWidget(), dialog.box(7));
    // Leaves the box again with nothing new typed, so the kept figure now counts as seen.
    QTest::keyClick(dialog.box(7), Qt::Key_Tab);
    settle();
    // Dropped so that a failure below prints the second run's message and not the earlier refusal.
    m_prompts->asked.clear();
    dialog.cmdStart->click();
    settle();
    EXPECT_EQ(rowCount(57510, 5700010), 1) << (m_prompts->asked.isEmpty() ? std::string() : m_prompts->asked.at(0).text.toStdString());
}

// Alder Basin has a six-digit district id, 157020, and the two-digit school id 42, where Quarry
// Ridge has 57510 and 5700010. The row must be found under exactly these ids, so neither may be
// cut or padded on the way.
TEST_F(AB602Estimate, WideSelpaIdsRun)
{
    frmAB602 dialog(logon(5, QStringLiteral("5702")));
    // No choose() is needed: a SELPA logon starts with the first unit of its region, and Alder
    // sorts before Quarry.
    ASSERT_EQ(dialog.dcoSelpa->currentText(), kAlder);
    typeInputs(dialog, kTyped);
    dialog.cmdStart->click();
    settle();
    EXPECT_EQ(rowCount(157020, 42), 1);
    EXPECT_DOUBLE_EQ(storedRow(157020, 42).value(QStringLiteral("A1")).toDouble(), 123.5);
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs.at(0).contains(QStringLiteral("\tLEA - Alder Basin SELPA\r\n")));
    EXPECT_TRUE(logs.at(0).endsWith(QStringLiteral("Operation Completed.\r\n")));
}

// Each case breaks the run at a different stage: finding the unit, creating the component, writing
// the row. After each of them the table must be as before, and the log must end in failure.
TEST_F(AB602Estimate, AFailedRunWritesNothingAndSaysSo)
{
    struct Case {
        const char* what;
        QString selpa;
        std::function<void(AB602Estimate&)> arrange;
        QString message;
        // Whether the run got far enough to write the unit's line in the log; in the first case it
        // stops before that.
        bool leaLine;
    };
    const Case cases[] = {
        {"a unit without an open SELPA row in a region",
         QStringLiteral("Birch Hollow SELPA"),
         [](AB602Estimate& t) {
             // The region column is left out of this row. The county office still finds the unit
             // in its list, but the run cannot use it.
             t.db().execute(QStringLiteral(
                 "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, "
                 "SCHOOL_ID, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, SELPA_NAME, SELECTED, PY_LEA_CORRECTED) VALUES "
                 "(2003, 57, 'Tallyvane Sample', 57520, 'Birch Hollow SELPA', 0, 5, 'OPEN', 'SELPA AU', "
                 "'Birch Hollow SELPA', 'No', 'No')"));
         },
         QStringLiteral("no open SELPA row"), false},
        {"a missing component", kSample,
         [](AB602Estimate&) { gCalculateClassName = QStringLiteral("Absent.clsCalculate"); },
         QStringLiteral("Cannot create calculation object"), true},
        {"a refused write", kSample,
         [](AB602Estimate& t) {
             // The trigger catches updates alone, so this case needs the sample unit, which
             // already has a row; for a unit without one the run would insert and never meet it.
             t.db().execute(QStringLiteral("CREATE TRIGGER refuse_ab602 BEFORE UPDATE ON AB602 "
                                           "BEGIN SELECT RAISE(ABORT, 'AB602 is read-only'); END"));
         },
         QStringLiteral("AB602 is read-only"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Comes before the dialog is built, because the list of units is read then and must
        // already contain the new one.
        c.arrange(*this);
        const QStringList before = wholeRow(57500, 0);
        frmAB602 dialog(logon(2, QString()));
        choose(dialog, c.selpa);
        typeInputs(dialog, kTyped);
        // Clears what the previous case left behind, so the counts below belong to this run.
        logs.clear();
        m_prompts->asked.clear();
        // The first word of a failed run comes once its write is rolled back.
        QString otherWrite = QStringLiteral("not asked");
        // Runs while the first message is still open. Another program can write only when the run
        // holds no lock, so "written" proves that the rollback came before the message; "not
        // asked" would mean that no message appeared at all.
        m_prompts->queue([&](const tv::PromptRequest&) {
            otherWrite = tvtest::writeFromAnotherProgram(m_db.path());
            return tv::PromptButton::Ok;
        });
        dialog.cmdStart->click();
        settle();

        EXPECT_EQ(otherWrite, QStringLiteral("written"));
        EXPECT_TRUE(m_prompts->wasAsked(c.message));
        EXPECT_TRUE(m_prompts->wasAsked(QStringLiteral("nothing was written")));
        EXPECT_EQ(wholeRow(57500, 0), before);
        // Bears on the first case, whose unit must not gain a row; in the other two it holds
        // anyway.
        EXPECT_EQ(rowCount(57520, 0), 0);
        ASSERT_EQ(logs.size(), 1);
        EXPECT_TRUE(logs.at(0).startsWith(kHeader));
        EXPECT_EQ(logs.at(0).contains(QStringLiteral("LEA - ")), c.leaLine);
        EXPECT_FALSE(logs.at(0).contains(QStringLiteral("Operation Completed.")));
        EXPECT_TRUE(logs.at(0).contains(QStringLiteral("Operation Failed.")));
        EXPECT_TRUE(dialog.isEnabled());
        // The next case starts with a working component and no trigger. IF EXISTS is needed
        // because only the last case creates the trigger.
        gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
        db().execute(QStringLiteral("DROP TRIGGER IF EXISTS refuse_ab602"));
    }
}

TEST_F(AB602Estimate, StartWithoutAChoiceAsksForOne)
{
    frmAB602 dialog(logon(2, QString()));
    // Start is disabled while nothing is chosen, so it is enabled by hand to reach the check
    // inside its handler.
    dialog.cmdStart->setEnabled(true);
    dialog.cmdStart->click();
    EXPECT_TRUE(m_prompts->wasAsked(QStringLiteral("Select a SELPA AU")));
    EXPECT_TRUE(logs.isEmpty());
}

TEST_F(AB602Estimate, DeleteRemovesTheRowWithoutAQuestion)
{
    frmAB602 dialog(logon(5, QStringLiteral("5701")));
    // The logon has chosen the sample unit, so there is a stored row to delete at once.
    dialog.cmdDelete->click();
    settle();
    EXPECT_TRUE(m_prompts->asked.isEmpty());
    EXPECT_EQ(rowCount(57500, 0), 0);
    // After a delete the boxes look as they do for a unit without a row: rows 1 to 8 are zero and
    // the factors stay.
    ab602::Inputs expected = kStored;
    for (int i = 0; i < 8; ++i)
        expected[i] = 0;
    EXPECT_EQ(shown(dialog), expected);

    // The second click finds no row. It must say so and leave the boxes alone, and the button must
    // still be enabled for the click to arrive.
    dialog.cmdDelete->click();
    settle();
    EXPECT_TRUE(m_prompts->wasAsked(QStringLiteral("No record(s) to delete")));
    EXPECT_EQ(shown(dialog), expected);
}

// Follows the Tab ring at the places where it could break: over the disabled row 5, across each
// page boundary, then from row 16 through Start, Delete, Close, the tab strip and the SELPA list
// back to row 1.
TEST_F(AB602Estimate, TabTurnsTheTabsAndWrapsBackToTheFirstRow)
{
    frmAB602 dialog(logon(5, QStringLiteral("5701")));
    dialog.show();
    dialog.activateWindow();
    // focusWidget() answers for the active window, so the dialog is made active before the focus
    // is compared.
    QApplication::setActiveWindow(&dialog);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), dialog.box(1));

    dialog.box(4)->setFocus();
    QTest::keyClick(dialog.box(4), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.box(6)) << "A-5 is skipped";
    EXPECT_EQ(dialog.STab->currentIndex(), 1);
    // The key is sent straight to box 8, the last row of its page, so moving on has to turn the
    // page as well.
    QTest::keyClick(dialog.box(8), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.box(9)) << "Enter moves on as Tab does";
    EXPECT_EQ(dialog.STab->currentIndex(), 2);

    dialog.box(16)->setFocus();
    settle();
    QTest::keyClick(dialog.box(16), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdStart) << "the buttons follow A-16";
    QTest::keyClick(dialog.cmdStart, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.cmdDelete);
    QTest::keyClick(dialog.cmdDelete, Qt::Key_Tab);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), dialog.cmdClose);
    QTest::keyClick(dialog.cmdClose, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.STab->tabBar());
    QTest::keyClick(dialog.STab->tabBar(), Qt::Key_Tab);
    settle();
    // The fault: Tab went from the strip straight back to A-1 and the SELPA list had no way in.
    ASSERT_EQ(QApplication::focusWidget(), dialog.dcoSelpa) << "the SELPA list follows the strip";
    QTest::keyClick(dialog.dcoSelpa, Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), dialog.box(1));
    // Reaching row 1 must also turn back from the third page, or the focus would sit on a hidden
    // box.
    EXPECT_EQ(dialog.STab->currentIndex(), 0);
    dialog.close();
}

TEST_F(AB602Estimate, OpensAsTheLaunchTarget)
{
    // openLaunchTarget gets a name and no context, so the logon has to reach the dialog through
    // this global.
    gGlobalParam = logon(5, QStringLiteral("5701"));
    // Stands in for running the dialog: it is handed the opened window, checks it and closes it as
    // rejected. EXPECT with an if is used because ASSERT cannot return from a function that yields
    // an int.
    m_prompts->queueDialog([](QDialog& dialog) {
        auto* estimate = qobject_cast<frmAB602*>(&dialog);
        EXPECT_NE(estimate, nullptr);
        if (estimate) {
            EXPECT_EQ(estimate->dcoSelpa->currentText(), kSample);
        }
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmAB602"), {}));
    EXPECT_TRUE(m_prompts->dialogsShown.contains(QStringLiteral("frmAB602")));
}

TEST_F(AB602Estimate, ClickingTheTabsKeepsTheStripAndThePageTogether)
{
    frmAB602 dialog(logon(5, QStringLiteral("5701")));
    dialog.show();
    dialog.activateWindow();
    QApplication::setActiveWindow(&dialog);
    settle();
    // Starts on the last page with the focus in one of its boxes, so the first click must turn
    // away from a page that holds the focus.
    dialog.STab->setCurrentIndex(2);
    dialog.box(16)->setFocus();
    settle();
    QTabBar* bar = dialog.STab->tabBar();
    // Goes both ways, to a neighbour and over the middle page. After each click the strip's index,
    // the visible page and the first box of that page (row 1, 6 or 9) must agree.
    for (int tab : {0, 2, 1, 0, 2}) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        settle();
        EXPECT_EQ(dialog.STab->currentIndex(), tab);
        EXPECT_EQ(dialog.STab->currentWidget()->isVisible(), true);
        EXPECT_EQ(dialog.STab->currentWidget(), dialog.box(tab == 0 ? 1 : tab == 1 ? 6 : 9)->parentWidget()) << tab;
        EXPECT_TRUE(dialog.box(tab == 0 ? 1 : tab == 1 ? 6 : 9)->isVisible()) << tab;
    }
    dialog.close();
}

TEST_F(AB602Estimate, RowsCarryTheirCaptionsFormatsAndPlaces)
{
    frmAB602 dialog(logon(2, QString()));
    // At 15 twips a pixel this is 588 by 353 pixels.
    EXPECT_EQ(dialog.size(), tv::twips::toPixels(QSize(8820, 5295), &dialog));
    EXPECT_EQ(dialog.STab->geometry(), tv::twips::toPixels(QRect(240, 600, 8415, 4095), &dialog));
    EXPECT_EQ(dialog.dcoSelpa->geometry(), tv::twips::toPixels(QRect(4560, 0, 4035, 315), &dialog));
    EXPECT_EQ(dialog.cmdStart->text(), QStringLiteral("&Start"));
    EXPECT_EQ(dialog.cmdDelete->text(), QStringLiteral("&Delete"));
    EXPECT_EQ(dialog.cmdClose->text(), QStringLiteral("&Close"));
    EXPECT_EQ(dialog.cmdClose->geometry(), tv::twips::toPixels(QRect(7440, 4800, 1152, 312), &dialog));
    QStringList tabs;
    for (int t = 0; t < dialog.STab->count(); ++t)
        tabs << dialog.STab->tabText(t);
    EXPECT_EQ(tabs, (QStringList{"Estimated AB 602 ADA", "&Funding Adjustments", "Proration Factors"}));

    // Before and after are the digits allowed on either side of the decimal point; place is in
    // twips, relative to the page.
    struct Case {
        int row;
        int tab;
        const char* format;
        int before;
        int after;
        QRect place;
        const char* tip;
    };
    // The first and last row of each page stand for the rest. The total takes 14 digits before the
    // point where the other amounts take 10, and a factor takes one digit and nine decimals.
    const Case cases[] = {
        {1, 0, "#,##0.00;(#,##0.00)", 10, 2, {6240, 240, 1500, 300}, "School District ADA"},
        {5, 0, "#,##0.00;(#,##0.00)", 14, 2, {6240, 1680, 1500, 300}, "Total"},
        {6, 1, "#,##0.00;(#,##0.00)", 10, 2, {6240, 240, 1500, 300}, ""},
        {8, 1, "#,##0.00;(#,##0.00)", 10, 2, {6240, 1200, 1500, 300}, "Applicable Excess ERAF"},
        {9, 2, "#,##0.000000000", 1, 9, {6120, 240, 1620, 300}, "Base Proration Factor"},
        {16, 2, "#,##0.000000000", 1, 9, {6120, 2760, 1620, 300},
         "Nonpublic Schools Extraordinary Cost Pool Proration Factor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        tv::MaskNumBox* box = dialog.box(c.row);
        EXPECT_EQ(box->objectName(), QStringLiteral("txtA%1").arg(c.row));
        EXPECT_EQ(box->parentWidget(), dialog.STab->widget(c.tab));
        EXPECT_EQ(box->displayFormat(), QLatin1String(c.format));
        EXPECT_EQ(box->integerDigits(), c.before);
        EXPECT_EQ(box->decimals(), c.after);
        EXPECT_EQ(box->geometry(), tv::twips::toPixels(c.place, &dialog));
        EXPECT_EQ(box->toolTip(), QLatin1String(c.tip));
    }
    // A-5 is shown but cannot be typed into or reached by Tab.
    EXPECT_FALSE(dialog.box(5)->isEnabled());
    EXPECT_EQ(dialog.box(5)->focusPolicy(), Qt::NoFocus);
}

namespace {

// Notes the window's state whenever a message is asked; answers OK.
class WatchingPrompts : public tv::PromptService {
public:
    explicit WatchingPrompts(std::function<void(const QString&)> watch) : m_watch(std::move(watch)) {}
    tv::PromptButton ask(const tv::PromptRequest& request) override
    {
        // The watcher runs before the answer is given, so it sees the window as it stands while
        // the message is up.
        m_watch(request.text);
        return tv::PromptButton::Ok;
    }
    int execDialog(QDialog&) override { return QDialog::Rejected; }

private:
    std::function<void(const QString&)> m_watch;
};

} // namespace

// A run that fails shows two messages, one from inside the run and one after it, which lets the
// test look at the window in both states.
TEST_F(AB602Estimate, TheWindowWaitsDisabledDuringTheRunAndIsBackForTheLog)
{
    frmAB602 dialog(logon(5, QStringLiteral("5701")));
    gCalculateClassName = QStringLiteral("Absent.clsCalculate");
    QStringList during;
    // The service it replaces is kept and put back right after the click, because this one holds
    // references to local variables of the test.
    auto previous = tv::PromptService::install(std::make_unique<WatchingPrompts>([&](const QString& text) {
        const QCursor* cursor = QApplication::overrideCursor();
        // Notes the first line of the message, then the window's state and the cursor, so one
        // string compare checks all three.
        during << text.section(QLatin1Char('\n'), 0, 0) + QLatin1String(dialog.isEnabled() ? " enabled" : " disabled") +
                      QLatin1String(cursor && cursor->shape() == Qt::WaitCursor ? " waiting" : " normal");
    }));
    bool enabledAtLog = false;
    // Takes the place of the fixture's handler, so logs stays empty here; TearDown then removes
    // this one, which refers to a local variable.
    tv::setTransferStatusHandler([&](const QString&) {
        enabledAtLog = dialog.isEnabled() && !QApplication::overrideCursor();
    });
    // The click returns after the run is over, so both messages and the log have arrived without a
    // call to settle().
    dialog.cmdStart->click();
    tv::PromptService::install(std::move(previous));
    // Stops the test if a message is missing, since at(1) needs two entries.
    ASSERT_EQ(during.size(), 2);
    EXPECT_EQ(during.at(0), QStringLiteral("Cannot create calculation object disabled waiting"));
    // The window and the cursor must be released before this message, not after the user has
    // answered it.
    EXPECT_EQ(during.at(1), QStringLiteral("The AB 602 estimate run failed and nothing was written. enabled normal"));
    EXPECT_TRUE(enabledAtLog);
}
