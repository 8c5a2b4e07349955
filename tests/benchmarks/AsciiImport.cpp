// The ASCII import of a large file (about 100 MB of cost-pool claims of one district; TV_BENCH_MB
// sets another size, TV_BENCH_RUNS the number of runs, five unless told) checked and imported
// whole, against the sqlite3 shell loading the same rows with .import. Each run loads a fresh
// database; prints the times, the ratio of the median run and of the worst one and the process's
// peak memory beside the goals: a median of at most twice the shell's processor time, no run
// above 2.5 times it, under 50 MB; the wall times are printed beside.
//
// The shell runs before the first of our runs and after each: a run is held against the shell's
// runs on either side of it (their geometric mean, as ratios average). This machine's processors
// change speed by half from one run to the next, and a run set against one neighbour alone
// carried that change into its ratio.
#include "exchange/AsciiExport.h"
#include "exchange/AsciiImport.h"
#include "exchange/ColumnValue.h"
#include "core/CsvFile.h"
#include "core/clsGlobalParam.h"
#include "platform/Connection.h"
#include "support/ExchangeSetUp.h"
#include "support/TestSupport.h"
#include "BackupCost.h"
#include "Goals.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr double kMedianGoal = 2.0;
constexpr double kWorstGoal = 2.5;
constexpr double kMemoryGoalMb = 50.0;

