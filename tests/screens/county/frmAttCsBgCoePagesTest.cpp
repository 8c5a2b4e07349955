// Form 49 on its own three pages: what each box binds, how the pages take entry, page 3's
// enabling and the printed form.
#include "screens/charter/AttCsRlTestSupport.h"

#include "core/AppInfo.h"
#include "core/Utilities.h"
#include "core/modWinHelp.h"
#include "printing/PrintingTestSupport.h"
#include "printing/mPrintForm.h"
#include "printing/modReports.h"
#include "screens/charter/frmCharterBlockGrantPrint.h"
#include "screens/county/ctlAttCsBgCoe_1.h"
#include "screens/county/ctlAttCsBgCoe_2.h"
#include "screens/county/ctlAttCsBgCoe_3.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "screens/county/rptAttCsBgCoe.h"
#include "shell/EntryScreens.h"
#include "shell/TrackChoice.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>

using attcsrl::kMask;
using attcsrl::settle;
using tv::report::PageModel;

namespace {

// The leading space lets this follow a table name or a SET list directly. The ids must stay equal
// to those in communityCharter(), since the screen works by the context and the checks read the
// table by this key.
const QString kKey = QStringLiteral(
    " WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037");

// Starts from the shared sample context and overrides what makes it a charter school on form 49.
// Period 3 reads "Annual"; any other becomes "P-n", so 2 gives "P-2". Tests hand the result to the
// form and also copy it into gGlobalParam.
clsGlobalParam communityCharter(int period)
{
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 10577;
    c.SchoolId = 5730037;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 49;
    c.formname = QStringLiteral("AttCsBgCoe");
    c.FormDisplayName = QStringLiteral("Attendance Charter School Block Grant COE");
    c.FormDisplayTitle = c.FormDisplayName;
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

// Holds one open screen at a time and drives it as a user would. The page helpers, click(),
// type(), pick() and after() all work on m_form, so open() or an m_form.reset() with a live form
// must come first. Members are destroyed in reverse order, so the form goes before the database it
// was opened on.
class AttCsBgCoePages : public ::testing::Test {
public:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        // These globals outlive a test, so each test starts from fixed values whatever ran before
        // it.
        gPriorYearMode = false;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
        // The sample's rows of the school, for cases that start again from them.
        exec(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM AttCsBgCoe WHERE SCHOOL_ID = 5730037"));
    }
    void TearDown() override
    {
        // The form is destroyed while the database and prompt members still exist, and before the
        // globals are put back.
        m_form.reset();
        gPeriodSetting.clear();
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }

    // Builds a fresh screen for the period and waits until it can take keys. The period setting,
    // the component status and gGlobalParam are all set before the constructor runs. Period 3 is
    // written as "ANNUAL", the others as their digit, so 2 gives "2".
    frmAttCsBgCoe& open(int period)
    {
        // Any reference to the earlier form or its pages dangles from here on. A test that opens
        // twice must fetch its pages again through page1() to page3().
        m_form.reset();
        gPeriodSetting = period == 3 ? QStringLiteral("ANNUAL") : QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam context = communityCharter(period);
        gGlobalParam = context;
        m_form = std::make_unique<frmAttCsBgCoe>(context);
        m_form->show();
        // Qt reports a focus widget only for the active window. Without this wait the checks on
        // QApplication::focusWidget() could see null.
        m_form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }
    // These three helpers dereference the cast directly, so m_form must be set and its pages must
    // stand in this order. Page n is at index n - 1.
    ctlAttCsBgCoe_1& page1() { return *qobject_cast<ctlAttCsBgCoe_1*>(m_form->page(0)); }
    ctlAttCsBgCoe_2& page2() { return *qobject_cast<ctlAttCsBgCoe_2*>(m_form->page(1)); }
    ctlAttCsBgCoe_3& page3() { return *qobject_cast<ctlAttCsBgCoe_3*>(m_form->page(2)); }

    void exec(const QString& sql) { db.connection().execute(sql); }
    // For period 2 this ends in " AND PERIOD_ID = 2", which narrows the school's rows to the one
    // the screen edits. It can be appended to a SELECT, DELETE or UPDATE alike.
    QString key(int period) const { return kKey + QStringLiteral(" AND PERIOD_ID = %1").arg(period); }
    // Queries the table again at each call, so a check made through it sees what was stored and
    // not what the boxes hold.
    tv::Recordset row(int period) { return db.connection().query(QStringLiteral("SELECT * FROM AttCsBgCoe") + key(period)); }

    void show(tv::EntryPage& page)
    {
        // ShowPage counts from 1 while indexOf counts from 0, hence the added 1: the third page
        // has index 2 and is shown as 3.
        m_form->tabStrip()->ShowPage(m_form->pages().indexOf(&page) + 1);
        settle();
    }
    void click(QAbstractButton* button)
    {
        // A button on a page gets its page brought to the front first. A button that lies in none
        // of the pages is clicked without a change of page.
        for (tv::EntryPage* page : m_form->pages())
            if (page->isAncestorOf(button))
                show(*page);
        // The click lands near the left edge because an option button reacts only on its indicator
        // and label. In a wide button with a short text, the centre can fall outside both.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    }
    // Chooses a track as a user does from the list on page 3. A text that is not in the list gives
    // index -1, which leaves the list with no choice.
    void pick(const QString& track)
    {
        show(page3());
        QComboBox* list = page3().choice()->cboTrack;
        // A failed ASSERT here ends only this helper; the calling test runs on with the old track.
        ASSERT_TRUE(list->isEnabled());
        const int index = list->findText(track);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand on the next line.
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    }
    // Replaces a box's content by keystrokes, so that the box's own key handling and formatting
    // take part. setValue() would go round them.
    void type(tv::EntryPage& page, const QString& column, const QString& text)
    {
        QWidget* box = page.field(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        show(page);
        box->setFocus();
        // Ctrl+A selects the old figure so that the new text replaces it and is not inserted
        // beside it.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        // Tab takes the focus out of the box, so whatever the box does on leaving has run before
        // the caller looks at values or bChanged.
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
    // The box the focus lands in after a key in a box, by its column ("" when off the page).
    QString after(tv::EntryPage& page, const QString& column, Qt::Key key)
    {
        show(page);
        page.field(column)->setFocus();
        settle();
        // The key goes to the widget that really has the focus after settling, which need not be
        // the field itself.
        QTest::keyClick(QApplication::focusWidget(), key);
        settle();
        QWidget* now = QApplication::focusWidget();
        if (!now || !page.isAncestorOf(now))
            return {};
        // Strips the three letters of the prefix, so a box named txtKADA is reported as "KADA". A
        // control without that prefix is reported by its full object name.
        return now->objectName().startsWith(QLatin1String("txt")) ? now->objectName().mid(3) : now->objectName();
    }
    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }

    // The screen the checks look at; a screen the catalogue opened is only lent to it.
    std::unique_ptr<frmAttCsBgCoe> m_form;
};

// Reads the names from the database's own schema, so the binding test compares the pages with the
// real table and not with a second list kept in the tests.
QSet<QString> tableColumns(tv::Connection& c)
{
    QSet<QString> names;
    tv::Recordset rs = c.query(QStringLiteral("SELECT name FROM pragma_table_info('AttCsBgCoe')"));
    for (; !rs.eof(); rs.moveNext())
        names << rs.value(QStringLiteral("name")).toString();
    return names;
}

// ---- structure

TEST_F(AttCsBgCoePages, EachBoundBoxNamesItsOwnColumnAndPlaceholdersBindNothing)
{
    const QSet<QString> columns = tableColumns(db.connection());
    ASSERT_FALSE(columns.isEmpty());
    // The pages are built on their own, with no form around them, since the bindings and box
    // positions tested here exist as soon as a page is constructed.
    ctlAttCsBgCoe_1 grades;
    ctlAttCsBgCoe_2 hours;
    ctlAttCsBgCoe_3 days;
    QStringList bound = grades.columns() + hours.columns();
    EXPECT_EQ(grades.columns().size(), 55) << "54 line boxes and the start date";
    EXPECT_EQ(hours.columns().size(), 14);
    // One set runs over both pages, so a column bound once on page 1 and again on page 2 fails as
    // well.
    QSet<QString> once;
    for (const QString& column : bound) {
        EXPECT_TRUE(columns.contains(column)) << column.toStdString();
        EXPECT_FALSE(once.contains(column)) << "bound twice: " << column.toStdString();
        once << column;
    }
    // Page 3 binds its track boxes by names without the track letter, KADA standing for AKADA to
    // EKADA. It is therefore compared with the member list plus the single-track days, and not
    // with the table. Both lists are sorted because only the content matters here.
    QStringList twelve = AttCsRlTrackPage::trackMembers();
    twelve.prepend(AttCsRlTrackPage::singleTrackDays());
    QStringList shown = days.columns();
    std::sort(shown.begin(), shown.end());
    std::sort(twelve.begin(), twelve.end());
    EXPECT_EQ(shown, twelve);

    // The cells a line does not use: grey, unbound, showing 0.00.
    const QStringList placeholders = ctlAttCsBgCoe_1::placeholderNames();
    // Unused11 to Unused40 gives 40 - 11 + 1 = 30 names, so the size and the two ends together pin
    // the range.
    EXPECT_EQ(placeholders.size(), 30);
    EXPECT_EQ(placeholders.first(), QStringLiteral("Unused11"));
    EXPECT_EQ(placeholders.last(), QStringLiteral("Unused40"));
    for (const QString& name : placeholders) {
        QWidget* box = grades.findChild<QWidget*>(name);
        ASSERT_NE(box, nullptr) << name.toStdString();
        EXPECT_FALSE(box->isEnabled()) << name.toStdString();
        EXPECT_FALSE(bound.contains(name));
        EXPECT_EQ(qobject_cast<QLineEdit*>(box) ? qobject_cast<QLineEdit*>(box)->text() : QStringLiteral("0.00"),
                  QStringLiteral("0.00"));
    }

    // Crossed as the printed form crosses them: the Elementary cell of holds the
    // column named for the High School, and so does B-7's.
    const auto leftOf = [](tv::EntryPage& page, const char* a, const char* b) {
        return page.field(QLatin1String(a))->x() < page.field(QLatin1String(b))->x();
    };
    EXPECT_TRUE(leftOf(grades, "Grades1to3High", "Grades1to3Elementary"));
    EXPECT_TRUE(leftOf(grades, "Grades9to12High", "Grades9to12Elementary"));
    EXPECT_TRUE(leftOf(hours, "TotalSupplementalInstructionalHoursHigh", "TotalSupplementalInstructionalHoursElementary"));
    EXPECT_EQ(grades.pageLayout().canvas, QSize(10800, 21165));
    EXPECT_EQ(hours.pageLayout().canvas, QSize(10800, 7380));
}

// ---- page 1

TEST_F(AttCsBgCoePages, TypedFiguresLandInTheirColumnsExactly)
{
    // With the P-1 row gone, the row read back below can only come from what this test types.
    exec(QStringLiteral("DELETE FROM AttCsBgCoe") + key(1));
    frmAttCsBgCoe& f = open(1);
    // This answer closes and empties the date box, so no start date takes part in the save.
    click(page1().Opt2);
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("1,234.50"));
    type(page1(), QStringLiteral("Kinder2"), QStringLiteral("-2"));
    type(page1(), QStringLiteral("Grades1to3High"), QStringLiteral("7.25"));
    type(page1(), QStringLiteral("ClassG9to122"), QStringLiteral("3"));
    type(page2(), QStringLiteral("GradesK12CoreInstructionElementary"), QStringLiteral("1200"));
    ASSERT_TRUE(f.bChanged);
    // Recalculate also saves: it clears bChanged, and the row read next already holds both the
    // typed figures and the totals.
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    const tv::Recordset saved = row(1);
    ASSERT_EQ(saved.recordCount(), 1);
    // Exact comparison of doubles works here because the typed figures, such as 1234.5 and 7.25,
    // have exact binary forms. A figure like 0.1 would need more care.
    EXPECT_EQ(saved.value("KindergartenElementary").toDouble(), 1234.5);
    EXPECT_EQ(saved.value("Kinder2").toDouble(), -2);
    EXPECT_EQ(saved.value("Grades1to3High").toDouble(), 7.25);
    // The neighbouring box on the same line must stay at 0. A binding crossed the wrong way would
    // put the 7.25 here.
    EXPECT_EQ(saved.value("Grades1to3Elementary").toDouble(), 0);
    EXPECT_EQ(saved.value("ClassG9to122").toDouble(), 3);
    EXPECT_EQ(saved.value("GradesK12CoreInstructionElementary").toDouble(), 1200);
    // The totals come back from the calculation into the display-only boxes.
    EXPECT_EQ(page1().value(QStringLiteral("ADATotalsElementary")), saved.value("ADATotalsElementary").toDouble());
    // Guards the comparison above: if the total were never calculated, box and column could agree
    // at 0.
    EXPECT_NE(saved.value("ADATotalsElementary").toDouble(), 0.0);
    EXPECT_EQ(page2().value(QStringLiteral("TotalSupplementalInstructionalHoursHigh")),
              saved.value("TotalSupplementalInstructionalHoursHigh").toDouble());
    // A negative is shown in brackets with two decimals, so -2 reads "(2.00)", while the stored
    // number keeps its sign.
    EXPECT_EQ(page1().fieldText(QStringLiteral("Kinder2")), QStringLiteral("(2.00)"));
}

TEST_F(AttCsBgCoePages, TabEnterAndTheCanvasTop)
{
    open(2);
    ctlAttCsBgCoe_1& p = page1();
    // The last Elementary line hands on to the first High School line, shown from the top.
    show(p);
    p.field(QStringLiteral("ClassG7to84"))->setFocus();
    settle();
    // The page must really have scrolled down to reach this box. Otherwise the later check that
    // Tab shows the top would pass without proving anything.
    ASSERT_GT(p.vScroll()->value(), p.vScroll()->minimum());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), p.field(QStringLiteral("Grades9to12Elementary")));
    EXPECT_EQ(p.vScroll()->value(), p.vScroll()->minimum());

    // Enter moves on like Tab; the totals boxes of page 2 never take the focus.
    EXPECT_EQ(after(page2(), QStringLiteral("Grades7to9PupilsRetainedElementary"), Qt::Key_Return),
              QStringLiteral("ELEM_SUMMERSCHL_RET_2TO6"));
    EXPECT_EQ(after(page2(), QStringLiteral("ELEM_SUMMERSCHL_DORQ_2TO6"), Qt::Key_Tab),
              QStringLiteral("GradesK12CoreInstructionHigh"))
        << "B-6 and B-7 are passed over";
    for (const char* shownOnly : {"Grades7to8IntensiveAlgebraInstructionAcademiesProgramElementary",
                                  "Grades7to8IntensiveAlgebraInstructionAcademiesProgramHigh",
                                  "TotalSupplementalInstructionalHoursHigh",
                                  "TotalSupplementalInstructionalHoursElementary"})
        EXPECT_FALSE(page2().field(QLatin1String(shownOnly))->isEnabled()) << shownOnly;
    for (const char* total : {"ClassTotElem", "ClassTotHigh", "ADATotalsElementary", "ADATotalshigh"})
        EXPECT_FALSE(p.field(QLatin1String(total))->isEnabled()) << total;
}

TEST_F(AttCsBgCoePages, TheDateBoxAndTheAnswers)
{
    // Gives the stored P-2 row a known start date, which the box shows as 08/25/2003.
    exec(QStringLiteral("UPDATE AttCsBgCoe SET Dater = '2003-08-25'") + key(2));
    frmAttCsBgCoe& f = open(2);
    ctlAttCsBgCoe_1& p = page1();
    // The steps below need the Yes answer, because No closes the date box and empties it.
    ASSERT_TRUE(p.OptionYes());
    EXPECT_TRUE(p.OpDayYes->isEnabled());

    // Enter in the date box goes to A-1 and leaves the date alone; entering the box from far
    // down the page shows its top.
    show(p);
    // Focus goes far down the page first, so that the return to the top on entering the date box
    // can be seen.
    p.field(QStringLiteral("ClassG7to84"))->setFocus();
    settle();
    p.dateBox()->setFocus();
    settle();
    EXPECT_EQ(p.vScroll()->value(), p.vScroll()->minimum());
    EXPECT_EQ(p.dateBox()->selectedText(), QStringLiteral("08/25/2003")) << "the whole date is selected";
    QTest::keyClick(p.dateBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), p.field(QStringLiteral("KindergartenElementary")));
    EXPECT_EQ(p.Dater(), QStringLiteral("08/25/2003"));
    // The whole date was selected when Enter came, so this also shows that the key neither
    // overwrote the selection nor counted as an edit.
    EXPECT_FALSE(f.bChanged);

