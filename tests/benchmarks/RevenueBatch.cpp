// The district revenue-limit batch over a generated 60-district county with a do-nothing
// calculation, against raw SQLite doing the same reads and writes: per district one transaction
// that empties its results, tests each step's condition, reads each call's rows and writes them
// back, all through statements prepared once. Both sides time the host's work only. Prints the
// figures and the ratio (aim: within 3x); nothing here fails on timing.
#include "batch/RevenueBatch.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kDistricts = 60;
constexpr int kRepeats = 5;
constexpr int kCounty = 99;

QStringList calculations()
{
    QStringList out;
    for (const revenue::BatchStep& s : revenue::DistrictProcess())
        if (!out.contains(s.calculation))
            out << s.calculation;
    return out;
}

void prepare(tv::Connection& db)
{
    for (const QString& name : calculations()) {
        db.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(tv::quoteIdentifier(name)));
        db.execute(QStringLiteral("CREATE TABLE %1 (FISCAL_YEAR INTEGER, PERIOD_ID INTEGER, COUNTY_ID INTEGER, "
                                  "SCHOOL_DISTRICT_ID INTEGER, SCHOOL_ID INTEGER, TYPE SMALLINT, ROP INTEGER, "
                                  "ROP_DISTRICT INTEGER, ROPNAME TEXT(50), ROPDISTNAME TEXT(50), HIGHSCHOOL TEXT(50), "
                                  "INPUT_A DOUBLE, INPUT_B DOUBLE, LINE_TOT DOUBLE, CERT_KEY INTEGER)")
                       .arg(tv::quoteIdentifier(name)));
    }
    tv::Recordset lea = db.query(QStringLiteral("SELECT * FROM qor_leas WHERE LEA_TYPE = 3 LIMIT 1"));
    tv::Transaction tx(db);
    for (int d = 0; d < kDistricts; ++d) {
        QStringList names;
        QStringList marks;
        QVariantList values;
        for (int i = 0; i < lea.fieldCount(); ++i) {
            names << tv::quoteIdentifier(lea.field(i).name);
            marks << QStringLiteral("?");
            QVariant v = lea.value(i);
            if (lea.field(i).name == QLatin1String("COUNTY_ID"))
                v = kCounty;
            else if (lea.field(i).name == QLatin1String("SCHOOL_DISTRICT_ID"))
                v = 90000 + d;
            else if (lea.field(i).name == QLatin1String("SCHOOL_DISTRICT_NAME"))
                v = QStringLiteral("Generated District %1").arg(d, 2, 10, QLatin1Char('0'));
            values << v;
        }
        db.execute(QStringLiteral("INSERT INTO qor_leas (%1) VALUES (%2)").arg(names.join(','), marks.join(',')),
                   values);
    }
    tx.commit();
}

clsGlobalParam county()
{
    clsGlobalParam c;
    c.ReportYear = 2003;
    c.ReportPeriod = 2;
    c.CountyID = kCounty;
    c.LogonUserGroup = 2;
    c.lnglogonCounty = kCounty;
    c.lnglogonDistrict = 1;
    return c;
}

double ours(tv::Connection& db)
{
    revenue::RevenueBatchRun run(db, county(), {QStringLiteral("District Revenue Limit"), 0},
                                 [](const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*, tv::Connection&,
                                    QString*) { return true; },
                                 {});
    QElapsedTimer t;
    t.start();
    const revenue::RunOutcome outcome = run.runDistricts(run.districts());
    const double ms = double(t.nsecsElapsed()) / 1e6;
    if (outcome.finished.size() != kDistricts)
        std::printf("unexpected: %lld districts finished\n", (long long)outcome.finished.size());
    return ms;
}

struct Stmt {
    sqlite3_stmt* s = nullptr;
    Stmt(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr); }
    ~Stmt() { sqlite3_finalize(s); }
    int run()
    {
        int rc;
        while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        }
        sqlite3_reset(s);
        return rc;
    }
};

