/*
 * Works the entry screen through its pages and buttons and compares what the pages show, what the
 * database holds and which prompts were asked. Many tests are tables of cases whose lambdas first
 * prepare the database and then act on the opened screen. That order matters, because the screen
 * keeps the row it read at opening and goes back to it on Cancel. The globals gbOptionDayYes and
 * gbTrackChangeRefused are shared with the screen and are checked beside its widgets. The class at
 * the end puts scenarios shared through a template on top of the same fixture.
 */
#include "AttCsRlTestSupport.h"

#include "core/modWinHelp.h"
#include "shell/EntryScreens.h"
#include "shell/ctlTabCombo.h"
#include "support/ScreenFixture.h"

#include <QFile>
#include <QTemporaryDir>

#include <QPushButton>
#include <QTabBar>
#include <functional>

using attcsrl::kMask;
using attcsrl::settle;

namespace {

// The letters are the prefixes of the track columns: letter and member joined give names such as
// AKADA or ENumberOfSchDayMT. "Track " followed by a letter is what the list shows.
const QStringList kLetters{"A", "B", "C", "D", "E"};

// Builds a SET list that gives every track column the same right-hand side, for example AKADA = 3
// for "3". There is no leading or trailing comma, so callers can join further assignments on
// either side.
QString trackColumns(const QString& assignment)
{
    QStringList parts;
    for (const QString& letter : kLetters)
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            parts << letter + member + QStringLiteral(" = ") + assignment;
    return parts.join(QStringLiteral(", "));
}

// These helpers reach the database directly and not through the screen, so a test can prepare a
// row before opening and afterwards see what was really stored, whatever the pages show.
class AttCsRlScreen : public attcsrl::ScreenTest {
public:
    // The result is put straight behind a SET list or a table name, so kRowKey has to bring the
    // WHERE and the blank in front of it. The period is the one part of the key that tests vary.
    QString key(int period) const
    {
        return QLatin1String(attcsrl::kRowKey) + QStringLiteral(" AND PERIOD_ID = %1").arg(period);
    }
    // Assignments are taken as SQL text. After removeRow() an update for the same period matches
    // nothing and creates no row, so a case uses one or the other.
    void update(int period, const QString& assignments)
    {
        exec(QStringLiteral("UPDATE ATT_CS_RL SET ") + assignments + key(period));
    }
    void removeRow(int period) { exec(QStringLiteral("DELETE FROM ATT_CS_RL") + key(period)); }
    // The status table holds a row per form, so its key also needs the form number. It is written
    // out here and does not use kRowKey.
    void updateStatus(int period, const QString& assignments)
    {
        exec(QStringLiteral("UPDATE LEA_FORMS_STATUS SET ") + assignments +
             QStringLiteral(" WHERE COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730029 AND "
                            "FORM_NO = 41 AND PERIOD_ID = %1")
                 .arg(period));
    }
    // This button is the save of the screen: it checks the entries, writes the row and brings its
    // totals up to date.
    void save() { click(form().cmdRecalculate); }
    // The edit check saves first, so the tests that use it also find a new modified date and a
    // counted row in the status.
    void check() { click(form().cmdEditCheck); }
    // A null column comes back as 0, and so does a value from a row that does not exist. Where
    // null and 0 must be told apart, a test has to look at the recordset itself.
    double stored(int period, const QString& column) { return row(period).value(column).toDouble(); }
};

// ---- loading

TEST_F(AttCsRlScreen, LoadsTheAnswersAndTheTrackPageFromTheRow)
{
    // The figures expected are those of the selected track, not of the whole row. The sample's
    // Annual row has 12.5 under track C, but the page opens on Track A, so kada is 0 there.
    struct Case {
        const char* name;
        int period;
        std::function<void(AttCsRlScreen&)> setup;
        bool ceaseYes;
        int firstYear;  // 1 Yes, 0 No, -1 neither
        bool multi;
        bool single;
        const char* track;
        int waiver;
        double singleDays;
        double kada;
    };
    // Some stored values are shown differently from how they are kept. In Annual the cease answer
    // is Yes even with OptionDay 0, and a stored waiver of 2 shows as 1. A P-2 row with 180
    // single-track days and the answer No shows the 180 but has neither track mode chosen.
    const Case cases[] = {
        {"no row in P-2", 2, [](AttCsRlScreen& t) { t.removeRow(2); }, false, -1, false, false, "", 0, 0, 0},
        {"no row in Annual", 3, [](AttCsRlScreen& t) { t.removeRow(3); }, true, -1, false, false, "", 0, 0, 0},
        // The sample's Annual row: OptionDay 0, days on track C only, waiver 1.
        {"OptionDay 0 in Annual, track C days only", 3, [](AttCsRlScreen&) {}, true, 0, true, false, "Track A", 1, 0, 0},
        {"valid start date", 2, [](AttCsRlScreen& t) { t.update(2, "Dater = '2003-08-25'"); }, false, 1, false, false,
         "", 0, 180, 0},
        {"no start date", 2, [](AttCsRlScreen& t) { t.update(2, "Dater = NULL"); }, false, 0, false, false,
         "", 0, 180, 0},
        {"waiver 2, track A values", 3,
         [](AttCsRlScreen& t) { t.update(3, "CHECKSBEAppWa = 2, AKADA = 4.5, ANumberOfSchDayMT = 170"); }, true, 0, true,
         false, "Track A", 1, 0, 4.5},
        {"single-track days 0 and no track", 2, [](AttCsRlScreen& t) { t.update(2, "NumberOfSchDayST = 0"); }, false, 0,
         false, false, "", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the school's rows of all periods, so no figure set by one case reaches the next.
        // The script puts back the P-2 and Annual rows, which are the two periods the cases open.
        exec(QStringLiteral("DELETE FROM ATT_CS_RL WHERE SCHOOL_ID = 5730029"));
        // Back to the sample's rows for each case.
        db.connection().executeScript(QStringLiteral(R"(
            INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay,
                ELEM_REGSCHL_KINDER, NumberOfSchDayST, CHECKSBEAppWa)
                VALUES (2003, 2, 57, 72610, 5730029, '', 0, 22.5, 180, 0);
            INSERT INTO ATT_CS_RL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, Dater, OptionDay,
                ELEM_REGSCHL_KINDER, NumberOfSchDayST, CHECKSBEAppWa, CKADA, CNumberOfSchDayMT)
                VALUES (2003, 3, 57, 72610, 5730029, '', 0, 23, 0, 1, 12.5, 175);)"));
        // Has to stand between the inserts and the opening: it changes the row just restored, and
        // the screen reads that row when it opens.
        c.setup(*this);
        frmATT_CS_RL& f = open(c.period);
        EXPECT_EQ(page1().OptionDayYes(), c.ceaseYes);
        EXPECT_EQ(page1().OptionDayNo(), !c.ceaseYes);
        EXPECT_EQ(gbOptionDayYes, c.ceaseYes);
        EXPECT_EQ(page1().OptionYes(), c.firstYear == 1);
        EXPECT_EQ(page1().OptionNo(), c.firstYear == 0);
        // With Yes the box holds the stored date, so the bare mask is expected just for No and for
        // an unanswered question.
        if (c.firstYear != 1) {
            EXPECT_EQ(page1().Dater(), kMask);
        }
        EXPECT_EQ(tracks().MultiTrack(), c.multi);
        EXPECT_EQ(tracks().SingleTrack(), c.single);
        EXPECT_EQ(tracks().SelectedTrack(), QLatin1String(c.track));
        EXPECT_EQ(tracks().SBEAppWa(), c.waiver);
        EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), c.singleDays);
        EXPECT_EQ(tracks().value(QStringLiteral("KADA")), c.kada);
        // Outside multi-track mode no track is selected, and the screen's own note of the current
        // track is not compared.
        if (c.multi) {
            EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track A"));
        }
        // Filling the pages sets the same widgets a user would, but must not count as an edit.
        // Otherwise an untouched screen would ask to save at closing.
        EXPECT_FALSE(f.bChanged);
        EXPECT_FALSE(gbTrackChangeRefused);
        // Opening asks nothing, not even in P-2 without a row.
        EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    }
}

