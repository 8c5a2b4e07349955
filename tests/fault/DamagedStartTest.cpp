// The start's verdicts where a file cannot be written or was found damaged before: a sound file's
// unfinished change is guarded as a damaged file's, the checks that decide a road read every index
// against its table, a kept set stays one set however often the start comes back to it, and no
// private copy of a file outlives the start that made it.
#include "DamagedRoad.h"

#include "core/SqliteHandle.h"
#include "platform/FileLock.h"
#include "support/BrokenIndex.h"
#include "support/LeftFolders.h"

#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

using namespace faulttest;

// A table whose index holds the values of another column than the schema says, and names rows the
// table no longer holds: SQLite's quick check passes it, the check every verdict rests on does not
// ("wrong # of entries in index").
void putIndexOutOfStep(const QString& path)
{
    tv::SqliteHandle db(path, SQLITE_OPEN_READWRITE);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    const char* steps[] = {
        "CREATE TABLE out_of_step (a INTEGER, b TEXT)",
        "CREATE INDEX out_of_step_b ON out_of_step (b)",
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
        "INSERT INTO out_of_step (a, b) SELECT i, 'value ' || (3000 - i) FROM n",
        "PRAGMA writable_schema = ON",
        "UPDATE sqlite_master SET sql = 'CREATE INDEX out_of_step_b ON out_of_step (a)' WHERE name = 'out_of_step_b'",
        "PRAGMA writable_schema = OFF",
    };
    for (const char* step : steps)
        ASSERT_EQ(sqlite3_exec(db.get(), step, nullptr, nullptr, nullptr), SQLITE_OK) << step << ": " << db.error().toStdString();
    tvtest::removeRowsUnderItsIndex(path, "out_of_step", "a % 100 = 0");
}

