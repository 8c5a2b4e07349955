// Where Backups cannot take a damaged file (read-only, full), its journal, log and shared-memory
// files leave its name all the same: whatever the user does next, in whatever order, a good copy
// put in its place opens as it was. A backup that cannot take the file's place is not offered, and
// a start killed while it copies a damaged file to another drive leaves nothing half in Backups.
#include "DamagedRoad.h"

#include "core/DamagedWhileRunning.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

using namespace faulttest;

TEST_F(DamagedRoadTest, WhereBackupsCannotTakeThemTheDamagedFilesLeaveItsNameAndAGoodCopyOpensUnchangedInEveryOrder)
{
    // No order of the steps the message names plays the damaged file's journal or log into the
    // good copy, wherever Backups refuses them.
    enum class Step { PutGoodCopy, Start, RemoveKeptFile, RemoveKeptCompanions };
    struct Order {
        const char* name;
        std::vector<Step> steps;
    };
    const Order orders[] = {
        {"the good copy put in place first", {Step::PutGoodCopy, Step::Start}},
        {"started again before the good copy is put in place", {Step::Start, Step::PutGoodCopy, Step::Start}},
        {"the kept file removed, then the good copy put in place", {Step::RemoveKeptFile, Step::PutGoodCopy, Step::Start}},
        {"the files beside the kept file removed first, then the file",
         {Step::RemoveKeptCompanions, Step::RemoveKeptFile, Step::PutGoodCopy, Step::Start}},
        {"the good copy put in place, then the kept file removed", {Step::PutGoodCopy, Step::RemoveKeptFile, Step::Start}},
    };
    const QString good = QDir(dir.path()).filePath("from another machine.db");
    tv::createDatabase(good);
    addRows(good, "the good copy");
    const QString goodDump = dumpOf(good);
    const QString kept = QDir(data()).filePath("REZARA damaged 2026-12-28 10-52.db");
    for (const Leaving& leaving : kLeavings) {
        const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath(QString("made %1.db").arg(leaving.companion)), leaving);
        ASSERT_TRUE(damaged.companions.contains(leaving.companion));
        for (const Refusal refusal : kRefusals) {
            for (const Order& order : orders) {
                SCOPED_TRACE(std::string(leaving.name) + ", " + nameOf(refusal) + ", " + order.name);
                reset();
                if (!refuse(refusal)) {
                    std::fprintf(stderr, "note: %s cannot be made here; not tried\n", nameOf(refusal));
                    break;
                }
                putInPlace(database, damaged);
                clock = kMade.addSecs(600);

                prompts->asked.clear();
                EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
                ASSERT_EQ(prompts->asked.size(), 1);
                const QString told = prompts->asked[0].text;
                expectNoCompanionsOf(database);
                EXPECT_FALSE(QFileInfo::exists(database));
                expectWholeOrAbsent(kept, damaged);
                EXPECT_TRUE(told.contains("\nThe damaged file is kept as\n" + QDir::toNativeSeparators(kept)
                                          + "\nwith the files that belong to it:\n"
                                          + QDir::toNativeSeparators(kept + leaving.companion)))
                    << told.toStdString();
                EXPECT_TRUE(told.contains("\nin the database's own folder, because Backups could not take them: "))
                    << told.toStdString();
                EXPECT_TRUE(told.endsWith("\nas REZARA.db and start the program again.\nCannot continue."))
                    << told.toStdString();
                EXPECT_FALSE(told.contains("move it out of its folder")) << told.toStdString();
                for (const QString& path : pathsNamed(told).mid(1))
                    EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
                closeSharedConnection();

                bool fileRemoved = false, companionsRemoved = false;
                for (const Step step : order.steps) {
                    switch (step) {
                    case Step::PutGoodCopy:
                        ASSERT_TRUE(QFile::copy(good, database));
                        break;
                    case Step::RemoveKeptFile:
                        ASSERT_TRUE(QFile::remove(kept));
                        fileRemoved = true;
                        break;
                    case Step::RemoveKeptCompanions:
                        for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it)
                            ASSERT_TRUE(QFile::remove(kept + it.key()));
                        companionsRemoved = true;
                        break;
                    case Step::Start:
                        prompts->asked.clear();
                        if (QFileInfo::exists(database)) {
                            EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready)
                                << prompts->asked.value(0).text.toStdString();
                        } else {
                            EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
                            EXPECT_TRUE(prompts->asked.value(0).text.contains(
                                "\nThe damaged file last kept aside in its place is\n" + QDir::toNativeSeparators(kept) + "\n"))
                                << prompts->asked.value(0).text.toStdString();
                            EXPECT_FALSE(QFileInfo::exists(database)) << "no new database is made in its place";
                        }
                        closeSharedConnection();
                        break;
                    }
                }
                EXPECT_TRUE(dumpOf(database) == goodDump) << "the good copy holds its own rows, as they were";
                // The fault: the files the message named as kept went with the start once the user
                // had removed the kept file.
                expectKeptUnlessRemoved(kept, damaged, fileRemoved, companionsRemoved);
            }
        }
    }
}

