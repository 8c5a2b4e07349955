// The check every verdict of a file's soundness rests on (the start's after an unclean end, the
// private copy's, a backup's, the import's of its copy, a mode file's, the running program's), on
// two files: a database of at least 500 MB (the sample county grown to 1,000 districts
// with every form the sample fills for its largest district, then more districts' forms until it
// is that large; TV_BENCH_CHECK_MB sets another size), and one large table with several indexes
// (a fifth of that size); against SQLite's own integrity check of the
// same file ("PRAGMA integrity_check", the raw baseline), each on a read-only connection of its own,
// seven runs each, taking turns at going first. Printed: the medians of processor time (user and
// system) and wall time, and the check's ratio to the integrity check in processor time (goal: at
// most 1.1); SQLite's quick check once, for what the check replaced (the quick check of each table
// with every index counted against its table, which let three damages through); and how the
// check's bar moved through one run with its measure of the work (how often, the longest wait
// between two moves in wall and in processor time: goal at most a second of wall time). The first
// move waits for SQLite's walk of every page, which is one step of its program.
#include "GrownCounty.h"
#include "Goals.h"

#include "core/DatabaseReading.h"
#include "core/SqliteHandle.h"
#include "core/WholeCheck.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 kSize = 500LL * 1024 * 1024;
constexpr int kRepeats = 7;
constexpr double kGoal = 1.1;
// The longest the bar may stand, in ms.
constexpr double kBarGoalMs = 1000;

double cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// SQLite's own check of the file, as its shell runs it: its first line.
QString sqliteCheck(const QString& file, const char* pragma)
{
    tv::SqliteHandle db(file, SQLITE_OPEN_READONLY);
    sqlite3_stmt* stmt = nullptr;
    QString first;
    if (db.ok() && sqlite3_prepare_v2(db.get(), pragma, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return first;
}


// The figures of one file; false where a goal was missed or a check failed.
bool measure(const char* what, const QString& file, bench::Goals& goals)
{
    std::vector<double> oursCpu, oursWall, wholeCpu, wholeWall;
    const auto timed = [](std::vector<double>& cpu, std::vector<double>& wall, const std::function<bool()>& run) {
        QElapsedTimer timer;
        timer.start();
        const double before = cpuMs();
        const bool ok = run();
        cpu.push_back(cpuMs() - before);
        wall.push_back(timer.nsecsElapsed() / 1e6);
        return ok;
    };
    const auto runOurs = [&] {
        return timed(oursCpu, oursWall, [&] { return tv::checkFileWhole(file).verdict == tv::WholeCheck::Verdict::Sound; });
    };
    const auto runWhole = [&] {
        return timed(wholeCpu, wholeWall, [&] { return sqliteCheck(file, "PRAGMA integrity_check") == "ok"; });
    };
    for (int i = 0; i < kRepeats; ++i) {
        const bool oursFirst = i % 2 == 0;
        if (!(oursFirst ? runOurs() && runWhole() : runWhole() && runOurs())) {
            std::printf("a check did not find the %s sound\n", what);
            return false;
        }
    }

    // How the bar moves through one run.
    std::vector<double> moves, movesCpu;
    std::vector<int> percents{0};
    std::vector<double> barCpu, barWall;
    timed(barCpu, barWall, [&] {
        tv::SqliteHandle handle(file, SQLITE_OPEN_READONLY);
        QElapsedTimer timer;
        timer.start();
        int rc = SQLITE_OK;
        moves.push_back(0);
        movesCpu.push_back(cpuMs());
        tv::reading::runCheck(handle.get(), [&](int percent) {
            moves.push_back(timer.nsecsElapsed() / 1e6);
            movesCpu.push_back(cpuMs());
            percents.push_back(percent);
        }, &rc);
        return rc == SQLITE_ROW;
    });
    double longest = 0, longestCpu = 0;
    int longestTo = 0;
    for (size_t i = 1; i < moves.size(); ++i) {
        if (moves[i] - moves[i - 1] > longest) {
            longest = moves[i] - moves[i - 1];
            longestTo = percents[i];
        }
        longestCpu = std::max(longestCpu, movesCpu[i] - movesCpu[i - 1]);
    }

    std::vector<double> quickCpu, quickWall;
    timed(quickCpu, quickWall, [&] { return sqliteCheck(file, "PRAGMA quick_check") == "ok"; });

    const double ratio = median(oursCpu) / median(wholeCpu);
    std::printf("%s: %.1f MB\n", what, QFileInfo(file).size() / 1048576.0);
    std::printf("  the check: processor %.1f ms (wall %.1f ms); SQLite's integrity check: processor %.1f ms (wall %.1f "
                "ms); the check %.2f times the integrity check in processor time (goal: at most %.1f) %s\n",
                median(oursCpu), median(oursWall), median(wholeCpu), median(wholeWall), ratio, kGoal,
                goals.check(ratio <= kGoal));
    // The first move waits for SQLite's walk of every page, one step of its program.
    std::printf("  with its bar: processor %.1f ms (wall %.1f ms); %zu moves, the longest wait between two %.1f ms, "
                "before it showed %d %% (%.1f ms of processor time; goal: at most %.0f ms) %s\n",
                barCpu[0], barWall[0], moves.size() - 1, longest, longestTo, longestCpu, kBarGoalMs,
                goals.check(longest <= kBarGoalMs));
    std::printf("  SQLite's quick check, which the check replaced: processor %.1f ms (wall %.1f ms); the check %.2f "
                "times it\n",
                quickCpu[0], quickWall[0], median(oursCpu) / quickCpu[0]);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const qint64 size = qEnvironmentVariableIsSet("TV_BENCH_CHECK_MB")
                            ? qEnvironmentVariable("TV_BENCH_CHECK_MB").toLongLong() * 1024 * 1024
                            : kSize;
    bench::Goals goals;
    {
        tvtest::TestDatabase database;
        tv::Connection& db = database.connection();
        bench::growCounty(db, 1000);
        bench::fillEveryForm(db, 1000);
        db.execute("VACUUM");
        // Measured as the file is once vacuumed.
        for (qint64 first = bench::kFirstDistrict + 1000; QFileInfo(database.path()).size() < size; first += 1000) {
            bench::fillEveryForm(db, 1000, first);
            db.execute("VACUUM");
        }
        db.close();
        if (qEnvironmentVariableIsSet("TV_BENCH_KEEP_GROWN"))
            QFile::copy(database.path(), qEnvironmentVariable("TV_BENCH_KEEP_GROWN"));
        if (!measure("grown database", database.path(), goals))
            return 1;
    }
    {
        // One table holds nearly every row, under a key of four columns and two indexes more.
        tvtest::TestDatabase database;
        tv::Connection& db = database.connection();
        db.execute("CREATE TABLE big_table (fy INTEGER, period INTEGER, lea INTEGER, form INTEGER, n INTEGER NOT NULL, "
                   "note TEXT, PRIMARY KEY (fy, period, lea, form))");
        db.execute("CREATE INDEX big_table_note ON big_table (note)");
        db.execute("CREATE INDEX big_table_n ON big_table (n, lea)");
        for (qint64 first = 0; QFileInfo(database.path()).size() < size / 5; first += 200000) {
            tv::Transaction tx(db);
            db.execute("WITH RECURSIVE n(i) AS (SELECT ? UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                       "INSERT INTO big_table SELECT 2003, i % 3, 10000 + i, 21 + i % 7, i, printf('note %040d', i) FROM n",
                       {first, first + 199999});
            tx.commit();
        }
        db.close();
        if (!measure("one large table with three indexes", database.path(), goals))
            return 1;
    }
    return goals.exitCode();
}
