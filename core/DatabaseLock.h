#pragma once

#include <QDateTime>
#include <QString>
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
};

// One running copy of the program per database file, whoever runs it. The copy that opens a
// database holds a lock file beside it ("<file>.lock") naming user, machine, process and start
// time, created atomically and kept locked while the copy runs. The operating system lets go of
// that lock when the process ends however it ends, so a lock file left by a crash is known as
// stale and taken over. Within one process the lock of a file is shared.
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
    // another running copy holds it, answers nothing and fills `holder`; when no lock file can
    // be made there (no folder, no rights), answers nothing and leaves `holder` empty.
    static std::shared_ptr<DatabaseLock> acquire(const QString& databaseFile, std::optional<DatabaseHolder>* holder);
    // The holder of the file's lock when another running copy (not this process) holds it.
    static std::optional<DatabaseHolder> heldByAnother(const QString& databaseFile);
    static QString lockFileOf(const QString& databaseFile);

    QString databaseFile() const { return m_databaseFile; }
    // The copy that held the file before ended without letting go of it, and no check of the
    // whole database has passed since.
    bool uncheckedSinceUncleanEnd() const { return m_unchecked; }
    void markChecked() { m_unchecked = false; }

private:
    DatabaseLock(QString databaseFile, QString key, int handle, bool unchecked);

    QString m_databaseFile;
    QString m_key;
    int m_handle = -1;                 // the locked file's descriptor, where there are descriptors
    std::unique_ptr<QLockFile> m_file;  // elsewhere, the platform's lock file
    bool m_unchecked = false;
};

// "The database <path> is in use by <user> on <machine> since <time>."
QString databaseInUseText(const QString& databaseFile, const DatabaseHolder& holder);

} // namespace tv