// The folders of the check's private copies in `temp`.
QStringList checkCopiesIn(const QString& temp)
{
    return QDir(temp).entryList({"tallyvane-check-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The temporary folder of the process while it lives.
struct TemporaryFolderSet {
    explicit TemporaryFolderSet(const QString& folder) : before(qgetenv("TMPDIR")) { qputenv("TMPDIR", QFile::encodeName(folder)); }
    ~TemporaryFolderSet()
    {
        if (before.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", before);
    }
    QByteArray before;
};

TEST_F(DamagedRoadTest, ASoundFilesUnfinishedChangeInAReadOnlyPlaceNeverReachesAGoodCopyInAnyOrderOfTheUsersSteps)
{
    // The fault: told truly but without the damaged road's warning or record, a sound file's hot
    // journal or log was played into the good copy put in its place, or into a file put there after
    // the file itself was removed.
    enum class Step { MakeWritable, PutGoodCopy, RemoveFile, Start };
    struct Order {
        const char* name;
        std::vector<Step> steps;
        bool goodCopy;  // the good copy is what is under the name at the end
    };
    const Order orders[] = {
        {"as told: made writable and started again", {Step::MakeWritable, Step::Start}, false},
        {"made writable, the good copy put in place first", {Step::MakeWritable, Step::PutGoodCopy, Step::Start}, true},
        {"made writable, the file removed, then the good copy put in place",
         {Step::MakeWritable, Step::RemoveFile, Step::PutGoodCopy, Step::Start}, true},
        {"made writable, the file removed and started, then the good copy put in place",
         {Step::MakeWritable, Step::RemoveFile, Step::Start, Step::PutGoodCopy, Step::Start}, true},
    };
    const GoodCopy good = goodCopy();
    for (const Leaving& leaving : kLeavings) {
        const QString made = QDir(dir.path()).filePath(QString("sound %1.db").arg(leaving.companion));
        tv::createDatabase(made);
        addRowsBetweenStillOnes(made, "the file's own");
        leaving.leave(made);
        DamagedFile sound{bytesOf(made), {}};
        for (const char* ending : {"-journal", "-wal"})
            if (QFileInfo::exists(made + ending))
                sound.companions.insert(ending, bytesOf(made + ending));
        ASSERT_TRUE(sound.companions.contains(leaving.companion));
        for (const PlaceKind& place : kPlaces) {
            for (const Order& order : orders) {
                SCOPED_TRACE(std::string(leaving.name) + ", " + place.name + ", " + order.name);
                reset();
                if (!preparePlace(place.place)) {
                    if (&leaving == kLeavings && &order == orders)
                        std::fprintf(stderr, "note: %s cannot be made here; not tried\n", place.name);
                    giveBack();
                    break;
                }
                putInPlace(database, sound);
                ASSERT_TRUE(lockPlace(place.place, true));
                prompts->asked.clear();
                EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
                closeSharedConnection();
                ASSERT_EQ(prompts->asked.size(), 1);
                const QString told = prompts->asked[0].text;
                EXPECT_TRUE(told.contains("\nIt has an unfinished change in\n" + native(database + leaving.companion) + "\n"))
                    << told.toStdString();
                // One file holds the change, and is named as one.
                EXPECT_TRUE(told.endsWith("\nThat file belongs to it. Never put a good copy of the database in its "
                                          "place while it is there: it would be played into it.\nCannot continue."))
                    << told.toStdString();
                EXPECT_TRUE(bytesOf(database) == sound.bytes);
                for (auto it = sound.companions.begin(); it != sound.companions.end(); ++it)
                    EXPECT_TRUE(bytesOf(database + it.key()) == it.value()) << it.key().toStdString();

                QStringList kept;
                tv::StartupResult last = tv::StartupResult::DatabaseUnusable;
                for (const Step step : order.steps) {
                    switch (step) {
                    case Step::MakeWritable:
                        ASSERT_TRUE(lockPlace(place.place, false));
                        break;
                    case Step::PutGoodCopy:
                        writeFile(database, good.bytes);
                        break;
                    case Step::RemoveFile:
                        ASSERT_TRUE(QFile::remove(database));
                        break;
                    case Step::Start:
                        prompts->asked.clear();
                        last = tv::startUp(program);
                        closeSharedConnection();
                        expectNoCompanionsOf(database);
                        for (const tv::PromptRequest& asked : prompts->asked) {
                            kept += keptNamed(asked.text);
                            EXPECT_FALSE(asked.text.contains("damaged database file")) << asked.text.toStdString();
                        }
                        break;
                    }
                    for (const QString& path : std::as_const(kept))
                        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
                }
                EXPECT_EQ(last, tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
                if (order.goodCopy) {
                    EXPECT_TRUE(dumpOf(database) == good.dump) << "the good copy holds its own rows, as they were";
                    // What held the change is kept, as it was.
                    for (auto it = sound.companions.begin(); it != sound.companions.end(); ++it) {
                        const auto keptOne = std::find_if(kept.begin(), kept.end(),
                                                          [&](const QString& path) { return path.endsWith(".db" + it.key()); });
                        ASSERT_NE(keptOne, kept.end()) << it.key().toStdString();
                        EXPECT_TRUE(bytesOf(*keptOne) == it.value()) << it.key().toStdString();
                        // A sound file's change is never kept under a damaged file's name.
                        EXPECT_TRUE(QFileInfo(*keptOne).fileName().contains(" unfinished change "))
                            << keptOne->toStdString();
                    }
                } else if (leaving.companion == QLatin1String("-journal")) {
                    // The file finished its own change: the killed writer's undone.
                    EXPECT_TRUE(kept.isEmpty()) << kept.join(", ").toStdString();
                    EXPECT_EQ(rowsOtherThan(database, "the file's own"), 0);
                } else {
                    // The log's committed change is the file's own now.
                    EXPECT_TRUE(kept.isEmpty()) << kept.join(", ").toStdString();
                    tv::Connection finished(database);
                    finished.open();
                    EXPECT_EQ(finished.scalar("SELECT count(*) FROM spill_rows WHERE v = 'the killed writer'").toInt(), kRows);
                }
            }
        }
    }
}

TEST_F(DamagedRoadTest, WhereASoundFilesUnfinishedChangeCannotBeRecordedTheUserIsToldToMoveItsFilesWithIt)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make the settings file unwritable for its owner here";
    const Place place = readOnlyFolder();
    reset();
    ASSERT_TRUE(preparePlace(place));
    QFile::remove(database);
    tv::createDatabase(database);
    addRowsBetweenStillOnes(database, "the file's own");
    killWriterMidChange(database);
    // The settings file there, as any start before leaves it, and unwritable.
    ASSERT_TRUE(tv::SettingsStore::save("BasePath", QDir::toNativeSeparators(program)));
    const QString settings = tv::SettingsStore::location();
    ASSERT_TRUE(setImmutable(settings, true));
    struct Mutable {
        QString file;
        ~Mutable() { setImmutable(file, false); }
    } back{settings};
    ASSERT_TRUE(lockPlace(place, true));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_TRUE(lockPlace(place, false));
    ASSERT_FALSE(prompts->asked.isEmpty());
    const QString told = prompts->asked.last().text;
    EXPECT_TRUE(told.endsWith("\nThe settings file\n" + native(settings)
                              + "\ncannot be written, so no later start can tell these files from those of a good copy "
                                "put in its place: move them away together with the file they belong to before any "
                                "good copy of the database is put in its place.\nCannot continue."))
        << told.toStdString();
}

TEST_F(DamagedRoadTest, AnIndexOutOfStepWithItsTableIsToldAsDamagedWhereTheVerdictDecidesARoad)
{
    // The faults: the private copy of a file in a read-only place "passed its check", the quick
    // one, and once writable the start opened on the damaged file without a word; a backup so
    // damaged was offered as good, and a backup's own check passed it.
    const QString made = QDir(dir.path()).filePath("out of step.db");
    tv::createDatabase(made);
    addRowsBetweenStillOnes(made, "the file's own");
    putIndexOutOfStep(made);
    ASSERT_EQ(tvtest::sqliteQuickCheck(made), QString());
    ASSERT_NE(tv::wholeCheckFault(made), QString());
    killWriterMidChange(made);
    const DamagedFile damaged{bytesOf(made), {{"-journal", bytesOf(made + "-journal")}}};

    // Read on a private copy where it cannot be written: damaged, never "passes its check".
    reset();
    const Place place = readOnlyFolder();
    ASSERT_TRUE(preparePlace(place));
    putInPlace(database, damaged);
    ASSERT_TRUE(lockPlace(place, true));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 1);
    QString told = prompts->asked[0].text;
    EXPECT_TRUE(told.startsWith("The database file\n" + native(database) + "\nis damaged and cannot be used.\nThe database "
                                "says: "))
        << told.toStdString();
    EXPECT_TRUE(told.contains("missing from index out_of_step_b")) << told.toStdString();
    EXPECT_FALSE(told.contains("passes its check")) << told.toStdString();

    // Once it can be written, checked whole again: damaged, and kept aside with its journal.
    ASSERT_TRUE(lockPlace(place, false));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 1);
    told = prompts->asked[0].text;
    EXPECT_TRUE(told.contains("\nis damaged and cannot be used.\n")) << told.toStdString();
    const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(bytesOf(kept[0].path) == damaged.bytes);
    EXPECT_TRUE(bytesOf(kept[0].path + "-journal") == damaged.companions["-journal"]);
    EXPECT_FALSE(QFileInfo::exists(database));

    // A backup so damaged is neither offered nor put back.
    reset();
    QFile::remove(database);
    tv::createDatabase(database);
    const tv::BackupResult backup = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(backup.made) << backup.reason.toStdString();
    putIndexOutOfStep(backup.path);
    // The backup's own check finds it now, as every check a verdict rests on does.
    EXPECT_NE(tv::backupCheckFault(backup.path), QString());
    EXPECT_FALSE(tv::newestGoodBackup(database).has_value());
    const tv::RestoreResult restored = tv::restoreBackup(backup.path, database);
    EXPECT_FALSE(restored.restored);
    EXPECT_TRUE(restored.backupDamaged);
    EXPECT_TRUE(restored.refusal.startsWith("The backup\n" + native(backup.path) + "\nis damaged (the database says: "))
        << restored.refusal.toStdString();
    damageFirstPage(database);
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 1);
    EXPECT_TRUE(prompts->asked[0].text.contains("\nNo backup of it in\n" + native(backups()) + "\npasses its check."))
        << prompts->asked[0].text.toStdString();
}

TEST_F(DamagedRoadTest, AnImmutableDamagedFileWithALogKeepsOneWholeSetOverManyStartsAndJoinsItOnceItCanMove)
{
    // The fault: each start while the file was immutable kept the empty log and fresh shared
    // memory SQLite made on reading it as a set of its own; once it could move, the file was kept
    // with those, its own log with its committed work left in a set without its file.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file immutable here";
    const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[1], Damage::PagesZeroed);
    ASSERT_TRUE(damaged.companions.contains("-wal"));
    reset();
    putInPlace(database, damaged);
    ASSERT_TRUE(lockPlace(Place::FileImmutable, true));
    QStringList named;
    for (int start = 1; start <= 5; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Each start a minute of its own, so that a set made anew would have a name of its own.
        clock = kMade.addSecs(60 * start);
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
        closeSharedConnection();
        for (const tv::PromptRequest& asked : prompts->asked)
            named += keptNamed(asked.text);
        ASSERT_FALSE(named.isEmpty()) << prompts->asked.value(0).text.toStdString();
        EXPECT_EQ(tv::listKeptSets(database).size(), 1) << prompts->asked.value(0).text.toStdString();
        for (const QString& path : std::as_const(named))
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(bytesOf(database) == damaged.bytes);
    }

    ASSERT_TRUE(lockPlace(Place::FileImmutable, false));
    clock = kMade.addSecs(600);
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    for (const tv::PromptRequest& asked : prompts->asked)
        named += keptNamed(asked.text);
    EXPECT_FALSE(QFileInfo::exists(database));
    const QVector<tv::BackupEntry> sets = tv::listKeptSets(database);
    ASSERT_EQ(sets.size(), 1);
    EXPECT_TRUE(bytesOf(sets[0].path) == damaged.bytes) << sets[0].path.toStdString();
    EXPECT_TRUE(bytesOf(sets[0].path + "-wal") == damaged.companions["-wal"]) << "its own log, with its committed work";
    for (const QString& path : std::as_const(named)) {
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(path.startsWith(sets[0].path)) << path.toStdString();
    }
}

