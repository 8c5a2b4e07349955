#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLockFile;

namespace tv {

// Who holds a database file: written into the lock file beside it.
struct DatabaseHolder {
    QString user;
    QString machine;    // its host name
    QString machineId;  // empty in the text of an earlier version
    QString boot;       // the machine's boot the process ran in
    qint64 process = 0;
    qint64 started = 0;  // when that process started, in clock ticks after the boot; 0 when not told
    // The PID namespace its process number counts in ("pid:[4026531836]"); empty in the text of an
    // earlier version.
    QString processSpace;
    QDateTime since;     // UTC
    // The database file it holds, as it saw it: its device ("8:1"; empty in the text of an earlier
    // version) and inode.
    QString device;
    QString file;
    // Of this machine, but whether it still runs cannot be read here.
    bool undecided = false;
    // A gone holder whose take-over waits for this guard file, another copy's.
    QString guard;
    // Known to run on this machine now.
    bool runsHere = false;
    // A lock file that names nobody who can be read (empty, or not written whole by a copy).
    bool unreadable() const { return machine.isEmpty(); }
    // A copy on another machine, whatever its host name, or in another PID namespace of this one
    // (a container, a sandbox): from here nobody can tell whether it still runs.
    bool elsewhere() const;
    // Of this machine, but in another PID namespace, where its process number names another process.
    bool inOtherProcessSpace() const;
    // The user is asked whether it still runs: Retry, Ignore to take it over, or Cancel. One known
    // to run, in whatever PID namespace, is never taken over.
    bool askable() const { return !runsHere && (elsewhere() || undecided); }
    // The same claim, however it was judged.
    bool operator==(const DatabaseHolder& other) const
    {
        return user == other.user && machine == other.machine && machineId == other.machineId && boot == other.boot
               && process == other.process && started == other.started && processSpace == other.processSpace
               && since == other.since && device == other.device && file == other.file;
    }
};

// One running copy of the program per database file, whoever runs it and by whatever path, link,
// mount or mode it reaches the file, on every drive (local disk, NFS, SMB/CIFS, FUSE shares).
//
// The claim is the lock file beside the fully resolved file ("<file>.lock"), made whole in one
// step, as readable as the database file and no more: the holder's text (user, machine by host
// name and this program's id of the machine, boot, process, its start and PID namespace, since,
// the file's device and inode as it opened it) is written to a temporary file that is then hard-linked
// to the lock name, which fails where a lock file is, on NFS too. A holder is judged by its boot
// and process only when its machine id is this machine's and its PID namespace this copy's: gone
// when its boot is not this one, no process has its number, or the process with that number is a
// later one; its claim is taken over, by exactly one of any number of copies (a short-lived guard
// made the same way, and the lock file read again under it). A holder on another machine,
// whatever its host name, is never judged gone: the user is asked. Nor is one in another PID
// namespace of this machine, except where every open of the file on this machine meets the lock
// on it (a local disk) and the holder names the very file this copy opened (its device and inode):
// there that lock, free, proves the holder gone, and held, proves it runs, and a holder that runs
// is never taken over. One that came by another mount (a FUSE share such as sshfs, a portal) locks
// another file and is asked about as another machine's is. A lock file naming process 0 was let go, and holds
// nothing on any machine.
//
// Where the file system keeps it (not on NFS or SMB, where it is lost to other machines or made
// mandatory against SQLite's own locks), the lock on the file itself is taken as well: it refuses
// a copy of this machine that comes by a hard link, a bind mount or another name, whose lock
// file lies elsewhere. Nothing of the claim is written into the database file itself, so every
// copy of it is plain data.
//
// The lock file is also the mark of a run that did not end normally: a copy that ends normally
// removes it, one that crashed or was killed leaves it behind. The next copy that takes over such
// a file is told so (uncheckedSinceUncleanEnd), checks the whole database, and says so
// (markChecked); until then the lock file is left behind again, naming process 0, whenever the
// lock ends, so a check that refused the database, or never finished, is run again at the next
// start. A claim taken only to copy a file says it checked (nothing opens such a file to check
// it). Within one process the lock of a file is shared.
class DatabaseLock {
public:
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock of the database file, or shares the one this process already holds. When
    // another copy holds it, answers nothing and fills `holder`; a holder that is asked about
    // (DatabaseHolder::askable) is taken over only when `takeOver` names that very holder. When
    // the lock cannot be taken for another reason (no file, no rights, a full disk, a read-only
    // folder), answers nothing, leaves `holder` empty and says why in `failure`.
    static std::shared_ptr<DatabaseLock> acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder,
                                                 QString* failure = nullptr,
                                                 const std::optional<DatabaseHolder>& takeOver = std::nullopt);
    // The holder of the file's claim when another copy (not this process) holds it.
    static std::optional<DatabaseHolder> heldByAnother(const QString& databaseFile);