TEST_F(DamagedRoadTest, FromAReadOnlyPlaceTheDamagedFilesNeverReachAGoodCopyWhateverTheDamageInAnyOrderOfTheUsersSteps)
{
    // The fault: damaged past its header, with a hot journal or a log SQLite would not read without
    // playing them back, the file was refused as read-only only: no word of the damage or of the
    // files beside it, nothing recorded, and the good copy put in its place next had them played
    // in. Before that, the same held of a file damaged in its first page.
    enum class Step { MakeWritable, PutGoodCopy, RemoveDamagedFile, Start };
    struct Order {
        const char* name;
        std::vector<Step> steps;
    };
    const Order orders[] = {
        {"as told: made writable and started again, then the good copy put in place",
         {Step::MakeWritable, Step::Start, Step::PutGoodCopy, Step::Start}},
        {"made writable, the good copy put in place first", {Step::MakeWritable, Step::PutGoodCopy, Step::Start}},
        {"made writable, the damaged file removed, then the good copy put in place",
         {Step::MakeWritable, Step::RemoveDamagedFile, Step::PutGoodCopy, Step::Start}},
        {"made writable, the damaged file removed and started, then the good copy put in place",
         {Step::MakeWritable, Step::RemoveDamagedFile, Step::Start, Step::PutGoodCopy, Step::Start}},
    };
    struct DamageKind {
        const char* name;
        Damage damage;
    };
    const DamageKind damages[] = {
        {"its first page spoiled", Damage::FirstPage},
        {"three pages zeroed inside", Damage::PagesZeroed},
        {"cut at a page boundary", Damage::CutAtPageBoundary},
    };
    const GoodCopy good = goodCopy();
    const QByteArray& goodBytes = good.bytes;
    const QString& goodDump = good.dump;
    for (const DamageKind& kind : damages) {
        for (const Leaving& leaving : kLeavings) {
            const DamagedFile damaged = makeDamaged(
                QDir(dir.path()).filePath(QString("made %1 %2.db").arg(int(kind.damage)).arg(leaving.companion)), leaving,
                kind.damage);
            ASSERT_TRUE(damaged.companions.contains(leaving.companion));
            for (const PlaceKind& place : kPlaces) {
                for (const Order& order : orders) {
                    SCOPED_TRACE(std::string(kind.name) + ", " + leaving.name + ", " + place.name + ", " + order.name);
                    reset();
                    if (!preparePlace(place.place)) {
                        if (&kind == damages && &leaving == kLeavings)
                            std::fprintf(stderr, "note: %s cannot be made here; not tried\n", place.name);
                        giveBack();
                        break;
                    }
                    putInPlace(database, damaged);
                    clock = kMade.addSecs(600);
                    ASSERT_TRUE(lockPlace(place.place, true));

                    prompts->asked.clear();
                    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
                    closeSharedConnection();
                    ASSERT_EQ(prompts->asked.size(), 1);
                    const QString told = prompts->asked[0].text;
                    // Damaged, never only read-only; past the header read on a copy.
                    if (kind.damage == Damage::FirstPage) {
                        EXPECT_TRUE(told.startsWith("The file\n" + native(database)
                                                    + "\nis not a Tallyvane database, or its first page is damaged.\n"))
                            << told.toStdString();
                    } else {
                        EXPECT_TRUE(told.startsWith("The database file\n" + native(database)
                                                    + "\nis damaged and cannot be used.\nThe database says: "))
                            << told.toStdString();
                        EXPECT_TRUE(told.contains("\nIt was checked on a private copy of it with the files beside it, "
                                                  "so that nothing was changed in it.\n"))
                            << told.toStdString();
                    }
                    EXPECT_FALSE(told.contains("so nothing could be saved in it")) << told.toStdString();
                    EXPECT_TRUE(told.endsWith("\nCannot continue.")) << told.toStdString();
                    QStringList kept = keptNamed(told);
                    if (place.folder) {
                        // Nothing moves; the message names what stays and the one step that keeps it.
                        EXPECT_TRUE(told.contains("\nThe folder\n" + native(data())
                                                  + "\nthat holds the database is read-only, so the damaged file could "
                                                    "not be moved aside, nor these files beside it that belong to it:\n"))
                            << told.toStdString();
                        EXPECT_TRUE(bytesOf(database) == damaged.bytes);
                        for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it) {
                            EXPECT_TRUE(told.contains(native(database + it.key()) + "\n")) << it.key().toStdString();
                            EXPECT_TRUE(bytesOf(database + it.key()) == it.value()) << it.key().toStdString();
                        }
                        EXPECT_TRUE(told.contains("\nTo go on: make that folder writable and start the program again, "
                                                  "so that the start keeps them aside.\nNever put a good copy of the "
                                                  "database in its place while they are there: they would be played "
                                                  "into it."))
                            << told.toStdString();
                    } else {
                        // The companions leave the name as on any damaged start, named where they are kept.
                        expectNoCompanionsOf(database);
                        for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it) {
                            const auto keptOne = std::find_if(kept.begin(), kept.end(),
                                                              [&](const QString& path) { return path.endsWith(".db" + it.key()); });
                            ASSERT_NE(keptOne, kept.end()) << it.key().toStdString() << told.toStdString();
                            EXPECT_TRUE(bytesOf(*keptOne) == it.value()) << it.key().toStdString();
                        }
                        if (place.place == Place::FileImmutable) {
                            EXPECT_TRUE(bytesOf(database) == damaged.bytes);
                            EXPECT_TRUE(told.contains("), so only the files that belong to it are kept, as\n"))
                                << told.toStdString();
                        }
                    }

                    tv::StartupResult last = tv::StartupResult::DatabaseUnusable;
                    for (const Step step : order.steps) {
                        switch (step) {
                        case Step::MakeWritable:
                            ASSERT_TRUE(lockPlace(place.place, false));
                            break;
                        case Step::PutGoodCopy:
                            // Copied over whatever is there, as a copy in place of a file does.
                            writeFile(database, goodBytes);
                            break;
                        case Step::RemoveDamagedFile:
                            // Where the start could move it aside, there is none left to remove.
                            if (QFileInfo::exists(database)) {
                                ASSERT_TRUE(QFile::remove(database));
                            }
                            break;
                        case Step::Start:
                            prompts->asked.clear();
                            last = tv::startUp(program);
                            closeSharedConnection();
                            expectNoCompanionsOf(database);
                            for (const tv::PromptRequest& asked : prompts->asked)
                                kept += keptNamed(asked.text);
                            break;
                        }
                        // What a message named as kept is there after that start and after the next.
                        for (const QString& path : std::as_const(kept))
                            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
                    }
                    EXPECT_EQ(last, tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
                    EXPECT_TRUE(dumpOf(database) == goodDump) << "the good copy holds its own rows, as they were";
                    // Wherever the damaged file's companions were kept, they are its own, unmixed.
                    for (const QString& folder : {backups(), data()})
                        for (const QString& name : QDir(folder).entryList({"REZARA damaged *"}, QDir::Files | QDir::Hidden))
                            for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it) {
                                if (name.endsWith(".db" + it.key())) {
                                    EXPECT_TRUE(bytesOf(QDir(folder).filePath(name)) == it.value()) << name.toStdString();
                                }
                            }
                }
            }
        }
    }
}