TEST_F(AttCsRlScreen, TheOpenedTrackPageTakesInputByThePeriodAndTheLoadedCeaseAnswer)
{
    // The four flags are enabled states: the two mode buttons, the track list, the single-track
    // day box and the boxes of the chosen track. They vary independently, as the first case shows,
    // where the day box alone is open.
    struct Case {
        const char* name;
        int period;
        const char* row;  // columns set on the sample's row
        bool options, list, single, multi;
    };
    // Whatever the fill of the pages opened on the way, the page ends as the loaded answer says:
    // outside Annual a cease answer No leaves nothing to choose or type (the day box of a
    // single-track row stays open, as designed). A multi-track row opens with C-1 closed, as a
    // click on Multi Track leaves it; before, the Annual opening left C-1 open, and days typed
    // there were shown, never stored.
    const Case cases[] = {
        {"P-2, cease No, single-track days", 2, "NumberOfSchDayST = 180", false, false, true, false},
        {"P-2, cease No, track A days", 2, "NumberOfSchDayST = 0, ANumberOfSchDayMT = 100", false, false, false, false},
        {"P-2, cease Yes, track A days", 2, "OptionDay = 1, NumberOfSchDayST = 0, ANumberOfSchDayMT = 100", true, true,
         false, true},
        {"Annual, track C days", 3, "OptionDay = 0", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        // Columns that a case does not name keep the sample's values. The P-2 sample has 180
        // single-track days, so the cases about track A set NumberOfSchDayST to 0 as well.
        update(c.period, QLatin1String(c.row));
        open(c.period);
        EXPECT_EQ(choice().Option1->isEnabled(), c.options);
        EXPECT_EQ(choice().Option2->isEnabled(), c.options);
        EXPECT_EQ(choice().cboTrack->isEnabled(), c.list);
        EXPECT_EQ(tracks().isFieldEnabled(AttCsRlTrackPage::singleTrackDays()), c.single);
        EXPECT_EQ(tracks().isFieldEnabled(QStringLiteral("KADA")), c.multi);
        EXPECT_FALSE(form().bChanged);
    }
}

TEST_F(AttCsRlScreen, OpensWithTheSchoolInItsCaptionThreeTabsAndHelpByTab)
{
    frmATT_CS_RL& f = open(3);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("ATT_CS_RL \\ FY 2003-04 \\ Annual \\ Tallyvane Sample \\ Larkspur Hollow "
                                              "Elementary \\ Riverstone Academy Charter"));
    // frameGeometry() includes the window frame, so the outer size is what must be 740 by 520.
    EXPECT_EQ(f.frameGeometry().size(), QSize(740, 520));
    QStringList captions;
    // The tab bar counts from 0, whereas ShowPage() and CurrentIndex() of the strip count from 1.
    for (int i = 0; i < f.tabStrip()->tabCtl()->count(); ++i)
        captions << f.tabStrip()->tabCtl()->tabText(i);
    EXPECT_EQ(captions,
              (QStringList{"Elementary and High School", "Supplemental Instructional Hours", "Days of Operation"}));
    for (const char* name : {"cmdRecalculate", "cmdEditCheck", "cmdDelete", "cmdCancel", "cmdClose"})
        EXPECT_NE(f.button(QLatin1String(name)), nullptr) << name;

    // F1 opens the help topic of the tab shown.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    // The topics collect over the whole loop and are compared once, so a topic opened twice or in
    // another order fails as well as a wrong one.
    for (int tab = 1; tab <= 3; ++tab) {
        f.tabStrip()->ShowPage(tab);
        settle();
        QTest::keyClick(&f, Qt::Key_F1);
        settle();
    }
    EXPECT_EQ(help.opened, tvtest::HelpCapture::topics({72, 73, 74}));
}

