/*
 * Drives a live frmBRL_SD_CSP_NEW screen with clicks, keys and list choices, then reads back its
 * boxes, its prompts and the rows it stored. CspScreen holds the database, the prompt recorder and
 * the screen; open() builds the screen, the small helpers act as the user, and settle() lets
 * events finish before results are read. Answers must be queued before the action that asks, and
 * told() empties the recorded prompts, so it is called in step with the actions. Rows differ by
 * GRADE: 'K' and 'O' are class rows, 'F' the grades 4-8 row, 'S' the excluded schools.
 */
#include "core/clsGlobalParam.h"
#include "core/modMain.h"
#include "core/modWinHelp.h"
#include "platform/MaskNumBox.h"
#include "screens/district/frmBRL_SD_CSP_NEW.h"
#include "shell/PriorYear.h"
#include "shell/frmCORRECTION_REASON.h"
#include "support/ScreenFixture.h"
#include "support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QUrl>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QToolButton>
#include "shell/ctlTabCombo.h"
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using tv::PromptButton;

// The tests count on Cedarbrook's sample rows: four full-period and three partial kindergarten
// rows, one partial row for grades 1-3, a grades 4-8 row and two excluded schools.
constexpr int kCedarbrook = 72630;
constexpr int kTidewater = 72780;   // kindergarten to grade 3, no rows
constexpr int kMillrace = 72640;    // small district, no rows
const QString kAddNewHint = QStringLiteral("Click Add New to add a new record");

// Handling one event can post others, such as focus changes and queued signals, so a single round
// may stop too early. Six rounds give them room without a timed wait.
void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// Starts from the sample context and sets what form 24 tests vary. Kindergarten counts as grade 0.
// DistrictName stays Cedarbrook whatever the district, so DistrictID is what tells the cases
// apart.
clsGlobalParam context(int district = kCedarbrook, int low = 0, int high = 12, bool small = false)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = district;
    c.FormNo = 24;
    c.formname = QStringLiteral("BRL_SD_CSP_NEW");
    c.FormDisplayName = QStringLiteral("BRL_SD_CSP_NEW");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Cedarbrook Joint Unified");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.GradeEditLow = qint16(low);
    c.GradeEditHigh = qint16(high);
    c.SmallDistrict = small;
    return c;
}

// A page key pressed and the grade page it brings up.
struct PageKey {
    Qt::KeyboardModifiers modifiers;
    // A page index from 0, as currentTab() returns it; the strip's Page() and PageChoosable()
    // count from 1.
    int shown;
};

// The members are public because the save lambdas of a later test reach them through a CspScreen&,
// which protected access would not allow from a derived test class.
class CspScreen : public ::testing::Test {
public:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    // Declared last and so destroyed first: a screen still held at the end goes before the guard,
    // the prompts and the database.
    std::unique_ptr<frmBRL_SD_CSP_NEW> m_form;

    void SetUp() override
    {
        // Both settings are global to the process, so they are put in a known state before a test
        // and cleared after it; the correction test changes the first one.
        gPeriodSetting = QStringLiteral("2");
        gPriorYearMode = false;
    }
    void TearDown() override
    {
        // The screen goes before the settings are cleared, so closing it still runs under the ones
        // the test used.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
    }

    // Replaces the shown screen with a new one. The reference returned, like pointers taken from
    // form(), holds until the next open() or m_form.reset().
    frmBRL_SD_CSP_NEW& open(const clsGlobalParam& c = context())
    {
        // The old screen is destroyed before gGlobalParam changes, so it cannot run under the new
        // context and two screens do not exist at once.
        m_form.reset();
        gGlobalParam = c;
        m_form = std::make_unique<frmBRL_SD_CSP_NEW>(c);
        m_form->show();
        m_form->activateWindow();
        // Key clicks and focus checks need an active window; without one,
        // QApplication::focusWidget() may be null.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        // Prompts raised while opening are dropped, so the first told() reports what the test
        // itself caused.
        prompts->asked.clear();
        return *m_form;
    }
    frmBRL_SD_CSP_NEW& form() { return *m_form; }