    // "/" moves the caret to the day or the year and is never typed.
    struct Slash {
        int caret, after;
    };
    // In the mask the month takes positions 0 and 1, the day 3 and 4, the year 6 to 9. From caret
    // 0 a slash goes to the day at 3, from 4 to the year at 6, and at 7, already in the year, the
    // caret stays.
    for (const Slash& s : {Slash{0, 3}, Slash{4, 6}, Slash{7, 7}}) {
        // The empty mask is put back for each case, so the later check on the text shows that no
        // slash was entered in this round.
        p.setDater(kMask);
        p.dateBox()->setFocus();
        p.dateBox()->setCursorPosition(s.caret);
        QTest::keyClick(p.dateBox(), Qt::Key_Slash);
        EXPECT_EQ(p.dateBox()->cursorPosition(), s.after) << s.caret;
        EXPECT_EQ(p.Dater(), kMask) << s.caret;
    }

    // First year No closes and empties the date box; a user's click is an edit.
    click(p.Opt2);
    EXPECT_FALSE(p.dateBox()->isEnabled());
    EXPECT_EQ(p.Dater(), kMask);
    EXPECT_TRUE(f.bChanged);
    // Cancel brings back the stored answer and date and clears bChanged, which gives the steps
    // below an unedited screen.
    click(f.cmdCancel);
    EXPECT_TRUE(p.OptionYes());
    EXPECT_EQ(p.Dater(), QStringLiteral("08/25/2003"));
    EXPECT_FALSE(f.bChanged);