TEST_F(AttCsRlScreen, TheGridOpensTheScreenUnderItsCatalogueName)
{
    EXPECT_TRUE(tv::hasEntryScreen(QStringLiteral("ATT_CS_RL")));
    bool shown = false;
    // Stands where the user would be: it notes whether the dialog has the expected class, then
    // returns Rejected so that the modal call can end. It writes to shown by reference, so that
    // variable has to live until openEntryScreen() returns.
    answers().queueDialog([&shown](QDialog& dialog) {
        shown = qobject_cast<frmATT_CS_RL*>(&dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    // The screen is not opened through the fixture's open() here, so the period setting and the
    // component status are set up by hand before the call.
    gPeriodSetting = QStringLiteral("2");
    ASSERT_TRUE(ComponentStatus(2003, 2));
    clsGlobalParam context = attcsrl::riverstone(2);
    EXPECT_TRUE(tv::openEntryScreen(QStringLiteral("ATT_CS_RL"), context));
    EXPECT_TRUE(shown);
}

// ---- the save's checks

TEST_F(AttCsRlScreen, SaveChecksRefuseWithTheirMessagesAndWriteNothing)
{
    const QString selectTrack = QStringLiteral("Please select a track");
    const QString noDays = QStringLiteral("Days of Operation must be reported");
    // The two blanks before "Is this" belong to the message, and the comparison is exact.
    const QString firstYear =
        QStringLiteral("Please respond to the question  Is this Charter School in its First Year of Operation?");
    const QString noP2 = QStringLiteral(
        "Data not available for second period. No data should be reported in the tracks.\r\nCannot Save Record(s) now.");
    const QString invalid = QStringLiteral("Invalid date provided");
    const QString range = QStringLiteral("Date Range should be between July 1st and June 30th of the current fiscal year.");
    // before runs while no screen is open, act on the opened one. An empty message marks a case in
    // which the save has to go through.
    struct Case {
        const char* name;
        int period;
        std::function<void(AttCsRlScreen&)> before;  // on the database
        std::function<void(AttCsRlScreen&)> act;     // on the open screen
        QString message;                             // empty: the save passes
    };
    const auto answerFirstYearNo = [](AttCsRlScreen& t) { t.click(t.page1().Opt2); };
    // Makes an action that answers Yes first and then types the digits as month, day and year; the
    // slashes come from the mask. The inner lambda keeps just the pointer, so the argument must
    // outlive it, as a string literal does.
    const auto startDate = [](const char* digits) {
        return [digits](AttCsRlScreen& t) {
            t.click(t.page1().Opt1);
            t.type(t.page1(), QStringLiteral("Dater"), QLatin1String(digits));
        };
    };
    // For fiscal year 2003 both ends of the date range are accepted: 07/01/2003 and 06/30/2004
    // pass, while 06/30/2003 and 07/01/2004 are refused. 02/30/2003 is no date at all and gets the
    // invalid message, not the one about the range. An empty date after Yes gets the range
    // message.
    const Case cases[] = {
        {"Annual without a track", 3, [](AttCsRlScreen& t) { t.removeRow(3); }, answerFirstYearNo, selectTrack},
        {"cease Yes without a track", 2, {}, [](AttCsRlScreen& t) { t.click(t.page1().OpDayYes); }, selectTrack},
        {"cease Yes without days", 2, {},
         [](AttCsRlScreen& t) {
             // The sample's P-2 row brings 180 single-track days, which would satisfy the check,
             // so the box is set to 0. The clicks come first because each opens the next control:
             // Yes the modes, single track its day box.
             t.click(t.page1().OpDayYes);
             t.click(t.choice().Option1);
             t.type(t.tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("0"));
         },
         noDays},
        {"first year unanswered", 2, [](AttCsRlScreen& t) { t.removeRow(2); },
         [](AttCsRlScreen& t) { t.type(t.page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("3")); },
         firstYear},
        {"Annual multi track without a P-2 status row", 3,
         [](AttCsRlScreen& t) {
             // Annual opens on track A, for which the sample has no days. The 100 keeps the
             // refusal about days out of this case, leaving the one about the second period.
             t.update(3, "ANumberOfSchDayMT = 100");
             t.exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 41 AND PERIOD_ID = 2"));
         },
         {}, noP2},
        {"Annual multi track with an uncounted P-2 status row", 3,
         [](AttCsRlScreen& t) {
             // Here the P-2 status row exists but counts no record, and the save must treat it
             // just as if the row were absent.
             t.update(3, "ANumberOfSchDayMT = 100");
             t.updateStatus(2, QStringLiteral("NUM_RECORD = NULL"));
         },
         {}, noP2},
        {"Annual multi track without days", 3, {}, {}, noDays},
        {"start date 07/01/2003", 2, {}, startDate("07012003"), {}},
        {"start date 06/30/2004", 2, {}, startDate("06302004"), {}},
        {"start date 06/30/2003", 2, {}, startDate("06302003"), range},
        {"start date 07/01/2004", 2, {}, startDate("07012004"), range},
        {"start date 02/30/2003", 2, {}, startDate("02302003"), invalid},
        {"no start date after Yes", 2, {}, [](AttCsRlScreen& t) { t.click(t.page1().Opt1); }, range},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        if (c.before)
            c.before(*this);
        // Taken after the case has prepared the database and before the screen opens, so any
        // difference found later comes from the screen.
        const tv::Recordset before = row(c.period);
        const tv::Recordset statusBefore = status(c.period);
        open(c.period);
        if (c.act)
            c.act(*this);
        // Answering the cease question Yes puts up a notice of its own. Clearing here leaves just
        // the save's messages for the size check.
        answers().asked.clear();
        save();
        if (c.message.isEmpty()) {
            EXPECT_FALSE(answers().wasAsked(QStringLiteral("Date"))) << answers().asked.value(0).text.toStdString();
            EXPECT_FALSE(form().bChanged);
            EXPECT_EQ(row(c.period).recordCount(), 1);
            continue;
        }
        // One message even if several entries are wrong: the save stops at its first refusal.
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, c.message);
        // Nothing written: the row and the status row are as they were, the entries still shown.
        const tv::Recordset after = row(c.period);
        EXPECT_EQ(after.recordCount(), before.recordCount());
        // When the case had removed the row there is no value to compare. The equal counts, 0 and
        // 0, already show that the refused save inserted none.
        if (before.recordCount() > 0) {
            EXPECT_EQ(after.value("OptionDay"), before.value("OptionDay"));
        }
        EXPECT_EQ(status(c.period).value("LAST_MODIFIED_DATE"), statusBefore.value("LAST_MODIFIED_DATE"));
        // After a refusal the save must stay available, so the user can correct the entry and try
        // again.
        EXPECT_TRUE(form().cmdRecalculate->isEnabled());
    }
}

TEST_F(AttCsRlScreen, AStartDateIsStoredAsADate)
{
    open(2);
    click(page1().Opt1);
    type(page1(), QStringLiteral("Dater"), QStringLiteral("08252003"));
    save();
    // Compared by its beginning, since a time part may follow the date. The way of the value is
    // 08252003 typed, 2003-08-25 stored and 08/25/2003 shown again.
    EXPECT_TRUE(row(2).value("Dater").toString().startsWith(QStringLiteral("2003-08-25")));
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
    EXPECT_TRUE(page1().OptionYes());
}

// ---- the track columns a save writes

TEST_F(AttCsRlScreen, TheSaveWritesTheTrackColumnsByTheTrackRules)
{
    struct Case {
        const char* name;
        int period;
        std::function<void(AttCsRlScreen&)> before;
        std::function<void(AttCsRlScreen&)> act;
        // Runs after the save and reads the database, so it judges what was written and not what
        // the page shows.
        std::function<void(AttCsRlScreen&)> expect;
        // The tracks the save deletes under the cease answer No, asked first; none: nothing asked.
        QStringList deletes = {};
    };
    // Every track holds 1 and track A has days, so the row opens as multi-track on track A.
    const auto allTracksOne = [](int period) {
        // The period is captured by copy, because the lambda is called long after the one that
        // made it has returned.
        return [period](AttCsRlScreen& t) { t.update(period, trackColumns("1") + ", CHECKSBEAppWa = 0"); };
    };
    const auto onTrackB = [](AttCsRlScreen& t) {
        if (t.choice().cboTrack->isEnabled()) {
            t.pick(QStringLiteral("Track B"));
        } else {
            // Outside Annual with the cease answer No the list takes no pick: the screen's own
            // write shows track B (its boxes open, as for a pick).
            t.tracks().setSelectedTrack(QStringLiteral("Track B"));
        }
        // A failed ASSERT inside a lambda leaves that lambda and not the test. The case would go
        // on and fail again in its later checks.
        ASSERT_EQ(t.tracks().SelectedTrack(), QStringLiteral("Track B"));
        t.type(t.tracks(), QStringLiteral("KADA"), QStringLiteral("7"));
    };
    // Reads period 2 only. With "B" and 7 it wants BKADA 7 and BNumberOfSchDayMT 1, since just the
    // first was typed over, and 0 in those two columns for A, C, D and E.
    const auto onlyTrack = [](const QString& kept, double keptKada) {
        return [kept, keptKada](AttCsRlScreen& t) {
            for (const QString& letter : kLetters) {
                const double expected = letter == kept ? 1 : 0;
                EXPECT_EQ(t.stored(2, letter + "NumberOfSchDayMT"), expected) << letter.toStdString();
                EXPECT_EQ(t.stored(2, letter + "KADA"), letter == kept ? keptKada : 0.0) << letter.toStdString();
            }
        };
    };
    // The table sets out which track columns survive a save. Single track zeroes all of them, P-2
    // multi track keeps the selected track alone, and Annual multi track keeps the other tracks
    // beside the one edited.
    const Case cases[] = {
        {"single-track days zero all 55 track columns", 2, allTracksOne(2),
         [](AttCsRlScreen& t) {
             // Outside Annual the track choice takes input only after the cease answer Yes.
             t.click(t.page1().OpDayYes);
             // The order follows the opening of the controls: the mode can be chosen once the
             // answer is Yes, and the day box takes the 175 once single track is chosen.
             t.click(t.choice().Option1);
             t.type(t.tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("175"));
         },
         [](AttCsRlScreen& t) {
             EXPECT_EQ(t.stored(2, "NumberOfSchDayST"), 175);
             const tv::Recordset r = t.row(2);
             for (const QString& letter : kLetters)
                 for (const QString& member : AttCsRlTrackPage::trackMembers())
                     EXPECT_EQ(r.value(letter + member).toDouble(), 0.0) << (letter + member).toStdString();
         }},
        {"P-2 multi track on Track B keeps only B", 2, allTracksOne(2), onTrackB, onlyTrack("B", 7),
         {QStringLiteral("Track A"), QStringLiteral("Track C"), QStringLiteral("Track D"), QStringLiteral("Track E")}},
        {"Annual multi track on Track B keeps A, C, D and E", 3, allTracksOne(3), onTrackB,
         [](AttCsRlScreen& t) {
             // All tracks started with 1 and 7 was typed on B, so 7 under B and 1 under the others
             // shows that the page was written to its own track and nowhere else.
             for (const QString& letter : kLetters)
                 EXPECT_EQ(t.stored(3, letter + "KADA"), letter == "B" ? 7.0 : 1.0) << letter.toStdString();
             EXPECT_EQ(t.stored(3, "ENumberOfSchDayMT"), 1);
         }},
        {"Nulls become 0", 3,
         [](AttCsRlScreen& t) { t.update(3, "DKADA = NULL, EG9to12ADA = NULL, ANumberOfSchDayMT = 100"); },
         [](AttCsRlScreen& t) { t.type(t.tracks(), QStringLiteral("KADA"), QStringLiteral("2")); },
         [](AttCsRlScreen& t) {
             const tv::Recordset r = t.row(3);
             EXPECT_FALSE(r.value("DKADA").isNull());
             EXPECT_EQ(r.value("DKADA").toDouble(), 0.0);
             EXPECT_EQ(r.value("EG9to12ADA").toDouble(), 0.0);
             EXPECT_EQ(r.value("AKADA").toDouble(), 2.0);
             EXPECT_EQ(r.value("CKADA").toDouble(), 12.5);
         }},
        {"waiver ticked gives 1", 3, [](AttCsRlScreen& t) { t.update(3, "CHECKSBEAppWa = 0, ANumberOfSchDayMT = 100"); },
         [](AttCsRlScreen& t) { t.click(t.choice().CHECKSBEAppWa); },
         [](AttCsRlScreen& t) { EXPECT_EQ(t.stored(3, "CHECKSBEAppWa"), 1); }},
        {"waiver cleared gives 0", 3, [](AttCsRlScreen& t) { t.update(3, "ANumberOfSchDayMT = 100"); },
         [](AttCsRlScreen& t) { t.click(t.choice().CHECKSBEAppWa); },
         [](AttCsRlScreen& t) { EXPECT_EQ(t.stored(3, "CHECKSBEAppWa"), 0); }},
        {"cease Yes gives OptionDay 1", 2, {},
         [](AttCsRlScreen& t) {
             t.click(t.page1().OpDayYes);
             t.click(t.choice().Option1);
             t.type(t.tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("90"));
         },
         [](AttCsRlScreen& t) {
             EXPECT_EQ(t.stored(2, "OptionDay"), 1);
             EXPECT_EQ(t.stored(2, "NumberOfSchDayST"), 90);
         }},
        {"cease No gives OptionDay 0", 2, [](AttCsRlScreen& t) { t.update(2, "OptionDay = 1"); },
         [](AttCsRlScreen& t) { t.click(t.page1().OpDayNo); },
         [](AttCsRlScreen& t) { EXPECT_EQ(t.stored(2, "OptionDay"), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        if (c.before)
            c.before(*this);
        open(c.period);
        c.act(*this);
        answers().asked.clear();
        // The reply is queued just where the question is expected, since an unused one would be
        // left to answer some later prompt. In the other cases the save must ask nothing.
        if (!c.deletes.isEmpty())
            answers().queue(tv::PromptButton::Yes);
        save();
        if (c.deletes.isEmpty())
            EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
        else
            EXPECT_TRUE(answers().wasAsked(charterdays::ceaseNoQuestion(c.deletes)))
                << answers().asked.value(0).text.toStdString();
        EXPECT_FALSE(form().bChanged);
        c.expect(*this);
    }
}

// ---- cancel, the cease answer No and the track pick

TEST_F(AttCsRlScreen, CancelRefillsFromTheHeldRowWithoutReadingTheDatabase)
{
    // Track D gets figures that differ from the sample's other tracks, so the page can be seen to
    // return to D and not to Track A, where an opening starts.
    update(3, "DKADA = 6.5, DNumberOfSchDayMT = 150, Dater = '2003-09-02'");
    frmATT_CS_RL& f = open(3);
    // The pick has to come before the typing, because a track cannot be changed while the screen
    // holds unsaved edits.
    pick(QStringLiteral("Track D"));
    EXPECT_EQ(tracks().value("KADA"), 6.5);
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("99"));
    type(tracks(), QStringLiteral("KADA"), QStringLiteral("8"));
    // A change in the database after loading is not what Cancel goes back to.
    update(3, "ELEM_REGSCHL_KINDER = 55");
    ASSERT_TRUE(f.bChanged);
    click(f.cmdCancel);
    EXPECT_FALSE(f.bChanged);
    // Three values compete here: 99 was typed, 55 is now in the database and 23 was read at
    // opening. Cancel has to give 23.
    EXPECT_EQ(page1().value("ELEM_REGSCHL_KINDER"), 23);
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_EQ(page1().Dater(), QStringLiteral("09/02/2003"));
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track D"));
    EXPECT_EQ(tracks().value("KADA"), 6.5);
    EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track D"));
    EXPECT_EQ(tracks().SBEAppWa(), 1);
}

// Cancel shows what the opening shows: the first-year question unanswered (so Save still asks
// it), no track mode, and the cease answer of the period (the Yes clicked stayed before, where a
// fresh opening shows No).
TEST_F(AttCsRlScreen, CancelWithoutARowClearsThePagesAndTheCeaseAnswer)
{
    removeRow(2);
    frmATT_CS_RL& f = open(2);
    // The steps move each answer and mode away from its opening state. Opt2 comes last and leaves
    // the first-year question on No, so that finding it unanswered afterwards is the work of
    // Cancel.
    click(page1().Opt1);
    type(page1(), QStringLiteral("Dater"), QStringLiteral("08012003"));
    click(page1().OpDayYes);
    click(choice().Option1);
    type(tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("120"));
    click(page1().Opt2);
    click(f.cmdCancel);
    // The question has two buttons and three states. Both being off means unanswered, which the
    // save refuses, whereas No would let it through.
    EXPECT_FALSE(page1().OptionYes());
    EXPECT_FALSE(page1().OptionNo());
    EXPECT_TRUE(page1().dateBox()->isEnabled());
    EXPECT_EQ(page1().Dater(), kMask);
    EXPECT_FALSE(tracks().SingleTrack());
    EXPECT_FALSE(tracks().MultiTrack());
    EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), 0);
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(gbOptionDayYes);
    EXPECT_FALSE(f.bChanged);
}

// The fault: Left on the answered cease question chose Yes at once and told its notice; the arrows
// move between the answers whether or not one is chosen, and Space chooses.
TEST_F(AttCsRlScreen, TheArrowsOnAnAnsweredQuestionOnlyMove)
{
    frmATT_CS_RL& f = open(2);
    ASSERT_TRUE(page1().OptionDayNo());
    f.activateWindow();
    // Focus and key events depend on an active window, and a window system may activate it late,
    // so the test waits here before it sets the focus.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    page1().OpDayNo->setFocus(Qt::TabFocusReason);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), page1().OpDayNo);
    answers().asked.clear();
    // Sends the key to whichever widget has the focus at that moment, so each press starts from
    // where the one before it ended.
    const auto press = [](Qt::Key k) {
        QTest::keyClick(QApplication::focusWidget(), k);
        settle();
    };
    press(Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), page1().OpDayYes);
    EXPECT_TRUE(page1().OptionDayNo());
    press(Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), page1().OpDayNo);
    // The question has two buttons, so Up from No leads to Yes just as Left did. The answer itself
    // must still be No.
    press(Qt::Key_Up);
    EXPECT_EQ(QApplication::focusWidget(), page1().OpDayYes);
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(f.bChanged);
    EXPECT_TRUE(answers().asked.isEmpty());
    // Space is the first key here that may choose, and so the first that may mark the screen as
    // changed.
    press(Qt::Key_Space);
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_TRUE(f.bChanged);
}

