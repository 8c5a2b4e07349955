#include "SciCsTestSupport.h"
#include "TrackRoadTable.h"

namespace {

using namespace sciCsTest;

// ---- the typed-date check

TEST(StartDateCheck, ReadsTheTypedPartsOnlyAndTakesBackItsOwnAnswer)
{
    struct Case {
        const char* typed;
        bool valid;
        const char* back;  // what the check gives back when valid
    };
    const Case cases[] = {
        {"__/__/____", true, "__/__/____"},  // untouched: not rewritten
        {"12/15/2003", true, "12/15/2003"},
        {"1_/5_/2003", true, "1/5/2003"},
        {"1/5/2003", true, "1/5/2003"},       // what the check gave back: still a date
        {"7_/1_/2003", true, "7/1/2003"},
        {"__/15/2003", false, ""},            // missing month
        {"12/__/2003", false, ""},            // missing day
        {"12/15/____", false, ""},            // missing year
        {"12/15/03__", false, ""},            // two-digit year
        {"13/01/2003", false, ""},
        {"02/30/2003", false, ""},
        {"", false, ""},
        {"ab/cd/efgh", false, ""},
        {"2/30/2003", false, ""},
    };
    for (const Case& c : cases) {
        QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(tv::IsValidDaterText(text), c.valid) << c.typed;
        if (c.valid)
            EXPECT_EQ(text, QString::fromLatin1(c.back)) << c.typed;
        else
            EXPECT_EQ(text, QString::fromLatin1(c.typed)) << c.typed;
    }
}

// ---- loading

TEST_F(SciCsTest, LoadsAnswersDateAndLowestTrack)
{
    // The community charter, P-2: a start date, OptionDay 1 (its tracks need it), tracks A to C,
    // the waiver.
    open(2);
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_EQ(page1().Dater(), QStringLiteral("09/02/2003"));
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_TRUE(tracks().MultiTrack());
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 163);
    EXPECT_EQ(tracks().SBEAppWa(), 1);
    EXPECT_FALSE(form().bChanged);  // the screen opens unchanged
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("CountySchoolTuitionFundHigh")), 30.25);

    // OptionDay 1 and a start date that is no date.
    exec(QStringLiteral("UPDATE SciCs SET OptionDay = 1, Dater = 'soon' WHERE SCHOOL_ID = 5730037"));
    open(2);
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_TRUE(page1().OptionNo());
    EXPECT_FALSE(page1().dateBox()->isEnabled());
    EXPECT_FALSE(form().bChanged);

    // A school without a row: no answer to the first-year question, the date box open (before:
    // greyed until Yes or No was chosen), the cease answer No.
    open(2, 72630, 5730099);
    EXPECT_FALSE(page1().OptionYes());
    EXPECT_FALSE(page1().OptionNo());
    EXPECT_TRUE(page1().dateBox()->isEnabled());
    typeDate(QStringLiteral("08252003"));
    EXPECT_EQ(page1().Dater(), QStringLiteral("08/25/2003"));
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(tracks().SingleTrack() || tracks().MultiTrack());

    // Annual: the cease answer is Yes and locked.
    open(3);
    EXPECT_TRUE(page1().OptionDayYes());
    EXPECT_TRUE(gbOptionDayYes);
    EXPECT_FALSE(page1().OpDayNo->isEnabled());
}

// The single-track row showed the program values it held, and a row numbered outside 0 to 5 was
// not shown at all.
TEST_F(SciCsTest, TrackPageShowsTheFirstStoredRowAsItsNumberSays)
{
    const QString school = QStringLiteral("FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_ID = 5730037");
    exec(QStringLiteral("UPDATE SciCsTrack SET TrackNumber = 0, NumberOfSchDayST = 180, NumberOfSchDayMT = 7, "
                        "CtySchlTutFund = 150 WHERE TrackNumber = 1 AND ") + school);
    open(2);
    EXPECT_TRUE(tracks().SingleTrack());
    EXPECT_FALSE(tracks().MultiTrack());
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayST")), 180);
    EXPECT_EQ(tracks().value(QStringLiteral("CtySchlTutFund")), 0) << "a single-track row shows no program values";
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 0);
    EXPECT_FALSE(prompts->wasAsked(QStringLiteral("track number")));

    // Only a row of track number 6: shown as a track row, and named, since the list has no such track.
    exec(QStringLiteral("DELETE FROM SciCsTrack WHERE TrackNumber <> 2 AND ") + school);
    exec(QStringLiteral("UPDATE SciCsTrack SET TrackNumber = 6 WHERE ") + school);
    open(2);
    EXPECT_TRUE(tracks().MultiTrack());
    EXPECT_EQ(tracks().SelectedTrack(), QString());
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 164);
    EXPECT_EQ(tracks().value(QStringLiteral("ClassCtySchlTutFund")), 151);
    EXPECT_TRUE(prompts->wasAsked(QStringLiteral(
        "The days of operation shown are stored under track number 6, which is none of Track A to Track E.")));
    EXPECT_FALSE(form().bChanged);
}

// ---- the checks of a save

