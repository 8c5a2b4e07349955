// Form 41's own pages on the real host, and the track page on its own.
#include "AttCsRlTestSupport.h"

#include "core/Utilities.h"
#include "screens/charter/ctlATT_CS_RL_1.h"
#include "screens/charter/ctlATT_CS_RL_2.h"
#include "screens/charter/ctlATT_CS_RL_3.h"
#include "shell/TrackChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <QPushButton>

using attcsrl::kMask;
using attcsrl::settle;

namespace {

class AttCsRlPages : public attcsrl::ScreenTest {
public:
    QString key(int period) const
    {
        return QLatin1String(attcsrl::kRowKey) + QStringLiteral(" AND PERIOD_ID = %1").arg(period);
    }
    ctlATT_CS_RL_3& page3() { return tracks(); }
};

// Every bound box of both pages, for the fill and the delete.
QStringList boundColumns(const tv::EntryPage& page)
{
    QStringList columns = page.columns();
    columns.removeAll(QStringLiteral("Dater"));
    return columns;
}

TEST_F(AttCsRlPages, OpeningTheSavedFormFillsEveryBoxOfBothPages)
{
    exec(QStringLiteral("UPDATE ATT_CS_RL SET AdaClassEK = -12.5, ELEM_REGSCHL_GRADE1TO3 = NULL, "
                        "ELEM_GRADE1TO12_CUM_ENROLL = 1234, NRES_ELEM_GRADE1TO12_ENROLL = 56, HIGH_REGSCHL_KINDER = 3.25, "
                        "ExtYrNpNSNRElem = 4.5, HIGH_SUMMERSCHL_VESK_2TO6 = 17, ELEM_SUMMERSCHL_VESK_2TO6 = 9, "
                        "Dater = '2003-08-25T00:00:00'") +
         key(2));
    const tv::Recordset stored = row(2);
    frmATT_CS_RL& f = open(2);
    for (tv::EntryPage* page : QList<tv::EntryPage*>{&page1(), &page2()}) {
        for (const QString& column : boundColumns(*page)) {
            const QVariant v = stored.value(column);
            EXPECT_EQ(page->value(column), v.isNull() ? 0.0 : v.toDouble()) << column.toStdString();
        }
    }
    EXPECT_EQ(page1().fieldText(QStringLiteral("ELEM_REGSCHL_GRADE1TO3")), QStringLiteral("0.00"));
    EXPECT_EQ(page1().fieldText(QStringLiteral("AdaClassEK")), QStringLiteral("(12.50)"));
    EXPECT_EQ(page1().fieldText(QStringLiteral("ELEM_GRADE1TO12_CUM_ENROLL")), QStringLiteral("1,234"));
    EXPECT_EQ(page1().fieldText(QStringLiteral("NRES_ELEM_GRADE1TO12_ENROLL")), QStringLiteral("56"));
    // Display-only and column-named boxes bind too.
    EXPECT_EQ(page1().fieldText(QStringLiteral("HIGH_REGSCHL_KINDER")), QStringLiteral("3.25"));
    EXPECT_EQ(page2().fieldText(QStringLiteral("HIGH_SUMMERSCHL_VESK_2TO6")), QStringLiteral("17"));
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_FALSE(page1().OptionNo());
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
    EXPECT_TRUE(page1().dateBox()->isEnabled());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttCsRlPages, TheSamplesP1FormOpensAsStored)
{
    // The sample's own P-1 row, untouched: a negative, a Null and a start date.
    const tv::Recordset stored = row(1);
    ASSERT_EQ(stored.recordCount(), 1);
    ASSERT_TRUE(stored.value("AdaClassE1to3").isNull());
    frmATT_CS_RL& f = open(1);
    for (tv::EntryPage* page : QList<tv::EntryPage*>{&page1(), &page2()}) {
        for (const QString& column : boundColumns(*page)) {
            const QVariant v = stored.value(column);
            EXPECT_EQ(page->value(column), v.isNull() ? 0.0 : v.toDouble()) << column.toStdString();
        }
    }
    struct Shown {
        const char* column;
        const char* text;
    };
    for (const Shown& c : {Shown{"AdaClassE1to3", "0.00"}, Shown{"ELEM_SP_ED_SP_DAY_CLASS", "(2.50)"},
                           Shown{"ELEM_REGSCHL_KINDER", "21.50"}, Shown{"ELEM_GRADE1TO12_CUM_ENROLL", "168"},
                           Shown{"NRES_ELEM_GRADE1TO12_ENROLL", "4"}})
        EXPECT_EQ(page1().fieldText(QLatin1String(c.column)), QLatin1String(c.text)) << c.column;
    EXPECT_EQ(page2().fieldText(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), QStringLiteral("1,115"));
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(f.bChanged);
}

TEST_F(AttCsRlPages, TypedFiguresAreSavedAsNumbersAndTheTotalsComeBack)
{
    frmATT_CS_RL& f = open(2);
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("1,234.50"));
    type(page1(), QStringLiteral("NRES_ELEM_KINDER"), QStringLiteral("-12"));
    type(page2(), QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE"), QStringLiteral("40"));
    type(page2(), QStringLiteral("HIGH_SUMMERSCHL_GRADE7TO12"), QStringLiteral("6"));
    ASSERT_TRUE(f.bChanged);
    click(f.cmdRecalculate);
    const tv::Recordset saved = row(2);
    EXPECT_EQ(saved.value("ELEM_REGSCHL_KINDER").toDouble(), 1234.5);
    EXPECT_EQ(saved.value("NRES_ELEM_KINDER").toDouble(), -12);
    EXPECT_EQ(saved.value("ELEM_SUMMERSCHL_GRADEK12_CORE").toDouble(), 40);
    EXPECT_EQ(saved.value("HIGH_SUMMERSCHL_GRADE7TO12").toDouble(), 6);
    EXPECT_FALSE(f.bChanged);
    // The calculation's totals show in the display-only boxes.
    for (const char* total : {"ELEM_ADA_TOT", "NRES_ELEM_ADA_TOT"})
        EXPECT_EQ(page1().value(QLatin1String(total)), saved.value(total).toDouble()) << total;
    EXPECT_EQ(page2().value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")), saved.value("ELEM_SUPPL_INS_HR_TOT").toDouble());
    EXPECT_GT(saved.value("ELEM_ADA_TOT").toDouble(), 1234.5);
    EXPECT_EQ(page1().fieldText(QStringLiteral("NRES_ELEM_KINDER")), QStringLiteral("(12.00)"));
}

TEST_F(AttCsRlPages, WhichBoxesTakeEntryIsFixedByLineAndColumn)
{
    struct Line {
        const char* elem;
        bool elemOpen;
        const char* high;
        bool highOpen;
    };
    // Riverstone belongs to an elementary district: its high-school boxes stay as designed, and
    // the boxes whose Tags say "disabled" are open.
    const Line lines[] = {
        {"ELEM_REGSCHL_KINDER", true, "HIGH_REGSCHL_KINDER", false},
        {"ADAClassE7to8", true, "ADAClassH7to8", false},
        {"ELEM_REGSCHL_GRADE9TO12", false, "HIGH_REGSCHL_GRADE9TO12", true},
        {"ADAClassE9to12", false, "ADAClassH9to12", true},
        {"ELEM_SP_ED_SP_DAY_CLASS", true, "HIGH_SP_ED_SP_DAY_CLASS", true},
        {"ELEM_ADA_TOT", false, "HIGH_ADA_TOT", false},
        {"ClassTotElem", false, "ClassTotHigh", false},
        {"ELEM_GRADE1TO12_CUM_ENROLL", true, "HIGH_GRADE1TO12_CUM_ENROLL", true},
        {"NRES_ELEM_KINDER", true, "NRES_HIGH_KINDER", false},
        {"NRES_ELEM_GRADE9TO12", false, "NRES_HIGH_GRADE9TO12", true},
        {"SpDayNRElem", true, "SpDayNRHigh", true},
        {"ClassExtYrNpNsNRElem", true, "ClassExtYrNpNsNRHigh", true},
        {"ExtYrNpNS1NRElem", true, "ExtYrNpNS1NRHigh", true},
        {"NRES_ELEM_ADA_TOT", false, "ClassTotNRHigh", false},
        {"NRES_ELEM_GRADE1TO12_ENROLL", true, "NRES_HIGH_GRADE1TO12_ENROLL", true},
    };
    const Line hours[] = {
        {"ELEM_SUMMERSCHL_GRADEK12_CORE", true, "HIGH_SUMMERSCHL_GRADEK12_CORE", true},
        {"ELEM_SUMMERSCHL_RET_2TO6", true, "HIGH_SUMMERSCHL_RET_2TO6", false},
        {"ELEM_SUMMERSCHL_VESK_2TO6", true, "HIGH_SUMMERSCHL_VESK_2TO6", false},
        {"ELEM_SUMMERSCHL_INT_K4", false, "HIGH_SUMMERSCHL_7TO8_INT_PGM", false},
        {"ELEM_SUPPL_INS_HR_TOT", false, "HIGH_SUPPL_INS_HR_TOT", false},
    };
    for (const int period : {1, 3}) {
        open(period);
        for (const Line& l : lines) {
            EXPECT_EQ(page1().isFieldEnabled(QLatin1String(l.elem)), l.elemOpen) << period << " " << l.elem;
            EXPECT_EQ(page1().isFieldEnabled(QLatin1String(l.high)), l.highOpen) << period << " " << l.high;
        }
        for (const Line& l : hours) {
            EXPECT_EQ(page2().isFieldEnabled(QLatin1String(l.elem)), l.elemOpen) << period << " " << l.elem;
            EXPECT_EQ(page2().isFieldEnabled(QLatin1String(l.high)), l.highOpen) << period << " " << l.high;
        }
        // The answers to the cease question are fixed in Annual.
        EXPECT_EQ(page1().OpDayYes->isEnabled(), period != 3);
        EXPECT_EQ(page1().OpDayNo->isEnabled(), period != 3);
    }
}

TEST_F(AttCsRlPages, TabRunsDownTheElementaryColumnThenTheHighSchoolColumn)
{
    open(2);
    EXPECT_EQ(tabsFrom(page1(), QStringLiteral("AdaNonResClassE7to8"), 1), QStringList{QStringLiteral("TotSpEdSDCElem")});
    EXPECT_EQ(tabsFrom(page1(), QStringLiteral("NRES_ELEM_GRADE1TO12_ENROLL"), 1),
              QStringList{QStringLiteral("HIGH_REGSCHL_GRADE9TO12")});
    // After the last box each question is one stop, entered on its chosen answer, then the end.
    // The fault: Tab entered the cease question on Yes though No was chosen.
    ASSERT_TRUE(page1().OpDayNo->isChecked());
    ASSERT_TRUE(page1().Opt2->isChecked());
    EXPECT_EQ(tabsFrom(page1(), QStringLiteral("ClassExtYrNpNS1NRHigh"), 4),
              (QStringList{QStringLiteral("NRES_HIGH_GRADE1TO12_ENROLL"), QStringLiteral("OpDayNo"),
                           QStringLiteral("Opt2"), QStringLiteral("end")}));
    // Enter moves on like Tab.
    show(page1());
    page1().field(QStringLiteral("AdaNonResClassE7to8"))->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page1().field(QStringLiteral("TotSpEdSDCElem")));

    const QStringList hours = tabsFrom(page2(), QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE"), 12);
    EXPECT_EQ(hours, (QStringList{"ELEM_SUMMERSCHL_GRADE7TO12", "ELEM_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6",
                                  "ELEM_SUMMERSCHL_VESK_2TO6", "HIGH_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADE7TO12",
                                  "HIGH_SUMMERSCHL_RET_7TO9", "end"}));
}

TEST_F(AttCsRlPages, TheQuestionsFollowTheirRules)
{
    exec(QStringLiteral("UPDATE ATT_CS_RL SET Dater = '2003-08-25T00:00:00'") + key(2));
    frmATT_CS_RL& f = open(2);
    ctlATT_CS_RL_1& p = page1();
    ASSERT_TRUE(p.OptionYes());
    int noEvents = 0, yesEvents = 0;
    QObject::connect(&p, &ctlATT_CS_RL_1::optionNoChosen, &p, [&noEvents] { ++noEvents; });
    QObject::connect(&p, &ctlATT_CS_RL_1::optionYesChosen, &p, [&yesEvents] { ++yesEvents; });

    // "No" by code: the date greys and empties, once, and marks nothing.
    p.setOptionNo(true);
    p.setOptionNo(true);
    EXPECT_EQ(noEvents, 1);
    EXPECT_EQ(p.Dater(), kMask);
    EXPECT_FALSE(p.dateBox()->isEnabled());
    EXPECT_FALSE(f.bChanged);
    // "Yes" with the mouse opens it and is the user's edit.
    show(p);
    click(p.Opt1);
    EXPECT_EQ(yesEvents, 1);
    EXPECT_TRUE(p.dateBox()->isEnabled());
    EXPECT_TRUE(f.bChanged);
    // A click or a write of the chosen answer changes nothing.
    QSignalSpy edits(&p, &tv::EntryPage::PropChanged);
    click(p.Opt1);
    p.setOptionYes(true);
    EXPECT_EQ(yesEvents, 1);
    EXPECT_EQ(edits.count(), 0);
    // The answers follow the last box, before the end stop. The fault: they lay behind it and no key
    // reached them.
    for (QRadioButton* answer : {p.Opt1, p.Opt2, p.OpDayYes, p.OpDayNo})
        EXPECT_FALSE(p.tabOrder().contains(answer)) << answer->objectName().toStdString();
    EXPECT_EQ(p.tabOrder().last()->nextInFocusChain(), p.OpDayYes);

    // "/" closes the part the caret stands in.
    struct Slash {
        int caret;
        int after;
    };
    const Slash slashes[] = {{0, 3}, {1, 3}, {2, 3}, {3, 6}, {4, 6}, {5, 6}, {7, 7}};
    for (const Slash& s : slashes) {
        p.setDater(kMask);
        p.dateBox()->setFocus();
        p.dateBox()->setCursorPosition(s.caret);
        QTest::keyClick(p.dateBox(), Qt::Key_Slash);
        EXPECT_EQ(p.dateBox()->cursorPosition(), s.after) << s.caret;
        EXPECT_EQ(p.Dater(), kMask) << "the slash is never typed";
    }
    p.setDater(kMask);
    p.dateBox()->setFocus();
    p.dateBox()->setCursorPosition(0);
    QTest::keyClicks(p.dateBox(), QStringLiteral("8/5/2003"));
    QString typed = p.Dater();
    EXPECT_EQ(typed, QStringLiteral("8_/5_/2003"));
    EXPECT_TRUE(tv::IsValidDaterText(typed));
    EXPECT_EQ(QDate::fromString(typed, QStringLiteral("M/d/yyyy")), QDate(2003, 8, 5));
    // Enter moves on to A-1 Elementary as Tab does.
    p.dateBox()->setFocus();
    QTest::keyClick(p.dateBox(), Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), p.field(QStringLiteral("ELEM_REGSCHL_KINDER")));
}

TEST_F(AttCsRlPages, ACodeWriteNeverHidesTheNextTypedDigit)
{
    // Before: an answer written by code left the loading flag set, so the next typed change went
    // unnoticed.
    frmATT_CS_RL& f = open(2);
    page1().setOptionDayYes(true);
    page1().setOptionDayNo(true);
    page1().setOptionDayYes(true);
    ASSERT_FALSE(f.bChanged);
    type(page1(), QStringLiteral("SpDayElem"), QStringLiteral("5"));
    EXPECT_TRUE(f.bChanged);
}

TEST_F(AttCsRlPages, PropertiesReadTheBoxesNumber)
{
    open(2);
    struct Case {
        const char* typed;
        double value;
    };
    // Before: the leading-number rule read "1,234.50" as 1 and "(12.00)" as 0.
    const Case cases[] = {{"1,234.50", 1234.5}, {"(12.00)", -12}, {"", 0}};
    for (const Case& c : cases) {
        type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QLatin1String(c.typed));
        EXPECT_EQ(page1().value(QStringLiteral("ELEM_REGSCHL_KINDER")), c.value) << c.typed;
    }
}

