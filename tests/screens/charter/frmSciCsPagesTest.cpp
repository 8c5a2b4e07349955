/*
 * Tests the four pages of the SciCs form, first the binding and enabling of their boxes, then
 * saving, printing and reopening the whole form. Some tests build a page alone, where its own rule
 * by district type can be seen; the others open the form, which can apply a different result to
 * the same page. Page 4 shows one track at a time from a table with a row per track, so its tests
 * save before switching and reread the values after picking the track again. Two global flags
 * steer that page, one for whether days are required and one by which a listener refuses a change
 * of track.
 */
#include "SciCsTestSupport.h"

#include "core/Applicability.h"
#include "platform/ControlTag.h"
#include "screens/charter/ctlSciCs_2.h"
#include "screens/charter/ctlSciCs_3.h"
#include "shell/EntryScreens.h"
#include "shell/frmFormNote.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>

namespace {

using namespace sciCsTest;

// LIMIT 0 returns no rows but still carries the field names, so this works on an empty table too.
// The table name is put in quotes because it cannot be bound.
QSet<QString> tableColumns(tvtest::TestDatabase& db, const QString& table)
{
    QSet<QString> columns;
    tv::Recordset rs = db.connection().query(QStringLiteral("SELECT * FROM \"%1\" LIMIT 0").arg(table));
    for (const QString& name : rs.fieldNames())
        columns.insert(name);
    return columns;
}

clsGlobalParam ofDistrictType(const QString& type, int period = 2)
{
    clsGlobalParam context = charter(period);
    context.DistrictType = type;
    return context;
}

// Keeps the order in which the page lists its columns. A caller that compares against a list in
// another order has to sort both first.
QStringList openColumns(const tv::EntryPage& page)
{
    QStringList open;
    for (const QString& column : page.columns())
        if (page.isFieldEnabled(column))
            open << column;
    return open;
}

void pressEnter(QWidget* box)
{
    // The focus must have arrived, and its events been handled, before the key is sent; otherwise
    // the move being tested could start from another box.
    box->setFocus();
    settle();
    QTest::keyClick(box, Qt::Key_Return);
    settle();
}

// ---- pages 1 to 3: binding

// Every bound box is named "txt" + a column of its table, and pages 1 to 3 with the host's own
// columns cover the whole SciCs row.
TEST_F(SciCsTest, EveryBoundBoxIsNamedAfterAColumnOfItsTable)
{
    open(2);
    const QSet<QString> scics = tableColumns(db, QStringLiteral("SciCs"));
    QSet<QString> bound;
    // The cast gives the braced list one element type, which the loop needs in order to deduce it.
    // Page 4 is left out since it is bound to the track table and is checked further down.
    for (tv::EntryPage* page : {static_cast<tv::EntryPage*>(form().ctlSciCs_11), form().ctlSciCs_22, form().ctlSciCs_33}) {
        for (const QString& column : page->columns()) {
            SCOPED_TRACE(column.toStdString());
            EXPECT_TRUE(scics.contains(column));
            EXPECT_EQ(page->field(column)->objectName(), QStringLiteral("txt") + column);
            bound.insert(column);
        }
    }
    EXPECT_NE(form().ctlSciCs_33->field(QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6")), nullptr);  // C-5
    // The row's key, two of the stored answers and the certificate number, which have no bound box
    // on pages 1 to 3.
    QSet<QString> host{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                       QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID"), QStringLiteral("OptionDay"),
                       QStringLiteral("CHECKSBEAppWa"), QStringLiteral("CERT_KEY")};
    // The equality works both ways: a new table column without a box fails, and so does a name
    // that the table lacks. The message lists just the first kind.
    EXPECT_EQ(bound + host, scics) << "not shown: " << QStringList((scics - bound - host).values()).join(' ').toStdString();

    const QSet<QString> track = tableColumns(db, QStringLiteral("SciCsTrack"));
    for (const QString& column : form().ctlSciCs_44->columns()) {
        EXPECT_TRUE(track.contains(column)) << column.toStdString();
        EXPECT_EQ(form().ctlSciCs_44->field(column)->objectName(), QStringLiteral("txt") + column);
    }
    // The 44 day boxes of D-3 to D-46 plus the day counts for single track and for multi track.
    EXPECT_EQ(form().ctlSciCs_44->columns().size(), 46);
}

// ---- page 1

TEST_F(SciCsTest, ClassroomBasedLinesFollowTheirProgramLine)
{
    open(2);
    QStringList classroom;
    for (const QString& column : page1().columns())
        if (column.startsWith(QLatin1String("Class")))
            classroom << column;
    // Fixes the number of lines found by the prefix, so a renamed box cannot drop out of the loop
    // below unnoticed.
    EXPECT_EQ(classroom.size(), 32);
    EXPECT_NE(page1().field(QStringLiteral("AllOtherPupilsElementary")), nullptr);
    EXPECT_NE(page1().field(QStringLiteral("AllOtherPupilsHigh")), nullptr);
    for (const char* type : {"Elem", "high", "ELEMENTARY", "HIGH", "UNIFIED", ""}) {
        SCOPED_TRACE(type);
        // The same page takes one type after another, so every step must also undo what the type
        // before it closed. Both spellings of the types and an empty one are tried.
        page1().SetLEAType(ofDistrictType(QString::fromLatin1(type)));
        // Cutting five characters takes off "Class", so ClassAllOtherPupilsHigh is compared with
        // AllOtherPupilsHigh. The pair has to be open or closed together.
        for (const QString& column : classroom)
            EXPECT_EQ(page1().isFieldEnabled(column), page1().isFieldEnabled(column.mid(5))) << column.toStdString();
        // These two stay closed for every type in the list, so the agreement above cannot be met
        // by simply opening everything.
        EXPECT_FALSE(page1().isFieldEnabled(QStringLiteral("ClassSpecializedSchoolsElementary")));
        EXPECT_FALSE(page1().isFieldEnabled(QStringLiteral("ClassTechAGNationalResourceElementary")));
    }
    EXPECT_EQ(page1().field(QStringLiteral("ClassCountySchoolTuitionFundElementary"))->toolTip(),
              QStringLiteral("Classroom-based ADA Included in line A-1"));
}

TEST_F(SciCsTest, EnterRunsDownTheLinesThroughTheClassroomBasedOnes)
{
    open(2, 10577, 5730037, QStringLiteral("UNIFIED"));
    const QStringList path{QStringLiteral("CountySchoolTuitionFundElementary"),
                           QStringLiteral("ClassCountySchoolTuitionFundElementary"),
                           QStringLiteral("JuvenileHallsHomesCampsElementary")};
    // Three names make two steps. The bound i + 1 keeps the last name as a target only, since
    // nothing follows it in the list.
    for (int i = 0; i + 1 < path.size(); ++i) {
        pressEnter(page1().field(path.at(i)));
        EXPECT_EQ(QApplication::focusWidget(), page1().field(path.at(i + 1))) << path.at(i).toStdString();
    }
    // A-22 Elementary, then.
    pressEnter(page1().field(QStringLiteral("ClassMandatoryExpelledPupilsElementary")));
    EXPECT_EQ(QApplication::focusWidget(), page1().field(QStringLiteral("AllOtherPupilsElementary")));
    pressEnter(page1().field(QStringLiteral("AllOtherPupilsHigh")));
    EXPECT_EQ(QApplication::focusWidget(), page1().field(QStringLiteral("ClassAllOtherPupilsHigh")));
}

// The fault: an answer set by the screen left the page deaf to the user's next keystroke.
TEST_F(SciCsTest, AnAnswerSetByTheScreenNeverSwallowsTheNextKeystroke)
{
    // One entry for each way the screen writes an answer on this page. They run separately, so a
    // failure names the single write that causes it through the trace number.
    const std::function<void(AttCsRlQuestionPage&)> writes[] = {
        [](AttCsRlQuestionPage& p) { p.setOptionYes(true); },
        [](AttCsRlQuestionPage& p) { p.setOptionNo(true); },
        [](AttCsRlQuestionPage& p) { p.setOptionDayYes(true); },
        [](AttCsRlQuestionPage& p) { p.setOptionDayNo(true); },
        [](AttCsRlQuestionPage& p) { p.setDater(QStringLiteral("08/15/2003")); },
    };
    int n = 0;
    for (const auto& write : writes) {
        SCOPED_TRACE(n++);
        // A fresh form for each write makes bChanged start out false; the change made by the
        // previous key would otherwise hide the result.
        open(2);
        write(page1());
        settle();
        // A value set by the program is not an edit by the user, so the form must still count as
        // unchanged. The key that follows is the first real change.
        EXPECT_FALSE(form().bChanged);
        QWidget* box = page1().field(QStringLiteral("OpportunitySchoolsHigh"));
        box->setFocus();
        settle();
        QTest::keyClick(box, Qt::Key_7);
        settle();
        EXPECT_TRUE(form().bChanged);
    }
}

TEST_F(SciCsTest, FirstYearNoGreysAndEmptiesTheDateBox)
{
    open(2);
    ASSERT_TRUE(page1().OptionYes());
    EXPECT_NE(page1().Dater(), kMask);
    click(page1().Opt2);
    EXPECT_FALSE(page1().dateBox()->isEnabled());
    EXPECT_EQ(page1().Dater(), kMask);
    // Going back to Yes opens the date box again but does not bring the old date back: the box
    // still shows the bare mask, and the user has to enter the date anew.
    click(page1().Opt1);
    EXPECT_TRUE(page1().dateBox()->isEnabled());
    EXPECT_EQ(page1().Dater(), kMask);
}

// ---- page 2

TEST_F(SciCsTest, PageTwoTakesOnlyTheHighSchoolColumn)
{
    for (const char* type : {"ELEMENTARY", "HIGH", "UNIFIED"}) {
        SCOPED_TRACE(type);
        open(2, 10577, 5730037, QString::fromLatin1(type));
        tv::EntryPage& page = *form().ctlSciCs_22;
        EXPECT_EQ(page.columns().size(), 24);
        // Of the 24 boxes, those ending in "High" are open and the others closed, even for an
        // elementary district. That is the result on the whole form; the page used alone follows
        // another rule, tested next.
        for (const QString& column : page.columns())
            EXPECT_EQ(page.isFieldEnabled(column), column.endsWith(QLatin1String("High"))) << column.toStdString();
    }
    // Enter from B-12 High goes on to page 3.
    tv::EntryPage& page2 = *form().ctlSciCs_22;
    // The page has to be the current one before its last box can take the focus and pass Enter on
    // to the next page.
    form().tabStrip()->ShowPage(2);
    settle();
    pressEnter(page2.field(QStringLiteral("ClassADAIncludedAdultsHigh")));
    EXPECT_EQ(form().tabStrip()->CurrentIndex(), 3);
}

// Uses a page without the form around it. Here "Elem" closes the High School boxes, which the form
// leaves open for every district type.
TEST_F(SciCsTest, PageTwosOwnRuleByDistrictType)
{
    struct Case {
        const char* type;
        int open;  // High School boxes left open
    };
    const Case cases[] = {{"Elem", 0}, {"high", 12}, {"UNIFIED", 12}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ctlSciCs_2 page;
        // Recorded before the rule is applied, so the check below shows that "high" and "UNIFIED"
        // leave the page exactly as it was built.
        const QStringList designed = openColumns(page);
        page.SetLEAType(ofDistrictType(QString::fromLatin1(c.type)));
        EXPECT_EQ(openColumns(page).size(), c.open);
        if (c.open > 0) {
            EXPECT_EQ(openColumns(page), designed);
        }
    }
    ctlSciCs_2 page;
    EXPECT_EQ(page.field(QStringLiteral("AdultsHigh"))->toolTip(), QStringLiteral("Adults [E.C. 53616.21]:"));
    EXPECT_EQ(page.control(QStringLiteral("lblFieldsB-11"))->toolTip(),
              QStringLiteral("ADA - included in Line B-7 (Adults)"));
}

// ---- page 3

TEST_F(SciCsTest, PageThreeOpensItsNineBoxesAndShowsNegativesInParentheses)
{
    open(2);
    tv::EntryPage& page = *form().ctlSciCs_33;
    QStringList expected{QStringLiteral("GradesKto12CoreInstructionElementary"),
                         QStringLiteral("GradesKto12CoreInstructionHigh"),
                         QStringLiteral("Grades712RemedialInstructionElementary"),
                         QStringLiteral("Grades712RemedialInstructionHigh"),
                         QStringLiteral("ELEM_SUMMERSCHL_RET_7TO9"),
                         QStringLiteral("HIGH_SUMMERSCHL_RET_7TO9"),
                         QStringLiteral("ELEM_SUMMERSCHL_RET_2TO6"),
                         QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6"),
                         QStringLiteral("ApprenticeHoursPursuantHigh")};
    QStringList open = openColumns(page);
    // The page lists its columns in another order than the expected list, so both are sorted and
    // compared as sets.
    open.sort();
    expected.sort();
    EXPECT_EQ(open, expected);
    auto* ctl = static_cast<ctlSciCs_3*>(&page);
    // These boxes only fill places in the grid. They are disabled and bound to no column, so
    // nothing can be typed in them or saved from them.
    for (QWidget* placeholder : {static_cast<QWidget*>(ctl->ST1), static_cast<QWidget*>(ctl->ST3),
                                 static_cast<QWidget*>(ctl->ST6)}) {
        EXPECT_FALSE(placeholder->isEnabled());
        EXPECT_FALSE(page.Controls().isEmpty());
        EXPECT_FALSE(page.columns().contains(placeholder->objectName()));
    }

    form().tabStrip()->ShowPage(3);
    settle();
    // C-5 is the last open box of the Elementary column, so Enter goes to the top of the High
    // School column. The next step passes over the closed boxes below C-3 in the same way.
    pressEnter(page.field(QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6")));
    EXPECT_EQ(QApplication::focusWidget(), page.field(QStringLiteral("GradesKto12CoreInstructionHigh")));
    pressEnter(page.field(QStringLiteral("HIGH_SUMMERSCHL_RET_7TO9")));
    EXPECT_EQ(QApplication::focusWidget(), page.field(QStringLiteral("ApprenticeHoursPursuantHigh")));

    type(page, QStringLiteral("ELEM_SUMMERSCHL_RET_7TO9"), QStringLiteral("-1234"));
    // The text is what the user sees and the value is what is calculated with: (1,234) on screen
    // is -1234 as a number.
    EXPECT_EQ(page.fieldText(QStringLiteral("ELEM_SUMMERSCHL_RET_7TO9")), QStringLiteral("(1,234)"));
    EXPECT_DOUBLE_EQ(page.value(QStringLiteral("ELEM_SUMMERSCHL_RET_7TO9")), -1234);
}

TEST_F(SciCsTest, PageThreesOwnRuleForAHighSchoolDistrict)
{
    ctlSciCs_3 page;
    page.SetLEAType(ofDistrictType(QStringLiteral("high")));
    // The name alone does not decide what closes: ELEM_SUMMERSCHL_RET_7TO9 closes for a high
    // school district, while the two ELEM_ boxes for grades 2 to 6 stay open.
    for (const char* closed : {"GradesKto12CoreInstructionElementary", "Grades712RemedialInstructionElementary",
                               "ELEM_SUMMERSCHL_RET_7TO9"})
        EXPECT_FALSE(page.isFieldEnabled(QLatin1String(closed))) << closed;
    for (const char* open : {"ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_VESK_2TO6", "GradesKto12CoreInstructionHigh"})
        EXPECT_TRUE(page.isFieldEnabled(QLatin1String(open))) << open;
}

// ---- saving pages 2 and 3

// The fault: C-5's box named no column (its value was lost) and C-6 High's stored value was never shown.
TEST_F(SciCsTest, PagesTwoAndThreeComeBackFromTheirColumns)
{
    // Put straight into the table because its box is closed to typing. The test can then see that
    // the value is shown and that a save does not wipe it.
    exec(QStringLiteral("UPDATE SciCs SET GradesK4IntensiveReadingHigh = 44 WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2"));
    open(2);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("GradesK4IntensiveReadingHigh")), 44);
    EXPECT_FALSE(form().ctlSciCs_33->isFieldEnabled(QStringLiteral("GradesK4IntensiveReadingHigh")));
    // Typed with a comma and two decimals, as a user might. It must come back from the table as
    // 1234.5.
    type(*form().ctlSciCs_22, QStringLiteral("ROCPHigh"), QStringLiteral("1,234.50"));
    type(*form().ctlSciCs_33, QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6"), QStringLiteral("75"));
    type(*form().ctlSciCs_33, QStringLiteral("ELEM_SUMMERSCHL_RET_2TO6"), QStringLiteral("25"));
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    // C-8 shows what the calculation stored: C-1 to C-7 of its column.
    const tv::Recordset saved = row();
    double elementary = 0;
    // Adds up the seven stored lines above the total from the row itself, so the expected figure
    // follows whatever the sample data holds for the lines not typed here.
    for (const char* column : {"GradesKto12CoreInstructionElementary", "Grades712RemedialInstructionElementary",
                               "ELEM_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6", "ELEM_SUMMERSCHL_VESK_2TO6",
                               "GradesK4IntensiveReadingElementary", "ELEM_SUMMERSCHL_7TO8_INT_PGM"})
        elementary += saved.value(QLatin1String(column)).toDouble();
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")).toDouble(), elementary);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), elementary);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("HIGH_SUPPL_INS_HR_TOT")),
                     saved.value(QStringLiteral("HIGH_SUPPL_INS_HR_TOT")).toDouble());
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("GradesK4IntensiveReadingHigh")).toDouble(), 44);

    // Opening again reads from the database, which shows that the figures came through the table
    // and were not just left standing in the boxes.
    open(2);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_22->value(QStringLiteral("ROCPHigh")), 1234.5);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6")), 75);
    EXPECT_DOUBLE_EQ(row().value(QStringLiteral("ROCPHigh")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(row().value(QStringLiteral("ELEM_SUMMERSCHL_VESK_2TO6")).toDouble(), 75);
    EXPECT_FALSE(form().bChanged);
}

// ---- page 4 on its own

struct Enabled {
    // The order of these fields matters: the cases below fill them by position, and enabledOn
    // returns them in the same order.
    bool options;
    bool waiver;
    bool list;
    bool single;
    bool multi;  // the track's day count
    bool days;   // D-3 to D-46
};

bool operator==(const Enabled& a, const Enabled& b)
{
    return a.options == b.options && a.waiver == b.waiver && a.list == b.list && a.single == b.single &&
           a.multi == b.multi && a.days == b.days;
}

// Lets a failed comparison print six digits in field order. An open single-track box with the rest
// of the entries closed reads 100100.
std::ostream& operator<<(std::ostream& os, const Enabled& e)
{
    return os << e.options << e.waiver << e.list << e.single << e.multi << e.days;
}

// Each control's own state; the frame around them is checked apart.
bool own(const QWidget* w)
{
    // A child of a disabled parent reports itself disabled too. This attribute is set only when
    // the control was disabled itself, so its own state can be read even under a greyed frame.
    return !w->testAttribute(Qt::WA_ForceDisabled);
}

// Reads the page's controls into one Enabled value. The day boxes share a single flag, which is
// valid only while they agree.
Enabled enabledOn(const ctlSciCs_4& page)
{
    // Two flags are needed to notice a mixture: one falls at the first closed box and the other at
    // the first open one, so with some of each both are false and the check below fails.
    bool days = true;
    bool daysClosed = true;
    for (const QString& column : ctlSciCs_4::dayColumns()) {
        days = days && own(page.field(column));
        daysClosed = daysClosed && !own(page.field(column));
    }
    EXPECT_TRUE(days || daysClosed) << "the day boxes open and close together";
    tv::TrackChoice* choice = page.choice();
    // Both choices are compared here because the result reports the first of them alone.
    EXPECT_EQ(own(choice->Option1), own(choice->Option2));
    return {own(choice->Option1),
            own(choice->CHECKSBEAppWa),
            own(choice->cboTrack),
            own(page.field(SciCsTrackPage::singleTrackDays())),
            own(page.field(SciCsTrackPage::multiTrackDays())),
            days};
}

// Runs page 4 without the form, so no form code sets the two global flags. They are cleared before
// and after each test, because a flag left over would change which boxes open in the next one.
class SciCsTrackPageTest : public ::testing::Test {
protected:
    tvtest::GlobalContextGuard guard;
    void SetUp() override
    {
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    void TearDown() override
    {
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
};

// Tables what page 4 opens for a period, the days-required flag and what is already entered.
// Period 3 is Annual; in P-1 and P-2 the two choices open only with the flag.
TEST_F(SciCsTrackPageTest, EnablingByPeriodFlagAndEntries)
{
    enum Holds { Single, Track, Neither, EmptySingleBox };
    struct Case {
        const char* name;
        int period;
        bool flag;
        Holds holds;
        Enabled expected;
    };
    const Case cases[] = {
        {"Annual, single count", 3, false, Single, {true, false, false, true, false, false}},
        {"Annual, a track", 3, false, Track, {true, true, true, false, true, true}},
        {"Annual, neither", 3, false, Neither, {true, false, false, false, false, false}},
        // Single track chosen keeps its day box open, as the click on it does: a click on the
        // chosen option changes nothing, so a closed box there could never take the days.
        {"Annual, empty single box", 3, true, EmptySingleBox, {true, false, false, true, false, false}},
        // Single track keeps no waiver (a tick there was stored on a single-track row).
        {"P-1, flag, single count", 1, true, Single, {true, false, false, true, false, false}},
        {"P-2, flag, a track", 2, true, Track, {true, true, true, false, true, true}},
        {"P-2, flag, neither", 2, true, Neither, {true, true, false, false, false, false}},
        {"P-1, no flag, single count", 1, false, Single, {false, false, false, true, false, false}},
        {"P-2, no flag, a track", 2, false, Track, {false, false, false, false, false, false}},
        {"P-2, no flag, neither", 2, false, Neither, {false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ctlSciCs_4 page;
        // The entries go in before SetLEAType, which decides from them what to open. Filled in
        // afterwards, they would not be part of the case.
        if (c.holds == Single) {
            page.setSingleTrack(true);
            page.setValue(SciCsTrackPage::singleTrackDays(), 180);
        } else if (c.holds == Track) {
            page.setMultiTrack(true);
            page.setSelectedTrack(QStringLiteral("Track B"));
        } else if (c.holds == EmptySingleBox) {
            page.setSingleTrack(true);
            // Clears the text after choosing single track, so the case holds a chosen option with
            // an empty box and not one with a zero typed in.
            page.setFieldText(SciCsTrackPage::singleTrackDays(), QString());
        }
        // Has to be set before SetLEAType, since the page reads this global while it works out
        // what to open.
        gbOptionDayYes = c.flag;
        clsGlobalParam context = charter(c.period);
        gGlobalParam = context;
        page.SetLEAType(context);
        // For "P-1, no flag, single count" the expected value reads 000100: the day box keeps its
        // own enabled state, while the canvas around it is closed in the next check.
        EXPECT_EQ(enabledOn(page), c.expected);
        // Outside Annual without days required nothing takes input, whatever stays enabled.
        EXPECT_EQ(page.canvas()->isEnabled(), c.period == 3 || c.flag);
    }
}

// Every block builds its own page, so the track last shown there cannot leak into the next case.
TEST_F(SciCsTrackPageTest, ModeChoicesAndTheirEvents)
{
    // Notes the page's four signals in the order they arrive. It is attached after the page has
    // been prepared, so the list holds what the tested action raised and nothing from the
    // preparation.
    struct Log {
        QStringList events;
        void attach(ctlSciCs_4& page)
        {
            QObject::connect(&page, &SciCsTrackPage::SingleTrackCheck, [this] { events << QStringLiteral("single"); });
            QObject::connect(&page, &SciCsTrackPage::MultiTrackCheck, [this] { events << QStringLiteral("multi"); });
            QObject::connect(&page, &SciCsTrackPage::MultiTrackClicked, [this] { events << QStringLiteral("track"); });
            QObject::connect(&page, &SciCsTrackPage::SBEChecked, [this] { events << QStringLiteral("waiver"); });
        }
    };
    // A radio button reacts only over its mark and label, so the click goes near the left edge.
    // The middle of a wide button could lie beyond the label and do nothing.
    const auto click = [](QAbstractButton* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(4, button->height() / 2));
        settle();
    };
    // Changing the index from code does not raise activated, which Qt sends for a user's choice
    // alone. The helper therefore raises it by hand, after the new index is in place.
    const auto pick = [](ctlSciCs_4& page, const QString& track) {
        QComboBox* list = page.choice()->cboTrack;
        const int index = list->findText(track);
        list->setCurrentIndex(index);
        emit list->activated(index);
        settle();
    };

    {
        SCOPED_TRACE("single with the waiver ticked");
        ctlSciCs_4 page;
        page.show();
        page.setMultiTrack(true);
        page.setSelectedTrack(QStringLiteral("Track A"));
        page.setSBEAppWa(1);
        Log log;
        log.attach(page);
        click(page.choice()->Option1);
        // Choosing single track first unticks the waiver, which raises its own event, and then
        // reports the mode. A listener hears of the waiver while the change of mode is still to
        // come.
        EXPECT_EQ(log.events, (QStringList{QStringLiteral("waiver"), QStringLiteral("single")}));
        EXPECT_EQ(page.SBEAppWa(), 0);
        EXPECT_EQ(page.SelectedTrack(), QString());
    }
    {
        SCOPED_TRACE("multi without a track");
        ctlSciCs_4 page;
        page.show();
        Log log;
        log.attach(page);
        click(page.choice()->Option2);
        EXPECT_EQ(log.events, QStringList{QStringLiteral("multi")});
        const Enabled e = enabledOn(page);
        // Multi track alone opens the waiver and the list. The day boxes wait for a track, since
        // until then there is no row their figures could belong to.
        EXPECT_TRUE(e.waiver && e.list);
        EXPECT_FALSE(e.days || e.multi);
    }
    {
        SCOPED_TRACE("the same track again");
        ctlSciCs_4 page;
        page.show();
        page.setMultiTrack(true);
        pick(page, QStringLiteral("Track B"));
        Log log;
        log.attach(page);
        pick(page, QStringLiteral("Track B"));
        EXPECT_TRUE(log.events.isEmpty());
    }
    {
        SCOPED_TRACE("Track B, single, multi, Track B");
        ctlSciCs_4 page;
        page.show();
        page.setMultiTrack(true);
        pick(page, QStringLiteral("Track B"));
        // Leaving multi track drops the remembered track. Picking Track B again then counts as a
        // new choice and raises the event, unlike the same pick repeated in the block above.
        page.setSingleTrack(true);
        page.setMultiTrack(true);
        Log log;
        log.attach(page);
        pick(page, QStringLiteral("Track B"));
        EXPECT_EQ(log.events, QStringList{QStringLiteral("track")});
        EXPECT_TRUE(enabledOn(page).days);
    }
    {
        SCOPED_TRACE("a track set while single");
        ctlSciCs_4 page;
        page.show();
        page.setSingleTrack(true);
        Log log;
        log.attach(page);
        // The property can be set in single mode, but it neither raises an event nor opens the day
        // boxes.
        page.setSelectedTrack(QStringLiteral("Track C"));
        EXPECT_TRUE(log.events.isEmpty());
        EXPECT_FALSE(enabledOn(page).days);
        EXPECT_FALSE(enabledOn(page).multi);
    }
    {
        SCOPED_TRACE("a refused pick shows the previous track again");
        ctlSciCs_4 page;
        page.show();
        page.setMultiTrack(true);
        pick(page, QStringLiteral("Track A"));
        // The connected function runs inside the signal, so the flag is set by the time the page
        // goes on after raising it. The page then sees the refusal and shows Track A again in
        // place of Track D.
        QObject::connect(&page, &SciCsTrackPage::MultiTrackClicked, [] { gbTrackChangeRefused = true; });
        pick(page, QStringLiteral("Track D"));
        EXPECT_EQ(page.SelectedTrack(), QStringLiteral("Track A"));
    }
}

TEST_F(SciCsTrackPageTest, LayoutAndProgramFieldGroup)
{
    ctlSciCs_4 page;
    EXPECT_EQ(ctlSciCs_4::dayColumns().size(), 44);
    // The list starts directly with the tracks, without an empty first entry, so index 4 is Track
    // E.
    EXPECT_EQ(page.choice()->cboTrack->count(), 5);
    EXPECT_EQ(page.choice()->cboTrack->itemText(4), QStringLiteral("Track E"));
    EXPECT_EQ(tv::controlTag(page.field(QStringLiteral("ClassJuvHallsHomes"))), QStringLiteral("A"));
    EXPECT_EQ(tv::controlTag(page.field(QStringLiteral("ClassSpecializedSchool"))), QStringLiteral("AM"));
    EXPECT_EQ(tv::controlTag(page.field(SciCsTrackPage::singleTrackDays())), QStringLiteral("AS"));
    EXPECT_NE(page.control(QStringLiteral("lblFields1D30")), nullptr);
    // Tab runs from Option1 through the upper area, then D-3 to D-46.
    tv::TrackChoice* choice = page.choice();
    QList<QWidget*> expected{choice->Option1, page.field(SciCsTrackPage::singleTrackDays()), choice->Option2,
                             choice->CHECKSBEAppWa, choice->cboTrack, page.field(SciCsTrackPage::multiTrackDays())};
    for (const QString& column : ctlSciCs_4::dayColumns())
        expected << page.field(column);
    QList<QWidget*> chain;
    // Qt's focus chain is a ring, so a missing end marker would make this walk endless. Every
    // further turn would add the expected boxes again, and the limit of 200 ends it.
    for (QWidget* w = page.entrySentinel()->nextInFocusChain(); w != page.exitSentinel() && chain.size() < 200;
         w = w->nextInFocusChain())
        if (expected.contains(w))
            chain << w;
    EXPECT_EQ(chain, expected);
    // Closes and opens the day boxes as a group and leaves the single-track day count alone, which
    // stays open in between.
    page.DisableProgramFields();
    EXPECT_FALSE(enabledOn(page).days);
    EXPECT_TRUE(page.field(SciCsTrackPage::singleTrackDays())->isEnabled());
    page.EnableProgramFields();
    EXPECT_TRUE(enabledOn(page).days);
}

// ---- page 4 on the screen

// The fault: "1,234.00" in a day box was read as 1, and a track write by the screen left the page
// deaf to the next keystroke.
TEST_F(SciCsTest, DayFiguresAreNumbersAndATrackWriteNeverSwallowsAKeystroke)
{
    open(2);
    // Answering Yes brings in the stored tracks: the page goes to multi track and shows Track A,
    // and the typed figure goes into that row.
    click(page1().OpDayYes);
    ASSERT_TRUE(tracks().MultiTrack());
    ASSERT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    type(tracks(), QStringLiteral("ROCP"), QStringLiteral("1,234.00"));
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("ROCP")), 1234);
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    // TrackNumber 1 is the row of Track A. Reading it back by SQL shows that the comma was taken
    // as a thousands separator on the way to the table too.
    EXPECT_DOUBLE_EQ(query(QStringLiteral("SELECT ROCP FROM SciCsTrack WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 "
                                          "AND TrackNumber = 1"))
                         .value(QStringLiteral("ROCP"))
                         .toDouble(),
                     1234);

    // The screen shows Track B (a write of the track property), then one keystroke.
    form().ctlSciCs_44->setSelectedTrack(QStringLiteral("Track B"));
    settle();
    EXPECT_FALSE(form().bChanged);
    // 164 is Track B's own stored day count, so the write of the property also loaded that track's
    // row and did not just change the list.
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 164);
    QWidget* box = form().ctlSciCs_44->field(QStringLiteral("CtySchlTutFund"));
    // The day box must be on the page in view before it can take the focus and receive the key.
    form().tabStrip()->ShowPage(4);
    settle();
    box->setFocus();
    settle();
    QTest::keyClick(box, Qt::Key_5);
    settle();
    EXPECT_TRUE(form().bChanged);
}

TEST_F(SciCsTest, TracksOfTheCountyCharterSwitchSaveAndEmpty)
{
    open(1, 10577, 5730037);
    ASSERT_TRUE(page1().OptionDayYes());
    ASSERT_TRUE(tracks().MultiTrack());
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    // The stored day counts, 170 for Track A and 168 for Track C, tell the tracks apart, so each
    // switch below shows whether the right row was loaded.
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 170);
    type(tracks(), QStringLiteral("ClassArvWorksAdults"), QStringLiteral("12.5"));
    // Saved before the track is changed, so the 12.5 is in Track A's row and can be read again
    // after the visit to Track C.
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    tracks().pick(QStringLiteral("Track C"));
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 168);
    tracks().pick(QStringLiteral("Track A"));
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 170);
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("ClassArvWorksAdults")), 12.5);

    // Enter from D-46 goes on to page 1.
    form().tabStrip()->ShowPage(4);
    settle();
    pressEnter(form().ctlSciCs_44->field(QStringLiteral("ClassArvWorksAdults")));
    EXPECT_EQ(form().tabStrip()->CurrentIndex(), 1);

    // Single track after multi: only row 0 stays.
    tracks().chooseSingle();
    // The single-track day count has its own box and row. Tracks are stored from number 1 and
    // single track as row 0, so the save has to remove the numbered rows.
    type(tracks(), QStringLiteral("NumberOfSchDayST"), QStringLiteral("175"));
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    EXPECT_EQ(trackRows(1, 10577, 5730037), QList<int>{0});

    // No empties the page and greys it outside Annual.
    click(page1().OpDayNo);
    // No takes away the figure and the mode as well as the input. Outside Annual the canvas is
    // disabled too, so the page accepts nothing until the answer is Yes again.
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayST")), 0);
    EXPECT_FALSE(tracks().SingleTrack() || tracks().MultiTrack());
    EXPECT_FALSE(form().ctlSciCs_44->canvas()->isEnabled());
    EXPECT_FALSE(form().ctlSciCs_44->isFieldEnabled(QStringLiteral("NumberOfSchDayST")));
}