    // Before: after an answer set by code the next keystroke went unnoticed.
    p.setOptionDayNo(true);
    p.setOptionYes(true);
    // Answers set by code leave bChanged alone, unlike the click on Opt2 above. That makes the
    // typed figure the only thing that can mark the screen in the next check.
    ASSERT_FALSE(f.bChanged);
    type(p, QStringLiteral("ClassG9to122"), QStringLiteral("4"));
    EXPECT_TRUE(f.bChanged) << "an edit in A-20 High School marks the screen";
    click(f.cmdCancel);
    p.setOptionDayYes(true);
    ASSERT_FALSE(f.bChanged);
    type(p, QStringLiteral("KindergartenElementary"), QStringLiteral("5"));
    EXPECT_TRUE(f.bChanged);
    click(f.cmdCancel);

    // In Annual the cease answer is fixed.
    open(3);
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_FALSE(page1().OpDayYes->isEnabled());
    EXPECT_FALSE(page1().OpDayNo->isEnabled());
}

TEST(AttCsBgCoeStartDate, TheTypedDateMustReadAsTyped)
{
    struct Case {
        const char* typed;
        bool valid;
    };
    // The untouched mask counts as valid, meaning no date was entered. February 30 and month 13
    // have the right shape but are no dates, while a two-digit year and a missing day leave blanks
    // in the mask and are refused.
    const Case cases[] = {{"__/__/____", true},  {"07/01/2003", true},  {"02/30/2004", false},
                          {"13/01/2004", false}, {"07/01/03__", false}, {"07/__/2003", false}};
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(tv::IsValidDaterText(text), c.valid) << c.typed;
    }
}

