// The NPS/LCI estimate over a generated county of 300 LEAs with 10 placements each, against raw
// SQLite computing the same sums and results in one grouped query and writing them in one
// statement. Both sides run in one transaction and write the same rows. Prints the figures and
// the ratio beside the goal (at most 3x) and ends non-zero when it is missed.
#include "Goals.h"
#include "batch/PlacementEstimate.h"
#include "screens/selpa/frmNpsLciEstimate.h"

#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

namespace {

// A run is expected to write one result row per LEA, so kLeas is both the size of the generated
// county and the row count each side is checked against.
constexpr int kLeas = 300;
constexpr int kPlacements = 10;
// An odd number of repeats makes the median a time that was really measured.
constexpr int kRepeats = 7;
// Stored as both COUNTY_ID and AU_COUNTY of each generated LEA, and bound as the county that the
// raw query filters on.
constexpr int kCounty = 99;

// Fills the four source tables both sides read: 300 LEAs, 3,000 placements, 225 attendance rows
// and 300 FundsTr rows. Runs once, before any timing.
void prepare(tv::Connection& db)
{
    // One transaction spares SQLite a commit for each of the 3,825 inserts.
    tv::Transaction tx(db);
    for (int i = 0; i < kLeas; ++i) {
        const int district = 90000 + i;
        // Each LEA has to pass the raw query's WHERE clause: year 2003, type 3, OPEN, this
        // AU_COUNTY and both regions filled. A value changed here can drop LEAs from the result
        // and break the count against kLeas. For i = 7 the district is 90007, the name ends in 007
        // and the district region is 990007.
        db.execute(QStringLiteral("INSERT INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                  "SCHOOL_DISTRICT_NAME, LEA_TYPE, STAT_TYPE, AU_COUNTY, SELPA_AU_REGION, "
                                  "SELPA_DISTRICTREGION) VALUES (2003, ?, ?, 0, ?, 3, 'OPEN', ?, '9901', ?)"),
                   {kCounty, district, QStringLiteral("Generated District %1").arg(i, 3, 10, QLatin1Char('0')),
                    kCounty, QStringLiteral("99%1").arg(i, 4, 10, QLatin1Char('0'))});
        // With p from 0 to 9, each LEA's placements sum to 11.25 ADA, 45,000 tuition and 4,500
        // related costs.
        for (int p = 0; p < kPlacements; ++p)
            db.execute(QStringLiteral("INSERT INTO SeNpsLci (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                      "SCHOOL_ID, NpsNpaTypeID, Code, LCILicenseNumber, SelpaLocation, ADA, "
                                      "TuitionCosts, RelatedCosts) VALUES (2003, 2, ?, ?, 0, ?, ?, 'LCI-1', ?, ?, ?, ?)"),
                       {kCounty, district, p % 2, QStringLiteral("C%1").arg(p), kCounty, 0.25 * p, 1000.0 * p,
                        100.0 * p});
        // The LEAs left out exercise the missing-row case, where the raw query's LEFT JOIN and
        // IFNULL give zero attendance. The others total 1 + 0.5 + 0.25 + 0 = 1.75.
        if (i % 4 != 0)  // every fourth without attendance
            db.execute(QStringLiteral("INSERT INTO ATT_SD (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                      "SCHOOL_ID, ELEM_SP_EDU_NONPUB_56836, HIGH_SP_EDU_NONPUB_56836, "
                                      "ELEM_EXT_YEAR_NONPUB_56836, HIGH_EXT_YEAR_NONPUB_56836) "
                                      "VALUES (2003, 2, ?, ?, 0, 1, 0.5, 0.25, 0)"),
                       {kCounty, district});
        // The amount differs by LEA and becomes the raw query's RevenueLimit. For i = 1 it is
        // 1,001, so the deduction is 1.75 * 1,001 = 1,751.75, the tuition subtotal 43,248.25 and
        // the total 47,748.25.
        db.execute(QStringLiteral("INSERT INTO FundsTr (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                  "SCHOOL_ID, TotNpsLciTrans2) VALUES (2003, 2, ?, ?, 0, ?)"),
                   {kCounty, district, 1000 + i});
    }
    tx.commit();
}

// Year, period and county must match what prepare() inserted, or the scope would not cover the
// generated rows.
clsGlobalParam countyOffice()
{
    clsGlobalParam c;
    c.ReportYear = 2003;
    c.ReportPeriod = 2;
    c.CountyID = kCounty;
    c.DistrictID = 1;
    c.LogonDistrictID = 1;
    c.LogonUserGroup = 2;
    return c;
}

// Returns the milliseconds of one estimate run. The configuration and scope are built before the
// clock starts, while finding the LEAs with scopeLeas() is timed, as the raw query also has to
// find its own.
double ours(tv::Connection& db)
{
    const placement::Config config = frmNpsLciEstimate::estimateConfig();
    clsGlobalParam global;
    const placement::Scope scope = placement::Scope::of(countyOffice(), global);
    QElapsedTimer t;
    t.start();
    const placement::Outcome outcome = placement::run(db, config, scope, placement::scopeLeas(db, scope));
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (outcome.written != kLeas)
        std::printf("unexpected: %d rows written\n", outcome.written);
    return ms;
}

// One grouped query over the same scope and sources, writing every result row in one statement.
double raw(tv::Connection& db)
{
    sqlite3* h = db.handle();
    // The inner join to the grouped placements drops an LEA that has none, while the left joins
    // keep one without attendance or funds. Attendance and funds join on county and district
    // alone, so a second row for a district in either table would repeat its result row. ?1 is the
    // year and ?2 the county; the period is written as 2 in the text.
    const char* sql =
        "INSERT OR REPLACE INTO SeNpsLciEstimateReport (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, "
        "SCHOOL_ID, DistrictName, SELPA_AU_REGION, SELPA_DISTRICTREGION, au_COUNTY, ADA, TuitionCosts, RelatedCosts, "
        "ELEM1, HIGH1, ELEM2, HIGH2, TotNPSLCIAda, RevenueLimit, Deduction, NPSTuitionCostSubTot, Total) "
        "SELECT l.FISCAL_YEAR, 2, l.COUNTY_ID, l.SCHOOL_DISTRICT_ID, l.SCHOOL_ID, l.SCHOOL_DISTRICT_NAME, "
        "l.SELPA_AU_REGION, l.SELPA_DISTRICTREGION, l.AU_COUNTY, p.ada, p.tuition, p.related, "
        "IFNULL(a.e1, 0), IFNULL(a.h1, 0), IFNULL(a.e2, 0), IFNULL(a.h2, 0), IFNULL(a.t, 0), IFNULL(f.v, 0), "
        "IFNULL(a.t, 0) * IFNULL(f.v, 0), p.tuition - IFNULL(a.t, 0) * IFNULL(f.v, 0), "
        "p.tuition - IFNULL(a.t, 0) * IFNULL(f.v, 0) + p.related "
        "FROM qor_leas l "
        "JOIN (SELECT COUNTY_ID c, SCHOOL_DISTRICT_ID d, SCHOOL_ID s, SUM(ADA) ada, SUM(TuitionCosts) tuition, "
        "      SUM(RelatedCosts) related FROM SeNpsLci WHERE FISCAL_YEAR = ?1 AND PERIOD_ID = 2 "
        "      GROUP BY COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID) p "
        "  ON p.c = l.COUNTY_ID AND p.d = l.SCHOOL_DISTRICT_ID AND p.s = l.SCHOOL_ID "
        "LEFT JOIN (SELECT COUNTY_ID c, SCHOOL_DISTRICT_ID d, ELEM_SP_EDU_NONPUB_56836 e1, "
        "      HIGH_SP_EDU_NONPUB_56836 h1, ELEM_EXT_YEAR_NONPUB_56836 e2, HIGH_EXT_YEAR_NONPUB_56836 h2, "
        "      IFNULL(ELEM_SP_EDU_NONPUB_56836, 0) + IFNULL(HIGH_SP_EDU_NONPUB_56836, 0) + "
        "      IFNULL(ELEM_EXT_YEAR_NONPUB_56836, 0) + IFNULL(HIGH_EXT_YEAR_NONPUB_56836, 0) t "
        "      FROM ATT_SD WHERE FISCAL_YEAR = ?1 AND PERIOD_ID = 2) a "
        "  ON a.c = l.COUNTY_ID AND a.d = l.SCHOOL_DISTRICT_ID "
        "LEFT JOIN (SELECT COUNTY_ID c, SCHOOL_DISTRICT_ID d, TotNpsLciTrans2 v FROM FundsTr "
        "      WHERE FISCAL_YEAR = ?1 AND PERIOD_ID = 2) f ON f.c = l.COUNTY_ID AND f.d = l.SCHOOL_DISTRICT_ID "
        "WHERE l.FISCAL_YEAR = ?1 AND l.STAT_TYPE = 'OPEN' AND l.LEA_TYPE IN (3, 2, 5) AND l.AU_COUNTY = ?2 "
        "  AND l.SELPA_AU_REGION IS NOT NULL AND l.SELPA_DISTRICTREGION IS NOT NULL";
    sqlite3_stmt* s = nullptr;
    QElapsedTimer t;
    // The clock covers the transaction, the preparing of the statement and the commit, not just
    // the step.
    t.start();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(h, sql, -1, &s, nullptr);
    sqlite3_bind_int(s, 1, 2003);
    sqlite3_bind_int(s, 2, kCounty);
    if (sqlite3_step(s) != SQLITE_DONE)
        std::printf("raw statement failed: %s\n", sqlite3_errmsg(h));
    // Read before the COMMIT, straight after the insert it counts. SQLite leaves out rows that
    // REPLACE deletes, so a repeat over existing results still counts 300.
    const int changed = sqlite3_changes(h);
    sqlite3_finalize(s);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (changed != kLeas)
        std::printf("unexpected: raw wrote %d rows\n", changed);
    return ms;
}

// Sorts its own copy, so the caller's order stays. Seven times give index 3, the fourth smallest;
// an even count gives the upper of the middle two. The list must not be empty.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    prepare(db);
    // a holds the program's times and b those of raw SQLite.
    std::vector<double> a, b;
    // The sides alternate on the same database, so a slow spell of the machine tends to touch both
    // rather than one.
    for (int i = 0; i < kRepeats; ++i) {
        b.push_back(raw(db));
        a.push_back(ours(db));
    }
    // Above 1 the program is slower: 6 ms against 2 ms gives 3.00, which still meets the goal.
    const double ratio = median(a) / median(b);
    bench::Goals goals;
    std::printf("NPS/LCI estimate, %d LEAs x %d placements: %.2f ms; raw SQLite, one grouped query writing the same "
                "rows: %.2f ms; ratio %.2fx (goal: at most 3x; %s)\n",
                kLeas, kPlacements, median(a), median(b), ratio, goals.check(ratio <= 3.0));
    return goals.exitCode();
}