TEST_F(AttCsRlPages, ARefusedWriteKeepsEverythingAndDeleteEmptiesBothPages)
{
    exec(QStringLiteral("CREATE TRIGGER refuse_att_cs_rl BEFORE UPDATE ON ATT_CS_RL "
                        "BEGIN SELECT RAISE(ABORT, 'form 41 is locked for review'); END"));
    const tv::Recordset before = row(2);
    const tv::Recordset statusBefore = status(2);
    frmATT_CS_RL& f = open(2);
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("31"));
    type(page2(), QStringLiteral("ELEM_SUMMERSCHL_GRADE7TO12"), QStringLiteral("44"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("form 41 is locked for review")));
    const tv::Recordset after = row(2);
    for (int i = 0; i < after.fieldCount(); ++i)
        EXPECT_EQ(after.value(i), before.value(i)) << after.fieldNames().value(i).toStdString();
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER"})
        EXPECT_EQ(status(2).value(column), statusBefore.value(column)) << column;
    EXPECT_EQ(page1().value(QStringLiteral("ELEM_REGSCHL_KINDER")), 31);
    EXPECT_EQ(page2().value(QStringLiteral("ELEM_SUMMERSCHL_GRADE7TO12")), 44);
    EXPECT_TRUE(f.bChanged);

    exec(QStringLiteral("DROP TRIGGER refuse_att_cs_rl"));
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_EQ(row(2).recordCount(), 0);
    for (tv::EntryPage* page : QList<tv::EntryPage*>{&page1(), &page2()})
        for (const QString& column : boundColumns(*page))
            EXPECT_EQ(page->value(column), 0) << column.toStdString();
    EXPECT_EQ(page1().Dater(), kMask);
    EXPECT_TRUE(page1().OptionNo());
}

