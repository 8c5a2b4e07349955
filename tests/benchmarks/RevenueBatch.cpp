// The district revenue-limit batch over a generated county of 60 and of 1,000 districts with a
// do-nothing calculation, writing into the shipped result tables with their keys, against raw
// SQLite doing the same reads and writes: per district one transaction that empties its results,
// tests each step's condition, reads each call's rows and writes them back whole, all through
// statements prepared once. Both sides time the host's work only, as processor time and as wall
// time. Prints the figures and the ratios beside the goal (processor time within 2.5x); nothing
// here fails on timing.
#include "batch/RevenueBatch.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <ctime>
#include <cstdio>
#include <map>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace {

constexpr int kRepeats = 5;
constexpr int kCounty = 99;
constexpr double kGoal = 2.5;  // processor time against raw SQLite

double cpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 0;
    double cpu = 0;
};

QStringList calculations()
{
    QStringList out;
    for (const revenue::BatchStep& s : revenue::DistrictProcess())
        if (!out.contains(s.calculation))
            out << s.calculation;
    return out;
}

// Adds districts 90000 upwards to the generated county until it has `districts`; the result
// tables are the shipped ones, with their keys.
void prepare(tv::Connection& db, int districts)
{
    const int have = db.scalar(QStringLiteral("SELECT count(*) FROM qor_leas WHERE COUNTY_ID = ?"), {kCounty}).toInt();
    tv::Recordset lea = db.query(QStringLiteral("SELECT * FROM qor_leas WHERE LEA_TYPE = 3 LIMIT 1"));
    tv::Transaction tx(db);
    for (int d = have; d < districts; ++d) {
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
                v = QStringLiteral("Generated District %1").arg(d, 4, 10, QLatin1Char('0'));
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

Timing ours(tv::Connection& db, int districts)
{
    revenue::RevenueBatchRun run(db, county(), {QStringLiteral("District Revenue Limit"), 0},
                                 [](const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*, tv::Connection&,
                                    QString*) { return true; },
                                 {});
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const revenue::RunOutcome outcome = run.runDistricts(run.districts());
    const Timing timing{double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu};
    if (outcome.finished.size() != districts)
        std::printf("unexpected: %lld districts finished\n", (long long)outcome.finished.size());
    return timing;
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
Timing raw(tv::Connection& db)
{
    sqlite3* h = db.handle();
    QStringList deletable;
    for (const QString& t : revenue::resultTables(db, QStringLiteral("District Revenue Limit"), nullptr))
        deletable << t;
    std::map<std::string, std::unique_ptr<Stmt>> del, sel, delKey, ins;
    std::map<std::string, int> widths;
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
        // Every column of the shipped table, as the batch writes a row whole: the key and
        // certification key bound, the figures left empty as the do-nothing calculation leaves them.
        QStringList names{QStringLiteral("FISCAL_YEAR"), QStringLiteral("PERIOD_ID"), QStringLiteral("COUNTY_ID"),
                          QStringLiteral("SCHOOL_DISTRICT_ID"), QStringLiteral("SCHOOL_ID"), QStringLiteral("CERT_KEY")};
        for (const tv::ColumnInfo& c : db.columns(db.canonicalTable(name)))
            if (!names.contains(c.name, Qt::CaseInsensitive))
                names << c.name;
        QStringList quoted, marks;
        for (const QString& n : names) {
            quoted << tv::quoteIdentifier(n);
            marks << QStringLiteral("?");
        }
        widths[t] = int(names.size());
        ins[t] = std::make_unique<Stmt>(h, QStringLiteral("INSERT OR REPLACE INTO %1 (%2) VALUES (%3)")
                                                .arg(tv::quoteIdentifier(db.canonicalTable(name)),
                                                     quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
                                                .toStdString());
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
    const double cpu = cpuMs();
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
            for (int i = 7; i <= widths[name]; ++i)
                sqlite3_bind_null(s->s, i);
            s->run();
        }
        commit.run();
    }
    return {double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double worst(const std::vector<double>& v)
{
    return *std::max_element(v.begin(), v.end());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    for (const int districts : {60, 1000}) {
        prepare(db, districts);
        std::vector<double> cpuOurs, cpuRaw, wallOurs, wallRaw, cpuRatios;
        for (int i = 0; i < kRepeats; ++i) {
            const Timing r = raw(db);
            const Timing o = ours(db, districts);
            cpuRaw.push_back(r.cpu);
            wallRaw.push_back(r.wall);
            cpuOurs.push_back(o.cpu);
            wallOurs.push_back(o.wall);
            cpuRatios.push_back(o.cpu / r.cpu);
        }
        const double cpuRatio = median(cpuOurs) / median(cpuRaw);
        std::printf("district batch, %d districts, keyed result tables, do-nothing calculation: processor %.1f ms "
                    "against raw SQLite's %.1f ms, ratio %.2fx (worst run %.2fx; goal <= %.1fx: %s); wall %.1f ms "
                    "against %.1f ms, ratio %.2fx (no goal for wall time)\n",
                    districts, median(cpuOurs), median(cpuRaw), cpuRatio, worst(cpuRatios), kGoal,
                    cpuRatio <= kGoal ? "within" : "over", median(wallOurs), median(wallRaw),
                    median(wallOurs) / median(wallRaw));
    }
    return 0;
}
