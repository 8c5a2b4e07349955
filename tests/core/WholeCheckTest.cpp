// The check every verdict of a file's soundness rests on, held against SQLite's integrity check
// over the damage the roads must find: an index that names rows its table lacks (or lacks rows it
// holds), in every table of the working schema that holds rows, every page of a small file zeroed
// in turn, a file cut short at every length, and a damaged header; each road's entry point finds
// it, as it finds what only the integrity check finds (a key changed under its index, a unique key
// held twice, orphan pages); every caller of a check is a road held to it; and the bar moves
// within a large table.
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
#include <QMap>
#include <QRegularExpression>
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

// Each road's check finds the damage in `path`: the whole check (the import's copy, a chosen mode
// file, the running program's), a backup's, and the start's after an unclean end and of a file
// found damaged before.
void expectEveryRoadFindsIt(const QString& path)
{
    EXPECT_NE(tv::wholeCheckFault(path), QString());
    EXPECT_NE(tv::backupCheckFault(path), QString()) << "the check of a backup's copy, offered or restored";
    EXPECT_EQ(tv::checkDatabaseFile(path, startsCheck(false)).fault, tv::DatabaseFault::Damaged)
        << "the start's check after an unclean end";
    EXPECT_EQ(tv::checkDatabaseFile(path, startsCheck(true)).fault, tv::DatabaseFault::Damaged)
        << "the start's check of a file found damaged before";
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

TEST_F(WholeCheckTest, EveryRoadsCheckFindsWhatOnlyTheIntegrityCheckFinds)
{
    // The fault: the check was the quick check by table with the index counts, which let these
    // in; a doubled status row then answered a lookup by its key twice and an update by a
    // changed key changed nothing.
    const QString working = file("REZARA.db");
    tv::createDatabase(working);
    for (const tvtest::HiddenDamage& d : tvtest::kHiddenDamages) {
        SCOPED_TRACE(d.name);
        const QString path = file(QString::fromUtf8(d.name) + ".db");
        ASSERT_TRUE(QFile::copy(working, path));
        d.make(path, 0);
        ASSERT_EQ(integrityVerdict(path), Verdict::Damaged);
        const tv::WholeCheck whole = tv::checkFileWhole(path);
        EXPECT_TRUE(whole.damaged()) << whole.detail.toStdString();
        EXPECT_FALSE(whole.detail.contains("*** in database")) << whole.detail.toStdString();
        expectEveryRoadFindsIt(path);
    }
    EXPECT_EQ(tv::backupCheckFault(working), QString());
}

// Every call of a check in the program's sources, found by name, so that a new road is held to
// the whole check too: each file that calls one is a road named here with the checks it calls, and
// no source asks SQLite for its quick check.
TEST(CheckRoads, EveryCallerOfACheckIsARoadThatTakesTheWholeCheck)
{
    static const QRegularExpression call(
        QStringLiteral("\\b(runCheck|checkWhole|checkFileWhole|wholeCheckFault|backupCheck|backupCheckFault|"
                       "readDatabase|readOnPrivateCopy|openCheckedDatabase|checkDatabaseFile|quick_check)\\b"));
    struct Road {
        const char* file;
        const char* what;
        QStringList calls;
    };
    const Road roads[] = {
        {"core/DatabaseReading.cpp", "the check itself, and the start's reading", {"runCheck", "readDatabase", "readOnPrivateCopy"}},
        {"core/WholeCheck.cpp", "the whole check on a connection and of a file", {"runCheck", "checkWhole", "checkFileWhole"}},
        {"core/DatabaseCheck.cpp", "the start's check (after an unclean end, of a file found damaged before)",
         {"runCheck", "readDatabase", "readOnPrivateCopy", "wholeCheckFault", "checkFileWhole", "openCheckedDatabase", "checkDatabaseFile"}},
        {"core/DatabaseStructure.cpp", "the check of a backup's copy, offered or restored",
         {"checkFileWhole", "backupCheck", "backupCheckFault"}},
        {"core/DatabaseBackup.cpp", "a backup's copy, the file itself where no copy can be made, Restore Backup and the "
         "backup offered", {"backupCheck"}},
        {"core/clsMyAdoUtils.cpp", "the start", {"openCheckedDatabase"}},
        {"core/StartCleanup.cpp", "a claim left by an unclean end", {"wholeCheckFault"}},
        {"core/DamagedWhileRunning.cpp", "the working file after a refusal", {"checkFileWhole"}},
        {"shell/ModeFileCheck.cpp", "a chosen reconciliation file, Make permanent's, a forecasting year", {"checkFileWhole"}},
        {"shell/ModeSwitches.cpp", "the working file a forecasting year is built from, and the year file it replaces",
         {"checkFileWhole"}},
        {"exchange/import/PrivateCopy.cpp", "the certified import's copy", {"checkWhole"}},
        // Asks only whether another program holds the file.
        {"shell/frmReconciliation.cpp", "the lock probe of a chosen file", {"checkDatabaseFile"}},
    };
    QMap<QString, QStringList> found;
    tvtest::readProgramSources([&](const QString& name, const QString& text) {
        QRegularExpressionMatchIterator calls = call.globalMatch(text);
        while (calls.hasNext()) {
            const QString called = calls.next().captured(1);
            if (!found[name].contains(called))
                found[name] << called;
        }
    });
    for (const Road& road : roads) {
        SCOPED_TRACE(road.file);
        const QStringList calls = found.take(QString::fromLatin1(road.file));
        // The search reads the files it must.
        EXPECT_FALSE(calls.isEmpty()) << road.what;
        for (const QString& name : calls)
            EXPECT_TRUE(road.calls.contains(name)) << road.what << " calls " << name.toStdString();
    }
    for (auto left = found.cbegin(); left != found.cend(); ++left)
        ADD_FAILURE() << left.key().toStdString() << " calls " << left.value().join(", ").toStdString()
                      << ": a road not held to the whole check here";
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
        expectEveryRoadFindsIt(path);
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

TEST_F(WholeCheckTest, TheBarMovesWithinOneLargeTableAndThroughTheStartsCheck)
{
    // The fault: the bar moved only between tables, and stood for seconds where one table held
    // most rows. One table of every shape of index the working schema has, and one without.
    struct Shape {
        const char* name;
        std::vector<const char*> schema;
    };
    const Shape shapes[] = {
        {"a key of four columns and an index",
         {"CREATE TABLE big (fy INTEGER, period INTEGER, lea INTEGER, form INTEGER, n INTEGER NOT NULL, note TEXT, "
          "PRIMARY KEY (fy, period, lea, form))",
          "CREATE INDEX big_note ON big (note, n)"}},
        {"a unique code and columns that must hold values",
         {"CREATE TABLE big (fy INTEGER NOT NULL, period INTEGER NOT NULL, lea INTEGER NOT NULL, form INTEGER, "
          "n INTEGER NOT NULL, note TEXT UNIQUE)"}},
        {"no index", {"CREATE TABLE big (fy INTEGER, period INTEGER, lea INTEGER, form INTEGER, n INTEGER, note TEXT)"}},
    };
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QString path = file(QString::fromUtf8(shape.name) + ".db");
        std::vector<const char*> steps = shape.schema;
        steps.push_back("CREATE TABLE small (x INTEGER PRIMARY KEY, y TEXT)");
        steps.push_back("INSERT INTO small (y) VALUES ('one'), ('two')");
        steps.push_back("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO big SELECT 2003, i % 3, 10000 + i, 21 + i % 7, i, 'note ' || i FROM n");
        run(path, steps);
        tv::SqliteHandle db(path, SQLITE_OPEN_READONLY);
        ASSERT_TRUE(db.ok());
        std::vector<int> told;
        int rc = SQLITE_OK;
        EXPECT_EQ(tv::reading::runCheck(db.get(), [&](int percent) { told.push_back(percent); }, &rc), "ok");
        EXPECT_EQ(rc, SQLITE_ROW);
        ASSERT_GE(told.size(), 2u);
        EXPECT_EQ(told.front(), 0);
        EXPECT_EQ(told.back(), 100);
        for (size_t i = 1; i < told.size(); ++i)
            EXPECT_LT(told[i - 1], told[i]) << "the bar stood or went back at " << i;
        // Nearly all the work is the one large table: the bar moves many times within it, and its
        // measure of that work is near, a little high, so it ends near full before its last move.
        EXPECT_GE(told.size(), 30u);
        EXPECT_GE(told[told.size() - 2], 75);
    }

    // Through the start's check of the whole file too, on the working schema.
    const QString working = file("REZARA.db");
    tv::createDatabase(working);
    std::vector<int> told;
    tv::DatabaseCheckOptions options;
    options.lockWaitMs = 0;
    options.fullCheck = true;
    options.progress = [&](int percent) { told.push_back(percent); };
    EXPECT_TRUE(tv::checkDatabaseFile(working, options).ok());
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told.front(), 0);
    EXPECT_EQ(told.back(), 100);
    for (size_t i = 1; i < told.size(); ++i)
        EXPECT_LE(told[i - 1], told[i]) << "the bar went back at " << i;
}

} // namespace
