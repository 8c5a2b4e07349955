// The check every verdict of a file's soundness rests on, held against SQLite's integrity check
// over the damage the roads must find: an index that names rows its table lacks (or lacks rows it
// holds), in every table of the working schema that holds rows, every page of a small file zeroed
// in turn, a file cut short at every length, and a damaged header; each road's entry point finds
// it, what the check leaves to the integrity check is as its comment says, and the bar moves by
// tables.
#include "core/DatabaseBuilder.h"
#include "core/DatabaseCheck.h"
#include "core/DatabaseReading.h"
#include "core/DatabaseStructure.h"
#include "core/SqliteHandle.h"
#include "core/WholeCheck.h"
#include "platform/Connection.h"
#include "support/BrokenIndex.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <vector>

namespace {

using Verdict = tv::WholeCheck::Verdict;

const char* verdictName(Verdict v)
{
    return v == Verdict::Sound ? "sound" : v == Verdict::Damaged ? "damaged" : "unread";
}

// SQLite's integrity check, which seeks every row in every index: the verdict the check must give.
Verdict integrityVerdict(const QString& path)
{
    tv::SqliteHandle db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return tv::refusalKind(db.code()) == tv::DbError::Kind::Damaged ? Verdict::Damaged : Verdict::Unread;
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    QString first;
    if (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW)
        first = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    if (rc != SQLITE_ROW)
        return tv::refusalKind(sqlite3_extended_errcode(db.get())) == tv::DbError::Kind::Damaged ? Verdict::Damaged
                                                                                                 : Verdict::Unread;
    return first == QLatin1String("ok") ? Verdict::Sound : Verdict::Damaged;
}

void run(const QString& path, const std::vector<const char*>& steps)
{
    tv::SqliteHandle db(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ASSERT_TRUE(db.ok()) << db.error().toStdString();
    for (const char* step : steps)
        ASSERT_EQ(sqlite3_exec(db.get(), step, nullptr, nullptr, nullptr), SQLITE_OK) << step << ": " << db.error().toStdString();
}

// A small file of the shapes a working file has: a status table keyed on four columns, wide rows
// spilling onto overflow pages under a unique code, a table with an index of its own, a view, and
// free pages a dropped table left.
void makeSmallFile(const QString& path)
{
    run(path, {
                  "PRAGMA page_size = 1024",
                  "CREATE VIEW leas AS SELECT 1 AS lea",
                  "CREATE TABLE status (fy INTEGER, period INTEGER, lea INTEGER, form INTEGER, n INTEGER NOT NULL, "
                  "PRIMARY KEY (fy, period, lea, form))",
                  "CREATE TABLE wide (id INTEGER PRIMARY KEY, code TEXT UNIQUE, body TEXT)",
                  "CREATE TABLE notes (lea INTEGER, note TEXT)",
                  "CREATE INDEX notes_lea ON notes (lea)",
                  "CREATE TABLE gone (x TEXT)",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                  "INSERT INTO status SELECT 2003, 1 + i % 3, 10000 + i, 21 + i % 5, i FROM n",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12) "
                  "INSERT INTO wide (code, body) SELECT 'code ' || i, printf('%.*c', 2500, 'x') FROM n",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200) "
                  "INSERT INTO notes SELECT 10000 + i % 40, 'note ' || i FROM n",
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60) "
                  "INSERT INTO gone SELECT printf('%.*c', 300, 'g') FROM n",
                  "DROP TABLE gone",
              });
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The start's check of the whole file: after an unclean end, or of a file found damaged before.
tv::DatabaseCheckOptions startsCheck(bool foundDamaged)
{
    tv::DatabaseCheckOptions options;
    options.lockWaitMs = 0;
    options.fullCheck = !foundDamaged;
    options.foundDamaged = foundDamaged;
    return options;
}

class WholeCheckTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }
};