TEST_F(DamagedRoadTest, WhereTheCopyFindsItSoundOrCannotBeMadeTheMessageSaysWhatIsThereAndTheStepThatMendsIt)
{
    // A sound file with an unfinished change is told so, with its step; one no copy could be made
    // of is told as of unknown soundness, with the step and the warning of a damaged file, and
    // nothing of it moves. Either way the file and the files beside it stay as they were.
    struct Case {
        const char* name;
        bool damaged;
        bool roomForCopy;
    };
    const Case cases[] = {
        {"sound, checked on its copy", false, true},
        {"damaged inside, no room for a copy", true, false},
    };
    const GoodCopy good = goodCopy();
    const QByteArray& goodBytes = good.bytes;
    const QString& goodDump = good.dump;
    const QString small = QDir(dir.path()).filePath("small temporary folder");
    const QByteArray tmpBefore = qgetenv("TMPDIR");
    for (const Case& c : cases) {
        for (const Leaving& leaving : kLeavings) {
            const QString made = QDir(dir.path()).filePath(QString("made %1 %2.db").arg(c.name, leaving.companion));
            tv::createDatabase(made);
            const StillPages pages = addRowsBetweenStillOnes(made, "the file's own");
            leaving.leave(made);
            if (c.damaged)
                damageFile(made, Damage::PagesZeroed, pages);
            DamagedFile file{bytesOf(made), {}};
            for (const char* ending : {"-journal", "-wal"})
                if (QFileInfo::exists(made + ending))
                    file.companions.insert(ending, bytesOf(made + ending));
            for (const PlaceKind& place : kPlaces) {
                if (place.place == Place::FolderBoundReadOnly || place.place == Place::FolderRemountedReadOnly)
                    continue;
                // A sound file's own step is the only one its message names.
                for (const bool asTold : {true, false}) {
                    if (!asTold && !c.damaged)
                        continue;
                    SCOPED_TRACE(std::string(c.name) + ", " + leaving.name + ", " + place.name
                                 + (asTold ? ", as told" : ", the good copy put in place first"));
                    reset();
                    if (!preparePlace(place.place))
                        break;
                    std::unique_ptr<tvtest::SmallDisk> full;
                    if (!c.roomForCopy) {
                        full = std::make_unique<tvtest::SmallDisk>(small, 1 << 20);
                        if (!full->mounted()) {
                            std::fprintf(stderr, "note: no full temporary folder can be made here; not tried\n");
                            return;
                        }
                        // Room for the beginning of the copy only, so that a write is cut short.
                        ASSERT_TRUE(fillDisk(small, 64 * 1024));
                        qputenv("TMPDIR", QFile::encodeName(small));
                    }
                    putInPlace(database, file);
                    ASSERT_TRUE(lockPlace(place.place, true));
                    prompts->asked.clear();
                    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
                    closeSharedConnection();
                    if (tmpBefore.isEmpty())
                        qunsetenv("TMPDIR");
                    else
                        qputenv("TMPDIR", tmpBefore);
                    full.reset();
                    ASSERT_EQ(prompts->asked.size(), 1);
                    const QString told = prompts->asked[0].text;
                    const QString writable = place.folder ? "that folder" : "the file";
                    if (c.roomForCopy) {
                        EXPECT_TRUE(told.startsWith(place.folder ? "The folder\n" + native(data())
                                                                       + "\nthat holds the database is read-only, so "
                                                                         "nothing could be saved in it.\n"
                                                                 : "The database file\n" + native(database)
                                                                       + "\nis read-only, so nothing could be saved in it.\n"))
                            << told.toStdString();
                        EXPECT_TRUE(told.endsWith("\nIt has an unfinished change in\n" + native(database + leaving.companion)
                                                  + "\nwhich only a start where the file can be written can finish. A "
                                                    "private copy of it, with that change finished, passes its check.\n"
                                                    "To go on: make " + writable
                                                  + " writable and start the program again.\nThat file belongs to "
                                                    "it. Never put a good copy of the database in its place while "
                                                    "it is there: it would be played into it.\nCannot continue."))
                            << told.toStdString();
                    } else {
                        // What cannot be written is named: the folder, or the file.
                        EXPECT_TRUE(told.startsWith((place.folder ? "The folder\n" + native(data())
                                                                        + "\nthat holds the database file\n"
                                                                        + native(database) + "\nis read-only, and the "
                                                                                             "file has"
                                                                  : "The database file\n" + native(database)
                                                                        + "\nis read-only, and it has")
                                                    + " an unfinished change in\n" + native(database + leaving.companion)
                                                    + "\nso it cannot be read where it is; no private copy of it could be "
                                                      "made to check it on: "))
                            << told.toStdString();
                        // The fault: "cannot be written: Unknown error".
                        EXPECT_TRUE(told.contains(" cannot be written: No space left on device\n")) << told.toStdString();
                        EXPECT_TRUE(told.contains("\nWhether it is damaged is not known.\nThis file beside it belongs to "
                                                  "it:\n" + native(database + leaving.companion) + "\nTo go on: make "
                                                  + writable + " writable and start the program again, so that the start "
                                                  "can finish that change and check the file whole.\nNever put a good copy "
                                                  "of the database in its place while it is there: it would be "
                                                  "played into it.\nCannot continue."))
                            << told.toStdString();
                    }
                    EXPECT_TRUE(bytesOf(database) == file.bytes);
                    for (auto it = file.companions.begin(); it != file.companions.end(); ++it)
                        EXPECT_TRUE(bytesOf(database + it.key()) == it.value()) << it.key().toStdString();

                    ASSERT_TRUE(lockPlace(place.place, false));
                    if (!asTold)
                        writeFile(database, goodBytes);
                    prompts->asked.clear();
                    const tv::StartupResult next = tv::startUp(program);
                    closeSharedConnection();
                    expectNoCompanionsOf(database);
                    if (!asTold) {
                        // The good copy opens without the files that were beside the name.
                        EXPECT_EQ(next, tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
                        EXPECT_TRUE(dumpOf(database) == goodDump);
                        // Its soundness was never known: the warning never calls it damaged (it did).
                        ASSERT_FALSE(prompts->asked.isEmpty());
                        const QString warned = prompts->asked[0].text;
                        EXPECT_TRUE(warned.contains(" that belonged to the database file whose soundness could not be "
                                                    "checked at an earlier start, where it could not be written, "))
                            << warned.toStdString();
                        EXPECT_FALSE(warned.contains("damaged database file")) << warned.toStdString();
                        // Nor does the name they are kept by; the keeping rule counts them as any kept set.
                        const QStringList kept = keptNamed(warned);
                        ASSERT_FALSE(kept.isEmpty()) << warned.toStdString();
                        const QVector<tv::BackupEntry> sets = tv::listKeptSets(database);
                        for (const QString& path : kept) {
                            EXPECT_TRUE(QFileInfo(path).fileName().contains(" unchecked ")) << path.toStdString();
                            const QString ending = path.mid(path.lastIndexOf(".db") + 3);
                            if (file.companions.contains(ending)) {
                                EXPECT_TRUE(bytesOf(path) == file.companions.value(ending)) << path.toStdString();
                            }
                            EXPECT_TRUE(std::any_of(sets.begin(), sets.end(), [&](const tv::BackupEntry& set) {
                                return set.path + ending == path;
                            })) << path.toStdString();
                        }
                    } else if (!c.damaged) {
                        // Finished where it can be written: the journal's change undone, the log's kept.
                        EXPECT_EQ(next, tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
                        if (leaving.companion == QLatin1String("-journal")) {
                            EXPECT_EQ(rowsOtherThan(database, "the file's own"), 0);
                        } else {
                            tv::Connection finished(database);
                            finished.open();
                            EXPECT_EQ(finished.scalar("SELECT count(*) FROM spill_rows WHERE v = 'the killed writer'").toInt(),
                                      kRows);
                        }
                    } else {
                        // Checked whole once it can be: damaged, and kept aside with its journal or log.
                        EXPECT_EQ(next, tv::StartupResult::DatabaseUnusable);
                        ASSERT_EQ(prompts->asked.size(), 1);
                        EXPECT_TRUE(prompts->asked[0].text.contains("\nis damaged and cannot be used.\n"))
                            << prompts->asked[0].text.toStdString();
                        const QVector<tv::BackupEntry> kept = tv::listDamagedFiles(database);
                        ASSERT_EQ(kept.size(), 1);
                        EXPECT_TRUE(bytesOf(kept[0].path + leaving.companion) == file.companions[leaving.companion]);
                        writeFile(database, goodBytes);
                        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
                        closeSharedConnection();
                        EXPECT_TRUE(dumpOf(database) == goodDump);
                    }
                }
            }
        }
    }
}

TEST_F(DamagedRoadTest, TheReadOnlyRefusalReadsEveryPageOnlyWhereAVerdictNeedsItAndShowsHowFarItHasCome)
{
    // The fault: every refusal of a read-only place first read the whole file, with no sign of it.
    struct Case {
        const char* name;
        const Leaving* leaving;
        bool damaged;
        bool fullCheck;  // the check owed after an unclean end, or of a file found damaged before
        tv::DatabaseFault fault;
        bool readsEveryPage;
    };
    const Case cases[] = {
        {"sound, nothing beside it", nullptr, false, false, tv::DatabaseFault::ReadOnlyFolder, false},
        // As far as the start of a writable file reads.
        {"damaged inside, nothing beside it", nullptr, true, false, tv::DatabaseFault::ReadOnlyFolder, false},
        {"damaged inside, its check owed", nullptr, true, true, tv::DatabaseFault::Damaged, true},
        {"sound with a hot journal", &kLeavings[0], false, false, tv::DatabaseFault::ReadOnlyFolder, true},
        {"damaged inside with a log", &kLeavings[1], true, false, tv::DatabaseFault::Damaged, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        const Place place = readOnlyFolder();
        ASSERT_TRUE(preparePlace(place));
        QFile::remove(database);
        tv::createDatabase(database);
        const StillPages pages = addRowsBetweenStillOnes(database, "the file's own");
        if (c.leaving)
            c.leaving->leave(database);
        if (c.damaged)
            damageFile(database, Damage::PagesZeroed, pages);
        ASSERT_TRUE(lockPlace(place, true));
        QList<int> told;
        tv::DatabaseCheckOptions options;
        options.fullCheck = c.fullCheck;
        options.progress = [&told](int percent) { told << percent; };
        const tv::DatabaseCheck check = tv::checkDatabaseFile(database, options);
        ASSERT_TRUE(lockPlace(place, false));
        EXPECT_EQ(check.fault, c.fault) << check.text().toStdString();
        EXPECT_EQ(check.unfinished.isEmpty(), !c.leaving);
        if (!c.readsEveryPage) {
            EXPECT_TRUE(told.isEmpty());
            continue;
        }
        tvtest::expectWholeProgress(told);
    }
}

TEST_F(DamagedRoadTest, TheRecordOfTheFilesLeftUnderTheNameIsKeptForEachDatabaseAndWhereItCannotBeWrittenTheUserIsTold)
{
    // The faults: a second damaged database's record took the place of the first's, and the
    // first's good copy got its journal played in; where the settings file could not be written
    // nothing was recorded and nothing said, and the good copy put first was damaged.
    const Place place = readOnlyFolder();
    const GoodCopy good = goodCopy();
    const QByteArray& goodBytes = good.bytes;
    const QString& goodDump = good.dump;
    const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0], Damage::PagesZeroed);
    const QString defaultDatabase = database;
    const QString other = QDir(dir.path()).filePath("office/office.db");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(other).absolutePath()));
    const auto writableAgain = qScopeGuard([&] {
        for (const QString& file : {other, defaultDatabase}) {
            database = file;
            lockPlace(place, false);
        }
    });
    // Each start told its database, both damaged in read-only folders.
    const auto startWith = [&](const QString& file) {
        database = file;
        if (file == defaultDatabase)
            tv::SettingsStore::remove("Database");
        else
            tv::SettingsStore::save("Database", file);
        prompts->asked.clear();
        const tv::StartupResult result = tv::startUp(program);
        closeSharedConnection();
        return result;
    };
    reset();
    for (const QString& file : {defaultDatabase, other}) {
        SCOPED_TRACE(file.toStdString());
        database = file;
        putInPlace(file, damaged);
        ASSERT_TRUE(lockPlace(place, true));
        EXPECT_EQ(startWith(file), tv::StartupResult::DatabaseUnusable);
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.contains("\nis damaged and cannot be used.\n")) << prompts->asked[0].text.toStdString();
        EXPECT_FALSE(prompts->asked[0].text.contains("\nThe settings file\n")) << prompts->asked[0].text.toStdString();
    }
    // The first's good copy put in place first, then the second's: each opens as it was.
    for (const QString& file : {defaultDatabase, other}) {
        SCOPED_TRACE(file.toStdString());
        database = file;
        ASSERT_TRUE(lockPlace(place, false));
        writeFile(file, goodBytes);
        EXPECT_EQ(startWith(file), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
        ASSERT_EQ(prompts->asked.size(), 1);
        EXPECT_TRUE(prompts->asked[0].text.startsWith("The file that belonged to the damaged database file was still "
                                                      "beside its name"))
            << prompts->asked[0].text.toStdString();
        expectNoCompanionsOf(file);
        EXPECT_TRUE(dumpOf(file) == goodDump);
    }

    // The settings file cannot be written: the message says so, and what to do instead.
    if (::geteuid() != 0) {
        std::fprintf(stderr, "note: only the superuser can make the settings file unwritable for its owner here\n");
        return;
    }
    const QString settings = tv::SettingsStore::location();
    database = defaultDatabase;
    tv::SettingsStore::remove("Database");
    reset();
    putInPlace(database, damaged);
    ASSERT_TRUE(setImmutable(settings, true));
    struct Mutable {
        QString file;
        ~Mutable() { setImmutable(file, false); }
    } back{settings};
    ASSERT_TRUE(lockPlace(place, true));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_FALSE(prompts->asked.isEmpty());
    const QString told = prompts->asked.last().text;
    EXPECT_TRUE(told.endsWith("\nThe settings file\n" + native(settings)
                              + "\ncannot be written, so no later start can tell these files from those of a good copy "
                                "put in its place: move them away together with the damaged file before any good copy "
                                "of the database is put in its place.\nCannot continue."))
        << told.toStdString();
    // Done as it says, the good copy opens as it was, the damaged file's journal with it elsewhere.
    ASSERT_TRUE(lockPlace(place, false));
    const QString moved = QDir(dir.path()).filePath("moved away");
    ASSERT_TRUE(QDir().mkpath(moved));
    for (const QString& ending : {QString(), QString("-journal")})
        ASSERT_TRUE(QFile::rename(database + ending, QDir(moved).filePath("REZARA.db" + ending)));
    writeFile(database, goodBytes);
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
    closeSharedConnection();
    EXPECT_TRUE(dumpOf(database) == goodDump);
    EXPECT_TRUE(bytesOf(QDir(moved).filePath("REZARA.db-journal")) == damaged.companions["-journal"]);
}

