#pragma once

// What the tests of the damaged road share: damaged files as killed writers leave them, the ways
// a place refuses to be written, and a fixture that makes them so and gives them back.
#include "DamagedFiles.h"
#include "ProgramFolder.h"

#include "core/DamagedKeeping.h"
#include "core/DatabaseBackup.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseStructure.h"
#include "core/clsMyAdoUtils.h"
#include "core/modMain.h"
#include "support/SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <unistd.h>

namespace faulttest {

inline QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Fills the disk that holds `folder`, leaving `room` bytes free.
inline bool fillDisk(const QString& folder, qint64 room = 0)
{
    QFile filler(QDir(folder).filePath("filler"));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(64 * 1024, 'x');
    while (filler.write(block) > 0) {
    }
    filler.close();
    return QFile::resize(filler.fileName(), std::max<qint64>(0, filler.size() - room));
}

// How the Backups folder refuses to take files.
enum class Refusal { ReadOnlyFolder, ReadOnlyMount, FullDisk, Gone };
inline const Refusal kRefusals[] = {Refusal::ReadOnlyFolder, Refusal::ReadOnlyMount, Refusal::FullDisk, Refusal::Gone};

inline const char* nameOf(Refusal refusal)
{
    switch (refusal) {
    case Refusal::ReadOnlyFolder: return "a read-only Backups folder";
    case Refusal::ReadOnlyMount: return "Backups a read-only mount";
    case Refusal::FullDisk: return "Backups a full disk of its own";
    case Refusal::Gone: return "Backups a link to a folder that is gone";
    }
    return "";
}

// A damaged database as a killed writer leaves it: its bytes, and those of the journal or log
// beside it, by their endings.
struct DamagedFile {
    QByteArray bytes;
    QMap<QString, QByteArray> companions;
};

struct Leaving {
    const char* name;
    void (*leave)(const QString& database);
    const char* companion;
};

inline const Leaving kLeavings[] = {
    {"a hot journal", killWriterMidChange, "-journal"},
    {"a write-ahead log", leaveWriteAheadLogOfKilledWriter, "-wal"},
};

inline DamagedFile makeDamaged(const QString& path, const Leaving& leaving, Damage damage = Damage::FirstPage)
{
    tv::createDatabase(path);
    const StillPages pages = addRowsBetweenStillOnes(path, "the damaged file's");
    leaving.leave(path);
    damageFile(path, damage, pages);
    DamagedFile made{bytesOf(path), {}};
    for (const char* ending : {"-journal", "-wal", "-shm"})
        if (QFileInfo::exists(path + ending))
            made.companions.insert(ending, bytesOf(path + ending));
    return made;
}

inline void putInPlace(const QString& database, const DamagedFile& damaged)
{
    writeFile(database, damaged.bytes);
    for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it)
        writeFile(database + it.key(), it.value());
}

// Nothing of SQLite's is left under the database's own name.
inline void expectNoCompanionsOf(const QString& database)
{
    for (const char* ending : {"-journal", "-wal", "-shm"})
        EXPECT_FALSE(QFileInfo::exists(database + ending)) << ending;
}

class DamagedRoadTest : public BackupClockTest {
protected:
    void TearDown() override
    {
        giveBack();
        BackupClockTest::TearDown();
    }

    // Makes the Backups folder refuse so, once `before` has put there what it must hold; false
    // where this machine cannot.
    bool refuse(Refusal refusal, const std::function<void()>& before = [] {})
    {
        const QString folder = backups();
        const bool root = ::geteuid() == 0;
        switch (refusal) {
        case Refusal::ReadOnlyFolder:
            before();
            // The superuser writes into a folder whatever its mode says; the immutable flag stops it too.
            return root ? setImmutable(folder, true) : QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        case Refusal::ReadOnlyMount:
            before();
            return root && runToEnd("mount", {"--bind", folder, folder})
                   && runToEnd("mount", {"-o", "remount,bind,ro", folder});
        case Refusal::FullDisk:
            if (!root)
                return false;
            disk = std::make_unique<tvtest::SmallDisk>(folder, 8 << 20);
            if (!disk->mounted())
                return false;
            before();
            return fillDisk(folder);
        case Refusal::Gone:
            before();
            return QDir(folder).removeRecursively() && QFile::link(QDir(dir.path()).filePath("gone"), folder);
        }
        return false;
    }

