/*
 * Drives the county office block grant attendance screen like a user, through clicks and
 * keystrokes, and checks what it shows, asks and stores. A fixture holds the test database, the
 * scripted prompts and one open form at a time. A typical test restores the sample rows, changes
 * them with SQL, calls open() for a period, acts on the pages, then compares the boxes, the
 * recorded prompts and the rows read back. Stored state has to be set before open(), and scripted
 * answers queued before the click that raises the question. The screen also works through
 * process-wide globals, so these are reset around each test. A second fixture runs track scenarios
 * from a shared template on this same screen.
 */
#include "screens/charter/AttCsRlTestSupport.h"

#include "core/modWinHelp.h"
#include "support/ScreenFixture.h"
#include "screens/county/ctlAttCsBgCoe_1.h"
#include "screens/county/ctlAttCsBgCoe_3.h"
#include "screens/county/frmAttCsBgCoe.h"
#include "platform/ComponentHost.h"
#include "printing/mPrintForm.h"
#include "screens/charter/frmCharterBlockGrantPrint.h"
#include "shell/LaunchTargets.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

using attcsrl::kMask;
using attcsrl::settle;

namespace {

// Track letters are the prefixes of the per-track columns: "A" + "NumberOfSchDayMT" gives
// ANumberOfSchDayMT. Joined with trackMembers() they name the track columns of a row.
const QStringList kLetters{"A", "B", "C", "D", "E"};
// Starts with a blank and leaves the period out, so it can be appended to a statement and key()
// can add the period. The four ids must agree with communityCharter(), putStatus() and the notes
// SQL; if they differ, the screen and the checks look at different rows.
const QString kKey = QStringLiteral(
    " WHERE FISCAL_YEAR = 2003 AND COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037");

// The county office's charter school, chosen in the main window's LEA grid.
clsGlobalParam communityCharter(int period)
{
    // Starts from the shared sample context and replaces what identifies this school and form. The
    // display texts matter too: the caption test expects them joined in the window title. Period 1
    // gives "P-1", period 3 gives "Annual".
    clsGlobalParam c = tvtest::sampleDistrictContext();
    c.DistrictID = 10577;
    c.SchoolId = 5730037;
    c.ReportPeriod = period;
    c.PeriodText = period == 3 ? QStringLiteral("Annual") : QStringLiteral("P-%1").arg(period);
    c.FormNo = 49;
    c.formname = QStringLiteral("AttCsBgCoe");
    c.FormDisplayName = QStringLiteral("Attendance Charter School Block Grant COE");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    return c;
}

class AttCsBgCoeScreen : public ::testing::Test {
public:
    tvtest::TestDatabase db;
    tvtest::PromptScope prompts;
    tvtest::GlobalContextGuard guard;
    tvtest::BuiltComponentsScope components;

    void SetUp() override
    {
        // These flags are globals and outlive a test, so a refused pick or a Yes left by one test
        // would otherwise be the starting state of the next.
        gPriorYearMode = false;
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    void TearDown() override
    {
        // The form goes first, while the database and the globals it was opened with are still in
        // place.
        m_form.reset();
        gPeriodSetting.clear();
        gPriorYearMode = false;
        if (m_target)
            tv::registerLaunchTarget(QStringLiteral("frmAttCoeBgADA"), *m_target);
    }

    frmAttCsBgCoe& open(int period)
    {
        // Destroys the earlier form before the new one is set up, so a reference returned by a
        // previous open() is dead from here on. page1(), tracks() and choice() look the pages up
        // anew and follow the current form.
        m_form.reset();
        // The period setting is text: "ANNUAL" for period 3, else the number, such as "2".
        gPeriodSetting = period == 3 ? QStringLiteral("ANNUAL") : QString::number(period);
        EXPECT_TRUE(ComponentStatus(2003, period));
        const clsGlobalParam context = communityCharter(period);
        // The global and the form start from the same context, so a later difference between
        // gGlobalParam and GParam comes from what the test did.
        gGlobalParam = context;
        m_form = std::make_unique<frmAttCsBgCoe>(context);
        m_form->show();
        m_form->activateWindow();
        // Keyboard focus needs an active window: without one QApplication::focusWidget() is null
        // and the focus checks after a refused save could not hold.
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
        settle();
        return *m_form;
    }
    frmAttCsBgCoe& form() { return *m_form; }
    // Valid only after open(), since the page belongs to the current form. The cast names the
    // concrete page class, which gives the tests its answers and buttons.
    ctlAttCsBgCoe_1& page1() { return *qobject_cast<ctlAttCsBgCoe_1*>(m_form->ctlATT_CS_RL_11); }
    ctlAttCsBgCoe_3& tracks() { return *qobject_cast<ctlAttCsBgCoe_3*>(m_form->ctlATT_CS_RL_33); }
    tv::TrackChoice& choice() { return *tracks().choice(); }

    // The sample's rows of the school back, for the next case of a table.
    void restoreSample()
    {
        // The first call copies the school's rows, later calls put that copy back. A test must
        // therefore call this before it changes AttCsBgCoe, or the changed rows become the sample.
        // The status, notes and allocation tables are not restored.
        if (!m_kept) {
            exec(QStringLiteral("CREATE TEMP TABLE kept AS SELECT * FROM AttCsBgCoe WHERE SCHOOL_ID = 5730037"));
            m_kept = true;
        }
        // The form is closed before its rows are replaced, so no screen stays open over data that
        // changed beneath it. References to it end here.
        m_form.reset();
        exec(QStringLiteral("DELETE FROM AttCsBgCoe WHERE SCHOOL_ID = 5730037"));
        exec(QStringLiteral("INSERT INTO AttCsBgCoe SELECT * FROM kept"));
        gbOptionDayYes = false;
        gbTrackChangeRefused = false;
    }
    // Values bind to the ? placeholders in order; an empty QVariant is stored as NULL.
    void exec(const QString& sql, const QVariantList& values = {}) { db.connection().execute(sql, values); }
    // Ends in a plain condition, so callers can append a further " AND ...", as status() does with
    // the form number.
    QString key(int period) const { return kKey + QStringLiteral(" AND PERIOD_ID = %1").arg(period); }
    // The assignments go into the SET list as written, so text values need their own quotes, as in
    // Dater = '2004-02-30'.
    void update(int period, const QString& assignments) { exec(QStringLiteral("UPDATE AttCsBgCoe SET ") + assignments + key(period)); }
    void removeRow(int period) { exec(QStringLiteral("DELETE FROM AttCsBgCoe") + key(period)); }
    // Reads the database afresh at each call, so a check sees what was stored and not what the
    // form still holds.
    tv::Recordset row(int period) { return db.connection().query(QStringLiteral("SELECT * FROM AttCsBgCoe") + key(period)); }
    int count(const QString& table, int period)
    {
        // Works for tables that carry the same five key columns, such as AttCsBgCoe and
        // AttCsBgCoeAda.
        return db.connection().query(QStringLiteral("SELECT COUNT(*) AS N FROM ") + table + key(period)).value("N").toInt();
    }
    tv::Recordset status(int period)
    {
        // The status table is keyed by form number as well; without it the rows of other forms for
        // the same school would match. With no row the recordset is at eof.
        return db.connection().query(QStringLiteral("SELECT * FROM LEA_FORMS_STATUS") + key(period) +
                                     QStringLiteral(" AND FORM_NO = 49"));
    }
    // A status row of form 49: records, errors, check date and modified date (NULL where empty).
    void putStatus(int period, const QVariant& records, const QVariant& errors, const QVariant& checked,
                   const QVariant& modified)
    {
        // Removes the old row first, so nothing of an earlier case survives in columns the insert
        // doesn't name, such as CERTIFICATE_NUMBER.
        exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS") + key(period) + QStringLiteral(" AND FORM_NO = 49"));
        exec(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                            "SCHOOL_ID, FORM_NO, NUM_RECORD, NUM_ERROR, NUM_WARNING, LAST_EDIT_CHECK_DATE, "
                            "LAST_MODIFIED_DATE, PY_FORMS_CORRECTED, PY_REASON_CODE) "
                            "VALUES (2003, ?, 57, 10577, 5730037, 49, ?, ?, 0, ?, ?, 'No', 0)"),
             {period, records, errors, checked, modified});
    }

