// The district revenue-limit batch over a generated county of 60 and of 1,000 districts with a
// do-nothing calculation, writing into the shipped result tables with their keys, three ways: from
// its window, shown, by its Start button as a user runs it (the run's labels, bar and repaints
// included); the same run without a window; and raw SQLite doing the same reads and writes: per
// district one transaction that empties its results, tests each step's condition, reads each
// call's rows and writes them back whole, all through statements prepared once. The sides take
// turns at going first; each is timed as processor time and as wall time. Prints the medians and
// the ratios beside the goals, and ends non-zero when one is missed: from the window within 1.5x of
// the run without it, within 3x of raw (wall) and within 2.5x of raw (processor); without the
// window within 2.5x of raw (processor). The window's own cost is processor work, so the first is
// judged on processor time, with wall time beside: the disk's waits at each district's commit come
// and go with the machine's load.
#include "BackupCost.h"
#include "Goals.h"
#include "batch/RevenueBatch.h"
#include "batch/frmBatch.h"
#include "core/Utilities.h"
#include "core/clsMyAdoUtils.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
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
constexpr double kCpuGoal = 2.5;     // processor time against raw SQLite
constexpr double kWallGoal = 3.0;    // wall time from the window against raw SQLite
constexpr double kWindowGoal = 1.5;  // from the window against the run without it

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
    // The window's start checks ask for the districts' property taxes.
    db.execute(QStringLiteral("DELETE FROM Tax WHERE COUNTY_ID = ?"), {kCounty});
    db.execute(QStringLiteral("INSERT INTO Tax (FISCAL_YEAR, PERIOD_ID, COUNTY_ID, SCHOOL_DISTRICT_ID, SCHOOL_ID, "
                              "TaxType, RES_COUNTY_ID, RES_SCHOOL_DISTRICT_ID) VALUES (2003, 2, ?, 90000, 0, 1, ?, 90000)"),
               {kCounty, kCounty});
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

bool doNothing(const revenue::StepCall&, tv::Recordset&, tv::ComponentExtras*, tv::Connection&, QString*)
{
    return true;
}

Timing ours(tv::Connection& db, int districts)
{
    revenue::RevenueBatchRun run(db, county(), {QStringLiteral("District Revenue Limit"), 0}, doNothing, {});
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    const revenue::RunOutcome outcome = run.runDistricts(run.districts());
    const Timing timing{double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu};
    if (outcome.finished.size() != districts)
        std::printf("unexpected: %lld districts finished\n", (long long)outcome.finished.size());
    return timing;
}

// The batch window, shown and painted, its type chosen: Start is timed until the run has ended.
Timing fromWindow(int districts)
{
    frmBatch::setCalculator(doNothing);
    QString log;
    const tv::TransferStatusHandler previous = tv::setTransferStatusHandler([&log](const QString& text) { log = text; });
    frmBatch window(county());
    window.cboBatch->setCurrentIndex(window.cboBatch->findText(QStringLiteral("District Revenue Limit")));
    window.show();
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    const double cpu = cpuMs();
    window.cmdStart->click();
    const Timing timing{double(t.nsecsElapsed()) / 1e6, cpuMs() - cpu};
    tv::setTransferStatusHandler(previous);
    frmBatch::setCalculator({});
    if (log.count(QStringLiteral("\tLEA - ")) != districts || !log.contains(QStringLiteral("Operation Completed.")))
        std::printf("unexpected: the window's run logged\n%s\n", qPrintable(log));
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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tvtest::PromptScope prompts;  // a question the window asks is answered, and shows
    tv::Connection& db = database.connection();
    bench::Goals goals;
    for (const int districts : {60, 1000}) {
        prepare(db, districts);
        enum Side { Raw, Ours, Window, Sides };
        std::vector<double> cpu[Sides], wall[Sides];
        for (int i = 0; i < kRepeats * Sides; ++i) {
            // Each side goes first as often as the others.
            const Side side = Side((i + i / Sides) % Sides);
            const Timing t = side == Raw ? raw(db) : side == Ours ? ours(db, districts) : fromWindow(districts);
            cpu[side].push_back(t.cpu);
            wall[side].push_back(t.wall);
        }
        if (!prompts->asked.isEmpty())
            std::printf("unexpected: the window asked \"%s\"\n", qPrintable(prompts->asked.first().text));
        const double ourCpu = median(cpu[Ours]) / median(cpu[Raw]);
        const double windowCpu = median(cpu[Window]) / median(cpu[Raw]);
        const double windowWall = median(wall[Window]) / median(wall[Raw]);
        const double windowOurs = median(cpu[Window]) / median(cpu[Ours]);
        const double windowOursWall = median(wall[Window]) / median(wall[Ours]);
        std::printf("district batch, %d districts, keyed result tables, do-nothing calculation (medians of %d runs)\n"
                    "  raw SQLite        processor %8.1f ms  wall %8.1f ms\n"
                    "  without a window  processor %8.1f ms  wall %8.1f ms  processor %.2fx raw (goal <= %.1fx; %s)\n"
                    "  from its window   processor %8.1f ms  wall %8.1f ms  processor %.2fx raw (goal <= %.1fx; %s)\n"
                    "                    wall %.2fx raw (goal <= %.1fx; %s)\n"
                    "                    processor %.2fx the run without a window (goal <= %.1fx; %s), wall %.2fx\n",
                    districts, kRepeats, median(cpu[Raw]), median(wall[Raw]), median(cpu[Ours]), median(wall[Ours]),
                    ourCpu, kCpuGoal, goals.check(ourCpu <= kCpuGoal), median(cpu[Window]), median(wall[Window]),
                    windowCpu, kCpuGoal, goals.check(windowCpu <= kCpuGoal), windowWall, kWallGoal,
                    goals.check(windowWall <= kWallGoal), windowOurs, kWindowGoal,
                    goals.check(windowOurs <= kWindowGoal), windowOursWall);
        // The window's run includes its backup; this is that part of it.
        bench::printBackupCost(qPrintable(QStringLiteral("  district batch of %1 districts").arg(districts)),
                               database.path());
    }
    return goals.exitCode();
}
