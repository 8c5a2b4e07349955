// The check every verdict of a file's soundness rests on (the start's after an unclean end, the
// private copy's, a backup's and a restore's, the import's of its copy, the running program's),
// on a database of at least 500 MB (the sample county grown to 1,000 districts with every form
// the sample fills for its largest district, then more districts' forms until it is that large),
// against SQLite's own quick check of the same file ("PRAGMA quick_check", the raw baseline),
// each on a read-only connection of its own, seven runs each, taking turns at going first. Printed:
// the medians of processor time (user and system) and wall time, and the check's ratio to the quick
// check in processor time (goal: at most 2); SQLite's integrity check once, for what the check
// replaced; and how the check's bar moved (how often, the longest wait between two moves).
#include "GrownCounty.h"
#include "Goals.h"

#include "core/DatabaseReading.h"
#include "core/SqliteHandle.h"
#include "core/WholeCheck.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

constexpr qint64 kSize = 500LL * 1024 * 1024;
constexpr int kRepeats = 7;
constexpr double kGoal = 2.0;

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

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    bench::growCounty(db, 1000);
    bench::fillEveryForm(db, 1000);
    db.execute("VACUUM");
    // Measured as the file is once vacuumed.
    for (qint64 first = bench::kFirstDistrict + 1000; QFileInfo(database.path()).size() < kSize; first += 1000) {
        bench::fillEveryForm(db, 1000, first);
        db.execute("VACUUM");
    }
    db.close();
    const QString file = database.path();

    std::vector<double> oursCpu, oursWall, quickCpu, quickWall;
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
    const auto runQuick = [&] {
        return timed(quickCpu, quickWall, [&] { return sqliteCheck(file, "PRAGMA quick_check") == "ok"; });
    };
    for (int i = 0; i < kRepeats; ++i) {
        const bool oursFirst = i % 2 == 0;
        if (!(oursFirst ? runOurs() && runQuick() : runQuick() && runOurs())) {
            std::printf("a check did not find the grown file sound\n");
            return 1;
        }
    }

    // How the bar moves through one run.
    std::vector<double> moves;
    {
        tv::SqliteHandle handle(file, SQLITE_OPEN_READONLY);
        QElapsedTimer timer;
        timer.start();
        int rc = SQLITE_OK;
        tv::reading::runCheck(handle.get(), [&](int) { moves.push_back(timer.nsecsElapsed() / 1e6); }, &rc);
    }
    double longest = 0;
    for (size_t i = 1; i < moves.size(); ++i)
        longest = std::max(longest, moves[i] - moves[i - 1]);

    std::vector<double> wholeCpu, wholeWall;
    timed(wholeCpu, wholeWall, [&] { return sqliteCheck(file, "PRAGMA integrity_check") == "ok"; });

    bench::Goals goals;
    const double ratio = median(oursCpu) / median(quickCpu);
    std::printf("grown database: %.1f MB\n", QFileInfo(file).size() / 1048576.0);
    std::printf("the check: processor %.1f ms (wall %.1f ms); SQLite's quick check: processor %.1f ms (wall %.1f ms); "
                "the check %.2f times the quick check in processor time (goal: at most %.1f) %s\n",
                median(oursCpu), median(oursWall), median(quickCpu), median(quickWall), ratio, kGoal,
                goals.check(ratio <= kGoal));
    std::printf("  SQLite's integrity check, which the check replaces: processor %.1f ms (wall %.1f ms), %.2f times the "
                "quick check\n",
                wholeCpu[0], wholeWall[0], wholeCpu[0] / median(quickCpu));
    std::printf("  the check's bar: %zu moves, the longest wait between two %.1f ms\n", moves.size(), longest);
    return goals.exitCode();
}