TEST_F(AttCsRlScreen, CeaseNoCopiesTheTrackPageIntoTheHeldRowAndEmptiesThePage)
{
    // The two rounds reach the answer Yes by different roads: one loads it from a stored OptionDay
    // of 1, the other has no row and clicks it.
    for (const bool withRow : {true, false}) {
        SCOPED_TRACE(withRow ? "with a row" : "without a row");
        renew();
        if (!withRow)
            removeRow(2);
        else
            update(2, "OptionDay = 1, " + trackColumns("3"));
        frmATT_CS_RL& f = open(2);
        if (withRow) {
            ASSERT_TRUE(tracks().MultiTrack());
            ASSERT_EQ(tracks().value("KADA"), 3);
        } else {
            // A new P-2 screen opens on No: the user answers Yes first.
            ASSERT_TRUE(page1().OptionDayNo());
            click(page1().OpDayYes);
            // Yes brings a notice, which is checked and then cleared. The empty list at the end
            // then shows that the click on No asked nothing.
            ASSERT_TRUE(answers().wasAsked(QStringLiteral("If you select Yes, days of operation must be reported.")));
            answers().asked.clear();
        }
        click(page1().OpDayNo);
        EXPECT_FALSE(gbOptionDayYes);
        for (const QString& member : AttCsRlTrackPage::trackMembers())
            EXPECT_EQ(tracks().value(member), 0) << member.toStdString();
        EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), 0);
        EXPECT_FALSE(tracks().SingleTrack());
        EXPECT_FALSE(tracks().MultiTrack());
        // Without a row the held recordset must stay empty: answering No is no reason to add a
        // record to it.
        EXPECT_EQ(f.rsRecord.recordCount(), withRow ? 1 : 0);
        if (withRow) {
            // P-2 keeps no track in the held row; the database keeps its row until a save.
            EXPECT_EQ(f.rsRecord.value("CKADA").toDouble(), 0.0);
            // The held row already has 0 under CKADA while the database still has the 3, so
            // closing without saving loses nothing.
            EXPECT_EQ(stored(2, "CKADA"), 3);
        }
        // The answer is the user's edit.
        EXPECT_TRUE(f.bChanged);
        EXPECT_TRUE(answers().asked.isEmpty());
    }
}

