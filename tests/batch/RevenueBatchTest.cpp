/*
 * Tests the revenue limit batch at two levels: the run object driven directly, and the window that
 * starts, shows and stops it. A recording calculator usually stands in for the calculation
 * component, so a test sets up rows, starts a run and then compares the calls recorded, the rows
 * stored and the log text. RevenueBatch holds the database, the prompts and the recordings that
 * its two subclasses share; StepInputs runs one step at a time, and BatchWindow prepares the
 * window's static hooks before a window is built. Those hooks outlive a test, so TearDown has to
 * reset them.
 */
#include "batch/RevenueBatch.h"
#include "batch/frmBatch.h"
#include "screens/charter/frmSciCs.h"

#include "core/DatabaseBackup.h"
#include "core/clsMyAdoUtils.h"
#include "core/modValidationCalculation.h"
#include "core/Utilities.h"
#include "platform/MaskNumBox.h"
#include "platform/Twips.h"
#include "shell/CertKeys.h"
#include "shell/LaunchTargets.h"
#include "support/TestSupport.h"
#include "support/UserSteps.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QThread>
#include <QElapsedTimer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <gtest/gtest.h>
#include <tuple>

namespace {

// The fixed clock of the log tests. Its day, minute and second have one digit, so the expected
// text "Mar-05-2004 14:07:09" also proves the zero padding and the 24-hour form.
const QDateTime kRunAt(QDate(2004, 3, 5), QTime(14, 7, 9));
// The sample county's open districts in name order.
const QStringList kDistricts{QStringLiteral("Cedarbrook Joint Unified"), QStringLiteral("Larkspur Hollow Elementary"),
                             QStringLiteral("Millrace Valley Unified"), QStringLiteral("Tallyvane Union High")};

// One calculator call as it stood on entry. The row count and the parameters are copied before the
// recorder writes results, so nothing the step does afterwards changes what a test compares.
struct Recorded {
    revenue::StepCall call;
    int rows = 0;
    // Stays empty both when the calculator got a null pointer and when it got an empty map;
    // hadExtras below tells the two apart.
    QVariantMap extras;
    bool hadExtras = false;
};

// The context of a county office logon in fiscal year 2003. The selected district and the logon's
// own district are both 10577; a test in which they must differ changes one afterwards. Period 3
// is Annual and period 2 is P-2.
clsGlobalParam countyOffice(int period = 3)
{
    clsGlobalParam c;
    c.ReportYear = 2003;
    c.ReportPeriod = period;
    c.CountyID = 57;
    c.DistrictID = 10577;
    // Group 2 is the county office, 3 a district and 4 a charter school. The logon group and the
    // current group start out equal here.
    c.LogonUserGroup = 2;
    c.UserGroup = 2;
    c.lnglogonCounty = 57;
    c.lnglogonDistrict = 10577;
    return c;
}

// Turns the county context into a district logon: the selected district, the logon district and
// both group fields move together. The period is not a parameter and stays 3, so a test of another
// period has to set ReportPeriod itself.
clsGlobalParam district(int id)
{
    clsGlobalParam c = countyOffice();
    c.DistrictID = id;
    c.LogonUserGroup = 3;
    c.UserGroup = 3;
    c.lnglogonDistrict = id;
    return c;
}

// The googletest fixture, built anew for each test, so that recordings, prompts and database never
// carry over from one test to the next. What lives outside it, such as the log handler and the
// window's static hooks, has to be set and reset by hand.
class RevenueBatch : public ::testing::Test {
protected:
    // At 96 dpi one pixel is 15 twips, which keeps the geometry checks independent of the
    // machine's screen. The previous log handler is kept for TearDown, and the tables are made
    // last so that they stand before the test body inserts anything.
    void SetUp() override
    {
        tv::twips::overrideDpi(96);
        m_previousLog = tv::setTransferStatusHandler([this](const QString& text) { logs << text; });
        createResultTables();
    }
    // Puts back what SetUp and the tests changed outside the fixture. The log handler and the
    // recorder both capture this object, so leaving either installed would let a later test write
    // into a destroyed fixture.
    void TearDown() override
    {
        tv::setTransferStatusHandler(m_previousLog);
        tv::twips::overrideDpi(0);
        frmBatch::setCalculator({});
        frmBatch::setClock({});
        frmBatch::setYieldProbe({});
        // Runs after each test, so a run that ended early cannot leave the pointer disabled for
        // the tests that follow.
        tv::ScreenMouseEnabled(true);
    }

    tv::Connection& db() { return m_db.connection(); }

    // Result tables as a test needs them: the record key, two inputs, a total and CERT_KEY;
    // BrlSdNshs keyed by TYPE too, the ROC/P ones by ROP.
    void createResultTables()
    {
        // Several steps can write the same result table. This set stops a second CREATE TABLE for
        // a name that an earlier step in the joined sequences already brought up.
        QSet<QString> done;
        for (const revenue::BatchStep& s :
             revenue::DistrictProcess() + revenue::CountyProcess() + revenue::CharterProcess()) {
            // A table that the sample schema already holds is left as it is, so a test works on
            // the real columns where they exist and on the simple shape below where they do not.
            if (done.contains(s.calculation) || db().tableExists(s.calculation))
                continue;
            done.insert(s.calculation);
            // Remembers what had to be made up. The sample county test expects this list to be
            // empty, which proves that the schema itself has a table for each step's result.
            standIns << s.calculation;
            QString extra;
            QString key;
            if (s.calculation == QLatin1String("BrlSdNshs")) {
                extra = QStringLiteral("TYPE SMALLINT,");
                key = QStringLiteral(", TYPE");
            }
            if (s.formNo == 31 || s.formNo == 32 || s.formNo == 33 || s.formNo == 36) {
                extra = QStringLiteral("ROP INTEGER, ROP_DISTRICT INTEGER, ROPNAME TEXT(50), ROPDISTNAME TEXT(50), "
                                       "HIGHSCHOOL TEXT(50), ROPSCHOOL TEXT(50), EstAnnADA DOUBLE, CYROCPADASS "
                                       "DOUBLE, TotAnnROCPADA DOUBLE, TotSmallHighSchlAll DOUBLE,");
                key = QStringLiteral(", ROP");
            }
            if (s.calculation == QLatin1String("DistLoRev"))
                extra = QStringLiteral("LoPropTax DOUBLE, MiscFund DOUBLE,");
            extra += QStringLiteral("SCHOOL_NAME TEXT(100),");
            // Tells whether any step of a sequence writes the current table. The comparison goes
            // by table name and not by step number, because the district, county and charter
            // sequences number their steps separately.
            const auto inSequence = [&](const QVector<revenue::BatchStep>& steps) {
                return std::any_of(steps.begin(), steps.end(),
                                   [&](const revenue::BatchStep& o) { return o.calculation == s.calculation; });
            };
            // A table that the district sequence also writes takes the keyed form further down;
            // this branch is for tables the charter sequence has without the district one. They
            // get no primary key, because the rows of one school can share all five key columns
            // and differ by residence or worksheet line alone.
            if (inSequence(revenue::CharterProcess()) && !inSequence(revenue::DistrictProcess())) {
                // A charter step's inputs: names, residence, grade spans and worksheet lines, several
                // rows per school.
                QStringList wide{QStringLiteral("SCHOOL_NAME TEXT"), QStringLiteral("RES_COUNTY_ID INTEGER"),
                                 QStringLiteral("RES_SCHOOL_DISTRICT_ID INTEGER"), QStringLiteral("RES_COUNTY_NAME TEXT"),
                                 QStringLiteral("RES_SCHOOL_DISTRICT_NAME TEXT"), QStringLiteral("resCountyname TEXT"),
                                 QStringLiteral("resSchoolDistname TEXT"), QStringLiteral("AdaAdjustmentKey TEXT"),
                                 QStringLiteral("TotalReportedADA DOUBLE"), QStringLiteral("ClassTotalReportedADA DOUBLE")};
                // Two sides times four spans give eight columns, from GKto3R to G9to12NR. The
                // unified funding test reads the first span of both sides.
                for (const char* side : {"R", "NR"})
                    for (const char* span : {"GKto3", "G4to6", "G7to8", "G9to12"})
                        wide << QStringLiteral("%1%2 DOUBLE").arg(QLatin1String(span), QLatin1String(side));
                // Five suffixes times nine columns give 45 more. The empty suffix yields the plain
                // name, so GKto33 is not a span of its own but GKto3 in column group 3, and
                // G9to124 is G9to12 in group 4.
                for (const QString& suffix : {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                             QStringLiteral("4")})
                    for (const char* column : {"GKto3", "G4to6ADA", "G7to8", "G9to12", "GKinderADA", "GG1to3ADA",
                                               "GG4to6ADA", "GG7to8ADA", "GG9to12ADA"})
                        wide << QStringLiteral("%1%2 DOUBLE").arg(QLatin1String(column), suffix);
                db().execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID "
                                            "INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, %2, INPUT_A "
                                            "DOUBLE, INPUT_B DOUBLE, LINE_TOT DOUBLE, CERT_KEY INTEGER)")
                                 .arg(s.calculation, wide.join(QStringLiteral(", "))));
                // The table is complete, so the keyed CREATE TABLE below must be skipped; running
                // it as well would fail on a table that now exists.
                continue;
            }
            // The text put in at %2 ends with a comma and the one at %3 starts with one, so the
            // statement stays valid whether or not a table has extra key columns. The first is
            // never empty, since SCHOOL_NAME is always added to it.
            db().execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                                        "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, %2 INPUT_A DOUBLE, "
                                        "INPUT_B DOUBLE, LINE_TOT DOUBLE, CERT_KEY INTEGER, PRIMARY KEY (FISCAL_YEAR, "
                                        "PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID%3))")
                             .arg(s.calculation, extra, key));
        }
        // Input tables whose mere rows switch a step on. They need no figures, just the five
        // columns by which a run looks up a district. They are not entered in standIns, which
        // lists result tables.
        for (const char* entry : {"SE_ROZER_ROCPH", "HighRiskYouth", "AdaCsBa", "ADARLNR"})
            if (!db().tableExists(QString::fromLatin1(entry)))
                db().execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID "
                                            "INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER)")
                                 .arg(QString::fromLatin1(entry)));
        // These input tables add FundingModel to the five keys, because a run picks its small
        // schools by that value.
        for (const char* small : {"BRL_SD_NSHS_ADA", "BRL_SD_NSES_ADA", "BRL_SD_NSCHS_ADA"})
            if (!db().tableExists(QString::fromLatin1(small)))
                db().execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID "
                                            "INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, FundingModel "
                                            "SMALLINT)")
                                 .arg(QString::fromLatin1(small)));
        for (const char* rocp : {"ROCPLOCAL", "ROCPSCHOOLREVLOCAL"})
            if (!db().tableExists(QString::fromLatin1(rocp)))
                db().execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID "
                                            "INTEGER, SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, ROP INTEGER, "
                                            "ROP_DISTRICT INTEGER, ROPNAME TEXT(50), ROPDISTNAME TEXT(50), "
                                            "HIGHSCHOOL TEXT(50))")
                                 .arg(QString::fromLatin1(rocp)));
    }

    // Records every call; a call for `failIn` (a district id) is refused.
    revenue::Calculator recorder(int failIn = 0)
    {
        // Builds the calculator that most tests use. The call is recorded before anything can
        // refuse it, so a refused step still shows up in the list and a test can count how often
        // it was tried.
        return [this, failIn](const revenue::StepCall& call, tv::Recordset& rows, tv::ComponentExtras* extras,
                              tv::Connection&, QString* why) {
            Recorded r{call, rows.recordCount(), extras ? *extras : QVariantMap(), extras != nullptr};
            calls << r;
            // The default 0 refuses nothing here, because the calls of these tests carry a real
            // district code. A refusal has to give its reason as well as return false.
            if (call.distId == failIn) {
                *why = QStringLiteral("refused by the test");
                return false;
            }
            // The calculated value: INPUT_A of a test table, the total of a schema one that has it.
            QString result;
            // Takes the first of the two columns that the table has, so INPUT_A wins where both
            // exist. A table with neither is accepted unchanged, and the step still counts as
            // calculated.
            for (const char* column : {"INPUT_A", "Total"})
                if (result.isEmpty() && rows.hasField(QString::fromLatin1(column)))
                    result = QString::fromLatin1(column);
            if (result.isEmpty())
                return true;
            // Walks all rows and saves each before moving on. The value 1.5 marks a fresh result:
            // tests that plant an old figure such as -7 can then tell which districts were
            // written.
            for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                rows.setValue(result, 1.5);
                rows.update();
            }
            return true;
        };
    }

    // Runs the district batch from start to end with the recorder as its calculator. The 5000 is
    // the local property tax, which turns up again as the LocalPropertyTax parameter of a district
    // logon. The list of districts can be handed back through leasOut for a test that compares it
    // with the outcome.
    revenue::RunOutcome run(const clsGlobalParam& context, revenue::RunHooks hooks = {}, int failIn = 0,
                            QVector<revenue::Lea>* leasOut = nullptr)
    {
        // A test that brings its own hook keeps it, and started then stays empty unless that hook
        // fills it.
        if (!hooks.stepStarted)
            hooks.stepStarted = recordStart();
        revenue::RevenueBatchRun batch(db(), context, {QStringLiteral("District Revenue Limit"), 5000}, recorder(failIn),
                                       std::move(hooks));
        const QVector<revenue::Lea> leas = batch.districts();
        if (leasOut)
            *leasOut = leas;
        return batch.runDistricts(leas);
    }

    std::function<void(const revenue::StepCall&)> recordStart()
    {
        return [this](const revenue::StepCall& call) { started << call; };
    }

    // The step numbers called for one district, in call order and with repeats. A step that loops
    // over schools appears once a school, and a district that is run twice appears with two sets,
    // which is what the count() checks rely on. Steps begun without a calculation are missing
    // here; started has those.
    QVector<int> stepsCalled(int districtId) const
    {
        QVector<int> out;
        for (const Recorded& r : calls)
            if (r.call.distId == districtId)
                out << r.call.step;
        return out;
    }

    // The steps the sequence marks as calling once without any condition. Taking them from
    // DistrictProcess() keeps the expectation in line when a step is added, while the row source
    // mark itself remains what is tested.
    static QVector<int> plainSteps()
    {
        QVector<int> out;
        for (const revenue::BatchStep& s : revenue::DistrictProcess())
            if (s.source == revenue::RowSource::One)
                out << s.number;
        return out;
    }

    // Inserts one row for fiscal year 2003, county 57 and school 0, with further columns if given.
    // For example, "ELEM_REG_OCCU_ADA" with {2.5} makes a statement of six columns and six
    // placeholders.
    void insertEntry(const QString& table, int districtId, int period = 3, const QString& columns = {},
                     const QVariantList& values = {})
    {
        QString names = QStringLiteral("FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID");
        QString marks = QStringLiteral("?, ?, ?, ?, ?");
        QVariantList params{2003, period, 57, districtId, 0};
        if (!columns.isEmpty()) {
            names += QStringLiteral(", ") + columns;
            // Placeholders are counted by the values and not by the column text, which is never
            // parsed. The caller has to name exactly as many columns as it passes values, or the
            // insert fails.
            for (int i = 0; i < values.size(); ++i)
                marks += QStringLiteral(", ?");
            params += values;
        }
        db().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names, marks), params);
    }

    // Counts a district's rows across all years, periods and schools. A test that expects exactly
    // one row must therefore know that the table held none for the district before.
    int resultRows(const QString& table, int districtId)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SCHOOL_DISTRICT_ID = ?").arg(table),
                           {districtId})
            .toInt();
    }

    tvtest::TestDatabase m_db;
    // Answers message boxes in place of a user. Tests queue the answers before the action that
    // asks and read the texts afterwards in asked; a modal question would otherwise block the
    // test.
    tvtest::PromptScope m_prompts;
    QVector<Recorded> calls;
    QVector<revenue::StepCall> started;  // every step begun, with or without a calculation
    QStringList standIns;                // result tables the schema lacked, made here
    // One entry per text the program sends to the transfer status handler. In the window tests
    // that is the run's log, so an empty list proves that no run was logged.
    QStringList logs;
    tv::TransferStatusHandler m_previousLog;
};

