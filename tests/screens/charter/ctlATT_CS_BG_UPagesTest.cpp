// Form 45's pages 2 to 4 on their own (and the elementary and high variant of page 4), driven
// through their widgets with the globals the host sets: the row's kind and the cease answer.
#include "core/BlockGrantRows.h"
#include "core/RecordBinding.h"
#include "core/clsGlobalParam.h"
#include "platform/MaskDateBox.h"
#include "platform/MaskNumBox.h"
#include "platform/Recordset.h"
#include "screens/charter/BlockGrantPages.h"
#include "screens/charter/CharterFlags.h"
#include "screens/charter/ctlATT_CS_BG_U_1.h"
#include "screens/charter/ctlATT_CS_BG_U_2.h"
#include "screens/charter/ctlATT_CS_BG_U_3.h"
#include "screens/charter/ctlAttCsBgEhs4.h"
#include "screens/charter/ctlAttCsBgU4.h"
#include "shell/TrackChoice.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QMap>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

namespace {

// The text of a date box with nothing entered: ten positions, with the slashes at 2 and 5.
const QString kMask = QStringLiteral("__/__/____");

void settle()
{
    for (int i = 0; i < 6; ++i)
        QApplication::processEvents();
}

// Sets only the period. The row's kind and the cease answer reach the pages through globals, which
// a test must set itself.
clsGlobalParam period(int p)
{
    clsGlobalParam context;
    context.ReportPeriod = p;
    return context;
}

// Each page stands in its own window with no form around it, so the test plays the host: it sets
// gRecordType and gbOptionDayYes, then calls SetLEAType() to apply them with the period.
class BlockGrantPage : public ::testing::Test {
public:
    void SetUp() override
    {
        gRecordType = 0;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    void TearDown() override
    {
        // The pages go first, so none is alive while the globals are put back.
        pages.clear();
        gRecordType = 0;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }

    template <class Page>
    Page& make()
    {
        auto* page = new Page();
        // The fixture takes ownership at once. The vector holds pointers, so making another page
        // leaves earlier references valid; pages.clear() ends them all.
        pages.emplace_back(page);
        page->resize(800, 500);
        page->show();
        page->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(page));
        settle();
        return *page;
    }

    // The bound boxes (by column) and other controls (by name) that Tab visits from the entry
    // stop, up to the end stop ("end").
    static QStringList tabs(tv::EntryPage& page, int steps = 24)
    {
        // Starts on the entry stop itself, so the first Tab lands on the first open control.
        page.entrySentinel()->setFocus();
        settle();
        QStringList visited;
        // The limit ends the walk if the focus circles inside the page. The list then lacks "end",
        // and a comparison that expects it fails.
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            settle();
            QWidget* now = QApplication::focusWidget();
            // Reaching the exit stop, leaving the page and losing the focus altogether all count
            // as the end.
            if (!now || now == page.exitSentinel() || !page.isAncestorOf(now)) {
                visited << QStringLiteral("end");
                break;
            }
            const QString name = now->objectName();
            // Bound boxes are named "txt" plus their column, so "txtClassB2Elem" is listed as
            // "ClassB2Elem", while "cboTrack" stays as it is.
            visited << (name.startsWith(QLatin1String("txt")) ? name.mid(3) : name);
        }
        return visited;
    }

    static bool enabled(const tv::EntryPage& page, const char* name)
    {
        // Looks for a bound column first and then for an object name, so boxes, radio buttons and
        // placeholders can share one check. An unknown name fails the test here and returns false,
        // so a misspelt name cannot pass as a disabled control.
        QWidget* w = page.field(QLatin1String(name));
        if (!w)
            w = page.findChild<QWidget*>(QLatin1String(name));
        EXPECT_NE(w, nullptr) << name;
        return w && w->isEnabled();
    }

    std::vector<std::unique_ptr<tv::EntryPage>> pages;
};