    void click(QPushButton* button)
    {
        // A disabled button would swallow the click without a sign. A failed ASSERT leaves this
        // helper only: the calling test goes on, with the failure recorded.
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    // The user's choice in a list: the item becomes current and the choice is announced.
    void pick(QComboBox* list, int index)
    {
        ASSERT_TRUE(list->isEnabled());
        list->setCurrentIndex(index);
        // Qt emits activated for a choice made by the user, not for setCurrentIndex(), so it is
        // emitted by hand to reach what listens for it.
        emit list->activated(index);
        settle();
    }
    // Grade and period together select the rows. Grade 0 is kindergarten and 1 is grades 1-3;
    // period 0 is the full period and 1 the partial one. Both are stored, as GRADE 'K' or 'O' and
    // as FULL_PERIOD.
    void choose(int grade, int period)
    {
        pick(form().cboGrade, grade);
        pick(form().cboFullPeriod, period);
    }
    void type(tv::MaskNumBox* box, const QString& text)
    {
        ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        tvtest::retype(box, text);
        settle();
    }
    void tab(int index)
    {
        // A click on the page's tab.
        form().tabStrip()->tabCtl()->setCurrentIndex(index);
        settle();
    }
    // Returns the prompts since the last call and empties the record, so a prompt is reported
    // once. A bare call drops what was said so far.
    QStringList told()
    {
        QStringList texts;
        for (const auto& a : prompts.prompts().asked)
            texts << a.text;
        prompts->asked.clear();
        return texts;
    }
    // The where text is joined into the statement as it stands; params are bound to its question
    // marks in order.
    int count(const QString& where, const QVariantList& params = {})
    {
        return db.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM BRL_SD_CSP_NEW WHERE ") + where, params).toInt();
    }
    // Keeps the order on screen, so comparisons cover the sorting of a list as well as its
    // content.
    QStringList items(QListWidget* list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
    // Reads the row anew at each call, so a result taken earlier keeps the state before a write.
    // There may be no row yet: look at eof() before value().
    tv::Recordset status(int district = kCedarbrook)
    {
        return db.connection().query(
            "SELECT * FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
            "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 0 AND FORM_NO = 24",
            {district});
    }
    // The status row after a write: both dates of that write, no errors or warnings, every
    // row of the district counted and keyed.
    void expectStampedStatus(int district = kCedarbrook)
    {
        tv::Recordset s = status(district);
        ASSERT_FALSE(s.eof());
        EXPECT_FALSE(s.value("LAST_MODIFIED_DATE").toString().isEmpty());
        EXPECT_EQ(s.value("LAST_MODIFIED_DATE").toString(), s.value("LAST_EDIT_CHECK_DATE").toString());
        EXPECT_EQ(s.value("NUM_ERROR").toInt(), 0);
        EXPECT_EQ(s.value("NUM_WARNING").toInt(), 0);
        // The count has no condition on GRADE, so class rows, the grades 4-8 row and excluded
        // schools all belong to NUM_RECORD.
        EXPECT_EQ(s.value("NUM_RECORD").toInt(),
                  count("FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = ?", {district}));
        EXPECT_EQ(count("SCHOOL_DISTRICT_ID = ? AND FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND CERT_KEY IS NULL",
                        {district}),
                  0);
        // Compares two yes/no values: a certificate number goes with at least one row, and zero or
        // Null with none. This lets the check also serve after the last row is deleted.
        EXPECT_EQ(s.value("CERTIFICATE_NUMBER").toLongLong() != 0, s.value("NUM_RECORD").toInt() > 0);
    }
};

// ---- grade span

TEST_F(CspScreen, GradeSpanDecidesWhichTabsTakeEntries)
{
    // A grade group takes entries when the span touches it, even in part: 0-6 reaches grades 4 to
    // 6, so the 4-8 page is open. The 1-3 span opens its own grades but not kindergarten, which
    // needs a low bound of 0. The small schools page is open in all four spans.
    const struct {
        const char* span;
        int low, high;
        bool kinder, grades13, grades48, small;
    } cases[] = {
        {"K-6", 0, 6, true, true, true, true},
        {"4-8", 4, 8, false, false, true, true},
        {"K-3", 0, 3, true, true, false, true},
        {"1-3", 1, 3, false, true, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span);
        open(context(kCedarbrook, c.low, c.high));
        choose(0, 0);
        EXPECT_EQ(form().cmdAddNew->isEnabled(), c.kinder);
        if (!c.kinder) {
            // Cedarbrook has stored kindergarten rows, so an empty box and position text show that
            // a grade outside the span is not loaded, rather than that there was nothing to load.
            EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 0);
            EXPECT_TRUE(form().Text2->text().isEmpty());
        }
        // Only the grade changes here; the period picked by choose() stays in force.
        pick(form().cboGrade, 1);
        EXPECT_EQ(form().cmdAddNew->isEnabled(), c.grades13);
        tab(frmBRL_SD_CSP_NEW::Grades4to8);
        EXPECT_EQ(form().txt_NO_PUPILS_ENROLL->isEnabled(), c.grades48);
        EXPECT_EQ(form().cmdSave2->isEnabled(), c.grades48);
        // The menu has one Save for the three pages, so its state is read while the grades 4-8
        // page is shown.
        EXPECT_EQ(form().mnuFile_Save->isEnabled(), c.grades48);
        tab(frmBRL_SD_CSP_NEW::SmallSchools);
        EXPECT_EQ(form().lstAvailableSchools->isEnabled(), c.small);
        EXPECT_EQ(form().cmdSave3->isEnabled(), c.small);
        // Check/Save does nothing anywhere.
        EXPECT_FALSE(form().mnuFile_SaveAndCheck->isEnabled());
        EXPECT_FALSE(form().cmdCheckSave3->isEnabled());
    }
}

TEST_F(CspScreen, AGradeWithoutAPeriodLoadsNothingAndTheK3ChoiceComesBack)
{
    open();
    pick(form().cboGrade, 1);
    // Rows need both choices. With the grade alone there is nothing to browse and no period to
    // give a new row, so Add New stays closed.
    EXPECT_TRUE(form().browseRows().isEmpty());
    EXPECT_FALSE(form().cmdAddNew->isEnabled());
    pick(form().cboFullPeriod, 1);
    EXPECT_EQ(form().browseRows().recordCount(), 1);  // the grades 1-3 partial row 31 / 0.49
    EXPECT_EQ(form().Text2->text(), "1 of 1");
    // Visiting another page and coming back must restore both lists and reload the row they
    // select, not leave the K-3 page blank.
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    EXPECT_EQ(form().txt_NO_PUPILS_ENROLL->value(), 250);
    EXPECT_EQ(form().txt_NO_FULLTIME_TEACHERS->value(), 9.5);
    tab(frmBRL_SD_CSP_NEW::GradesKto3);
    EXPECT_EQ(form().cboGrade->currentIndex(), 1);
    EXPECT_EQ(form().cboFullPeriod->currentIndex(), 1);
    EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 31);
    EXPECT_EQ(form().txt_FRACTION->value(), 0.49);
}

// ---- input checks

TEST_F(CspScreen, InputChecksRefuseInOrderAndAFullPeriodRowIsStoredWithFractionOne)
{
    const QString invalid = QStringLiteral("Invalid data. Cannot save");
    const QString twoDigits = QStringLiteral("Average Class Enrollment Size cannot have more than two digits");
    const QString fourDigits = QStringLiteral("Number of Classes of this Size cannot have more than four digits");
    const QString fraction = QStringLiteral(
        "Fraction of period in session for less than full second period should be greater than 0 and less than 1");
    // A refused case has one bad entry and sound ones in the other boxes, so the message shows
    // which rule caught it. The cases sit at the limits: size 100 has one digit too many,
    // fractions 0 and 1 are both outside, and 0.01 and 0.99 are both inside.
    const struct {
        int period;
        const char* size;
        const char* classes;
        const char* fraction;  // nullptr: the full period's box, which cannot be typed in
        QString refusal;       // empty: saved
    } cases[] = {
        {1, "0", "2", "0.5", invalid},      {1, "20", "0", "0.5", invalid},  {1, "100", "2", "0.5", twoDigits},
        {1, "20", "12345", "0.5", fourDigits}, {1, "20", "2", "0", fraction}, {1, "20", "2", "1", fraction},
        {1, "21", "2", "0.01", {}},         {1, "22", "2", "0.99", {}},      {0, "23", "3", nullptr, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.size) + "/" + c.classes + "/" + (c.fraction ? c.fraction : "full"));
        open(context(kTidewater, 0, 3));
        choose(0, c.period);
        // Tidewater has no rows, so the hint comes as soon as grade and period are chosen. Reading
        // it here also clears it from the checks after the save.
        EXPECT_EQ(told(), QStringList{kAddNewHint});
        click(form().cmdAddNew);
        EXPECT_EQ(form().Text2->text(), "New");
        EXPECT_EQ(form().txt_FRACTION->isEnabled(), c.period == 1);
        // A full period sets the fraction to 1 in a closed box; a partial one starts at 0, a value
        // the check refuses, so the user has to enter it.
        EXPECT_EQ(form().txt_FRACTION->value(), c.period == 0 ? 1.0 : 0.0);
        type(form().txtAVG_CLASS_ENROLL_SIZE, c.size);
        type(form().txt_NO_CLASSES_SIZE, c.classes);
        if (c.fraction)
            type(form().txt_FRACTION, c.fraction);
        click(form().cmdSave);
        const int stored = count("SCHOOL_DISTRICT_ID = ?", {kTidewater});
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(told(), QStringList{});
            ASSERT_EQ(stored, 1);
            tv::Recordset row = db.connection().query("SELECT * FROM BRL_SD_CSP_NEW WHERE SCHOOL_DISTRICT_ID = ?",
                                                      {kTidewater});
            EXPECT_EQ(row.value("GRADE").toString(), "K");
            EXPECT_EQ(row.value("FULL_PERIOD").toInt(), c.period);
            EXPECT_EQ(row.value("AVG_CLASS_ENROLL_SIZE").toDouble(), QString(c.size).toDouble());
            // A case without a typed fraction must still store 1, taken from the closed box.
            EXPECT_EQ(row.value("FRACTION_IN_SESSION").toDouble(), c.fraction ? QString(c.fraction).toDouble() : 1.0);
            EXPECT_EQ(form().Text2->text(), "1 of 1");
            expectStampedStatus(kTidewater);
        } else {
            EXPECT_EQ(told(), QStringList{c.refusal});
            EXPECT_EQ(stored, 0);
            // The entries stay for the user to mend.
            EXPECT_TRUE(form().cmdSave->isEnabled());
            EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), QString(c.size).toDouble());
        }
        // Closing a screen with unsaved entries asks whether to save; No lets the refused cases
        // close without another attempt.
        prompts->queue(PromptButton::No);
        m_form->close();
        m_form.reset();
        // Removes the row a saved case left, so the next one again starts from an empty district
        // and its count of 1 or 0 means its own save.
        db.connection().execute("DELETE FROM BRL_SD_CSP_NEW WHERE SCHOOL_DISTRICT_ID = ?", {kTidewater});
    }
}