TEST_F(SciCsTest, SaveChecksInOrder)
{
    struct Case {
        const char* name;
        int period;
        std::function<void(SciCsTest&)> arrange;
        const char* message;  // nullptr: saved
    };
    const Case cases[] = {
        {"Annual without a track comes first", 3,
         [](SciCsTest& t) { t.page1().setOptionYes(false); t.page1().setOptionNo(false); },
         "Please select a track"},
        {"cease Yes without a track", 2,
         [](SciCsTest& t) {
             t.click(t.page1().OpDayYes);
             t.tracks().setMultiTrack(false);
         },
         "Please select a track"},
        {"both day counts 0", 2,
         [](SciCsTest& t) {
             t.click(t.page1().OpDayYes);
             t.tracks().chooseSingle();
             t.tracks().setValue(QStringLiteral("NumberOfSchDayST"), 0);
         },
         "Days of Operation must be reported"},
        {"first year unanswered", 2,
         [](SciCsTest& t) { t.page1().setOptionYes(false); },
         "Please respond to the question  Is this Charter School in its First Year of Operation?"},
        {"an empty date gets the range message", 2,
         [](SciCsTest& t) { t.page1().setDater(kMask); },
         "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"invalid date", 2, [](SciCsTest& t) { t.typeDate(QStringLiteral("13012003")); }, "Invalid date provided"},
        {"06/30 of the year", 2, [](SciCsTest& t) { t.typeDate(QStringLiteral("06302003")); },
         "Date Range should be between July 1st and June 30th of the current fiscal year."},
        {"07/01 of the year", 2, [](SciCsTest& t) { t.typeDate(QStringLiteral("07012003")); }, nullptr},
        {"06/30 of the next year", 2, [](SciCsTest& t) { t.typeDate(QStringLiteral("06302004")); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TestDatabase fresh;
        open(c.period);
        c.arrange(*this);
        answers().asked.clear();
        form().cmdRecalculate_Click();
        settle();
        if (c.message) {
            ASSERT_FALSE(answers().asked.isEmpty());
            EXPECT_EQ(answers().asked.first().text, QString::fromLatin1(c.message));
            EXPECT_FALSE(form().bSaved);
        } else {
            EXPECT_TRUE(form().bSaved);
            EXPECT_FALSE(form().bChanged);
            // Stored as a date.
            const QString stored = fresh.connection()
                                       .query(QStringLiteral("SELECT Dater FROM SciCs WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2"))
                                       .value(QStringLiteral("Dater"))
                                       .toString();
            EXPECT_TRUE(QDate::fromString(stored.left(10), Qt::ISODate).isValid()) << stored.toStdString();
        }
        m_form.reset();
    }
}

// ---- what a save keeps of the track rows

TEST_F(SciCsTest, TrackRulesOfASave)
{
    struct Case {
        const char* name;
        const char* before;  // track rows before, "0 1" etc.
        std::function<void(SciCsTest&)> arrange;
        QList<int> after;
        int optionDay;
        int waiver;  // CHECKSBEAppWa after; -1: not checked
    };
    const Case cases[] = {
        {"single over rows 2 and 4 leaves 0", "2 4",
         [](SciCsTest& t) {
             t.click(t.page1().OpDayYes);
             t.tracks().chooseSingle();
             t.type(t.tracks(), QStringLiteral("NumberOfSchDayST"), QStringLiteral("180"));
         },
         // A single-track row keeps no waiver (a fresh opening could not show one).
         {0}, 1, 0},
        {"Track C over 0 and 1 leaves 1 and 3 with the waiver", "0 1",
         [](SciCsTest& t) {
             t.click(t.page1().OpDayYes);
             t.tracks().chooseMulti();
             // The list's text as the page shows it (a pick now would be refused: changed).
             t.tracks().setSelectedTrack(QStringLiteral("Track C"));
             t.tracks().tickWaiver(0);
             t.type(t.tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("170"));
         },
         {1, 3}, 1, 0},
        {"answer No leaves none", "0 1 2",
         [](SciCsTest& t) {
             t.click(t.page1().OpDayNo);
             t.type(t.page1(), QStringLiteral("OpportunitySchoolsHigh"), QStringLiteral("2"));
             // Asked before the stored tracks go.
             t.answers().queue(tv::PromptButton::Yes);
         },
         {}, 0, -1},
        {"multi without a chosen track stores no day values", "2",
         [](SciCsTest& t) {
             t.click(t.page1().OpDayYes);
             t.tracks().setSelectedTrack(QString());
             t.type(t.tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("150"));
         },
         {2}, 1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TestDatabase fresh;
        fresh.connection().execute(QStringLiteral("DELETE FROM SciCsTrack WHERE SCHOOL_ID = 5730037"));
        for (const QString& n : QString::fromLatin1(c.before).split(QLatin1Char(' ')))
            fresh.connection().execute(
                QStringLiteral("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                               "TrackNumber, NumberOfSchDayMT) VALUES (2003, 2, 57, 10577, 5730037, %1, 160)")
                    .arg(n));
        open(2);
        c.arrange(*this);
        form().cmdRecalculate_Click();
        settle();
        EXPECT_TRUE(form().bSaved);
        QList<int> numbers;
        tv::Recordset rs = fresh.connection().query(QStringLiteral(
            "SELECT TrackNumber, NumberOfSchDayST, NumberOfSchDayMT, CERT_KEY FROM SciCsTrack WHERE SCHOOL_ID = 5730037 "
            "AND PERIOD_ID = 2 ORDER BY TrackNumber"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            numbers << rs.value(QStringLiteral("TrackNumber")).toInt();
            EXPECT_FALSE(rs.value(QStringLiteral("CERT_KEY")).isNull());
            if (QString::fromLatin1(c.name).startsWith(QLatin1String("multi without"))) {
                EXPECT_EQ(rs.value(QStringLiteral("NumberOfSchDayMT")).toInt(), 160);  // untouched
            }
        }
        EXPECT_EQ(numbers, c.after);
        tv::Recordset saved = fresh.connection().query(
            QStringLiteral("SELECT OptionDay, CHECKSBEAppWa, CERT_KEY FROM SciCs WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2"));
        EXPECT_EQ(saved.value(QStringLiteral("OptionDay")).toInt(), c.optionDay);
        if (c.waiver >= 0) {
            EXPECT_EQ(saved.value(QStringLiteral("CHECKSBEAppWa")).toInt(), c.waiver);
        }
        EXPECT_FALSE(saved.value(QStringLiteral("CERT_KEY")).isNull());
        tv::Recordset st = fresh.connection().query(QStringLiteral(
            "SELECT CERTIFICATE_NUMBER FROM LEA_FORMS_STATUS WHERE FORM_NO = 55 AND SCHOOL_ID = 5730037 AND PERIOD_ID = 2"));
        EXPECT_FALSE(st.eof());
        m_form.reset();
    }
}

TEST_F(SciCsTest, FiguresAreStoredAsTypedAndANewRowIsAdded)
{
    // A school without a row: the save adds it with the record key and CHECKSBEAppWa 0.
    open(2, 72630, 5730099);
    click(page1().Opt2);
    type(page1(), QStringLiteral("CountySchoolTuitionFundElementary"), QStringLiteral("1,234.50"));
    type(page1(), QStringLiteral("JuvenileHallsHomesCampsHigh"), QStringLiteral("-3.25"));
    form().cmdRecalculate_Click();
    settle();
    tv::Recordset rs = query(QStringLiteral("SELECT * FROM SciCs WHERE SCHOOL_ID = 5730099 AND PERIOD_ID = 2"));
    ASSERT_FALSE(rs.eof());
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("CountySchoolTuitionFundElementary")).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("JuvenileHallsHomesCampsHigh")).toDouble(), -3.25);
    EXPECT_EQ(rs.value(QStringLiteral("CHECKSBEAppWa")).toInt(), 0);
    EXPECT_EQ(rs.value(QStringLiteral("SCHOOL_DISTRICT_ID")).toInt(), 72630);
    // An empty start date is stored Null; a box never typed in stores the 0 it shows (a page 2 box).
    EXPECT_TRUE(rs.value(QStringLiteral("Dater")).isNull());
    EXPECT_FALSE(rs.value(QStringLiteral("ROCPHigh")).isNull());
    EXPECT_DOUBLE_EQ(rs.value(QStringLiteral("ROCPHigh")).toDouble(), 0);
}

// Before, a track picked on a school without a row read the waiver of the row there is not, and
// the error report ended the screen.
TEST_F(SciCsTest, ATrackPickedBeforeTheFirstSaveShowsItsEmptyTrack)
{
    open(3, 72630, 5730099);
    ASSERT_EQ(form().rows().recordCount(), 0);
    form().cmdRecalculate_Click();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Please select a track")));
    tracks().chooseMulti();
    tracks().pick(QStringLiteral("Track A"));
    EXPECT_FALSE(answers().wasAsked(QStringLiteral("Error No:")));
    EXPECT_TRUE(form().isVisible());
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    EXPECT_EQ(tracks().SBEAppWa(), 0);
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 0);
}

// The fault: a refused save still wrote the status row and Yes at closing closed the screen.
TEST_F(SciCsTest, RefusedWriteLeavesEverythingAsItWas)
{
    exec(QStringLiteral("CREATE TRIGGER no_tracks BEFORE INSERT ON SciCsTrack BEGIN "
                        "SELECT RAISE(ABORT, 'track rows are locked'); END"));
    exec(QStringLiteral("INSERT OR REPLACE INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                        "FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES (2003, 2, 57, 10577, "
                        "5730037, 55, 1, '2003-12-10 09:30:00', 5501)"));
    open(2);
    const tv::Recordset statusBefore = status();
    click(page1().OpDayYes);
    tracks().chooseMulti();
    tracks().pick(QStringLiteral("Track D"));
    type(page1(), QStringLiteral("OpportunitySchoolsHigh"), QStringLiteral("9"));
    type(tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("170"));
    answers().asked.clear();
    answers().setDefault(tv::PromptButton::Cancel);
    form().cmdRecalculate_Click();
    settle();
    EXPECT_FALSE(answers().asked.isEmpty());
    EXPECT_EQ(trackRows(), (QList<int>{1, 2, 3}));
    EXPECT_TRUE(row().value(QStringLiteral("OpportunitySchoolsHigh")).isNull());
    EXPECT_EQ(row().value(QStringLiteral("OptionDay")).toInt(), 1);
    const tv::Recordset statusAfter = status();
    EXPECT_EQ(statusAfter.value(QStringLiteral("LAST_MODIFIED_DATE")), statusBefore.value(QStringLiteral("LAST_MODIFIED_DATE")));
    EXPECT_EQ(statusAfter.value(QStringLiteral("CERTIFICATE_NUMBER")), statusBefore.value(QStringLiteral("CERTIFICATE_NUMBER")));
    EXPECT_TRUE(form().bChanged);
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("OpportunitySchoolsHigh")), 9);
    // Closing with Yes to the save question: the save fails again and the screen stays open.
    answers().setDefault(tv::PromptButton::Yes);
    form().cmdClose_Click();
    settle();
    EXPECT_TRUE(form().isVisible());
}

