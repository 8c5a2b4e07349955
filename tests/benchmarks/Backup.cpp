// The checked backup of a grown database (the sample county grown to 1,000 districts, each with
// the rows of every form the sample fills for its largest district) against a plain file copy of
// it by cp, the floor of any copy. The sides take turns at going first, fifteen runs each; prints
// the medians of the wall times and their ratio beside the goal of at most twice the copy, and then
// the backup's two parts each on its own against cp: the copy of the file's bytes, synced, and its
// quick check (the backup checks the copy while the disk takes it, so the parts add up to more).
// Both sides are measured as the user waits for a copy that survives a power cut: the backup syncs
// its file and its folder before it counts as made, so the cp side is cp followed by a sync of the
// copy and of its folder (as "cp && sync copy ." would), the sync inside each side's time. The
// database is held by this program throughout, as the running program holds its own, so taking
// the claim is no part of either side.
#include "GrownCounty.h"
#include "Goals.h"

#include "core/DatabaseBackup.h"
#include "core/DatabaseFiles.h"
#include "core/DatabaseLock.h"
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
#include <optional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kLeas = 1000;
constexpr int kRepeats = 15;
constexpr double kGoal = 2.0;

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Every other entry table's rows of the sample district, once for each grown district.
void fillEveryForm(tv::Connection& db)
{
    tv::Transaction tx(db);
    for (const QString& table : db.tables()) {
        if (table.compare("qor_leas", Qt::CaseInsensitive) == 0 || table.compare("ATT_SD", Qt::CaseInsensitive) == 0)
            continue;
        bool byDistrict = false;
        for (const tv::ColumnInfo& c : db.columns(table))
            byDistrict = byDistrict || c.name.compare("SCHOOL_DISTRICT_ID", Qt::CaseInsensitive) == 0;
        const QString quoted = tv::quoteIdentifier(table);
        if (!byDistrict || db.scalar("SELECT count(*) FROM " + quoted + " WHERE SCHOOL_DISTRICT_ID = 72640").toInt() == 0)
            continue;
        db.execute("CREATE TEMP TABLE grown_rows AS SELECT * FROM " + quoted + " WHERE SCHOOL_DISTRICT_ID = 72640");
        for (int i = 0; i < kLeas; ++i) {
            db.execute("UPDATE grown_rows SET SCHOOL_DISTRICT_ID = ?", {bench::kFirstDistrict + i});
            db.execute("INSERT OR IGNORE INTO " + quoted + " SELECT * FROM grown_rows");
        }
        db.execute("DROP TABLE temp.grown_rows");
    }
    tx.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    tvtest::TestDatabase database;
    tv::Connection& db = database.connection();
    bench::growCounty(db, kLeas);
    fillEveryForm(db);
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
        const QString fault = tv::quickCheckFault(copy + ".part");
        checking.push_back(timer.nsecsElapsed() / 1e6);
        QFile::remove(copy + ".part");
        return fault.isEmpty();
    };
    const auto runCopy = [&] {
        QFile::remove(copy);
        QElapsedTimer timer;
        timer.start();
        const int code = QProcess::execute("cp", {file, copy});
        unsynced.push_back(timer.nsecsElapsed() / 1e6);
        QFile copied(copy);
        const bool synced = code == 0 && copied.open(QIODevice::ReadOnly) && ::fsync(copied.handle()) == 0
                            && tv::syncFolder(QFileInfo(copy).absolutePath());
        plain.push_back(timer.nsecsElapsed() / 1e6);
        if (!synced || QFileInfo(copy).size() != QFileInfo(file).size()) {
            std::printf("cp failed (%d)\n", code);
            return false;
        }
        return true;
    };
    for (int i = 0; i < kRepeats; ++i) {
        const bool copyFirst = i % 2 == 0;
        if (!(copyFirst ? runCopy() && runOurs() : runOurs() && runCopy()))
            return 1;
    }
    bench::Goals goals;
    const double ratio = median(ours) / median(plain);
    std::printf("checked backup of the grown database (%d districts, %.1f MB): %.1f ms; cp of it, synced: %.1f ms; ratio %.2f "
                "(goal: at most %.1f) %s\n",
                kLeas, QFileInfo(file).size() / 1048576.0, median(ours), median(plain), ratio, kGoal,
                goals.check(ratio <= kGoal));
    std::printf("  of it: the copy, synced, %.1f ms (%.2f times cp); its quick check %.1f ms (%.2f times cp)\n",
                median(copying), median(copying) / median(plain), median(checking), median(checking) / median(plain));
    std::printf("  cp alone, before its sync: %.1f ms (the backup %.2f times it)\n", median(unsynced),
                median(ours) / median(unsynced));
    return goals.exitCode();
}