// The boxes that open for kind 2 and stay closed for the other kinds tried.
const char* const kHoursBoxes[] = {"ELEM_SUMMERSCHL_GRADEK12_CORE", "HIGH_SUMMERSCHL_GRADEK12_CORE",
                                   "ELEM_SUMMERSCHL_GRADE7TO12",    "HIGH_SUMMERSCHL_GRADE7TO12",
                                   "ELEM_SUMMERSCHL_RET_7TO9",      "HIGH_SUMMERSCHL_RET_7TO9",
                                   "ELEM_SUMMERSCHL_RET_2TO6",      "ELEM_SUMMERSCHL_VESK_2TO6"};
// Closed for every kind: two real columns' worth of totals, one further column and the
// placeholders that are laid out among them.
const char* const kHoursGrey[] = {"ELEM_SUMMERSCHL_7TO8_INT_PGM", "ELEM_SUPPL_INS_HR_TOT", "HIGH_SUPPL_INS_HR_TOT",
                                  "unused1", "unused3", "unused5"};

} // namespace

// ---- page 2

TEST_F(BlockGrantPage, TheHoursPageOpensForTheHoursRowAndTheCeaseAnswerOutsideAnnual)
{
    enum Answer { None, Yes, No };
    // Each row gives the kind, period and answer, then what must be open. The date closes only on
    // the answer No, the first-year options follow the kind alone, and the cease options also
    // close in period 3.
    const struct {
        int kind;
        int period;
        Answer answer;
        bool hours, date, firstYear, cease;
    } cases[] = {
        {2, 1, None, true, true, true, true},  {2, 2, Yes, true, true, true, true},
        {2, 2, No, true, false, true, true},   {2, 3, None, true, true, true, false},
        {2, 3, No, true, false, true, false},  {1, 1, Yes, false, false, false, false},
        {11, 3, None, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " period " << c.period << " answer " << c.answer);
        pages.clear();
        auto& p = make<ctlATT_CS_BG_U_2>();
        // The answer is given before SetLEAType(), as if a row had been filled in already, so the
        // call has something to keep or to blank.
        if (c.answer == Yes) {
            p.setOptionYes(true);
            p.setDater(QStringLiteral("08/25/2003"));
        } else if (c.answer == No) {
            p.setOptionNo(true);
        }
        // Created after the answer is set, so it counts only what SetLEAType() itself raises.
        QSignalSpy no(&p, &BlockGrantHoursPage::optionNoChosen);
        gRecordType = c.kind;
        p.SetLEAType(period(c.period));
        for (const char* box : kHoursBoxes)
            EXPECT_EQ(enabled(p, box), c.hours) << box;
        for (const char* box : kHoursGrey)
            EXPECT_FALSE(enabled(p, box)) << box;
        EXPECT_EQ(p.dateBox()->isEnabled(), c.date);
        EXPECT_EQ(p.Opt1->isEnabled(), c.firstYear);
        EXPECT_EQ(p.Opt2->isEnabled(), c.firstYear);
        EXPECT_EQ(p.OpDayYes->isEnabled(), c.cease);
        EXPECT_EQ(p.OpDayNo->isEnabled(), c.cease);
        if (c.kind != 2) {
            // An ADA row answers No: a start date typed before is blanked, once.
            EXPECT_TRUE(p.OptionNo());
            EXPECT_FALSE(p.OptionYes());
            EXPECT_EQ(p.Dater(), kMask);
            // The signal marks a change to No. For kind 1 with Yes, the switch raises it once; for
            // kind 11 with no answer, choosing No also raises it once; a page already on No would
            // raise nothing.
            EXPECT_EQ(no.count(), c.answer == No ? 0 : 1);
        } else {
            EXPECT_EQ(no.count(), 0);
            EXPECT_EQ(p.Dater(), c.answer == Yes ? QStringLiteral("08/25/2003") : kMask);
        }
        // The placeholders show 0 in the hours' format and are never bound.
        EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("unused3"))->property("text").toString(), QStringLiteral("0"));
        EXPECT_FALSE(p.columns().contains(QStringLiteral("unused3")));
    }
}