// Compares the whole sequence and not just its members. A conditional step that ran without rows,
// a step left out and two steps exchanged would each make the lists differ.
TEST_F(RevenueBatch, DistrictWithoutEntryRowsCallsOnlyTheUnconditionalStepsInOrder)
{
    // Kestrel Ridge's GATE row is filed under Millrace Valley Unified; without it the district has no entry rows.
    db().execute(QStringLiteral("DELETE FROM Gate WHERE SCHOOL_DISTRICT_ID = 72640"));
    const revenue::RunOutcome outcome = run(district(72640));
    EXPECT_EQ(outcome.end, revenue::RunEnd::Completed) << outcome.failure.toStdString();
    EXPECT_EQ(stepsCalled(72640), plainSteps());
    for (const Recorded& r : calls) {
        EXPECT_EQ(r.call.schoolId, 0);
        EXPECT_EQ(r.rows, 1) << "a step without rows gets its key row";
        // Only the local revenue step has parameters here: the tax the district logon allows.
        EXPECT_EQ(r.hadExtras, r.call.formNo == 122) << r.call.table.toStdString();
    }
    // Step 8 is the form 122 step. The existence check has to be an ASSERT, because the next lines
    // read through the iterator.
    const auto local = std::find_if(calls.begin(), calls.end(), [](const Recorded& r) { return r.call.step == 8; });
    ASSERT_NE(local, calls.end());
    // Comparing the full key list also proves that no second parameter is handed over. The 5000
    // expected below is the amount that run() gives the batch.
    EXPECT_EQ(local->extras.keys(), QStringList{QStringLiteral("LocalPropertyTax")});
    EXPECT_EQ(local->extras.value(QStringLiteral("LocalPropertyTax")).toDouble(), 5000.0);
}

TEST_F(RevenueBatch, CountyOfficeSequenceRunsItsEntriesInOrderAndSkipsThoseWithoutRows)
{
    // Each call builds a new run object and clears the recording, so the two runs of this test are
    // counted separately. The county office is taken from countyOffices(), which must give exactly
    // one.
    const auto runCounty = [this] {
        calls.clear();
        revenue::RevenueBatchRun batch(db(), countyOffice(), {QStringLiteral("County Revenue Limit"), 0}, recorder(),
                                       {});
        const QVector<revenue::Lea> offices = batch.countyOffices();
        EXPECT_EQ(offices.size(), 1);
        return batch.runCountyOffices(offices);
    };
    // The sample's GATE rows would switch step 8 on. With them gone the list below lacks 8, and
    // the second half of the test brings the step back.
    db().execute(QStringLiteral("DELETE FROM Gate"));
    const revenue::RunOutcome outcome = runCounty();
    EXPECT_EQ(outcome.end, revenue::RunEnd::Completed) << outcome.failure.toStdString();
    EXPECT_EQ(outcome.finished, QStringList{QStringLiteral("Tallyvane Sample County Office of Education")});
    EXPECT_EQ(stepsCalled(10577), (QVector<int>{2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14, 19}));
    QStringList names;
    for (const Recorded& r : calls)
        names << r.call.table;
    // Two result tables are written by two steps each, so a table name alone does not identify a
    // step; the repeated calls are intended.
    EXPECT_EQ(names.count(QStringLiteral("CtyLocRev")), 2);
    EXPECT_EQ(names.count(QStringLiteral("CtyRevLmt")), 2);

    // Several GATE rows still make one call.
    insertEntry(QStringLiteral("Gate"), 10577);
    // A second row for the same district under another school. If the step were called once a row,
    // the count below would be 2.
    db().execute(QStringLiteral("INSERT INTO Gate (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                                "VALUES (2003, 3, 57, 10577, 5730037)"));
    runCounty();
    EXPECT_EQ(stepsCalled(10577).count(8), 1);
}

TEST_F(RevenueBatch, CharterSequenceBySchoolWithItsThreeConditions)
{
    // Records the steps begun as well as the calls made. The conditions tested here decide whether
    // a step begins at all, and a step that begins but finds no input rows would be missing from
    // calls.
    const auto runCharter = [this](const clsGlobalParam& context) {
        calls.clear();
        started.clear();
        revenue::RunHooks hooks;
        hooks.stepStarted = recordStart();
        revenue::RevenueBatchRun batch(db(), context, {QStringLiteral("Charter Revenue Limit"), 0}, recorder(),
                                       std::move(hooks));
        return batch.runCharterSchools(batch.charterSchools());
    };
    const revenue::RunOutcome outcome = runCharter(countyOffice());
    EXPECT_EQ(outcome.end, revenue::RunEnd::Completed) << outcome.failure.toStdString();
    // Every charter school of the county by name (the sample grows); the three below are checked by name.
    QStringList byName = outcome.finished;
    // The outcome lists schools in run order, so comparing it with its own sorted copy proves the
    // order by name without fixing how many schools the sample has.
    std::sort(byName.begin(), byName.end());
    EXPECT_EQ(outcome.finished, byName);
    for (const char* known : {"Bright Meadow Charter", "Riverstone Academy Charter", "Tallyvane County Community Charter"})
        EXPECT_TRUE(outcome.finished.contains(QLatin1String(known))) << known;
    // The steps begun for a school (a step without input rows makes no calculation).
    const auto stepsOf = [this](int school) {
        // Reads started at the moment it is called, so its answers always belong to the latest
        // runCharter. A check on the first run has to stand before the second one.
        QVector<int> out;
        for (const revenue::StepCall& c : started)
            if (c.schoolId == school)
                out << c.step;
        return out;
    };
    // Step 52 only for a district code beginning with 10, step 63 only for a direct-funded school.
    EXPECT_FALSE(stepsOf(5730011).contains(17));
    // The numbers 52 and 63 above are form numbers; in the charter sequence these are steps 17 and
    // 32. School 5730037 belongs to district 10577, which begins with 10, while 5730011 belongs to
    // 72630 and so never begins step 17.
    EXPECT_TRUE(stepsOf(5730037).contains(17));
    EXPECT_TRUE(stepsOf(5730011).contains(32));
    EXPECT_FALSE(stepsOf(5730029).contains(32));
    // Riverstone takes neither conditional step, the other two one each.
    EXPECT_EQ(stepsOf(5730029).size() + 1, stepsOf(5730011).size());
    EXPECT_EQ(stepsOf(5730011).size(), stepsOf(5730037).size());

    // The basic-aid look-up reads the report year and county only.
    // (Every charter school of the county office: the look-up goes by district.)
    db().execute(QStringLiteral(
        "UPDATE qor_leas SET DISTRICT_TYPE = 'COUNTY OFFICE' WHERE SCHOOL_DISTRICT_ID = 10577 AND LEA_TYPE = 4"));
    // Adds a row of the year before with type UNIFIED for the same district. If the look-up left
    // out the fiscal year, this row could answer for 2003 and step 25 would begin after all.
    db().execute(QStringLiteral("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, "
                                "STAT_TYPE, DISTRICT_TYPE, CHARTER_ID) VALUES (2002, 57, 10577, 5730099, 4, 'OPEN', "
                                "'UNIFIED', 'Y')"));
    runCharter(countyOffice());
    // The two schools separate the districts: the change to 10577 stops step 25 for its school,
    // while the school of 72630 still begins it in the same run.
    EXPECT_FALSE(stepsOf(5730037).contains(25));
    EXPECT_TRUE(stepsOf(5730011).contains(25));

    // A charter school logon calculates itself only.
    clsGlobalParam own = countyOffice();
    // The group, the district and the school change, while the logon district stays 10577. The
    // list still shrinks to the one school, so it follows SchoolId for this group.
    own.LogonUserGroup = 4;
    own.DistrictID = 72610;
    own.SchoolId = 5730029;
    EXPECT_EQ(runCharter(own).finished, QStringList{QStringLiteral("Riverstone Academy Charter")});
}

// Each case passes through three states: no rows, rows that miss by district or by period, and one
// row that fits. The middle state is the one that catches a condition with a key missing from its
// WHERE clause.
TEST_F(RevenueBatch, ConditionalStepsRunOnlyWhenTheDistrictHasRows)
{
    struct Case {
        const char* table;
        // Extra columns of the input row, named in one text to go with values; empty when the five
        // keys are enough.
        const char* columns;
        QVariantList values;
        int step;
    };
    // Three cases share one table and differ by the GRADE letter alone: F leads to step 20, K to
    // 21 and O to 23. A condition that looked at the table without the grade would pass the first
    // two states of such a case, but not tell the steps apart.
    const QVector<Case> cases{{"SE_ROZER_ROCPH", "", {}, 2},
                              {"HighRiskYouth", "", {}, 12},
                              {"Gate", "", {}, 13},
                              {"BRL_SD_CSP_NEW", "GRADE", {QStringLiteral("F")}, 20},
                              {"BRL_SD_CSP_NEW", "GRADE", {QStringLiteral("K")}, 21},
                              {"BRL_SD_CSP_NEW", "GRADE", {QStringLiteral("O")}, 23},
                              {"ADARLNR", "", {}, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
        calls.clear();
        run(district(72640));
        EXPECT_FALSE(stepsCalled(72640).contains(c.step));
        // Another district's and another period's rows do not count.
        insertEntry(QString::fromLatin1(c.table), 72610, 3, QString::fromLatin1(c.columns), c.values);
        // The right district, but period 2 while the run is for period 3. Together with the row
        // above it covers both ways of nearly matching.
        insertEntry(QString::fromLatin1(c.table), 72640, 2, QString::fromLatin1(c.columns), c.values);
        calls.clear();
        run(district(72640));
        EXPECT_FALSE(stepsCalled(72640).contains(c.step));
        // Removes the near misses, so that the one row inserted next is the sole reason for the
        // step to run.
        db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
        insertEntry(QString::fromLatin1(c.table), 72640, 3, QString::fromLatin1(c.columns), c.values);
        calls.clear();
        run(district(72640));
        EXPECT_TRUE(stepsCalled(72640).contains(c.step));
        db().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(c.table)));
    }
}

// The report period is 3, yet an ordinary district's small schools come from its period 2 rows.
// The flag set halfway through the test turns that round.
TEST_F(RevenueBatch, SmallSchoolsByFundingModelAndPeriod)
{
    const auto school = [this](const char* table, int period, int schoolId, int model) {
        db().execute(QStringLiteral("INSERT INTO %1 (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                    "FundingModel) VALUES (2003, ?, 57, 72640, ?, ?)")
                         .arg(QString::fromLatin1(table)),
                     {period, schoolId, model});
    };
    school("BRL_SD_NSHS_ADA", 2, 11, 0);
    // Model 1 leaves this school out of both expected lists, although its year, period and
    // district fit like those of school 11.
    school("BRL_SD_NSHS_ADA", 2, 12, 1);  // another funding model: no call
    school("BRL_SD_NSHS_ADA", 3, 13, 0);  // Annual rows: only for a flagged district
    school("BRL_SD_NSES_ADA", 2, 21, 0);
    // Collects school and kind together, because both kinds go through form 66. The pair shows
    // which input table a call came from: 1 for BRL_SD_NSHS_ADA and 2 for BRL_SD_NSES_ADA.
    const auto smallCalls = [this] {
        QVector<QPair<int, int>> out;  // school, FeFhType
        for (const Recorded& r : calls)
            if (r.call.formNo == 66)
                out << qMakePair(r.call.schoolId, r.call.feFhType);
        return out;
    };
    run(district(72640));
    EXPECT_EQ(smallCalls(), (QVector<QPair<int, int>>{{11, 1}, {21, 2}}));

    // With this column at -1 the district's period 3 rows are read in place of those of period 2.
    // School 13 is then the one left; 11 and 21 drop out, since they have no period 3 row.
    db().execute(QStringLiteral("UPDATE qor_leas SET MigrantPopulation = -1 WHERE SCHOOL_DISTRICT_ID = 72640"));
    calls.clear();
    run(district(72640));
    EXPECT_EQ(smallCalls(), (QVector<QPair<int, int>>{{13, 1}}));

    // The two kinds share a result table and are kept apart by TYPE.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT TYPE FROM BrlSdNshs WHERE SCHOOL_ID = 13")).toInt(), 1);
}

TEST_F(RevenueBatch, BasicAidSupplementTakesTheDeniedCharterOrTheDistrict)
{
    // Gives no value when step 15 was not called, which a plain number could not tell from a
    // denial code of 0.
    const auto denial = [this]() -> std::optional<int> {
        for (const Recorded& r : calls)
            if (r.call.step == 15)
                return r.call.denialCode;
        return std::nullopt;
    };
    run(district(72640));
    EXPECT_FALSE(denial().has_value());

    insertEntry(QStringLiteral("AdaCsBa"), 72640);
    calls.clear();
    run(district(72640));
    // Without a denied charter school the code is the district's own number. The same AdaCsBa row
    // also switches step 29 on.
    EXPECT_EQ(denial(), 72640);
    EXPECT_TRUE(stepsCalled(72640).contains(29));

    db().execute(QStringLiteral("UPDATE qor_leas SET DeniedLEA = 72640, CHARTER_TYPE = 2 WHERE SCHOOL_ID = 5730011"));
    calls.clear();
    run(district(72640));
    // School 5730011 is now denied by 72640 but is filed under 72630, and the code passed on is
    // the district the school is filed under, not the one that denied it.
    EXPECT_EQ(denial(), 72630);
}

// Three states in turn: a ROC/P of type 2, one of type 1, and small-school rows that take the
// place of both. Each state builds on the rows left by the one before.
TEST_F(RevenueBatch, RocpStepsTakeTheirRowsAndTheJpaRule)
{
    db().execute(QStringLiteral("INSERT INTO ROCPLOCAL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME) VALUES (2003, 3, 57, 72640, 0, "
                                "57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook Joint Unified')"));
    run(district(72640));
    // Copies the recordings instead of pointing at them, so the list stays valid when calls is
    // cleared further down.
    QVector<Recorded> jpa;
    for (const Recorded& r : calls)
        if (r.call.step == 35)
            jpa << r;
    ASSERT_EQ(jpa.size(), 1) << "ROP 57902 has ROCP_TYPE 2 in the sample";
    EXPECT_EQ(jpa[0].call.rocp, 57902);
    // The name and code of the ROC/P's district come from the ROCPLOCAL row and differ from the
    // district being run, 72640.
    EXPECT_EQ(jpa[0].call.rocpDist, 72630);
    EXPECT_EQ(jpa[0].call.rocpDistName, QStringLiteral("Cedarbrook Joint Unified"));
    EXPECT_TRUE(stepsCalled(72640).contains(33));

    // A first ROC/P of type 1 gives no JPA call at all.
    db().execute(QStringLiteral("UPDATE ROCPLOCAL SET ROP = 57901"));
    // The recording has to be emptied before the second run; otherwise the step 35 call of the
    // first would still be found.
    calls.clear();
    run(district(72640));
    EXPECT_FALSE(stepsCalled(72640).contains(35));

    // Small-school ROC/P rows replace the working set: one call per row, with the school's names.
    db().execute(QStringLiteral("INSERT INTO ROCPSCHOOLREVLOCAL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME, HIGHSCHOOL) VALUES "
                                "(2003, 3, 57, 72640, 1, 57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook', 'A'),"
                                "(2003, 3, 57, 72640, 2, 57902, 72630, 'Cedar Valley Joint ROP', 'Cedarbrook', 'B')"));
    calls.clear();
    run(district(72640));
    const QVector<int> steps = stepsCalled(72640);
    // ROCPLOCAL still names ROP 57901 of type 1, which gave no call just before. Two calls now
    // prove that the rule is applied to the two small-school rows, which name 57902.
    EXPECT_EQ(steps.count(35), 2);
    EXPECT_EQ(steps.count(32), 2);
    const auto small = std::find_if(calls.begin(), calls.end(), [](const Recorded& r) { return r.call.step == 32; });
    EXPECT_EQ(small->call.rocpSchoolName, QStringLiteral("A"));
    // Each small-school row must keep its own school's name. Writing the first row's values to
    // both would leave A here.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT HIGHSCHOOL FROM RocpAllSmallSchl WHERE SCHOOL_ID = 2")).toString(),
              QStringLiteral("B"));
    // Joins three columns into one value. In SQL a null in any part makes the whole text null, so
    // the comparison also proves that all three were filled.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT ROPSCHOOL || '/' || ROPDISTNAME || '/' || ROP_DISTRICT FROM "
                                         "RocpAllSmallSchl WHERE SCHOOL_ID = 1"))
                  .toString(),
              QStringLiteral("A/Cedarbrook/72630"));
}

TEST_F(RevenueBatch, JpaRowsWithoutRocpDistrictPassZeroAndAnEmptyName)
{
    // ROC/P 74872 keeps the narrow row source, which has no ROC/P district columns. The fault: the
    // call read them from rows that do not carry them.
    db().execute(QStringLiteral("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, LEA_TYPE, "
                                "STAT_TYPE, ROCP, ROCP_TYPE) VALUES (2003, 57, 74872, 0, 6, 'OPEN', 74872, 2)"));
    db().execute(QStringLiteral("INSERT INTO ROCPLOCAL (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME) VALUES (2003, 3, 57, 72640, 0, "
                                "74872, 72630, 'Single District ROP', 'Cedarbrook Joint Unified')"));
    // ROCPLOCAL does hold 72630 and a district name for this ROC/P. The zero and the empty name
    // expected below therefore show what the narrow rows carry, and not what the table holds.
    run(district(72640));
    QVector<Recorded> jpa;
    for (const Recorded& r : calls)
        if (r.call.step == 35)
            jpa << r;
    ASSERT_EQ(jpa.size(), 1);
    EXPECT_EQ(jpa[0].call.rocp, 74872);
    EXPECT_EQ(jpa[0].call.rocpDist, 0);
    EXPECT_TRUE(jpa[0].call.rocpDistName.isEmpty());
    EXPECT_EQ(jpa[0].call.rocpName, QStringLiteral("Single District ROP"));
}

