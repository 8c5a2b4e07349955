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
    bool damaged = false;  // none was made because the database's own copy failed its check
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
// The newest backup that passes the backup check (backupCheckFault), if any.
std::optional<BackupEntry> newestGoodBackup(const QString& databaseFile);
// The damaged files kept aside in place of the database, newest first: in its Backups folder, and
// beside it in its own folder, where Backups could not take them.
QVector<BackupEntry> listDamagedFiles(const QString& databaseFile);
// Removes the part files that backups of the database, and copies into it, left when the copy
// that made them was killed: only while this process holds the database's claim, which every
// maker of one holds until it is done, so none is under way. Of a damaged file whose keeping aside
// was killed before the file itself went, the companions kept without it go too where they are
// copies (the database still has its own) or where the database is `sound` (opened and checked);
// the others the next keeping aside finishes. Answers how many were removed.
int removeLeftPartFiles(const QString& databaseFile, bool sound = false);
// The copy Make permanent keeps of the working file beside it before the chosen file takes its
// place: its name cut at its extension, followed by "OLD" ("REZARAOLD.db" for "REZARA.db").
QString permanentBackupOf(const QString& workingFile);
// Removes what a Make permanent killed while it copied the working file to its permanent backup
// left: the part files of that copy (under the working file's claim where the backup is not there
// yet: only the working file's holder makes it), and where it is there, what
// removeLeftClaimAndCopies removes. Only while this process holds the working file's claim.
// Answers how many part files were removed.
int removeLeftPermanentCopies(const QString& workingFile);
// Of a file beside the database that the program claims or copies into (its permanent backup, a
// reconciliation or forecasting file) whose lock file a killed copy left: takes its claim where no
// running copy holds it (nobody is asked), removes the part files of copies into it, and lets it
// go. Its lock file goes with it once the file passes the check owed after an unclean end, as the
// database's own does; else it stays, so the file's next opening checks it. Of such a file not
// there yet, removes the part files whose own claims copies that are gone left (removeLeftCopies).
// Answers how many part files were removed.
int removeLeftClaimAndCopies(const QString& file);
// Which of the backups (newest first) keeping removes on `today`.
QVector<BackupEntry> backupsToRemove(const QVector<BackupEntry>& newestFirst, const BackupKeeping& keeping,
                                     const QDate& today);

// Copies the database file (backupDatabaseInto) into its Backups folder under a part name, runs
// the backup check on the copy and only then gives it its name, the file on the disk
// before it is named and the name on the disk before it counts as made; then removes what
// keeping lets go. Made under the file's claim (taken for the copy when this program does not
// hold it already). Never inside a write transaction of the program's connection: that is a
// fault of the caller and throws std::logic_error. Keeping leaves `spared` (the backup a restore
// is about to copy) this time.
BackupResult makeBackup(const QString& databaseFile, const QString& what, const QString& spared = {});

// The backup before a bulk change of the program's database (`databaseFile`, the shared
// connection's when empty). When none can be made the user is told why and chooses whether to
// go on without one (default No). Answers whether to go on; `logLine` receives the operation
// log's line naming the backup, or saying there is none.
bool backupBeforeChange(const QString& what, QString* logLine, const QString& databaseFile = {});

// At the first Exit of each day: a backup "before exit" of the shared connection's database,
// unless one was made today. Answers whether to go on ending (asked as any backup that fails);
// without `mayAsk` (nobody is there to answer) a backup that fails is left and the end goes on.
bool backupAtFirstExitOfDay(bool mayAsk = true);

// The line of an operation log for a backup made, or not made, before the change.
QString backupLogLine(const BackupResult& result);

struct RestoreResult {
    bool restored = false;
    QString refusal;    // why the backup was not restored; empty when the user chose not to go on
    QString warning;    // of a backup restored: that its place is not confirmed on the disk
    QString keptAside;  // where the damaged file replaced is kept, when one was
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
// the copy. A restore offered at the start is not offered while this holds.
QString restoreObstacle(const QString& backupFile, const QString& databaseFile);

// Replaces `databaseFile` by the backup in one step, under the file's claim and whole, with
// the old file's access (copyDatabaseFile). Refused while another copy of the program
// holds the file (naming it) or when the backup fails its check. A good current file first becomes
// a backup itself (asked about as any backup that fails for another reason than the file's own
// damage); a damaged one, or one whose copy fails its check, is kept aside, with no question;
// `release` then closes every connection of this program to the file.
RestoreResult restoreBackup(const QString& backupFile, const QString& databaseFile,
                            const std::function<void()>& release = {}, CurrentFile current = CurrentFile::Backup);

// A damaged database kept aside in its Backups folder.
struct KeptDamaged {
    QString path;           // "<folder>/Backups/REZARA damaged 2026-12-28 10-52.db", when kept
    QStringList companions; // its journal, write-ahead log and shared-memory files kept beside it
    QString besideBecause;  // why Backups could not take them, where they are kept in the file's own folder
    QString fault;          // why they could not be kept aside at all
};

// Keeps the damaged database file aside in its Backups folder as "<name> damaged <time>.db", with
// its journal, write-ahead log and shared-memory files, under the file's claim, so a good copy put
// in its place takes nothing of them (keepDamagedFileAside); where Backups cannot take them
// (read-only, full, gone), by renames under that name in the file's own folder. What a keeping
// aside killed before left is finished or removed first (removeLeftPartFiles). Refused while
// another copy of the program holds the file.
KeptDamaged keepDamagedAside(const QString& databaseFile);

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