TEST_F(WholeCheckTest, EveryPageZeroedAndEveryLengthCutIsJudgedAsTheIntegrityCheckJudgesIt)
{
    const QString small = file("small.db");
    makeSmallFile(small);
    ASSERT_EQ(integrityVerdict(small), Verdict::Sound);
    ASSERT_EQ(tv::checkFileWhole(small).verdict, Verdict::Sound);
    const QByteArray sound = bytesOf(small);
    const int pageSize = 1024;
    const int pages = int(sound.size() / pageSize);
    ASSERT_GT(pages, 40);
    const QString damaged = file("damaged.db");
    int found = 0;
    for (int page = 1; page <= pages; ++page) {
        QByteArray bytes = sound;
        bytes.replace(qsizetype(page - 1) * pageSize, pageSize, QByteArray(pageSize, '\0'));
        writeBytes(damaged, bytes);
        const Verdict expected = integrityVerdict(damaged);
        const tv::WholeCheck ours = tv::checkFileWhole(damaged);
        EXPECT_EQ(ours.verdict, expected) << "page " << page << " zeroed: " << verdictName(ours.verdict) << " ("
                                          << ours.detail.toStdString() << "), the integrity check "
                                          << verdictName(expected);
        found += expected == Verdict::Damaged;
    }
    // Most pages hold rows; the free ones hold nothing a check reads.
    EXPECT_GT(found, pages / 2);
    for (int kept = 1; kept < pages; ++kept) {
        writeBytes(damaged, sound.left(qsizetype(kept) * pageSize));
        const Verdict expected = integrityVerdict(damaged);
        EXPECT_EQ(tv::checkFileWhole(damaged).verdict, expected) << "cut to " << kept << " pages";
        EXPECT_EQ(expected, Verdict::Damaged) << "cut to " << kept << " pages";
    }
}

TEST_F(WholeCheckTest, DamageInTheHeaderOrAnIndexIsJudgedAsTheIntegrityCheckJudgesIt)
{
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
        Verdict expected;
    };
    const auto patch = [](qint64 at, QByteArray with) {
        return [at, with](const QString& path) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.seek(at);
            f.write(with);
        };
    };
    const Case cases[] = {
        {"the header's magic text", patch(0, "SQLite format 4"), Verdict::Damaged},
        {"the header's page size", patch(16, QByteArray("\x03\x00", 2)), Verdict::Damaged},
        {"the schema's first page kind", patch(100, QByteArray("\x07", 1)), Verdict::Damaged},
        {"status rows removed under its key",
         [](const QString& p) { tvtest::removeRowsUnderItsIndex(p, "status", "lea % 7 = 0"); }, Verdict::Damaged},
        {"one wide row removed under its unique code",
         [](const QString& p) { tvtest::removeRowsUnderItsIndex(p, "wide", "rowid = 5"); }, Verdict::Damaged},
        {"notes removed under their own index",
         [](const QString& p) { tvtest::removeRowsUnderItsIndex(p, "notes", "lea = 10003"); }, Verdict::Damaged},
        {"status rows added past its key",
         [](const QString& p) { tvtest::addRowsPastItsIndex(p, "status", "fy = 2003 AND lea < 10010"); }, Verdict::Damaged},
        {"notes added past their index",
         [](const QString& p) { tvtest::addRowsPastItsIndex(p, "notes", "lea = 10001"); }, Verdict::Damaged},
    };
    for (const Case& c : cases) {
        const QString path = file(QString::fromUtf8(c.name) + ".db");
        makeSmallFile(path);
        c.damage(path);
        EXPECT_EQ(integrityVerdict(path), c.expected) << c.name;
        const tv::WholeCheck ours = tv::checkFileWhole(path);
        EXPECT_EQ(ours.verdict, c.expected) << c.name << ": " << ours.detail.toStdString();
    }
}

TEST_F(WholeCheckTest, AnIndexWhoseKeysAreWrongWithTheCountRightPassesAsItsCommentSays)
{
    // The kind the check leaves to SQLite's integrity check: no statement is refused for it.
    const QString path = file("keys.db");
    makeSmallFile(path);
    run(path, {"PRAGMA writable_schema = ON",
               "UPDATE sqlite_master SET sql = 'CREATE INDEX notes_lea ON notes (note)' WHERE name = 'notes_lea'"});
    EXPECT_EQ(integrityVerdict(path), Verdict::Damaged);
    EXPECT_EQ(tv::checkFileWhole(path).verdict, Verdict::Sound);
}