TEST_F(DamagedRoadTest, FilesLeftUnderTheNameThatCannotBeKeptAsideKeepTheStartFromOpeningTheFileThere)
{
    // The fault: where the remembered files could not leave the name, the start went on in silence
    // and read the good copy put there with the damaged file's journal played into it.
    const Place place = readOnlyFolder();
    const GoodCopy good = goodCopy();
    const QByteArray& goodBytes = good.bytes;
    const QString& goodDump = good.dump;
    const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0], Damage::PagesZeroed);
    reset();
    putInPlace(database, damaged);
    ASSERT_TRUE(lockPlace(place, true));
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    // The good copy put in place while the folder could be written, then read-only again.
    ASSERT_TRUE(lockPlace(place, false));
    writeFile(database, goodBytes);
    ASSERT_TRUE(lockPlace(place, true));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 1);
    const QString told = prompts->asked[0].text;
    // One file left, named as one.
    EXPECT_TRUE(told.startsWith("The file that belonged to the damaged database file is still beside its name while "
                                "another file, or none, is under it:\n" + native(database + "-journal")
                                + "\nand it could not be kept aside: "))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith("\nTo go on: move it out of that folder, never back beside the database's name, and "
                              "start the program again.\nCannot continue."))
        << told.toStdString();
    EXPECT_TRUE(bytesOf(database) == goodBytes);
    EXPECT_TRUE(bytesOf(database + "-journal") == damaged.companions["-journal"]);

    // Once they can leave, they do, and the good copy opens as it was.
    ASSERT_TRUE(lockPlace(place, false));
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
    closeSharedConnection();
    expectNoCompanionsOf(database);
    EXPECT_TRUE(dumpOf(database) == goodDump);
}