// ---- the track page

class TrackPage : public ::testing::Test {
public:
    void SetUp() override
    {
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
        page = std::make_unique<ctlATT_CS_RL_3>();
        page->resize(800, 500);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page.get()));
        settle();
    }
    void TearDown() override
    {
        page.reset();
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    tv::TrackChoice& choice() { return *page->choice(); }
    bool open(const char* column) { return page->field(QLatin1String(column))->isEnabled(); }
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
    // The user's pick in the list.
    void pick(const QString& track)
    {
        const int index = choice().cboTrack->findText(track);
        choice().cboTrack->setCurrentIndex(index);
        emit choice().cboTrack->activated(index);
        settle();
    }
    void setLeaType(int period)
    {
        clsGlobalParam context;
        context.ReportPeriod = period;
        page->SetLEAType(context);
    }
    std::unique_ptr<ctlATT_CS_RL_3> page;
};

TEST_F(TrackPage, SetLEATypeFollowsThePeriodTheDaysFlagAndTheEntries)
{
    enum Entries { Days, Track, Neither };
    struct Case {
        int period;
        bool daysRequired;
        Entries entries;
        bool options, waiver, list, single, multi;
    };
    // Single track keeps the waiver closed (a tick there was stored on a single-track row that
    // a fresh opening showed unticked). Kept as designed: when days are not required the C-1
    // box stays enabled (on grey). A track shown closes C-1, as the click on multi track does.
    const Case cases[] = {
        {2, true, Days, true, false, false, true, false},
        {2, true, Track, true, true, true, false, true},
        {2, true, Neither, true, true, false, false, false},
        {2, false, Days, false, false, false, true, false},
        {2, false, Track, false, false, false, false, false},
        {2, false, Neither, false, false, false, false, false},
        {3, true, Days, true, false, false, true, false},
        {3, true, Track, true, true, true, false, true},
        {3, true, Neither, true, false, false, false, false},
        {3, false, Days, true, false, false, true, false},
        {3, false, Track, true, true, true, false, true},
        {3, false, Neither, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.entries == Days) {
            page->setSingleTrack(true);
            page->setValue(AttCsRlTrackPage::singleTrackDays(), 175);
        } else if (c.entries == Track) {
            page->setMultiTrack(true);
            page->setSelectedTrack(QStringLiteral("Track C"));
        }
        gbOptionDayYes = c.daysRequired;
        setLeaType(c.period);
        setLeaType(c.period);  // each call derives the state afresh
        const std::string at = "period " + std::to_string(c.period) + (c.daysRequired ? " required " : " not required ") +
                               std::to_string(int(c.entries));
        EXPECT_EQ(choice().Option1->isEnabled(), c.options) << at;
        EXPECT_EQ(choice().Option2->isEnabled(), c.options) << at;
        EXPECT_EQ(choice().CHECKSBEAppWa->isEnabled(), c.waiver) << at;
        EXPECT_EQ(choice().cboTrack->isEnabled(), c.list) << at;
        EXPECT_EQ(open("NumberOfSchDayST"), c.single) << at;
        EXPECT_EQ(multiOpen(), c.multi) << at;
    }
}