// ---- duplicates and changes of the shown row

TEST_F(CspScreen, DuplicatesAreFoundAmongTheOtherRowsOfTheSelection)
{
    const QString exists = QStringLiteral("Record already exists. Cannot save");
    const QString cannotUpdate = QStringLiteral("Record already exists. Cannot update");
    // Ends at the equals sign on purpose: the cases add the period and their further conditions.
    const QString kinder = QStringLiteral("GRADE = 'K' AND SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = 2 AND FULL_PERIOD = ");
    // A null size, classes or fraction leaves its box alone: the stored figure stays when a row is
    // changed, the preset one when a row is added. An empty refusal means that the save must
    // succeed.
    struct Case {
        const char* what;
        int grade, period;
        bool add;
        const char* size;
        const char* classes;
        const char* fraction;
        QString refusal;
        QString storedWhere;  // a row that must then be stored
        QString goneWhere;    // a row that must then be gone
    };
    // A size clashes only within the same grade and period. 20 is taken for full-period
    // kindergarten, yet goes in under the other grade or the partial period. The shown row may
    // move from 20 to 21, which is free, but not to 25, which another row holds. An added row is
    // refused with "Cannot save", a changed one with "Cannot update".
    const Case cases[] = {
        {"same size and fraction added", 0, 0, true, "20", "1", nullptr, exists, {}, {}},
        {"the size under the other grade", 1, 0, true, "20", "1", nullptr, {},
         "GRADE = 'O' AND AVG_CLASS_ENROLL_SIZE = 20 AND SCHOOL_DISTRICT_ID = 72630", {}},
        {"the size under the other period", 0, 1, true, "20", "1", "0.5", {},
         kinder + "1 AND AVG_CLASS_ENROLL_SIZE = 20 AND FRACTION_IN_SESSION = 0.5", {}},
        {"only the class count changed", 0, 0, false, nullptr, "4", nullptr, {},
         kinder + "0 AND AVG_CLASS_ENROLL_SIZE = 20 AND NO_CLASSES_SIZE = 4", {}},
        // Refused before as "Cannot update": the row matched its own stored values.
        {"the shown row saved unchanged", 0, 0, false, "20", "3", nullptr, {},
         kinder + "0 AND AVG_CLASS_ENROLL_SIZE = 20 AND NO_CLASSES_SIZE = 3", {}},
        {"the size moved to a free value", 0, 0, false, "21", nullptr, nullptr, {},
         kinder + "0 AND AVG_CLASS_ENROLL_SIZE = 21 AND NO_CLASSES_SIZE = 3", kinder + "0 AND AVG_CLASS_ENROLL_SIZE = 20"},
        {"the size moved onto another row's", 0, 0, false, "25", nullptr, nullptr, cannotUpdate, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the case from the sample rows again; the row moved from 20 to 21 in one case
        // would otherwise break the "1 of 4" and size 20 the next one expects.
        tvtest::TestDatabase fresh;
        open();
        choose(c.grade, c.period);
        told();
        const int before = count("SCHOOL_DISTRICT_ID = 72630");
        if (c.add) {
            click(form().cmdAddNew);
        } else {
            EXPECT_EQ(form().Text2->text(), "1 of 4");
            EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 20);
        }
        if (c.size)
            type(form().txtAVG_CLASS_ENROLL_SIZE, c.size);
        if (c.classes)
            type(form().txt_NO_CLASSES_SIZE, c.classes);
        if (c.fraction)
            type(form().txt_FRACTION, c.fraction);
        click(form().cmdSave);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(told(), QStringList{});
            EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630"), before + (c.add ? 1 : 0));
            EXPECT_EQ(count(c.storedWhere), 1);
            if (!c.goneWhere.isEmpty()) {
                EXPECT_EQ(count(c.goneWhere), 0);
            }
            EXPECT_FALSE(form().bChanged);
            // A change stays on its row; an added row is shown last.
            const int rows = form().browseRows().recordCount();
            // arg() fills both %1 marks with the same number, so with five rows an added one reads
            // "5 of 5", while a change among four stays at "1 of 4".
            EXPECT_EQ(form().Text2->text(), c.add ? QStringLiteral("%1 of %1").arg(rows) : QStringLiteral("1 of %1").arg(rows));
            expectStampedStatus();
        } else {
            EXPECT_EQ(told(), QStringList{c.refusal});
            EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630"), before);
            // The status row may be absent or present without a check date; either way the refused
            // save has not stamped it.
            EXPECT_TRUE(status().eof() || status().value("LAST_EDIT_CHECK_DATE").isNull());
        }
        // The screen belongs to the fixture and fresh to this pass of the loop, so the screen must
        // go first or it would outlive the database it was opened on.
        m_form.reset();
    }
}

TEST_F(CspScreen, EnterOnlyMovesOnAndLeavesTheScreenUnchanged)
{
    open();
    // The partial period is chosen because its fraction box is open, which gives Enter three boxes
    // to walk through before it returns to the first.
    choose(0, 1);
    told();
    form().txtAVG_CLASS_ENROLL_SIZE->setFocus();
    settle();
    QTest::keyClick(form().txtAVG_CLASS_ENROLL_SIZE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form().txt_NO_CLASSES_SIZE);
    QTest::keyClick(form().txt_NO_CLASSES_SIZE, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form().txt_FRACTION);
    QTest::keyClick(form().txt_FRACTION, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), form().txtAVG_CLASS_ENROLL_SIZE);
    // The fault: Enter alone marked the screen changed and the close question's Yes then kept
    // the screen open with "Record already exists. Cannot update".
    EXPECT_FALSE(form().bChanged);
    // A second sign that nothing counts as changed: unsaved figures would lock the other pages.
    EXPECT_TRUE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::Grades4to8 + 1));
    form().close();
    settle();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(told(), QStringList{});
}