    void show(tv::EntryPage& page) { attcsrl::showPage(*m_form, page); }
    void click(QAbstractButton* button) { attcsrl::clickOnItsPage(*m_form, button); }
    void pick(const QString& track) { attcsrl::pickTrack(*m_form, tracks(), track); }
    void type(tv::EntryPage& page, const QString& column, const QString& text)
    {
        // A wrong column name fails here, but ASSERT leaves only this helper: the calling test
        // goes on.
        QWidget* box = page.field(column);
        ASSERT_NE(box, nullptr) << column.toStdString();
        show(page);
        box->setFocus();
        // Ctrl+A selects the old text so that the typed text replaces it. The Tab then moves the
        // focus out of the box, as a user would, before the test looks at the result.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        settle();
    }
    // First year Yes with a start date typed as the box shows it.
    void answerYes(const QString& date)
    {
        // The answer is given before the date, and the date is set through setDater() rather than
        // by keystrokes.
        click(page1().Opt1);
        page1().setDater(date);
    }
    tvtest::ScriptedPrompts& answers() { return prompts.prompts(); }
    // Takes part of a prompt's text. Prompts pile up until asked is cleared, so tests clear it
    // before a step whose prompts they want to judge alone.
    bool wasAsked(const QString& part) { return answers().wasAsked(part); }

    // The allocation screen stands in as a launch target that runs `work` when opened.
    void allocationScreen(std::function<void()> work)
    {
        const tv::LaunchTarget previous = tv::registerLaunchTarget(
            QStringLiteral("frmAttCoeBgADA"), [this, work](const tv::LaunchContext&) {
                ++allocationOpened;
                work();
            });
        if (!m_target)
            m_target = previous;
    }
    // GoogleTest builds a new fixture object for each test, so the count starts at 0 each time.
    int allocationOpened = 0;

private:
    std::unique_ptr<frmAttCsBgCoe> m_form;
    // Empty means no target was replaced, and TearDown() leaves the registry alone.
    std::optional<tv::LaunchTarget> m_target;
    bool m_kept = false;
};

// ---- opening

TEST_F(AttCsBgCoeScreen, OpensWithItsAnswersAndTrackStateAndNoReminder)
{
    // One row per stored state: setup changes the restored sample, and the remaining fields say
    // what the opened screen must show.
    struct Case {
        const char* name;
        int period;
        std::function<void(AttCsBgCoeScreen&)> setup;
        bool ceaseYes;
        int firstYear;  // 1 Yes, 0 No, -1 unanswered
        bool multi;
        const char* track;
        double g78;  // page 3's G7to8ADA
        double singleDays;
    };
    // The expected first-year answer follows the stored date: a valid one gives Yes, NULL or
    // 2004-02-30 gives No, and no row at all leaves it unanswered. The cease answer is Yes in
    // Annual even with OptionDay stored as 0, and No in these P-1 and P-2 cases.
    const Case cases[] = {
        {"P-1 without a row", 1, [](AttCsBgCoeScreen&) {}, false, -1, false, "", 0, 0},
        {"P-2 without a row", 2, [](AttCsBgCoeScreen& t) { t.removeRow(2); }, false, -1, false, "", 0, 0},
        {"Annual without a row", 3, [](AttCsBgCoeScreen& t) { t.removeRow(3); }, true, -1, false, "", 0, 0},
        // The sample's Annual row: tracks A and C; its P-2 row: single track, no days under the answer No.
        {"Annual with OptionDay 0", 3, [](AttCsBgCoeScreen& t) { t.update(3, "OptionDay = 0"); }, true, 1, true,
         "Track A", 3.5, 0},
        {"valid start date", 2, [](AttCsBgCoeScreen&) {}, false, 1, false, "", 0, 0},
        {"blank start date", 2, [](AttCsBgCoeScreen& t) { t.update(2, "Dater = NULL"); }, false, 0, false, "", 0, 0},
        {"invalid start date", 2, [](AttCsBgCoeScreen& t) { t.update(2, "Dater = '2004-02-30'"); }, false, 0, false, "",
         0, 0},
        {"only E days, all zeros else", 2,
         [](AttCsBgCoeScreen& t) {
             // Builds one long SET list, "A... = 0, ..., E... = 0", over the five letters and the
             // track members.
             QStringList zeros;
             for (const QString& l : kLetters)
                 for (const QString& m : AttCsRlTrackPage::trackMembers())
                     zeros << l + m + QStringLiteral(" = 0");
             // The day counts come after the zeros because SQLite keeps the rightmost assignment
             // when a column is named twice. Days on track E alone make the row multi-track, yet
             // the screen opens on Track A, whose figures are 0.
             t.update(2, zeros.join(", ") + ", ENumberOfSchDayMT = 150, NumberOfSchDayST = 0");
         },
         false, 1, true, "Track A", 0, 0},
        {"all day counts Null", 3,
         [](AttCsBgCoeScreen& t) {
             // Only the day counts become NULL; the attendance figures stay. The row then opens as
             // not multi-track with G7to8ADA at 0, so the day counts decide and not the figures.
             QStringList nulls;
             for (const QString& l : kLetters)
                 nulls << l + QStringLiteral("NumberOfSchDayMT = NULL");
             t.update(3, nulls.join(", ") + ", NumberOfSchDayST = NULL");
         },
         true, 1, false, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the opening, so the reminder check at the end of the loop covers this
        // case alone.
        answers().asked.clear();
        restoreSample();
        // Runs between restoring and opening: earlier it would be overwritten, later the form
        // would already have loaded the row.
        c.setup(*this);
        frmAttCsBgCoe& f = open(c.period);
        EXPECT_EQ(page1().OptionDayYes(), c.ceaseYes);
        EXPECT_EQ(page1().OptionDayNo(), !c.ceaseYes);
        EXPECT_EQ(gbOptionDayYes, c.ceaseYes);
        EXPECT_EQ(page1().OptionYes(), c.firstYear == 1);
        EXPECT_EQ(page1().OptionNo(), c.firstYear == 0);
        // Without a Yes the date box must hold the bare mask, also where the row stores an invalid
        // date.
        if (c.firstYear != 1) {
            EXPECT_EQ(page1().Dater(), kMask);
        }
        EXPECT_EQ(tracks().MultiTrack(), c.multi);
        EXPECT_EQ(tracks().SelectedTrack(), QLatin1String(c.track));
        EXPECT_EQ(f.strCurrentTrack, QLatin1String(c.track));
        EXPECT_EQ(tracks().value(QStringLiteral("G7to8ADA")), c.g78);
        EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), c.singleDays);
        // Figures of a track must not linger when no track is on show.
        if (!c.multi) {
            for (const QString& m : AttCsRlTrackPage::trackMembers())
                EXPECT_EQ(tracks().value(m), 0.0) << m.toStdString();
        }
        // Filling the boxes and setting the answers at opening must count neither as an edit nor
        // as the user's own Yes.
        EXPECT_FALSE(f.bChanged);
        EXPECT_FALSE(wasAsked(QStringLiteral("days of operation must be reported")));
        // Each case on the sample as it was.
    }
}