TEST_F(TrackPage, TheTrackChoiceRaisesItsEventsOnlyOnRealChanges)
{
    QSignalSpy single(page.get(), &AttCsRlTrackPage::SingleTrackCheck);
    QSignalSpy multi(page.get(), &AttCsRlTrackPage::MultiTrackCheck);
    QSignalSpy clicked(page.get(), &AttCsRlTrackPage::MultiTrackClicked);
    QSignalSpy edited(page.get(), &tv::EntryPage::PropChanged);

    // Multi track without a track keeps the track's boxes closed until a pick.
    page->setMultiTrack(true);
    EXPECT_EQ(multi.count(), 1);
    EXPECT_FALSE(multiOpen());
    pick(QStringLiteral("Track B"));
    EXPECT_TRUE(multiOpen());
    EXPECT_EQ(clicked.count(), 1);
    pick(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), 1) << "re-picking the shown track raises nothing";

    // Single track empties the list's choice, clears and closes the waiver, once.
    page->setSBEAppWa(1);
    page->setSingleTrack(true);
    page->setSingleTrack(true);
    EXPECT_EQ(single.count(), 1);
    EXPECT_EQ(page->SelectedTrack(), QString());
    EXPECT_EQ(choice().cboTrack->count(), 5);
    EXPECT_EQ(page->SBEAppWa(), 0);
    EXPECT_FALSE(choice().CHECKSBEAppWa->isEnabled());
    EXPECT_TRUE(open("NumberOfSchDayST"));
    // A pick under single track is no track's to show: the list stays empty, nothing is raised.
    page->setSelectedTrack(QStringLiteral("Track C"));
    EXPECT_EQ(page->SelectedTrack(), QString());
    EXPECT_FALSE(multiOpen());
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(edited.count(), 0) << "writes by code are no edits";

    // A refusing host writes a track back inside its handler. Before, that write ran the pick's
    // handling again inside itself, without end when the page had emptied its previous track
    // (a stack overflow); now the page runs nothing inside itself and shows the track it showed.
    page->setMultiTrack(true);
    pick(QStringLiteral("Track A"));
    QStringList shownDuringPick;
    const auto refuse = QObject::connect(page.get(), &AttCsRlTrackPage::MultiTrackClicked, page.get(), [&] {
        shownDuringPick << page->ShownTrack();
        gbTrackChangeRefused = true;
        page->setSelectedTrack(QStringLiteral("Track E"));
    });
    pick(QStringLiteral("Track D"));
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(shownDuringPick, QStringList{QStringLiteral("Track A")}) << "the host sees the track shown before";
    EXPECT_EQ(page->SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(page->ShownTrack(), QStringLiteral("Track A"));
    EXPECT_TRUE(multiOpen());
    EXPECT_TRUE(gbTrackChangeRefused) << "the flag stays as the host left it";
    // From no track shown a refusal leaves none: no track's name over figures that are not its own.
    page->setSingleTrack(true);
    page->setMultiTrack(true);
    pick(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), 4);
    EXPECT_EQ(page->SelectedTrack(), QString());
    EXPECT_FALSE(multiOpen());
    QObject::disconnect(refuse);
    // Each pick is refused by its own handler only: the flag an earlier refusal left refuses nothing.
    pick(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), 5);
    EXPECT_EQ(page->SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_TRUE(multiOpen());
    EXPECT_TRUE(gbTrackChangeRefused);

    // Writes that name nothing change nothing; the empty text empties the list, raising nothing.
    gbTrackChangeRefused = false;
    page->setSBEAppWa(1);
    page->setSelectedTrack(QStringLiteral("Track F"));
    page->setSBEAppWa(-1);
    EXPECT_EQ(page->SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_EQ(page->SBEAppWa(), 1);
    EXPECT_EQ(clicked.count(), 5);
    page->setSelectedTrack(QString());
    EXPECT_EQ(page->SelectedTrack(), QString());
    EXPECT_EQ(choice().shownTrack(), QString());
    EXPECT_FALSE(multiOpen());
    EXPECT_EQ(clicked.count(), 5);
    pick(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), 6);

    // The user's clicks are edits.
    QTest::mouseClick(choice().CHECKSBEAppWa, Qt::LeftButton, {}, QPoint(4, choice().CHECKSBEAppWa->height() / 2));
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(page->SBEAppWa(), 0);
}