TEST_F(CspScreen, LeavingThePagePickerOrACloseButtonPutsTheFocusBackOnThePage)
{
    // The span 0 to 8 opens the first control of all three pages, which the assertion in the loop
    // needs.
    open(context(kTidewater, 0, 8));
    struct Case {
        int tab;
        QPushButton* close;
        QWidget* first;  // where leaving the page picker leads
    };
    // The pointers are taken once and stay good because the same screen serves the whole loop.
    const Case cases[] = {{frmBRL_SD_CSP_NEW::GradesKto3, form().cmdClose, form().cboGrade},
                          {frmBRL_SD_CSP_NEW::Grades4to8, form().cmdClose2, form().txt_NO_PUPILS_ENROLL},
                          {frmBRL_SD_CSP_NEW::SmallSchools, form().cmdClose3, form().lstAvailableSchools}};
    // Holds when the strip's tab control itself has the focus, which is where Tab leads from a
    // close button; a box of the page would not count.
    const auto onThePage = [this] {
        QWidget* focus = QApplication::focusWidget();
        return focus == form().tabStrip()->tabCtl();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tab(c.tab);
        ASSERT_TRUE(c.first->isEnabled());
        form().tabStrip()->cmdCombo()->setFocus();
        settle();
        QTest::keyClick(form().tabStrip()->cmdCombo(), Qt::Key_Tab);
        settle();
        EXPECT_EQ(QApplication::focusWidget(), c.first);
        c.close->setFocus();
        settle();
        QTest::keyClick(c.close, Qt::Key_Tab);
        settle();
        EXPECT_TRUE(onThePage()) << QApplication::focusWidget()->objectName().toStdString();
    }
}

// The fault: Ctrl+Tab on the grade list was taken as a letter typed and the other grade pages had
// no key, though the help gives Ctrl+Tab for them.
TEST_F(CspScreen, CtrlTabTurnsTheGradePagesFromTheGradeList)
{
    open(context(kTidewater, 0, 8));
    tab(frmBRL_SD_CSP_NEW::GradesKto3);
    form().cboGrade->setFocus();
    settle();
    // The steps form one walk in which each starts where the one before ended: forward to 4-8, to
    // Small Schools and round to K-3, then backwards from K-3 to Small Schools. So the order wraps
    // at both ends.
    const PageKey steps[] = {{Qt::ControlModifier, frmBRL_SD_CSP_NEW::Grades4to8},
                             {Qt::ControlModifier, frmBRL_SD_CSP_NEW::SmallSchools},
                             {Qt::ControlModifier, frmBRL_SD_CSP_NEW::GradesKto3},
                             {Qt::ControlModifier | Qt::ShiftModifier, frmBRL_SD_CSP_NEW::SmallSchools}};
    for (const auto& step : steps) {
        // The key goes to whatever holds the focus after the last turn, so a page turn that leaves
        // the focus nowhere is caught at the next step.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab, step.modifiers);
        settle();
        EXPECT_EQ(form().currentTab(), step.shown);
    }
}

// The fault: the screen kept a list of its grade pages of its own beside the host's strip: after
// Ctrl+Tab the list still named the old page. Now the strip's tabs and list are the one picker.
TEST_F(CspScreen, CtrlTabAndThePageListAgree)
{
    open(context(kTidewater, 0, 8));
    ctlTabCombo* strip = form().tabStrip();
    ASSERT_TRUE(strip->isVisible());
    ASSERT_EQ(strip->PageCount(), 3);
    // cmdCombo swaps the strip's tabs for its list; cmdTab further down swaps them back.
    QTest::mouseClick(strip->cmdCombo(), Qt::LeftButton);
    settle();
    ASSERT_TRUE(strip->cboCtl()->isVisible());
    // In the order of the page indexes, so step.shown picks the caption to expect.
    const QStringList captions{"Grades K-3", "Grades 4-8", "Small Schools"};
    form().cboGrade->setFocus();
    settle();
    const PageKey steps[] = {{Qt::ControlModifier, frmBRL_SD_CSP_NEW::Grades4to8},
                             {Qt::ControlModifier, frmBRL_SD_CSP_NEW::SmallSchools},
                             {Qt::ControlModifier | Qt::ShiftModifier, frmBRL_SD_CSP_NEW::Grades4to8}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.shown);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, step.modifiers);
        settle();
        EXPECT_EQ(form().currentTab(), step.shown);
        EXPECT_EQ(strip->cbotext(), captions.at(step.shown));
        // The page constants count from 0 and Page() from 1, hence the added one.
        EXPECT_TRUE(strip->Page(step.shown + 1)->isVisible());
    }
    // A page chosen in the list is the page the tabs show when they come back.
    pick(strip->cboCtl(), frmBRL_SD_CSP_NEW::SmallSchools);
    EXPECT_EQ(form().currentTab(), frmBRL_SD_CSP_NEW::SmallSchools);
    QTest::mouseClick(strip->cmdTab(), Qt::LeftButton);
    settle();
    EXPECT_EQ(strip->tabCtl()->currentIndex(), frmBRL_SD_CSP_NEW::SmallSchools);
    EXPECT_EQ(form().currentTab(), frmBRL_SD_CSP_NEW::SmallSchools);
    EXPECT_EQ(told(), QStringList{});
}

// A page that holds unsaved figures is the only one the tabs, the list and the keys can choose. The
// fault: a locked grade page chosen in the screen's own list was ignored without a sign.
TEST_F(CspScreen, ALockedPageCannotBeChosen)
{
    open(context(kTidewater, 0, 8));
    ctlTabCombo* strip = form().tabStrip();
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    type(form().txt_NO_PUPILS_ENROLL, "120");
    form().txt_NO_PUPILS_ENROLL->setFocus();
    settle();
    // A combo box has no call of its own to ask whether an item is enabled, so the lock is read
    // from its standard item model.
    auto* list = qobject_cast<QStandardItemModel*>(strip->cboCtl()->model());
    ASSERT_NE(list, nullptr);
    for (int page : {frmBRL_SD_CSP_NEW::GradesKto3, frmBRL_SD_CSP_NEW::Grades4to8, frmBRL_SD_CSP_NEW::SmallSchools}) {
        SCOPED_TRACE(page);
        // A page can be chosen only if it is the one with the unsaved figures. Strip, tabs and
        // list are asked separately because they must agree.
        const bool open = page == frmBRL_SD_CSP_NEW::Grades4to8;
        EXPECT_EQ(strip->PageChoosable(page + 1), open);
        EXPECT_EQ(strip->tabCtl()->isTabEnabled(page), open);
        EXPECT_EQ(list->item(page)->isEnabled(), open) << "the list shows the page locked";
    }
    // Neither the keys, nor the tabs, nor the list take the user to another page.
    QTest::keyClick(form().txt_NO_PUPILS_ENROLL, Qt::Key_Tab, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form().currentTab(), frmBRL_SD_CSP_NEW::Grades4to8);
    EXPECT_EQ(QApplication::focusWidget(), form().txt_NO_PUPILS_ENROLL) << "the box in use keeps the focus";
    // Setting the index from code and emitting activated by hand do not depend on an enabled item,
    // as a mouse click would. The screen therefore has to keep the page itself and put the tabs
    // back to it.
    strip->tabCtl()->setCurrentIndex(frmBRL_SD_CSP_NEW::GradesKto3);
    settle();
    emit strip->cboCtl()->activated(frmBRL_SD_CSP_NEW::SmallSchools);
    settle();
    EXPECT_EQ(form().currentTab(), frmBRL_SD_CSP_NEW::Grades4to8);
    EXPECT_EQ(strip->tabCtl()->currentIndex(), frmBRL_SD_CSP_NEW::Grades4to8);
    EXPECT_TRUE(strip->Page(frmBRL_SD_CSP_NEW::Grades4to8 + 1)->isVisible());
    EXPECT_FALSE(strip->Page(frmBRL_SD_CSP_NEW::GradesKto3 + 1)->isVisible());
    EXPECT_EQ(form().txt_NO_PUPILS_ENROLL->value(), 120);

    // Cancel unlocks them all.
    click(form().cmdCancel2);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(strip->PageChoosable(page)) << page;
    form().txt_NO_PUPILS_ENROLL->setFocus();
    settle();
    // The same key from the same box was held back before; that it now turns the page shows the
    // lock had stopped it and not the box.
    QTest::keyClick(form().txt_NO_PUPILS_ENROLL, Qt::Key_Tab, Qt::ControlModifier);
    settle();
    EXPECT_EQ(form().currentTab(), frmBRL_SD_CSP_NEW::SmallSchools);
    EXPECT_EQ(told(), QStringList{});
}