TEST_F(BlockGrantPage, TheHoursPageRaisesAnAnswerOnlyWhenItBecomesChosen)
{
    auto& p = make<ctlATT_CS_BG_U_2>();
    gRecordType = 2;
    p.SetLEAType(period(1));
    QSignalSpy yes(&p, &BlockGrantHoursPage::optionYesChosen);
    QSignalSpy no(&p, &BlockGrantHoursPage::optionNoChosen);
    QSignalSpy dayYes(&p, &BlockGrantHoursPage::optionDayYesChosen);
    QSignalSpy dayNo(&p, &BlockGrantHoursPage::optionDayNoChosen);
    // Watches for edits over the whole run of writes below, which must not look like typing.
    QSignalSpy edits(&p, &tv::EntryPage::PropChanged);

    p.setOptionYes(true);
    p.setOptionYes(true);
    p.setDater(QStringLiteral("08/25/2003"));
    EXPECT_EQ(yes.count(), 1);
    EXPECT_TRUE(p.dateBox()->isEnabled());
    // No greys and blanks the date and is raised once; answering it again raises nothing.
    p.setOptionNo(true);
    p.setOptionNo(true);
    EXPECT_EQ(no.count(), 1);
    EXPECT_EQ(p.Dater(), kMask);
    EXPECT_FALSE(p.dateBox()->isEnabled());
    // Two rounds of Yes then No change the answer four times, two signals each way. The extra No
    // after the loop repeats the standing answer and must leave both counts at 2.
    for (int i = 0; i < 2; ++i) {
        p.setOptionDayYes(true);
        p.setOptionDayNo(true);
    }
    p.setOptionDayNo(true);
    EXPECT_EQ(dayYes.count(), 2);
    EXPECT_EQ(dayNo.count(), 2);
    EXPECT_EQ(edits.count(), 0) << "code's writes are no edits";

    // The first keystroke after them is the user's edit all the same.
    tv::MaskNumBox* c1 = p.numberBox(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE"));
    c1->setFocus();
    // One key gives one edit signal and already counts as the value 7; the box need not lose the
    // focus first.
    QTest::keyClick(c1, Qt::Key_7);
    settle();
    EXPECT_EQ(edits.count(), 1);
    EXPECT_EQ(p.value(QStringLiteral("ELEM_SUMMERSCHL_GRADEK12_CORE")), 7.0);
}

TEST_F(BlockGrantPage, ASlashInTheStartDateMovesToTheNextPart)
{
    auto& p = make<ctlATT_CS_BG_U_2>();
    gRecordType = 2;
    p.SetLEAType(period(1));
    p.setOptionYes(true);
    // A slash from the month (0 to 2) goes to the day at 3, and from the day (3 to 5) to the year
    // at 6. In the year there is no next part, so 6 and 8 stay.
    const struct {
        int caret;
        int after;
    } cases[] = {{0, 3}, {1, 3}, {2, 3}, {3, 6}, {4, 6}, {5, 6}, {6, 6}, {8, 8}};
    for (const auto& c : cases) {
        // Blanked for each caret position, so no case depends on the one before.
        p.setDater(kMask);
        p.dateBox()->setFocus();
        p.dateBox()->setCursorPosition(c.caret);
        QTest::keyClick(p.dateBox(), Qt::Key_Slash);
        EXPECT_EQ(p.dateBox()->cursorPosition(), c.after) << c.caret;
        EXPECT_EQ(p.Dater(), kMask) << "the slash is never typed";
    }
    p.setDater(kMask);
    p.dateBox()->setFocus();
    p.dateBox()->setCursorPosition(0);
    // The 9 lands at 0 and the slash jumps from 1 to 3; the 2 lands at 3 and the slash jumps from
    // 4 to 6, where the year follows. Skipped positions keep their underscore, which gives
    // "9_/2_/2003".
    QTest::keyClicks(p.dateBox(), QStringLiteral("9/2/2003"));
    EXPECT_EQ(p.Dater(), QStringLiteral("9_/2_/2003"));
}

// ---- page 3

TEST_F(BlockGrantPage, TheTrackPageOpensByKindPeriodCeaseAnswerAndEntries)
{
    // What the page holds before SetLEAType(): single-track days, a chosen track, or nothing.
    enum Entries { Days, Track, Neither };
    const struct {
        int kind;
        int period;
        bool ceased;
        Entries entries;
        bool options, waiver, list, single, multi;
    } cases[] = {
        // The ADA rows: no track mode; the list and the boxes follow the flag alone.
        {1, 2, false, Neither, false, false, false, false, false},
        {11, 3, true, Neither, false, false, true, true, true},
        {1, 1, true, Days, false, false, true, true, true},
        // The hours row in Annual.
        {2, 3, true, Days, true, false, false, true, false},
        {2, 3, true, Track, true, true, true, false, true},
        {2, 3, true, Neither, true, false, false, false, false},
        // P-1 and P-2, ceased: single track keeps the waiver closed.
        {2, 1, true, Days, true, false, false, true, false},
        {2, 2, true, Track, true, true, true, false, true},
        {2, 2, true, Neither, true, true, false, false, false},
        // Not ceased: closed, but days already entered stay enabled, as designed.
        {2, 1, false, Days, false, false, false, true, false},
        {2, 2, false, Track, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " period " << c.period << " ceased " << c.ceased
                                        << " entries " << c.entries);
        pages.clear();
        auto& p = make<ctlATT_CS_BG_U_3>();
        // Filled before the kind and the flag are set, because the outcome depends on entries the
        // page already has when SetLEAType() runs.
        if (c.entries == Days) {
            p.setSingleTrack(true);
            p.setValue(QStringLiteral("NumberOfSchDayST"), 175);
        } else if (c.entries == Track) {
            p.setMultiTrack(true);
            p.setSelectedTrack(QStringLiteral("Track C"));
        }
        // Both globals must be set before the call below, which applies them to the controls. With
        // kind 2, the flag set and no entries, for example, period 2 opens the waiver and period 3
        // keeps it closed.
        gRecordType = c.kind;
        gbOptionDayYes = c.ceased;
        p.SetLEAType(period(c.period));
        const tv::TrackChoice& t = *p.choice();
        EXPECT_EQ(t.Option1->isEnabled(), c.options);
        EXPECT_EQ(t.Option2->isEnabled(), c.options);
        EXPECT_EQ(t.CHECKSBEAppWa->isEnabled(), c.waiver);
        EXPECT_EQ(t.cboTrack->isEnabled(), c.list);
        EXPECT_EQ(enabled(p, "NumberOfSchDayST"), c.single);
        // The boxes of a track open and close together, so one expected value covers them all.
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            EXPECT_EQ(p.field(member)->isEnabled(), c.multi) << member.toStdString();
        // The other kinds have no track mode: the single track set for kind 1 with Days is taken
        // back, although its box may still be open through the flag.
        if (c.kind != 2) {
            EXPECT_FALSE(p.SingleTrack());
            EXPECT_FALSE(p.MultiTrack());
        }
    }
}

TEST_F(BlockGrantPage, TheTrackChoiceOfTheHoursRow)
{
    auto& p = make<ctlATT_CS_BG_U_3>();
    gRecordType = 2;
    gbOptionDayYes = true;
    p.SetLEAType(period(3));
    tv::TrackChoice& t = *p.choice();
    QSignalSpy clicked(&p, &BlockGrantTrackPage::MultiTrackClicked);
    // Selecting by code raises no activated signal, so it is emitted by hand to stand for the
    // user's pick.
    auto pick = [&t](const QString& track) {
        const int index = t.cboTrack->findText(track);
        t.cboTrack->setCurrentIndex(index);
        emit t.cboTrack->activated(index);
        settle();
    };
    // True only if all of the track's boxes are open. EXPECT_FALSE on it therefore proves that at
    // least one is closed, not that all are.
    auto multiOpen = [&p] {
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            if (!p.field(member)->isEnabled())
                return false;
        return true;
    };

    // Multi track without a track: the list and the waiver open, the track's boxes wait.
    p.setMultiTrack(true);
    // The list has to open before the boxes, since a figure typed without a track would belong to
    // none.
    EXPECT_TRUE(t.cboTrack->isEnabled());
    EXPECT_TRUE(t.CHECKSBEAppWa->isEnabled());
    EXPECT_FALSE(multiOpen());
    pick(QStringLiteral("Track B"));
    EXPECT_TRUE(multiOpen());
    pick(QStringLiteral("Track B"));
    EXPECT_EQ(clicked.count(), 1) << "the shown track picked again does nothing";

    // A pick its handler refuses goes back, the host writing nothing back.
    const auto refuse = QObject::connect(&p, &BlockGrantTrackPage::MultiTrackClicked, &p, [] { gbTrackChangeRefused = true; });
    // The signal is still raised for the refused pick, which is why the count goes to 2. The
    // handler answers through the global flag, and the page then returns the list to Track B by
    // itself.
    pick(QStringLiteral("Track D"));
    QObject::disconnect(refuse);
    EXPECT_EQ(clicked.count(), 2);
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track B"));
    // The flag stays set until someone clears it, and would otherwise carry over into the steps
    // below.
    gbTrackChangeRefused = false;

    // Unknown values change nothing.
    p.setSBEAppWa(1);
    // Neither -1 nor "Track F" is a value the page offers, so the waiver stays 1 and the list
    // stays on Track B.
    p.setSBEAppWa(-1);
    p.setSelectedTrack(QStringLiteral("Track F"));
    EXPECT_EQ(p.SBEAppWa(), 1);
    EXPECT_EQ(p.SelectedTrack(), QStringLiteral("Track B"));

    // Single track empties the list's choice and clears the waiver.
    p.setSingleTrack(true);
    EXPECT_EQ(p.SelectedTrack(), QString());
    // Only the choice is emptied; the five tracks stay in the list for a later return to multi
    // track.
    EXPECT_EQ(t.cboTrack->count(), 5);
    EXPECT_EQ(p.SBEAppWa(), 0);
    EXPECT_FALSE(t.CHECKSBEAppWa->isEnabled());
    EXPECT_TRUE(enabled(p, "NumberOfSchDayST"));
}

// The exit stop raises OnReachEnd when it gets the focus, and the page holds that back unless the
// kind is 2 and a mode is chosen.
TEST_F(BlockGrantPage, TheTrackPagesEndStopTurnsThePageOnlyOnTheHoursRowWithATrackMode)
{
    enum Mode { NoMode, Single, Multi };
    const struct {
        int kind;
        Mode mode;
        int turns;
    } cases[] = {{2, Single, 1}, {2, Multi, 1}, {2, NoMode, 0}, {1, NoMode, 0}, {11, NoMode, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode);
        pages.clear();
        auto& p = make<ctlATT_CS_BG_U_3>();
        gRecordType = c.kind;
        // The mode is set after the kind, on a fresh page for each case, so no mode is left over
        // from the case before.
        if (c.mode == Single)
            p.setSingleTrack(true);
        else if (c.mode == Multi)
            p.setMultiTrack(true);
        QSignalSpy end(&p, &tv::EntryPage::OnReachEnd);
        // Puts the focus where Tab would arrive after the last control, without walking through
        // the page.
        p.exitSentinel()->setFocus();
        settle();
        EXPECT_EQ(end.count(), c.turns);
        // With no host to turn the page, the focus stays on the stop whether or not the signal was
        // raised.
        EXPECT_EQ(QApplication::focusWidget(), p.exitSentinel());
    }
}

// ---- page 4

TEST_F(BlockGrantPage, PageFourOpensForTheAdaKindsAndKeepsItsPlaceholders)
{
    // One page serves all the cases, because kind 0 can only be checked against the state that an
    // earlier kind left.
    auto& p = make<ctlAttCsBgU4>();
    const QStringList fields = p.columns();
    ASSERT_EQ(fields.size(), 10);
    // The order matters: 1 opens, 2 closes and 0 keeps it closed; 11 opens and 0 keeps it open; 3
    // closes again. Moving a row changes what the rows of kind 0 must expect.
    const struct {
        int kind;
        bool open;  // kind 0 leaves the state before (closed by kind 2)
    } cases[] = {{1, true}, {2, false}, {0, false}, {11, true}, {0, true}, {3, false}};
    for (const auto& c : cases) {
        gRecordType = c.kind;
        p.SetLEAType(period(1));
        for (const QString& column : fields)
            EXPECT_EQ(p.field(column)->isEnabled(), c.open) << c.kind << " " << column.toStdString();
        for (int i = 1; i <= 10; ++i) {
            // The tenth placeholder is named "unused110", so the number cannot simply be appended
            // for all ten.
            const QString name = i == 10 ? QStringLiteral("unused110") : QStringLiteral("unused%1").arg(i);
            QWidget* placeholder = p.findChild<QWidget*>(name);
            ASSERT_NE(placeholder, nullptr) << name.toStdString();
            EXPECT_FALSE(placeholder->isEnabled());
        }
    }

    // A fill and a save pass the placeholders by.
    tv::Recordset rs = tvtest::makeRecordset(fields + QStringList{QStringLiteral("unused1")});
    rs.addNew();
    for (const QString& column : fields)
        rs.setValue(column, 3.5);
    // The record gets a column named like a placeholder, holding 9. If the fill bound it, the box
    // would show 9.00 instead of 0.00; if the save did, the 9 would be overwritten.
    rs.setValue(QStringLiteral("unused1"), 9);
    tv::SetValuesFromRs(rs, p, false);
    EXPECT_EQ(p.value(QStringLiteral("ClassB10High")), 3.5);
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("unused1"))->property("text").toString(), QStringLiteral("0.00"));
    p.setValue(QStringLiteral("RES_ELEM_SP_ED_KINDER"), 4.25);
    // Writes the page back: the changed 4.25 must arrive while the 9 stays as it was.
    tv::SetValuesInRs(rs, p);
    EXPECT_EQ(rs.value(QStringLiteral("RES_ELEM_SP_ED_KINDER")).toDouble(), 4.25);
    EXPECT_EQ(rs.value(QStringLiteral("unused1")).toInt(), 9);
    EXPECT_EQ(p.findChild<QWidget*>(QStringLiteral("unused110"))->property("text").toString(), QStringLiteral("0.00"));
}

