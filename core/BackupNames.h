#pragma once

// What the backups, the keeping aside of damaged files and the start's clean-up share: the names
// and places of the files they keep beside a database. For those three alone.

#include "core/DatabaseBackup.h"
#include "core/DatabaseFiles.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <optional>

namespace tv {

class DatabaseLock;

namespace backupnames {

inline const QString kFolder = QStringLiteral("Backups");
inline const QString kPartSuffix = QStringLiteral(".part");
inline const QString kDamaged = QStringLiteral("damaged");
// What a sound file's journal or write-ahead log is kept aside as, where another file took its name.
inline const QString kUnfinishedChange = QStringLiteral("unfinished change");
// What the files beside a file whose soundness could not be checked are kept aside as: neither
// damaged nor sound is known of them.
inline const QString kUnchecked = QStringLiteral("unchecked");
// SQLite's files beside a database file, which belong to it.
inline constexpr const char* kCompanions[] = {"-journal", "-wal", "-shm"};

// Now, or the time tests set (setBackupClock).
QDateTime now();

// The name a database's backups are named by: its resolved file's, so every name of one file has
// the same backups.
QString baseNameOf(const QString& databaseFile);

// The claim this process holds on the file, or one taken now; without one, `refusal` says why.
std::shared_ptr<DatabaseLock> claimOf(const QString& databaseFile, QString& refusal);

// A Backups folder and the name the backups there begin with.
struct Place {
    QString folder;
    QString base;
};

// Where the backups of a database file lie: the Backups folder beside its resolved file, named by
// it; and for the run's working database reached by a link, also the one beside the link, named
// by the link, where an earlier version kept them.
QVector<Place> placesOf(const QString& databaseFile);

// "REZARA 2026-12-28 10-42 before exit.db", with the time, what came after and the ordinal captured.
QRegularExpression namePattern(const QString& base);
// A damaged file kept aside: "REZARA damaged 2026-12-28 10-42.db", never listed as a backup.
QRegularExpression damagedPattern(const QString& base);
// A kept set of any kind, a damaged file's, a sound file's unfinished change ("REZARA unfinished
// change 2026-12-28 10-42.db", its companions beside that name) or the files of one that could not
// be checked ("REZARA unchecked 2026-12-28 10-42.db"), with the kind, the time and the ordinal
// captured: what the keeping rule counts and the start's clean-up knows.
QRegularExpression keptPattern(const QString& base);

// Where damaged files kept aside lie: the Backups folder beside the resolved file, and the file's
// own folder, where they are kept when Backups cannot take them.
QVector<Place> damagedPlacesOf(const QString& databaseFile);

// The files of the places whose names `pattern` (given the place's base name) matches, with the
// captures of the time, of what came after and of the ordinal; newest first.
QVector<BackupEntry> entriesNamed(const QVector<Place>& places, QRegularExpression (*pattern)(const QString& base),
                                  int madeAt, int whatAt);

// The entry the name of `path` stands for where `named` matches it (the captures of the time, of
// what came after and of the ordinal), its size and time read from `file`.
std::optional<BackupEntry> entryOf(const QRegularExpression& named, const QString& path, const QFileInfo& file,
                                   int madeAt, int whatAt);
// Newest first: by the time the names give, then by when the files were written, then by ordinal.
void sortNewestFirst(QVector<BackupEntry>& entries);

// The ending of SQLite's file beside a database that `name` carries ("-journal"), or empty.
QString companionEnding(const QString& name);

// Why the Backups folder cannot hold a backup; empty once it is there (made now where it is not).
QString backupFolderFault(const QString& folderPath);

// A name a damaged file is kept aside under, and what lies there under it.
struct KeptSet {
    QString path;            // "<folder>/REZARA damaged 2026-12-28 10-42.db"
    QString kind;            // kDamaged, kUnfinishedChange or kUnchecked
    bool file = false;       // the damaged file itself
    QStringList companions;  // the endings of its journal, write-ahead log and shared-memory files there
};

// The names damaged files of the database are kept under, in every place they lie, each folder
// read from `listed` where it holds it.
QVector<KeptSet> keptSetsOf(const QString& databaseFile, const FolderListings* listed = nullptr);

// The name a damaged database is kept aside by (or, with `kind` kUnfinishedChange, a sound one's
// unfinished change): that of a keeping aside of that kind left unfinished, which this one
// finishes; else a free one in its Backups folder, made there. Empty, with `fault` told, when the
// folder cannot hold it.
QString damagedNameFor(const QString& databaseFile, QString* fault, const QString& kind = kDamaged);
// The name it is kept aside by beside itself, in its own folder, where Backups cannot take it.
QString besideNameFor(const QString& databaseFile, const QString& kind = kDamaged);

} // namespace backupnames

} // namespace tv