TEST_F(SciCsTest, DeleteRemovesRowTracksAndStatus)
{
    exec(QStringLiteral("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                        "TrackNumber) VALUES (2003, 2, 57, 10577, 5730037, 7)"));
    open(2);
    answers().setDefault(tv::PromptButton::Yes);
    form().cmdDelete_Click();
    settle();
    EXPECT_TRUE(row().eof());
    EXPECT_EQ(trackRows(), QList<int>{7});  // numbers beyond the five tracks stay
    EXPECT_TRUE(status().eof() || status().value(QStringLiteral("NUM_RECORD")).isNull());
    EXPECT_FALSE(tracks().MultiTrack() || tracks().SingleTrack());
    EXPECT_FALSE(form().bChanged);

    // Track rows without a SciCs row: nothing to delete, the rows stay.
    exec(QStringLiteral("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                        "TrackNumber) VALUES (2003, 2, 57, 10577, 5730037, 1)"));
    open(2);
    answers().asked.clear();
    form().cmdDelete_Click();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("No record(s) to delete")));
    EXPECT_EQ(trackRows(), (QList<int>{1, 7}));
}

TEST_F(SciCsTest, PickRefusedWhileChangedAcceptedAfterSave)
{
    open(2);
    click(page1().OpDayYes);
    type(tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("165"));
    answers().asked.clear();
    tracks().pick(QStringLiteral("Track B"));
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track A"));
    // Never without a word: the message names the figures kept and the ways on.
    EXPECT_TRUE(answers().wasAsked(tv::TrackChoice::pickRefusal(QStringLiteral("Track A"), QStringLiteral("Track B"))));
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    tracks().pick(QStringLiteral("Track B"));
    EXPECT_EQ(tracks().SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 164);
    tracks().pick(QStringLiteral("Track A"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 165);
}

// Answering No keeps what page 4 showed in the shown track's row, in memory only: answering Yes
// again and choosing multi track shows it, the table keeps its value until a save.
TEST_F(SciCsTest, AnswerNoKeepsTheShownTrackInMemory)
{
    open(2);
    ASSERT_EQ(form().strCurrentTrack, QStringLiteral("Track A"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 163);
    click(page1().OpDayYes);
    type(tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("150"));
    click(page1().OpDayNo);
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 0);
    EXPECT_FALSE(tracks().SingleTrack() || tracks().MultiTrack());
    click(page1().OpDayYes);
    // No cleared the list: Multi Track shows no track until one is picked.
    tracks().chooseMulti();
    EXPECT_EQ(tracks().SelectedTrack(), QString());
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 0);
    tracks().pick(QStringLiteral("Track A"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 150);
    EXPECT_EQ(form().strCurrentTrack, QStringLiteral("Track A"));
    tv::Recordset stored = query(QStringLiteral(
        "SELECT NumberOfSchDayMT FROM SciCsTrack WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 AND TrackNumber = 1"));
    EXPECT_EQ(stored.value(QStringLiteral("NumberOfSchDayMT")).toInt(), 163);
    // Cancel drops it with the other edits.
    form().cmdCancel_Click();
    settle();
    tracks().pick(QStringLiteral("Track B"));
    tracks().pick(QStringLiteral("Track A"));
    EXPECT_EQ(tracks().value(QStringLiteral("NumberOfSchDayMT")), 163);
}

// Multi track leaves track A's row without single-track days, stored with the next save even
// when another track is the one saved.
TEST_F(SciCsTest, MultiTrackClearsTrackASingleDays)
{
    struct Case {
        const char* name;
        const char* setUp;
        std::function<void(SciCsTest&)> arrange;
        QList<int> after;
    };
    const Case cases[] = {
        {"opened on its tracks, Track C saved", "UPDATE SciCs SET OptionDay = 1 WHERE SCHOOL_ID = 5730037",
         [](SciCsTest& t) {
             t.tracks().pick(QStringLiteral("Track C"));
             EXPECT_EQ(t.tracks().SelectedTrack(), QStringLiteral("Track C"));
         },
         {1, 2, 3}},
        {"single track before, multi chosen, Track B saved",
         "INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, TrackNumber, "
         "NumberOfSchDayST) VALUES (2003, 2, 57, 10577, 5730037, 0, 180)",
         [](SciCsTest& t) {
             EXPECT_TRUE(t.tracks().SingleTrack());
             t.click(t.page1().OpDayYes);
             t.tracks().chooseMulti();
             t.tracks().setSelectedTrack(QStringLiteral("Track B"));
         },
         {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TestDatabase fresh;
        fresh.connection().execute(QStringLiteral(
            "UPDATE SciCsTrack SET NumberOfSchDayST = 40 WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 AND TrackNumber = 1"));
        fresh.connection().execute(QString::fromLatin1(c.setUp));
        open(2);
        c.arrange(*this);
        const auto trackA = [&] {
            return fresh.connection()
                .query(QStringLiteral("SELECT NumberOfSchDayST FROM SciCsTrack WHERE SCHOOL_ID = 5730037 AND "
                                      "PERIOD_ID = 2 AND TrackNumber = 1"))
                .value(QStringLiteral("NumberOfSchDayST"))
                .toInt();
        };
        EXPECT_EQ(trackA(), 40);  // in memory until the save
        type(tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("170"));
        form().cmdRecalculate_Click();
        settle();
        ASSERT_TRUE(form().bSaved);
        EXPECT_EQ(trackA(), 0);
        QList<int> numbers;
        tv::Recordset rs = fresh.connection().query(QStringLiteral(
            "SELECT TrackNumber FROM SciCsTrack WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 ORDER BY TrackNumber"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            numbers << rs.value(QStringLiteral("TrackNumber")).toInt();
        EXPECT_EQ(numbers, c.after);
        m_form.reset();
    }
}

// A calculation that cannot be created or that fails rolls the whole save back and says so: the
// row, the track rows (also track A's change in memory) and the status row stay as they were, the
// entries stay on the screen, and a save with a working calculation then stores them.
TEST_F(SciCsTest, FailedCalculationRollsTheSaveBack)
{
    struct Case {
        const char* name;
        const char* className;
        const char* message;
    };
    const Case cases[] = {
        {"cannot be created", "NoSuchComponent.clsCalculate", "Cannot create calculation object"},
        {"fails", "TvRecording.clsCalculate", "The calculation did not run"},
    };
    // A folder as its file: the recording calculation cannot write and fails.
    QTemporaryDir dir;
    qputenv("TV_RECORDING_FILE", dir.path().toLocal8Bit());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tvtest::TestDatabase fresh;
        fresh.connection().execute(QStringLiteral(
            "UPDATE SciCsTrack SET NumberOfSchDayST = 40 WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 AND TrackNumber = 1"));
        fresh.connection().execute(
            QStringLiteral("DELETE FROM LEA_FORMS_STATUS WHERE FORM_NO = 55 AND SCHOOL_ID = 5730037 AND PERIOD_ID = 2"));
        open(2);
        const QString working = gCalculateClassName;
        gCalculateClassName = QLatin1String(c.className);
        click(page1().OpDayYes);
        type(page1(), QStringLiteral("OpportunitySchoolsHigh"), QStringLiteral("9"));
        type(tracks(), QStringLiteral("NumberOfSchDayMT"), QStringLiteral("170"));
        answers().asked.clear();
        answers().setDefault(tv::PromptButton::Cancel);
        form().cmdRecalculate_Click();
        settle();
        EXPECT_TRUE(answers().wasAsked(QLatin1String(c.message)));
        EXPECT_TRUE(answers().wasAsked(QStringLiteral("The calculation did not run")));
        if (QLatin1String(c.name) == QLatin1String("fails")) {
            EXPECT_FALSE(answers().wasAsked(QStringLiteral("Cannot create calculation object")));
        }
        EXPECT_FALSE(form().bSaved);
        EXPECT_TRUE(form().bChanged);
        EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("OpportunitySchoolsHigh")), 9);
        const auto stored = [&](const QString& sql, const QString& column) {
            return fresh.connection().query(sql).value(column);
        };
        const QString trackA = QStringLiteral(
            "SELECT * FROM SciCsTrack WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 AND TrackNumber = 1");
        const QString scics = QStringLiteral("SELECT * FROM SciCs WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2");
        const QString statusRow = QStringLiteral(
            "SELECT COUNT(*) AS n FROM LEA_FORMS_STATUS WHERE FORM_NO = 55 AND SCHOOL_ID = 5730037 AND PERIOD_ID = 2");
        EXPECT_TRUE(stored(scics, QStringLiteral("OpportunitySchoolsHigh")).isNull());
        EXPECT_EQ(stored(scics, QStringLiteral("OptionDay")).toInt(), 1);
        EXPECT_EQ(stored(trackA, QStringLiteral("NumberOfSchDayST")).toInt(), 40);
        EXPECT_EQ(stored(trackA, QStringLiteral("NumberOfSchDayMT")).toInt(), 163);
        EXPECT_EQ(stored(statusRow, QStringLiteral("n")).toInt(), 0);

        gCalculateClassName = working;
        form().cmdRecalculate_Click();
        settle();
        EXPECT_TRUE(form().bSaved);
        EXPECT_DOUBLE_EQ(stored(scics, QStringLiteral("OpportunitySchoolsHigh")).toDouble(), 9);
        EXPECT_EQ(stored(trackA, QStringLiteral("NumberOfSchDayST")).toInt(), 0);
        EXPECT_EQ(stored(trackA, QStringLiteral("NumberOfSchDayMT")).toInt(), 170);
        EXPECT_EQ(stored(statusRow, QStringLiteral("n")).toInt(), 1);
        m_form.reset();
    }
    qunsetenv("TV_RECORDING_FILE");
}

TEST_F(SciCsTest, PageOneByDistrictTypeAndPeriod)
{
    struct Case {
        const char* type;
        int period;
        bool elemOpen;
        bool highOpen;
    };
    // Only the exact words "Elem" and "high" close a column; the stored types close none, so a county
    // program in an elementary district keeps its high school column. Each case follows one that
    // closed a column, so a column closed before must open again.
    const Case cases[] = {{"Elem", 2, true, false},      {"ELEMENTARY", 2, true, true}, {"high", 2, false, true},
                          {"HIGH", 2, true, true},       {"elem", 3, true, true},       {"Elem", 3, true, false},
                          {"UNIFIED", 3, true, true}};
    open(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        clsGlobalParam context = charter(c.period);
        context.DistrictType = QString::fromLatin1(c.type);
        for (int run = 0; run < 2; ++run) {
            page1().SetLEAType(context);
            EXPECT_EQ(page1().isFieldEnabled(QStringLiteral("CountySchoolTuitionFundElementary")), c.elemOpen);
            EXPECT_EQ(page1().isFieldEnabled(QStringLiteral("CountySchoolTuitionFundHigh")), c.highOpen);
            EXPECT_FALSE(page1().isFieldEnabled(QStringLiteral("SpecializedSchoolsElementary")));
            EXPECT_EQ(page1().OpDayYes->isEnabled(), c.period != 3);
            EXPECT_TRUE(page1().dateBox()->isEnabled());  // first year answered Yes
        }
    }
}

TEST_F(SciCsTest, DateBoxAndEnterMoveOn)
{
    open(2);
    typeDate(QStringLiteral("7/4/2003"));
    EXPECT_EQ(page1().Dater(), QStringLiteral("7_/4_/2003"));
    QTest::keyClick(page1().dateBox(), Qt::Key_Return);
    settle();
    EXPECT_NE(QApplication::focusWidget(), page1().dateBox());
    // Enter from A-34 Elementary goes on to A-1 High.
    QWidget* a34 = page1().field(QStringLiteral("Th8hourADAElementary"));
    a34->setFocus();
    settle();
    QTest::keyClick(a34, Qt::Key_Return);
    settle();
    EXPECT_EQ(QApplication::focusWidget(), page1().field(QStringLiteral("CountySchoolTuitionFundHigh")));
    // A-1 scrolls the page back to its top.
    QScrollBar* bar = page1().vScroll();
    ASSERT_NE(bar, nullptr);
    if (bar->maximum() > 0) {
        bar->setValue(bar->maximum());
        page1().field(QStringLiteral("CountySchoolTuitionFundElementary"))->setFocus();
        settle();
        EXPECT_EQ(bar->value(), 0);
    }
}

TEST_F(SciCsTest, PrintNeedsTheStatusRowAndPreviewsTheForm)
{
    tvtest::CapturedReports captured;
    open(2, 72630, 5730099);  // no row, no status row
    form().menuItem(QStringLiteral("mnuFile_Print"))->trigger();
    settle();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("No records to print")));
    EXPECT_TRUE(captured.runs.empty());

    open(2);
    click(page1().OpDayNo);
    answers().queue(tv::PromptButton::Yes);  // the stored tracks go with the answer No
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    answers().asked.clear();
    form().menuItem(QStringLiteral("mnuFile_Print"))->trigger();
    settle();
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    ASSERT_EQ(captured.runs.size(), 1u);
    EXPECT_EQ(captured.runs.front().kind, tv::report::ReportOutput::Kind::Preview);
    EXPECT_TRUE(captured.runs.front().model.hasText(1, QStringLiteral("Attendance COE Charter School - Revenue Limit")));
}