    // The Backups folder as it was: writable, on the disk it was made on; the database's folder
    // too.
    void giveBack()
    {
        disk.reset();
        if (dataDisk) {
            dataDisk.reset();
            QDir().mkpath(backups());
        }
        if (::geteuid() == 0)
            runToEnd("umount", {data()});
        if (QFileInfo(backups()).isSymLink()) {
            QFile::remove(backups());
            QDir().mkpath(backups());
        }
        if (::geteuid() == 0) {
            setImmutable(data(), false);
            setImmutable(database, false);
            setImmutable(backups(), false);
            runToEnd("umount", {backups()});
        }
        QFile::setPermissions(backups(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QFileInfo::exists(database))
            QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Makes the database's folder, or the file alone, read-only as the superuser finds it too (the
    // immutable flag, which also keeps a file from being renamed), or writable again.
    static bool makeReadOnly(const QString& path, bool on)
    {
        if (::geteuid() == 0)
            return setImmutable(path, on);
        const QFile::Permissions owner = QFileInfo(path).isDir() ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner;
        return QFile::setPermissions(path, on ? owner : owner | QFile::WriteOwner);
    }

    // How the database's place is made read-only: the folder or the file alone, by its mode where
    // that binds the user, by the immutable flag (which binds the superuser too), as a read-only
    // bind mount, or as a file system remounted read-only.
    enum class Place { FolderByMode, FolderImmutable, FolderBoundReadOnly, FolderRemountedReadOnly, FileByMode, FileImmutable };
    struct PlaceKind {
        const char* name;
        Place place;
        bool folder;
    };
    static constexpr PlaceKind kPlaces[] = {
        {"the folder read-only by its mode", Place::FolderByMode, true},
        {"the folder immutable", Place::FolderImmutable, true},
        {"the folder a read-only bind mount", Place::FolderBoundReadOnly, true},
        {"the folder on a file system remounted read-only", Place::FolderRemountedReadOnly, true},
        {"the file 0444", Place::FileByMode, false},
        {"the file immutable", Place::FileImmutable, false},
    };

    // Readies the place before the files are put there; false where this machine cannot make it
    // read-only so (a mode does not bind the superuser; only the superuser mounts and sets flags).
    bool preparePlace(Place place)
    {
        const bool root = ::geteuid() == 0;
        switch (place) {
        case Place::FolderByMode:
        case Place::FileByMode:
            return !root;
        case Place::FolderRemountedReadOnly:
            if (!root)
                return false;
            dataDisk = std::make_unique<tvtest::SmallDisk>(data(), 64 << 20);
            return dataDisk->mounted() && QDir().mkpath(backups());
        default:
            return root;
        }
    }

    // Makes the place read-only, or writable again (a file the start moved aside is nothing to make
    // writable).
    bool lockPlace(Place place, bool on)
    {
        if (!on && (place == Place::FileByMode || place == Place::FileImmutable) && !QFileInfo::exists(database))
            return true;
        switch (place) {
        case Place::FolderByMode:
            return QFile::setPermissions(data(), on ? QFile::ReadOwner | QFile::ExeOwner
                                                    : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        case Place::FolderImmutable:
            return setImmutable(data(), on);
        case Place::FolderBoundReadOnly:
            if (!on)
                return runToEnd("umount", {data()});
            return runToEnd("mount", {"--bind", data(), data()}) && runToEnd("mount", {"-o", "remount,bind,ro", data()});
        case Place::FolderRemountedReadOnly:
            return runToEnd("mount", {"-o", on ? "remount,ro" : "remount,rw", data()});
        case Place::FileByMode:
            return QFile::setPermissions(database, on ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
        case Place::FileImmutable:
            return setImmutable(database, on);
        }
        return false;
    }

    std::unique_ptr<tvtest::SmallDisk> dataDisk;

    // The folder read-only as this machine's user finds it.
    static Place readOnlyFolder() { return ::geteuid() == 0 ? Place::FolderImmutable : Place::FolderByMode; }

    // The good copy from another machine the user puts in the damaged file's place.
    struct GoodCopy {
        QByteArray bytes;
        QString dump;
    };
    GoodCopy goodCopy() const
    {
        const QString good = QDir(dir.path()).filePath("from another machine.db");
        if (!QFileInfo::exists(good)) {
            tv::createDatabase(good);
            addRows(good, "the good copy");
        }
        return {bytesOf(good), dumpOf(good)};
    }

    QString backups() const { return tv::backupFolderOf(database); }
    QString data() const { return QFileInfo(database).absolutePath(); }

    std::unique_ptr<tvtest::SmallDisk> disk;

    // Empties the Backups folder and gives it back, and removes what the last case kept aside
    // beside the database.
    void reset()
    {
        closeSharedConnection();
        giveBack();
        QDir(backups()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(backups()));
        for (const QString& name : QDir(data()).entryList({"REZARA*"}, QDir::Files | QDir::Hidden))
            QFile::remove(QDir(data()).filePath(name));
        clock = kMade;
    }

    // Every file of the set kept as `kept` that the user did not remove is there, as `damaged` was.
    void expectKeptUnlessRemoved(const QString& kept, const DamagedFile& damaged, bool fileRemoved, bool companionsRemoved)
    {
        if (!fileRemoved) {
            EXPECT_TRUE(bytesOf(kept) == damaged.bytes) << kept.toStdString();
        }
        if (companionsRemoved)
            return;
        for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it)
            EXPECT_TRUE(bytesOf(kept + it.key()) == it.value()) << (kept + it.key()).toStdString();
    }

    // The set kept as `kept` is whole, as `damaged` was, or wholly gone.
    void expectWholeOrAbsent(const QString& kept, const DamagedFile& damaged)
    {
        if (!QFileInfo::exists(kept)) {
            for (const char* ending : {"-journal", "-wal", "-shm"})
                EXPECT_FALSE(QFileInfo::exists(kept + ending)) << "left without its file: " << ending;
            return;
        }
        EXPECT_TRUE(bytesOf(kept) == damaged.bytes) << kept.toStdString();
        for (auto it = damaged.companions.begin(); it != damaged.companions.end(); ++it)
            EXPECT_TRUE(bytesOf(kept + it.key()) == it.value()) << it.key().toStdString();
    }
};

// The files of a message's lines that are kept under a kept set's name (a damaged file's, a sound
// file's unfinished change, or those of a file that could not be checked).
inline QStringList keptNamed(const QString& text)
{
    QStringList out;
    for (const QString& path : pathsNamed(text))
        for (const char* kind : {" damaged ", " unfinished change ", " unchecked "})
            if (QFileInfo(path).fileName().contains(kind))
                out << path;
    return out;
}

inline QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace faulttest