// ---- the placeholders

// The contrast of a box's text on its ground, as drawn: its darkest ink against the colour most of
// the box shows, by the luminance ratio of the two (1 for none, 21 for black on white).
double drawnContrast(QWidget& box)
{
    // A fixed 32-bit format makes equal colours equal numbers, so they can be counted as map keys.
    const QImage shot = box.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QMap<QRgb, int> counts;
    // Starts at white, so any darker pixel replaces it; a wholly white box ends with ink and
    // ground both white and a ratio of 1.
    QRgb darkest = qRgb(255, 255, 255);
    // The frame's edge aside: inside it, only the ground and the text.
    for (int y = 3; y < shot.height() - 3; ++y)
        for (int x = 3; x < shot.width() - 3; ++x) {
            const QRgb c = shot.pixel(x, y);
            ++counts[c];
            if (qGray(c) < qGray(darkest))
                darkest = c;
        }
    // Starts from the ink and moves to whichever colour covers more pixels, ending on the most
    // frequent one. Smoothed letter edges are spread over many shades and do not outnumber the
    // ground.
    QRgb ground = darkest;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > counts.value(ground))
            ground = it.key();
    // Each channel is turned from its stored value into linear light before weighting, because
    // stored values are not proportional to brightness. The weights add up to 1, so white gives 1
    // and black 0.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double a = luminance(darkest), b = luminance(ground);
    // The larger value goes on top, so the ratio is at least 1 whichever colour is lighter. Mid
    // grey (128, 128, 128) on white gives about 1.05 / 0.266, or 3.9, which would miss the limit
    // of 4.5 used below.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// Page 1's forty placeholders read as its disabled totals read: their "0.00" in the dark grey of