TEST_F(DamagedRoadTest, TheCopyOfAFileThatCannotBeWrittenShowsHowFarItHasComeAndGoesWithItsStart)
{
    // The fault: the copy showed "0 %" until the check began; the private copies a start that
    // had gone left stayed for good.
    const Place place = readOnlyFolder();
    reset();
    ASSERT_TRUE(preparePlace(place));
    QFile::remove(database);
    tv::createDatabase(database);
    addRowsBetweenStillOnes(database, "the file's own");
    killWriterMidChange(database);
    ASSERT_TRUE(lockPlace(place, true));

    const QString temp = QDir(dir.path()).filePath("temporary");
    ASSERT_TRUE(QDir().mkpath(temp));
    TemporaryFolderSet inTemp(temp);
    // As starts that have gone left them (their locks let go), one a running start holds, one of the
    // check's name that the program did not make, and a folder of another name.
    const auto plant = [&](const QString& name, bool withLock) {
        const QString folder = QDir(temp).filePath(name);
        EXPECT_TRUE(QDir().mkpath(folder));
        writeFile(QDir(folder).filePath("REZARA.db"), "a copy of the user's data");
        if (withLock)
            writeFile(QDir(folder).filePath("in-use.lock"), {});
        return folder;
    };
    tvtest::folderOfAGoneMaker("tallyvane-check-");
    tvtest::folderOfAGoneMaker("tallyvane-check-");
    const QString running = plant("tallyvane-check-Runs01", true);
    tv::FileLock held(QDir(running).filePath("in-use.lock"));
    ASSERT_EQ(held.tryLock(true), tv::FileLock::Outcome::Taken);
    const QString notOurs = plant("tallyvane-check-Other1", true);
    const QString other = plant("tallyvane-import-Other1", false);

    QList<int> told;
    tv::DatabaseCheckOptions options;
    options.progress = [&](int percent) {
        told << percent;
        // While it copies, its own folder is there and the others that are gone are not.
        if (percent > 0 && percent < 50) {
            EXPECT_EQ(checkCopiesIn(temp).size(), 3) << checkCopiesIn(temp).join(", ").toStdString();
        }
    };
    const tv::DatabaseCheck check = tv::checkDatabaseFile(database, options);
    ASSERT_TRUE(lockPlace(place, false));
    EXPECT_EQ(check.fault, tv::DatabaseFault::ReadOnlyFolder) << check.text().toStdString();
    tvtest::expectWholeProgress(told);
    const auto copying = std::find_if(told.begin(), told.end(), [](int percent) { return percent > 0 && percent < 50; });
    EXPECT_NE(copying, told.end()) << "the copy tells how far it has come";
    EXPECT_EQ(checkCopiesIn(temp), (QStringList{"tallyvane-check-Other1", "tallyvane-check-Runs01"}));
    EXPECT_TRUE(QFileInfo::exists(QDir(running).filePath("REZARA.db")));
    EXPECT_TRUE(QFileInfo::exists(QDir(notOurs).filePath("REZARA.db")));
    EXPECT_TRUE(QFileInfo::exists(QDir(other).filePath("REZARA.db")));

    // Another user's folder is that user's to remove.
    if (::geteuid() == 0) {
        const QString others = tvtest::folderOfAGoneMaker("tallyvane-check-");
        for (const QString& path : {others, QDir(others).filePath("REZARA.db"), QDir(others).filePath("in-use.lock")})
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        tv::removeLeftCheckCopies();
        EXPECT_TRUE(QFileInfo::exists(QDir(others).filePath("REZARA.db")));
    }
}