// Before, Cancel kept the answers the user had clicked: the first-year answer No over a stored
// start date left the date box empty and the screen clean, as if No were stored.
TEST_F(SciCsTest, CheckSaveRecordsTheCheckAndCancelShowsTheStoredAnswers)
{
    open(2);
    click(page1().OpDayNo);
    type(page1(), QStringLiteral("CountySchoolTuitionFundHigh"), QStringLiteral("-5"));
    answers().queue(tv::PromptButton::Yes);  // the stored tracks go with the answer No
    form().cmdEditCheck_Click();
    settle();
    const tv::Recordset checked = status();
    ASSERT_FALSE(checked.eof());
    EXPECT_FALSE(checked.value(QStringLiteral("LAST_EDIT_CHECK_DATE")).isNull());
    EXPECT_GT(checked.value(QStringLiteral("NUM_ERROR")).toInt(), 0);  // the negative line

    // Cancel puts the figures and the answers back as stored.
    const QString date = page1().Dater();
    ASSERT_TRUE(page1().OptionYes());
    type(page1(), QStringLiteral("CountySchoolTuitionFundHigh"), QStringLiteral("44"));
    click(page1().Opt2);
    EXPECT_EQ(page1().Dater(), kMask);
    click(page1().OpDayYes);
    answers().setDefault(tv::PromptButton::Yes);
    form().cmdCancel_Click();
    settle();
    EXPECT_DOUBLE_EQ(page1().value(QStringLiteral("CountySchoolTuitionFundHigh")), -5);
    EXPECT_TRUE(page1().OptionYes());
    EXPECT_EQ(page1().Dater(), date);
    EXPECT_TRUE(page1().OptionDayNo());
    EXPECT_FALSE(form().bChanged);
}

