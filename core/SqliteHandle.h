#pragma once

#include <QFile>
#include <QString>
#include <sqlite3.h>

namespace tv {

// A connection of SQLite's own to a database file, for the file copies and checks that work below
// the program's connections; closed when it goes.
class SqliteHandle {
public:
    // How long it waits for another process to let go of the file.
    static constexpr int kLockWaitMs = 250;

    SqliteHandle(const QString& path, int flags)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, kLockWaitMs);
    }
    ~SqliteHandle() { sqlite3_close(m_db); }
    SqliteHandle(const SqliteHandle&) = delete;
    SqliteHandle& operator=(const SqliteHandle&) = delete;
    bool ok() const { return m_rc == SQLITE_OK && m_db; }
    int code() const { return m_rc; }
    sqlite3* get() const { return m_db; }
    QString error() const
    {
        return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString::fromUtf8(sqlite3_errstr(m_rc));
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
};

} // namespace tv