// Works on a table wide enough that the calculated column stands far behind the first ones: 64
// value columns, six keys and CERT_KEY make 71. The result goes into the last value column, so a
// write that stopped short would leave it empty.
TEST_F(RevenueBatch, WriteBackStoresEveryRowWholeByItsOwnKeyWithItsCertKey)
{
    // The fault: only the current row was written and its keys were overwritten with the call's.
    db().execute(QStringLiteral("DROP TABLE DistMeals"));
    QStringList wide;
    for (int i = 1; i <= 64; ++i)
        wide << QStringLiteral("V%1 DOUBLE").arg(i);
    // LINE_NO is part of the primary key but not of the call. The two rows share the five columns
    // a call knows, so a write that used the call's keys instead of the row's could not keep them
    // apart.
    db().execute(QStringLiteral("CREATE TABLE DistMeals (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                                "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, LINE_NO INTEGER, %1, CERT_KEY INTEGER, "
                                "PRIMARY KEY (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "LINE_NO))")
                     .arg(wide.join(QStringLiteral(", "))));
    for (int line : {1, 2})
        db().execute(QStringLiteral("INSERT INTO DistMeals (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, LINE_NO, V1) VALUES (2003, 3, 57, 72640, 0, ?, ?)"),
                     {line, line * 10});
    revenue::RevenueBatchRun batch(db(), district(72640), {QStringLiteral("District Revenue Limit"), 0},
                                   [](const revenue::StepCall&, tv::Recordset& rows, tv::ComponentExtras*,
                                      tv::Connection&, QString*) {
                                       for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
                                           rows.setValue(QStringLiteral("V64"),
                                                         rows.value(QStringLiteral("V1")).toDouble() + 1);
                                           rows.update();
                                       }
                                       return true;
                                   },
                                   {});
    // Calls the step directly, outside the district loop, so that the storing of rows is tested
    // without the sequence around it.
    revenue::StepCall call;
    call.table = QStringLiteral("DistMeals");
    call.formNo = 67;
    call.distId = 72640;
    batch.Base_Revenue(call);
    tv::Recordset rs = db().query(QStringLiteral("SELECT * FROM DistMeals ORDER BY LINE_NO"));
    ASSERT_EQ(rs.recordCount(), 2);
    for (int line : {1, 2}) {
        EXPECT_EQ(rs.value(QStringLiteral("LINE_NO")).toInt(), line);
        EXPECT_EQ(rs.value(QStringLiteral("V64")).toDouble(), line * 10 + 1);
        // Reads the row again by itself and works out its CERT_KEY afresh. The stored key has to
        // match the finished row, so it must have been set after the calculated figure and from
        // the same line.
        tv::Recordset one = db().query(QStringLiteral("SELECT * FROM DistMeals WHERE LINE_NO = ?"), {line});
        SetCertKeysInRs(QStringLiteral("DistMeals"), one, true);
        EXPECT_EQ(rs.value(QStringLiteral("CERT_KEY")), one.value(QStringLiteral("CERT_KEY")));
        // Two null keys would compare as equal above; this line rules that out.
        EXPECT_FALSE(rs.value(QStringLiteral("CERT_KEY")).isNull());
        rs.moveNext();
    }
}

// The order of a run is by name, which is not the order of the codes: 72630, 72610, 72640, 72620.
// Refusing 72640 therefore hits the third district, with two finished before it and one not yet
// begun.
TEST_F(RevenueBatch, RefusedStepInTheThirdDistrictKeepsTheFirstTwoNewAndTheRestOld)
{
    // Old results of every district, as a previous run left them.
    for (int id : {72610, 72620, 72630, 72640})
        db().execute(QStringLiteral("INSERT INTO RevCalc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, Total) VALUES (2003, 3, 57, ?, 0, -7)"),
                     {id});
    tvtest::GlobalContextGuard guard;
    // Two values that the run itself would not choose. If a step wrote into the global context
    // instead of the run's own copy, they would be gone at the end.
    gGlobalParam.formname = QStringLiteral("ATT_SD");
    gGlobalParam.DistrictID = 72630;
    int retries = 0;
    revenue::RunHooks hooks;
    // Answers yes once and then no. The count goes to 1 after the first failure and the district
    // is tried again; at the second it reaches 2, which ends the run. Both attempts fail, because
    // the recorder goes on refusing the district.
    hooks.retryFailedLea = [&retries](const revenue::RunOutcome&) { return ++retries < 2; };  // Retry, then Ignore
    const revenue::RunOutcome outcome = run(countyOffice(), hooks, /*failIn=*/72640);
    EXPECT_EQ(retries, 2);
    EXPECT_EQ(outcome.end, revenue::RunEnd::Failed);
    // mid(0, 2) takes the first two names, so the failed district must not appear in the list of
    // finished ones.
    EXPECT_EQ(outcome.finished, kDistricts.mid(0, 2));
    EXPECT_EQ(outcome.failedLea, QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(outcome.failedStep, 1);
    // Reads the one total that matters. A figure of 1.5 is the recorder's and -7 is the planted
    // old one, so each district shows whether its new results stand.
    const auto input = [this](int id) {
        return db().scalar(QStringLiteral("SELECT Total FROM RevCalc WHERE SCHOOL_DISTRICT_ID = ?"), {id}).toDouble();
    };
    EXPECT_EQ(input(72630), 1.5);
    EXPECT_EQ(input(72610), 1.5);
    EXPECT_EQ(input(72640), -7) << "the failed district's old results are restored";
    EXPECT_EQ(input(72620), -7) << "a district after the failure is not touched";
    // A transaction left open by the failure would show as a depth above 0 and would swallow
    // whatever is written next.
    EXPECT_EQ(db().transactionDepth(), 0);
    // Steps record into the run's own context; the global one keeps what it held.
    EXPECT_EQ(gGlobalParam.formname, QStringLiteral("ATT_SD"));
    EXPECT_EQ(gGlobalParam.DistrictID, 72630);

    // Checks the log from its start up to the failure. The reason that follows is left out of the
    // comparison, and the closing words of a complete run must not appear.
    const QString log = revenue::runLog(kRunAt, QStringLiteral("District Revenue Limits"), outcome);
    EXPECT_TRUE(log.startsWith(QStringLiteral(
        "District Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n\tLEA - Cedarbrook Joint "
        "Unified\r\n\tLEA - Larkspur Hollow Elementary\r\n\tLEA - Millrace Valley Unified: step 1 (RevCalc) failed")));
    EXPECT_FALSE(log.contains(QStringLiteral("Operation Completed.")));
}

// Where a step looks for a stop request decides how much still runs. The cases make the request at
// three places, and each expects the finished district to stay and the running one to vanish.
TEST_F(RevenueBatch, AbortAtEachKindOfTestPointRestoresOnlyTheRunningDistrict)
{
    struct Case {
        const char* what;
        int abortAfterCallOfStep;  // the request is made once this step's call has been recorded
        int lastStepCalled;
        // How often step 4 was called by then. With two small schools it is 0 when the run stops
        // after step 1, 2 when it gets as far as step 7 and 1 when it stops within the loop.
        int smallSchoolCalls;
    };
    // Step 2 tests after its call, step 3 before; step 4 loops over schools and tests before each.
    const QVector<Case> cases{{"before-point step 3 stops before its call", 1, 1, 0},
                              {"after-point step 7 lets its call stand", 7, 7, 2},
                              {"a row loop stops before the next school", 4, 4, 1}};
    // Period 2 rows with funding model 0, the kind step 4 takes in a period 3 run. Two of them are
    // needed so that the loop has a school left to stop before.
    for (int school : {31, 32})
        db().execute(QStringLiteral("INSERT INTO BRL_SD_NSHS_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                    "SCHOOL_DISTRICT_ID, SCHOOL_ID, FundingModel) VALUES (2003, 2, 57, 72610, ?, 0)"),
                     {school});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // Emptied for each case, because the row count of the first district below has to come
        // from this run.
        db().execute(QStringLiteral("DELETE FROM RevCalc"));
        revenue::RunHooks hooks;
        // Becomes true once the call is in the recording and stays true from then on. It looks at
        // district 72610 alone, so the district before it runs through undisturbed.
        hooks.abortRequested = [this, c] {
            for (const Recorded& r : calls)
                if (r.call.distId == 72610 && r.call.step == c.abortAfterCallOfStep)
                    return true;
            return false;
        };
        const revenue::RunOutcome outcome = run(countyOffice(), hooks);
        EXPECT_EQ(outcome.end, revenue::RunEnd::Aborted);
        EXPECT_EQ(outcome.finished, kDistricts.mid(0, 1));
        const QVector<int> steps = stepsCalled(72610);
        ASSERT_FALSE(steps.isEmpty());
        EXPECT_EQ(steps.last(), c.lastStepCalled);
        EXPECT_EQ(steps.count(4), c.smallSchoolCalls);
        EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72630), 1);
        EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 0) << "the aborted district is rolled back";
    }
}

// Separates asking from stopping: the run first leaves the district's transaction and then asks.
// The two passes check that both answers start from the same state, with the first district kept
// and the second undone.
TEST_F(RevenueBatch, AStopIsAskedAboutOnlyOnceTheLeaIsRolledBackAndNoRunsItAgainFromItsFirstStep)
{
    // The fault: the question opened between two steps inside the LEA's transaction, so every other
    // writer waited on it and timed out.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes ends the run" : "No runs the district again");
        calls.clear();
        db().execute(QStringLiteral("DELETE FROM RevCalc"));
        // Two flags are needed. The first makes sure the request is raised once in a test,
        // although step 7 stays in the recording; the second is the request itself, which the
        // answer takes back.
        bool requested = false;
        bool pending = false;
        int asked = 0;
        revenue::RunHooks hooks;
        hooks.abortRequested = [&] {
            // One request, made once Larkspur Hollow's step 7 has been called.
            if (!requested && stepsCalled(72610).contains(7))
                requested = pending = true;
            return pending;
        };
        hooks.confirmAbort = [&, this] {
            // Without this the request would still stand when the district runs again, and a No
            // would lead straight to the next question.
            pending = false;
            ++asked;
            EXPECT_EQ(db().transactionDepth(), 0);
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 0) << "the district is rolled back first";
            // The question comes between two states: the district before is already stored for
            // good, while the running one has no rows at all.
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72630), 1);
            return yes;
        };
        QVector<revenue::Lea> leas;
        const revenue::RunOutcome outcome = run(countyOffice(), hooks, 0, &leas);
        EXPECT_EQ(asked, 1);
        const QVector<int> steps = stepsCalled(72610);
        if (yes) {
            EXPECT_EQ(outcome.end, revenue::RunEnd::Aborted);
            EXPECT_EQ(outcome.finished, kDistricts.mid(0, 1));
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 0);
            EXPECT_EQ(steps.count(1), 1);
        } else {
            EXPECT_EQ(outcome.end, revenue::RunEnd::Completed) << outcome.failure.toStdString();
            // A district that ran twice must be listed once. The comparison with the full list
            // also shows that the districts after it were run.
            EXPECT_EQ(outcome.finished.size(), leas.size());
            EXPECT_EQ(steps.count(1), 2) << "the district runs again from its first step";
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 1);
        }
        EXPECT_EQ(db().transactionDepth(), 0);
    }
}

TEST_F(RevenueBatch, MissingComponentFailsTheDistrict)
{
    // The fault: "Cannot create calculation object" was shown inside the district's write, where
    // another program's write waited on it and failed.
    gCalculateClassName = QStringLiteral("Absent.clsCalculate");
    // Answers any box beyond the queued one, so that the test cannot wait on a second message.
    m_prompts->setDefault(tv::PromptButton::Ok);
    QString otherWrite = QStringLiteral("not asked");
    // The answer is given by code that first writes from outside. The text set before it remains
    // if the box never opens, which makes that case differ from a write that was attempted and
    // refused.
    m_prompts->queue([&](const tv::PromptRequest&) {
        otherWrite = tvtest::writeFromAnotherProgram(m_db.path());
        return tv::PromptButton::Ok;
    });
    revenue::RevenueBatchRun batch(db(), district(72640), {QStringLiteral("District Revenue Limit"), 0},
                                   revenue::componentCalculator(), {});
    const revenue::RunOutcome outcome = batch.runDistricts(batch.districts());
    // Cleared before the first ASSERT. A failed ASSERT leaves the function at once, and the absent
    // class name would then stay set for the tests that follow.
    gCalculateClassName.clear();
    ASSERT_FALSE(m_prompts->asked.isEmpty());
    EXPECT_EQ(m_prompts->asked.first().text, QStringLiteral("Cannot create calculation object"));
    EXPECT_EQ(otherWrite, QStringLiteral("written"));
    EXPECT_EQ(outcome.end, revenue::RunEnd::Failed);
    EXPECT_TRUE(outcome.finished.isEmpty());
    EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72640), 0);
}

// A step whose component answered Infinity stored it, and NaN as an empty value, without a word.
TEST_F(RevenueBatch, AResultThatIsNotFiniteOrTooLargeFailsTheStepForThatLea)
{
    tvtest::BuiltComponentsScope components;
    QTemporaryDir dir;
    // The component takes its instructions from environment variables, so they have to be set
    // before the run calls it. The file goes into the temporary directory, which is removed with
    // dir.
    qputenv("TV_RECORDING_FILE", dir.filePath("recorded.txt").toLocal8Bit());
    gCalculateClassName = QStringLiteral("TvRecording.clsCalculate");
    m_prompts->setDefault(tv::PromptButton::Ok);
    // The earlier result whose survival is checked at the end of each pass. Since every pass
    // expects it unchanged, the passes do not depend on one another.
    db().execute(QStringLiteral("INSERT INTO RevCalc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, Total) VALUES (2003, 3, 57, 72640, 0, -7)"));
    // Each entry gives the text the component answers and the way the message shows it. The two
    // are kept apart because the wording of the figure in the message can differ from what was
    // sent.
    for (const tvtest::UnfitFigure& c : tvtest::kUnfitFigures) {
        SCOPED_TRACE(c.answer);
        // One named column and its answer joined by an equals sign. Total is the column the
        // failure text below has to name.
        qputenv("TV_RECORDING_ANSWER", QByteArray("Total=") + c.answer);
        revenue::RevenueBatchRun batch(db(), district(72640), {QStringLiteral("District Revenue Limit"), 0},
                                       revenue::componentCalculator(), {});
        const revenue::RunOutcome outcome = batch.runDistricts(batch.districts());
        EXPECT_EQ(outcome.end, revenue::RunEnd::Failed);
        EXPECT_TRUE(outcome.finished.isEmpty());
        EXPECT_EQ(outcome.failedStep, 1);
        EXPECT_EQ(outcome.failure, QStringLiteral("The calculation component TvRecording answered %1 for the field "
                                                  "Total of RevCalc, which is not a finite figure within the range the "
                                                  "program keeps.")
                                       .arg(QLatin1String(c.shown)));
        // The LEA's step is rolled back whole: its old result stands.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT Total FROM RevCalc WHERE SCHOOL_DISTRICT_ID = 72640")),
                  QVariant(-7.0));
        EXPECT_EQ(db().transactionDepth(), 0);
    }
    // Environment variables belong to the process and not to the test. Left set, they would steer
    // the recording component in later tests too.
    qunsetenv("TV_RECORDING_ANSWER");
    qunsetenv("TV_RECORDING_FILE");
    gCalculateClassName.clear();
}

// Goes through the loaded component without a batch run, which shows that it answers by itself:
// one known name is calculated and an unknown one refused.
TEST_F(RevenueBatch, SampleComponentTotalsBatchRowsAndRefusesUnknownNames)
{
    tvtest::BuiltComponentsScope components;
    gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
    // Rows of the shape the rule works on, handed in under a batch step's name.
    db().execute(QStringLiteral("CREATE TABLE StandInRows (FISCAL_YEAR INTEGER, INPUT_A DOUBLE, INPUT_B DOUBLE, "
                                "LINE_TOT DOUBLE, CERT_KEY INTEGER)"));
    // The table is still empty, so the query supplies the columns and the row is added to the
    // record set by hand.
    tv::Recordset rows = db().query(QStringLiteral("SELECT * FROM StandInRows"));
    rows.addNew();
    rows.setValue(QStringLiteral("FISCAL_YEAR"), 2003);
    rows.setValue(QStringLiteral("INPUT_A"), 2.5);
    rows.setValue(QStringLiteral("INPUT_B"), 4);
    rows.update();
    QString why;
    EXPECT_TRUE(CallCalculationComponent(QStringLiteral("RevCalc"), rows, nullptr, &why, &db()));
    rows.moveFirst();
    // The component adds the two inputs: 2.5 and 4 give 6.5.
    EXPECT_EQ(rows.value(QStringLiteral("LINE_TOT")).toDouble(), 6.5);
    EXPECT_FALSE(CallCalculationComponent(QStringLiteral("NoSuchStep"), rows, nullptr, &why, &db()));
    gCalculateClassName.clear();
}