// The fault: the grade K-3 bar's Add New, Delete and row buttons had no key of their own, unlike
// every other multi-row bar; the row buttons, with no letter to underline, name theirs in their tips.
TEST_F(CspScreen, TheRowBarShowsTheKeysOfEveryRowBar)
{
    open();
    // A button with an empty key relies on the underlined letter of its text, so its shortcut is
    // not compared.
    const struct {
        QPushButton* button;
        const char* text;
        const char* tip;
        QKeySequence key;
    } bar[] = {{form().cmdMoveFirst, "|<", "Move First (Alt+Home)", QKeySequence(Qt::ALT | Qt::Key_Home)},
               {form().cmdMovePrevious, "<", "Move Previous (Alt+Left)", QKeySequence(Qt::ALT | Qt::Key_Left)},
               {form().cmdMoveNext, ">", "Move Next (Alt+Right)", QKeySequence(Qt::ALT | Qt::Key_Right)},
               {form().cmdMoveLast, ">|", "Move Last (Alt+End)", QKeySequence(Qt::ALT | Qt::Key_End)},
               {form().cmdAddNew, "&Add New", "Add New Record", {}},
               {form().cmdDelete, "&Delete", "Delete Current Record", {}}};
    for (const auto& b : bar) {
        SCOPED_TRACE(b.text);
        EXPECT_EQ(b.button->text(), QLatin1String(b.text));
        EXPECT_EQ(b.button->toolTip(), QLatin1String(b.tip));
        if (!b.key.isEmpty()) {
            EXPECT_EQ(b.button->shortcut(), b.key);
        }
    }
    // The text "|<" says nothing when read aloud, so the button needs a spoken name.
    EXPECT_EQ(form().cmdMoveFirst->accessibleName(), QStringLiteral("Move First"));
}

// ---- find, cancel

TEST_F(CspScreen, FindStepsFromMatchToMatchAndCancelReturnsToTheRememberedRow)
{
    // Two rows of size 35 in the kindergarten partial-period selection, neither the last.
    db.connection().execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) "
                            "VALUES (2003, 2, 57, 72630, 0, 'K', 1, 35, 1, 0.6), (2003, 2, 57, 72630, 0, 'K', 1, 28, 1, 0.4)");
    open();
    choose(0, 1);
    // Three sample rows and the two inserted ones. Size 35 stands in rows 1 and 4, size 34 in row
    // 2.
    ASSERT_EQ(form().Text2->text(), "1 of 5");
    // Starting from row 2 shows where a new search begins: it finds row 1 first, not row 4, so it
    // starts at the top and not at the shown row.
    click(form().cmdMoveNext);
    type(form().txtFIND, "35");
    // The same button steps through one search: a match in row 1, a match in row 4, then the
    // message that the search is completed with row 4 still shown. The next click starts a new
    // search and lands on row 1 again.
    const struct {
        const char* position;
        QStringList message;
    } steps[] = {
        {"1 of 5", {}},
        {"4 of 5", {}},
        {"4 of 5", {QStringLiteral("Average Class Enrollment Size search completed")}},
        {"1 of 5", {}},
    };
    for (const auto& s : steps) {
        click(form().cmdFIND);
        EXPECT_EQ(form().Text2->text(), s.position);
        EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 35);
        EXPECT_EQ(told(), s.message);
    }
    // A new value after a match ends the search as completed; the next one finds nothing.
    type(form().txtFIND, "99");
    click(form().cmdFIND);
    EXPECT_EQ(told(), QStringList{"Average Class Enrollment Size search completed"});
    click(form().cmdFIND);
    EXPECT_EQ(told(), QStringList{"Average Class Enrollment Size was not found"});
    // A search without a match leaves the shown row where it was.
    EXPECT_EQ(form().Text2->text(), "1 of 5");

    // Row 2 is shown when Add New is clicked, so Cancel has to return to it and not to the first
    // row.
    click(form().cmdMoveNext);
    click(form().cmdAddNew);
    // While a new row is being entered, the ways to leave it are closed: the row buttons, the
    // grade list, Print and the other pages.
    EXPECT_FALSE(form().cmdMoveFirst->isEnabled());
    EXPECT_FALSE(form().cboGrade->isEnabled());
    EXPECT_FALSE(form().mnuFile_Print->isEnabled());
    EXPECT_FALSE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::SmallSchools + 1));
    click(form().cmdCancel);
    EXPECT_EQ(form().Text2->text(), "2 of 5");
    EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 34);
    EXPECT_EQ(form().txt_FRACTION->value(), 0.5);
    EXPECT_TRUE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::SmallSchools + 1));
    // Still three sample rows and two inserted ones, so the cancelled row was not written.
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND GRADE = 'K' AND FULL_PERIOD = 1"), 5);
}

// ---- delete

