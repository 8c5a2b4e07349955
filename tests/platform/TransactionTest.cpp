/*
 * Runs transactions against a temporary SQLite file that a second connection shares, and checks
 * who holds the lock, what reaches the file and what state is left behind. The fixture gives each
 * test a table T holding one row, so the expected counts start from 1. A guard object opens a
 * level when it is built and drops that level's work unless commit() was called. The connection's
 * own depth counter is compared with SQLite's autocommit flag, because the two can disagree after
 * a failed commit. The last test checks table and column look-ups across schema changes, a
 * rolled-back one among them.
 */
#include "platform/Connection.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <sqlite3.h>

using tv::Connection;
using tv::DbError;

namespace {

class TransactionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        path = QDir(dir.path()).filePath("t.db");
        db = std::make_unique<Connection>(path);
        db->open(true);
        db->executeScript("CREATE TABLE T (ID INTEGER PRIMARY KEY, NAME TEXT);"
                          "INSERT INTO T VALUES (1, 'one');");
        // A refused lock is reported only after this wait, so the tests that expect a refusal stay
        // quick.
        db->setBusyTimeout(50);
        other = std::make_unique<Connection>(path);
        other->open();
        other->setBusyTimeout(50);
    }

    // SQLite clears this flag while a transaction is open, so it shows the engine's real state
    // whatever transactionDepth() says.
    bool autocommit() const { return sqlite3_get_autocommit(db->handle()) != 0; }
    // What a program opening the file now would read.
    int storedRows()
    {
        // A new connection is needed because db would count its own uncommitted rows as well.
        Connection fresh(path);
        fresh.open();
        return fresh.scalar("SELECT count(*) FROM T").toInt();
    }

    // Members are destroyed in reverse order, so both connections close before the directory is
    // removed.
    QTemporaryDir dir;
    QString path;
    std::unique_ptr<Connection> db;
    std::unique_ptr<Connection> other;  // another program on the same file
};

TEST_F(TransactionTest, TheOutermostLevelTakesTheWriteLockBeforeAnyWork)
{
    tv::Transaction tx(*db);
    EXPECT_FALSE(autocommit());
    // Nothing written yet, and another writer is already kept out.
    EXPECT_THROW(other->execute("INSERT INTO T VALUES (9, 'other')"), DbError);
    tx.commit();
    EXPECT_NO_THROW(other->execute("INSERT INTO T VALUES (9, 'other')"));
}

TEST_F(TransactionTest, AnotherWritersLockRefusesTheStartAndLeavesNothingOpen)
{
    // BEGIN IMMEDIATE takes the write lock at once. The guard's constructor must then throw, and
    // as no guard object exists, no destructor runs to tidy up: depth and autocommit must already
    // be right.
    other->execute("BEGIN IMMEDIATE");
    try {
        tv::Transaction tx(*db);
        ADD_FAILURE() << "the transaction began under another writer's lock";
    } catch (const DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("The database is in use by another program. Nothing was changed."));
        EXPECT_EQ(e.databaseText(), QStringLiteral("database is locked"));
    }
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_TRUE(autocommit());
    other->execute("ROLLBACK");
}

TEST_F(TransactionTest, ARefusedOutermostCommitRollsBackAndTheNextTransactionCommits)
{
    // The fault: the refused release lowered the depth and kept SQLite's transaction open:
    // every later "commit" only released a savepoint inside it, and all was lost at close.
    other->execute("BEGIN");
    other->scalar("SELECT count(*) FROM T");  // a reader's shared lock blocks the commit
    {
        // With a rollback journal, a reader does not stop a writer from starting or inserting; the
        // reader stands in the way only when the commit has to write to the file.
        tv::Transaction outer(*db);
        db->execute("INSERT INTO T VALUES (2, 'two')");
        {
            tv::Transaction inner(*db);
            db->execute("INSERT INTO T VALUES (3, 'three')");
            // This only releases a savepoint, so row 3 is lost with row 2 when the outer commit is
            // refused.
            inner.commit();
        }
        try {
            outer.commit();
            ADD_FAILURE() << "the commit went through a reader's lock";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.message().contains("the database is in use by another program")) << e.message().toStdString();
            EXPECT_EQ(e.databaseText(), QStringLiteral("database is locked"));
        }
        EXPECT_EQ(db->transactionDepth(), 0);
        EXPECT_TRUE(autocommit());
    }
    // Checked again after the guard is gone: its destructor must not roll back or lower the depth
    // a second time.
    EXPECT_EQ(db->transactionDepth(), 0);
    EXPECT_TRUE(autocommit());
    EXPECT_EQ(db->scalar("SELECT count(*) FROM T").toInt(), 1);  // rolled back, not pending
    other->execute("COMMIT");

    {
        tv::Transaction tx(*db);
        db->execute("INSERT INTO T VALUES (2, 'two')");  // no UNIQUE clash with the lost row
        tx.commit();
    }
    EXPECT_TRUE(autocommit());
    EXPECT_EQ(storedRows(), 2);
}