// The county office's charter school, whose form-49 rows the sample holds for P-2 and Annual.
constexpr int kCoeCharter = 5730037;
// The same code as the county office itself, which makes this school the case in which the charter
// steps take their form 49 rows.
constexpr int kCoeCharterDistrict = 10577;

// Runs the real sequences against the sample data with a real component: two periods times three
// batch types make six runs on one database. None may fail, so a table or column missing for any
// step reached shows up here with its LEA, step and reason.
TEST_F(RevenueBatch, SampleCountyRunsEveryBatchTypeToTheEndWithTheSampleComponent)
{
    // Every table a step reads or writes is in the schema: a missing one failed the first LEA.
    EXPECT_TRUE(standIns.isEmpty()) << standIns.join(QStringLiteral(", ")).toStdString();
    tvtest::BuiltComponentsScope components;
    gCalculateClassName = QStringLiteral("TallyvaneSample.clsCalculate");
    for (const int period : {2, 3}) {
        for (const char* type : {"District Revenue Limit", "County Revenue Limit", "Charter Revenue Limit"}) {
            SCOPED_TRACE(::testing::Message() << type << " period " << period);
            revenue::RevenueBatchRun batch(db(), countyOffice(period), {QString::fromLatin1(type), 0},
                                           revenue::componentCalculator(), {});
            const QString t = QString::fromLatin1(type);
            // The prefix of the type chooses both the list of LEAs and the method that runs it.
            // The two must go together, because the sequences differ.
            const revenue::RunOutcome outcome =
                t.startsWith(QLatin1String("District"))
                    ? batch.runDistricts(batch.districts())
                    : t.startsWith(QLatin1String("County")) ? batch.runCountyOffices(batch.countyOffices())
                                                            : batch.runCharterSchools(batch.charterSchools());
            EXPECT_EQ(outcome.end, revenue::RunEnd::Completed)
                << outcome.failedLea.toStdString() << " step " << outcome.failedStep << ": "
                << outcome.failure.toStdString();
            EXPECT_FALSE(outcome.finished.isEmpty());
            // The table checks that follow concern the charter run alone.
            if (!t.startsWith(QLatin1String("Charter")))
                continue;
            // The county office's charter school's form-49 row of the period feeds its factor, track
            // and ADA adjustment steps, and through them the funding steps that read their rows.
            for (const char* table : {"ADAPenaltyFactorBGCOE", "ADATrackBGCOE", "ADACoe", "BlockGrantBGCOETrack",
                                      "CatBlkFundBGCOETrack", "BlkFund"}) {
                // Exactly one row is expected. Zero would mean that the form 49 row was not used
                // or the row got no certificate key, and more would mean that a second row was
                // stored for the same period.
                EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = "
                                                     "? AND SCHOOL_ID = ? AND CERT_KEY IS NOT NULL")
                                          .arg(QLatin1String(table)),
                                      {period, kCoeCharter})
                              .toInt(),
                          1)
                    << table;
            }
        }
    }
    // The class name is global, so it has to be emptied for the tests after this one.
    gCalculateClassName.clear();
}

// Deleting is tested on one table with five rows that stand for the office itself, two districts
// and a charter school in each. What a case removes is listed; the rest must survive.
TEST_F(RevenueBatch, DeleteScopePerBatchTypeAndUserGroup)
{
    struct Case {
        const char* type;
        int group;
        int logonDistrict;
        int logonSchool;
        QVector<QPair<int, int>> removed;  // district, school of the rows emptied
    };
    const QVector<QPair<int, int>> rows{{10577, 0}, {72610, 0}, {72630, 0}, {72630, 5730011}, {72610, 5730029}};
    // A county batch empties the office's own row and a district batch the others, with the
    // charter schools' rows included. A charter batch leaves the rows at school 0 alone. Groups 3
    // and 4 are held to their own district or school, and group 5 removes nothing.
    const QVector<Case> cases{
        {"County Revenue Limit", 2, 10577, 0, {{10577, 0}}},
        {"District Revenue Limit", 2, 10577, 0, {{72610, 0}, {72630, 0}, {72630, 5730011}, {72610, 5730029}}},
        {"District Revenue Limit", 3, 72630, 0, {{72630, 0}, {72630, 5730011}}},
        {"Charter Revenue Limit", 2, 10577, 0, {{72630, 5730011}, {72610, 5730029}}},
        {"Charter Revenue Limit", 3, 72630, 0, {{72630, 5730011}}},
        {"Charter Revenue Limit", 4, 72630, 5730011, {{72630, 5730011}}},
        {"Charter Revenue Limit", 5, 72630, 0, {}},
    };
    // HandicappedRocpProcess is flagged for the county and the district batch, AppSummary keeps its school rows
    // in a district batch.
    db().execute(QStringLiteral("UPDATE ZAV_VELK_FORMS SET CHARTER = 'S' WHERE FORM_NAME = 'HandicappedRocpProcess'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 group %2").arg(QString::fromLatin1(c.type)).arg(c.group).toStdString());
        db().execute(QStringLiteral("DELETE FROM HandicappedRocpProcess"));
        for (const auto& [d, s] : rows) {
            db().execute(QStringLiteral("INSERT INTO HandicappedRocpProcess (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                        "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 3, 57, ?, ?)"),
                         {d, s});
            // Another period is never emptied.
            db().execute(QStringLiteral("INSERT INTO HandicappedRocpProcess (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                        "SCHOOL_DISTRICT_ID, SCHOOL_ID) VALUES (2003, 2, 57, ?, ?)"),
                         {d, s});
        }
        // The logon fields change while the selected district stays 10577. A deletion that
        // followed the selection instead of the logon would fail the cases of groups 3 and 4.
        clsGlobalParam context = countyOffice();
        context.LogonUserGroup = c.group;
        context.lnglogonDistrict = c.logonDistrict;
        context.lnglogonSchool = c.logonSchool;
        revenue::DeleteCalculatedResults(db(), context, QString::fromLatin1(c.type));
        QVector<QPair<int, int>> left;
        tv::Recordset rs = db().query(QStringLiteral(
            "SELECT SCHOOL_DISTRICT_ID, SCHOOL_ID FROM HandicappedRocpProcess WHERE PERIOD_ID = 3"));
        for (; !rs.eof(); rs.moveNext())
            left << qMakePair(rs.value(0).toInt(), rs.value(1).toInt());
        // One comparison covers both directions: a row listed as removed has to be gone and a row
        // not listed has to be there.
        for (const auto& row : rows)
            EXPECT_EQ(left.contains(row), !c.removed.contains(row)) << row.first << "/" << row.second;
        // All rows of 72630 less those of period 3 leaves its period 2 rows, one at school 0 and
        // one at school 5730011. They must be 2 in each case, whatever was deleted.
        EXPECT_EQ(resultRows(QStringLiteral("HandicappedRocpProcess"), 72630) -
                      db().scalar(QStringLiteral("SELECT COUNT(*) FROM HandicappedRocpProcess WHERE PERIOD_ID = 3 AND "
                                                 "SCHOOL_DISTRICT_ID = 72630"))
                          .toInt(),
                  2);
    }
}

// The window: the start checks, the run with its display, abort and close during a run.
// --- Input rows of the steps -------------------------------------------------------------------

// Riverstone Academy Charter: an open charter school of Larkspur Hollow Elementary.
constexpr int kCharter = 5730029;
constexpr int kCharterDistrict = 72610;

// Tests what a step is given rather than the order of steps. A test fills the input tables, runs a
// single step through Base_Revenue and compares the rows handed to the calculator with those
// stored.
class StepInputs : public RevenueBatch {
protected:
    // One step as the batch runs it; answers the rows the calculation was handed.
    int runStep(int formNo, const char* table, int distId = kCharterDistrict, int schoolId = kCharter,
                const QString& batchType = QStringLiteral("Charter Revenue Limit"), int period = 3,
                std::function<void(revenue::StepCall&)> more = {})
    {
        // Emptied so that the answer below speaks of this step alone; the tests of this class
        // often run several steps one after another.
        calls.clear();
        revenue::RevenueBatchRun batch(db(), countyOffice(period), {batchType, 0}, recorder(), {});
        revenue::StepCall c;
        c.formNo = formNo;
        c.table = QString::fromLatin1(table);
        c.distId = distId;
        c.schoolId = schoolId;
        // Applied after the common fields, so a test can add what its step needs, such as a denial
        // code or a ROC/P, or override a field set above.
        if (more)
            more(c);
        // A database error becomes a failure of the current case instead of an exception that
        // would end the test, so the remaining cases of a table still run.
        try {
            batch.Base_Revenue(c);
        } catch (const tv::DbError& e) {
            ADD_FAILURE() << e.fullText().toStdString();
        }
        // Gives -1 when no calculation was made, which differs from a calculation that was handed
        // an empty set of rows. If the step called more than once, the last call counts.
        return calls.isEmpty() ? -1 : calls.last().rows;
    }
    // Looks at year 2003 and period 3 alone, so a step run for another period needs its own query.
    // The column is put into the text as it stands, which lets a test pass COUNT(*) too, and the
    // default condition 1 = 1 keeps the AND valid.
    QVariant stored(const char* table, const char* column, const QString& where = QStringLiteral("1 = 1"),
                    int schoolId = kCharter)
    {
        return db().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                          "SCHOOL_ID = %3 AND %4")
                               .arg(QLatin1String(column), QLatin1String(table))
                               .arg(schoolId)
                               .arg(where));
    }
    int storedRows(const char* table, int schoolId = kCharter)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 3 AND "
                                          "SCHOOL_ID = ?")
                               .arg(QLatin1String(table)),
                           {schoolId})
            .toInt();
    }
    // Block grant attendance of the school: form, type, period and district of residence per row.
    void blockGrantRows()
    {
        db().execute(QStringLiteral("DELETE FROM ATT_CS_BG_U WHERE SCHOOL_ID = ?"), {kCharter});
        // The sample's own rows for the school are gone by now, so these six are all a step can
        // find. Most differ from the first in one point, such as form, type or period, so that a
        // step which ignores that point takes a row too many.
        const int rows[][4] = {{45, 2, 3, 72610}, {43, 2, 3, 72610}, {45, 1, 3, 72610},
                               {45, 11, 3, 72620}, {45, 11, 3, 72630}, {45, 2, 2, 72610}};
        // The values are stored by column and bound in another order: period first, then the keys,
        // and the type before the form.
        for (const auto& r : rows)
            db().execute(QStringLiteral("INSERT INTO ATT_CS_BG_U (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, "
                                        "SCHOOL_DISTRICT_ID, SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, TYPE, "
                                        "FORM_NO) VALUES (2003, ?, 57, ?, ?, 57, ?, ?, ?)"),
                         {r[2], kCharterDistrict, kCharter, r[3], r[1], r[0]});
    }
    // Leaves the school with exactly one row in the given table. The two lower spans are passed as
    // QVariant so that a test can store a null there, which a double could not express.
    void worksheet(const char* table, const QVariant& kinder, const QVariant& grades1to3, double grades9to12)
    {
        db().execute(QStringLiteral("DELETE FROM %1 WHERE SCHOOL_ID = ?").arg(QLatin1String(table)), {kCharter});
        db().execute(QStringLiteral("INSERT INTO %1 (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                    "GKinderADA, GG1to3ADA, GG9to12ADA) VALUES (2003, 3, 57, ?, ?, ?, ?, ?)")
                         .arg(QLatin1String(table)),
                     {kCharterDistrict, kCharter, kinder, grades1to3, grades9to12});
    }
};

TEST_F(StepInputs, BlockGrantStepsTakeOnlyTheirFormTypeAndPeriod)
{
    blockGrantRows();
    const char* const coeCharter = "Tallyvane County Community Charter";
    // The trailing members have defaults, so a case for Riverstone names the form, the table and
    // the row count, while a case for the county office's school fills in the rest.
    struct Case {
        int formNo;
        const char* table;
        int rows;  // input rows made (0: the calculation is not made)
        int distId = kCharterDistrict;
        int schoolId = kCharter;
        const char* name = "Riverstone Academy Charter";
    } cases[] = {{300, "ADAPenaltyFactorBGU", 1}, {301, "ADAPenaltyFactorEHS", 1}, {304, "ADATrackEHS", 1},
                 {305, "ADATrackBGU", 1},         {54, "ADAEhs", 0},               {60, "ADABguR", 1},
                 {69, "ADABguNR", 1},  // two districts of residence, one row of the school
                 // The county office's charter school: its Annual form-49 row, not its P-2 one.
                 {303, "ADAPenaltyFactorBGCOE", 1, kCoeCharterDistrict, kCoeCharter, coeCharter},
                 {307, "ADATrackBGCOE", 1, kCoeCharterDistrict, kCoeCharter, coeCharter},
                 {53, "ADACoe", 1, kCoeCharterDistrict, kCoeCharter, coeCharter},
                 // Form 49 belongs to the county office's charter schools only.
                 {303, "ADAPenaltyFactorBGCOE", 0}, {307, "ADATrackBGCOE", 0}, {53, "ADACoe", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.table << " school " << c.schoolId);
        const int handed = runStep(c.formNo, c.table, c.distId, c.schoolId);
        // The same fact is counted in two ways: no calculation is -1 for runStep but 0 rows in the
        // table. The expectation is converted here, so that the case needs just one number.
        EXPECT_EQ(handed, c.rows == 0 ? -1 : c.rows);
        EXPECT_EQ(storedRows(c.table, c.schoolId), c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(stored(c.table, "SCHOOL_NAME", QStringLiteral("1 = 1"), c.schoolId).toString(),
                      QString::fromLatin1(c.name));
            EXPECT_EQ(stored(c.table, "SCHOOL_DISTRICT_ID", QStringLiteral("1 = 1"), c.schoolId).toInt(), c.distId);
            // Counts rows without a certificate key, which must be none among those stored.
            EXPECT_EQ(stored(c.table, "COUNT(*)", QStringLiteral("CERT_KEY IS NULL"), c.schoolId).toInt(), 0);
        }
    }
}

TEST_F(StepInputs, SchoolWithoutAnOpenCharterRowGetsNoInputsAndLosesItsOldRows)
{
    blockGrantRows();
    // The change is SQL run before the step. SELECT 1 changes nothing: in those cases the district
    // passed in is the one that does not fit the school.
    struct Case {
        const char* change;
        int distId;
        int formNo = 300;
        const char* table = "ADAPenaltyFactorBGU";
        int schoolId = kCharter;
    } cases[] = {{"UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_ID = 5730029", kCharterDistrict},
                 {"UPDATE qor_leas SET CHARTER_ID = 'N' WHERE SCHOOL_ID = 5730029", kCharterDistrict},
                 {"SELECT 1", 72630},
                 // The county office's charter school and its form-49 steps, by the same conditions.
                 {"UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_ID = 5730037", kCoeCharterDistrict, 303,
                  "ADAPenaltyFactorBGCOE", kCoeCharter},
                 {"UPDATE qor_leas SET CHARTER_ID = 'N' WHERE SCHOOL_ID = 5730037", kCoeCharterDistrict, 307,
                  "ADATrackBGCOE", kCoeCharter},
                 {"SELECT 1", 72630, 53, "ADACoe", kCoeCharter},
                 {"DELETE FROM AttCsBgCoe WHERE PERIOD_ID = 3", kCoeCharterDistrict, 53, "ADACoe", kCoeCharter}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.change << " step " << c.formNo);
        // Nothing commits this transaction, so the closed or altered rows of one case are undone
        // at the end of the pass and do not reach the next.
        tv::Transaction tx(db());
        // A leftover of an earlier run under the same keys as the step. It has to be gone
        // afterwards, although no calculation takes place.
        db().execute(QStringLiteral("INSERT INTO %1 (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                                    "VALUES (2003, 3, 57, ?, ?)")
                         .arg(QLatin1String(c.table)),
                     {c.distId, c.schoolId});
        db().execute(QString::fromLatin1(c.change));
        EXPECT_EQ(runStep(c.formNo, c.table, c.distId, c.schoolId), -1) << "no calculation without input rows";
        EXPECT_EQ(storedRows(c.table, c.schoolId), 0);
    }
}