// The fault: the screen took form 41's rule: on a saved row the notice came only after this
// screen's first save.
TEST_F(AttCsBgCoeScreen, TheUsersYesOnASavedRowIsToldFromTheOpeningOn)
{
    const QString notice = QStringLiteral("If you select Yes, days of operation must be reported.");
    struct Case {
        const char* name;
        int period;
        int told;  // notices after No then Yes
    } cases[] = {{"P-2, a saved row", 2, 1}, {"P-1, no row", 1, 1}, {"Annual", 3, 0}};
    // No followed by Yes makes the last click a real change whatever the opening showed: P-2 opens
    // on No, Annual on Yes. The notice is expected once in P-1 and P-2 and not at all in Annual.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreSample();
        answers().asked.clear();
        open(c.period);
        EXPECT_FALSE(wasAsked(notice)) << "the opening's own answer is not told";
        click(page1().OpDayNo);
        click(page1().OpDayYes);
        // Counts exact matches instead of asking wasAsked(), so a notice shown twice fails as
        // well.
        int told = 0;
        for (const auto& a : answers().asked)
            told += a.text == notice;
        EXPECT_EQ(told, c.told);
    }
}

// One form is taken through three states in turn: never saved, saved, and edited again. The steps
// depend on this order, since the gates differ only by that state.
TEST_F(AttCsBgCoeScreen, CaptionTabsHelpAllocationAndPrintGates)
{
    allocationScreen([] {
        // The allocation screen works on the context as it finds it.
        gGlobalParam.DistrictID = 72610;
        gGlobalParam.SchoolId = 5730029;
    });
    frmAttCsBgCoe& f = open(1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Attendance Charter School Block Grant COE \\ FY 2003-04 \\ P-1 \\ "
                                              "Tallyvane Sample \\ Tallyvane Sample County Office of Education \\ "
                                              "Tallyvane County Community Charter"));
    EXPECT_EQ(f.objectName(), QStringLiteral("frmAttCsBgCoe"));
    // page() counts from 0, while ShowPage() below counts from 1: page(2) and ShowPage(3) are both
    // the third page.
    EXPECT_EQ(f.page(0)->objectName(), QStringLiteral("ctlAttCsBgCoe_11"));
    EXPECT_EQ(f.page(2)->objectName(), QStringLiteral("ctlAttCsBgCoe_33"));
    ASSERT_NE(f.button(QStringLiteral("cmdADA")), nullptr);
    EXPECT_EQ(f.button(QStringLiteral("cmdADA"))->text(), QStringLiteral("&ADA Allocation"));

    // Help by the tab shown.
    tvtest::HelpCapture help;
    ASSERT_TRUE(help.ready());
    for (int tab = 1; tab <= 3; ++tab) {
        f.tabStrip()->ShowPage(tab);
        settle();
        f.mnuHelp_Help_Click();
    }
    // The list is compared as a whole, so the topics must come in tab order and exactly once each.
    const QList<QUrl> expected{tv::helpContextUrl(tv::kHelpFileMain, 39), tv::helpContextUrl(tv::kHelpFileMain, 41),
                               tv::helpContextUrl(tv::kHelpFileMain, 36)};
    EXPECT_EQ(help.opened, expected);

    // Before the first save: no allocation and nothing to print.
    click(f.button(QStringLiteral("cmdADA")));
    EXPECT_TRUE(wasAsked(QStringLiteral("Attendance Charter School Block Grant COE data must be saved before access to "
                                        "ADA allocation is allowed.")));
    EXPECT_EQ(allocationOpened, 0);
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("No records to print")));

    // Saved, the allocation opens; afterwards the context holds the grid row's district and school.
    click(page1().Opt2);
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("12.5"));
    // Recalculate also saves. It gets through because the first-year question is now answered No,
    // which needs no date, and the cease answer in P-1 is No, which needs no track or days.
    click(f.cmdRecalculate);
    EXPECT_FALSE(f.bChanged);
    EXPECT_EQ(row(1).value("KindergartenElementary").toDouble(), 12.5);
    answers().asked.clear();
    click(f.button(QStringLiteral("cmdADA")));
    EXPECT_EQ(allocationOpened, 1);
    EXPECT_EQ(gGlobalParam.DistrictID, 10577);
    EXPECT_EQ(gGlobalParam.SchoolId, 5730037);
    EXPECT_EQ(f.GParam.DistrictID, 10577);
    EXPECT_EQ(f.GParam.SchoolId, 5730037);

    // Unsaved entries refuse the print, though the form was saved.
    answers().asked.clear();
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("13"));
    f.mnuFile_Print_Click();
    EXPECT_TRUE(wasAsked(QStringLiteral("Current record not saved and cannot be printed")));
}

