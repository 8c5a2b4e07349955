/*
 * Checks the pick lists of counties, districts, SELPA units, ROCPs and schools against the sample
 * data in a test database. Each test sets the fields of g that a list depends on, such as form
 * number, period, district or user group, calls a getRS_ function, and reduces the returned set to
 * one column with column(). The lists also depend on what is stored, so one test rewrites grade
 * spans between calls. Some expected lists are in query order and others are sorted first, which
 * tells whether the order is part of the check.
 */
#include "core/LeaPickLists.h"
#include "support/NamedEntries.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Walks the set from its first row and returns one column as text, in row order. An empty set
// gives an empty list, and a null gives an empty string.
QStringList column(tv::Recordset rows, const QString& name)
{
    QStringList out;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext())
        out << rows.value(name).toString();
    return out;
}

class LeaPickListsTest : public ::testing::Test {
protected:
    // Only county and report period are common to the tests; each sets the other fields it needs.
    void SetUp() override
    {
        g.CountyID = 57;
        g.ReportPeriod = 1;
    }
    tvtest::TestDatabase m_db;
    clsGlobalParam g;
};

TEST_F(LeaPickListsTest, BasicAidChoiceListsTheDistrictsWhoseGradeSpanOverlapsTheCurrentOne)
{
    // A grade span for the neighbouring district and whether it should be offered. Against 9 to
    // 12, the span 0 to 8 ends one grade short, 0 to 9 touches at grade 9, and 10 to 11 lies
    // wholly inside without touching either bound.
    struct Case {
        int low, high;  // grades given to Millrace Valley Unified
        bool listed;
    };
    // The current district, Tallyvane Union High, spans 9 to 12; the bounds count as inside.
    const Case cases[] = {{0, 8, false}, {0, 9, true}, {12, 12, true}, {0, 12, true}, {10, 11, true}};
    g.FormNo = 22;
    g.DistrictID = 72620;
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.low).arg(c.high).toStdString());
        m_db.connection().execute(
            QStringLiteral("UPDATE qor_leas SET LOWEST_GRADE = ?, HIGHEST_GRADE = ? WHERE SCHOOL_DISTRICT_ID = 72640"),
            {c.low, c.high});
        const QStringList names = column(getRS_Districts(57, g), QStringLiteral("district"));
        EXPECT_EQ(names.contains(QStringLiteral("Millrace Valley Unified")), c.listed) << names.join('|').toStdString();
        // Basic-aid districts are never offered.
        EXPECT_FALSE(names.contains(QStringLiteral("Larkspur Hollow Elementary")));
    }

    // Without its own lowest grade the current district has no span to compare with, and the call
    // has to throw; an empty list would look like "no district overlaps".
    m_db.connection().execute(QStringLiteral("UPDATE qor_leas SET LOWEST_GRADE = NULL WHERE SCHOOL_DISTRICT_ID = 72620"));
    EXPECT_THROW(getRS_Districts(57, g), tv::DbError);
}

TEST_F(LeaPickListsTest, CountyListsFollowTheForm)
{
    // The counties with an open county office: the sample county and its two neighbours.
    const auto counties = [this] {
        QStringList names = column(getRS_Counties(g), QStringLiteral("county"));
        // Sorted here, so these checks are about which counties are listed and not about their
        // order.
        names.sort();
        return names;
    };
    g.FormNo = 0;
    EXPECT_EQ(counties(), (QStringList{"Ashgrove", "Harlow", "Tallyvane Sample"}));
    g.FormNo = 80;
    // Form 80 leaves out the county of the context, 57, and offers only its neighbours.
    EXPECT_EQ(counties(), (QStringList{"Ashgrove", "Harlow"}));

    g.FormNo = 29;
    // The tax county lists have no order of their own.
    QStringList taxCounties = column(getRS_CountiesForTax(0, g), QStringLiteral("COUNTYID"));
    taxCounties.sort();
    EXPECT_EQ(taxCounties, (QStringList{"56", "57", "58"}));
    g.ReportPeriod = 3;
    // The first argument chooses the kind of list, and the code column changes its name with it:
    // COUNTYID for 0, COUNTY_ID for 1. In period 3 only the own county is left for kind 1.
    EXPECT_EQ(column(getRS_CountiesForTax(1, g), QStringLiteral("COUNTY_ID")), (QStringList{"57"}));
    g.FormNo = 23;
    // A form without tax counties gets an empty set, not an error.
    EXPECT_TRUE(getRS_CountiesForTax(0, g).isEmpty());
}

TEST_F(LeaPickListsTest, TaxDistrictsOfTheOwnCountyComeFromTheLeasAndOfOthersFromTheTaxTable)
{
    g.FormNo = 29;
    // The county may come as the text of its code.
    const QStringList sample{"Cedarbrook Joint Unified", "Larkspur Hollow Elementary", "Millrace Valley Unified",
                             "Tallyvane Union High"};
    EXPECT_EQ(tvtest::namedEntries(column(getRS_DistrictsForCOETax(QStringLiteral("57"), 1, g),
                                          QStringLiteral("SCHOOL_DISTRICT_NAME")),
                                   sample),
              sample);
    // The expected names are not alphabetical, so this also fixes the order in which the rows come
    // back.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(56, 1, g), QStringLiteral("SCHOOL_DISTRICT_NAME")),
              (QStringList{"Ashgrove Joint Unified", "Ashgrove Hills Elementary"}));
    // Kind 0 lists the county office under DISTRICT, while kind 1 lists districts under
    // SCHOOL_DISTRICT_NAME.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(57, 0, g), QStringLiteral("DISTRICT")),
              QStringList{QStringLiteral("Tallyvane Sample County Office of Education")});
}