// a disabled box's figures on the same grey. The fault: a grey on grey that could not be read.
TEST_F(BlockGrantPage, PageOnesPlaceholdersReadAsADisabledBoxReads)
{
    auto& p = make<ctlATT_CS_BG_U_1>();
    // Makes the total show "0.00", the same text as the placeholders, so both drawings have the
    // same strokes and their contrasts can be compared.
    p.setValue(QStringLiteral("RES_ELEM_ADA_TOT"), 0.0);
    settle();
    QWidget* total = p.field(QStringLiteral("RES_ELEM_ADA_TOT"));
    ASSERT_NE(total, nullptr);
    // The reference must itself be disabled and show the expected text; otherwise the comparison
    // below would say nothing, so the test stops here.
    ASSERT_FALSE(total->isEnabled());
    ASSERT_EQ(total->property("text").toString(), QStringLiteral("0.00"));
    const double disabledBox = drawnContrast(*total);
    EXPECT_GE(disabledBox, 4.5);
    for (int line = 1; line <= 40; ++line) {
        // This page spells its placeholders with a capital U, and findChild() matches names by
        // exact case.
        auto* placeholder = p.findChild<tv::MaskNumBox*>(QStringLiteral("Unused%1").arg(line));
        ASSERT_NE(placeholder, nullptr) << line;
        EXPECT_FALSE(placeholder->isEnabled());
        EXPECT_EQ(placeholder->text(), QStringLiteral("0.00"));
        // The small tolerance leaves room for slight differences in how the text is drawn.
        EXPECT_NEAR(drawnContrast(*placeholder), disabledBox, 0.2) << "Unused" << line;
    }
}