// ---- from the grid

TEST_F(SciCsTest, TheGridOpensTheScreenForTheCountyProgramCharter)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("SciCs")));
    clsGlobalParam county = charter(1, 10577, 5730037);
    county.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    EXPECT_TRUE(tv::IsCharterFormApplicable(QStringLiteral("SciCs"), county, db.connection()));
    bool shown = false;
    // Starts at -1, so the comparison at the end does not succeed by chance on a stored 0 if the
    // dialog was never reached.
    double tuitionHigh = -1;
    // The figure is read while the dialog is open, because the screen belongs to the call that
    // opened it and may be gone once that call returns.
    answers().queueDialog([&](QDialog& dialog) {
        auto* screen = qobject_cast<frmSciCs*>(&dialog);
        shown = screen != nullptr;
        if (screen)
            tuitionHigh = screen->ctlSciCs_11->value(QStringLiteral("CountySchoolTuitionFundHigh"));
        return int(QDialog::Rejected);
    });
    gPeriodSetting = QStringLiteral("1");
    ASSERT_TRUE(ComponentStatus(2003, 1));
    gGlobalParam = county;
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("SciCs"), county));
    EXPECT_TRUE(shown);
    EXPECT_DOUBLE_EQ(tuitionHigh, query(QStringLiteral("SELECT CountySchoolTuitionFundHigh FROM SciCs WHERE SCHOOL_ID = "
                                                       "5730037 AND PERIOD_ID = 1"))
                                      .value(QStringLiteral("CountySchoolTuitionFundHigh"))
                                      .toDouble());
    gPeriodSetting.clear();
}