// The edit check saves first and then looks at the P-2 status row. Annual is held back by P-2
// errors, or by a P-2 row without a record count while tracks are in use.
TEST_F(AttCsBgCoeScreen, AnnualCheckDependsOnTheSecondPeriod)
{
    struct Case {
        const char* name;
        std::function<void(AttCsBgCoeScreen&)> p2;
        bool single;
        const char* message;  // empty: Validate ran
    };
    const QVariant none;
    // With 2 errors in P-2 the check is refused. With records NULL it is refused for multi track
    // but runs for single track. No P-2 status row at all holds nothing back.
    const Case cases[] = {
        {"no P-2 status row", [](AttCsBgCoeScreen& t) { t.exec("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 49"); },
         false, ""},
        {"clean P-2 row",
         [](AttCsBgCoeScreen& t) { t.putStatus(2, 1, 0, "2003-11-06T10:00:00", "2003-11-06T09:00:00"); }, false, ""},
        {"P-2 with 2 errors",
         [](AttCsBgCoeScreen& t) { t.putStatus(2, 1, 2, "2003-11-06T10:00:00", "2003-11-06T09:00:00"); }, false,
         "P-2 has not passed the edit check process.\r\nCannot process edit check(s) now."},
        {"P-2 without records, multi track",
         [](AttCsBgCoeScreen& t) { t.putStatus(2, QVariant(), 0, QVariant(), QVariant()); }, false,
         "Data not available for second period. No data should be reported in the tracks.\r\nCannot process edit "
         "check(s) now."},
        {"P-2 without records, single track",
         [](AttCsBgCoeScreen& t) { t.putStatus(2, QVariant(), 0, QVariant(), QVariant()); }, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreSample();
        // The restored sample doesn't cover the status table. Without this delete, dates left by
        // the previous case could pass for results of this one.
        exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 49 AND PERIOD_ID = 3"));
        c.p2(*this);
        answers().asked.clear();
        frmAttCsBgCoe& f = open(3);
        // The sample's Annual row must open as multi track, or the cases that differ only in the
        // track choice would test the same thing. A failure here ends the whole test, not just the
        // case.
        ASSERT_TRUE(tracks().MultiTrack());
        if (c.single) {
            // Switching to single track drops the track figures, so a day count has to be entered
            // before the save inside the edit check can succeed.
            click(choice().Option1);
            type(tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("175"));
        }
        click(f.cmdEditCheck);
        const tv::Recordset annual = status(3);
        // Saved in every case: the status row records the save.
        ASSERT_FALSE(annual.eof());
        EXPECT_FALSE(annual.value("LAST_MODIFIED_DATE").isNull());
        EXPECT_FALSE(f.bChanged);
        // The check date tells whether the check ran: it is set when nothing held it back and
        // stays NULL after a refusal, while the modified date is set either way.
        if (QString::fromLatin1(c.message).isEmpty()) {
            EXPECT_FALSE(annual.value("LAST_EDIT_CHECK_DATE").isNull());
            EXPECT_FALSE(wasAsked(QStringLiteral("Cannot process edit check(s) now.")));
        } else {
            EXPECT_TRUE(wasAsked(QLatin1String(c.message)));
            EXPECT_TRUE(annual.value("LAST_EDIT_CHECK_DATE").isNull());
        }
        if (c.single) {
            EXPECT_EQ(row(3).value("NumberOfSchDayST").toDouble(), 175.0);
        }
    }
}

TEST_F(AttCsBgCoeScreen, TrackChoiceLoadsClearsAndRefuses)
{
    restoreSample();
    // Gives track C one plain figure, one day count and one NULL, so that loading shows both the
    // prefix mapping (CG7to8ADA to G7to8ADA) and NULL shown as 0.
    update(3, "CG7to8ADA = 7.5, CNumberOfSchDayMT = 150, CKADA = NULL, CHECKSBEAppWa = 1");
    frmAttCsBgCoe& f = open(3);
    // Track C loads its columns (Null as 0) and the waiver.
    pick(QStringLiteral("Track C"));
    settle();
    EXPECT_EQ(tracks().value(QStringLiteral("G7to8ADA")), 7.5);
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 150.0);
    EXPECT_EQ(tracks().value(QStringLiteral("KADA")), 0.0);
    EXPECT_EQ(tracks().SBEAppWa(), 1);
    EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track C"));
    // Moving to another track by itself is no edit; if it were, the next pick would be refused.
    EXPECT_FALSE(f.bChanged);

    // A pick over figures typed for the track shown is refused, with a message that says how to
    // go on, and the list goes back.
    type(tracks(), QStringLiteral("G7to8ADA"), QStringLiteral("9"));
    ASSERT_TRUE(f.bChanged);
    answers().asked.clear();
    pick(QStringLiteral("Track B"));
    settle();
    // A refused pick leaves four things in step: the flag is set, while the list, the figure 9 and
    // strCurrentTrack all stay with Track C. If one moved alone, 9 could later be stored under the
    // wrong letter.
    EXPECT_TRUE(gbTrackChangeRefused);
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track C"));
    EXPECT_EQ(tracks().value(QStringLiteral("G7to8ADA")), 9.0);
    EXPECT_EQ(f.strCurrentTrack, QStringLiteral("Track C"));
    EXPECT_TRUE(answers().wasAsked(tv::TrackChoice::pickRefusal(QStringLiteral("Track C"), QStringLiteral("Track B"))));

    // Single track zeroes the eleven track fields and empties the list; multi track zeroes the
    // single-track days.
    click(choice().Option1);
    for (const QString& m : AttCsRlTrackPage::trackMembers())
        EXPECT_EQ(tracks().value(m), 0.0) << m.toStdString();
    EXPECT_TRUE(tracks().SelectedTrack().isEmpty());
    // A count other than 0 is needed here, or the zeroing by the multi-track choice could not be
    // seen.
    type(tracks(), AttCsRlTrackPage::singleTrackDays(), QStringLiteral("170"));
    click(choice().Option2);
    EXPECT_EQ(tracks().value(AttCsRlTrackPage::singleTrackDays()), 0.0);

    // A new screen loads nothing.
    restoreSample();
    removeRow(3);
    // restoreSample() has destroyed the form behind f, so only fresh may be used from here. With
    // no stored row a pick has nothing to load and strCurrentTrack stays empty.
    frmAttCsBgCoe& fresh = open(3);
    click(choice().Option2);
    pick(QStringLiteral("Track A"));
    settle();
    EXPECT_TRUE(fresh.strCurrentTrack.isEmpty());
    for (const QString& m : AttCsRlTrackPage::trackMembers())
        EXPECT_EQ(tracks().value(m), 0.0) << m.toStdString();
}