// Closed controls are skipped by Tab, so each page is first put in a state that opens the boxes to
// be visited; the expected lists depend on that state as much as on the order.
TEST_F(BlockGrantPage, TabOrderOfPagesTwoToFour)
{
    auto& hours = make<ctlATT_CS_BG_U_2>();
    gRecordType = 2;
    hours.SetLEAType(period(1));
    // The answer Yes keeps the date box open, which makes it the first stop.
    hours.setOptionYes(true);
    EXPECT_EQ(tabs(hours), (QStringList{"Dater", "ELEM_SUMMERSCHL_GRADEK12_CORE", "ELEM_SUMMERSCHL_GRADE7TO12",
                                        "ELEM_SUMMERSCHL_RET_7TO9", "ELEM_SUMMERSCHL_RET_2TO6",
                                        "ELEM_SUMMERSCHL_VESK_2TO6", "HIGH_SUMMERSCHL_GRADEK12_CORE",
                                        "HIGH_SUMMERSCHL_GRADE7TO12", "HIGH_SUMMERSCHL_RET_7TO9", "OpDayYes", "Opt1",
                                        "end"}));

    // The kind is still 2 from the hours page above, so this page is set up for the hours row too.
    auto& track = make<ctlATT_CS_BG_U_3>();
    track.setMultiTrack(true);
    track.setSelectedTrack(QStringLiteral("Track A"));
    track.SetLEAType(period(3));
    // C-1 is closed while a track is shown.
    EXPECT_EQ(tabs(track), (QStringList{"cboTrack", "NumberOfSchDayMT", "KADA", "KClassADA",
                                        "G1to3ADA", "G1to3ClassADA", "G4to6ADA", "G4to6ClassADA", "G7to8ADA",
                                        "G7to8ClassADA", "G9to12ADA", "G9to12ClassADA", "end"}));

    auto& npl = make<ctlAttCsBgU4>();
    // Page 4 closes for kind 2, so the kind has to change before its boxes can be walked.
    gRecordType = 1;
    npl.SetLEAType(period(1));
    EXPECT_EQ(tabs(npl), (QStringList{"RES_ELEM_SP_ED_KINDER", "ClassB2Elem", "RES_ELEM_SP_ED_56836_1TO3", "ClassB4Elem",
                                      "RES_ELEM_SP_ED_56836_4TO6", "ClassB6Elem", "RES_ELEM_SP_ED_56836_7TO8", "ClassB8Elem",
                                      "RES_HIGH_SP_ED_56836_9TO12", "ClassB10High", "end"}));
}

