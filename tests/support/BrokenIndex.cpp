/*
 * Damages SQLite database files on purpose, by editing sqlite_master so that table, index and
 * schema no longer agree. The index damages run in stages, one connection each, because a
 * connection goes on using the schema it has already parsed. Their last stage takes the temporary
 * schema entries back out, and a fresh connection then checks that the damage is there. Failures
 * are reported through GoogleTest expectations, so the functions belong inside a running test.
 */
#include "support/BrokenIndex.h"

#include "platform/Connection.h"

#include <QFile>
#include <QRegularExpression>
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
        // Without SQLITE_OPEN_CREATE a wrong path fails here instead of making a new, empty
        // database.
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
    // Gives the first column of each row as text, a NULL as an empty string. When the prepare
    // fails, stmt stays null, no row is read and the list is empty, so value(0) gives callers an
    // empty string.
    QStringList column(const QString& sql)
    {
        QStringList out;
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr), SQLITE_OK) << sql.toStdString();
        while (sqlite3_step(stmt) == SQLITE_ROW)
            out << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        // sqlite3_close refuses to close a connection that still has an unfinalized statement.
        sqlite3_finalize(stmt);
        return out;
    }

private:
    sqlite3* m_db = nullptr;
};

QString quoted(QString text)
{
    // Doubles inner quotes for an SQL literal: O'Brien becomes 'O''Brien'.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

namespace {

// Runs `change` on the rows of `table` through a second table without indexes on the same pages:
// what it changes leaves the first table's indexes as they were.
void expectOnlyTheIntegrityCheckFindsIt(const QString& databaseFile);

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
        // The columns carry names alone, without types, keys or constraints, so SQLite expects no
        // automatic index for tv_bare and checks no uniqueness on it.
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
    expectOnlyTheIntegrityCheckFindsIt(databaseFile);
}

// quick_check skips the comparison of index content with table content that integrity_check makes.
// A change whose condition matched no row leaves the file sound and fails the second expectation.
void expectOnlyTheIntegrityCheckFindsIt(const QString& databaseFile)
{
    Step step(databaseFile);
    EXPECT_EQ(step.column(QStringLiteral("PRAGMA quick_check")).value(0), QStringLiteral("ok"));
    EXPECT_NE(step.column(QStringLiteral("PRAGMA integrity_check")).value(0), QStringLiteral("ok"));
}

} // namespace

// The index entries of the removed rows stay behind and point at rowids that are gone.
void removeRowsUnderItsIndex(const QString& databaseFile, const QString& table, const QString& where)
{
    changeBeneathIndexes(databaseFile, table, QStringLiteral("DELETE FROM tv_bare WHERE ") + where);
}

// The copies get new rowids but no index entries: a table scan meets them, a lookup through the
// index does not.
void addRowsPastItsIndex(const QString& databaseFile, const QString& table, const QString& where)
{
    changeBeneathIndexes(databaseFile, table, QStringLiteral("INSERT INTO tv_bare SELECT * FROM tv_bare WHERE ") + where);
}

void changeKeyUnderItsIndex(const QString& databaseFile, const QString& table, const QString& set, const QString& where)
{
    changeBeneathIndexes(databaseFile, table, QStringLiteral("UPDATE tv_bare SET %1 WHERE %2").arg(set, where));
}