TEST_F(TrackPage, TabVisitsTheDaysTheListAndTheTrackLinesThenLeaves)
{
    QSignalSpy enter(page.get(), &tv::EntryPage::OnEnter);
    QSignalSpy end(page.get(), &tv::EntryPage::OnReachEnd);
    page->setMultiTrack(true);
    page->setSelectedTrack(QStringLiteral("Track A"));
    setLeaType(3);  // Annual with a track: every line and the list open
    page->field(QStringLiteral("KADA"))->setFocus();
    settle();
    enter.clear();
    page->entrySentinel()->setFocus();
    settle();
    EXPECT_EQ(enter.count(), 1);
    page->field(QStringLiteral("NumberOfSchDayST"))->setFocus();
    QStringList visited;
    for (int i = 0; i < 13; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        QWidget* now = QApplication::focusWidget();
        if (!now || now == page->exitSentinel() || !page->isAncestorOf(now))
            break;
        visited << (now->objectName().startsWith(QLatin1String("txt")) ? now->objectName().mid(3) : now->objectName());
    }
    QStringList expected{QStringLiteral("cboTrack"), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("KADA"),
                         QStringLiteral("KClassADA"), QStringLiteral("G1to3ADA"), QStringLiteral("G1to3ClassADA"),
                         QStringLiteral("G4to6ADA"), QStringLiteral("G4to6ClassADA"), QStringLiteral("G7to8ADA"),
                         QStringLiteral("G7to8ClassADA"), QStringLiteral("G9to12ADA"), QStringLiteral("G9to12ClassADA")};
    EXPECT_EQ(visited, expected);
    EXPECT_EQ(end.count(), 1);
    EXPECT_EQ(enter.count(), 1);
}