TEST_F(WholeCheckTest, EveryRoadsCheckFindsStatusRowsRemovedUnderTheirIndexInTheWorkingSchema)
{
    // The fault: the start's check after an unclean end and the backup's check ran SQLite's quick
    // check, which passed the file, and the import then wrote a second status row beside one it
    // could not see and ended "Completed.".
    const QString working = file("REZARA.db");
    tv::createDatabase(working);
    for (const char* table : {"LEA_FORMS_STATUS", "ATT_SD", "EXPORT_FILE_INFO"}) {
        SCOPED_TRACE(table);
        const QString path = file(QString::fromLatin1(table) + ".db");
        ASSERT_TRUE(QFile::copy(working, path));
        tvtest::removeRowsUnderItsIndex(path, table, "rowid IN (SELECT min(rowid) FROM " + QString::fromLatin1(table) + ")");
        ASSERT_EQ(tvtest::sqliteQuickCheck(path), QString());
        EXPECT_EQ(integrityVerdict(path), Verdict::Damaged);
        const tv::WholeCheck whole = tv::checkFileWhole(path);
        EXPECT_TRUE(whole.damaged());
        EXPECT_TRUE(whole.detail.startsWith("wrong # of entries in index sqlite_autoindex_" + QString::fromLatin1(table)))
            << whole.detail.toStdString();
        EXPECT_NE(tv::wholeCheckFault(path), QString());
        EXPECT_NE(tv::backupCheckFault(path), QString()) << "the backup's check";
        EXPECT_EQ(tv::checkDatabaseFile(path, startsCheck(false)).fault, tv::DatabaseFault::Damaged)
            << "the start's check after an unclean end";
        EXPECT_EQ(tv::checkDatabaseFile(path, startsCheck(true)).fault, tv::DatabaseFault::Damaged)
            << "the start's check of a file found damaged before";
    }
    EXPECT_EQ(tv::checkFileWhole(working).verdict, Verdict::Sound);
    EXPECT_EQ(tv::backupCheckFault(working), QString());
    EXPECT_TRUE(tv::checkDatabaseFile(working, startsCheck(false)).ok());
}

TEST_F(WholeCheckTest, ARowRemovedUnderItsIndexInAnyTableOfTheWorkingSchemaIsFoundAsTheIntegrityCheckFindsIt)
{
    const QString working = file("REZARA.db");
    tv::createDatabase(working);
    QStringList tables;
    {
        tv::Connection c(working);
        c.open();
        for (const QString& table : c.tables())
            if (c.scalar("SELECT count(*) FROM pragma_index_list(?)", {table}).toInt() > 0
                && c.scalar("SELECT count(*) FROM " + tv::quoteIdentifier(table)).toInt() > 0)
                tables << table;
    }
    ASSERT_GT(tables.size(), 10);
    const QString path = file("broken.db");
    for (const QString& table : tables) {
        SCOPED_TRACE(table.toStdString());
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(working, path));
        // It holds the integrity check to "damaged" and the quick check to "sound".
        tvtest::removeRowsUnderItsIndex(path, table, "rowid IN (SELECT max(rowid) FROM " + tv::quoteIdentifier(table) + ")");
        const tv::WholeCheck ours = tv::checkFileWhole(path);
        EXPECT_EQ(ours.verdict, Verdict::Damaged);
        EXPECT_TRUE(ours.detail.startsWith("wrong # of entries in index ")) << ours.detail.toStdString();
    }
}

TEST_F(WholeCheckTest, TheBarMovesThroughTheCheckTableByTable)
{
    const QString working = file("REZARA.db");
    tv::createDatabase(working);
    tv::SqliteHandle db(working, SQLITE_OPEN_READONLY);
    ASSERT_TRUE(db.ok());
    std::vector<int> told;
    int rc = SQLITE_OK;
    EXPECT_EQ(tv::reading::runCheck(db.get(), [&](int percent) { told.push_back(percent); }, &rc), "ok");
    EXPECT_EQ(rc, SQLITE_ROW);
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 100);
    for (size_t i = 1; i < told.size(); ++i)
        EXPECT_LE(told[i - 1], told[i]) << "the bar went back at " << i;
    // Each table done moves it: the working schema has tables of every size.
    EXPECT_GE(told.size(), 20u);

    // Through the start's check of the whole file too.
    told.clear();
    tv::DatabaseCheckOptions options;
    options.lockWaitMs = 0;
    options.fullCheck = true;
    options.progress = [&](int percent) { told.push_back(percent); };
    EXPECT_TRUE(tv::checkDatabaseFile(working, options).ok());
    EXPECT_GE(told.size(), 20u);
    EXPECT_EQ(told.back(), 100);
}

} // namespace