// The same statements the batch runs for one district, prepared once and bound per use.
double raw(tv::Connection& db)
{
    sqlite3* h = db.handle();
    QStringList deletable;
    for (const QString& t : revenue::resultTables(db, QStringLiteral("District Revenue Limit"), nullptr))
        deletable << t;
    std::map<std::string, std::unique_ptr<Stmt>> del, sel, delKey, ins;
    const std::string keys = "FISCAL_YEAR = ? AND PERIOD_ID = ? AND COUNTY_ID = ? AND SCHOOL_DISTRICT_ID = ? AND "
                             "SCHOOL_ID = ?";
    for (const QString& t : deletable)
        del[t.toStdString()] = std::make_unique<Stmt>(
            h, "DELETE FROM \"" + t.toStdString() +
                   "\" WHERE FISCAL_YEAR = ? AND COUNTY_ID = ? AND PERIOD_ID = ? AND SCHOOL_DISTRICT_ID <> ? AND "
                   "SCHOOL_DISTRICT_ID = ?");
    for (const QString& name : calculations()) {
        const std::string t = name.toStdString();
        sel[t] = std::make_unique<Stmt>(h, "SELECT * FROM \"" + t + "\" WHERE " + keys);
        delKey[t] = std::make_unique<Stmt>(h, "DELETE FROM \"" + t + "\" WHERE " + keys);
        // Every column, as the batch writes a row whole.
        ins[t] = std::make_unique<Stmt>(h, "INSERT OR REPLACE INTO \"" + t +
                                               "\" (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                                               "CERT_KEY, TYPE, ROP, ROP_DISTRICT, ROPNAME, ROPDISTNAME, HIGHSCHOOL, "
                                               "INPUT_A, INPUT_B, LINE_TOT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                               "?, ?, ?, ?)");
    }
    // The condition reads of the steps that test entry tables, where the database has them.
    std::vector<std::unique_ptr<Stmt>> conditions;
    for (const revenue::BatchStep& step : revenue::DistrictProcess()) {
        const QString table = db.canonicalTable(step.conditionTable);
        if (step.conditionTable.isEmpty() || table.isEmpty())
            continue;
        conditions.push_back(std::make_unique<Stmt>(
            h, "SELECT * FROM \"" + table.toStdString() +
                   "\" WHERE SCHOOL_DISTRICT_ID = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND PERIOD_ID = ?"));
    }
    conditions.push_back(std::make_unique<Stmt>(
        h, "SELECT SCHOOL_DISTRICT_ID FROM qor_leas WHERE DeniedLEA = ? AND COUNTY_ID = ? AND FISCAL_YEAR = ? AND "
           "LEA_TYPE = 4 AND STAT_TYPE = 'OPEN' AND CHARTER_ID = 'Y' AND CHARTER_TYPE = 2 AND ? IS NOT NULL"));
    Stmt districts(h, "SELECT SCHOOL_DISTRICT_ID, SCHOOL_DISTRICT_NAME FROM qor_leas WHERE LEA_TYPE = 3 AND "
                      "STAT_TYPE = 'OPEN' AND COUNTY_ID = ? AND FISCAL_YEAR = ? ORDER BY SCHOOL_DISTRICT_NAME");
    Stmt begin(h, "BEGIN IMMEDIATE");
    Stmt commit(h, "COMMIT");
    QElapsedTimer t;
    t.start();
    std::vector<int> ids;
    sqlite3_bind_int(districts.s, 1, kCounty);
    sqlite3_bind_int(districts.s, 2, 2003);
    while (sqlite3_step(districts.s) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(districts.s, 0));
    sqlite3_reset(districts.s);
    for (int id : ids) {
        begin.run();
        for (auto& [name, s] : del) {
            const int v[] = {2003, kCounty, 2, 1, id};
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_int(s->s, i + 1, v[i]);
            s->run();
        }
        for (auto& s : conditions) {
            const int v[] = {id, kCounty, 2003, 2};
            for (int i = 0; i < 4; ++i)
                sqlite3_bind_int(s->s, i + 1, v[i]);
            s->run();
        }
        for (const revenue::BatchStep& step : revenue::DistrictProcess()) {
            if (step.source != revenue::RowSource::One)
                continue;  // no condition rows in the generated county: those steps make no call
            const std::string name = step.calculation.toStdString();
            const int v[] = {2003, 2, kCounty, id, 0};
            for (Stmt* s : {sel[name].get(), delKey[name].get()}) {
                for (int i = 0; i < 5; ++i)
                    sqlite3_bind_int(s->s, i + 1, v[i]);
                s->run();
            }
            Stmt* s = ins[name].get();
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_int(s->s, i + 1, v[i]);
            sqlite3_bind_int(s->s, 6, id);
            for (int i = 7; i <= 15; ++i)
                sqlite3_bind_null(s->s, i);
            s->run();
        }
        commit.run();
    }
    return double(t.nsecsElapsed()) / 1e6;
}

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
    std::vector<double> a, b;
    for (int i = 0; i < kRepeats; ++i) {
        b.push_back(raw(db));
        a.push_back(ours(db));
    }
    const double ratio = median(a) / median(b);
    std::printf("district batch, %d districts, do-nothing calculation: %.1f ms; raw SQLite, same reads and writes: "
                "%.1f ms; ratio %.2fx (%s 3x)\n",
                kDistricts, median(a), median(b), ratio, ratio <= 3.0 ? "within" : "over");
    return 0;
}