TEST_F(AttCsRlPages, TheTrackPageOnTheHostSavesTheShownTrackAndRefusesASwitchWithEdits)
{
    // The sample's Annual row: multi track, days on track C.
    const tv::Recordset before = row(3);
    frmATT_CS_RL& f = open(3);
    ctlATT_CS_RL_3& p = page3();
    ASSERT_TRUE(p.MultiTrack());
    p.setSelectedTrack(QStringLiteral("Track C"));
    settle();
    ASSERT_EQ(p.SelectedTrack(), QStringLiteral("Track C"));
    p.setSBEAppWa(1);
    ASSERT_FALSE(f.bChanged);
    // Before: a track write left the loading flag set and hid the next typed change.
    type(p, QStringLiteral("KADA"), QStringLiteral("1,234.50"));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(p.value(QStringLiteral("KADA")), 1234.5);

    // A switch with unsaved edits is refused: the list shows track C again.
    show(p);
    const int d = p.choice()->cboTrack->findText(QStringLiteral("Track D"));
    p.choice()->cboTrack->setCurrentIndex(d);
    emit p.choice()->cboTrack->activated(d);
    settle();
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track C"));

    answers().queue(tv::PromptButton::Yes);
    click(f.cmdRecalculate);
    const tv::Recordset saved = row(3);
    EXPECT_EQ(saved.value("CKADA").toDouble(), 1234.5) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(saved.value("CNumberOfSchDayMT"), before.value("CNumberOfSchDayMT"));
    EXPECT_EQ(saved.value("AKADA"), before.value("AKADA"));
    EXPECT_EQ(saved.value("CHECKSBEAppWa").toInt(), 1);
}