TEST_F(StepInputs, GradeSpansCountAMissingAddendAsZero)
{
    // The fault: a null kindergarten or grades 1-3 ADA made the whole span null.
    worksheet("ADAEhs", QVariant(), 2.5, 4);
    // The second worksheet has no gaps and serves as the control: 1 and 2 make a span of 3. The
    // first has a null for kindergarten, so its span must equal the 2.5 that remains.
    worksheet("ADACoe", 1.0, 2.0, 5);
    struct Case {
        int formNo;
        const char* table;
        double kTo3;
        double nineTo12;
    } cases[] = {{18, "BlkFundEHS", 2.5, 4}, {3, "CatBlkFundEhs", 2.5, 4}, {4, "BlkFund", 3, 5},
                 {8, "CatBlkFundCoe", 3, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table);
        // The four steps read from the two worksheets, two from each, and store the spans under
        // the same column names.
        EXPECT_EQ(runStep(c.formNo, c.table), 1);
        EXPECT_DOUBLE_EQ(stored(c.table, "GKto3").toDouble(), c.kTo3);
        EXPECT_DOUBLE_EQ(stored(c.table, "G9to12").toDouble(), c.nineTo12);
    }
    // The track funding steps bring each of the five column groups into the same four spans.
    db().execute(QStringLiteral("DELETE FROM ADATrackEHS"));
    // Figures stand in group 3 and group 4 alone, and the group 3 row has a null for grades 1 to
    // 3. The expected values then show that each figure lands in its own group.
    db().execute(QStringLiteral("INSERT INTO ADATrackEHS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, GKinderADA3, GG1to3ADA3, GG9to12ADA4) VALUES (2003, 3, 57, ?, ?, 1.25, "
                                "NULL, 8)"),
                 {kCharterDistrict, kCharter});
    for (const char* table : {"BlockGrantEHSTrack", "CatBlkFundEhsTrack"}) {
        SCOPED_TRACE(table);
        // The two tables belong to forms 308 and 312; the form number has to match the table,
        // since a step is chosen by both.
        EXPECT_EQ(runStep(QLatin1String(table) == QLatin1String("BlockGrantEHSTrack") ? 308 : 312, table), 1);
        // GKto33 is the first span of group 3: 1.25 for kindergarten plus a missing addend counted
        // as zero. The group without a suffix was given nothing and reads as 0 below.
        EXPECT_DOUBLE_EQ(stored(table, "GKto33").toDouble(), 1.25);
        EXPECT_DOUBLE_EQ(stored(table, "G9to124").toDouble(), 8);
        EXPECT_DOUBLE_EQ(stored(table, "GKto3").toDouble(), 0);
    }
}

// Two steps treat the same pair of worksheets differently: WsCsBg keeps resident and non-resident
// spans in separate columns, while CatBlkFund adds them into one.
TEST_F(StepInputs, UnifiedFundingBySideOfTheWorksheets)
{
    struct Case {
        bool resident;
        bool nonResident;
        const char* column51;  // the column of WsCsBg that holds the kindergarten-3 span
        // With resident 0 + 3 and non-resident 4 + 6 the span is 3, 10 or 13, depending on which
        // worksheets exist.
        double kTo3For34;      // CatBlkFund's span: one side, or both added
    } cases[] = {{true, false, "GKto3R", 3}, {false, true, "GKto3NR", 10}, {true, true, "GKto3NR", 13},
                 {false, false, nullptr, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resident << c.nonResident);
        // Both worksheets are emptied at the start of each case, so that a side the case leaves
        // out is really absent and not left over from the case before.
        db().execute(QStringLiteral("DELETE FROM ADABguR"));
        db().execute(QStringLiteral("DELETE FROM ADABguNR"));
        if (c.resident)
            worksheet("ADABguR", QVariant(), 3.0, 1);
        if (c.nonResident)
            worksheet("ADABguNR", 4.0, 6.0, 2);
        // Both sides together still make one row, since the row belongs to the school. With
        // neither side there is no calculation.
        const int rows = c.resident || c.nonResident ? 1 : -1;
        EXPECT_EQ(runStep(51, "WsCsBg"), rows);
        EXPECT_EQ(runStep(34, "CatBlkFund"), rows);
        if (rows < 0)
            continue;
        EXPECT_TRUE(stored("WsCsBg", c.column51).isValid());
        // A side without a worksheet has to stay null in WsCsBg and not become 0, so that it
        // remains visible which side had no figures.
        EXPECT_EQ(stored("WsCsBg", "GKto3R").isNull(), !c.resident);
        EXPECT_EQ(stored("WsCsBg", "GKto3NR").isNull(), !c.nonResident);
        EXPECT_DOUBLE_EQ(stored("CatBlkFund", "GKto3").toDouble(), c.kTo3For34);
        // The upper span follows the same rule: 1 for the resident side, 2 for the other and 3 for
        // both.
        EXPECT_DOUBLE_EQ(stored("CatBlkFund", "G9to12").toDouble(), (c.resident ? 1 : 0) + (c.nonResident ? 2 : 0));
    }
}

TEST_F(StepInputs, ResidenceStepsMakeOneRowPerDistrictOfResidence)
{
    db().execute(QStringLiteral("DELETE FROM CS_BA WHERE SCHOOL_ID = ?"), {kCharter});
    // Two residence districts for one school and year. The names are stored with the rows, so the
    // step can be checked for carrying them over.
    for (const auto& [id, name] : {std::pair{72620, "Tallyvane Union High"}, std::pair{72640, "Millrace Valley Unified"}})
        db().execute(QStringLiteral("INSERT INTO CS_BA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                    "RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, RES_SCHOOL_DISTRICT_NAME) "
                                    "VALUES (2003, 3, 57, ?, ?, 57, ?, 'Tallyvane Sample', ?)"),
                     {kCharterDistrict, kCharter, id, QString::fromLatin1(name)});
    EXPECT_EQ(runStep(317, "AdaCsBa"), 2);
    EXPECT_EQ(stored("AdaCsBa", "RES_SCHOOL_DISTRICT_NAME", QStringLiteral("RES_SCHOOL_DISTRICT_ID = 72640")).toString(),
              QStringLiteral("Millrace Valley Unified"));
    EXPECT_EQ(stored("AdaCsBa", "RES_COUNTY_NAME", QStringLiteral("RES_SCHOOL_DISTRICT_ID = 72620")).toString(),
              QStringLiteral("Tallyvane Sample"));
    // A second run replaces the rows instead of adding to them.
    EXPECT_EQ(runStep(317, "AdaCsBa"), 2);
    EXPECT_EQ(storedRows("AdaCsBa"), 2);

    // The county office's charter school allocates its block-grant ADA to two districts (sample rows).
    for (const auto& [step, table] : {std::pair{71, "ADABGCoeAllocation"}, std::pair{75, "InLieuPropTax"}}) {
        // The first member of the pair is passed on as the form number, although it is called step
        // here.
        SCOPED_TRACE(table);
        EXPECT_EQ(runStep(step, table, 10577, 5730037), 2);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT RES_SCHOOL_DISTRICT_NAME FROM %1 WHERE SCHOOL_ID = 5730037 AND "
                                             "PERIOD_ID = 3 AND RES_SCHOOL_DISTRICT_ID = 72640")
                                  .arg(QLatin1String(table)))
                      .toString(),
                  QStringLiteral("Millrace Valley Unified"));
    }
}

// One SciCs row with many columns is turned into 44 rows with one line each. The expected keys
// follow the order in which the columns are listed here.
TEST_F(StepInputs, CountyProgramWorksheetHasFortyFourLinesPerRow)
{
    QStringList columns;
    // These 22 names times the two sides give the 44 lines. Each line has a total and a classroom
    // column, so the table gets 88 figure columns.
    for (const char* line :
         {"CountySchoolTuitionFund", "JuvenileHallsHomesCamps", "CountyGroupHomeInstitutionPupils",
          "CommunitySchoolsPupils#1", "CommunitySchoolsPupils#2", "CommunitySchoolsPupils#3", "OpportunitySchools",
          "SpecializedSchools", "TechAGNationalResource", "ADAStudentsArvSafe", "MandatoryExpelledPupils",
          "AllOtherPupils", "Th5hourADA#1", "Th6hourADA#1", "Th5hourADA#2", "Th6hourADA#2", "ROCP",
          "AdultsCorrectionalFacilities", "HandicappedAdults", "Adults", "ADAIncludedROCP", "ADAIncludedAdults"})
        for (const char* side : {"Elementary", "High"}) {
            // The mark # shows where a number belongs: it goes behind the side, not behind the
            // name. CommunitySchoolsPupils#2 for High becomes CommunitySchoolsPupilsHigh2, and its
            // classroom column has Class in front.
            QString name = QString::fromLatin1(line);
            const QString number = name.contains(QLatin1Char('#')) ? name.section(QLatin1Char('#'), 1) : QString();
            name = name.section(QLatin1Char('#'), 0, 0) + QLatin1String(side) + number;
            columns << name << QStringLiteral("Class") + name;
        }
    if (!db().tableExists(QStringLiteral("SciCs")))
        db().execute(QStringLiteral("CREATE TABLE SciCs (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                                    "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, %1 DOUBLE)")
                         .arg(columns.join(QStringLiteral(" DOUBLE, "))));
    db().execute(QStringLiteral("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "CountySchoolTuitionFundElementary, ClassCountySchoolTuitionFundElementary, "
                                "CommunitySchoolsPupilsHigh2, ADAIncludedAdultsHigh) VALUES (2003, 3, 57, ?, ?, 1.5, "
                                "0.5, 9, 7)"),
                 {kCharterDistrict, kCharter});
    EXPECT_EQ(runStep(52, "ADAScics"), 44);
    EXPECT_EQ(runStep(52, "ADAScics"), 44) << "a second run leaves 44 rows, not 88";
    EXPECT_EQ(storedRows("ADAScics"), 44);
    struct Line {
        const char* key;
        double total;
        double classroom;
    } lines[] = {{"A-1", 1.5, 0.5}, {"A-10", 9, 0}, {"A-44", 7, 0}};
    // Checks the first line, one in the middle and the last. A shift by one in the column list
    // would move the middle one away from its key.
    for (const Line& l : lines) {
        const QString at = QStringLiteral("AdaAdjustmentKey = '%1'").arg(QLatin1String(l.key));
        EXPECT_DOUBLE_EQ(stored("ADAScics", "TotalReportedADA", at).toDouble(), l.total) << l.key;
        EXPECT_DOUBLE_EQ(stored("ADAScics", "ClassTotalReportedADA", at).toDouble(), l.classroom) << l.key;
    }
    // A line whose column was never filled stays null; it is not turned into a zero the way a
    // missing addend of a grade span is.
    EXPECT_TRUE(stored("ADAScics", "TotalReportedADA", QStringLiteral("AdaAdjustmentKey = 'A-2'")).isNull());
}

TEST_F(StepInputs, BasicAidStepsTakeTheDistrictsOfResidence)
{
    // Cedarbrook's two basic-aid choice rows of P-2 give two input rows at school 0.
    EXPECT_EQ(runStep(7, "BasicAidChoiceCalculation", 72630, 0, QStringLiteral("District Revenue Limit"), 2), 2);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT RES_COUNTY_NAME FROM BasicAidChoiceCalculation WHERE "
                                         "SCHOOL_DISTRICT_ID = 72630 AND RES_SCHOOL_DISTRICT_ID = 72640"))
                  .toString(),
              QStringLiteral("Tallyvane Sample"));

    // The supplement: the district's own worksheet rows, or with a denied charter school those of
    // the schools whose district or denying LEA it is.
    db().execute(QStringLiteral("DELETE FROM AdaCsBa"));
    // Four rows, two for each district, with one residence in common. The school number is made up
    // to be unique: district 72630 and residence 72640 give 7263040, since the last two digits of
    // the residence are added.
    for (const auto& [district, residence] : {std::pair{72630, 72620}, std::pair{72630, 72640},
                                              std::pair{72610, 72620}, std::pair{72610, 72650}})
        db().execute(QStringLiteral("INSERT INTO AdaCsBa (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID, RES_COUNTY_NAME, "
                                    "RES_SCHOOL_DISTRICT_NAME) VALUES (2003, 3, 57, ?, ?, 57, ?, 'Tallyvane Sample', "
                                    "'x')"),
                     {district, district * 100 + residence % 100, residence});
    db().execute(QStringLiteral("UPDATE qor_leas SET DeniedLEA = 72610 WHERE SCHOOL_ID = 5730011"));
    struct Case {
        int denialCode;
        int rows;
    } cases[] = {{72630, 2}, {5730011, 3}};
    // Code 72630 gives the district's own two residences. Code 5730011 adds the rows of 72610,
    // which denied that school: 72620 and 72640 together with 72620 and 72650 are three different
    // residences, so the shared one is counted once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.denialCode);
        EXPECT_EQ(runStep(318, "BasicAidSupplementCalculation", 72630, 0, QStringLiteral("District Revenue Limit"), 3,
                          [&](revenue::StepCall& call) { call.denialCode = c.denialCode; }),
                  c.rows);
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM BasicAidSupplementCalculation WHERE "
                                             "SCHOOL_DISTRICT_ID = 72630 AND SCHOOL_ID = 0 AND PERIOD_ID = 3"))
                      .toInt(),
                  c.rows);
    }
}

TEST_F(StepInputs, RocpAndSmallSchoolStepsCompleteTheirColumns)
{
    // The district's ROC/P ADA comes from the district attendance unless the ROC/P is of type 1.
    // The fault: a ROC/P without its own LEA row stopped the step, and a missing addend made it null.
    db().execute(QStringLiteral("DELETE FROM ATT_SD WHERE SCHOOL_DISTRICT_ID = 72640 AND FISCAL_YEAR = 2003 AND "
                                "PERIOD_ID = 3"));
    // The sample's row was removed first, so that 2.5 is the one attendance figure the district
    // has and the expected result does not depend on the sample.
    insertEntry(QStringLiteral("ATT_SD"), 72640, 3, QStringLiteral("ELEM_REG_OCCU_ADA"), {2.5});
    struct Case {
        const char* rocpRow;  // the ROC/P's LEA row, if any
        double ada;
    } cases[] = {{nullptr, 2.5}, {"2", 2.5}, {"1", 0}};
    // The three cases differ in the ROC/P's own LEA row: none, type 2 and type 1. The first two
    // take the district's 2.5 and the last gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rocpRow ? c.rocpRow : "none");
        db().execute(QStringLiteral("DELETE FROM qor_leas WHERE SCHOOL_DISTRICT_ID = 57950"));
        if (c.rocpRow)
            db().execute(QStringLiteral("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                        "LEA_TYPE, STAT_TYPE, ROCP, ROCP_TYPE) VALUES (2003, 57, 57950, 0, 6, 'OPEN', "
                                        "57950, %1)")
                             .arg(QLatin1String(c.rocpRow)));
        // The step is told its ROC/P through the call, as the district sequence would do after
        // reading the rows. The name given here has to reach the stored row, even in the case
        // without an LEA row.
        EXPECT_EQ(runStep(33, "RocpAllSmall", 72640, 0, QStringLiteral("District Revenue Limit"), 3,
                          [](revenue::StepCall& call) {
                              call.rocp = 57950;
                              call.rocpName = QStringLiteral("Harlow ROP");
                          }),
                  1);
        const QString sql = QStringLiteral("SELECT %1 FROM RocpAllSmall WHERE ROP = 57950 AND SCHOOL_DISTRICT_ID = 72640");
        EXPECT_DOUBLE_EQ(db().scalar(sql.arg(QLatin1String("EstAnnADA"))).toDouble(), c.ada);
        EXPECT_EQ(db().scalar(sql.arg(QLatin1String("ROPNAME"))).toString(), QStringLiteral("Harlow ROP"));
        EXPECT_DOUBLE_EQ(db().scalar(sql.arg(QLatin1String("TotAnnROCPADA"))).toDouble(), 0);
    }

    // A necessary small school's name comes from its non-charter LEA row.
    db().execute(QStringLiteral("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                "SCHOOL_NAME, LEA_TYPE, STAT_TYPE, CHARTER_ID) VALUES (2003, 57, 72640, 7260001, "
                                "'Quarry Flat School', 4, 'OPEN', 'N')"));
    EXPECT_EQ(runStep(64, "BrlSdNschs", 72640, 7260001, QStringLiteral("District Revenue Limit")), 1);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT SCHOOL_NAME FROM BrlSdNschs WHERE SCHOOL_ID = 7260001")).toString(),
              QStringLiteral("Quarry Flat School"));
}