TEST_F(AttCsRlScreen, ATrackPickIsRefusedWhileChangedAndAllowedAfterSave)
{
    // B and D both have days but different KADA values, so it can be seen whose figures the page
    // shows after each pick.
    update(3, "DKADA = 6.5, DNumberOfSchDayMT = 150, BNumberOfSchDayMT = 120");
    frmATT_CS_RL& f = open(3);
    pick(QStringLiteral("Track B"));
    ASSERT_FALSE(f.bChanged) << "picking a track to look at it is no edit";
    type(tracks(), QStringLiteral("KADA"), QStringLiteral("4"));
    pick(QStringLiteral("Track D"));
    // The refused pick must leave list, figure and track together: still Track B with the 4 just
    // typed. If the list alone moved to D, the next save would put B's figure under D.
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_TRUE(gbTrackChangeRefused);
    EXPECT_EQ(tracks().value("KADA"), 4);
    save();
    EXPECT_FALSE(gbTrackChangeRefused);
    // Shows that the typed 4 went to the track it was typed for. After this save the pick of D is
    // allowed and brings D's stored 6.5.
    EXPECT_EQ(stored(3, "BKADA"), 4);
    pick(QStringLiteral("Track D"));
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track D"));
    EXPECT_EQ(tracks().value("KADA"), 6.5);
    EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track D"));
}