TEST_F(DamagedRoadTest, AKeepingAsideStoppedBeforeTheFileWentIsFinishedByTheNextStartOrToldWhereItCannotBe)
{
    // The fault: the start's clean-up removed the companions such a keeping aside had kept once a
    // good copy was under the name, and nothing was said of them.
    const GoodCopy good = goodCopy();
    const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0]);
    const QString kept = QDir(backups()).filePath("REZARA damaged 2026-12-28 10-42.db");
    for (const bool fileRemoved : {false, true}) {
        SCOPED_TRACE(fileRemoved ? "the damaged file removed and a good copy put in its place" : "the damaged file still there");
        reset();
        putInPlace(database, damaged);
        // As a kill leaves it: recorded, the journal moved to the kept name, the file not yet.
        ASSERT_TRUE(tv::rememberDamagedLeft(database));
        ASSERT_TRUE(QFile::rename(database + "-journal", kept + "-journal"));
        if (fileRemoved) {
            ASSERT_TRUE(QFile::remove(database));
            writeFile(database, good.bytes);
        }
        prompts->asked.clear();
        const tv::StartupResult started = tv::startUp(program);
        closeSharedConnection();
        ASSERT_EQ(prompts->asked.size(), 1);
        const QString told = prompts->asked[0].text;
        EXPECT_TRUE(bytesOf(kept + "-journal") == damaged.companions["-journal"]);
        if (!fileRemoved) {
            // Finished under its name: the set made whole.
            EXPECT_EQ(started, tv::StartupResult::DatabaseUnusable);
            EXPECT_TRUE(told.contains("\nThe damaged file is kept as\n" + native(kept) + "\nwith the files that belong to "
                                      "it:\n" + native(kept + "-journal") + "\n"))
                << told.toStdString();
            EXPECT_TRUE(bytesOf(kept) == damaged.bytes);
            continue;
        }
        EXPECT_EQ(started, tv::StartupResult::Ready);
        EXPECT_EQ(told, "The damaged database file was being kept aside when the program was stopped, and it is no "
                        "longer under its name, so what had been kept of it stays as it is, without it:\n"
                            + native(kept + "-journal") + tv::keepingRuleText())
            << told.toStdString();
        EXPECT_TRUE(dumpOf(database) == good.dump);
        // Told once; kept after the next start too.
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        closeSharedConnection();
        EXPECT_TRUE(prompts->asked.isEmpty()) << prompts->asked.value(0).text.toStdString();
        EXPECT_TRUE(bytesOf(kept + "-journal") == damaged.companions["-journal"]);
    }
}