TEST_F(AttCsBgCoeScreen, DeleteTakesTheAllocationRowsNotesAndStatusInOneTransaction)
{
    // The form name in the note is the context's formname, which together with the ids ties the
    // note to this screen.
    const auto addNote = [this](int period) {
        exec(QStringLiteral("INSERT INTO VELK_FORM_NOTES (Fiscal_Year, Period_ID, County_ID, School_District_ID, "
                            "SCHOOL_ID, FOrm_Name, FORM_NOTE) VALUES (2003, %1, 57, 10577, 5730037, 'AttCsBgCoe', "
                            "'A note')")
                 .arg(period));
    };
    const auto notes = [this](int period) {
        return db.connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM VELK_FORM_NOTES WHERE SCHOOL_ID = 5730037 AND "
                                   "FOrm_Name = 'AttCsBgCoe' AND Period_ID = %1")
                        .arg(period))
            .toInt();
    };
    restoreSample();
    putStatus(3, 1, 0, "2003-11-06T10:00:00", "2003-11-06T09:00:00");
    addNote(3);
    // Precondition: without allocation rows the question would lack its second line, and the later
    // count of 0 would prove nothing.
    ASSERT_GT(count(QStringLiteral("AttCsBgCoeAda"), 3), 0);

    // A refused delete leaves both tables, the status row and the notes, and says so.
    exec(QStringLiteral("CREATE TRIGGER refuse_delete BEFORE DELETE ON AttCsBgCoe "
                        "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END"));
    // The trigger is created after restoreSample() and dropped before the next one, because
    // restoring deletes from the same table and would be aborted too.
    frmAttCsBgCoe& f = open(3);
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you really want to delete?\r\nThis will delete the ADA allocation.")));
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    // The abort hits the main table, yet the allocation rows, the note and the record count must
    // also survive. That holds only if the deletes succeed or fail together.
    EXPECT_EQ(count(QStringLiteral("AttCsBgCoe"), 3), 1);
    EXPECT_GT(count(QStringLiteral("AttCsBgCoeAda"), 3), 0);
    EXPECT_EQ(notes(3), 1);
    EXPECT_EQ(status(3).value("NUM_RECORD").toInt(), 1);
    EXPECT_TRUE(tracks().MultiTrack());

    // Delete with allocation rows: both tables, notes and status emptied; the answer by period.
    exec(QStringLiteral("DROP TRIGGER refuse_delete"));
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(f.cmdDelete);
    // The same steps without the trigger now have to empty everything the refused delete left
    // alone.
    EXPECT_EQ(count(QStringLiteral("AttCsBgCoe"), 3), 0);
    EXPECT_EQ(count(QStringLiteral("AttCsBgCoeAda"), 3), 0);
    EXPECT_EQ(notes(3), 0);
    EXPECT_TRUE(status(3).value("NUM_RECORD").isNull());
    EXPECT_TRUE(status(3).value("LAST_MODIFIED_DATE").isNull());
    // A delete resets the answers by period: cease is Yes again in Annual. The first-year answer
    // becomes No, unlike an opening without a row, which leaves it unanswered.
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_TRUE(page1().OptionNo());
    EXPECT_FALSE(f.bChanged);

    // In P-2 the answer goes back to No; without allocation rows the question has one line.
    restoreSample();
    // Takes away the P-2 allocation rows, so the question must come without the line about the
    // allocation.
    exec(QStringLiteral("DELETE FROM AttCsBgCoeAda WHERE PERIOD_ID = 2"));
    frmAttCsBgCoe& p2 = open(2);
    // P-2 opens on No. Clicking Yes first makes the return to No after the delete visible.
    click(page1().OpDayYes);
    answers().asked.clear();
    answers().queue(tv::PromptButton::Yes);
    click(p2.cmdDelete);
    EXPECT_FALSE(wasAsked(QStringLiteral("This will delete the ADA allocation.")));
    EXPECT_EQ(count(QStringLiteral("AttCsBgCoe"), 2), 0);
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(gbOptionDayYes);
}