TEST_F(CspScreen, DeletingTheLastClassRowAsksAboutTheExcludedSchools)
{
    const QString plain = QStringLiteral("Do you really want to delete?");
    const QString withSchools =
        QStringLiteral("This will delete the excluded necessary schools.\rDo you really want to delete?");
    // The schools go with the last row, and the question says so, only when the district is not
    // small and neither a class row nor a 4-8 row remains. A small district keeps its school with
    // no other row left; with the 4-8 row still stored, the school stays as well. A No leaves both
    // school and class row.
    const struct {
        const char* what;
        bool small;
        bool withF;
        PromptButton answer;
        QString question;
        int schoolsLeft;
        int rowsLeft;  // class and 4-8 rows of Tidewater left
    } cases[] = {
        {"last row, not small, yes", false, false, PromptButton::Yes, withSchools, 0, 0},
        {"last row, not small, no", false, false, PromptButton::No, withSchools, 1, 1},
        {"last row of a small district", true, false, PromptButton::Yes, plain, 1, 0},
        {"the 4-8 row still there", false, true, PromptButton::Yes, plain, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestDatabase fresh;
        // One full-period kindergarten row and one excluded school. They are written through fresh
        // and counted through the fixture's db, so both have to reach the same data.
        fresh.connection().execute(
            "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
            "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
            "(2003, 2, 57, 72780, 0, 'K', 0, 24, 2, 1), (2003, 2, 57, 72780, 5730999, 'S', 0, 0, 0, 0)");
        if (c.withF)
            fresh.connection().execute(
                "INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, GRADE, "
                "FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) VALUES "
                "(2003, 2, 57, 72780, 0, 'F', 0, 80, 0, 3)");
        open(context(kTidewater, 0, 8, c.small));
        choose(0, 0);
        prompts->queue(c.answer);
        click(form().cmdDelete);
        QStringList asked = told();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.first(), c.question);
        EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND GRADE = 'S'"), c.schoolsLeft);
        EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND GRADE <> 'S'"), c.rowsLeft);
        if (c.answer == PromptButton::Yes) {
            EXPECT_EQ(form().Text2->text(), "0 of 0");
            EXPECT_TRUE(asked.contains(kAddNewHint));
            // Holds with no row left too: NUM_RECORD is then 0 and there is no certificate number.
            // In the cases that keep the school or the 4-8 row, that row is counted.
            expectStampedStatus(kTidewater);
        }
        m_form.reset();
    }
}

TEST_F(CspScreen, ClosingWithNoRowLeftEmptiesTheStatusRow)
{
    open(context(kTidewater, 0, 3));
    choose(1, 0);
    click(form().cmdAddNew);
    type(form().txtAVG_CLASS_ENROLL_SIZE, "26");
    type(form().txt_NO_CLASSES_SIZE, "2");
    click(form().cmdSave);
    // Shows that a stamped status row exists before the delete, so there is something for the
    // close to empty.
    expectStampedStatus(kTidewater);
    prompts->queue(PromptButton::Yes);
    click(form().cmdDelete);
    // Deleting the last row alone leaves a status row stamped with a count of 0; it is closing the
    // screen that blanks its fields.
    form().close();
    settle();
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780"), 0);
    tv::Recordset s = status(kTidewater);
    // No status row at all counts as emptied as well.
    if (!s.eof()) {
        EXPECT_TRUE(s.value("NUM_RECORD").isNull());
        EXPECT_TRUE(s.value("LAST_MODIFIED_DATE").isNull());
        EXPECT_TRUE(s.value("CERTIFICATE_NUMBER").isNull());
    }
}

TEST_F(CspScreen, TheGrades48RowIsAddedThenChangedAndCancelPutsItBack)
{
    open(context(kTidewater, 0, 8));
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    // Without a stored row there is nothing to delete, so the button stays closed until the first
    // save.
    EXPECT_FALSE(form().cmdDelete2->isEnabled());
    type(form().txt_NO_PUPILS_ENROLL, "0");
    type(form().txt_NO_FULLTIME_TEACHERS, "4.5");
    // Typing on this page locks the others until Save or Cancel.
    EXPECT_FALSE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::GradesKto3 + 1));
    click(form().cmdSave2);
    EXPECT_EQ(told(), QStringList{"Invalid data. Cannot save"});
    type(form().txt_NO_PUPILS_ENROLL, "120");
    click(form().cmdSave2);
    // The grades 4-8 row uses the columns of the class rows: pupils go into AVG_CLASS_ENROLL_SIZE,
    // teachers into FRACTION_IN_SESSION, and FULL_PERIOD is 0. So 120 pupils and 4.5 teachers are
    // looked up there.
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND GRADE = 'F' AND AVG_CLASS_ENROLL_SIZE = 120 AND "
                    "FRACTION_IN_SESSION = 4.5 AND FULL_PERIOD = 0"),
              1);
    expectStampedStatus(kTidewater);
    type(form().txt_NO_PUPILS_ENROLL, "130");
    click(form().cmdSave2);
    // Still one 'F' row: the second save changed the stored row instead of adding another.
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND GRADE = 'F'"), 1);
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND AVG_CLASS_ENROLL_SIZE = 130"), 1);
    type(form().txt_NO_PUPILS_ENROLL, "999");
    click(form().cmdCancel2);
    // Cancel goes back to the last saved figure, 130, not to 120 or to an empty box.
    EXPECT_EQ(form().txt_NO_PUPILS_ENROLL->value(), 130);
    EXPECT_TRUE(form().cmdDelete2->isEnabled());
    // Closing with an unsaved figure and No keeps the stored one.
    type(form().txt_NO_PUPILS_ENROLL, "140");
    prompts->queue(PromptButton::No);
    form().close();
    settle();
    EXPECT_FALSE(form().isVisible());
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780 AND AVG_CLASS_ENROLL_SIZE = 130"), 1);

    // The tab's own Delete removes the row and stamps the status row.
    open(context(kTidewater, 0, 8));
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    prompts->queue(PromptButton::Yes);
    click(form().cmdDelete2);
    EXPECT_EQ(told(), QStringList{"Do you really want to delete?"});
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72780"), 0);
    EXPECT_EQ(form().txt_NO_PUPILS_ENROLL->value(), 0);
    EXPECT_FALSE(form().cmdDelete2->isEnabled());
    expectStampedStatus(kTidewater);
}

// ---- refused writes

