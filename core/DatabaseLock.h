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
    QString machine;
    qint64 process = 0;
    QDateTime since;  // UTC
    // A copy on another machine: from here nobody can tell whether it still runs.
    bool elsewhere() const;
    bool operator==(const DatabaseHolder&) const = default;
};

// One running copy of the program per database file, whoever runs it and by whatever path, link
// or mode it reaches the file. On a local disk the claim is the kernel's lock on the database file
// itself, so every spelling of one file (relative, symbolic or hard link, "..") meets the same
// claim; the operating system lets go of it when the process ends however it ends, so a crashed
// holder is known as gone and its claim is taken in that one step, never by removing and making a
// file. On a network file system such a lock is lost to the other machines, or made a mandatory
// lock that would refuse SQLite's own reads and writes: there the claim is the lock file beside
// the fully resolved file, made only where none is, and a holder named in it that no longer runs
// on this machine is known as gone.
//
// A descriptor of a database file, once opened, is never closed while the program runs: closing
// any descriptor of the file would drop SQLite's own locks on it. Each check of a file reuses the
// claim's descriptor, or the one an earlier check opened.
//
// The holder (user, machine, process, start time) is written into a lock file beside the fully
// resolved file ("<file>.lock") and into an extended attribute of the file, where a copy that
// comes by a hard link or another mount finds it: a copy on another machine is named by either.
// Within one process the lock of a file is shared.
//
// The lock file is also the mark of a run that did not end normally: a copy that ends normally
// removes it, one that crashed or was killed leaves it behind. The next copy that takes over such
// a file is told so (uncheckedSinceUncleanEnd), checks the whole database, and says so
// (markChecked); until then the file is left behind again whenever the lock ends, so a check that
// refused the database, or never finished, is run again at the next start.
class DatabaseLock {
public:
    ~DatabaseLock();
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;

    // Takes the lock of the database file, or shares the one this process already holds. When
    // another running copy holds it, or a copy on another machine is named in its lock file,
    // answers nothing and fills `holder`; such a lock of another machine is taken over only when
    // `takeOver` names that very holder. When the lock cannot be taken for another reason (no
    // file, no rights, a full disk), answers nothing, leaves `holder` empty and says why in
    // `failure`.
    static std::shared_ptr<DatabaseLock> acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder,
                                                 QString* failure = nullptr,
                                                 const std::optional<DatabaseHolder>& takeOver = std::nullopt);
    // The holder of the file's lock when another running copy (not this process) holds it, or a
    // copy on another machine is named in its lock file or in the file's attribute.
    static std::optional<DatabaseHolder> heldByAnother(const QString& databaseFile);

    // How a file is claimed: the kernel's lock on the file, or the lock file alone.
    enum class Claim { FileLock, LockFile };
    // The lock file on a network file system (NFS, SMB/CIFS, AFS, Coda, Ceph, 9P, Lustre), the
    // lock on the file everywhere else.
    static Claim claimFor(const QString& databaseFile);
    // Whether a kind of file system, as statfs names it, is one of those network file systems.
    static bool isNetworkFileSystem(qint64 kind);
    // Tells the claim the kind of file system a path lies on in place of statfs (for tests); an
    // empty function lets statfs tell again.
    static void setFileSystemKindProbe(std::function<std::optional<qint64>(const QString& path)> probe);
    Claim claim() const { return m_claim; }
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

private:
    DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked, Claim claim = Claim::FileLock);

    QString m_databaseFile;
    QString m_key;
    int m_handle = -1;       // the database file's descriptor holding the claim, where there are descriptors
    int m_replacement = -1;  // the claimed replacement's, until the rename is done
    std::unique_ptr<QLockFile> m_file;  // elsewhere, the platform's lock file
    bool m_unchecked = false;
    Claim m_claim = Claim::FileLock;
};

// "The database <path> is in use by <user> on <machine> since <time>."
QString databaseInUseText(const QString& databaseFile, const DatabaseHolder& holder);

} // namespace tv