TEST_F(AttCsBgCoeScreen, ALockedSaveAndARefusedCloseKeepEverything)
{
    restoreSample();
    putStatus(2, 1, 0, "2003-11-06T10:00:00", "2003-11-06T09:00:00");
    // Aborts updates only. restoreSample() works with delete and insert, and the status row lives
    // in another table, so neither is touched by it.
    exec(QStringLiteral("CREATE TRIGGER refuse_update BEFORE UPDATE ON AttCsBgCoe "
                        "BEGIN SELECT RAISE(ABORT, 'row locked by the state'); END"));
    frmAttCsBgCoe& f = open(2);
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("20"));
    click(f.cmdRecalculate);
    // After the failed save the box still holds 20, the row still 0 and the form still counts as
    // changed. The status row keeps its 09:00 time, so nothing claims a save took place.
    EXPECT_TRUE(wasAsked(QStringLiteral("row locked by the state")));
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(page1().value(QStringLiteral("KindergartenElementary")), 20.0);
    EXPECT_EQ(row(2).value("KindergartenElementary").toDouble(), 0.0);
    EXPECT_EQ(status(2).value("LAST_MODIFIED_DATE").toDateTime(), QDateTime(QDate(2003, 11, 6), QTime(9, 0)));

    // Closing: the save question; a failed save keeps the screen open.
    answers().asked.clear();
    // One answer is queued for one question. The Yes starts a save that the trigger aborts again,
    // and the close has to be called off.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    EXPECT_TRUE(wasAsked(QStringLiteral("Do you want to save the data?")));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.bChanged);

    // Without the lock the save at close goes through and the screen closes.
    exec(QStringLiteral("DROP TRIGGER refuse_update"));
    // The close asks afresh, so it needs a new answer; the first was used up.
    answers().queue(tv::PromptButton::Yes);
    f.close();
    settle();
    // The fixture owns the form, so f is still a live object after close() and can be asked
    // whether it is visible.
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(row(2).value("KindergartenElementary").toDouble(), 20.0);
}

// ---- saving and cancel

TEST_F(AttCsBgCoeScreen, SaveChecksInTheirOrder)
{
    // The text is compared as the screen shows it, the double blank included.
    const char* unanswered = "Please respond to the question  Is this Charter School in its First Year of Operation?";
    const char* range = "Date Range should be between July 1st and June 30th of the current fiscal year.";
    // Each case enters data on a screen without a stored row and names the expected refusal, if
    // there is one.
    struct Case {
        const char* name;
        int period;
        std::function<void(AttCsBgCoeScreen&)> enter;
        const char* message;  // empty: saved
        // Where a refusal puts the focus: on the box or answer it asks about.
        std::function<QWidget*(AttCsBgCoeScreen&)> focus = {};
    };
    // The widgets are looked up when called, not stored, because each case opens a new form and a
    // pointer kept from an earlier one would be dead.
    const auto dateBox = [](AttCsBgCoeScreen& t) -> QWidget* { return t.page1().dateBox(); };
    const auto firstYear = [](AttCsBgCoeScreen& t) -> QWidget* { return t.page1().Opt1; };
    const auto trackAnswer = [](AttCsBgCoeScreen& t) -> QWidget* { return t.choice().Option1; };
    // The date limits are inclusive: for fiscal year 2003, 07/01/2003 and 06/30/2004 are saved,
    // while 06/30/2003 and 07/01/2004, one day outside, are refused. A blank mask counts as out of
    // range. A date matters only under Yes: 13/01/2004 followed by No is saved.
    const Case cases[] = {
        {"first year unanswered", 1, [](AttCsBgCoeScreen&) {}, unanswered, firstYear},
        {"cease Yes, no track option", 1,
         [](AttCsBgCoeScreen& t) {
             t.click(t.page1().Opt2);
             t.click(t.page1().OpDayYes);
         },
         "Please select a track", trackAnswer},
        {"cease Yes, days 0 and 0", 1,
         [](AttCsBgCoeScreen& t) {
             t.click(t.page1().Opt2);
             t.click(t.page1().OpDayYes);
             t.click(t.choice().Option1);
         },
         "Days of Operation must be reported",
         [](AttCsBgCoeScreen& t) -> QWidget* { return t.tracks().field(QStringLiteral("NumberOfSchDayST")); }},
        {"first year Yes, blank mask", 1, [](AttCsBgCoeScreen& t) { t.click(t.page1().Opt1); }, range, dateBox},
        {"07/01/2003", 1, [](AttCsBgCoeScreen& t) { t.answerYes("07/01/2003"); }, ""},
        {"06/30/2004", 1, [](AttCsBgCoeScreen& t) { t.answerYes("06/30/2004"); }, ""},
        {"06/30/2003", 1, [](AttCsBgCoeScreen& t) { t.answerYes("06/30/2003"); }, range, dateBox},
        {"07/01/2004", 1, [](AttCsBgCoeScreen& t) { t.answerYes("07/01/2004"); }, range, dateBox},
        {"first year No after a bad date", 1,
         [](AttCsBgCoeScreen& t) {
             t.answerYes("13/01/2004");
             t.click(t.page1().Opt2);
         },
         ""},
        {"Annual without a track option", 3,
         [](AttCsBgCoeScreen& t) {
             t.click(t.page1().Opt2);
             t.click(t.choice().Option2);
             t.tracks().setMultiTrack(false);
         },
         "Please select a track", trackAnswer},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        restoreSample();
        // With the row gone the count afterwards is a direct answer: 1 means saved, 0 means
        // refused.
        removeRow(c.period);
        answers().asked.clear();
        frmAttCsBgCoe& f = open(c.period);
        c.enter(*this);
        // Gives each case an unsaved edit, even the one that enters nothing else. It also brings
        // page 1 to the front, so focus on a track field can only come from the refusal.
        type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("4"));
        // The handler is called directly, so no mouse click on the button moves the focus before
        // the refusal sets it.
        f.cmdRecalculate_Click();
        settle();
        const bool saved = QString::fromLatin1(c.message).isEmpty();
        EXPECT_EQ(count(QStringLiteral("AttCsBgCoe"), c.period), saved ? 1 : 0);
        EXPECT_EQ(f.bChanged, !saved);
        if (!saved) {
            EXPECT_TRUE(wasAsked(QLatin1String(c.message)));
            // focus is called only for refusals; the saved cases leave it empty, and calling an
            // empty std::function throws.
            EXPECT_EQ(QApplication::focusWidget(), c.focus(*this));
        }
    }
}