// Looks at the parameters a step hands to its calculation and at what it leaves in the run's
// context. An empty map in a case stands for no parameters at all.
TEST_F(StepInputs, ParametersContextAndTheCharterKeyRowByStep)
{
    struct Case {
        const char* what;
        int formNo;
        const char* table;
        int distId;
        int schoolId;
        const char* batchType;
        int logonGroup;
        // The local revenue step passes its parameter in both of its cases: 5000 for a district
        // logon and 0 for the county office. It is the amount and not the presence of the key that
        // depends on the logon.
        QVariantMap extras;   // what the calculation is handed (empty: nothing)
        int contextSchool;    // the run context's school after the step
    } cases[] = {
        {"district local revenue", 122, "DistLoRev", 72610, 0, "District Revenue Limit", 3,
         {{QStringLiteral("LocalPropertyTax"), 5000.0}}, 0},
        {"local revenue of a county office logon", 122, "DistLoRev", 72610, 0, "District Revenue Limit", 2,
         {{QStringLiteral("LocalPropertyTax"), 0.0}}, 0},
        {"high-risk youth of a county batch", 213, "HighRiskYouthBP", 10577, 0, "County Revenue Limit", 2,
         {{QStringLiteral("UserGroup"), QStringLiteral("County")}}, 0},
        {"high-risk youth of a district batch", 213, "HIGHRISKYOUTHBP", 72610, 0, "District Revenue Limit", 2,
         {{QStringLiteral("UserGroup"), QStringLiteral("SchoolDistrict")}}, 0},
        {"charter apportionment summary", 37, "AppSummary", kCharterDistrict, kCharter, "Charter Revenue Limit", 2, {},
         kCharter},
        {"charter supplemental instruction", 63, "SuppIns", kCharterDistrict, kCharter, "Charter Revenue Limit", 2, {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // The same county context and the same 5000 serve each case, so the differences come from
        // the batch type and the fields of the call.
        revenue::RevenueBatchRun batch(db(), countyOffice(), {QString::fromLatin1(c.batchType), 5000}, recorder(), {});
        revenue::StepCall call;
        call.formNo = c.formNo;
        call.table = QString::fromLatin1(c.table);
        call.distId = c.distId;
        call.schoolId = c.schoolId;
        // The logon group travels in the call. The context stays that of the county office even in
        // the case of group 3.
        call.logUserGroup = c.logonGroup;
        batch.Base_Revenue(call);
        ASSERT_EQ(calls.size(), 1);
        // For the cases without parameters this demands a null pointer and not just an empty map.
        EXPECT_EQ(calls[0].hadExtras, !c.extras.isEmpty());
        EXPECT_EQ(calls[0].extras, c.extras);
        // The apportionment summary leaves the school in the context and the other cases leave 0.
        // Whatever reads the context after a step depends on that difference.
        EXPECT_EQ(batch.context().SchoolId, c.contextSchool);
        EXPECT_EQ(batch.context().FormNo, c.formNo);
    }
    // The charter key rows carry the school and its name from the LEA table.
    for (const char* table : {"AppSummary", "SuppIns"})
        EXPECT_EQ(stored(table, "school_name").toString(), QStringLiteral("Riverstone Academy Charter")) << table;
}

// Tests the window with its buttons, labels and prompts. A click on Start returns when the run is
// over, so whatever has to happen during a run must be queued or installed before the click.
class BatchWindow : public RevenueBatch {
protected:
    // The base part comes first, because the tax rows need the tables and the database it
    // prepares. The recorder and the clock are static to the window class and therefore reach each
    // window a test builds later.
    void SetUp() override
    {
        RevenueBatch::SetUp();
        frmBatch::setCalculator(recorder());
        frmBatch::setClock([] { return kRunAt; });
        // One county tax row, type 0, and one district tax row, type 1. The start checks refuse a
        // county office run when the taxes it needs are missing, so the run tests of this class
        // rest on these two.
        for (int type : {0, 1})
            db().execute(QStringLiteral("INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                        "SCHOOL_ID, TaxType, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES "
                                        "(2003, 3, 57, 10577, 0, ?, 57, ?)"),
                         {type, type == 0 ? 10577 : 72610});
    }
};

TEST_F(BatchWindow, BatchTypesByLogonGroup)
{
    const QVector<QPair<int, QStringList>> cases{
        {2, {QStringLiteral("County Revenue Limit"), QStringLiteral("District Revenue Limit"),
             QStringLiteral("Charter Revenue Limit")}},
        {3, {QStringLiteral("District Revenue Limit"), QStringLiteral("Charter Revenue Limit")}},
        {4, {QStringLiteral("Charter Revenue Limit")}},
        {5, {}}};
    for (const auto& [group, items] : cases) {
        clsGlobalParam c = countyOffice();
        c.LogonUserGroup = group;
        // Building the window is enough, because the list and the button states depend on the
        // logon alone; it is never shown.
        frmBatch w(c);
        QStringList shown;
        for (int i = 0; i < w.cboBatch->count(); ++i)
            shown << w.cboBatch->itemText(i);
        EXPECT_EQ(shown, items);
        // The tax panel belongs to the district logon, so its button is enabled for group 3 and
        // for none of the others.
        EXPECT_EQ(w.cmdTax->isEnabled(), group == 3);
    }
}

// Each case breaks one condition and reads the first message, so the table also fixes which check
// comes first when several would fail.
TEST_F(BatchWindow, StartChecksRefuseInTheirOrder)
{
    struct Case {
        const char* what;
        int group;
        const char* type;
        // Changes the tax rows before the window is built; a case that leaves it empty runs on the
        // rows of SetUp.
        std::function<void(tv::Connection&)> prepare;
        QString message;  // empty: the run starts
    };
    const auto noTax = [](tv::Connection& c) { c.execute(QStringLiteral("DELETE FROM Tax")); };
    const auto countyTaxOnly = [](tv::Connection& c) { c.execute(QStringLiteral("DELETE FROM Tax WHERE TaxType = 1")); };
    const auto districtTax = [](tv::Connection& c) {
        c.execute(QStringLiteral("DELETE FROM Tax"));
        c.execute(QStringLiteral("INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                 "TaxType, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 3, 57, 10577, 0, 1, 57, "
                                 "72610)"));
    };
    const QVector<Case> cases{
        {"no type", 5, "", {}, QStringLiteral("Please select a Batch process type!")},
        {"district without any tax", 2, "District Revenue Limit", noTax,
         QStringLiteral("Local Property Taxes is required! for District to continue the process")},
        {"county without any tax", 2, "County Revenue Limit", noTax,
         QStringLiteral("Local Property Taxes is required! for County and District to continue the process")},
        {"county with district taxes only", 2, "County Revenue Limit", districtTax,
         QStringLiteral("Local Property Taxes is required! for County to continue the process")},
        {"county with county taxes only", 2, "County Revenue Limit", countyTaxOnly,
         QStringLiteral("Local Property Taxes is required! for District to continue the process")},
        {"district user without local taxes", 3, "District Revenue Limit", {},
         QStringLiteral("Local Property Taxes is required!")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case deletes tax rows that the next one needs, so its changes are kept in a
        // savepoint and rolled back at the end of the pass.
        db().beginSavepoint();
        if (c.prepare)
            c.prepare(db());
        m_prompts->asked.clear();
        clsGlobalParam context = c.group == 3 ? district(72610) : countyOffice();
        context.LogonUserGroup = c.group;
        frmBatch w(context);
        // An empty type is not in the list, so findText answers -1 and the box is left with
        // nothing chosen, as the first case needs.
        w.cboBatch->setCurrentIndex(w.cboBatch->findText(QString::fromLatin1(c.type)));
        // A district user has to enter the local taxes, so zero is what makes the last case fail.
        // The other cases are refused earlier or belong to another group.
        w.txtLocRev->setValue(0);
        w.cmdStart->click();
        ASSERT_FALSE(m_prompts->asked.isEmpty());
        EXPECT_EQ(m_prompts->asked.first().text.toStdString(), c.message.toStdString());
        // After a refusal the window has to be ready for another attempt: Start is enabled again
        // and the tax button is back to what the group allows.
        EXPECT_TRUE(w.cmdStart->isEnabled());
        EXPECT_EQ(w.cmdTax->isEnabled(), c.group == 3);
        EXPECT_TRUE(logs.isEmpty());
        db().rollbackSavepoint();
    }
}

// The three districts cover a missing property tax with other funds present, a property tax
// without other funds, and neither.
TEST_F(BatchWindow, TaxBoxesShowTheDistrictsLocalRevenue)
{
    struct Case {
        int district;
        double local;  // an empty property tax shows 0
        double misc;
    } cases[] = {{72630, 0, 4321.5}, {72640, 1250000, 0}, {72610, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.district);
        frmBatch w(district(c.district));
        EXPECT_EQ(w.txtLocRev->value(), c.local);
        EXPECT_EQ(w.txtMisc->value(), c.misc);
    }
    // Another logon's boxes are not filled from it.
    frmBatch office(countyOffice());
    // A county office logon looks at many districts, so no single district's figures belong in its
    // boxes.
    EXPECT_EQ(office.txtMisc->value(), 0.0);
}

TEST_F(BatchWindow, SmallSchoolQuestionNoLeavesTheWindowIdle)
{
    // A row with funding model 1, the value for which the run makes no small-school call, so the
    // window has something to ask about before it starts.
    db().execute(QStringLiteral("INSERT INTO BRL_SD_NSES_ADA (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                "SCHOOL_ID, FundingModel) VALUES (2003, 3, 57, 72610, 5, 1)"));
    frmBatch w(countyOffice());
    w.cboBatch->setCurrentIndex(1);
    // Queued before the click, because the question opens and is answered within it.
    m_prompts->queue(tv::PromptButton::No);
    w.cmdStart->click();
    ASSERT_EQ(m_prompts->asked.size(), 1);
    EXPECT_TRUE(m_prompts->asked[0].text.startsWith(
        QStringLiteral("There were no selections made in the Small School Funding Model.  \r\n")));
    // It never sends the user to a selection screen this program does not have.
    EXPECT_TRUE(m_prompts->asked[0].text.contains(QStringLiteral("cannot be made in this program")));
    EXPECT_FALSE(m_prompts->asked[0].text.contains(QStringLiteral("Tools menu")));
    // No call at all shows that the question stands before the first step and not between two of
    // them.
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_TRUE(w.cmdStart->isEnabled());
}

TEST_F(BatchWindow, CompletedRunShowsTheLogAndTheFullBar)
{
    frmBatch w(countyOffice());
    w.cboBatch->setCurrentIndex(1);
    // Shown, so the run's labels are painted as it goes, at most every 50 ms.
    w.show();
    QStringList captions;
    // The probe is called as the run gives way to the window. It keeps a caption when it differs
    // from the last one seen and checks that the two buttons have changed places while the run is
    // on.
    frmBatch::setYieldProbe([&captions](frmBatch& window) {
        if (captions.isEmpty() || captions.last() != window.lblBatchName->text())
            captions << window.lblBatchName->text();
        EXPECT_TRUE(window.cmdAbort->isEnabled());
        EXPECT_FALSE(window.cmdStart->isEnabled());
    });
    w.cmdStart->click();
    ASSERT_EQ(logs.size(), 1);
    QString lines;
    // A second run object that never runs. It supplies the list of districts, so the expected log
    // grows with the sample; the next check ties its beginning to fixed names.
    revenue::RevenueBatchRun reader(db(), countyOffice(), {}, recorder(), {});
    for (const revenue::Lea& lea : reader.districts())
        lines += QStringLiteral("\tLEA - ") + lea.name + QStringLiteral("\r\n");
    EXPECT_TRUE(lines.startsWith(QStringLiteral("\tLEA - Cedarbrook Joint Unified\r\n\tLEA - Larkspur Hollow")));
    // One checked backup before the first district is written, named at the log's end.
    const QString backup = tvtest::expectOneBackup(m_db.path(), QStringLiteral("before district revenue limits batch"));
    // The whole text is compared, with line ends and blank lines, because it is what the user gets
    // to keep of a run.
    EXPECT_EQ(logs[0].toStdString(),
              (QStringLiteral("District Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n") +
               lines + QStringLiteral("\r\n\r\nOperation Completed.\r\n") +
               QStringLiteral("Backup made before this change: ") + QDir::toNativeSeparators(backup) + QStringLiteral("\r\n"))
                  .toStdString());
    EXPECT_TRUE(captions.contains(QStringLiteral("Processing [School District Revenue Limit Calculation]")));
    // The labels end on the last district and step, whenever the window last answered.
    EXPECT_EQ(w.lblStatus->text(), reader.districts().last().name);
    EXPECT_EQ(w.lblBatchName->text(), QStringLiteral("Calculation Process Completed"));
    EXPECT_EQ(w.lblPercent->text(), QStringLiteral("100 %"));
    // The bar's own figure of 8800 twips is larger than the track, which is 7815 wide. The drawn
    // shape is therefore compared with the inside of the track and not with that figure.
    EXPECT_EQ(w.barWidthTwips(), 8800);
    EXPECT_EQ(w.Shape1->width(), w.Picture1->contentsRect().width()) << "past the track the bar is full";
    EXPECT_TRUE(w.cmdStart->isEnabled());
    EXPECT_FALSE(w.cmdAbort->isEnabled());
}

TEST_F(BatchWindow, CountyRunEndsInTheCountyLog)
{
    frmBatch w(countyOffice());
    // The type list of a county office is county, district, charter, so index 0 is the county
    // batch.
    w.cboBatch->setCurrentIndex(0);
    w.cmdStart->click();
    ASSERT_EQ(logs.size(), 1);
    const QString backup = tvtest::expectOneBackup(m_db.path(), QStringLiteral("before county revenue limits batch"));
    EXPECT_EQ(logs[0].toStdString(),
              ("County Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n\r\n\tLEA - Tallyvane "
               "Sample County Office of Education\r\n\r\n\r\nOperation Completed.\r\nBackup made before this change: " +
               QDir::toNativeSeparators(backup) + "\r\n")
                  .toStdString());
    // A county run ends at 8700 instead of 8800, which is likewise beyond the width of the track.
    EXPECT_EQ(w.barWidthTwips(), 8700);
}

TEST_F(BatchWindow, CharterRunWithoutCharterSchoolsSaysSo)
{
    // Closing every charter school leaves the run with an empty list. That is not an error: the
    // log says so and still ends as completed.
    db().execute(QStringLiteral("UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE LEA_TYPE = 4"));
    frmBatch w(countyOffice());
    w.cboBatch->setCurrentIndex(2);
    w.cmdStart->click();
    ASSERT_EQ(logs.size(), 1);
    EXPECT_EQ(logs[0].toStdString(), "Charter Revenue Limits - Batch Process.. Date & Time:  Mar-05-2004 14:07:09\r\n"
                                     "\r\nNo Charter listed\r\n\r\nOperation Completed.\r\n");
    EXPECT_FALSE(QDir(tv::backupFolderOf(m_db.path())).exists()) << "with nothing to run, no backup is made";
    EXPECT_TRUE(w.lblBatchName->text().isEmpty());
}

// A county-program row of the Tallyvane County Community Charter under Larkspur Hollow's district
// code, which the LEA list does not give the school, with a track row and a status row of its own:
// form 55 shows only the row under the school's own code 10577.
void addHiddenCountyProgramRow(tv::Connection& db)
{
    // Three tables get a row under the same foreign district code: the attendance, its track and
    // the form's status. A later test expects one answer on the screen to deal with all three.
    db.execute(QStringLiteral("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                              "CountySchoolTuitionFundElementary) VALUES (2003, 2, 57, 72610, 5730037, 4)"));
    db.execute(QStringLiteral("INSERT INTO SciCsTrack (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                              "SCHOOL_ID, TrackNumber, NumberOfSchDayST) VALUES (2003, 2, 57, 72610, 5730037, 0, 175)"));
    db.execute(QStringLiteral("INSERT INTO LEA_FORMS_STATUS (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                              "SCHOOL_ID, FORM_NO, NUM_RECORD, LAST_MODIFIED_DATE, CERTIFICATE_NUMBER) VALUES (2003, 2, "
                              "57, 72610, 5730037, 55, 1, '2003-10-20 09:00:00', 7001)"));
}

// Form 55 of the Tallyvane County Community Charter in P-2, as the county office opens it.
clsGlobalParam countyProgramScreen()
{
    // Period 2 has to match the rows added above; in period 3 the screen would have nothing to
    // offer.
    clsGlobalParam c = countyOffice(2);
    c.SchoolId = 5730037;
    c.SchoolName = QStringLiteral("Tallyvane County Community Charter");
    c.DistrictName = QStringLiteral("Tallyvane Sample County Office of Education");
    c.CountyName = QStringLiteral("Tallyvane Sample");
    c.PeriodText = QStringLiteral("P-2");
    c.FiscalYearText = QStringLiteral("FY 2003-04");
    c.FormNo = 55;
    c.formname = QStringLiteral("SciCs");
    c.FormDisplayName = QStringLiteral("SciCs");
    c.FormDisplayTitle = QStringLiteral("Attendance COE Charter School - Revenue Limit");
    return c;
}

// Two county-program rows of one school (under two district codes) gave each worksheet line twice;
// refused by name, the school then stopped the run: the schools after it were not calculated and the
// log did not say so. The window then ended "Calculation Process Completed" at 100 % over the
// refused school, and the log named it after every calculated one.
TEST_F(BatchWindow, CharterRunSkipsARefusedSchoolCalculatesTheRestAndNamesIt)
{
    const QString refused = QStringLiteral("Tallyvane County Community Charter");
    addHiddenCountyProgramRow(db());
    // Puts all worksheet lines of the school into one text, key and figure, so that a single
    // comparison shows whether any of them changed during the run.
    const auto worksheet = [this] {
        return db().scalar(QStringLiteral("SELECT group_concat(AdaAdjustmentKey || '=' || TotalReportedADA) FROM "
                                          "ADAScics WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2"));
    };
    const QVariant before = worksheet();
    revenue::RevenueBatchRun reader(db(), countyOffice(2), {QStringLiteral("Charter Revenue Limit"), 0}, recorder(), {});
    QStringList schools;
    for (const revenue::Lea& lea : reader.charterSchools())
        schools << lea.name;
    ASSERT_TRUE(schools.contains(refused));
    // Without a school behind the refused one, the test could not show that the run goes on.
    ASSERT_TRUE(schools.indexOf(QStringLiteral("Willowbend Charter")) > schools.indexOf(refused))
        << "a school after the refused one";

    frmBatch w(countyOffice(2));
    w.cboBatch->setCurrentIndex(2);
    w.cmdStart->click();
    EXPECT_TRUE(m_prompts->asked.isEmpty()) << "a refused school is not an error box";
    ASSERT_EQ(logs.size(), 1);
    const QString& log = logs[0];
    // Collects the schools that had at least one calculation. Willowbend comes later in the list
    // than the refused school, so its presence proves that the run went past it.
    QSet<int> calculated;
    for (const Recorded& r : calls)
        calculated.insert(r.call.schoolId);
    EXPECT_FALSE(calculated.isEmpty());
    EXPECT_TRUE(calculated.contains(5730136)) << "Willowbend Charter, after the refused school, is calculated";
    // One line a school, in the run's order.
    qsizetype last = -1;
    for (const QString& school : schools) {
        SCOPED_TRACE(school.toStdString());
        const QString end = school == refused ? QStringLiteral(": not calculated: ") : QStringLiteral("\r\n");
        // A missing line is answered with -1, which is never greater than the last position, so
        // this one check catches both a missing line and one in the wrong place.
        const qsizetype at = log.indexOf(QStringLiteral("\tLEA - ") + school + end);
        EXPECT_GT(at, last) << log.toStdString();
        last = at;
    }
    EXPECT_TRUE(log.contains(QStringLiteral(
        "\tLEA - Tallyvane County Community Charter: not calculated: Tallyvane County Community Charter (school "
        "5730037) has a row of county program attendance (form 55) for this year and period under the district code "
        "72610, which the LEA list does not give the school. Form 55 shows, and its ADA adjustment worksheet takes, "
        "only the row under the school's own district code 10577: no screen shows it. When the county office opens "
        "form 55 of the school, the screen offers to delete it and keeps the row it shows. Then run the batch again. "
        "Its results are those of before the run.\r\n")))
        << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("\r\n\r\nOperation Not Completed: 1 school(s) not calculated.\r\n")))
        << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Operation Completed.")));
    EXPECT_EQ(worksheet(), before) << "the refused school's earlier worksheet stays";
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_TRUE(w.cmdStart->isEnabled());
    // The window ends as the log does: not completed, the bar at the share of the schools calculated.
    const qsizetype all = schools.size();
    EXPECT_EQ(w.lblBatchName->text(), QStringLiteral("Calculation Process Not Completed"));
    // The percentage is rounded down by whole-number division. With seven schools and one refused
    // it would be 600 / 7, shown as 85.
    EXPECT_EQ(w.lblPercent->text(), QStringLiteral("%1 %").arg((all - 1) * 100 / all));
    // A full run counts as 7750 twips here, and the bar gets the share of the schools calculated.
    // With four of five it would stand at 6200.
    EXPECT_DOUBLE_EQ(w.barWidthTwips(), 7750.0 * double(all - 1) / double(all));
    EXPECT_LT(w.Shape1->width(), w.Picture1->contentsRect().width()) << "the bar is not full";
}

// The refused school's line names a step: the county office opens form 55 of the school, which
// offers to delete the hidden row and keeps its own; the next run then calculates the school.
TEST_F(BatchWindow, TheRefusedSchoolsStepOnForm55LetsTheNextRunCalculateIt)
{
    // Goes the whole way round: a run that refuses the school, the screen that clears the cause
    // and a run that calculates it.
    addHiddenCountyProgramRow(db());
    const auto rowsOf = [this](const char* table, int districtId) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                          "SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 5730037")
                               .arg(QLatin1String(table)),
                           {districtId})
            .toInt();
    };
    // The two figures of the row the screen does show, joined into one value. They are compared
    // after each answer, since deleting the other row must not touch this one.
    const QVariant shownRow = db().scalar(QStringLiteral(
        "SELECT CountySchoolTuitionFundElementary || '|' || ClassCountySchoolTuitionFundHigh FROM SciCs WHERE "
        "FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037"));
    const int ownTracks = rowsOf("SciCsTrack", 10577);
    ASSERT_TRUE(shownRow.isValid());
    {
        frmBatch w(countyOffice(2));
        w.cboBatch->setCurrentIndex(2);
        w.cmdStart->click();
    }
    ASSERT_EQ(logs.size(), 1);
    ASSERT_TRUE(logs[0].contains(QStringLiteral("Operation Not Completed")));

    struct Case {
        const char* what;
        tv::PromptButton answer;
        bool deleted;
    };
    // No has to come first, because it leaves the row in place; after Yes there would be nothing
    // to ask about.
    for (const Case& c : {Case{"No keeps the hidden row", tv::PromptButton::No, false},
                          Case{"Yes deletes it", tv::PromptButton::Yes, true}}) {
        SCOPED_TRACE(c.what);
        m_prompts->asked.clear();
        m_prompts->queue(c.answer);
        {
            frmSciCs screen(countyProgramScreen());
            // The question comes when the shown window handles its events, so showing it and
            // processing them has to come before the prompts are read.
            screen.show();
            QApplication::processEvents();
            ASSERT_FALSE(m_prompts->asked.isEmpty());
            EXPECT_EQ(m_prompts->asked[0].text.toStdString(),
                      "Tallyvane County Community Charter also has a row of county program attendance for this year "
                      "and period under the district code 72610, which the LEA list does not give the school. No "
                      "screen shows it, and the charter batch does not calculate the school while it is stored.\r\n\r\n"
                      "Delete the row under district code 72610? The row of this screen stays.");
            // A No ends with the question itself. A Yes is followed by a second message that
            // confirms the deletion and points to the next run.
            EXPECT_EQ(m_prompts->asked.size(), c.deleted ? 2 : 1);
            if (c.deleted) {
                EXPECT_EQ(m_prompts->asked[1].text,
                          QStringLiteral("The row under district code 72610 is deleted. Run the charter batch again to "
                                         "calculate the school."));
            }
        }
        EXPECT_EQ(rowsOf("SciCs", 72610), c.deleted ? 0 : 1);
        EXPECT_EQ(rowsOf("SciCsTrack", 72610), c.deleted ? 0 : 1);
        // Accepts both ways of clearing the status row, removing it or setting its count to 0,
        // because just rows that still count a record are looked for.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM LEA_FORMS_STATUS WHERE FISCAL_YEAR = 2003 AND "
                                             "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 72610 AND SCHOOL_ID = 5730037 AND "
                                             "FORM_NO = 55 AND NUM_RECORD > 0"))
                      .toInt(),
                  c.deleted ? 0 : 1)
            << "the hidden row's status row no longer counts it";
        // The row the screen shows, and its tracks, stay as they were.
        EXPECT_EQ(db().scalar(QStringLiteral("SELECT CountySchoolTuitionFundElementary || '|' || "
                                             "ClassCountySchoolTuitionFundHigh FROM SciCs WHERE FISCAL_YEAR = 2003 AND "
                                             "PERIOD_ID = 2 AND SCHOOL_DISTRICT_ID = 10577 AND SCHOOL_ID = 5730037")),
                  shownRow);
        EXPECT_EQ(rowsOf("SciCsTrack", 10577), ownTracks);
    }
    // Opened again, the screen has nothing more to offer.
    m_prompts->asked.clear();
    {
        frmSciCs screen(countyProgramScreen());
        EXPECT_TRUE(m_prompts->asked.isEmpty());
    }

    // The first run's calls are dropped, so that the form 52 call looked for below has to come
    // from the second run.
    calls.clear();
    frmBatch w(countyOffice(2));
    w.cboBatch->setCurrentIndex(2);
    w.cmdStart->click();
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[1].contains(QStringLiteral("\tLEA - Tallyvane County Community Charter\r\n")))
        << logs[1].toStdString();
    EXPECT_TRUE(logs[1].contains(QStringLiteral("\r\n\r\nOperation Completed.\r\n"))) << logs[1].toStdString();
    bool worksheetCalculated = false;
    for (const Recorded& r : calls)
        worksheetCalculated = worksheetCalculated || (r.call.schoolId == 5730037 && r.call.formNo == 52);
    EXPECT_TRUE(worksheetCalculated) << "the school's ADA adjustment worksheet is calculated";
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT count(*) FROM ADAScics WHERE SCHOOL_ID = 5730037 AND PERIOD_ID = 2 AND "
                                         "AdaAdjustmentKey = 'A-1'"))
                  .toInt(),
              1)
        << "one worksheet line a key";
    EXPECT_EQ(w.lblBatchName->text(), QStringLiteral("Calculation Process Completed"));
    EXPECT_EQ(w.lblPercent->text(), QStringLiteral("100 %"));
}