TEST_F(DamagedRoadTest, ABackupRestoredWhereBackupsCannotTakeTheDamagedFileKeepsItBesideAndSaysWhereOnce)
{
    // Yes to the offer restores the backup at once, however Backups refuses the damaged file.
    const Leaving& leaving = kLeavings[0];
    const DamagedFile damaged = makeDamaged(QDir(dir.path()).filePath("made.db"), leaving);
    const QString kept = QDir(data()).filePath("REZARA damaged 2026-12-28 10-52.db");
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
    };
    for (const Refusal refusal : kRefusals) {
        SCOPED_TRACE(nameOf(refusal));
        // Where Backups is gone, so is every backup it held.
        if (refusal == Refusal::Gone)
            continue;
        reset();
        QFile::remove(database);
        tv::createDatabase(database);
        addRows(database, "the backup's");
        QString backupDump;
        tv::BackupResult made;
        if (!refuse(refusal, [&] {
                made = tv::makeBackup(database, "before exit");
                backupDump = dumpOf(made.path);
            })) {
            std::fprintf(stderr, "note: %s cannot be made here; not tried\n", nameOf(refusal));
            continue;
        }
        ASSERT_TRUE(made.made) << made.reason.toStdString();
        QFile::remove(database);
        putInPlace(database, damaged);
        clock = kMade.addSecs(600);

        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready);
        closeSharedConnection();
        ASSERT_EQ(prompts->asked.size(), 2) << "the offer, and where the damaged file is kept";
        EXPECT_TRUE(prompts->asked[0].buttons.contains(tv::PromptButton::Yes));
        // The offer promises no one place: Backups refuses only when it is tried.
        EXPECT_TRUE(prompts->asked[0].text.contains(
            "\nThe damaged file, with the files that belong to it, is then kept aside in\n"
            + QDir::toNativeSeparators(backups()) + "\nor, where that folder cannot take it, in the database's own folder\n"
            + QDir::toNativeSeparators(data()) + "\n"))
            << prompts->asked[0].text.toStdString();
        const QString told = prompts->asked[1].text;
        EXPECT_TRUE(told.startsWith("The backup is in the file's place. The damaged file could not be kept in Backups ("))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith("), so it is kept in the database's own folder as\n" + QDir::toNativeSeparators(kept)
                                  + "\nwith the files that belong to it:\n"
                                  + QDir::toNativeSeparators(kept + leaving.companion)
                                  + "\nThey may stay there. If you move them, move them together, and never back "
                                    "under the database's own name." + tv::keepingRuleText()))
            << told.toStdString();
        EXPECT_TRUE(dumpOf(database) == backupDump);
        expectNoCompanionsOf(database);
        ASSERT_TRUE(QFileInfo::exists(kept));
        expectWholeOrAbsent(kept, damaged);
        EXPECT_EQ(QDir(data()).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
    }
}

TEST_F(DamagedRoadTest, ABackupThatCannotTakeTheFilesPlaceIsNotOfferedAndEachStartSaysWhatIsInTheWay)
{
    // Each start says once what keeps the backup out, and offers it only when nothing does.
    if (::geteuid() != 0)
        GTEST_SKIP() << "no small disk of its own can be made here";
    closeSharedConnection();
    tvtest::SmallDisk small(data(), 16 << 20);
    if (!small.mounted())
        GTEST_SKIP() << "no small disk of its own can be made here";
    tv::createDatabase(database);
    addRows(database, "the backup's");
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    const QString backupDump = dumpOf(made.path);
    QFile::remove(database);
    putInPlace(database, makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0]));
    clock = kMade.addSecs(600);
    // Room for the claim's lock file, none for the copy.
    ASSERT_TRUE(fillDisk(data(), 64 * 1024));

    const QString inTheWay = "made 12/28/2026 10:42 before exit, but it cannot take the file's place now: the disk holding "
                             + QDir::toNativeSeparators(data()) + " is full: the copy needs ";
    for (const tv::StartupResult expected : {tv::StartupResult::DatabaseUnusable, tv::StartupResult::DatabaseMissing}) {
        SCOPED_TRACE(expected == tv::StartupResult::DatabaseUnusable ? "the start that finds it damaged" : "the next start");
        prompts->asked.clear();
        EXPECT_EQ(tv::startUp(program), expected);
        closeSharedConnection();
        ASSERT_EQ(prompts->asked.size(), 1) << "no offer, one message";
        const QString told = prompts->asked[0].text;
        EXPECT_FALSE(prompts->asked[0].buttons.contains(tv::PromptButton::Yes)) << told.toStdString();
        EXPECT_EQ(told.count(inTheWay), 1) << told.toStdString();
        EXPECT_TRUE(told.contains(". Once there is room, start the program again.")) << told.toStdString();
        EXPECT_EQ(tv::listDamagedFiles(database).size(), 1);
        expectNoCompanionsOf(database);
    }

    ASSERT_TRUE(QFile::remove(QDir(data()).filePath("filler")));
    prompts->answer = [](const tv::PromptRequest& r) {
        return r.buttons.contains(tv::PromptButton::Yes) ? tv::PromptButton::Yes : tv::PromptButton::Ok;
    };
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
    closeSharedConnection();
    EXPECT_TRUE(dumpOf(database) == backupDump) << "offered once there is room, and restored";
}