TEST_F(SciCsTest, DaysMessageOnTheCeaseAnswer)
{
    const QString message = QStringLiteral("If you select Yes, days of operation must be reported.");
    struct Case {
        const char* name;
        int period;
        int districtId;
        int schoolId;
        bool saveFirst;
        bool told;
    };
    const Case cases[] = {
        {"no row", 2, 72630, 5730099, false, true},
        {"a row, not saved", 2, 10577, 5730037, false, false},
        {"a row, saved", 2, 10577, 5730037, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.period, c.districtId, c.schoolId);
        if (c.saveFirst) {
            form().cmdRecalculate_Click();
            settle();
            ASSERT_TRUE(form().bSaved);
        }
        click(page1().OpDayNo);
        answers().asked.clear();
        click(page1().OpDayYes);
        EXPECT_EQ(answers().wasAsked(message), c.told);
        EXPECT_TRUE(gbOptionDayYes);
    }
    // Annual: the answer is Yes from the start and nothing is told on opening.
    answers().asked.clear();
    open(3);
    EXPECT_FALSE(answers().wasAsked(message));
}

TEST_F(SciCsTest, SaveWritesTheWholeRowWithTheCalculatedTotals)
{
    open(2);
    click(page1().OpDayNo);
    type(page1(), QStringLiteral("Th8hourADAHigh"), QStringLiteral("12"));
    answers().queue(tv::PromptButton::Yes);  // the stored tracks go with the answer No
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(form().bSaved);
    const tv::Recordset saved = row();
    // Columns far apart in the row, past the first thirty, keep or take their values.
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("Th8hourADAHigh")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("ADAIncludedROCPHigh")).toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("ClassCountySchoolTuitionFundHigh")).toDouble(), 28.5);
    // C-8 is the calculation's: C-1 to C-7 of its column.
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("ELEM_SUPPL_INS_HR_TOT")).toDouble(), 1200);
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("HIGH_SUPPL_INS_HR_TOT")).toDouble(), 2450);
    // A Null column of a bound box (page 2) is shown as 0 and stored as shown.
    EXPECT_FALSE(saved.value(QStringLiteral("HandicappedAdultsHigh")).isNull());
    EXPECT_DOUBLE_EQ(saved.value(QStringLiteral("HandicappedAdultsHigh")).toDouble(), 0);
    EXPECT_FALSE(saved.value(QStringLiteral("CERT_KEY")).isNull());
    EXPECT_EQ(status().value(QStringLiteral("NUM_RECORD")).toInt(), 1);
}

} // namespace