// Harbor Point Community Charter (school 5730045 of the county office) shares its code with Fox
// Run Elementary of Cedarbrook, whose row the LEA list gives that code; beside its own form 55
// row it has one under Larkspur Hollow's code, which the LEA list gives no LEA of that code, and
// one of another county. Only the Larkspur Hollow row is the school's hidden row: the batch names
// it alone, the screen offers and deletes it alone and says so, and the next run calculates the
// school from its own row, the rows of Fox Run and of the other county left as they are.
TEST_F(BatchWindow, Form55OffersOnlyTheSchoolsUnlistedRowsOfItsCounty)
{
    // The four rows carry different amounts so that the source of a result can be told: 7.5 is the
    // school's own, 1.25 belongs to the other school, 2.5 is the hidden row and 3.5 lies in
    // another county. The final worksheet must read 7.5 alone; two source rows would have given a
    // list of two figures.
    for (const auto& [county, district, elementary] : {std::tuple{57, 10577, 7.5}, std::tuple{57, 72630, 1.25},
                                                       std::tuple{57, 72610, 2.5}, std::tuple{58, 72610, 3.5}})
        db().execute(QStringLiteral("INSERT INTO SciCs (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                    "SCHOOL_ID, CountySchoolTuitionFundElementary) VALUES (2003, 2, ?, ?, 5730045, ?)"),
                     {county, district, elementary});
    const auto rowsUnder = [this](int county, int district) {
        return db().scalar(QStringLiteral("SELECT count(*) FROM SciCs WHERE FISCAL_YEAR = 2003 AND PERIOD_ID = 2 AND "
                                          "COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND SCHOOL_ID = 5730045"),
                           {county, district})
            .toInt();
    };
    const QString school = QStringLiteral("Harbor Point Community Charter");
    {
        frmBatch w(countyOffice(2));
        w.cboBatch->setCurrentIndex(2);
        w.cmdStart->click();
    }
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral(
        "\tLEA - Harbor Point Community Charter: not calculated: Harbor Point Community Charter (school 5730045) has a "
        "row of county program attendance (form 55) for this year and period under the district code 72610, which "
        "the LEA list does not give the school. Form 55 shows, and its ADA adjustment worksheet takes, only the row "
        "under the school's own district code 10577: no screen shows it.")))
        << logs[0].toStdString();

    clsGlobalParam c = countyProgramScreen();
    c.SchoolId = 5730045;
    c.SchoolName = school;
    m_prompts->asked.clear();
    m_prompts->queue(tv::PromptButton::Yes);
    {
        frmSciCs screen(c);
        screen.show();
        QApplication::processEvents();
        // One question and one confirmation. If the screen took the row of the other school or the
        // other county for a hidden one as well, the texts or this count would differ.
        ASSERT_EQ(m_prompts->asked.size(), 2);
        EXPECT_EQ(m_prompts->asked[0].text.toStdString(),
                  "Harbor Point Community Charter also has a row of county program attendance for this year and period "
                  "under the district code 72610, which the LEA list does not give the school. No screen shows it, and "
                  "the charter batch does not calculate the school while it is stored.\r\n\r\n"
                  "Delete the row under district code 72610? The row of this screen stays.");
        EXPECT_EQ(m_prompts->asked[1].text,
                  QStringLiteral("The row under district code 72610 is deleted. Run the charter batch again to calculate "
                                 "the school."));
    }
    EXPECT_EQ(rowsUnder(57, 72610), 0);
    EXPECT_EQ(rowsUnder(57, 10577), 1) << "the screen's own row";
    EXPECT_EQ(rowsUnder(57, 72630), 1) << "Fox Run Elementary's row, which the LEA list gives the code";
    EXPECT_EQ(rowsUnder(58, 72610), 1) << "another county's row";
    // The screen is opened once more to see that the two foreign rows still stored do not make it
    // ask again.
    m_prompts->asked.clear();
    {
        frmSciCs again(c);
        again.show();
        QApplication::processEvents();
        EXPECT_TRUE(m_prompts->asked.isEmpty()) << "nothing more to offer";
    }

    frmBatch w(countyOffice(2));
    w.cboBatch->setCurrentIndex(2);
    w.cmdStart->click();
    ASSERT_EQ(logs.size(), 2);
    EXPECT_TRUE(logs[1].contains(QStringLiteral("\tLEA - Harbor Point Community Charter\r\n"))) << logs[1].toStdString();
    EXPECT_FALSE(logs[1].contains(QStringLiteral("Harbor Point Community Charter: not calculated")));
    // One worksheet line a key, from the school's own row.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(TotalReportedADA) FROM ADAScics WHERE SCHOOL_ID = 5730045 "
                                         "AND PERIOD_ID = 2 AND AdaAdjustmentKey = 'A-1'"))
                  .toString(),
              QStringLiteral("7.5"));
}

// Another program writing to the database while the window's question is open: the answer comes
// from a handler that first writes through a second connection that waits only briefly.
struct WriteWhileAsked {
    QString path;
    // Starts out as a failure, so a question that never opened cannot pass for a write that
    // succeeded. The answer clears it before it tries to write.
    QString failure = QStringLiteral("the question was not asked");
    // A depth of -1 is impossible for a connection and likewise stands for a question that was not
    // asked.
    int depth = -1;

    // The function returned keeps a pointer to this object, so the writer has to live until the
    // question has been answered.
    std::function<tv::PromptButton(const tv::PromptRequest&)> answer(tv::PromptButton button)
    {
        return [this, button](const tv::PromptRequest&) {
            depth = tv::sharedConnection().transactionDepth();
            failure.clear();
            try {
                tv::Connection other(path);
                // Another connection cannot write while a transaction of the program holds the
                // database. The short wait turns such a lock into an error here and does not stall
                // the test.
                other.open(false, 200);
                // Appends an empty text to each name. The data stay as they are, but the statement
                // still needs the write lock, which is the point of it.
                other.execute(QStringLiteral("UPDATE qor_leas SET SCHOOL_DISTRICT_NAME = SCHOOL_DISTRICT_NAME || '' "
                                             "WHERE FISCAL_YEAR = 2003 AND LEA_TYPE = 3"));
            } catch (const tv::DbError& e) {
                failure = e.fullText();
            }
            return button;
        };
    }
};

TEST_F(BatchWindow, AbortIsAskedOnceTheRunningDistrictIsRolledBack)
{
    // The fault: the question opened from the click, inside the district's transaction: the other
    // writer timed out with "database is locked".
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes ? "Yes" : "No");
        calls.clear();
        logs.clear();
        m_prompts->asked.clear();
        frmBatch w(countyOffice());
        w.cboBatch->setCurrentIndex(1);
        WriteWhileAsked writer{m_db.path()};
        // Counts how often the run gave way to the window. The third time lies inside the first
        // district, so in the Yes case not even that one has finished.
        int yields = 0;
        frmBatch::setYieldProbe([&](frmBatch& window) {
            if (++yields != 3)
                return;
            m_prompts->queue(writer.answer(yes ? tv::PromptButton::Yes : tv::PromptButton::No));
            // The click happens within the run. It may only note the wish: the prompt list is
            // still empty right after it, and the button is disabled so that a second click cannot
            // add another request.
            window.cmdAbort->click();
            EXPECT_TRUE(m_prompts->asked.isEmpty()) << "nothing is asked while the district's steps run";
            EXPECT_FALSE(window.cmdAbort->isEnabled());
        });
        w.cmdStart->click();
        // The probe refers to variables of this pass of the loop, so it has to go before they do.
        frmBatch::setYieldProbe({});
        ASSERT_EQ(m_prompts->asked.size(), 1);
        EXPECT_EQ(m_prompts->asked[0].text, QStringLiteral(" Are you sure you want to abort this operation?"));
        EXPECT_EQ(writer.depth, 0);
        EXPECT_TRUE(writer.failure.isEmpty()) << writer.failure.toStdString();
        EXPECT_FALSE(w.running());
        EXPECT_TRUE(w.cmdStart->isEnabled());
        ASSERT_EQ(logs.size(), 1);
        if (yes) {
            EXPECT_TRUE(logs[0].contains(QStringLiteral("Operation Aborted by the user.")));
            EXPECT_FALSE(logs[0].contains(QStringLiteral("Operation Completed.")));
            EXPECT_TRUE(w.lblBatchName->text().isEmpty());
            // The stop came in the first district, so its rows are rolled back and the run leaves
            // no result behind.
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72630), 0);
        } else {
            // The first district ran again from its first step, and the run went on to the end.
            EXPECT_TRUE(logs[0].contains(QStringLiteral("Operation Completed.")));
            EXPECT_EQ(stepsCalled(72630).count(1), 2);
            EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72630), 1);
        }
    }
}