TEST_F(DamagedRoadTest, WhereTheDatabaseIsALinkTheOfferNamesTheFolderOfTheFileItLeadsTo)
{
    // The fault: the offer named the link's folder as the place the damaged file is kept.
    closeSharedConnection();
    const QString elsewhere = QDir(dir.path()).filePath("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString real = QDir(elsewhere).filePath("REZARA.db");
    QFile::remove(database);
    tv::createDatabase(real);
    const tv::BackupResult made = tv::makeBackup(real, "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    QFile::remove(real);
    putInPlace(real, makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0]));
    ASSERT_TRUE(QFile::link(real, database));
    clock = kMade.addSecs(600);

    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_GE(prompts->asked.size(), 1);
    const QString offer = prompts->asked[0].text;
    EXPECT_TRUE(offer.contains("\nThe damaged file, with the files that belong to it, is then kept aside in\n"
                               + QDir::toNativeSeparators(QDir(elsewhere).filePath("Backups"))
                               + "\nor, where that folder cannot take it, in the database's own folder\n"
                               + QDir::toNativeSeparators(elsewhere) + "\n"))
        << offer.toStdString();
    EXPECT_TRUE(QFileInfo(database).isSymLink()) << "a link stays a link";

    // Started again with the file kept aside: the link leads to no file, and the place named is
    // still that of the file it leads to.
    prompts->asked.clear();
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
    closeSharedConnection();
    ASSERT_GE(prompts->asked.size(), 1);
    const QString again = prompts->asked[0].text;
    EXPECT_TRUE(again.contains("\nThe damaged file last kept aside in its place is\n"
                               + QDir::toNativeSeparators(QDir(elsewhere).filePath("Backups/REZARA damaged 2026-12-28 10-52.db"))))
        << again.toStdString();
    EXPECT_FALSE(again.contains(QDir::toNativeSeparators(data()))) << again.toStdString();
}

TEST_F(DamagedRoadTest, OnlyWhereNothingCanBeRenamedBesideItIsTheUserAskedToMoveTheFilesAndNothingIsMoved)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can make a file that cannot be renamed here";
    putInPlace(database, makeDamaged(QDir(dir.path()).filePath("made.db"), kLeavings[0]));
    const QByteArray journal = bytesOf(database + "-journal");
    // Renamed neither into Backups nor beside it.
    ASSERT_TRUE(setImmutable(database + "-journal", true));
    struct Mutable {
        QString file;
        ~Mutable() { setImmutable(file, false); }
    } back{database + "-journal"};
    clock = kMade.addSecs(600);
    EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseUnusable);
    closeSharedConnection();
    ASSERT_EQ(prompts->asked.size(), 1);
    const QString told = prompts->asked[0].text;
    EXPECT_TRUE(told.contains("\nThe damaged file could not be moved aside: ")) << told.toStdString();
    EXPECT_TRUE(told.contains("; nor beside it: ")) << told.toStdString();
    EXPECT_TRUE(told.contains("\nTo go on: end every program that uses it, then move it out of its folder, and with it "
                              "these files beside it that belong to it:\n"
                              + QDir::toNativeSeparators(database + "-journal") + "\n"))
        << told.toStdString();
    // Everything as it was, so nothing is lost before the user moves it.
    EXPECT_TRUE(bytesOf(database + "-journal") == journal);
    EXPECT_TRUE(QFileInfo::exists(database));
    EXPECT_EQ(tv::listDamagedFiles(database).size(), 0);
}

// This test process starts as the program does; the starts killed are the program started as
// processes of their own.
using KilledKeepingAsideTest = FirstCopyTest;