// A county-program charter of charter type 5, without rows.
TEST_F(SciCsTest, ATypeFiveCountyCharterOpensEmpty)
{
    exec(QStringLiteral(
        "INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, COUNTY_NAME, SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME, SCHOOL_ID, "
        "SCHOOL_NAME, LEA_TYPE, STAT_TYPE, DISTRICT_TYPE, CHARTER_ID, CHARTER_NO, CHARTER_TYPE, CharterFundingType, "
        "CS_BA_CHARTER_FILL_BY_DIST) VALUES (2003, 57, 'Tallyvane Sample', 10577, 'Tallyvane Sample County Office of "
        "Education', 5730053, 'Harbor Point County Program Charter', 4, 'OPEN', 'UNIFIED', 'Y', 604, 5, 'L', 0)"));
    clsGlobalParam harbor = charter(2, 10577, 5730053);
    EXPECT_TRUE(tv::IsCharterFormApplicable(QStringLiteral("SciCs"), harbor, db.connection()));
    open(2, 10577, 5730053);
    // The school has no row before, and opening the form must not create one. A row appears only
    // through a save.
    EXPECT_TRUE(query(QStringLiteral("SELECT * FROM SciCs WHERE SCHOOL_ID = 5730053")).eof());
    // Without a row the first-year question stays unanswered, while the question about days starts
    // at No.
    EXPECT_FALSE(page1().OptionYes() || page1().OptionNo());
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_EQ(page1().Dater(), kMask);
    for (tv::EntryPage* page : form().pages())
        for (const QString& column : page->columns())
            if (column != QLatin1String("Dater")) {
                EXPECT_DOUBLE_EQ(page->value(column), 0) << column.toStdString();
            }
    EXPECT_FALSE(tracks().SingleTrack() || tracks().MultiTrack());
    EXPECT_FALSE(form().bChanged);
}