// SetLEAType() is not called here, so the open and grey boxes are those the page is built with.
TEST_F(BlockGrantPage, TheElementaryAndHighPageFourKeepsItsDeclaredStates)
{
    auto& p = make<ctlAttCsBgEhs4>();
    // Twenty columns: the ten that Tab visits and the ten grey ones listed after them.
    EXPECT_EQ(p.columns().size(), 20);
    EXPECT_EQ(tabs(p), (QStringList{"ELEM_SP_ED_56836_KINDER", "ClassB2Elem", "ELEM_SP_ED_56836_1TO3", "ClassB4Elem",
                                    "ELEM_SP_ED_56836_4to6", "ClassB6Elem", "ELEM_SP_ED_56836_7to8", "ClassB8Elem",
                                    "HIGH_SP_ED_56836_9to12", "ClassB10High", "end"}));
    for (const char* grey : {"ELEM_SP_ED_56836_9to12", "ClassB10Elem", "HIGH_SP_ED_56836_KINDER", "ClassB2High",
                             "HIGH_SP_ED_56836_1TO3", "ClassB4High", "HIGH_SP_ED_56836_4to6", "ClassB6High",
                             "HIGH_SP_ED_56836_7to8", "ClassB8High"})
        EXPECT_FALSE(enabled(p, grey)) << grey;
    // The column is asked for as 4TO6 while the tab list above shows the box as 4to6, so this
    // lookup also has to ignore case.
    EXPECT_EQ(p.field(QStringLiteral("ELEM_SP_ED_56836_4TO6"))->toolTip(), QStringLiteral("Grades 4 - 6:"));
    EXPECT_EQ(p.field(QStringLiteral("HIGH_SP_ED_56836_4TO6"))->toolTip(), QStringLiteral("Grades 4 - 6::"));

    // Bound by name whatever the case: the box txtELEM_SP_ED_56836_4to6 and the column ..._4TO6.
    QStringList upper;
    // Gives the record upper-case names throughout, so columns such as ClassB2Elem differ in case
    // from their boxes as well.
    for (const QString& column : p.columns())
        upper << column.toUpper();
    tv::Recordset rs = tvtest::makeRecordset(upper);
    rs.addNew();
    rs.setValue(QStringLiteral("ELEM_SP_ED_56836_4TO6"), 6.5);
    rs.setValue(QStringLiteral("HIGH_SP_ED_56836_KINDER"), 12.5);
    QSignalSpy edits(&p, &tv::EntryPage::PropChanged);
    tv::SetValuesFromRs(rs, p, false);
    // findChild() compares exact case, unlike field(), so the box is asked for under its own
    // spelling.
    QWidget* box = p.findChild<QWidget*>(QStringLiteral("txtELEM_SP_ED_56836_4to6"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("6.50"));
    // A grey box shows a value like any other.
    EXPECT_EQ(p.fieldText(QStringLiteral("HIGH_SP_ED_56836_KINDER")), QStringLiteral("12.50"));
    // Filling the page from a record is not an edit, even though the boxes' texts changed.
    EXPECT_EQ(edits.count(), 0);
    // The way back: a value set under the upper-case name must reach the record's column through
    // the box spelt 4to6.
    p.setValue(QStringLiteral("ELEM_SP_ED_56836_4TO6"), 7.25);
    tv::SetValuesInRs(rs, p);
    EXPECT_EQ(rs.value(QStringLiteral("ELEM_SP_ED_56836_4TO6")).toDouble(), 7.25);
}