// Every county of residence the sample's tax screen offers has the rows its district list needs:
// a county office for County rows, districts for District rows, in every period.
TEST_F(LeaPickListsTest, EveryTaxCountyOfResidenceOfTheSampleListsItsDistricts)
{
    g.FormNo = 29;
    for (const int period : {1, 2, 3}) {
        g.ReportPeriod = period;
        for (const int type : {0, 1}) {
            const QString code = type == 0 ? QStringLiteral("COUNTYID") : QStringLiteral("COUNTY_ID");
            const QStringList counties = column(getRS_CountiesForTax(type, g), code);
            // Without this check an empty county list would skip the inner loop and the test would
            // pass having looked at nothing.
            ASSERT_FALSE(counties.isEmpty());
            for (const QString& county : counties) {
                SCOPED_TRACE(testing::Message() << "period " << period << ", type " << type << ", county "
                                                << county.toStdString());
                const QStringList districts =
                    column(getRS_DistrictsForCOETax(county.toInt(), type, g),
                           type == 0 ? QStringLiteral("DISTRICT") : QStringLiteral("SCHOOL_DISTRICT_NAME"));
                EXPECT_FALSE(districts.isEmpty());
            }
        }
    }
    g.ReportPeriod = 2;
    // The loop above asks only for some district; here period 2 is also checked for the right
    // office by name in both neighbouring counties.
    EXPECT_EQ(column(getRS_DistrictsForCOETax(56, 0, g), QStringLiteral("DISTRICT")),
              QStringList{QStringLiteral("Ashgrove County Office of Education")});
    EXPECT_EQ(column(getRS_DistrictsForCOETax(58, 0, g), QStringLiteral("DISTRICT")),
              QStringList{QStringLiteral("Harlow County Schools Office")});
}

TEST_F(LeaPickListsTest, SelpaListsCarryBothKeysInOneText)
{
    g.FormNo = 102;
    tv::Recordset districts = getRS_SELPADistricts(QStringLiteral("5701"), true, g);
    ASSERT_FALSE(districts.isEmpty());
    // A successful find leaves the set on the matching row, and the value read next comes from
    // there, so a miss has to stop the test.
    ASSERT_TRUE(districts.find(QStringLiteral("SELPA_DISTRICT_NAME = 'Millrace Valley Unified'")));
    // District and school are joined by a colon, each with a space in front of it. splitSelpaKey
    // has to cope with those spaces to get 72640 and 0 back.
    EXPECT_EQ(districts.value(QStringLiteral("HashedValue")).toString(), QStringLiteral(" 72640: 0"));
    const tv::SelpaKey key = tv::splitSelpaKey(districts.value(QStringLiteral("HashedValue")));
    EXPECT_EQ(key.districtId, 72640);
    EXPECT_EQ(key.schoolId, 0);

    // A region with a quote is a value like any other.
    EXPECT_TRUE(getRS_SELPADistricts(QStringLiteral("57'01"), false, g).isEmpty());
    // The units of the other regions, by name.
    EXPECT_EQ(column(getRS_SELPAAus(QStringLiteral("5701"), g), QStringLiteral("SELPA_AU_NAME")),
              (QStringList{QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Quarry Ridge SELPA")}));
    // An empty region leaves nothing out, so the Tallyvane unit, missing from the list for region
    // 5701, appears as a third name.
    EXPECT_EQ(column(getRS_SELPAAus(QString(), g), QStringLiteral("SELPA_AU_NAME")),
              (QStringList{QStringLiteral("Ashgrove Valley SELPA"), QStringLiteral("Quarry Ridge SELPA"),
                           QStringLiteral("Tallyvane Sample SELPA")}));
}

TEST_F(LeaPickListsTest, RocpListsByUserGroup)
{
    g.UserGroup = 2;
    EXPECT_EQ(column(getRS_ROCPCounties(true, g), QStringLiteral("school_district_name")),
              QStringList{QStringLiteral("Tallyvane County ROP")});
    EXPECT_EQ(column(getRS_DistrictsForROCP(57901, 95, g), QStringLiteral("school_district_name")),
              QStringList{QStringLiteral("Millrace Valley Unified")});
    // The same calls as for group 2 now return nothing, so the empty sets are due to the user
    // group and not to missing data.
    g.UserGroup = 4;
    EXPECT_TRUE(getRS_ROCPCounties(true, g).isEmpty());
    EXPECT_TRUE(getRS_DistrictsForROCP(57901, 95, g).isEmpty());
    // Nothing picked yet: no rows rather than a broken query.
    EXPECT_TRUE(getRS_SchoolForROCP(QVariant(), 57902, g).isEmpty());
    // The second key is given as text here and as a number above; both are accepted.
    EXPECT_EQ(column(getRS_SchoolForROCP(72620, QStringLiteral("57902"), g), QStringLiteral("school_name")),
              QStringList{QStringLiteral("Ridgeback High")});
}

TEST_F(LeaPickListsTest, ContinuationSchoolsOfTheCurrentDistrict)
{
    g.DistrictID = 72630;
    // The first argument is left empty in both calls, so the district comes from g.DistrictID. The
    // two lists draw different schools from the same district, each in order of name.
    EXPECT_EQ(column(getRS_DistrictsNSCHS({}, g), QStringLiteral("school_name")),
              (QStringList{"Beacon Ridge Continuation", "Lantern Continuation High"}));
    EXPECT_EQ(column(getRS_DistrictsNSES({}, g), QStringLiteral("school_name")),
              (QStringList{"Fox Run Elementary", "Quail Hollow Elementary"}));
}

} // namespace