// ---- page 3

class AttCsBgCoeTrackPage : public ::testing::Test {
public:
    // The page stands alone here, with no form and no database, so its enabling rules are tested
    // apart from loading and saving. The loop over the enabling cases also calls this directly to
    // start each case afresh.
    void SetUp() override
    {
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
        page = std::make_unique<ctlAttCsBgCoe_3>();
        page->resize(800, 500);
        page->show();
        settle();
    }
    void TearDown() override
    {
        page.reset();
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    tv::TrackChoice& choice() { return *page->choice(); }
    // Returns true only if all the track's boxes are open. If some are open and some closed, all
    // is false and any is true, so the check fails and the mixed state is reported.
    bool multiOpen()
    {
        bool all = true, any = false;
        for (const QString& member : AttCsRlTrackPage::trackMembers()) {
            const bool on = page->field(member)->isEnabled();
            all = all && on;
            any = any || on;
        }
        EXPECT_EQ(all, any) << "the eleven boxes of a track open and close together";
        return all;
    }
    // Only the period is filled in, so what opens depends on it, on the cease answer in
    // gbOptionDayYes and on what the page already holds.
    void setLeaType(int period)
    {
        clsGlobalParam context;
        context.ReportPeriod = period;
        page->SetLEAType(context);
    }
    std::unique_ptr<ctlAttCsBgCoe_3> page;
};

// The expected flags stand in the order options, waiver, list, single, multi. In Annual the
// options are open whatever the cease answer; in P-1 and P-2 only the answer Yes opens them. For
// instance P-2, not ceased, with days entered leaves just the single-track days open, while P-2,
// ceased, with a track opens everything but those days.
TEST_F(AttCsBgCoeTrackPage, EnablingByPeriodCeaseAnswerAndEntries)
{
    enum Entries { Days, Track, Neither };
    struct Case {
        int period;
        bool ceased;
        Entries entries;
        bool options, waiver, list, single, multi;
    };
    const Case cases[] = {
        {3, true, Days, true, false, false, true, false},    {3, false, Track, true, true, true, false, true},
        {3, false, Neither, true, false, false, false, false}, {1, true, Days, true, false, false, true, false},
        {2, true, Track, true, true, true, false, true},     {2, true, Neither, true, true, false, false, false},
        {2, false, Days, false, false, false, true, false},  {1, false, Track, false, false, false, false, false},
        {2, false, Neither, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Builds a new page and clears the globals for every case, so neither entries nor the
        // cease answer carry over from the one before.
        SetUp();
        if (c.entries == Days) {
            page->setSingleTrack(true);
            page->setValue(AttCsRlTrackPage::singleTrackDays(), 180);
        } else if (c.entries == Track) {
            page->setMultiTrack(true);
            page->setSelectedTrack(QStringLiteral("Track C"));
        }
        // The entries and the cease answer are in place before the period is applied, because the
        // enabling it brings depends on all three.
        gbOptionDayYes = c.ceased;
        setLeaType(c.period);
        // All cases share the same checks, so this label tells them apart. The case for P-2,
        // ceased, with a track reads "period 2 ceased 1", 1 being the value of Track.
        const std::string at = "period " + std::to_string(c.period) + (c.ceased ? " ceased " : " not ceased ") +
                               std::to_string(int(c.entries));
        EXPECT_EQ(choice().Option1->isEnabled(), c.options) << at;
        EXPECT_EQ(choice().Option2->isEnabled(), c.options) << at;
        EXPECT_EQ(choice().CHECKSBEAppWa->isEnabled(), c.waiver) << at;
        EXPECT_EQ(choice().cboTrack->isEnabled(), c.list) << at;
        EXPECT_EQ(page->field(AttCsRlTrackPage::singleTrackDays())->isEnabled(), c.single) << at;
        EXPECT_EQ(multiOpen(), c.multi) << at;
    }
}

TEST_F(AttCsBgCoeTrackPage, TransitionsOfTheTrackChoice)
{
    QSignalSpy clicked(page.get(), &AttCsRlTrackPage::MultiTrackClicked);
    QStringList items;
    for (int i = 0; i < choice().cboTrack->count(); ++i)
        items << choice().cboTrack->itemText(i);
    EXPECT_EQ(items, (QStringList{"Track A", "Track B", "Track C", "Track D", "Track E"}));
    EXPECT_FALSE(choice().cboTrack->isEditable()) << "pick only";

    // Multi track with no track keeps the track's boxes closed.
    page->setMultiTrack(true);
    EXPECT_FALSE(multiOpen());
    page->setSelectedTrack(QStringLiteral("Track B"));
    EXPECT_TRUE(multiOpen());
    // The count so far is kept and compared, because the earlier choices may already have sent the
    // signal; only a further one would be wrong.
    const int before = clicked.count();
    page->setSelectedTrack(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), before) << "the same track again does nothing";

    // -1 is no waiver value.
    page->setSBEAppWa(1);
    page->setSBEAppWa(-1);
    EXPECT_EQ(page->SBEAppWa(), 1);

    // Single track empties the list's choice and clears the waiver.
    page->setSingleTrack(true);
    EXPECT_EQ(page->SelectedTrack(), QString());
    EXPECT_EQ(page->SBEAppWa(), 0);
    EXPECT_FALSE(multiOpen());
}

// Follows one edit through the rule for switching tracks: looking at another track is free, a
// switch with unsaved entries is refused, and after a save the same switch goes through.
TEST_F(AttCsBgCoePages, TracksOnTheScreenSaveTheShownTrackAndRefuseASwitchWithEdits)
{
    // The Annual row is multi track; Track C gets its own figures.
    exec(QStringLiteral("UPDATE AttCsBgCoe SET CNumberOfSchDayMT = 150, CKADA = 2.5, CHECKSBEAppWa = 1") + key(3));
    frmAttCsBgCoe& f = open(3);
    ctlAttCsBgCoe_3& p = page3();
    ASSERT_TRUE(p.MultiTrack());
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track A"));
    pick(QStringLiteral("Track C"));
    // Page 3 has one set of boxes for five tracks, and the letter of the shown track picks the
    // columns. With Track C, the CNumberOfSchDayMT of 150 and the CKADA of 2.5 appear in
    // NumberOfSchDayMT and KADA.
    EXPECT_EQ(p.value(QStringLiteral("NumberOfSchDayMT")), 150);
    EXPECT_EQ(p.value(QStringLiteral("KADA")), 2.5);
    EXPECT_EQ(p.SBEAppWa(), 1);
    EXPECT_FALSE(f.bChanged) << "looking at a track is no edit";
    // Entering the page puts the focus into its first open control, as on pages 1 and 2 (with
    // a track shown the single-track days are closed: the list comes first).
    show(page1());
    show(p);
    EXPECT_EQ(QApplication::focusWidget(), p.choice()->cboTrack)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");

    type(p, QStringLiteral("KADA"), QStringLiteral("-3.5"));
    ASSERT_TRUE(f.bChanged);
    pick(QStringLiteral("Track D"));
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track C")) << "a switch with unsaved entries goes back";
    EXPECT_TRUE(gbTrackChangeRefused);
    // The refused switch must not reload the track, or the typed -3.5 would be lost to the stored
    // 2.5.
    EXPECT_EQ(p.value(QStringLiteral("KADA")), -3.5);
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_FALSE(gbTrackChangeRefused);
    const tv::Recordset saved = row(3);
    EXPECT_EQ(saved.value("CKADA").toDouble(), -3.5);
    // Only KADA was edited, so the days of the same track come through the save unchanged.
    EXPECT_EQ(saved.value("CNumberOfSchDayMT").toInt(), 150);
    EXPECT_EQ(saved.value("CHECKSBEAppWa").toInt(), 1);
    EXPECT_GT(saved.value("ANumberOfSchDayMT").toDouble() + saved.value("BNumberOfSchDayMT").toDouble(), 0.0)
        << "the other tracks are kept";
    // The same switch that was refused above now succeeds, since the save cleared both bChanged
    // and the refusal flag.
    pick(QStringLiteral("Track D"));
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track D"));
}

// What a save leaves in the per-track columns, by the track state on show.
TEST_F(AttCsBgCoePages, ASaveWritesTheTracksByTheirState)
{
    // The five letters are joined with each track member to form the column names, such as "B" +
    // "KADA" for BKADA, so every per-track column of the row is checked in every case.
    const QStringList letters{"A", "B", "C", "D", "E"};
    // Expected per-track column values; a column not named is 0.
    using Values = QMap<QString, double>;
    struct Case {
        const char* name;
        int period;
        const char* before;  // assignments on the stored row, or nothing
        // Receives the fixture as an argument, because each case opens its own form and the pages
        // must be fetched from that one.
        std::function<void(AttCsBgCoePages&)> enter;
        Values tracks;
        double singleDays;
        int waiver;
    };
    const Case cases[] = {
        {"single track with days", 3, nullptr,
         [](AttCsBgCoePages& t) {
             t.click(t.page3().choice()->Option1);
             t.type(t.page3(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("175"));
         },
         {}, 175, 0},
        {"single track without days, cease No", 2, "CHECKSBEAppWa = 1, AKADA = 4",
         [](AttCsBgCoePages& t) {
             // In P-2 with the cease answer No the options on the page are closed to clicks, so
             // the state is set by code. The stored AKADA of 4 must go with the save, while the
             // waiver stays at 1.
             t.page3().setSingleTrack(true);
             t.page3().setValue(AttCsRlTrackPage::singleTrackDays(), 0);
         },
         {}, 0, 1},
        {"multi, cease Yes, Track C on show", 3, "BG7to8ADA = 1.5, EKADA = NULL, DKClassADA = NULL, CHECKSBEAppWa = 0",
         [](AttCsBgCoePages& t) {
             // The figures expected for Track C mix the typed KADA of 4.5 with the row's own
             // stored values. Track B keeps its 1.5, and the columns set to NULL beforehand must
             // come back as 0.
             t.pick(QStringLiteral("Track C"));
             t.type(t.page3(), QStringLiteral("KADA"), QStringLiteral("4.5"));
             t.click(t.page3().choice()->CHECKSBEAppWa);
         },
         {{"AG7to8ADA", 3.5}, {"AG7to8ClassADA", 3.5}, {"AG9to12ADA", 16}, {"AG9to12ClassADA", 14.25},
          {"ANumberOfSchDayMT", 163}, {"BG7to8ADA", 1.5}, {"CKADA", 4.5}, {"CG7to8ADA", 3}, {"CG7to8ClassADA", 3},
          {"CG9to12ADA", 15}, {"CG9to12ClassADA", 13.5}, {"CNumberOfSchDayMT", 162}},
         0, 1},
        {"multi, cease No, P-2", 2, "AKADA = 4, CHECKSBEAppWa = 0",
         [](AttCsBgCoePages& t) {
             // With the answer No only the shown track survives: Track B is written with its 2 and
             // 150, and the AKADA of 4 is deleted.
             t.page3().setMultiTrack(true);
             t.page3().setSelectedTrack(QStringLiteral("Track B"));
             t.page3().setValue(QStringLiteral("KADA"), 2);
             t.page3().setValue(QStringLiteral("NumberOfSchDayMT"), 150);
         },
         {{"BKADA", 2}, {"BNumberOfSchDayMT", 150}}, 0, 0},
        {"multi without a track, waiver kept", 2, "CHECKSBEAppWa = 1, CKADA = 4",
         [](AttCsBgCoePages& t) { t.page3().setMultiTrack(true); }, {}, 0, 1},
    };
    // Under the cease answer No the save asks before it deletes the tracks the page does not show.
    answers().setDefault(tv::PromptButton::Yes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen of the previous case is closed before its data is replaced. The row is then
        // rebuilt from the kept copy and changed before the new form opens, as the form has to
        // load the prepared values.
        m_form.reset();
        exec(QStringLiteral("DELETE FROM AttCsBgCoe") + key(c.period));
        exec(QStringLiteral("INSERT INTO AttCsBgCoe SELECT * FROM kept WHERE PERIOD_ID = %1").arg(c.period));
        if (c.before)
            exec(QStringLiteral("UPDATE AttCsBgCoe SET ") + QLatin1String(c.before) + key(c.period));
        frmAttCsBgCoe& f = open(c.period);
        c.enter(*this);
        // Setting answers by code does not mark the screen, so this typed figure makes sure that
        // there is an edit to save in every case.
        type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("1"));
        click(f.cmdRecalculate);
        ASSERT_FALSE(f.bChanged) << "saved";
        const tv::Recordset saved = row(c.period);
        for (const QString& letter : letters) {
            for (const QString& member : AttCsRlTrackPage::trackMembers()) {
                const QString column = letter + member;
                const QVariant v = saved.value(column);
                // Checked apart from the number, because a null QVariant converts to 0.0 and would
                // pass the comparison below.
                EXPECT_FALSE(v.isNull()) << column.toStdString();
                EXPECT_EQ(v.toDouble(), c.tracks.value(column, 0.0)) << column.toStdString();
            }
        }
        EXPECT_EQ(saved.value("NumberOfSchDayST").toDouble(), c.singleDays);
        EXPECT_EQ(saved.value("CHECKSBEAppWa").toInt(), c.waiver);
    }
    // Only the list's own texts name a track.
    EXPECT_TRUE(frmATT_CS_RL::trackLetter(QStringLiteral("track c")).isNull());
    EXPECT_EQ(frmATT_CS_RL::trackLetter(QStringLiteral("Track C")), QLatin1Char('C'));
}

// ---- the screen from the catalogue, and the printed form

TEST_F(AttCsBgCoePages, TheCatalogueOpensItOnItsOwnPages)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATTCSBGCOE")));
    frmAttCsBgCoe& f = open(2);
    EXPECT_NE(qobject_cast<ctlAttCsBgCoe_1*>(f.page(0)), nullptr);
    EXPECT_NE(qobject_cast<ctlAttCsBgCoe_2*>(f.page(1)), nullptr);
    EXPECT_NE(qobject_cast<ctlAttCsBgCoe_3*>(f.page(2)), nullptr);
    const tv::Recordset stored = row(2);
    for (tv::EntryPage* page : QList<tv::EntryPage*>{&page1(), &page2()}) {
        for (const QString& column : page->columns()) {
            // The start date is no number, so it is left out of the numeric comparison.
            if (column == QLatin1String("Dater"))
                continue;
            const QVariant v = stored.value(column);
            // An empty column shows as 0 on the page, so NULL is compared as 0.0.
            EXPECT_EQ(page->value(column), v.isNull() ? 0.0 : v.toDouble()) << column.toStdString();
        }
    }
    EXPECT_FALSE(f.bChanged);
}

