/*
 * Checks that each pick list gives the same rows after a copy of all the LEAs for another year is
 * added. Every list is run once and its rows are kept as text, then the 2002 copy goes into the
 * table and the lists are run again. The two passes are compared by position in the array.
 */
#include "core/LeaPickLists.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Each row becomes one string such as "a|b|c", so comparing two lists also catches a changed
// order, a repeated row or a different name.
QStringList rowsOf(tv::Recordset rows)
{
    QStringList out;
    for (rows.moveFirst(); !rows.eof(); rows.moveNext()) {
        QStringList values;
        for (int i = 0; i < rows.fieldCount(); ++i)
            values << rows.value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

// The fault: the small school, SELPA and adult education lists took every year's rows, so an LEA
// came once per year (and under last year's name).
TEST(PickListYearTest, ListsHoldOnlyTheReportYearsRows)
{
    tvtest::TestDatabase db;
    tv::Connection& c = db.connection();
    // Marks as taking part the district that the adult education entry asks for; that list, like
    // the others, must have rows.
    c.execute("UPDATE qor_leas SET AdultEdCOEParticipation = -1 WHERE SCHOOL_DISTRICT_ID = 72620");

    clsGlobalParam g;
    g.ReportYear = 2003;
    g.CountyID = 57;
    g.ReportPeriod = 1;
    auto withForm = [&](int formNo, int district) {
        // Works on a copy, so form and district differ by entry while year, county and period stay
        // those of g.
        clsGlobalParam context = g;
        context.FormNo = formNo;
        context.DistrictID = district;
        return context;
    };
    // Holds a call and not a result, so the same query can run before and after the table changes.
    // The calls capture g and withForm by reference, so both must outlive the array.
    struct List {
        const char* name;
        std::function<tv::Recordset()> rows;
    };
    const List lists[] = {
        {"adult education districts", [&] { return getRS_Districts(57, withForm(26, 72620)); }},
        {"districts", [&] { return getRS_Districts(57, withForm(0, 72620)); }},
        {"small elementary schools", [&] { return getRS_DistrictsNSES({}, withForm(111, 72630)); }},
        {"small high schools", [&] { return getRS_DistrictsNSHS({}, withForm(112, 72620)); }},
        {"continuation schools", [&] { return getRS_DistrictsNSCHS({}, withForm(110, 72630)); }},
        {"SELPA districts", [&] { return getRS_SELPADistricts(QStringLiteral("5701"), false, g); }},
        {"SELPA allocation districts", [&] { return getRS_SELPADistricts(QStringLiteral("5701"), true, g); }},
        {"other SELPA units", [&] { return getRS_SELPAAus(QStringLiteral("9999"), withForm(102, 57500)); }},
        {"county offices", [&] { return getRS_Counties(withForm(0, 0)); }},
    };
    QList<QStringList> before;
    for (const List& l : lists) {
        before << rowsOf(l.rows());
        // An empty list would equal another empty one later and prove nothing.
        EXPECT_FALSE(before.last().isEmpty()) << l.name;
    }

    // Last year's copy of every LEA, under other names.
    c.executeScript("CREATE TEMP TABLE last_year AS SELECT * FROM qor_leas;"
                    "UPDATE last_year SET FISCAL_YEAR = 2002, SCHOOL_DISTRICT_NAME = SCHOOL_DISTRICT_NAME || ' (old)', "
                    "SCHOOL_NAME = SCHOOL_NAME || ' (old)', COUNTY_NAME = COUNTY_NAME || ' (old)', "
                    "SELPA_NAME = SELPA_NAME || ' (old)';"
                    "INSERT OR REPLACE INTO qor_leas SELECT * FROM last_year;");
    // The renaming was done in a temporary table, so the 2003 rows keep their names. A list that
    // ignored the year would now gain rows or show a name ending in " (old)".
    for (int i = 0; i < int(std::size(lists)); ++i)
        EXPECT_EQ(rowsOf(lists[i].rows()), before[i]) << lists[i].name;
}

} // namespace