// ---- the commands: prior period, status rows

TEST_F(AttCsRlScreen, AnnualCheckSaveRunsTheEditCheckOnlyAfterACleanP2Check)
{
    const QString notPassed =
        QStringLiteral("P-2 has not passed the edit check process.\r\nCannot process edit check(s) now.");
    // p2Status is a SET list for the P-2 status row, checks says whether the Annual edit check is
    // expected to run.
    struct Case {
        const char* name;
        const char* p2Status;  // nullptr: no P-2 status row
        bool singleTrack;
        bool checks;
    };
    // A multi-track Annual check needs a P-2 status with no errors and a check that is not older
    // than the last change. Equal times pass, while 10:14:59 against a change at 10:15:00 is
    // refused, and so is a check date of null. With single track the state of P-2 does not matter.
    const Case cases[] = {
        // Without a P-2 status row a multi-track save is refused before the check (see the save checks).
        {"no P-2 status row, single track", nullptr, true, true},
        {"clean P-2 check", "NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE", false, true},
        {"one P-2 error", "NUM_ERROR = 1", false, false},
        {"P-2 checked a second before its change",
         "NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = '2003-11-13T10:14:59', LAST_MODIFIED_DATE = '2003-11-13T10:15:00'", false,
         false},
        {"P-2 never checked", "NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = NULL", false, false},
        {"uncounted P-2 row, single track", "NUM_RECORD = NULL", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        update(3, "ANumberOfSchDayMT = 100");
        if (c.p2Status)
            updateStatus(2, QLatin1String(c.p2Status));
        else
            exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 41 AND PERIOD_ID = 2"));
        frmATT_CS_RL& f = open(3);
        // The mode is chosen on the page and not in the stored row, so the rule has to follow what
        // the check's own save writes.
        if (c.singleTrack) {
            click(choice().Option1);
            type(tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("178"));
        }
        answers().asked.clear();
        check();
        const tv::Recordset annual = status(3);
        // The count is 1 in all cases, including those where the check is refused: the save before
        // it has already been carried out.
        EXPECT_EQ(annual.value("NUM_RECORD").toInt(), 1);
        if (c.checks) {
            EXPECT_FALSE(annual.value("LAST_EDIT_CHECK_DATE").isNull()) << answers().asked.value(0).text.toStdString();
            EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot process")));
        } else {
            // When the check is refused no check date may be written, because the status would
            // then claim a check that did not run.
            EXPECT_TRUE(answers().wasAsked(notPassed));
            EXPECT_TRUE(annual.value("LAST_EDIT_CHECK_DATE").isNull());
            EXPECT_EQ(annual.value("NUM_ERROR").toInt(), 0);
            // The save and the calculation stay.
            EXPECT_NE(annual.value("LAST_MODIFIED_DATE").toString(), QStringLiteral("2004-07-20T14:00:00"));
        }
        EXPECT_FALSE(f.bChanged);
    }
}

TEST_F(AttCsRlScreen, TheEditCheckIsToldWhetherTheSchoolRunsASingleTrack)
{
    // Annual with track A days; single track is chosen on the page (and needs no P-2 status row),
    // multi track needs a clean P-2 check.
    for (const bool single : {true, false}) {
        SCOPED_TRACE(single ? "single track" : "multi track");
        renew();
        // Made anew in each round and removed with its contents at the end of it, so the second
        // round cannot read the first one's recording.
        QTemporaryDir dir;
        const QString recording = dir.filePath(QStringLiteral("validation.txt"));
        // The variable names the file the recording component writes to, so it has to be set
        // before check() runs.
        qputenv("TV_RECORDING_FILE", recording.toLocal8Bit());
        // Exchanges the component configured for the Annual period, so that the call can be read
        // back from the file. It has to be done before the screen is opened and checked.
        exec(QStringLiteral("UPDATE ComponentConfiguration SET ComponentName = 'TvRecording' WHERE ComponentTypeID = 1 "
                            "AND Fiscal_Year = 2003 AND Period_ID = 3"));
        update(3, QStringLiteral("ANumberOfSchDayMT = 100"));
        if (single)
            exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 41 AND PERIOD_ID = 2"));
        else
            updateStatus(2, QStringLiteral("NUM_ERROR = 0, LAST_EDIT_CHECK_DATE = LAST_MODIFIED_DATE"));
        open(3);
        if (single) {
            click(choice().Option1);
            type(tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("178"));
        } else {
            type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("23"));
        }
        ASSERT_EQ(tracks().SingleTrack(), single);
        answers().asked.clear();
        check();
        // Removed before the file is read, because a failed ASSERT below ends the test at once and
        // would leave the variable to later tests.
        qunsetenv("TV_RECORDING_FILE");
        QFile file(recording);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << answers().asked.value(0).text.toStdString();
        const QString handed = QString::fromUtf8(file.readAll());
        // The line break is part of the text looked for, so the value has to end there and a
        // longer name with the same beginning would not match.
        EXPECT_TRUE(handed.contains(QStringLiteral("validation=ATT_CS_RL\n"))) << handed.toStdString();
        EXPECT_TRUE(handed.contains(single ? QStringLiteral("extra.SingleTrack=true\n")
                                           : QStringLiteral("extra.SingleTrack=false\n")))
            << handed.toStdString();
        EXPECT_FALSE(status(3).value("LAST_EDIT_CHECK_DATE").isNull());
    }
}