// ---- as a new user works through it

// Types into the box that has the focus and moves on with Enter.
void typeAndEnter(const QString& text)
{
    QWidget* box = QApplication::focusWidget();
    ASSERT_NE(box, nullptr);
    // Selects what the box holds, so the typed text replaces the old figure instead of being added
    // to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
    settle();
}

TEST_F(SciCsTest, TheCountyOfficeWorksThroughTheFormEndToEnd)
{
    tvtest::CapturedReports captured;
    // Takes the waiver away in every period of this school, so the value 1 found after reopening
    // can come only from the tick made below.
    exec(QStringLiteral("UPDATE SciCs SET CHECKSBEAppWa = 0 WHERE SCHOOL_ID = 5730037"));
    open(1, 10577, 5730037);
    tv::EntryPage& p1 = page1();
    tv::EntryPage& p2 = *form().ctlSciCs_22;
    tv::EntryPage& p3 = *form().ctlSciCs_33;

    // Both questions, with a start date.
    click(page1().OpDayYes);
    click(page1().Opt1);
    typeDate(QStringLiteral("08252003"));
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));

    // Page 1 down the Elementary column, then from A-34 High on to page 2 and 3.
    p1.field(QStringLiteral("CountySchoolTuitionFundElementary"))->setFocus();
    settle();
    // Each Enter moves one line down, so 11.5 goes to the first line, 9.25 to its classroom-based
    // line and 4 to the line after it.
    for (const char* figure : {"11.5", "9.25", "4"})
        typeAndEnter(QLatin1String(figure));
    EXPECT_DOUBLE_EQ(p1.value(QStringLiteral("ClassCountySchoolTuitionFundElementary")), 9.25);
    EXPECT_DOUBLE_EQ(p1.value(QStringLiteral("JuvenileHallsHomesCampsElementary")), 4);
    p1.field(QStringLiteral("Th8hourADAHigh"))->setFocus();
    settle();
    typeAndEnter(QStringLiteral("415"));
    // The two questions follow the last box; Enter passes each answer as it stands.
    EXPECT_EQ(QApplication::focusWidget(), page1().OpDayYes);
    // Two presses pass the two questions. Enter must move on without choosing the other answer,
    // which the checks after the loop confirm.
    for (int question = 0; question < 2; ++question) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
    }
    EXPECT_TRUE(page1().OpDayYes->isChecked());
    EXPECT_TRUE(page1().Opt1->isChecked());
    EXPECT_EQ(form().tabStrip()->CurrentIndex(), 2);
    EXPECT_EQ(QApplication::focusWidget(), p2.field(QStringLiteral("ROCPHigh")));
    // The two figures fill ROCPHigh and its classroom-based line. The 5.25 is looked for again
    // once the form has been reopened.
    for (const char* figure : {"6.5", "5.25"})
        typeAndEnter(QLatin1String(figure));
    p2.field(QStringLiteral("ClassADAIncludedAdultsHigh"))->setFocus();
    settle();
    typeAndEnter(QStringLiteral("2.75"));
    EXPECT_EQ(form().tabStrip()->CurrentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), p3.field(QStringLiteral("GradesKto12CoreInstructionElementary")));
    // With Enter between them the figures go to the first three lines of the Elementary column,
    // ending with -40 in ELEM_SUMMERSCHL_RET_7TO9.
    for (const char* figure : {"700", "130", "-40"})
        typeAndEnter(QLatin1String(figure));

    // Page 4: multi track, Track A, the waiver, days; Save; Track C, days; Save.
    tracks().chooseMulti();
    tracks().pick(QStringLiteral("Track A"));
    tracks().tickWaiver(1);
    type(tracks(), QStringLiteral("CtySchlTutFund"), QStringLiteral("171"));
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    // The form must be unchanged before another track is picked; Track A's figures are then in the
    // table and the switch leaves nothing unsaved behind.
    ASSERT_FALSE(form().bChanged);
    tracks().pick(QStringLiteral("Track C"));
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 168);
    type(tracks(), QStringLiteral("ROCP"), QStringLiteral("150"));
    form().cmdRecalculate_Click();
    settle();
    ASSERT_FALSE(form().bChanged);

    // Check/Save, the print with its tracks, a note.
    form().cmdEditCheck_Click();
    settle();
    const tv::Recordset checked = query(QStringLiteral(
        "SELECT LAST_EDIT_CHECK_DATE FROM LEA_FORMS_STATUS WHERE FORM_NO = 55 AND SCHOOL_ID = 5730037 AND PERIOD_ID = 1"));
    ASSERT_FALSE(checked.eof());
    EXPECT_FALSE(checked.value(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    answers().asked.clear();
    // Taken just before the print, so the check asks for exactly one more report from the menu
    // command. If none comes, the message shows the first prompt that was raised instead.
    const size_t before = captured.runs.size();
    form().menuItem(QStringLiteral("mnuFile_Print"))->trigger();
    settle();
    ASSERT_EQ(captured.runs.size(), before + 1) << answers().asked.value(0).text.toStdString();
    const tv::report::PageModel& print = captured.runs.back().model;
    EXPECT_EQ(captured.runs.back().kind, tv::report::ReportOutput::Kind::Preview);
    EXPECT_EQ(print.reportName, QStringLiteral("rptSciCsTrack"));
    // A block per track: Track A's typed days and Track C's.
    const QString text = print.toText();
    // The quotation marks are part of the search, so the whole printed text has to be 171.00 and
    // not a longer number ending in those digits.
    EXPECT_TRUE(text.contains(QStringLiteral("\"171.00\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"150.00\"")));
    // Stands in for the user in the note dialog: writes, saves, then closes. The cast is
    // unchecked, so the next dialog to open has to be the note form.
    answers().queueDialog([](QDialog& dialog) {
        auto& note = static_cast<frmFormNote&>(dialog);
        note.txtformnote->setPlainText(QStringLiteral("Track C opened in September."));
        note.cmdSave->click();
        note.cmdClose->click();
        return dialog.result();
    });
    form().menuItem(QStringLiteral("mnuNote_Add"))->trigger();
    settle();
    EXPECT_EQ(query(QStringLiteral("SELECT COUNT(*) AS n FROM VELK_FORM_NOTES WHERE School_ID = 5730037"))
                  .value(QStringLiteral("n"))
                  .toInt(),
              1);

    // Closed and opened again: every value is back.
    open(1, 10577, 5730037);
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("CountySchoolTuitionFundElementary")), 11.5);
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("Th8hourADAHigh")), 415);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_22->value(QStringLiteral("ClassROCPHigh")), 5.25);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_22->value(QStringLiteral("ClassADAIncludedAdultsHigh")), 2.75);
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("ELEM_SUMMERSCHL_RET_7TO9")), -40);
    // The total is 1075: the three figures typed here give 790, and 210 and 75 come from lines of
    // the same column that this test leaves as they were stored.
    EXPECT_DOUBLE_EQ(form().ctlSciCs_33->value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), 700 + 130 - 40 + 210 + 75);
    // Track C was the last one shown before closing, yet the form opens on Track A. The stored
    // rows decide where it starts, not the last view.
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(tracks().SBEAppWa(), 1);
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("CtySchlTutFund")), 171);
    // Track C's own figure comes back only when that track is picked, which shows that the two
    // saves went to separate rows.
    tracks().pick(QStringLiteral("Track C"));
    EXPECT_DOUBLE_EQ(tracks().value(QStringLiteral("ROCP")), 150);
    EXPECT_FALSE(form().bChanged);

    // In Annual the cease answer stays Yes and a save without a track option is refused.
    open(3, 10577, 5730037);
    EXPECT_TRUE(page1().OptionDayYes());
    // In Annual the No choice is closed, so the days cannot be waived by changing the answer.
    EXPECT_FALSE(page1().OpDayNo->isEnabled());
    click(page1().Opt2);
    answers().asked.clear();
    form().cmdRecalculate_Click();
    settle();
    // With neither mode chosen the save stops at this message, and bSaved stays false, so a caller
    // can tell that nothing was written.
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Please select a track")));
    EXPECT_FALSE(form().bSaved);
}

} // namespace