// Takes the uniqueness off the key's index, inserts copies of the chosen rows, then restores the
// key. The insert maintains the index too, so entries and rows still match in number and just the
// uniqueness is broken.
void doubleUniqueKey(const QString& databaseFile, const QString& table, const QString& where)
{
    QString definition;
    QString index;
    {
        Step step(databaseFile);
        definition = step.column(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = %1").arg(quoted(table))).value(0);
        index = step.column(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = %1 AND "
                                           "name LIKE 'sqlite_autoindex_%' ORDER BY name")
                                .arg(quoted(table)))
                    .value(0);
        // The key must be a table constraint at the very end of the definition. From "CREATE TABLE
        // T (A, B, PRIMARY KEY (A, B))" the capture is "(A, B)" and the text kept is "CREATE TABLE
        // T (A, B".
        static const QRegularExpression key(QStringLiteral(",\\s*PRIMARY KEY\\s*(\\([^)]*\\))\\s*\\)\\s*$"));
        const QRegularExpressionMatch found = key.match(definition);
        ASSERT_TRUE(found.hasMatch() && !index.isEmpty()) << definition.toStdString();
        // The same b-tree read as a plain index of the key's columns, on the table without its key.
        step.run(QStringLiteral("PRAGMA writable_schema = ON"));
        step.run(QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE name = %2")
                     .arg(quoted(definition.left(found.capturedStart()) + QStringLiteral("\n)")), quoted(table)));
        step.run(QStringLiteral("UPDATE sqlite_master SET name = 'tv_plain', sql = %1 WHERE name = %2")
                     .arg(quoted(QStringLiteral("CREATE INDEX tv_plain ON %1 %2").arg(tv::quoteIdentifier(table), found.captured(1))),
                          quoted(index)));
    }
    {
        Step step(databaseFile);
        step.run(QStringLiteral("INSERT INTO %1 SELECT * FROM %1 WHERE %2").arg(tv::quoteIdentifier(table), where));
        step.run(QStringLiteral("PRAGMA writable_schema = ON"));
        step.run(QStringLiteral("UPDATE sqlite_master SET sql = %1 WHERE name = %2").arg(quoted(definition), quoted(table)));
        // An automatic index has NULL as its sql, and its old name must return exactly, since
        // SQLite matches it to the restored key by name.
        step.run(QStringLiteral("UPDATE sqlite_master SET name = %1, sql = NULL WHERE name = 'tv_plain'").arg(quoted(index)));
    }
    expectOnlyTheIntegrityCheckFindsIt(databaseFile);
}

void leaveOrphanPages(const QString& databaseFile)
{
    {
        Step step(databaseFile);
        step.run(QStringLiteral("CREATE TABLE tv_orphan (x TEXT)"));
        // 200 rows of 400 characters are 80,000 bytes, more than one page even at SQLite's largest
        // page size of 65,536.
        step.run(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                                "INSERT INTO tv_orphan SELECT printf('%.*c', 400, 'o') FROM n"));
        step.run(QStringLiteral("PRAGMA writable_schema = ON"));
        step.run(QStringLiteral("DELETE FROM sqlite_master WHERE name = 'tv_orphan'"));
    }
    // SQLite's checks of the whole file count its pages; a check table by table does not.
    Step step(databaseFile);
    EXPECT_NE(step.column(QStringLiteral("PRAGMA integrity_check")).value(0), QStringLiteral("ok"));
}

namespace {

// The status rows of `form`, or of every form for 0.
QString ofForm(int form)
{
    // The constant 1 is true for every row, so the result fits after WHERE in both cases.
    return form ? QStringLiteral("FORM_NO = %1").arg(form) : QStringLiteral("1");
}

} // namespace

const HiddenDamage kHiddenDamages[3] = {
    {"a key changed under its index",
     [](const QString& file, int form) {
         // The smallest rowid picks a single row. If the form has no row, min() is NULL, nothing
         // matches and the closing check fails.
         changeKeyUnderItsIndex(file, QStringLiteral("LEA_FORMS_STATUS"), QStringLiteral("FORM_NO = 999"),
                                QStringLiteral("rowid = (SELECT min(rowid) FROM tv_bare WHERE %1)").arg(ofForm(form)));
     }},
    {"two rows of one unique key",
     [](const QString& file, int form) {
         // The condition names the real table, as tv_bare does not exist in this damage.
         doubleUniqueKey(file, QStringLiteral("LEA_FORMS_STATUS"),
                         QStringLiteral("rowid = (SELECT min(rowid) FROM LEA_FORMS_STATUS WHERE %1)").arg(ofForm(form)));
     }},
    {"orphan pages", [](const QString& file, int) { leaveOrphanPages(file); }},
};

} // namespace tvtest