TEST_F(TransactionTest, AGuardWhoseTransactionEndedUnderItDoesNotClaimTheCommit)
{
    tv::Transaction tx(*db);
    db->execute("INSERT INTO T VALUES (2, 'two')");
    // Closing ends the transaction behind the guard's back. A commit() that succeeded here would
    // report row 2 as stored, though only row 1 is.
    db->close();  // rolls back what was open
    db->open();
    EXPECT_THROW(tx.commit(), DbError);
    EXPECT_EQ(storedRows(), 1);
}

TEST_F(TransactionTest, InnerLevelsAreSavepointsInsideTheOutermostTransaction)
{
    {
        // Row 3's level ends without a commit and is undone alone; row 4's is released into the
        // outer level. Rows 1, 2 and 4 remain.
        tv::Transaction outer(*db);
        db->execute("INSERT INTO T VALUES (2, 'two')");
        {
            tv::Transaction inner(*db);
            db->execute("INSERT INTO T VALUES (3, 'three')");
            EXPECT_EQ(db->transactionDepth(), 2);
        }
        EXPECT_EQ(db->transactionDepth(), 1);
        {
            tv::Transaction inner(*db);
            db->execute("INSERT INTO T VALUES (4, 'four')");
            inner.commit();
        }
        EXPECT_EQ(storedRows(), 1);  // nothing reaches the file before the outermost commit
        outer.commit();
    }
    EXPECT_EQ(db->scalar("SELECT group_concat(ID) FROM (SELECT ID FROM T ORDER BY ID)").toString(), "1,2,4");
    EXPECT_EQ(storedRows(), 3);
}

// Table and column look-ups are kept between calls; every kind of schema change is still seen.
TEST_F(TransactionTest, SchemaLookUpsFollowEveryChangeOfTheSchema)
{
    const auto names = [this](const char* table) {
        QStringList out;
        for (const tv::ColumnInfo& c : db->columns(QString::fromLatin1(table)))
            out << c.name;
        return out;
    };
    EXPECT_EQ(db->canonicalTable("t"), QStringLiteral("T"));
    EXPECT_EQ(names("T"), (QStringList{"ID", "NAME"}));

    // The changes run in order and each starts from the schema the one before it left.
    struct Change {
        const char* what;
        std::function<void()> make;
        QString canonical;
        QStringList columns;
    } changes[] = {
        {"a column added here", [this] { db->execute("ALTER TABLE T ADD COLUMN AMOUNT DOUBLE"); }, "T",
         {"ID", "NAME", "AMOUNT"}},
        {"the table dropped and made again by another connection",
         [this] {
             other->execute("DROP TABLE T");
             other->execute("CREATE TABLE t (ID INTEGER, CODE TEXT)");
         },
         "t", {"ID", "CODE"}},
        {"a table made inside a rolled-back transaction",
         [this, &names] {
             // The look-up inside the transaction sees column OTHER. The guard then rolls back, so
             // a result kept from that moment would be wrong afterwards.
             tv::Transaction tx(*db);
             db->execute("DROP TABLE t");
             db->execute("CREATE TABLE T (OTHER INTEGER)");
             EXPECT_EQ(names("T"), QStringList{"OTHER"});
         },
         "t", {"ID", "CODE"}},
        {"the table dropped", [this] { db->execute("DROP TABLE t"); }, QString(), {}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(db->canonicalTable("T"), c.canonical);
        EXPECT_EQ(names("T"), c.columns);
    }
}

} // namespace