TEST_F(AttCsBgCoeScreen, CancelBringsBackTheStoredRowAnswersAndTracks)
{
    restoreSample();
    // The cease answer Yes opens the track page in P-2.
    update(2, "OptionDay = 1, CNumberOfSchDayMT = 150, CG7to8ADA = 2.5, AG7to8ADA = 1.5, ANumberOfSchDayMT = 140");
    frmAttCsBgCoe& f = open(2);
    // OptionDay 1 gives the answer Yes, and the days on A and C make the row multi-track. It opens
    // on Track A with 1.5, the values storedBack expects by default.
    ASSERT_TRUE(tracks().MultiTrack());
    ASSERT_TRUE(page1().OptionDayYes());
    // The answer and the track on show come back, with the track's stored values.
    const auto storedBack = [&](const char* after, const char* track = "Track A", double g78 = 1.5) {
        SCOPED_TRACE(after);
        // Cancel must rebuild the answers, the track choice, the figures and the flags together
        // from the stored row. A part left out would show old figures under a fresh answer.
        click(f.cmdCancel);
        EXPECT_TRUE(page1().OptionDayYes());
        EXPECT_TRUE(gbOptionDayYes);
        EXPECT_TRUE(page1().OptionYes());
        EXPECT_TRUE(tracks().MultiTrack());
        EXPECT_EQ(tracks().SelectedTrack(), QLatin1String(track));
        EXPECT_EQ(f.strCurrentTrack, QLatin1String(track));
        EXPECT_EQ(tracks().value(QStringLiteral("G7to8ADA")), g78);
        EXPECT_EQ(page1().value(QStringLiteral("KindergartenElementary")), 0.0);
        EXPECT_FALSE(f.bChanged);
        EXPECT_FALSE(gbTrackChangeRefused);
        // Checks the form's own copy of the row rather than a box: track C's 2.5 must be intact
        // there even while Track A is on show.
        EXPECT_EQ(f.rows().value(QStringLiteral("CG7to8ADA")).toDouble(), 2.5);
    };
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("9"));
    click(page1().OpDayNo);
    storedBack("edits and the answer No");

    // The Cancel before this cleared the changed flag, so the pick is accepted and loads track C.
    pick(QStringLiteral("Track C"));
    ASSERT_EQ(tracks().value(QStringLiteral("G7to8ADA")), 2.5);
    type(tracks(), QStringLiteral("G7to8ADA"), QStringLiteral("8"));
    // Cancel keeps the track on show: the 8 typed on Track C goes back to C's stored 2.5, not to
    // Track A.
    storedBack("a track switch and an edit", "Track C", 2.5);
    // Back to Track A, because the next storedBack call relies on its default expectations.
    pick(QStringLiteral("Track A"));

    // The answer No clears the track page only; Cancel brings the tracks back.
    click(page1().OpDayNo);
    EXPECT_FALSE(tracks().MultiTrack());
    EXPECT_EQ(tracks().value(QStringLiteral("G7to8ADA")), 0.0);
    storedBack("the answer No");
    // Clearing the page under No must not have reached the database either.
    EXPECT_EQ(row(2).value("CG7to8ADA").toDouble(), 2.5);
}

TEST_F(AttCsBgCoeScreen, CalculationTotalsCertificateAndTheAnnualCheck)
{
    restoreSample();
    // The Annual status row holds a count: a P-2 save makes its check results void.
    putStatus(3, 1, 1, "2003-11-20T10:00:00", "2003-11-20T09:00:00");
    frmAttCsBgCoe& f = open(2);
    // The thousands separator is accepted and dropped: "1,234.50" is stored as 1234.5. The next
    // entry shows that a negative figure is accepted too.
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("1,234.50"));
    type(page1(), QStringLiteral("Grades1to3High"), QStringLiteral("-2"));
    click(f.cmdRecalculate);
    ASSERT_FALSE(f.bChanged);
    const tv::Recordset stored = row(2);
    EXPECT_EQ(stored.value("KindergartenElementary").toDouble(), 1234.5);
    EXPECT_EQ(stored.value("Grades1to3High").toDouble(), -2.0);
    // A-41 Elementary adds the total lines: A-1, A-3 (Grades1to3High), A-5, A-7 (6.25 stored).
    EXPECT_DOUBLE_EQ(stored.value("ADATotalsElementary").toDouble(), 1234.5 - 2 + 6.25);
    // The sum is 1234.5 - 2 + 6.25 = 1238.75. It must also be on the page, so the screen takes the
    // calculated totals back after the save.
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("ADATotalsElementary")), 1234.5 - 2 + 6.25);
    EXPECT_FALSE(stored.value("CERT_KEY").isNull());
    // The certificate made by the save is found in three places: on the row, in the P-2 status row
    // and in the form's context.
    EXPECT_EQ(status(2).value("CERTIFICATE_NUMBER").toInt(), f.GParam.CertKey);
    // The Annual row had a record count of 1, so saving P-2 resets its error count from 1 to 0 and
    // its check date to NULL.
    EXPECT_EQ(status(3).value("NUM_ERROR").toInt(), 0);
    EXPECT_TRUE(status(3).value("LAST_EDIT_CHECK_DATE").isNull());

    // Without a count the Annual row's check stays.
    putStatus(3, QVariant(), 1, "2003-11-20T10:00:00", "2003-11-20T09:00:00");
    // A new edit gives the second save something to store. This time the Annual record count is
    // NULL, and the 1 error and the check date must stay.
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("3"));
    click(f.cmdRecalculate);
    EXPECT_EQ(status(3).value("NUM_ERROR").toInt(), 1);
    EXPECT_FALSE(status(3).value("LAST_EDIT_CHECK_DATE").isNull());
}