TEST_F(KilledKeepingAsideTest, AStartKilledWhileItCopiesTheDamagedFileToAnotherDriveLeavesOnlyWholeKeptSets)
{
    // Whatever moment the kill falls at, the next start leaves no part and no kept name without
    // its file.
    QTemporaryDir shm("/dev/shm/tv-kept-XXXXXX");
    resetBackups(database, true, shm);
    const QString there = QFileInfo(tv::backupFolderOf(database)).symLinkTarget();
    const QString folder = QFileInfo(database).absolutePath();
    // The killed starts restore it (their every question is answered yes); the next one does not.
    const tv::BackupResult made = tv::makeBackup(database, "before exit");
    ASSERT_TRUE(made.made) << made.reason.toStdString();
    // Large enough that a copy takes a while: not a database, from its first byte.
    const DamagedFile damaged{QByteArray(32 << 20, 'd'), {{"-journal", QByteArray(8 << 20, 'j')}}};
    const QStringList endings{".db-journal.part", ".db.part"};
    QRandomGenerator random(1441);
    int killedWithAPart = 0;
    constexpr int kKills = 8;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        closeSharedConnection();
        for (const QString& name : QDir(there).entryList({"REZARA damaged *"}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(there).filePath(name));
        for (const QString& name : QDir(folder).entryList({"REZARA*"}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(folder).filePath(name));
        putInPlace(database, damaged);

        // Killed at a drawn moment once the drawn part file is there.
        const QString ending = endings[random.bounded(int(endings.size()))];
        const auto partThere = [&] {
            const QStringList names = QDir(there).entryList(QDir::Files | QDir::Hidden);
            return std::any_of(names.begin(), names.end(), [&](const QString& name) { return name.endsWith(ending); });
        };
        QProcess victim;
        startAs(victim, {}, {"check"});
        ASSERT_TRUE(victim.waitForStarted());
        const QByteArray victimNamed = "process=" + QByteArray::number(victim.processId()) + "\n";
        while (!partThere() && !victim.waitForFinished(0)) {
        }
        ::usleep(useconds_t(random.bounded(0, 6000)));
        // A start that ended first is killed after its end.
        if (victim.state() != QProcess::NotRunning) {
            victim.kill();
            ASSERT_TRUE(victim.waitForFinished(30000));
        }
        killedWithAPart += QDir(there).entryList({"*.part"}, QDir::Files).isEmpty() ? 0 : 1;

        restart();
        const tv::StartupResult next = tv::startUp(program);
        closeSharedConnection();
        if (next == tv::StartupResult::Ready) {
            EXPECT_EQ(tv::wholeCheckFault(database), QString()) << "restored before the kill";
        } else {
            EXPECT_TRUE(next == tv::StartupResult::DatabaseUnusable || next == tv::StartupResult::DatabaseMissing)
                << prompts->asked.value(0).text.toStdString();
            EXPECT_FALSE(QFileInfo::exists(database));
        }
        EXPECT_FALSE(QFileInfo::exists(database + "-journal"));
        EXPECT_EQ(QDir(there).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
        EXPECT_EQ(QDir(folder).entryList({"*.part*"}, QDir::Files | QDir::Hidden), QStringList());
        // Every kept set whole, the journal kept with one of them; the backup as good as it was.
        const QStringList names = QDir(there).entryList({"REZARA damaged *"}, QDir::Files | QDir::Hidden);
        bool journalKept = false;
        for (const QString& name : names) {
            const QString path = QDir(there).filePath(name);
            if (name.endsWith(".db")) {
                EXPECT_TRUE(bytesOf(path) == damaged.bytes) << name.toStdString();
                continue;
            }
            ASSERT_TRUE(name.endsWith(".db-journal")) << name.toStdString();
            EXPECT_TRUE(names.contains(name.chopped(QStringLiteral("-journal").size())))
                << "left without its file: " << name.toStdString();
            EXPECT_TRUE(bytesOf(path) == damaged.companions["-journal"]) << name.toStdString();
            journalKept = true;
        }
        EXPECT_TRUE(journalKept) << names.join(", ").toStdString();
        const QVector<tv::BackupEntry> listed = tv::listBackups(database);
        ASSERT_EQ(listed.size(), 1);
        EXPECT_EQ(tv::backupCheckFault(listed[0].path), QString());
        // Nothing of the killed start beside a name with no file; the mark of a check owed that a
        // start which kept the file aside leaves goes with the start after it.
        if (!QFileInfo::exists(database)) {
            EXPECT_FALSE(bytesOf(database + ".lock").contains(victimNamed)) << "the killed start's lock file stays";
            restart();
            EXPECT_EQ(tv::startUp(program), tv::StartupResult::DatabaseMissing);
            closeSharedConnection();
            EXPECT_FALSE(QFileInfo::exists(database + ".lock"));
        }
    }
    // How many kills fell in the middle of a copy depends on the machine's speed, not on a fault.
    std::fprintf(stderr, "note: %d of %d kills fell while a part file was there\n", killedWithAPart, kKills);
}

TEST_F(DamagedRoadTest, ADamagedWorkingFileMetByTheBackupBeforeAChangeEndsTheWorkWhereverBackupsRefusesAndASoundOneIsAsked)
{
    // The fault: a cut tail or a bad header, which SQLite refuses to copy, asked "Go on without a
    // backup?" as a copy that could not be written; and where Backups could take no copy, no check
    // was made: Yes went on, and the next start opened the damaged file without a word.
    enum class Damaged { Not, TailCut, HeaderSpoiled, PagesZeroed };
    struct Case {
        const char* name;
        Damaged damage;
        std::optional<Refusal> refusal;
    };
    const Case cases[] = {
        {"a cut tail", Damaged::TailCut, std::nullopt},
        {"a bad header", Damaged::HeaderSpoiled, std::nullopt},
        {"pages zeroed, Backups read-only", Damaged::PagesZeroed, Refusal::ReadOnlyFolder},
        {"pages zeroed, Backups a read-only mount", Damaged::PagesZeroed, Refusal::ReadOnlyMount},
        {"pages zeroed, Backups full", Damaged::PagesZeroed, Refusal::FullDisk},
        {"a cut tail, Backups full", Damaged::TailCut, Refusal::FullDisk},
        {"sound, Backups read-only", Damaged::Not, Refusal::ReadOnlyFolder},
        {"sound, Backups full", Damaged::Not, Refusal::FullDisk},
    };
    struct Road {
        const char* name;
        std::function<bool()> take;
    };
    const Road roads[] = {
        {"at Exit", [] { return tv::backupAtFirstExitOfDay(); }},
        {"before an import",
         [] { return tv::backupBeforeChange("before certified import county.tvx", nullptr); }},
    };
    for (const Case& c : cases) {
        for (const Road& road : roads) {
            SCOPED_TRACE(std::string(c.name) + ", " + road.name);
            reset();
            tv::createDatabase(database);
            const StillPages pages = addRowsBetweenStillOnes(database, "the file's own");
            prompts->asked.clear();
            ASSERT_EQ(tv::startUp(program), tv::StartupResult::Ready) << prompts->asked.value(0).text.toStdString();
            int ends = 0;
            tv::endWorkWhenDamaged([&ends] { ++ends; });
            const auto stop = qScopeGuard([] {
                tv::endWorkWhenDamaged({});
                tv::forgetDamageEnding();
                closeSharedConnection();
            });
            switch (c.damage) {
            case Damaged::Not:
                break;
            case Damaged::TailCut:
                damageFile(database, Damage::CutAtPageBoundary, pages);
                break;
            case Damaged::HeaderSpoiled:
                damageFile(database, Damage::FirstPage, pages);
                break;
            case Damaged::PagesZeroed:
                damageFile(database, Damage::PagesZeroed, pages);
                break;
            }
            if (c.refusal && !refuse(*c.refusal)) {
                std::fprintf(stderr, "note: %s cannot be made here; not tried\n", nameOf(*c.refusal));
                continue;
            }
            prompts->asked.clear();
            prompts->answer = [](const tv::PromptRequest&) { return tv::PromptButton::No; };
            const bool wentOn = road.take();
            QCoreApplication::processEvents();
            prompts->answer = {};
            EXPECT_FALSE(wentOn);
            ASSERT_EQ(prompts->asked.size(), 1);
            const QString told = prompts->asked[0].text;
            if (c.damage == Damaged::Not) {
                EXPECT_TRUE(told.startsWith("No backup of the database file\n" + QDir::toNativeSeparators(database)))
                    << told.toStdString();
                EXPECT_TRUE(told.endsWith("\nGo on without a backup?")) << told.toStdString();
                EXPECT_EQ(ends, 0);
                EXPECT_FALSE(tv::endingForDamage());
            } else {
                EXPECT_TRUE(told.startsWith("The database file\n" + QDir::toNativeSeparators(database)
                                            + "\nis damaged (the database says: "))
                    << told.toStdString();
                EXPECT_FALSE(told.contains("Go on without a backup?")) << told.toStdString();
                EXPECT_EQ(ends, 1);
                EXPECT_EQ(tv::exitStatusAfterWork(0), tv::kEndedForDamageStatus);
                // The next start checks the whole file.
                const std::shared_ptr<tv::DatabaseLock> claim = tv::DatabaseLock::heldHere(database);
                ASSERT_TRUE(claim);
                EXPECT_TRUE(claim->uncheckedSinceUncleanEnd());
            }
            EXPECT_TRUE(tv::listBackups(database).isEmpty());
        }
    }
}

} // namespace
