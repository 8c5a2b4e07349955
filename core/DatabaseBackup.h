#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace tv {

// Checked copies of a database file, kept in a "Backups" folder beside it, so that every bulk
// change can be undone. A backup is named by its file's own name, the date and time it was made
// and what came after it: "REZARA 2026-12-28 10-42 before certified import <file>.db". Only files
// named so are listed, kept or removed, besides the damaged files kept aside there ("REZARA
// damaged 2026-12-28 10-42.db", never listed; beside the database where Backups cannot take them)
// and the part files of backups that were never finished: nothing else in the folder is touched.
struct BackupEntry {
    QString path;
    QDateTime made;  // local time, to the minute, as the name says
    QString what;    // "before certified import <file>", "before exit"
    qint64 size = 0;
    int ordinal = 1;  // a second backup of the same name in the same minute is " (2)"
    QDateTime written;  // when the file was written, to order backups of one minute
    // What the backup came before, as a list shows it: "certified import <file>".
    QString cameBefore() const;
};

// How many backups are kept: the newest `kept`, and the first of each day for `days` days.
// Settings "BackupsKept" (20) and "BackupDays" (30) of the program's settings store.
struct BackupKeeping {
    int kept = 20;
    int days = 30;
    static BackupKeeping fromSettings();
};

struct BackupResult {
    bool made = false;
    QString path;    // the checked backup, when made
    QString reason;  // why none was made
    // None was made because the database itself is damaged: its copy's content failed its check,
    // SQLite refused to read it as damaged, or where no copy could be made or read back, its own
    // check found it so. A copy that could not be made or read for any other cause is no verdict.
    bool damaged = false;
    QString finding;  // what was found
};

// <database's folder>/Backups
QString backupFolderOf(const QString& databaseFile);
// The database's backups, newest first: those of its Backups folder, and for the working database
// reached by a link, those an earlier version kept in the Backups folder beside the link, named by
// it. Both are offered, restored and kept by the same rules.
QVector<BackupEntry> listBackups(const QString& databaseFile);
// The Backups folders that hold the database's backups: its own, then the one beside the link
// where that one is there.
QStringList backupFoldersOf(const QString& databaseFile);
// The newest backup that passes the backup check (backupCheckFault), which counts every index
// against its table, if any: the one offered in the database's place. A restore checks so too.
std::optional<BackupEntry> newestGoodBackup(const QString& databaseFile);
// The copy Make permanent keeps of the working file beside it before the chosen file takes its
// place: its name cut at its extension, followed by "OLD" ("REZARAOLD.db" for "REZARA.db").
QString permanentBackupOf(const QString& workingFile);
// Which of the backups (newest first) keeping removes on `today`.
QVector<BackupEntry> backupsToRemove(const QVector<BackupEntry>& newestFirst, const BackupKeeping& keeping,
                                     const QDate& today);

// Copies the database file (backupDatabaseInto) into its Backups folder under a part name, runs
// the backup check on the copy and only then gives it its name, the file on the disk
// before it is named and the name on the disk before it counts as made; then removes what
// keeping lets go. Where no copy can be made or read back, the file itself is checked whole
// (backupCheck) before the caller goes on, so that a damaged one is told as damaged. Made under the file's claim (taken for the copy when this program does not
// hold it already). Never inside a write transaction of the program's connection: that is a
// fault of the caller and throws std::logic_error. Keeping leaves `spared` (the backup a restore
// is about to copy) this time.
BackupResult makeBackup(const QString& databaseFile, const QString& what, const QString& spared = {});

// The backup before a bulk change of the program's database (`databaseFile`, the shared
// connection's when empty). When none can be made the user is told why and chooses whether to
// go on without one (default No), naming the copy and the cause, except where the file itself was
// found damaged (makeBackup's `damaged`): that is a verdict of damage, and on the file the work
// is on it ends the work as every such verdict does
// (endWorkForDamageFound), nothing asked and nothing written. Answers whether to go on;
// `logLine` receives the operation log's line naming the backup, or saying there is none.
bool backupBeforeChange(const QString& what, QString* logLine, const QString& databaseFile = {});
// The backup before `databaseFile`, a file the work is not on (a forecasting year's), is replaced
// whole by another: as backupBeforeChange, except that a file found damaged is kept
// aside by a rename (keepDamagedAside), never copied, with no question, and `logLine` names where
// it is kept. Where it cannot leave its name the user is told so, with `kind` ("forecasting
// database") naming it, and the answer is not to go on.
bool backupBeforeReplacing(const QString& what, QString* logLine, const QString& databaseFile, const QString& kind);

// At the first Exit of each day: a backup "before exit" of the shared connection's database,
// unless one was made today. Answers whether to go on ending (asked as any backup that fails; a
// verdict of damage ends the work from the event loop instead); without `mayAsk` (nobody is there
// to answer) a backup that fails is left and the end goes on, a verdict of damage marking it as
// such.
bool backupAtFirstExitOfDay(bool mayAsk = true);

// The line of an operation log for a backup made, or not made, before the change.
QString backupLogLine(const BackupResult& result);

struct RestoreResult {
    bool restored = false;
    QString refusal;    // why the backup was not restored; empty when the user chose not to go on
    bool backupDamaged = false;  // refused because the backup failed its check: another may be chosen
    QString warning;    // of a backup restored: that its place is not confirmed on the disk
    QString keptAside;  // where the damaged file replaced is kept, when one was
    QString keptAsBackup;  // the backup the good file replaced became ("before restore"), when one was made
    QString keptBesideBecause;  // why Backups could not take it, where it is kept in its own folder
};

// What becomes of the file a restore replaces.
enum class CurrentFile {
    Backup,   // it is good: it becomes a backup itself ("before restore")
    Damaged,  // it failed its opening check: kept aside in Backups as "<name> damaged <time>.db", or
              // where Backups cannot take it, under that name in its own folder
};

// What keeps the backup from taking the place of `databaseFile` now, in a user's words, with the
// way on; empty when nothing does: the database's folder read-only, or its disk without room for
// the copy (a share that reads 0 free, as one that cannot tell does, is offered it). A restore
// offered at the start is not offered while this holds.
QString restoreObstacle(const QString& backupFile, const QString& databaseFile);

// Replaces `databaseFile` by the backup in one step, under the file's claim and whole, with
// the old file's access (copyDatabaseFile). Refused while another copy of the program
// holds the file (naming it) or when the backup fails its check. A good current file first becomes
// a backup itself (asked about as any backup that fails for another reason than the file's own
// damage); a damaged one, or one whose copy fails its check, is kept aside, with no question;
// `release` then closes every connection of this program to the file. `goOn`, where given, is the
// user's question whether to replace the file, asked once the backup has passed its check and
// before anything is written: false restores nothing and refuses nothing.
RestoreResult restoreBackup(const QString& backupFile, const QString& databaseFile,
                            const std::function<void()>& release = {}, CurrentFile current = CurrentFile::Backup,
                            const std::function<bool()>& goOn = {});

// When a backup was made, as its lists show it: "hh:mm:ss" where its file was written within the
// minute its name gives, else "hh:mm".
QString backupClockText(const BackupEntry& entry);
// "MM/dd/yyyy " and that time.
QString backupTimeText(const BackupEntry& entry);

// Tests set the time backups are named by; an empty function gives the clock back.
void setBackupClock(std::function<QDateTime()> clock);

// Tells the messages of the data layer about a file found empty under the program which backup
// brings it back.
void installBackupHint();

} // namespace tv