TEST_F(AttCsBgCoeScreen, AMissingCalculationSavesNothing)
{
    // The fault: a failed calculation was passed over: the row was saved uncalculated.
    restoreSample();
    // With the status rows gone, a row found at the end could only have come from the failed save.
    exec(QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 49"));
    frmAttCsBgCoe& f = open(2);
    // Points the component host to a folder without components, so the calculation cannot be
    // created. The form is already open, so it is the save that meets this.
    tv::ComponentHost::instance().setComponentsFolder(QDir::temp().filePath(QStringLiteral("no-components-here")));
    type(page1(), QStringLiteral("KindergartenElementary"), QStringLiteral("7"));
    click(f.cmdRecalculate);
    // Put back right after the click, because the host is a single instance that later tests
    // share.
    tv::ComponentHost::instance().setComponentsFolder(tvtest::builtComponentsFolder());
    EXPECT_TRUE(wasAsked(QStringLiteral("Cannot create calculation object")));
    EXPECT_EQ(row(2).value("KindergartenElementary").toDouble(), 0.0);
    EXPECT_TRUE(f.bChanged);
    EXPECT_EQ(page1().value(QStringLiteral("KindergartenElementary")), 7.0);
    // No status row says it was saved.
    EXPECT_TRUE(status(2).eof());
}

TEST_F(AttCsBgCoeScreen, TheStartDateIsStoredAsAnIsoDateAndShownAsTyped)
{
    restoreSample();
    removeRow(1);
    frmAttCsBgCoe& f = open(1);
    answerYes(QStringLiteral("09/02/2003"));
    click(f.cmdRecalculate);
    ASSERT_EQ(count(QStringLiteral("AttCsBgCoe"), 1), 1);
    // Only the start is compared, so a time part after the date would not matter. Month and day
    // are swapped into ISO order: 09/02/2003 becomes 2003-09-02.
    EXPECT_TRUE(row(1).value("Dater").toString().startsWith(QStringLiteral("2003-09-02")));
    // Reopened, the date shows as the box shows dates and answers the first-year question.
    frmAttCsBgCoe& again = open(1);
    // open() has destroyed the first form, so this date comes from the database and not from a box
    // that was never cleared.
    EXPECT_EQ(page1().Dater(), QStringLiteral("09/02/2003"));
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_FALSE(again.bChanged);
}

TEST_F(AttCsBgCoeScreen, PrintRunsFromTheScreenOnlyWhilePrinting)
{
    // Registers the print choice only when no hook is in place yet for this form, since an earlier
    // test in the same process may have done so.
    if (!tv::printing::formPrintHooks(QStringLiteral("ATTCSBGCOE")).beforeReport)
        frmCharterBlockGrantPrint::registerPrintChoice();
    restoreSample();
    putStatus(2, 1, 0, "2003-11-06T10:00:00", "2003-11-06T09:00:00");
    frmAttCsBgCoe& f = open(2);
    // Both start as false and are set only inside the dialog handler, so a dialog that never
    // appears fails the test.
    bool fromScreen = false;
    bool closeShown = false;
    // The handler runs while the dialog is up, the one moment when the print flag must be set.
    // Rejected then leaves the dialog without printing.
    answers().queueDialog([&](QDialog& dialog) {
        fromScreen = bPrintFromScreen;
        if (auto* choice = dynamic_cast<frmCharterBlockGrantPrint*>(&dialog))
            closeShown = !choice->cmdClose->isHidden();
        return int(QDialog::Rejected);
    });
    f.mnuFile_Print_Click();
    EXPECT_TRUE(fromScreen);
    EXPECT_TRUE(closeShown);
    // The flag has to be cleared after a cancelled print too, or a later print from elsewhere
    // would look as if it came from the screen.
    EXPECT_FALSE(bPrintFromScreen);
}

} // namespace

namespace {

// The template holds the click sequences; the overrides tell it how to store the starting rows for
// this table and how to read a result back.
class AttCsBgCoeTrackRoads : public attcsrl::TrackRoads<AttCsBgCoeScreen> {
public:
    void storeTwoTracks() override
    {
        // Gives tracks A and B different days and figures (150 and 1.5, 160 and 2.5), so a value
        // shown or stored tells which track it came from. The zeros stand first so that the values
        // after them win.
        restoreSample();
        QStringList zeros;
        for (const QString& l : kLetters)
            for (const QString& m : AttCsRlTrackPage::trackMembers())
                zeros << l + m + QStringLiteral(" = 0");
        update(3, zeros.join(", ") +
                      ", NumberOfSchDayST = 0, ANumberOfSchDayMT = 150, AKADA = 1.5, BNumberOfSchDayMT = 160, "
                      "BKADA = 2.5, CHECKSBEAppWa = 0");
    }
    // Reads the Annual row from the database; a NULL column comes back as 0.
    double storedAnnual(const char* column) override { return row(3).value(column).toDouble(); }
    void storeNoDays() override
    {
        // The row exists but has no days, neither on a track nor for single track. That differs
        // from a missing row, which would make the screen a new one.
        restoreSample();
        QStringList zeros;
        for (const QString& l : kLetters)
            for (const QString& m : AttCsRlTrackPage::trackMembers())
                zeros << l + m + QStringLiteral(" = 0");
        update(3, zeros.join(", ") + ", NumberOfSchDayST = 0");
    }
};

// Before: Single, Multi and a pick ended the program (a stack overflow between the page's pick
// handling and the host's write-back of the refused pick).
TEST_F(AttCsBgCoeTrackRoads, SingleThenMultiThenAPickShowsAndStoresThatTrack) { singleThenMultiThenAPick(); }

// Before: Cancel after Single left Multi chosen over an empty, grey list and zeros; a save was
// refused "Days of Operation must be reported" and nothing led on.
TEST_F(AttCsBgCoeTrackRoads, CancelAfterSingleTrackShowsTheStoredTracksOnTrackA) { cancelAfterSingleTrack(); }

// Before: the opening and each save's refill of a multi-track row left C-1 open, and days typed
// there were shown, never stored (the road's checks read C-1's state after each step).
TEST_F(AttCsBgCoeTrackRoads, ASingleTrackSaveThenMultiAndAPickStoresTheTrack) { aSingleTrackSaveThenMultiAndAPick(); }

TEST_F(AttCsBgCoeTrackRoads, APickRefusedOverEditsKeepsTheTrackItsFiguresBelongTo) { aPickRefusedOverEdits(); }

TEST_F(AttCsBgCoeTrackRoads, CancelOnARowWithoutDaysShowsNoTrack) { cancelOnARowWithoutDays(); }

// Before: Single Track, 170, Save, then -5, Save: no message, 170 kept and shown again.
TEST_F(AttCsBgCoeTrackRoads, ANegativeDayCountIsRefusedWithAMessage) { aNegativeDayCount(); }

// Takes the fixture itself, so the shared roads run against this screen's rows through the
// overrides above.
TEST_F(AttCsBgCoeTrackRoads, TheSharedRoadsEndAsAFreshOpeningShowsThem) { trackroads::takeEveryRoad(*this); }

} // namespace