// A county office's first round on a new P-1 form, opened as the main window's grid opens it.
TEST_F(AttCsBgCoePages, ANewUsersRoundFromTheCatalogue)
{
    // The print hook is registered only if it is not there yet, so this test runs alone as well as
    // after another one that registered it.
    if (!tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")).beforeReport)
        frmCharterBlockGrantPrint::registerPrintChoice();
    gPeriodSetting = QStringLiteral("1");
    ASSERT_TRUE(ComponentStatus(2003, 1));
    // The round must start with no P-1 row, otherwise the saved values checked below could be old
    // ones.
    ASSERT_EQ(row(1).recordCount(), 0);
    clsGlobalParam context = communityCharter(1);
    gGlobalParam = context;
    tvtest::CapturedReports captured;
    // A cast to a reference throws if the catalogue opened a dialog of another class, so a wrong
    // screen stops the round here.
    const auto screenOf = [](QDialog& dialog) -> frmAttCsBgCoe& { return dynamic_cast<frmAttCsBgCoe&>(dialog); };
    // Unlike click(), this does not bring a page to the front, so a button on another page needs
    // show() first, as with Option2 on page 3 below.
    const auto clickIn = [](QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        settle();
    };

    answers().queueDialog([&](QDialog& dialog) {
        frmAttCsBgCoe& f = screenOf(dialog);
        f.show();
        settle();
        // The fixture's helpers reach the pages through m_form, so it borrows the dialog for the
        // length of the callback. The opener still owns the form, and without the release() before
        // the return it would be destroyed twice.
        m_form.reset(&f);
        auto& p1 = page1();
        clickIn(p1.OpDayYes);
        clickIn(p1.Opt1);
        show(p1);
        p1.dateBox()->setFocus();
        // The caret is set to the start so that the keys fill the mask from the month on. The
        // typed slashes only move the caret.
        p1.dateBox()->setCursorPosition(0);
        QTest::keyClicks(p1.dateBox(), QStringLiteral("08/25/2003"));
        EXPECT_EQ(p1.Dater(), QStringLiteral("08/25/2003"));
        type(p1, QStringLiteral("KindergartenElementary"), QStringLiteral("1,234.50"));
        type(p1, QStringLiteral("KClassRoomADAElem"), QStringLiteral("-2"));
        type(page2(), QStringLiteral("GradesK12CoreInstructionElementary"), QStringLiteral("40"));

        // Page 3: multi track, Track A with its days and ADA; Track C refused while unsaved.
        show(page3());
        clickIn(page3().choice()->Option2);
        pick(QStringLiteral("Track A"));
        type(page3(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("170"));
        type(page3(), QStringLiteral("KADA"), QStringLiteral("3"));
        pick(QStringLiteral("Track C"));
        EXPECT_EQ(page3().SelectedTrack(), QStringLiteral("Track A"));
        EXPECT_EQ(page3().value(QStringLiteral("KADA")), 3);
        clickIn(f.cmdRecalculate);
        EXPECT_FALSE(f.bChanged);
        pick(QStringLiteral("Track C"));
        EXPECT_EQ(page3().SelectedTrack(), QStringLiteral("Track C"));
        // Nothing was ever entered for Track C on this new form, so it shows 0 and not the 3 of
        // Track A.
        EXPECT_EQ(page3().value(QStringLiteral("KADA")), 0);
        type(page3(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("160"));
        // The edit check saves before it checks: the 160 days typed just above reach the table
        // without another Recalculate.
        clickIn(f.cmdEditCheck);
        EXPECT_FALSE(f.bChanged);

        // Print "Block Grant COE".
        answers().queueDialog([](QDialog& choiceDialog) {
            // This callback is queued from inside the running one and must be in place before the
            // print command, which opens the choice dialog and waits for its answer.
            auto& choice = static_cast<frmCharterBlockGrantPrint&>(choiceDialog);
            EXPECT_EQ(choice.windowTitle(), QStringLiteral("Block Grant COE"));
            choice.show();
            choice.optBG->click();
            choice.cmdView->click();
            return choice.result();
        });
        f.mnuFile_Print_Click();
        clickIn(f.cmdClose);
        (void)m_form.release();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATTCSBGCOE"), context));

    const tv::Recordset saved = row(1);
    ASSERT_EQ(saved.recordCount(), 1);
    EXPECT_EQ(saved.value("KindergartenElementary").toDouble(), 1234.5);
    EXPECT_EQ(saved.value("KClassRoomADAElem").toDouble(), -2);
    EXPECT_EQ(saved.value("GradesK12CoreInstructionElementary").toDouble(), 40);
    EXPECT_EQ(saved.value("ANumberOfSchDayMT").toInt(), 170);
    EXPECT_EQ(saved.value("AKADA").toDouble(), 3);
    EXPECT_EQ(saved.value("CNumberOfSchDayMT").toInt(), 160);
    EXPECT_EQ(saved.value("OptionDay").toInt(), 1);
    EXPECT_EQ(saved.value("Dater").toDate(), QDate(2003, 8, 25));
    // The status table has the same key columns, so key() serves here too. The form number is
    // added to pick out the row of form 49.
    const tv::Recordset checked = db.connection().query(
        QStringLiteral("SELECT * FROM LEA_FORMS_STATUS") + key(1) + QStringLiteral(" AND FORM_NO = 49"));
    ASSERT_FALSE(checked.eof());
    EXPECT_FALSE(checked.value("LAST_EDIT_CHECK_DATE").isNull());
    // The check finds the negative line and shows its error list; then the form is printed.
    EXPECT_GT(checked.value("NUM_ERROR").toInt(), 0);
    QStringList printed;
    // The runs are listed in the order they came: the edit check's error list first, then the form
    // from the print command.
    for (const auto& run : captured.runs)
        printed << run.model.reportName;
    EXPECT_EQ(printed, (QStringList{QStringLiteral("rptErrorLog"), QStringLiteral("rptAttCsBgCoe")}));

    // Reopened, it shows what was saved; Delete takes it away.
    answers().queueDialog([&](QDialog& dialog) {
        frmAttCsBgCoe& f = screenOf(dialog);
        f.show();
        settle();
        m_form.reset(&f);
        EXPECT_TRUE(page1().OptionDayYes());
        EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
        EXPECT_EQ(page1().value(QStringLiteral("KClassRoomADAElem")), -2);
        EXPECT_TRUE(page3().MultiTrack());
        // The screen opens on Track A although Track C was the last one shown before it was
        // closed.
        EXPECT_EQ(page3().SelectedTrack(), QStringLiteral("Track A"));
        EXPECT_EQ(page3().value(QStringLiteral("KADA")), 3);
        // Delete asks for confirmation, so the Yes has to be queued before the click.
        answers().queue(tv::PromptButton::Yes);
        clickIn(f.cmdDelete);
        clickIn(f.cmdClose);
        (void)m_form.release();
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATTCSBGCOE"), context));
    EXPECT_EQ(row(1).recordCount(), 0);
}

TEST_F(AttCsBgCoePages, ThePrintedFormMatchesItsGoldenPages)
{
    // Holds the report's clock still, since a changing print date would make the pages differ from
    // the golden ones.
    tvtest::FixedReportClock clock;
    if (!tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")).beforeReport)
        frmCharterBlockGrantPrint::registerPrintChoice();
    const std::unique_ptr<tv::report::Report> report = GetReport(QStringLiteral("ATTCSBGCOE"));
    ASSERT_TRUE(report);
    EXPECT_EQ(report->name(), QStringLiteral("rptAttCsBgCoe"));
    // P-2: a negative and hours in the thousands; Annual: every track, a negative and the waiver.
    exec(QStringLiteral("UPDATE AttCsBgCoe SET KClassRoomADAElem = -12.5, Grades1to3High = 3.75, "
                        "GradesK12CoreInstructionElementary = 1234") +
         key(2));
    QStringList tracks;
    const QString letters = QStringLiteral("ABCDE");
    // Gives each track figures of its own, so a mixed-up letter shows in print. For t = 0 the text
    // is "ANumberOfSchDayMT = 170, AKADA = 1.25", and for t = 4 Track E gets 174 and 5.25. The
    // first arg() fills both places marked %1.
    for (int t = 0; t < 5; ++t)
        tracks << QStringLiteral("%1NumberOfSchDayMT = %2, %1KADA = %3").arg(letters.at(t)).arg(170 + t).arg(t + 1.25);
    exec(QStringLiteral("UPDATE AttCsBgCoe SET CHECKSBEAppWa = 1, CG9to12ADA = -4, ") +
         tracks.join(QStringLiteral(", ")) + key(3));
    struct Case {
        int period;
        int optionDay;
        const char* golden;
        QStringList shown;
        QStringList absent;
    };
    const QString cease = QStringLiteral("Did the charter school cease operation during the current fiscal year?");
    // The expected texts are the stored figures as printed: -12.5 becomes "(12.50)", 1234 becomes
    // "1,234" and -4 becomes "(4.00)". The cease question belongs to the P-2 form and must be
    // missing in Annual.
    const Case cases[] = {
        {2, 1, "rptAttCsBgCoe_p2_yes", {cease, "Yes", "(12.50)", "3.75", "1,234", "08/25/2003", "180"}, {}},
        {2, 0, "rptAttCsBgCoe_p2_no", {cease, "No"}, {}},
        {3, 1, "rptAttCsBgCoe_annual_multi_track", {"170", "174", "1.25", "5.25", "(4.00)"}, {cease}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.golden);
        // Both P-2 cases use the same stored row, so each sets the answer itself before printing.
        exec(QStringLiteral("UPDATE AttCsBgCoe SET OptionDay = %1").arg(c.optionDay) + key(c.period));
        // Outside Annual only Yes takes the days of operation, as the screen stores them.
        if (c.period == 2)
            exec(QStringLiteral("UPDATE AttCsBgCoe SET NumberOfSchDayST = %1").arg(c.optionDay == 1 ? 180 : 0) + key(2));
        tvtest::CapturedReports captured;
        // ModeText is global, so it is emptied to keep text from an earlier print out of this
        // case.
        ModeText.clear();
        // "Block Grant COE": the form itself, not the allocation.
        answers().queueDialog([](QDialog& dialog) {
            auto& choice = static_cast<frmCharterBlockGrantPrint&>(dialog);
            EXPECT_EQ(choice.windowTitle(), QStringLiteral("Block Grant COE"));
            choice.show();
            choice.optBG->click();
            choice.cmdView->click();
            return choice.result();
        });
        const clsGlobalParam g = communityCharter(c.period);
        // The global context is given another period than the one passed in: 3 when printing P-2,
        // and 2 when printing Annual. A report that read the global instead of its argument would
        // print the wrong row and fail.
        gGlobalParam = communityCharter(c.period == 3 ? 2 : 3);
        mPrintForm(g, QStringLiteral("ATTCSBGCOE"), false);
        // Must hold before front() is used below, which needs at least one run. It also shows that
        // a single report came out.
        ASSERT_EQ(captured.runs.size(), 1u);
        const PageModel& m = captured.runs.front().model;
        // Looks through pages 1 to 4, so these checks concern only whether a text is printed;
        // where it stands is left to the golden pages.
        const auto anywhere = [&m](const QString& text) {
            for (int page = 1; page <= 4; ++page)
                if (m.hasText(page, text))
                    return true;
            return false;
        };
        for (const QString& text : c.shown)
            EXPECT_TRUE(anywhere(text)) << text.toStdString();
        for (const QString& text : c.absent)
            EXPECT_FALSE(anywhere(text)) << text.toStdString();
        tvtest::expectGoldenIn(m, QStringLiteral("tests/screens/county/golden"), QLatin1String(c.golden));
    }
}

TEST_F(AttCsBgCoePages, AnUnreachablePrinterMakesThePrintedFormSaySoOnce)
{
    // The scope must be alive when the report prints, so it is declared before the report.
    tvtest::UnreachablePrinterScope unreachable;
    rptAttCsBgCoe report;
    // The failure comes back as false, and the count that follows makes sure the user is told once
    // and not once per page.
    EXPECT_FALSE(report.PrintReport());
    EXPECT_EQ(answers().asked.size(), 1);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Cannot print due to a problem with the current printer setup.")));
}

} // namespace