// Processor time (user and system) of this process or of its finished children, in ms.
double cpuMs(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    const int megabytes = qEnvironmentVariableIntValue("TV_BENCH_MB");
    const qint64 targetBytes = (megabytes > 0 ? megabytes : 100) * qint64(1 << 20);

    // The file, written a line at a time.
    const QString path = database.folder() + "/claims.txt";
    const QVector<tv::exchange::FileColumn> columns = tv::exchange::fileColumns(db, "SeCostPool");
    QStringList names;
    for (const auto& c : columns)
        names << c.name;
    int rows = 0;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        tv::csv::Writer out;
        out.field(QStringLiteral("SeCostPool"));
        out.fields(tv::exchange::asciiHeaderLabels(db, 100, names));
        out.endLine();
        qint64 written = 0;
        while (written < targetBytes) {
            const QHash<QString, QString> v{
                {"FISCAL_YEAR", "2003"}, {"PERIOD_ID", "3"}, {"COUNTY_ID", "57"}, {"SCHOOL_DISTRICT_ID", "72630"},
                {"SCHOOL_ID", "0"}, {"SELPALOCATION", "57"}, {"NAME", "Harborlight Academy"},
                {"ADDRESS", "120 Tidewater Road"}, {"CITY", "Port Alder"}, {"STATE", "CA"}, {"ZIP", "95501"},
                {"LICENSENUMBER", "NPS-4471"}, {"USERADDED", "0"}, {"TOLMERASTUDENTID", QString::number(100000000 + rows)},
                {"STUDENTBIRTHDATE", "4/17/1991"}, {"STUDENTPLACEMENTDATE", "8/25/2003"},
                {"TOTALNONPUBSINGLEPLACE", QString::number(98500 + rows % 997 / 8.0)}, {"THRESMALLSELPA", "2500"},
                {"THRE", "5000"}, {"EXCESSCOST", "93500.25"}};
            out.field(QStringLiteral("SeCostPool"));
            for (const QString& name : names)
                out.field(v.value(name.toUpper()));
            out.endLine();
            ++rows;
            if (out.data().size() > (1 << 20)) {
                written += out.data().size();
                file.write(out.take());
            }
        }
        written += out.data().size();
        file.write(out.take());
    }
    const double fileMb = QFile(path).size() / double(1 << 20);

    // The shell: the same lines into a table of as many columns.
    QStringList shellColumns;
    for (int i = 0; i <= columns.size(); ++i)
        shellColumns << QStringLiteral("c%1").arg(i);
    const QString shellDb = database.folder() + "/shell.db";
    double shellCpu = 0, ourCpu = 0;  // of the last run
    const auto shellRun = [&]() -> double {
        QFile::remove(shellDb);
        QProcess sqlite;
        QElapsedTimer t;
        const double cpu0 = cpuMs(RUSAGE_CHILDREN);
        t.start();
        sqlite.start(QStringLiteral("/usr/bin/sqlite3"), {shellDb});
        sqlite.write(QStringLiteral("CREATE TABLE t(%1);\n.mode csv\n.import --skip 1 %2 t\n")
                         .arg(shellColumns.join(QLatin1Char(',')), path)
                         .toUtf8());
        sqlite.closeWriteChannel();
        if (!sqlite.waitForFinished(600000) || sqlite.exitCode() != 0) {
            std::printf("sqlite3 .import failed: %s\n", sqlite.readAllStandardError().constData());
            return -1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        shellCpu = cpuMs(RUSAGE_CHILDREN) - cpu0;
        return ms;
    };

    // Ours: checked and imported from the open file in one pass, every question answered "Yes to
    // All", on a fresh database each run.
    const auto ourRun = [&]() -> double {
        tvtest::TestDatabase fresh;
        tv::Connection& c = fresh.connection();
        const tv::exchange::AsciiImportContext ctx = tvtest::asciiCountyOffice(c, 2003, 3);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        QElapsedTimer t;
        const double cpu0 = cpuMs(RUSAGE_SELF);
        t.start();
        tv::exchange::AsciiImport run(c, ctx);
        run.ask = [](const QString&, const QString&) { return 1; };
        if (!run.importFile(file)) {
            std::printf("the file was refused: %s\n", qPrintable(run.refusalText()));
            return -1;
        }
        const double ms = t.nsecsElapsed() / 1e6;
        ourCpu = cpuMs(RUSAGE_SELF) - cpu0;
        const int stored = c.scalar("SELECT count(*) FROM SeCostPool WHERE PERIOD_ID = 3 AND SCHOOL_DISTRICT_ID = 72630 "
                                    "AND TOLMERAStudentID GLOB '1[0-9][0-9][0-9][0-9][0-9][0-9][0-9][0-9]'")
                              .toInt();
        if (stored != rows) {
            std::printf("%d of %d rows were stored\n", stored, rows);
            return -1;
        }
        return ms;
    };

    const int runs = qMax(1, qEnvironmentVariableIsSet("TV_BENCH_RUNS") ? qEnvironmentVariableIntValue("TV_BENCH_RUNS") : 5);
    std::vector<double> ours, shells, ratios;
    double shellBefore = shellRun();
    double shellCpuBefore = shellCpu;
    if (shellBefore <= 0)
        return 1;
    for (int i = 0; i < runs; ++i) {
        const double ourMs = ourRun();
        const double shellAfter = shellRun();
        if (ourMs <= 0 || shellAfter <= 0)
            return 1;
        const double shellMs = std::sqrt(shellBefore * shellAfter), cpuOfShell = std::sqrt(shellCpuBefore * shellCpu);
        shells.push_back(cpuOfShell);
        ours.push_back(ourCpu);
        ratios.push_back(ourCpu / qMax(cpuOfShell, 1.0));
        // Processor time is judged: on a busy machine it varies less than the clock, shown beside.
        std::printf("run %d: ASCII import %.0f ms of processor time, sqlite3 .import %.0f ms: ratio %.2f (wall %.1f ms "
                    "against %.1f ms (%.1f before, %.1f after): %.2f)\n",
                    i + 1, ourCpu, cpuOfShell, ratios.back(), ourMs, shellMs, shellBefore, shellAfter, ourMs / shellMs);
        shellBefore = shellAfter;
        shellCpuBefore = shellCpu;
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    const double worst = *std::max_element(ratios.begin(), ratios.end());
    const double ratio = median(ratios);
    const double memory = peakMb();
    bench::Goals goals;
    std::printf("ASCII import of %d rows (%.1f MB), %d runs: median %.0f ms of processor time; sqlite3 .import of the same "
                "rows: median %.0f ms\n",
                rows, fileMb, runs, median(ours), median(shells));
    std::printf("processor time against sqlite3 .import, median of the runs: %.2f (goal: at most %.2f) %s\n", ratio,
                kMedianGoal, goals.check(ratio <= kMedianGoal));
    std::printf("processor time against sqlite3 .import, worst run: %.2f (goal: at most %.2f) %s\n", worst, kWorstGoal,
                goals.check(worst <= kWorstGoal));
    std::printf("peak memory %.1f MB (goal: under %.0f MB) %s\n", memory, kMemoryGoalMb, goals.check(memory < kMemoryGoalMb));
    // The screen backs up the database the import starts from before it writes.
    bench::printBackupCost("ASCII import", database.path());
    return goals.exitCode();
}
