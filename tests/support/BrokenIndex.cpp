#include "support/BrokenIndex.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace tvtest {

namespace {

// One connection of SQLite's own for each step: a schema row written by hand is read by the next.
class Step {
public:
    explicit Step(const QString& file)
    {
        EXPECT_EQ(sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    }
    ~Step() { sqlite3_close(m_db); }
    void run(const QString& sql)
    {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
            << sql.toStdString() << ": " << (err ? err : "");
        sqlite3_free(err);
    }
    QStringList column(const QString& sql)
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sql.toStdString();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

QString quoted(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

namespace {

// Runs `change` on the rows of `table` through a second table without indexes on the same pages:
// what it changes leaves the first table's indexes as they were.
void changeBeneathIndexes(const QString& databaseFile, const QString& table, const QString& change)
{
    QString definition;
    QString root;
    {
        Step step(databaseFile);
        root = step.column(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = %1")
                               .arg(quoted(table)))
                   .value(0);
        QStringList columns;
        for (const QString& name : step.column(QStringLiteral("SELECT name FROM pragma_table_info(%1)").arg(quoted(table))))
            columns << QLatin1Char('"') + name + QLatin1Char('"');
        ASSERT_FALSE(root.isEmpty() || columns.isEmpty()) << table.toStdString();
        definition = QStringLiteral("CREATE TABLE tv_bare (%1)").arg(columns.join(QStringLiteral(", ")));
        step.run(QStringLiteral("PRAGMA writable_schema = ON"));
        step.run(QStringLiteral("INSERT INTO sqlite_master (type, name, tbl_name, rootpage, sql) VALUES ('table', "
                                "'tv_bare', 'tv_bare', %1, %2)")
                     .arg(root, quoted(definition)));
    }
    {
        Step step(databaseFile);
        step.run(change);
        step.run(QStringLiteral("PRAGMA writable_schema = ON"));
        step.run(QStringLiteral("DELETE FROM sqlite_master WHERE name = 'tv_bare'"));
    }
    Step step(databaseFile);
    EXPECT_EQ(step.column(QStringLiteral("PRAGMA quick_check")).value(0), QStringLiteral("ok"));
    EXPECT_NE(step.column(QStringLiteral("PRAGMA integrity_check")).value(0), QStringLiteral("ok"));
}

} // namespace

void removeRowsUnderItsIndex(const QString& databaseFile, const QString& table, const QString& where)
{
    changeBeneathIndexes(databaseFile, table, QStringLiteral("DELETE FROM tv_bare WHERE ") + where);
}

void addRowsPastItsIndex(const QString& databaseFile, const QString& table, const QString& where)
{
    changeBeneathIndexes(databaseFile, table, QStringLiteral("INSERT INTO tv_bare SELECT * FROM tv_bare WHERE ") + where);
}

} // namespace tvtest
