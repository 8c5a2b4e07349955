// The checked backup of a grown database (the sample county grown to 1,000 districts, each with
// the rows of every form the sample fills for its largest district) against what a careful user
// does for the same assurance by hand, with the same check: a copy by cp, synced, then the
// program's own check of a backup's copy run on it (backupCheckFault: the structure walk, then
// SQLite's integrity check), like with like.
// The goal: the program's backup costs at most that route. The three sides (the backup, the
// careful route, and cp with its sync alone, the floor of any copy) take turns at going first,
// fifteen runs each; it prints the medians of the wall times, each beside its ratio to cp, and the
// backup's two parts each on its own against cp: the copy of the file's bytes, synced, and its
// check (the backup checks the copy while the disk takes it, so the parts add up to more). Every
// side syncs its copy and its folder inside its time, as the backup does before it counts as
// made. The database is held by this program throughout, as the running program holds its own,
// so taking the claim is no part of any side. Printed beside, once, for what it is: the careful
// route's former check, SQLite's shell running its quick check on the copy.
#include "GrownCounty.h"
#include "Goals.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
#include "core/DatabaseStructure.h"
#include "platform/Connection.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLeas = 1000;
constexpr int kRepeats = 15;
// The backup against the careful route.
constexpr double kGoal = 1.0;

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
    bench::growCounty(db, kLeas);
    bench::fillEveryForm(db, kLeas);
    db.execute("VACUUM");
    const QString file = database.path();
    const QString copy = database.folder() + "/plain-copy.db";

    std::optional<tv::DatabaseHolder> holder;
    QString failure;
    const std::shared_ptr<tv::DatabaseLock> claim = tv::DatabaseLock::acquire(file, &holder, &failure);
    if (!claim) {
        std::printf("the database could not be claimed: %s\n", qPrintable(failure));
        return 1;
    }

    std::vector<double> ours, plain, unsynced, copying, checking;
    const auto runOurs = [&] {
        QElapsedTimer timer;
        timer.start();
        const tv::BackupResult made = tv::makeBackup(file, "before a benchmark");
        ours.push_back(timer.nsecsElapsed() / 1e6);
        if (!made.made) {
            std::printf("no backup was made: %s\n", qPrintable(made.reason));
            return false;
        }
        QFile::remove(made.path);
        // Its two parts on their own, to tell where the time goes.
        timer.restart();
        tv::backupDatabaseInto(file, copy + ".part");
        copying.push_back(timer.nsecsElapsed() / 1e6);
        timer.restart();
        const QString fault = tv::backupCheckFault(copy + ".part");
        checking.push_back(timer.nsecsElapsed() / 1e6);
        QFile::remove(copy + ".part");
        return fault.isEmpty();
    };
    // cp, then the copy and its folder synced; with `check`, SQLite's shell checks the copy after.
    std::vector<double> careful;
    const auto runCopy = [&](bool check) {
        QFile::remove(copy);
        QElapsedTimer timer;
        timer.start();
        const int code = QProcess::execute("cp", {file, copy});
        if (!check)
            unsynced.push_back(timer.nsecsElapsed() / 1e6);
        QFile copied(copy);
        const bool synced = code == 0 && copied.open(QIODevice::ReadOnly) && ::fsync(copied.handle()) == 0
                            && tv::syncFolder(QFileInfo(copy).absolutePath());
        if (!synced || QFileInfo(copy).size() != QFileInfo(file).size()) {
            std::printf("cp failed (%d)\n", code);
            return false;
        }
        if (!check) {
            plain.push_back(timer.nsecsElapsed() / 1e6);
            return true;
        }
        const QString fault = tv::backupCheckFault(copy);
        careful.push_back(timer.nsecsElapsed() / 1e6);
        if (!fault.isEmpty()) {
            std::printf("the program's check of the copy did not pass it: %s\n", qPrintable(fault));
            return false;
        }
        return true;
    };
    const std::function<bool()> sides[] = {runOurs, [&] { return runCopy(true); }, [&] { return runCopy(false); }};
    for (int i = 0; i < kRepeats; ++i)
        for (int k = 0; k < 3; ++k)
            if (!sides[(i + k) % 3]())
                return 1;
    bench::Goals goals;
    const double cp = median(plain);
    const double ratio = median(ours) / median(careful);
    std::printf("grown database: %d districts, %.1f MB; cp of it, synced: %.1f ms\n", kLeas,
                QFileInfo(file).size() / 1048576.0, cp);
    std::printf("checked backup: %.1f ms (%.2f times cp); careful route, cp + sync + the program's check of the copy: %.1f ms "
                "(%.2f times cp); the backup %.2f times the careful route (goal: at most %.1f) %s\n",
                median(ours), median(ours) / cp, median(careful), median(careful) / cp, ratio, kGoal,
                goals.check(ratio <= kGoal));
    std::printf("  of the backup: the copy, synced, %.1f ms (%.2f times cp); its check %.1f ms (%.2f times cp)\n",
                median(copying), median(copying) / cp, median(checking), median(checking) / cp);
    std::printf("  cp alone, before its sync: %.1f ms (the backup %.2f times it)\n", median(unsynced),
                median(ours) / median(unsynced));
    // The careful route's former check, which was not like with like.
    QElapsedTimer timer;
    timer.start();
    QProcess shell;
    shell.start("sqlite3", {copy, "PRAGMA quick_check"});
    if (shell.waitForFinished(600000) && shell.exitStatus() == QProcess::NormalExit)
        std::printf("  sqlite3's quick check of the copy in a process of its own: %.1f ms\n", timer.nsecsElapsed() / 1e6);
    return goals.exitCode();
}