TEST_F(BatchWindow, AbortClickedWhileTheRunWorksStopsItLongBeforeItsEnd)
{
    // The first run just counts: the calculator raises the number and always succeeds. The count
    // later serves as the measure for how much a stop has saved.
    int wholeRun = 0;
    frmBatch::setCalculator([&wholeRun](const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*,
                                        tv::Connection&, QString*) { return ++wholeRun > 0; });
    {
        frmBatch counting(countyOffice());
        counting.cboBatch->setCurrentIndex(1);
        counting.cmdStart->click();
    }
    // With very few calls the abort could fall after the end of the run, and the comparison of
    // times would mean nothing.
    ASSERT_GT(wholeRun, 10);
    logs.clear();

    // Each calculation now takes 40 ms, so the whole run takes several seconds.
    constexpr int kCallMs = 40;
    // A counter of this test, which hides the fixture's list of the same name; the recorder is not
    // in use here.
    int calls = 0;
    frmBatch::setCalculator([&calls](const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*, tv::Connection&,
                                     QString*) {
        ++calls;
        QThread::msleep(kCallMs);
        return true;
    });
    frmBatch w(countyOffice());
    w.cboBatch->setCurrentIndex(1);
    w.show();
    // The click comes through the window's events, as a user's does, a little into the run.
    QElapsedTimer sinceAbort;
    int callsAtAbort = 0;
    // Set for 200 ms, five calculations into the run. It fires only if the run lets the window
    // handle its events, which is the condition for a user's click to be seen at all.
    QTimer::singleShot(5 * kCallMs, &w, [&] {
        m_prompts->queue(tv::PromptButton::Yes);
        callsAtAbort = calls;
        sinceAbort.start();
        w.cmdAbort->click();
    });
    w.cmdStart->click();
    const qint64 stoppedAfter = sinceAbort.elapsed();
    ASSERT_TRUE(sinceAbort.isValid()) << "the window never answered during the run";
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Operation Aborted by the user.")));
    EXPECT_LT(calls, wholeRun);
    // It stops at the run's next test, long before the calls left would have ended.
    EXPECT_LT(stoppedAfter, qint64(wholeRun - callsAtAbort) * kCallMs);
    EXPECT_TRUE(w.cmdStart->isEnabled());
}

TEST_F(BatchWindow, CloseDuringARunAsksOnceTheRunningDistrictIsRolledBackAndWaitsForTheRun)
{
    frmBatch w(countyOffice());
    w.cboBatch->setCurrentIndex(1);
    w.show();
    // One writer per answer, so that the state of the database is checked separately for the No
    // and for the Yes.
    WriteWhileAsked no{m_db.path()};
    WriteWhileAsked yes{m_db.path()};
    int yields = 0;
    bool visibleAfterYes = false;
    frmBatch::setYieldProbe([&](frmBatch& window) {
        // The second yield closes the window with No waiting as the answer, the fourth with Yes.
        // Between the two the district is rolled back, the question answered and the run taken up
        // again.
        ++yields;
        if (yields == 2) {
            m_prompts->queue(no.answer(tv::PromptButton::No));
            window.close();
            EXPECT_TRUE(window.isVisible());
            EXPECT_TRUE(m_prompts->asked.isEmpty());
        }
        if (yields == 4) {
            m_prompts->queue(yes.answer(tv::PromptButton::Yes));
            window.close();
            // Kept for later: right after the second close the window must still be there, while
            // the checks after the run expect it to be gone.
            visibleAfterYes = window.isVisible();
        }
    });
    w.cmdStart->click();
    EXPECT_TRUE(visibleAfterYes) << "the window stays until the run has stopped";
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(w.running());
    ASSERT_EQ(m_prompts->asked.size(), 2);
    // Closing has its own wording of the question, different from that of the Abort button.
    EXPECT_EQ(m_prompts->asked[0].text, QStringLiteral(" Are you sure you want abort this operation?"));
    for (const WriteWhileAsked* writer : {&no, &yes}) {
        EXPECT_EQ(writer->depth, 0);
        EXPECT_TRUE(writer->failure.isEmpty()) << writer->failure.toStdString();
    }
    ASSERT_EQ(logs.size(), 1);
    EXPECT_TRUE(logs[0].contains(QStringLiteral("Operation Aborted by the user.")));
}

TEST_F(BatchWindow, DeleteAsksByTypeAndEmptiesTheScope)
{
    // One row for the logon's own district and one for another, which must outlive the deletion.
    db().execute(QStringLiteral("INSERT INTO RevCalc (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) "
                                "VALUES (2003, 3, 57, 72610, 0), (2003, 3, 57, 72630, 0)"));
    frmBatch w(district(72610));
    w.txtLocRev->setValue(1200);
    // No comes first and must change nothing. The same row is then still there for the Yes.
    m_prompts->queue(tv::PromptButton::No);
    w.cmdDelete->click();
    EXPECT_EQ(m_prompts->asked.last().text,
              QStringLiteral("Are you sure you want to delete all calculated district revenue limits ?"));
    EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 1);
    m_prompts->queue(tv::PromptButton::Yes);
    w.cmdDelete->click();
    EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72610), 0);
    EXPECT_EQ(resultRows(QStringLiteral("RevCalc"), 72630), 1);
    // The box held 1200; a deletion also resets the entered tax, so that the next run cannot take
    // it over unnoticed.
    EXPECT_EQ(w.txtLocRev->value(), 0.0);
    EXPECT_EQ(w.lblBatchName->text(), QStringLiteral("Deletion Completed..."));
    // Its closing message names the backup made before it.
    const QVector<tv::BackupEntry> kept = tv::listBackups(m_db.path());
    // One backup after two clicks: the declined deletion did not make one.
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].cameBefore(), "deleting the calculated district revenue limits");
    EXPECT_EQ(m_prompts->asked.last().text, "The calculated district revenue limits are deleted.\r\nBackup made before "
                                            "this change: " + QDir::toNativeSeparators(kept[0].path));
}

TEST_F(BatchWindow, LaunchTargetOpensTheWindowOnTheOpenersContext)
{
    // The target is found by its name, so the screen has to be registered before it can be opened
    // that way.
    frmBatch::registerScreen();
    clsGlobalParam opener = countyOffice();
    QStringList items;
    m_prompts->queueDialog([&items](QDialog& dialog) {
        // A cast to a reference throws when the dialog is of another class, so opening the wrong
        // screen cannot go unnoticed.
        auto& batch = dynamic_cast<frmBatch&>(dialog);
        EXPECT_EQ(batch.windowTitle(), QStringLiteral("Calculate Revenue Limit "));
        for (int i = 0; i < batch.cboBatch->count(); ++i)
            items << batch.cboBatch->itemText(i);
        return int(QDialog::Rejected);
    });
    tv::LaunchContext launch;
    // Just a pointer is handed over, so the opener's context has to outlive the call. Three
    // entries in the list show that the window took the county office's group from it.
    launch.globeParam = &opener;
    EXPECT_TRUE(tv::openLaunchTarget(QStringLiteral("frmBatch"), launch));
    EXPECT_EQ(items.size(), 3);
}

} // namespace

namespace {

// Handling one event can post others, for example for layout or focus. Several rounds give such
// follow-ups the chance to run before a test reads the window.
void settleWindow()
{
    for (int i = 0; i < 8; ++i)
        QCoreApplication::processEvents();
}

void press(QWidget* box, Qt::Key key)
{
    QTest::keyClick(box, key);
    settleWindow();
}

// Shows the screen active with its tax parameters panel open, as "&Tax param" opens it.
void showTaxPanel(frmBatch& w)
{
    w.show();
    // Qt reports a focus widget just for an active window. Without this line the focus checks
    // would depend on the desktop the tests run on.
    QApplication::setActiveWindow(&w);
    settleWindow();
    w.cmdTax->click();
    settleWindow();
}

} // namespace

// The positions are given in twips and converted by the same function the window can be measured
// with. At 96 dpi a left edge of 120 twips is 8 pixels.
TEST_F(BatchWindow, ControlsStandInTheirPlacesAndThePanelShowsOnlyWhenAsked)
{
    frmBatch w(district(72640));
    w.show();
    settleWindow();
    const auto at = [&w](int left, int top, int width, int height) {
        return tv::twips::toPixels(QRect(left, top, width, height), &w);
    };
    EXPECT_EQ(w.Frame1->geometry(), at(120, 120, 8090, 2535));
    EXPECT_EQ(w.cboBatch->geometry(), at(5160, 240, 2775, 315));
    EXPECT_EQ(w.Picture1->geometry(), at(120, 2220, 7815, 170));
    EXPECT_EQ(w.cmdStart->geometry(), at(8280, 240, 1215, 435));
    EXPECT_EQ(w.cmdDelete->geometry(), at(8280, 720, 1215, 435));
    EXPECT_EQ(w.cmdAbort->geometry(), at(8280, 1230, 1215, 435));
    EXPECT_EQ(w.cmdTax->geometry(), at(8280, 1725, 1215, 435));
    EXPECT_EQ(w.cmdClose->geometry(), at(8280, 2220, 1215, 435));
    EXPECT_EQ(w.Frame2->geometry(), at(120, 2760, 9375, 1695));
    EXPECT_EQ(w.width(), at(0, 0, 9600, 0).width());
    // Collapsed, the window ends where the tax panel begins.
    EXPECT_LE(w.height(), w.Frame2->geometry().top());
    // Together with the line above this puts the lower edge of the collapsed window between the
    // first frame and the tax panel, without fixing an exact height.
    EXPECT_GE(w.height(), w.Frame1->geometry().bottom());

    w.cmdTax->click();
    settleWindow();
    EXPECT_GE(w.height(), w.Frame2->geometry().bottom());
    tvtest::expectReadable(w, QStringLiteral("batch_tax"));
    // Choosing another type collapses it again.
    w.cboBatch->setCurrentIndex(1);
    settleWindow();
    EXPECT_LE(w.height(), w.Frame2->geometry().top());
}

// The tax boxes take a district's figures as its tax screens do, up to eleven digits.
TEST_F(BatchWindow, TaxBoxesTakeFiguresAsLargeAsTheTaxScreens)
{
    clsGlobalParam annual = district(72640);
    frmBatch w(annual);
    showTaxPanel(w);
    // Eight and eleven digits have to be taken whole. Twelve are one too many, and whatever the
    // box then holds must not be the figure that was typed.
    const struct {
        QString typed;
        bool taken;
    } cases[] = {{QStringLiteral("12345678"), true}, {QStringLiteral("98765432101"), true},
                 {QStringLiteral("123456789012"), false}};
    for (tv::MaskNumBox* box : {w.txtLocRev, w.txtMisc, w.txtTotCharter}) {
        ASSERT_TRUE(box->isEnabled()) << box->objectName().toStdString();
        for (const auto& c : cases) {
            box->setFocus();
            // Selecting everything makes the typed digits replace the figure left by the previous
            // case instead of adding to it.
            box->selectAll();
            QTest::keyClicks(box, c.typed);
            settleWindow();
            EXPECT_EQ(box->value() == c.typed.toDouble(), c.taken)
                << box->objectName().toStdString() << " typed " << c.typed.toStdString();
        }
    }
    // The largest figure shows whole once the box is left, in parentheses where negative.
    w.txtTotCharter->setValue(-98765432101.0);
    // Moving the focus away makes the charter box show its figure in the format for reading.
    w.cmdClose->setFocus();
    settleWindow();
    for (tv::MaskNumBox* box : {w.txtLocRev, w.txtMisc, w.txtTotCharter}) {
        QStyleOptionFrame frame;
        frame.initFrom(box);
        frame.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, box);
        // The room for text as the style draws the box, less 4 pixels. Comparing the text's width
        // with it finds a figure that would be cut off, whatever font the platform supplies.
        const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &frame, box).width() - 4;
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), room)
            << box->objectName().toStdString() << " cuts \"" << box->text().toStdString() << '"';
    }
    // Eleven digits, three commas and two brackets: the longest text these boxes have to show.
    EXPECT_EQ(w.txtTotCharter->text(), QStringLiteral("(98,765,432,101)"));
}

TEST_F(BatchWindow, TaxPanelKeysMoveOnAndTheCharterBoxTakesItsFigure)
{
    clsGlobalParam annual = district(72640);
    frmBatch w(annual);
    showTaxPanel(w);
    ASSERT_EQ(QApplication::focusWidget(), w.txtLocRev);
    // On opening, the first box has its whole text selected, so that typing replaces the figure.
    EXPECT_EQ(w.txtLocRev->selectedText(), w.txtLocRev->text());
    // Enter moves on as Tab does, from the local taxes to the miscellaneous funds and on.
    press(w.txtLocRev, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtMisc);
    press(w.txtMisc, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtTotCharter);
    EXPECT_FALSE(w.txtTotCharter->isReadOnly());

    // Entered, the whole text is selected: a typed figure replaces it.
    QTest::keyClicks(w.txtTotCharter, QStringLiteral("75"));
    settleWindow();
    // The value is 75 and not the old figure with digits added, which proves that entering the box
    // selected its text.
    EXPECT_EQ(w.txtTotCharter->value(), 75.0);
    // A minus goes in front of the figure wherever the caret stood.
    w.txtTotCharter->setCursorPosition(w.txtTotCharter->text().size());
    // The caret stands behind the last digit. The key still changes the sign of the whole figure,
    // from 75 to -75, and does not put a minus behind it.
    QTest::keyClicks(w.txtTotCharter, QStringLiteral("-"));
    settleWindow();
    EXPECT_EQ(w.txtTotCharter->value(), -75.0);
    // Over a wholly selected text, the minus starts a new negative figure.
    w.txtTotCharter->selectAll();
    QTest::keyClicks(w.txtTotCharter, QStringLiteral("-4"));
    settleWindow();
    // A minus over the selection must start afresh. If it changed the sign instead, the 4 would be
    // added to the old 75.
    EXPECT_EQ(w.txtTotCharter->value(), -4.0);
    // Enter over a wholly selected text leaves "0" and goes back to the local taxes.
    w.txtTotCharter->selectAll();
    press(w.txtTotCharter, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtLocRev);
    EXPECT_EQ(w.txtTotCharter->value(), 0.0);
    // Checked apart from the value, since an empty box would also count as 0.
    EXPECT_EQ(w.txtTotCharter->text(), QStringLiteral("0"));
    // Shown in its format, negatives in parentheses.
    w.txtTotCharter->setValue(-1250);
    EXPECT_EQ(w.txtTotCharter->text(), QStringLiteral("(1,250)"));
}

// The fault: Tab or Shift+Tab straight after entering the charter box reset its figure to 0: the key
// filter took any key with text over the wholly selected figure for a typed one.
TEST_F(BatchWindow, CharterBoxKeepsItsFigureForKeysThatOnlyMove)
{
    clsGlobalParam annual = district(72640);
    frmBatch w(annual);
    showTaxPanel(w);
    // Nine keys that just move and one that deletes. Backspace is the counter-check: it shows that
    // the test can tell a lost figure from a kept one.
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool kept;
    } cases[] = {{"Tab", Qt::Key_Tab, Qt::NoModifier, true},
                 {"Shift+Tab", Qt::Key_Tab, Qt::ShiftModifier, true},
                 {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, true},
                 {"Left", Qt::Key_Left, Qt::NoModifier, true},
                 {"Right", Qt::Key_Right, Qt::NoModifier, true},
                 {"Up", Qt::Key_Up, Qt::NoModifier, true},
                 {"Down", Qt::Key_Down, Qt::NoModifier, true},
                 {"Home", Qt::Key_Home, Qt::NoModifier, true},
                 {"End", Qt::Key_End, Qt::NoModifier, true},
                 {"Backspace", Qt::Key_Backspace, Qt::NoModifier, false}};
    // A negative figure is shown in brackets, so its text differs from what a user would type;
    // both signs have to survive the moving keys.
    for (const double figure : {1250.0, -300.0}) {
        for (const auto& c : cases) {
            // Set again for each key, because a case can leave another value behind: after
            // Backspace the box holds 0.
            w.txtTotCharter->setValue(figure);
            // Entered from the box before it, as a user tabs in: the whole figure is selected.
            w.txtMisc->setFocus();
            settleWindow();
            press(w.txtMisc, Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), w.txtTotCharter) << c.name;
            // The keys are tested on a wholly selected figure. If entering the box did not select
            // it, the case would prove nothing, so it is made certain first.
            ASSERT_EQ(w.txtTotCharter->selectedText(), w.txtTotCharter->text()) << c.name;
            QTest::keyClick(w.txtTotCharter, c.key, c.modifiers);
            settleWindow();
            EXPECT_EQ(w.txtTotCharter->value(), c.kept ? figure : 0.0) << c.name << " over " << figure;
        }
    }
    // A character over the wholly selected figure still starts a new one.
    w.txtTotCharter->setValue(1250);
    w.txtMisc->setFocus();
    press(w.txtMisc, Qt::Key_Tab);
    // The digit replaces the selected 1250, so the value is 7 and not 12507.
    QTest::keyClick(w.txtTotCharter, Qt::Key_7);
    settleWindow();
    EXPECT_EQ(w.txtTotCharter->value(), 7.0);
}