TEST_F(AttCsRlScreen, AP2SaveClearsTheCheckOfACountedAnnualStatusRow)
{
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "counted" : "not counted");
        renew();
        // Both variants start with 2 errors, 1 warning and a check date, and differ in NUM_RECORD
        // alone. A save in P-2 makes the Annual check out of date, so a counted row goes to 0, 0
        // and null. A row that counts no record keeps its 2, 1 and date.
        updateStatus(3, counted ? QStringLiteral("NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = '2004-07-21T09:00:00'")
                                : QStringLiteral("NUM_ERROR = 2, NUM_WARNING = 1, LAST_EDIT_CHECK_DATE = "
                                                 "'2004-07-21T09:00:00', NUM_RECORD = NULL"));
        open(2);
        type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("24"));
        save();
        const tv::Recordset annual = status(3);
        EXPECT_EQ(annual.value("NUM_ERROR").toInt(), counted ? 0 : 2);
        EXPECT_EQ(annual.value("NUM_WARNING").toInt(), counted ? 0 : 1);
        EXPECT_EQ(annual.value("LAST_EDIT_CHECK_DATE").isNull(), counted);
        // The 24 has replaced the sample's 22.5 and is the first term of the total below, which
        // comes to 165.5.
        EXPECT_EQ(stored(2, "ELEM_REGSCHL_KINDER"), 24);
        // The stand-in's totals: A-23 adds A-1, A-3, ... as its caption says.
        EXPECT_EQ(stored(2, "ELEM_ADA_TOT"), 24 + 61.25 + 48 + 30.75 + 1.5);
    }
}

// ---- mended

TEST_F(AttCsRlScreen, ARefusedWriteLeavesRowStatusRowsAndEntriesAsTheyWere)
{
    // The trigger refuses any update of the form's table, so the save fails in the database after
    // its own checks have passed.
    exec(QStringLiteral("CREATE TRIGGER refuse_att_cs_rl BEFORE UPDATE ON ATT_CS_RL "
                        "BEGIN SELECT RAISE(ABORT, 'form 41 is locked for review'); END"));
    const tv::Recordset before = row(2);
    // Both status rows are kept for comparison, because a P-2 save also changes the Annual one. A
    // failed save must leave neither of them altered.
    const tv::Recordset p2 = status(2);
    const tv::Recordset annual = status(3);
    frmATT_CS_RL& f = open(2);
    type(page1(), QStringLiteral("ELEM_REGSCHL_KINDER"), QStringLiteral("31"));
    save();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("form 41 is locked for review")));
    const tv::Recordset after = row(2);
    // Goes through the fields by position, so columns the test does not name are compared too, and
    // a failure prints the column's name.
    for (int i = 0; i < after.fieldCount(); ++i)
        EXPECT_EQ(after.value(i), before.value(i)) << after.fieldNames().value(i).toStdString();
    for (const char* column : {"NUM_RECORD", "NUM_ERROR", "LAST_MODIFIED_DATE", "LAST_EDIT_CHECK_DATE", "CERTIFICATE_NUMBER"}) {
        EXPECT_EQ(status(2).value(column), p2.value(column)) << column;
        EXPECT_EQ(status(3).value(column), annual.value(column)) << column;
    }
    // The typed 31 stays on the page and the screen stays changed, so the user can save again once
    // the table takes updates.
    EXPECT_EQ(page1().value("ELEM_REGSCHL_KINDER"), 31);
    EXPECT_TRUE(f.bChanged);
}

