/*
 * Checks which entry screens an LEA may open, first through the applicability rules themselves and
 * then through the gate that decides on a screen by its catalogue name. Tests alter the sample
 * qor_leas rows or the context, call the rule and compare the answer. The fixture owns the
 * database, so the gate tests, which derive from it, work on the same kind of sample data. The
 * context is passed by reference to the gate, which also writes to it, so table-driven tests build
 * a new one for each case.
 */
#include "LogonTestSupport.h"

#include "core/Applicability.h"
#include "core/clsGlobalParam.h"
#include "core/EntryScreenGates.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// The order matters: results are collected in this order and compared as lists, so an expected
// list must name its screens in the same sequence.
const QStringList kCharterScreens{"EDS_CS", "CS_BA", "ATT_CS_RL", "ATT_CS_BG_U", "ATTCOECHCCSE", "SCICS", "ATTCSBGCOE"};

// Supplies a sample database and helpers that set one charter row and list the charter screens it
// opens.
class ApplicabilityTest : public ::testing::Test {
protected:
    // The sample charter school 5730011 of district 72630 as the charter list shows it.
    static clsGlobalParam charterContext()
    {
        // Starts from the sample district and overrides what makes the choice a charter, so the
        // remaining members keep their sample values.
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.UserGroup = 4;
        g.SchoolId = 5730011;
        g.DistrictType = QStringLiteral("UNIFIED");
        return g;
    }
    // Rewrites the three columns that the charter table varies. They are passed as QVariant so
    // that a case can also give no value at all.
    void setCharter(const QVariant& type, const QVariant& funding, const QVariant& fill)
    {
        db.connection().execute("UPDATE qor_leas SET CHARTER_TYPE = ?, CharterFundingType = ?, "
                                "CS_BA_CHARTER_FILL_BY_DIST = ? WHERE SCHOOL_ID = 5730011",
                                {type, funding, fill});
    }
    // Asks the rule about every name in kCharterScreens and returns the accepted ones, so a case
    // proves the refusals as well as the acceptances.
    QStringList applicableCharterScreens(const clsGlobalParam& g)
    {
        QStringList screens;
        for (const QString& form : kCharterScreens)
            if (tv::IsCharterFormApplicable(form, g, db.connection()))
                screens << form;
        return screens;
    }

    // GoogleTest builds a new fixture object for each test, so each test gets its own TestDatabase
    // object.
    tvtest::TestDatabase db;
};

TEST_F(ApplicabilityTest, CharterScreensFollowTypeFundingAndFillInFlag)
{
    // One charter row, the district type of the context, and the complete list of screens expected
    // for them.
    struct Case {
        QVariant type;
        QVariant funding;
        QVariant fill;
        const char* districtType;
        QStringList applicable;
    };
    const QVariant null;
    const QStringList coeCharter{"EDS_CS", "ATTCOECHCCSE", "SCICS", "ATTCSBGCOE"};
    const QStringList fundedCharter{"EDS_CS", "CS_BA", "ATT_CS_BG_U"};
    // Rows differ in few columns so that a failure points at one condition. Type 6 shows the
    // funding letter at work: N opens ATT_CS_RL alone, D opens the three funded screens, Q opens
    // all four of these, and X or no letter opens none.
    const Case cases[] = {
        {1, null, 0, "UNIFIED", coeCharter},
        {5, "L", 0, "HIGH", coeCharter},
        {7, "N", 0, "UNIFIED", {"EDS_CS", "ATTCSBGCOE"}},
        {2, "N", 0, "UNIFIED", {}},
        {3, "X", 0, "UNIFIED", {}},
        {4, null, 0, "UNIFIED", {}},
        {2, "L", 0, "ELEMENTARY", fundedCharter},
        {4, "D", 0, "UNIFIED", fundedCharter},
        // Funding letters are compared exactly: a lower-case n is another letter.
        {2, "n", 0, "UNIFIED", fundedCharter},
        {6, "N", 0, "UNIFIED", {"ATT_CS_RL"}},
        {6, "X", 0, "UNIFIED", {}},
        {6, null, 0, "UNIFIED", {}},
        {6, "D", 0, "UNIFIED", fundedCharter},
        {6, "Q", 0, "UNIFIED", {"EDS_CS", "CS_BA", "ATT_CS_RL", "ATT_CS_BG_U"}},
        {0, "L", 0, "UNIFIED", {}},
        {8, "L", 0, "UNIFIED", {}},
        {null, "L", 0, "UNIFIED", {}},
        // A charter whose district fills in its supplement has only the supplement screen.
        {2, "L", -1, "UNIFIED", {"CS_BA"}},
        {1, "L", -1, "UNIFIED", {}},
        {1, "L", null, "UNIFIED", {}},
        // The block grant screen wants the whole district type word, exactly.
        {2, "L", 0, "UNIF", {"EDS_CS", "CS_BA"}},
        {2, "L", 0, "Unified", {"EDS_CS", "CS_BA"}},
        {2, "L", 0, "", {"EDS_CS", "CS_BA"}},
    };
    for (const Case& c : cases) {
        // The table holds many similar rows, so a failure message has to carry the values of its
        // case.
        SCOPED_TRACE(testing::Message() << "type " << c.type.toString().toStdString() << " funding "
                                        << c.funding.toString().toStdString() << " fill "
                                        << c.fill.toString().toStdString() << " " << c.districtType);
        setCharter(c.type, c.funding, c.fill);
        // The context is built anew for each case, then given the district type, which comes from
        // the context and not from the charter row.
        clsGlobalParam g = charterContext();
        g.DistrictType = QLatin1String(c.districtType);
        EXPECT_EQ(applicableCharterScreens(g), c.applicable);
    }
}