namespace {

// The track roads of the Days of Operation page in P-2 (tracks A to C stored), taken as the
// user takes them: each click and pick on the page shown and only where the page takes it,
// each road read back from the stored track rows, then typed over and cancelled.
class SciCsTrackRoads : public sciCsTest::SciCsTest {
public:
    ctlSciCs_4& page4() { return *static_cast<ctlSciCs_4*>(form().ctlSciCs_44); }
    void showPage(tv::EntryPage& page)
    {
        form().tabStrip()->ShowPage(form().pages().indexOf(&page) + 1);
        sciCsTest::settle();
    }
    void userClick(QAbstractButton* button)
    {
        for (tv::EntryPage* page : form().pages())
            if (page->isAncestorOf(button))
                showPage(*page);
        ASSERT_TRUE(button->isEnabled()) << button->objectName().toStdString();
        click(button);
    }
    // A pick where the list takes one; false when it is closed.
    bool userPick(const QString& track)
    {
        showPage(page4());
        if (!page4().choice()->cboTrack->isEnabled())
            return false;
        tracks().pick(track);
        return true;
    }
    tv::Recordset trackRow(int track)
    {
        return query(QStringLiteral("SELECT * FROM SciCsTrack WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                    "COUNTY_ID = 57 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037 AND "
                                    "TrackNumber = %1")
                         .arg(track));
    }
    void save()
    {
        answers().asked.clear();
        click(form().cmdRecalculate);
    }
    // The mode, the track and the days the page shows, and D-3's figure.
    void shows(bool multi, const char* track, double days, double tuition)
    {
        EXPECT_EQ(page4().MultiTrack(), multi);
        EXPECT_EQ(page4().SingleTrack(), !multi);
        EXPECT_EQ(page4().SelectedTrack(), QLatin1String(track));
        const QString daysBox = multi ? SciCsTrackPage::multiTrackDays() : SciCsTrackPage::singleTrackDays();
        EXPECT_EQ(page4().value(daysBox), days);
        EXPECT_EQ(page4().value(QStringLiteral("CtySchlTutFund")), tuition);
        EXPECT_EQ(page4().isFieldEnabled(SciCsTrackPage::singleTrackDays()), !multi);
    }
    void typedAndCancelled(bool multi, const char* track, double days, double tuition)
    {
        SCOPED_TRACE("Cancel");
        type(page4(), multi ? SciCsTrackPage::multiTrackDays() : SciCsTrackPage::singleTrackDays(), QStringLiteral("77"));
        click(form().cmdCancel);
        shows(multi, track, days, tuition);
        EXPECT_FALSE(form().bChanged);
    }
};

// Form 55 as a host of the shared track roads: its P-2 row and track rows.
class SciCsSharedRoads : public SciCsTrackRoads, public trackroads::Host {
public:
    void storeRoadRow(Stored kind) override
    {
        const QString key = QStringLiteral(" WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND COUNTY_ID = 57 AND "
                                           "SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037");
        exec(QStringLiteral("UPDATE SciCs SET OptionDay = 1, CHECKSBEAppWa = %1").arg(kind == Stored::Tracks ? 1 : 0) + key);
        exec(QStringLiteral("DELETE FROM SciCsTrack") + key);
        const auto add = [this](int track, const QString& columns, const QString& values) {
            exec(QStringLiteral("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "TrackNumber, %1) VALUES (2003, 2, 57, 10577, 5730037, %2, %3)")
                     .arg(columns)
                     .arg(track)
                     .arg(values));
        };
        if (kind == Stored::Tracks) {
            add(1, QStringLiteral("NumberOfSchDayMT, CtySchlTutFund"), QStringLiteral("150, 1.5"));
            add(3, QStringLiteral("NumberOfSchDayMT, CtySchlTutFund"), QStringLiteral("170, 3.5"));
        } else if (kind == Stored::SingleDays) {
            add(0, QStringLiteral("NumberOfSchDayST"), QStringLiteral("175"));
        }
    }
    tv::EntryScreen& openRoadScreen() override { return open(2); }
    std::unique_ptr<tv::EntryScreen> freshCopy() override
    {
        auto copy = std::make_unique<frmSciCs>(form().GParam);
        copy->show();
        return copy;
    }
    QString figure() const override { return QStringLiteral("CtySchlTutFund"); }
    double storedFigure(const QString& track, const QString& member) override
    {
        if (member == QLatin1String("CHECKSBEAppWa"))
            return row().value(member).toDouble();
        // A track with no row stores nothing.
        const tv::Recordset stored = trackRow(track.isEmpty() ? 0 : frmSciCs::trackNumber(track));
        return stored.isEmpty() || stored.eof() ? 0.0 : stored.value(member).toDouble();
    }
    tvtest::ScriptedPrompts& roadPrompts() override { return answers(); }
};

TEST_F(SciCsSharedRoads, TheSharedRoadsEndAsAFreshOpeningShowsThem) { trackroads::takeEveryRoad(*this); }

// Before: Single track emptied the remembered track, the refused pick stayed in the list over
// zeros, and the save wrote those zeros over track B's stored figures.
TEST_F(SciCsTrackRoads, SingleThenMultiThenAPickShowsAndStoresThatTracksFigures)
{
    open(2);
    shows(true, "Track A", 163, 163);
    userClick(page4().choice()->Option1);
    userClick(page4().choice()->Option2);
    ASSERT_TRUE(userPick(QStringLiteral("Track B")));
    shows(true, "Track B", 164, 164);
    EXPECT_EQ(page4().value(QStringLiteral("ClassCtySchlTutFund")), 151);
    type(page4(), SciCsTrackPage::multiTrackDays(), QStringLiteral("165"));
    save();
    ASSERT_FALSE(form().bChanged) << answers().asked.value(0).text.toStdString();
    const tv::Recordset b = trackRow(2);
    EXPECT_EQ(b.value("NumberOfSchDayMT").toDouble(), 165);
    EXPECT_EQ(b.value("CtySchlTutFund").toDouble(), 164);
    EXPECT_EQ(b.value("ClassCtySchlTutFund").toDouble(), 151);
    EXPECT_EQ(b.value("CommSchlProbation").toDouble(), 121);
    EXPECT_EQ(b.value("ROCP").toDouble(), 176);
    EXPECT_EQ(trackRow(1).value("NumberOfSchDayMT").toDouble(), 163);
    EXPECT_EQ(row().value("CHECKSBEAppWa").toInt(), 1);
    typedAndCancelled(true, "Track B", 165, 164);
}

// Before: the modes had no key of their own; behind the end stop, a keyboard reached them only
// by Shift+Tab back past the buttons and the tab strip.
TEST_F(SciCsTrackRoads, TheModesAnswerToTheKeysOnTheirCaptionsAndCancelBringsTheStoredRowBack)
{
    open(2);
    type(page4(), SciCsTrackPage::multiTrackDays(), QStringLiteral("163"));
    const auto press = [](Qt::Key key) {
        QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
        QTest::qWait(150);  // a caption's key clicks its control as an animated click, a moment later
        settle();
    };
    press(Qt::Key_G);
    EXPECT_TRUE(page4().SingleTrack());
    EXPECT_EQ(QApplication::focusWidget(), page4().choice()->Option1);
    press(Qt::Key_U);
    EXPECT_TRUE(page4().MultiTrack());
    EXPECT_EQ(QApplication::focusWidget(), page4().choice()->Option2);
    EXPECT_TRUE(form().bChanged);
    click(form().cmdCancel);
    shows(true, "Track A", 163, 163);
}

// Before: six steps (cease No, cease Yes, Save, a pick with no mode, Multi Track, a pick) ended
// the program on every replay.
TEST_F(SciCsTrackRoads, TheCeaseAnswersThenAPickWithNoModeThenMultiAndAPick)
{
    open(2);
    userClick(page1().OpDayNo);
    userClick(page1().OpDayYes);
    save();
    EXPECT_TRUE(answers().wasAsked(QStringLiteral("Please select a track")));
    // A pick with no mode chosen shows no track's name over figures that are not its own.
    if (userPick(QStringLiteral("Track D"))) {
        EXPECT_NE(page4().SelectedTrack(), QStringLiteral("Track D"));
        EXPECT_FALSE(page4().isFieldEnabled(QStringLiteral("CtySchlTutFund")));
    }
    // Cease No emptied the list: Multi Track shows no track, its boxes closed.
    userClick(page4().choice()->Option2);
    EXPECT_EQ(page4().SelectedTrack(), QString());
    EXPECT_FALSE(page4().isFieldEnabled(QStringLiteral("CtySchlTutFund")));
    // No figure was typed for a track, so the pick shows the stored track's figures.
    ASSERT_TRUE(userPick(QStringLiteral("Track B")));
    EXPECT_EQ(page4().SelectedTrack(), QStringLiteral("Track B"));
    EXPECT_EQ(page4().value(QStringLiteral("CtySchlTutFund")), 164);
    type(page4(), SciCsTrackPage::multiTrackDays(), QStringLiteral("166"));
    save();
    ASSERT_FALSE(form().bChanged) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(trackRow(2).value("NumberOfSchDayMT").toDouble(), 166);
    EXPECT_EQ(trackRow(2).value("CtySchlTutFund").toDouble(), 164);
    EXPECT_EQ(trackRow(1).value("NumberOfSchDayMT").toDouble(), 163);
    EXPECT_TRUE(trackRow(4).eof());
    typedAndCancelled(true, "Track B", 166, 164);
}

// Before: Cancel showed the three-track row as single track with 0 days.
TEST_F(SciCsTrackRoads, CancelAfterSingleTrackShowsTheStoredTrack)
{
    open(2);
    ASSERT_TRUE(userPick(QStringLiteral("Track C")));
    userClick(page4().choice()->Option1);
    type(page4(), SciCsTrackPage::singleTrackDays(), QStringLiteral("170"));
    click(form().cmdCancel);
    shows(true, "Track C", 162, 162);
    EXPECT_EQ(form().strCurrentTrack, QStringLiteral("Track C"));
    EXPECT_FALSE(form().bChanged);
    EXPECT_EQ(trackRows(), (QList<int>{1, 2, 3}));
    // Single track without typing, then Cancel: the same.
    userClick(page4().choice()->Option1);
    click(form().cmdCancel);
    shows(true, "Track C", 162, 162);
    typedAndCancelled(true, "Track C", 162, 162);
}

TEST_F(SciCsTrackRoads, ASingleTrackSaveThenMultiAndAPickStoresTheTrack)
{
    open(2);
    userClick(page4().choice()->Option1);
    type(page4(), SciCsTrackPage::singleTrackDays(), QStringLiteral("170"));
    save();
    ASSERT_FALSE(form().bChanged) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(trackRows(), QList<int>{0});
    EXPECT_EQ(trackRow(0).value("NumberOfSchDayST").toDouble(), 170);
    shows(false, "", 170, 0);
    typedAndCancelled(false, "", 170, 0);

    userClick(page4().choice()->Option2);
    ASSERT_TRUE(userPick(QStringLiteral("Track B")));
    shows(true, "Track B", 0, 0);
    type(page4(), SciCsTrackPage::multiTrackDays(), QStringLiteral("120"));
    type(page4(), QStringLiteral("CtySchlTutFund"), QStringLiteral("12"));
    save();
    ASSERT_FALSE(form().bChanged) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(trackRows(), QList<int>{2});
    EXPECT_EQ(trackRow(2).value("NumberOfSchDayMT").toDouble(), 120);
    EXPECT_EQ(trackRow(2).value("CtySchlTutFund").toDouble(), 12);
    typedAndCancelled(true, "Track B", 120, 12);
}

TEST_F(SciCsTrackRoads, APickRefusedOverEditsKeepsTheTrackItsFiguresBelongTo)
{
    open(2);
    ASSERT_TRUE(userPick(QStringLiteral("Track B")));
    type(page4(), QStringLiteral("CtySchlTutFund"), QStringLiteral("9"));
    userPick(QStringLiteral("Track C"));
    EXPECT_TRUE(gbTrackChangeRefused);
    shows(true, "Track B", 164, 9);
    save();
    EXPECT_EQ(trackRow(2).value("CtySchlTutFund").toDouble(), 9);
    EXPECT_EQ(trackRow(3).value("CtySchlTutFund").toDouble(), 162);
    ASSERT_TRUE(userPick(QStringLiteral("Track C")));
    shows(true, "Track C", 162, 162);
    typedAndCancelled(true, "Track C", 162, 162);
}

// Before: a negative count was dropped by the save without a word, the old row kept.
TEST_F(SciCsTrackRoads, ANegativeDayCountIsRefusedWithAMessage)
{
    struct Case {
        const char* name;
        bool single;
    } cases[] = {{"single track", true}, {"a track", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(2);
        if (c.single)
            userClick(page4().choice()->Option1);
        const QString box = c.single ? SciCsTrackPage::singleTrackDays() : SciCsTrackPage::multiTrackDays();
        type(page4(), box, QStringLiteral("-5"));
        save();
        EXPECT_TRUE(answers().wasAsked(QStringLiteral("Days of Operation cannot be negative")));
        EXPECT_TRUE(form().bChanged);
        EXPECT_EQ(QApplication::focusWidget(), page4().field(box));
        EXPECT_EQ(trackRows(), (QList<int>{1, 2, 3}));
        EXPECT_EQ(trackRow(1).value("NumberOfSchDayMT").toDouble(), 163);
    }
}

// An 18-digit figure is more than a track's box takes. Before, typed into an emptied box it left
// the box blank and the save stored 0 without a word; now the box keeps its figure and says so,
// and the save refuses with the box's reason until the box holds a figure it takes.
TEST_F(SciCsTrackRoads, AnOverLongFigureIsRefusedAndTheRowKeepsWhatIsShown)
{
    open(2);
    ASSERT_TRUE(userPick(QStringLiteral("Track B")));
    auto* box = qobject_cast<tv::MaskNumBox*>(page4().field(QStringLiteral("CtySchlTutFund")));
    ASSERT_NE(box, nullptr);
    struct Case {
        const char* name;
        bool emptiedFirst;
    } cases[] = {{"typed over the figure", false}, {"typed into the emptied box", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(page4(), QStringLiteral("CtySchlTutFund"), QStringLiteral("1"));
        const double before = c.emptiedFirst ? 0.0 : box->value();
        const QString shown = c.emptiedFirst ? QString() : box->text();
        showPage(page4());
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        if (c.emptiedFirst)
            QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QStringLiteral("123456789012345678"));
        QTest::keyClick(box, Qt::Key_Tab);
        sciCsTest::settle();
        EXPECT_FALSE(box->refusal().isEmpty());
        EXPECT_EQ(box->value(), before);
        EXPECT_EQ(box->text(), shown);
        save();
        ASSERT_EQ(answers().asked.size(), 1);
        EXPECT_TRUE(answers().asked.value(0).text.startsWith(box->refusal()));
        EXPECT_TRUE(answers().asked.value(0).text.endsWith(QStringLiteral("Nothing was saved.")));
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(form().bChanged);
        EXPECT_EQ(trackRow(2).value("CtySchlTutFund").toDouble(), 164);
    }
    // A figure the box takes saves.
    type(page4(), QStringLiteral("CtySchlTutFund"), QStringLiteral("12"));
    save();
    EXPECT_FALSE(form().bChanged) << answers().asked.value(0).text.toStdString();
    EXPECT_EQ(trackRow(2).value("CtySchlTutFund").toDouble(), 12);
}

// Before: the cease answer No and Save deleted the three stored tracks without a question, and
// the waiver showed ticked until that save stored 0.
TEST_F(SciCsTest, CeaseNoOnAStoredMultiTrackRowAsksBeforeItsSaveDeletesTheTracks)
{
    open(2);
    ASSERT_EQ(trackRows(), (QList<int>{1, 2, 3}));
    ASSERT_EQ(tracks().SBEAppWa(), 1);
    click(page1().OpDayNo);
    EXPECT_EQ(tracks().SBEAppWa(), 0) << "the waiver the save stores";
    const QString question =
        charterdays::ceaseNoQuestion({QStringLiteral("Track A"), QStringLiteral("Track B"), QStringLiteral("Track C")});
    answers().asked.clear();
    answers().queue(tv::PromptButton::No);
    form().cmdRecalculate_Click();
    settle();
    ASSERT_TRUE(answers().wasAsked(question));
    EXPECT_EQ(trackRows(), (QList<int>{1, 2, 3})) << "answered No: nothing deleted";
    EXPECT_EQ(row().value(QStringLiteral("OptionDay")).toInt(), 1);
    EXPECT_TRUE(form().bChanged);
    answers().queue(tv::PromptButton::Yes);
    form().cmdRecalculate_Click();
    settle();
    EXPECT_TRUE(trackRows().isEmpty());
    EXPECT_EQ(row().value(QStringLiteral("OptionDay")).toInt(), 0);
    EXPECT_EQ(row().value(QStringLiteral("CHECKSBEAppWa")).toInt(), 0);
    EXPECT_EQ(tracks().SBEAppWa(), 0);
    EXPECT_FALSE(form().bChanged);
    // A save with nothing stored to delete asks nothing.
    answers().asked.clear();
    type(page1(), QStringLiteral("CountySchoolTuitionFundHigh"), QStringLiteral("31"));
    form().cmdRecalculate_Click();
    settle();
    EXPECT_TRUE(answers().asked.isEmpty()) << answers().asked.value(0).text.toStdString();
    EXPECT_FALSE(form().bChanged);
}

} // namespace