// This test process starts as the program does; the starts killed are the program started as
// processes of their own.
using KilledCheckTest = FirstCopyTest;

TEST_F(KilledCheckTest, AStartKilledWhileItReadsThePrivateCopyLeavesNothingOfItAfterTheNextStart)
{
    // The fault: a kill during the soundness read left the private copy in the temporary folder,
    // and no later start removed it.
    const bool root = ::geteuid() == 0;
    const QString folder = QFileInfo(database).absolutePath();
    {
        // Large enough that the copy and its check take a while.
        tv::Connection c(database);
        c.open();
        c.execute("CREATE TABLE ballast (v BLOB)");
        tv::Transaction tx(c);
        for (int i = 0; i < 48; ++i)
            c.execute("INSERT INTO ballast (v) VALUES (randomblob(1000000))");
        tx.commit();
    }
    addRows(database, "the file's own");
    killWriterMidChange(database);
    const auto lockFolder = [&](bool on) {
        return root ? setImmutable(folder, on)
                    : QFile::setPermissions(folder, on ? QFile::ReadOwner | QFile::ExeOwner
                                                       : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    ASSERT_TRUE(lockFolder(true));
    const auto writable = qScopeGuard([&] { lockFolder(false); });
    const QString temp = QDir(dir.path()).filePath("temporary");
    ASSERT_TRUE(QDir().mkpath(temp));
    TemporaryFolderSet inTemp(temp);

    int leftByKills = 0;
    constexpr int kKills = 4;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        QProcess victim;
        startAs(victim, {}, {"check"});
        ASSERT_TRUE(victim.waitForStarted());
        while (checkCopiesIn(temp).isEmpty() && !victim.waitForFinished(0)) {
        }
        ::usleep(useconds_t(kill * 3000));
        if (victim.state() != QProcess::NotRunning) {
            victim.kill();
            ASSERT_TRUE(victim.waitForFinished(30000));
        }
        leftByKills += checkCopiesIn(temp).isEmpty() ? 0 : 1;
    }
    // How many kills fell while a copy was there depends on the machine's speed, not on a fault.
    std::fprintf(stderr, "note: %d of %d kills left a private copy\n", leftByKills, kKills);

    // Started once the folder can be written: no copy is needed, and none is left.
    ASSERT_TRUE(lockFolder(false));
    restart();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
    closeSharedConnection();
    EXPECT_EQ(checkCopiesIn(temp), QStringList());
    EXPECT_EQ(rowsOtherThan(database, "the file's own"), 0) << "the killed writer's change undone in the file itself";
}

} // namespace