TEST_F(ApplicabilityTest, NoOpenCharterRowOfTheYearMeansNoCharterScreen)
{
    // Type 1, funding L and fill 0 open four screens in the table above, so an empty list below
    // can be put down to the one column that a case changes.
    setCharter(1, "L", 0);
    clsGlobalParam g = charterContext();
    EXPECT_TRUE(tv::IsCharterFormApplicable("eds_cs", g, db.connection()));  // the name's case does not matter
    // GATE is no charter screen, so it is refused even though the charter row qualifies.
    EXPECT_FALSE(tv::IsCharterFormApplicable("GATE", g, db.connection()));

    struct Case {
        const char* what;
        const char* sql;
    };
    // Each statement breaks a single condition of the row: the charter mark, the open status or
    // the fiscal year.
    const Case cases[] = {
        {"not a charter", "UPDATE qor_leas SET CHARTER_ID = 'N' WHERE SCHOOL_ID = 5730011"},
        {"closed", "UPDATE qor_leas SET STAT_TYPE = 'CLOSED' WHERE SCHOOL_ID = 5730011"},
        {"another year", "UPDATE qor_leas SET FISCAL_YEAR = 2002 WHERE SCHOOL_ID = 5730011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts all three columns back before a case breaks one. Without this the closed status of
        // the second case would still be there in the third and hide whether the year is tested.
        db.connection().execute("UPDATE qor_leas SET CHARTER_ID = 'Y', STAT_TYPE = 'OPEN', FISCAL_YEAR = 2003 "
                                "WHERE SCHOOL_ID = 5730011");
        db.connection().execute(QLatin1String(c.sql));
        EXPECT_TRUE(applicableCharterScreens(g).isEmpty());
    }
    // The last case left the row in year 2002. It must qualify again here, or the next check would
    // pass whatever the chosen school is.
    db.connection().execute("UPDATE qor_leas SET CHARTER_ID = 'Y', STAT_TYPE = 'OPEN', FISCAL_YEAR = 2003 "
                            "WHERE SCHOOL_ID = 5730011");
    // The district itself chosen while a charter screen is pressed.
    g.SchoolId = 0;
    EXPECT_TRUE(applicableCharterScreens(g).isEmpty());
}

TEST_F(ApplicabilityTest, AllCharterDistrictsKeepElevenDistrictScreens)
{
    clsGlobalParam g = tvtest::sampleDistrictContext();
    // ROCPSCHOOL is kept while ROCPSCHOOLREVLOCAL, which begins with the same letters, is refused
    // below, so names have to be compared whole.
    const QStringList kept{"ATT_SD",          "ATT_SD_BS",        "ATT_SD_SUPP",    "BRL_SD_CSP_NEW",
                           "BRL_SD_NSES_ADA", "BRL_SD_NSHS_ADA",  "BRL_SD_NSCHS_ADA", "SE_ROZER_ROCPH",
                           "GATE",            "HIGHRISKYOUTH",    "ROCPSCHOOL"};
    const QStringList refused{"SMALL SCHOOL FUNDING MODEL", "ROCPSCHOOLREVLOCAL", "TAX"};
    g.AllCharterDistrict = true;
    // The kept names are passed in lower case, which also shows that the rule ignores case.
    for (const QString& form : kept)
        EXPECT_TRUE(tv::IsDistrictAttendanceFormApplicable(form.toLower(), g)) << form.toStdString();
    for (const QString& form : refused)
        EXPECT_FALSE(tv::IsDistrictAttendanceFormApplicable(form, g)) << form.toStdString();
    // The counter-check: with the flag off, all fourteen names pass, so the refusals above come
    // from the flag and not from the names.
    g.AllCharterDistrict = false;
    for (const QString& form : kept + refused)
        EXPECT_TRUE(tv::IsDistrictAttendanceFormApplicable(form, g)) << form.toStdString();
}

// The migrant population flag counts in period 3, the Annual one. District 72610, which lacks it,
// is refused there but accepted in periods 1 and 2.
TEST_F(ApplicabilityTest, SmallSchoolsInAnnualNeedAMigrantPopulation)
{
    struct Case {
        int district;
        int period;
        bool applicable;
    };
    // 72630 has the migrant population flag, 72610 has not.
    const Case cases[] = {{72630, 3, true}, {72610, 3, false}, {72610, 1, true}, {72610, 2, true}, {72630, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.district << " period " << c.period);
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.DistrictID = c.district;
        g.ReportPeriod = c.period;
        // Both small school screens must give the same answer for a case.
        EXPECT_EQ(tv::IsSmallSchoolFormApplicable("BRL_SD_NSES_ADA", g, db.connection()), c.applicable);
        EXPECT_EQ(tv::IsSmallSchoolFormApplicable("BRL_SD_NSHS_ADA", g, db.connection()), c.applicable);
    }
}

// Renaming a column the rule reads makes its query fail. The failure must reach the caller as
// DbError, since a false or true result would look like a real decision.
TEST_F(ApplicabilityTest, AQueryThatCannotRunIsAnErrorNotAPass)
{
    // The fault: an ignored failure counted the condition as met and opened the screen.
    db.connection().execute("ALTER TABLE qor_leas RENAME COLUMN MigrantPopulation TO MigrantPop");
    clsGlobalParam g = tvtest::sampleDistrictContext();
    g.ReportPeriod = 3;
    EXPECT_THROW(tv::IsSmallSchoolFormApplicable("BRL_SD_NSES_ADA", g, db.connection()), tv::DbError);
    // The charter rule gets its own missing column. setCharter cannot be used after this, as its
    // UPDATE names the old column.
    db.connection().execute("ALTER TABLE qor_leas RENAME COLUMN CharterFundingType TO FundingType");
    EXPECT_THROW(tv::IsCharterFormApplicable("EDS_CS", charterContext(), db.connection()), tv::DbError);
}

// ---- The gate of each entry screen ------------------------------------------------------------

class GateTest : public ApplicabilityTest {
protected:
    // Takes the context by non-const reference because the gate stores the district's grade span
    // in it. The LEA grid row is empty unless a test gives one, and no reason text is asked for.
    tv::GateOutcome decide(const QString& form, clsGlobalParam& g, const QVariantMap& leaRow = {})
    {
        return tv::decideEntryScreen(form, g, leaRow, db.connection());
    }
    // Builds a grid row under the keys that the gate looks up. Values left out are present as
    // empty QVariants, not missing keys.
    static QVariantMap row(const QVariant& district, const QVariant& selpaId = {}, const QVariant& region = {})
    {
        return {{"district_id", district}, {"selpa_id", selpaId}, {"selpa_au_region", region}};
    }
};

// Case is ignored but blanks are not: att_sd is found, while the same name with a trailing blank
// gives NoEntry, which is distinct from Refused.
TEST_F(GateTest, TheCatalogueNameDecidesTheScreenAsAWholeUpperCasedName)
{
    clsGlobalParam g = tvtest::sampleDistrictContext();
    EXPECT_EQ(decide("att_sd", g), tv::GateOutcome::Applicable);
    EXPECT_EQ(decide("ATT_SD ", g), tv::GateOutcome::NoEntry);
    EXPECT_EQ(decide("RevCalc", g), tv::GateOutcome::NoEntry);
    // The size and the fifth name pin the catalogue, so adding, removing or moving a screen has to
    // be reflected here.
    EXPECT_EQ(tv::entryScreenNames().size(), 35);
    EXPECT_EQ(tv::entryScreenNames().at(4), QStringLiteral("SMALL SCHOOL FUNDING MODEL"));
}

TEST_F(GateTest, DistrictScreensTestTheDistrictRowAndType)
{
    using tv::GateOutcome;
    // The district selects the row in the database, while the type and period go into the context
    // directly. They may therefore disagree on purpose, as with 72630 and "Elem".
    struct Case {
        const char* form;
        int district;
        const char* districtType;
        int period;
        GateOutcome outcome;
    };
    // Neighbouring rows mostly change one input. The funding model screen, for example, is
    // applicable to 72640 as UNIF and refused to the same district in the same period as SELPA AU,
    // so there the type decides.
    const Case cases[] = {
        {"BRL_SD_CSP_NEW", 72620, "HIGH", 2, GateOutcome::Refused},  // lowest grade 9
        {"BRL_SD_CSP_NEW", 72630, "UNIF", 2, GateOutcome::Applicable},
        {"BRL_SD_NSES_ADA", 72630, "Elem", 1, GateOutcome::Refused},
        {"BRL_SD_NSES_ADA", 72630, "elementary", 1, GateOutcome::Refused},
        {"BRL_SD_NSES_ADA", 72610, "ELEM", 1, GateOutcome::Applicable},
        {"BRL_SD_NSES_ADA", 72610, "ELEMENTARY", 3, GateOutcome::Refused},  // no migrant population in Annual
        {"BRL_SD_NSHS_ADA", 72630, "UNIF", 3, GateOutcome::Applicable},
        {"BRL_SD_NSHS_ADA", 72610, "ELEM", 1, GateOutcome::Refused},
        {"BRL_SD_NSCHS_ADA", 72610, "ELEM", 3, GateOutcome::Refused},
        {"BRL_SD_NSCHS_ADA", 72620, "HIGH", 3, GateOutcome::Applicable},
        {"SMALL SCHOOL FUNDING MODEL", 72640, "UNIF", 1, GateOutcome::Applicable},
        {"SMALL SCHOOL FUNDING MODEL", 72640, "SELPA AU", 1, GateOutcome::Refused},
        {"ATT_SD_BS", 72630, "UNIF", 1, GateOutcome::Applicable},
        {"ATT_SD_BS", 72610, "ELEM", 1, GateOutcome::Refused},
        {"ATT_SD_SUPP", 72630, "UNIF", 1, GateOutcome::Applicable},
        {"ATT_SD_SUPP", 72620, "HIGH", 1, GateOutcome::Refused},
        {"SE_ROZER_ROCPH", 72610, "ELEM", 1, GateOutcome::Refused},
        {"SE_ROZER_ROCPH", 10577, "COUNTY OFFICE", 1, GateOutcome::Applicable},
        {"HIGHRISKYOUTH", 72620, "HIGH", 1, GateOutcome::Applicable},
        {"HIGHRISKYOUTH", 72630, "UNIF", 1, GateOutcome::Refused},
        {"GATE", 72610, "ELEM", 1, GateOutcome::Applicable},
        {"ATTCOE", 72610, "ELEM", 1, GateOutcome::Applicable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.form << " " << c.district << " " << c.districtType << " period "
                                        << c.period);
        // A new context per case keeps the grade span stored by one decision out of the next.
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.DistrictID = c.district;
        g.DistrictType = QLatin1String(c.districtType);
        g.ReportPeriod = c.period;
        EXPECT_EQ(decide(QLatin1String(c.form), g), c.outcome);
    }
}

TEST_F(GateTest, GradeSpanOfTheDistrictRowGoesIntoTheContext)
{
    // Empties both grades and sets the small district flag to -1, to test how missing grades and a
    // non-zero flag are read.
    db.connection().execute("UPDATE qor_leas SET LOWEST_GRADE = NULL, HIGHEST_GRADE = NULL, SMALL_DISTRICT = -1 "
                            "WHERE SCHOOL_DISTRICT_ID = 72640 AND LEA_TYPE = 3");
    clsGlobalParam g = tvtest::sampleDistrictContext();
    g.DistrictID = 72640;
    EXPECT_EQ(decide("BRL_SD_CSP_NEW", g), tv::GateOutcome::Applicable);
    // A NULL lowest grade is taken as 0 and a NULL highest grade as 12, so the span is the widest
    // and the class size screen opens.
    EXPECT_EQ(g.GradeEditLow, 0);
    EXPECT_EQ(g.GradeEditHigh, 12);
    EXPECT_TRUE(g.SmallDistrict);

    g.DistrictID = 72620;
    // Set by hand to see whether ATT_SD overwrites it.
    g.SmallDistrict = true;
    EXPECT_EQ(decide("ATT_SD", g), tv::GateOutcome::Applicable);
    // The span is replaced by that of 72620, so the 0 stored for the former district is gone.
    EXPECT_EQ(g.GradeEditLow, 9);
    EXPECT_EQ(g.GradeEditHigh, 12);
    EXPECT_TRUE(g.SmallDistrict);  // only the class size screen reads it

    // Without a district row the members keep their values; the class size screen tests them.
    g.DistrictID = 99999;
    EXPECT_EQ(decide("BRL_SD_CSP_NEW", g), tv::GateOutcome::Refused);
    // This 9 is left from 72620. It matches the lowest grade that gets the class size screen
    // refused in the table above, which is why the order of these steps matters.
    EXPECT_EQ(g.GradeEditLow, 9);
}

TEST_F(GateTest, RocpScreensFollowTheListedKindAndTheRocpType)
{
    using tv::GateOutcome;
    // The three outcomes belong to ROCPSCHOOL, ROCPSCHOOLREVLOCAL and ROCPLOCAL in that order.
    struct Case {
        int userGroup;
        int rocpType;
        bool small;
        GateOutcome school, combined, local;
    };
    // Two conditions are crossed. Kind 2 passes with type 1 and kind 3 with type 2 or 3; a
    // mismatch such as kind 2 with type 3 refuses all screens. The small flag then matters for the
    // school and combined screens but not for the local one.
    const Case cases[] = {
        {2, 3, true, GateOutcome::Refused, GateOutcome::Refused, GateOutcome::Refused},
        {2, 1, false, GateOutcome::Refused, GateOutcome::Refused, GateOutcome::Applicable},
        {2, 1, true, GateOutcome::Applicable, GateOutcome::Applicable, GateOutcome::Applicable},
        {3, 2, false, GateOutcome::Refused, GateOutcome::Refused, GateOutcome::Applicable},
        {3, 3, true, GateOutcome::Applicable, GateOutcome::Applicable, GateOutcome::Applicable},
        {3, 1, true, GateOutcome::Refused, GateOutcome::Refused, GateOutcome::Refused},
        {5, 2, true, GateOutcome::Refused, GateOutcome::Refused, GateOutcome::Refused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.userGroup << " type " << c.rocpType << " small " << c.small);
        clsGlobalParam g = tvtest::sampleDistrictContext();
        g.UserGroup = c.userGroup;
        g.RocpType = c.rocpType;
        g.SmallRocp = c.small;
        EXPECT_EQ(decide("ROCPSCHOOL", g), c.school);
        EXPECT_EQ(decide("ROCPSCHOOLREVLOCAL", g), c.combined);
        EXPECT_EQ(decide("ROCPLOCAL", g), c.local);
        // The district ADA screen is entered by exactly the LEAs that enter form 94.
        EXPECT_EQ(decide("RocpDistrict", g), c.local);
    }
    // The combined screen is an all-charter district's to refuse as well.
    clsGlobalParam g = tvtest::sampleDistrictContext();
    g.RocpType = 2;
    g.SmallRocp = true;
    // With type and size both in order, the all-charter flag is what separates the two screens:
    // the school one stays open and the combined one is refused.
    g.AllCharterDistrict = true;
    EXPECT_EQ(decide("ROCPSCHOOL", g), GateOutcome::Applicable);
    EXPECT_EQ(decide("ROCPSCHOOLREVLOCAL", g), GateOutcome::Refused);
}

TEST_F(GateTest, CountyAndSelpaScreensReadTheLeaGridRow)
{
    using tv::GateOutcome;
    clsGlobalParam g = tvtest::sampleDistrictContext();
    // The context is the same throughout the TAX and SESNF checks, so the district_id of the grid
    // row is what changes the outcome. 10153 opens TAX but not SESNF, and 43694 the reverse.
    EXPECT_EQ(decide("TAX", g, row(10153)), GateOutcome::Applicable);
    EXPECT_EQ(decide("TAX", g, row(43694)), GateOutcome::Refused);
    EXPECT_EQ(decide("TAX", g, row("01577")), GateOutcome::Refused);
    EXPECT_EQ(decide("SESNF", g, row(10153)), GateOutcome::Refused);
    EXPECT_EQ(decide("SESNF", g, row(43694)), GateOutcome::Applicable);
    // A row without a district is refused, not treated as some default LEA.
    EXPECT_EQ(decide("SESNF", g, row(QVariant())), GateOutcome::Refused);

    // The county office of county 57 takes part in the SELPA tax and ADA allocations.
    EXPECT_EQ(decide("SPEDTAXALLOC", g), GateOutcome::Applicable);
    // Only the county office enters form 88: a refusal by that rule says so, one by the county's row does not.
    QString whoEnters;
    // The logged-on user's group is a separate member from UserGroup, the kind of LEA being
    // listed.
    g.LogonUserGroup = 3;
    EXPECT_EQ(tv::decideEntryScreen("SELPAADAALLOC", g, {}, db.connection(), &whoEnters), GateOutcome::Refused);
    EXPECT_EQ(whoEnters, QStringLiteral("Only the county office enters this screen."));
    g.LogonUserGroup = 2;
    EXPECT_EQ(decide("SELPAADAALLOC", g), GateOutcome::Applicable);
    g.CountyID = 41;
    // Cleared so that the text of the earlier refusal cannot be mistaken for one given by this
    // call.
    whoEnters.clear();
    EXPECT_EQ(tv::decideEntryScreen("SELPAADAALLOC", g, {}, db.connection(), &whoEnters), GateOutcome::Refused);
    EXPECT_TRUE(whoEnters.isEmpty());
    EXPECT_EQ(decide("SPEDTAXALLOC", g), GateOutcome::Refused);

    // Infant funding: the administrative unit's own row, with the infant program.
    g = tvtest::sampleDistrictContext();
    g.DistrictID = 57500;
    // Here the row's selpa_id equals its region. The next check differs only in selpa_id, 570101
    // against 5701, and is refused.
    EXPECT_EQ(decide("INFANTFUNDING", g, row(57500, "5701", "5701")), GateOutcome::Applicable);
    EXPECT_EQ(decide("INFANTFUNDING", g, row(57500, "570101", "5701")), GateOutcome::Refused);
    g.DistrictID = 72610;
    // Matching SELPA and region codes are not enough: the same codes on the row of 72610 are
    // refused.
    EXPECT_EQ(decide("INFANTFUNDING", g, row(72610, "5701", "5701")), GateOutcome::Refused);
}

} // namespace