// Every save of the screen's own (each tab's bar, the menu's Save, the close question's Yes)
// passes the refused-figure guard the host's save passes: a figure too large for its box is
// told, and nothing is written.
TEST_F(CspScreen, EverySaveOfTheScreenRefusesAFigureItsBoxRefused)
{
    const QString tooLarge = QStringLiteral("123456789012345678");
    // One way to start a save. The function gets the fixture by reference, so the table can be
    // written before a screen is open.
    struct Road {
        const char* name;
        bool grades48;
        std::function<void(CspScreen&)> save;
    };
    const Road roads[] = {
        {"K-3 Save", false, [](CspScreen& t) { t.click(t.form().cmdSave); }},
        {"K-3 menu Save", false, [](CspScreen& t) { t.form().mnuFile_Save->trigger(); }},
        {"K-3 close, Yes", false,
         [](CspScreen& t) {
             t.prompts->queue(PromptButton::Yes);
             t.form().close();
         }},
        {"4-8 Save", true, [](CspScreen& t) { t.click(t.form().cmdSave2); }},
        {"4-8 close, Yes", true,
         [](CspScreen& t) {
             t.prompts->queue(PromptButton::Yes);
             t.form().close();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        open(context(kTidewater, 0, 8));
        // The box that gets the oversized figure. The other box of the page gets a sound value
        // first, so that the refusal cannot be put down to a missing entry.
        tv::MaskNumBox* box = nullptr;
        if (road.grades48) {
            tab(frmBRL_SD_CSP_NEW::Grades4to8);
            type(form().txt_NO_FULLTIME_TEACHERS, "4.5");
            box = form().txt_NO_PUPILS_ENROLL;
        } else {
            choose(0, 0);
            click(form().cmdAddNew);
            type(form().txt_NO_CLASSES_SIZE, "3");
            box = form().txtAVG_CLASS_ENROLL_SIZE;
        }
        type(box, tooLarge);
        // Moves the focus off the box. The box must hold a refusal by then, or the save below
        // would not test the guard.
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
        ASSERT_FALSE(box->refusal().isEmpty());
        // Drops what was said while typing, so the texts below come from the save itself.
        told();
        road.save(*this);
        settle();
        const QStringList said = told();
        // The close roads ask the save question before the refusal, so the texts are joined and
        // searched instead of compared as a whole.
        EXPECT_TRUE(said.join(QLatin1Char('|')).contains(QStringLiteral("Nothing was saved."))) << said.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(count("SCHOOL_DISTRICT_ID = ?", {kTidewater}), 0);
        EXPECT_TRUE(form().isVisible()) << "the screen stays open with the entries";
        // The entries are still unsaved, so closing asks again; No lets the screen go.
        prompts->queue(PromptButton::No);
        m_form->close();
        m_form.reset();
    }
}

TEST_F(CspScreen, ARefusedClassRowWriteLeavesRowsStatusAndEntries)
{
    open();
    choose(0, 0);
    told();
    click(form().cmdAddNew);
    // Taken before the attempt and compared afterwards. If there is no status row, both sides are
    // an empty text, so a row newly stamped with a date would still be noticed.
    const tv::Recordset before = status();
    const QString beforeDate = before.eof() ? QString() : before.value("LAST_MODIFIED_DATE").toString();
    // The trigger makes SQLite abort an insert into the table, which brings about a failed write
    // after the input checks have passed.
    db.connection().execute("CREATE TRIGGER refuse_csp BEFORE INSERT ON BRL_SD_CSP_NEW "
                            "BEGIN SELECT RAISE(ABORT, 'class rows are locked'); END");
    type(form().txtAVG_CLASS_ENROLL_SIZE, "27");
    type(form().txt_NO_CLASSES_SIZE, "2");
    // Answers the prompt that reports the failed save.
    prompts->queue(PromptButton::Cancel);
    click(form().cmdSave);
    const QStringList asked = told();
    ASSERT_EQ(asked.size(), 1);
    // The prompt must name the form and pass on the database's own text, so the user learns why
    // the write failed.
    EXPECT_TRUE(asked.first().contains("Saving form 24 failed.")) << asked.first().toStdString();
    EXPECT_TRUE(asked.first().contains("class rows are locked"));
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND AVG_CLASS_ENROLL_SIZE = 27"), 0);
    const tv::Recordset after = status();
    EXPECT_EQ(after.eof() ? QString() : after.value("LAST_MODIFIED_DATE").toString(), beforeDate);
    // The entries stay as an unsaved new row, so the user can try again without typing them anew.
    EXPECT_EQ(form().txtAVG_CLASS_ENROLL_SIZE->value(), 27);
    EXPECT_EQ(form().Text2->text(), "New");
    EXPECT_TRUE(form().cmdSave->isEnabled());
}

// ---- excluded schools

TEST_F(CspScreen, SchoolsMoveBetweenTheListsAndSaveTogether)
{
    open();
    tab(frmBRL_SD_CSP_NEW::SmallSchools);
    // A list entry is the school's number, five spaces and its name; the comparisons take the
    // whole text, so the spacing counts.
    const QString fox = QStringLiteral("5730045     Fox Run Elementary");
    const QString quail = QStringLiteral("5730078     Quail Hollow Elementary");
    const QString heron = QStringLiteral("5730113     Heron Creek Middle");
    EXPECT_EQ(items(form().lstAvailableSchools), QStringList{heron});
    EXPECT_EQ(items(form().lstSelectedSchools), (QStringList{fox, quail}));

    // Nothing selected: nothing moves and the tab stays clean.
    click(form().cmdRight);
    // The arrows act on selected entries. Moving none must not count as a change, or Cancel would
    // open and the close would ask to save.
    click(form().cmdLeft);
    EXPECT_FALSE(form().cmdCancel3->isEnabled());
    EXPECT_FALSE(form().bChanged);

    click(form().cmdRightAll);
    EXPECT_EQ(items(form().lstSelectedSchools), (QStringList{fox, quail, heron}));
    EXPECT_FALSE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::GradesKto3 + 1));
    form().lstSelectedSchools->selectAll();
    click(form().cmdLeft);
    // The order is turned round, from Heron Creek back to Fox Run, because a move does not sort
    // the target list.
    EXPECT_EQ(items(form().lstAvailableSchools), (QStringList{heron, quail, fox}));
    click(form().cmdCancel3);
    EXPECT_EQ(items(form().lstSelectedSchools), (QStringList{fox, quail}));
    EXPECT_TRUE(form().tabStrip()->PageChoosable(frmBRL_SD_CSP_NEW::GradesKto3 + 1));

    // A double-click moves the school; Add/Update stores the list and reloads it by name.
    QListWidgetItem* item = form().lstAvailableSchools->item(0);
    // The rectangle is in the coordinates of the list's viewport, so the clicks have to be sent to
    // the viewport and not to the list.
    const QRect place = form().lstAvailableSchools->visualItemRect(item);
    QTest::mouseClick(form().lstAvailableSchools->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(form().lstAvailableSchools->viewport(), Qt::LeftButton, {}, place.center());
    settle();
    EXPECT_EQ(items(form().lstSelectedSchools), (QStringList{fox, quail, heron}));
    click(form().cmdSave3);
    EXPECT_EQ(told(), QStringList{"Record(s) saved"});
    // Before the save the moved school stood last; after the reload the list runs by name: Fox,
    // Heron, Quail. By number, Quail Hollow would come before Heron Creek.
    EXPECT_EQ(items(form().lstSelectedSchools), (QStringList{fox, heron, quail}));
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND GRADE = 'S' AND SCHOOL_ID IN (5730045, 5730078, 5730113)"), 3);

    // An insert that fails part-way keeps the old rows. The fault: the delete stood alone.
    db.connection().execute("CREATE TRIGGER refuse_school BEFORE INSERT ON BRL_SD_CSP_NEW WHEN NEW.SCHOOL_ID = 5730078 "
                            "BEGIN SELECT RAISE(ABORT, 'school refused'); END");
    form().lstSelectedSchools->item(1)->setSelected(true);  // Heron Creek
    click(form().cmdLeft);
    prompts->queue(PromptButton::Cancel);
    // Fox Run and Quail Hollow are left to store, and the trigger refuses Quail Hollow. Three rows
    // afterwards mean that neither the removal of Heron Creek nor any part of the new list was
    // kept.
    click(form().cmdSave3);
    EXPECT_TRUE(told().first().contains("school refused"));
    EXPECT_EQ(count("SCHOOL_DISTRICT_ID = 72630 AND GRADE = 'S'"), 3);
}

TEST_F(CspScreen, TheSaveOfExcludedSchoolsNeedsARowOrASmallDistrict)
{
    // Two different refusals. Tidewater is not small and has no class rows, so it is stopped
    // before its list matters. Millrace is small and passes that rule, but has no school selected.
    const struct {
        int district;
        bool small;
        QString message;
    } cases[] = {
        {kTidewater, false, QStringLiteral("Records not saved for Class Size Penalties.\r\nCannot perform this operation now")},
        {kMillrace, true, QStringLiteral("No record(s) to save")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.district);
        open(context(c.district, 0, 8, c.small));
        tab(frmBRL_SD_CSP_NEW::SmallSchools);
        click(form().cmdSave3);
        EXPECT_EQ(told(), QStringList{c.message});
        EXPECT_EQ(count("SCHOOL_DISTRICT_ID = ?", {c.district}), 0);
        m_form.reset();
    }
}

// ---- closing, correction reason, help

TEST_F(CspScreen, TheCloseQuestionSavesByTabAndARefusedSaveKeepsTheScreenOpen)
{
    // The page shown decides what a Yes saves: the new class row on K-3, the totals on 4-8. A
    // sound and a refused entry are tried on both.
    const struct {
        const char* what;
        int tab;
        const char* size;  // K-3: a new row's size (classes 2); 4-8: the pupils (teachers stay)
        bool closes;
        QString told;
        QString storedWhere;
    } cases[] = {
        {"K-3, valid row", frmBRL_SD_CSP_NEW::GradesKto3, "24", true, {},
         "GRADE = 'K' AND AVG_CLASS_ENROLL_SIZE = 24 AND SCHOOL_DISTRICT_ID = 72630"},
        {"K-3, invalid row", frmBRL_SD_CSP_NEW::GradesKto3, "0", false, "Invalid data. Cannot save", {}},
        {"4-8, valid totals", frmBRL_SD_CSP_NEW::Grades4to8, "275", true, {},
         "GRADE = 'F' AND AVG_CLASS_ENROLL_SIZE = 275 AND SCHOOL_DISTRICT_ID = 72630"},
        {"4-8, refused totals", frmBRL_SD_CSP_NEW::Grades4to8, "0", false, "Invalid data. Cannot save", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tvtest::TestDatabase fresh;
        open();
        if (c.tab == frmBRL_SD_CSP_NEW::GradesKto3) {
            choose(0, 0);
            click(form().cmdAddNew);
            type(form().txtAVG_CLASS_ENROLL_SIZE, c.size);
            type(form().txt_NO_CLASSES_SIZE, "2");
        } else {
            tab(c.tab);
            // Only the pupils are typed; the stored 9.5 teachers stay, so 275 makes a valid pair
            // and 0 is refused for the pupils.
            type(form().txt_NO_PUPILS_ENROLL, c.size);
        }
        told();
        prompts->queue(PromptButton::Yes);
        form().close();
        settle();
        QStringList asked = told();
        ASSERT_FALSE(asked.isEmpty());
        EXPECT_EQ(asked.takeFirst(), "Do you want to save the data?");
        // takeFirst() removed the question, so what remains must be the one refusal, or nothing
        // when the save went through.
        EXPECT_EQ(asked, c.told.isEmpty() ? QStringList{} : QStringList{c.told});
        EXPECT_EQ(form().isVisible(), !c.closes);
        if (c.closes) {
            EXPECT_EQ(count(c.storedWhere), 1);
            expectStampedStatus();
        } else {
            // After a refused save the entries still count as unsaved, so the next close asks
            // again.
            EXPECT_TRUE(form().bChanged);
        }
        m_form.reset();
    }
}

TEST_F(CspScreen, ASaveInACorrectionPeriodAsksTheReasonAtClose)
{
    // Has to be set before open(), so that the screen runs in the correction period from the
    // start. TearDown clears it.
    gPeriodSetting = QStringLiteral("PY_P2");
    open();
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    type(form().txt_NO_PUPILS_ENROLL, "251");
    // The save comes before the dialog's answer is queued: the reason is asked for at the close,
    // not at the save.
    click(form().cmdSave2);
    bool asked = false;
    // Runs when the screen shows its dialog. asked is captured by reference and is still in scope
    // when close() brings the dialog up.
    prompts->queueDialog([&asked](QDialog& dialog) {
        // A dialog of another type is rejected and leaves asked false, so the check below fails
        // instead of passing on the wrong dialog.
        auto* reason = qobject_cast<frmCORRECTION_REASON*>(&dialog);
        if (!reason)
            return int(QDialog::Rejected);
        asked = true;
        reason->cboRCode->setCurrentIndex(0);
        reason->txtnotes->setPlainText("Class counts recounted");
        reason->cmdClose->click();
        // Hands back the result that the dialog's own close button has set, so the screen sees the
        // outcome a user would have caused.
        return reason->result();
    });
    form().close();
    settle();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(gPriorYearMode);
    tv::Recordset s = status();
    ASSERT_FALSE(s.eof());
    EXPECT_EQ(s.value("PY_FORMS_CORRECTED").toString(), "Yes");
    EXPECT_EQ(s.value("NUM_RECORD").toInt(), count("SCHOOL_DISTRICT_ID = 72630 AND PERIOD_ID = 2 AND FISCAL_YEAR = 2003"));
}

TEST_F(CspScreen, F1OpensTheHelpTopicOfTheTab)
{
    // Set up before the screen, so that help topics are collected in help.opened.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    open();
    for (int t : {frmBRL_SD_CSP_NEW::GradesKto3, frmBRL_SD_CSP_NEW::Grades4to8, frmBRL_SD_CSP_NEW::SmallSchools}) {
        tab(t);
        form().mnuHelp_Help->trigger();
        settle();
    }
    QStringList topics;
    // The topic stands in the address's fragment, as in "context-53"; comparing fragments leaves
    // out where the help file lies.
    for (const QUrl& url : help.opened)
        topics << url.fragment();
    EXPECT_EQ(topics, (QStringList{"context-53", "context-54", "context-118"}));
}

// ---- print

TEST_F(CspScreen, PrintNeedsAClassOrGrades48Row)
{
    // An excluded school alone is not enough to print, though it is a stored row of the district.
    db.connection().execute("INSERT INTO BRL_SD_CSP_NEW (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, GRADE, FULL_PERIOD, AVG_CLASS_ENROLL_SIZE, NO_CLASSES_SIZE, FRACTION_IN_SESSION) "
                            "VALUES (2003, 2, 57, 72780, 5730999, 'S', 0, 0, 0, 0)");
    open(context(kTidewater, 0, 3));
    form().mnuFile_Print->trigger();
    settle();
    EXPECT_EQ(told(), QStringList{"No records to print"});

    // Stored rows print while a figure is being typed on another tab.
    open();
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    type(form().txt_NO_PUPILS_ENROLL, "300");
    tab(frmBRL_SD_CSP_NEW::Grades4to8);
    // Emptied first, so that a dialog found below was brought up by this print.
    prompts->dialogsShown.clear();
    // Enabled by hand, so the result rests on what Print does with stored rows, whatever state the
    // unsaved figure has put the menu in.
    form().mnuFile_Print->setEnabled(true);
    form().mnuFile_Print->trigger();
    settle();
    EXPECT_EQ(told(), QStringList{});
    EXPECT_FALSE(prompts->dialogsShown.isEmpty());
}

} // namespace
