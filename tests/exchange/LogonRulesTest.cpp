#include "exchange/import/LogonRules.h"

#include "platform/Connection.h"
#include "platform/PreparedStatement.h"
#include "support/TestSupport.h"

#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// What the county office's rules looked up of the LEA list before they read it with a plain
// statement: the one aggregate statement of the build before, kept here as the reference.
tv::import::CountyOfficeScope scopeAsBefore(tv::Connection& c, int year, qint64 county)
{
    tv::Recordset found = c.query(QStringLiteral(
        "SELECT coalesce(max(LEA_TYPE IN (2, 3, 5) AND AU_County = ?2 AND SELPA_AU_Region IS NOT NULL AND "
        "SELPA_DistrictRegion IS NOT NULL), 0), group_concat(DISTINCT CASE WHEN (COUNTY_ID = ?2 AND LEA_TYPE = 2) OR "
        "(AU_County = ?2 AND LEA_TYPE IN (2, 3, 5)) THEN coalesce(CAST(COUNTY_ID AS INTEGER), 0) END), "
        "group_concat(DISTINCT CASE WHEN COUNTY_ID = ?2 AND AU_County <> ?2 AND LEA_TYPE = 3 THEN "
        "coalesce(CAST(SCHOOL_DISTRICT_ID AS INTEGER), 0) END) FROM qor_leas WHERE FISCAL_YEAR = ?1 AND STAT_TYPE = "
        "'OPEN' AND (COUNTY_ID = ?2 OR AU_County = ?2)"),
        {year, county});
    const auto numbers = [](const QVariant& list) {
        QSet<qint64> out;
        for (const QString& n : list.toString().split(QLatin1Char(','), Qt::SkipEmptyParts))
            out.insert(n.toLongLong());
        return out;
    };
    found.moveFirst();
    return {found.value(0).toInt() != 0, numbers(found.value(1)), numbers(found.value(2))};
}

// LEA lists drawn at random, values of every kind the columns may hold (empty, texts, reals,
// closed LEAs, other years): the plain reading finds what the aggregate statement found.
TEST(LogonRules, TheCountyOfficesLookUpsAreThoseOfTheStatementBefore)
{
    tvtest::TestDatabase database;
    tv::Connection& c = database.connection();
    QRandomGenerator draw(131);
    const auto pick = [&](const QVariantList& values) { return values[int(draw.bounded(int(values.size())))]; };
    const QVariantList counties{57,   57,   57, 56, 58, 57.0, 57.5, QVariant(), QStringLiteral("57"), QStringLiteral("x"),
                                QStringLiteral("57x"), QByteArray("\x39", 1), 1e30};
    const QVariantList types{1, 2, 3, 4, 5, 3, 2.0, 3.5, QVariant(), QStringLiteral("3z")};
    const QVariantList regions{QVariant(), QVariant(), QStringLiteral("R1"), QStringLiteral("")};
    int units = 0, served = 0, elsewhere = 0;
    for (int n = 0; n < 60; ++n) {
        SCOPED_TRACE(n);
        {
            tv::Transaction tx(c);
            c.execute("DELETE FROM qor_leas");
            tv::PreparedStatement add(c, "INSERT OR IGNORE INTO qor_leas (FISCAL_YEAR, COUNTY_ID, SCHOOL_DISTRICT_ID, "
                                         "SCHOOL_ID, LEA_TYPE, STAT_TYPE, AU_COUNTY, SELPA_AU_REGION, "
                                         "SELPA_DISTRICTREGION) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
            const int rows = 1 + int(draw.bounded(40));
            for (int r = 0; r < rows; ++r)
                add.execute({pick({2003, 2003, 2003, 2004}), pick(counties),
                             pick({72610, 72620, 10577, 57500, 72630.0, 72630.5, -1e30, QVariant(), QStringLiteral("72640"),
                                   QStringLiteral("726x")}),
                             pick({0, 0, 5730029}), pick(types), pick({QStringLiteral("OPEN"), QStringLiteral("OPEN"),
                                                                       QStringLiteral("CLOSED"), QVariant()}),
                             pick(counties), pick(regions), pick(regions)});
            tx.commit();
        }
        const tv::import::CountyOfficeScope before = scopeAsBefore(c, 2003, 57);
        const tv::import::CountyOfficeScope now = tv::import::countyOfficeScope(c, 2003, 57);
        EXPECT_EQ(now.unitCounty, before.unitCounty);
        EXPECT_EQ(now.servedCounties, before.servedCounties);
        EXPECT_EQ(now.servedElsewhere, before.servedElsewhere);
        units += before.unitCounty ? 1 : 0;
        served += before.servedCounties.size() > 1 ? 1 : 0;
        elsewhere += before.servedElsewhere.isEmpty() ? 0 : 1;
    }
    // Each answer is drawn often.
    EXPECT_GT(units, 10);
    EXPECT_LT(units, 50);
    EXPECT_GT(served, 10);
    EXPECT_GT(elsewhere, 10);
}

// The status rows' keys are read as numbers, where they were read as a row set reads them: over
// every kind of value the checks before the rules let through (whole numbers of 32 bits, stored
// as integers or as reals), both readings give the same numbers.
TEST(LogonRules, StatusKeysReadAsNumbersAreThoseARowSetReads)
{
    tvtest::TestDatabase database;
    tv::Connection& c = database.connection();
    // No declared types, as a file may declare its own: a real stays a real. (With INTEGER columns
    // every real was stored as an integer, and the reals were never read.)
    c.execute("CREATE TEMP TABLE keys (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, FORM_NO)");
    QRandomGenerator draw(1310);
    const auto value = [&] {
        const qint64 whole = qint64(draw.bounded(2)) ? qint64(draw.bounded(100000)) - 50000
                                                     : qint64(qint32(draw.generate()));
        return draw.bounded(2) ? QVariant(whole) : QVariant(double(whole));
    };
    tv::PreparedStatement add(c, "INSERT INTO temp.keys VALUES (?, ?, ?, ?, ?, ?)");
    for (int r = 0; r < 500; ++r)
        add.execute({value(), value(), value(), value(), value(), value()});
    ASSERT_GT(c.scalar("SELECT count(*) FROM temp.keys WHERE typeof(COUNTY_ID) = 'real'").toInt(), 100);
    QVector<QVector<qint64>> asRowSet, asNumbers;
    tv::PreparedStatement read(c, "SELECT * FROM temp.keys ORDER BY rowid");
    read.forEachRow({}, [&](const QVariantList& v) {
        asRowSet.append({v[2].toLongLong(), v[3].toLongLong(), v[4].toLongLong(), v[0].toInt(), v[1].toInt(), v[5].toInt()});
    });
    read.forEachStep({}, [&](sqlite3_stmt* v) {
        asNumbers.append({sqlite3_column_int64(v, 2), sqlite3_column_int64(v, 3), sqlite3_column_int64(v, 4),
                          sqlite3_column_int(v, 0), sqlite3_column_int(v, 1), sqlite3_column_int(v, 5)});
    });
    ASSERT_EQ(asRowSet.size(), 500);
    EXPECT_EQ(asNumbers, asRowSet);
}

} // namespace