// A track mode that takes no figure off the page only shows it another way: nothing to save.
TEST_F(AttCsRlScreen, AnAnswerOrAWaiverTickAloneAsksToSaveAtClose)
{
    struct Case {
        const char* name;
        std::function<void(AttCsRlScreen&)> act;
        bool asks;
    };
    const Case cases[] = {
        {"waiver", [](AttCsRlScreen& t) { t.click(t.choice().CHECKSBEAppWa); }, true},
        {"track mode", [](AttCsRlScreen& t) { t.click(t.choice().Option1); }, false},
        {"first-year answer", [](AttCsRlScreen& t) { t.click(t.page1().Opt1); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database without renew(). The question at closing is answered No, so
        // nothing they do is written.
        frmATT_CS_RL& f = open(3);
        c.act(*this);
        answers().asked.clear();
        // Queued before close(), since the question comes up while the window is closing.
        answers().queue(tv::PromptButton::No);
        f.close();
        settle();
        EXPECT_EQ(answers().wasAsked(QStringLiteral("Do you want to save the data?")), c.asks);
    }
}

} // namespace

namespace {

TEST_F(AttCsRlScreen, TheFocusEntersTheTrackPageOnlyInAnnualWithARowAndATrackKind)
{
    struct Case {
        const char* name;
        int period;
        bool removeRow;
        bool enters;
    };
    // Each of the first two cases lacks one condition, the period or the row. The third has both,
    // and its stored track days give the page a track mode.
    const Case cases[] = {
        {"P-2 with a row", 2, false, false},
        {"Annual without a row", 3, true, false},
        {"Annual, multi-track row", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        if (c.removeRow)
            removeRow(c.period);
        frmATT_CS_RL& f = open(c.period);
        f.tabStrip()->ShowPage(3);
        settle();
        QWidget* focused = QApplication::focusWidget();
        // Being somewhere on the page is not enough: the focus must be in a txt box other than the
        // txtDUMMY ones, or in the track list. A mode button does not count. The null test comes
        // first because no widget may have the focus.
        const bool inside = focused && tracks().isAncestorOf(focused) &&
                            ((focused->objectName().startsWith("txt") && !focused->objectName().startsWith("txtDUMMY")) ||
                             focused == choice().cboTrack);
        EXPECT_EQ(inside, c.enters) << (focused ? focused->objectName().toStdString() : "none");
    }
}

// The fault: Tab from the list under Multi Track with no track picked left the page for page 1,
// past the waiver and the modes; it goes on in the page's order.
TEST_F(AttCsRlScreen, TabFromTheTrackListWithNoTrackGoesOnInThePage)
{
    // Without a row the Annual page opens with no mode and no track, so the click on Multi Track
    // below gives an open list with nothing picked.
    removeRow(3);
    frmATT_CS_RL& f = open(3);
    f.tabStrip()->ShowPage(3);
    settle();
    QTest::mouseClick(choice().Option2, Qt::LeftButton);
    settle();
    ASSERT_TRUE(choice().multiTrack());
    ASSERT_TRUE(choice().selectedTrack().isEmpty());
    ASSERT_TRUE(choice().cboTrack->isEnabled());
    choice().cboTrack->setFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(choice().cboTrack, Qt::Key_Tab);
    settle();
    // Leaving the page would show here as another tab number, before the exact widget is looked
    // at.
    EXPECT_EQ(f.tabStrip()->CurrentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), choice().CHECKSBEAppWa)
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    // With a track picked, its boxes follow the list.
    choice().cboTrack->setFocus(Qt::TabFocusReason);
    settle();
    // Down picks a track from the keyboard and leaves the focus on the list, so the next Tab
    // starts from the same place as the first one.
    QTest::keyClick(choice().cboTrack, Qt::Key_Down);
    settle();
    ASSERT_FALSE(choice().selectedTrack().isEmpty());
    QTest::keyClick(choice().cboTrack, Qt::Key_Tab);
    settle();
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    // Any number box of the track page will do here. The test does not fix which of them comes
    // first after the list.
    EXPECT_TRUE(tracks().isAncestorOf(focused) && qobject_cast<tv::MaskNumBox*>(focused)) << focused->objectName().toStdString();
}

// The refusal for days not reported leads to where they are typed. Under Multi Track with no
// track picked the track's day box is closed, so the focus stayed on the save: it goes to the list.
TEST_F(AttCsRlScreen, DaysNotReportedLeadToTheBoxOrTheListThatTakesThem)
{
    // The expected widget is given as a function, because the screen it belongs to is opened
    // afresh inside the loop, after the table has been built.
    struct Case {
        const char* name;
        std::function<void(AttCsRlScreen&)> choose;
        std::function<QWidget*(AttCsRlScreen&)> focused;
    };
    const Case cases[] = {
        {"single track", [](AttCsRlScreen& t) { t.click(t.choice().Option1); },
         [](AttCsRlScreen& t) { return t.tracks().field(AttCsRlTrackPage::singleTrackDays()); }},
        {"multi track, no track picked", [](AttCsRlScreen& t) { t.click(t.choice().Option2); },
         [](AttCsRlScreen& t) -> QWidget* { return t.choice().cboTrack; }},
        {"multi track, track B",
         [](AttCsRlScreen& t) {
             t.click(t.choice().Option2);
             t.pick(QStringLiteral("Track B"));
         },
         [](AttCsRlScreen& t) { return t.tracks().field(QStringLiteral("NumberOfSchDayMT")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renew();
        // With no stored row there are no days in any mode, so all three choices end in the same
        // refusal.
        removeRow(2);
        open(2);
        // In P-2 the modes take no click until the cease question is answered Yes, so this has to
        // come before the case's own choice.
        click(page1().OpDayYes);
        c.choose(*this);
        answers().asked.clear();
        save();
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_EQ(answers().asked.first().text, QStringLiteral("Days of Operation must be reported"));
        QWidget* expected = c.focused(*this);
        ASSERT_NE(expected, nullptr);
        // A disabled widget cannot take the focus. Checking this first tells a closed box apart
        // from a focus sent to the wrong place.
        EXPECT_TRUE(expected->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        EXPECT_EQ(row(2).recordCount(), 0);
    }
}

} // namespace

namespace {

// The scenarios come from the template, which is laid over this screen's fixture. What is supplied
// here is how Annual figures are stored and read in this form's table.
class AttCsRlTrackRoads : public attcsrl::TrackRoads<AttCsRlScreen> {
public:
    void storeTwoTracks() override
    {
        // The list names some columns of A and B twice, first with 0 and then with their figures.
        // SQLite uses the rightmost assignment of a repeated column, so the zeros have to stay in
        // front. The result is 150 days and 1.5 on A, 160 and 2.5 on B, and 0 on the other tracks.
        update(3, trackColumns(QStringLiteral("0")) +
                      QStringLiteral(", NumberOfSchDayST = 0, ANumberOfSchDayMT = 150, AKADA = 1.5, "
                                     "BNumberOfSchDayMT = 160, BKADA = 2.5, CHECKSBEAppWa = 0"));
    }
    // Always reads period 3, the one the two store methods write. A null counts as 0 here, as it
    // does in stored().
    double storedAnnual(const char* column) override { return stored(3, QLatin1String(column)); }
    // Clears both kinds of days, since days of either kind could give the opened page something to
    // show. The row itself stays, so this is not the same as having no row.
    void storeNoDays() override { update(3, trackColumns(QStringLiteral("0")) + QStringLiteral(", NumberOfSchDayST = 0")); }
};

// Before: Single, Multi and a pick ended the program (the host's write-back of the refused pick
// re-entered the page's pick handler without end), and the pick's figures were never loaded.
TEST_F(AttCsRlTrackRoads, SingleThenMultiThenAPickShowsAndStoresThatTrack) { singleThenMultiThenAPick(); }

// Before: Cancel after Single left Multi chosen over an empty, grey list and zeros, and every save
// was refused "Days of Operation must be reported".
TEST_F(AttCsRlTrackRoads, CancelAfterSingleTrackShowsTheStoredTracksOnTrackA) { cancelAfterSingleTrack(); }

TEST_F(AttCsRlTrackRoads, ASingleTrackSaveThenMultiAndAPickStoresTheTrack) { aSingleTrackSaveThenMultiAndAPick(); }

TEST_F(AttCsRlTrackRoads, APickRefusedOverEditsKeepsTheTrackItsFiguresBelongTo) { aPickRefusedOverEdits(); }

TEST_F(AttCsRlTrackRoads, CancelOnARowWithoutDaysShowsNoTrack) { cancelOnARowWithoutDays(); }

// Before: Single Track, 170, Save, then -5, Save: the save completed without a word, kept 170 and
// showed it again in the box.
TEST_F(AttCsRlTrackRoads, ANegativeDayCountIsRefusedWithAMessage) { aNegativeDayCount(); }

TEST_F(AttCsRlTrackRoads, TheSharedRoadsEndAsAFreshOpeningShowsThem) { trackroads::takeEveryRoad(*this); }

} // namespace