    // Whether the lock on the file itself is taken besides the lock file: everywhere but on the
    // network file systems (NFS, SMB/CIFS, AFS, Coda, Ceph, 9P, Lustre).
    static bool keepsFileLock(const QString& databaseFile);
    // Whether every open of the file on this machine meets the lock on it, whatever the mount or
    // PID namespace it comes by, so a free one proves that no copy of this machine holds the file:
    // on local file systems; not on the network ones, nor on FUSE shares (sshfs), where each mount
    // keeps locks of its own.
    static bool fileLockIsMachineWide(const QString& databaseFile);
    // Whether a kind of file system, as statfs names it, is one of those network file systems.
    static bool isNetworkFileSystem(qint64 kind);
    // Tells the claim the kind of file system a path lies on in place of statfs (for tests); an
    // empty function lets statfs tell again.
    static void setFileSystemKindProbe(std::function<std::optional<qint64>(const QString& path)> probe);
    // Makes lock files as on a drive that refuses hard links, and with `renamesRefused` also
    // renames that never replace (for tests).
    static void setHardLinksRefused(bool refused, bool renamesRefused = false);
    bool fileLocked() const { return m_fileLocked; }
    // The lock this process holds on the file, if any.
    static std::shared_ptr<DatabaseLock> heldHere(const QString& databaseFile);
    // "<fully resolved file>.lock".
    static QString lockFileOf(const QString& databaseFile);

    // A file about to take the locked file's place (renamed over it) is claimed first, so the
    // claim never lapses: replacementReady before the rename, replaced after it, with whether the
    // rename was done.
    bool replacementReady(const QString& replacement);
    void replaced(bool done);

    QString databaseFile() const { return m_databaseFile; }
    // The copy that held the file before ended without letting go of it, and no check of the
    // whole database has passed since.
    bool uncheckedSinceUncleanEnd() const { return m_unchecked; }
    void markChecked() { m_unchecked = false; }
    // The file was found damaged while it was held: the lock ends as after an unclean end, so the
    // next start checks the whole file.
    void markUnchecked() { m_unchecked = true; }

private:
    DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked, bool fileLocked);
    void registerSelf(const std::shared_ptr<DatabaseLock>& self);

    QString m_databaseFile;
    QString m_key;
    int m_handle = -1;       // the database file's descriptor, where there are descriptors
    int m_replacement = -1;  // the claimed replacement's, until the rename is done
    std::unique_ptr<QLockFile> m_file;  // elsewhere, the platform's lock file
    bool m_unchecked = false;
    bool m_fileLocked = false;
};

// The name every operation on a database file works on, as the claim names it: the file that
// `path` leads to through every symbolic link (of the folders too), so a link stays a link and
// every name of one file gives one name; where it leads to no file yet, the name the last link
// leads to, or the path itself, cleaned, in its resolved folder.
QString resolvedDatabaseFile(const QString& path);

// "The database <path> is in use by <user> on <machine> since <time>.", or for a holder known to
// run here "... in use by <user>: that program runs on this machine now, as process <n> since
// <time>.", or for a lock file that names nobody "... may be in use by another copy of the program."
QString databaseInUseText(const QString& databaseFile, const DatabaseHolder& holder);

} // namespace tv