TEST_F(AttCsRlPages, ARefusedWriteKeepsTheTrackPageAsTyped)
{
    exec(QStringLiteral("CREATE TRIGGER refuse_att_cs_rl BEFORE UPDATE ON ATT_CS_RL "
                        "BEGIN SELECT RAISE(ABORT, 'form 41 is locked for review'); END"));
    const tv::Recordset before = row(3);
    const tv::Recordset statusBefore = status(3);
    frmATT_CS_RL& f = open(3);
    page3().setSelectedTrack(QStringLiteral("Track C"));
    type(page3(), QStringLiteral("G4to6ADA"), QStringLiteral("77"));
    click(f.cmdRecalculate);
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("form 41 is locked for review")));
    const tv::Recordset after = row(3);
    for (int i = 0; i < after.fieldCount(); ++i)
        EXPECT_EQ(after.value(i), before.value(i)) << after.fieldNames().value(i).toStdString();
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "LAST_MODIFIED_DATE", "CERTIFICATE_NUMBER"})
        EXPECT_EQ(status(3).value(column), statusBefore.value(column)) << column;
    EXPECT_EQ(page3().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_EQ(page3().value(QStringLiteral("G4to6ADA")), 77);
    EXPECT_TRUE(f.bChanged);
}

// Before: the modes and the waiver had no key of their own; behind the end stop, a keyboard
// reached them only by Shift+Tab back past the buttons and the tab strip.
TEST_F(AttCsRlPages, TheTrackModesAndTheWaiverAnswerToTheKeysOnTheirCaptions)
{
    frmATT_CS_RL& f = open(3);  // the sample's Annual row: multi track
    ctlATT_CS_RL_3& p = page3();
    show(p);
    tv::TrackChoice& c = *p.choice();
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(150);  // a caption's key clicks its control as an animated click, a moment later
        settle();
    };
    const auto shownKey = [&](QWidget* control) {
        for (QLabel* label : p.findChildren<QLabel*>())
            if (label->buddy() == control)
                return QKeySequence::mnemonic(label->text());
        return QKeySequence();
    };
    const struct {
        Qt::Key key;
        QWidget* control;
        const char* name;
    } keys[] = {{Qt::Key_G, c.Option1, "Single Track"},
                {Qt::Key_U, c.Option2, "Multi Track"},
                {Qt::Key_W, c.CHECKSBEAppWa, "SBE Approved Waiver"}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(shownKey(k.control), QKeySequence(Qt::ALT | k.key));
        EXPECT_EQ(k.control->accessibleName(), QLatin1String(k.name));
    }

    // The list picks by the arrow keys as by the mouse.
    ASSERT_EQ(p.SelectedTrack(), QStringLiteral("Track A"));
    c.cboTrack->setFocus();
    QTest::keyClick(c.cboTrack, Qt::Key_Down);
    settle();
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_EQ(c.shownTrack(), QStringLiteral("Track B"));
    EXPECT_FALSE(f.bChanged);

    press(Qt::Key_G);
    EXPECT_TRUE(p.SingleTrack());
    EXPECT_EQ(QApplication::focusWidget(), c.Option1);
    EXPECT_TRUE(p.field(QStringLiteral("NumberOfSchDayST"))->isEnabled());
    // The days it enabled, C-1, are the next Tab, as the page's order comes round; before, nine
    // Tabs through the buttons and the tab strip.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), p.field(QStringLiteral("NumberOfSchDayST")))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    press(Qt::Key_G);
    // A mode that takes no figure off the page is no edit.
    EXPECT_FALSE(f.bChanged);
    press(Qt::Key_U);
    EXPECT_TRUE(p.MultiTrack());
    EXPECT_EQ(QApplication::focusWidget(), c.Option2);
    EXPECT_FALSE(p.field(QStringLiteral("NumberOfSchDayST"))->isEnabled());
    const int waiver = p.SBEAppWa();
    press(Qt::Key_W);
    EXPECT_NE(p.SBEAppWa(), waiver);
    EXPECT_EQ(QApplication::focusWidget(), c.CHECKSBEAppWa);

    // From there Tab comes round into the page, to the track list.
    bool listReached = false;
    for (int press = 0; press < 20 && !listReached; ++press) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        listReached = QApplication::focusWidget() == c.cboTrack;
    }
    EXPECT_TRUE(listReached);
}

} // namespace
